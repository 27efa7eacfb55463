// The closed solid as binary STL, the file a slicer reads: an 80-byte header, the triangle
// count, then per triangle its unit normal and three corners in single precision and a zero
// attribute word, all little-endian.
#pragma once

#include <cstdio>
#include <string>

#include "export/Solid.h"

// Errors of the file show when it is finished (PendingFile::Finish).
void WriteBinaryStl(std::FILE* file, const SolidMesh& solid, const std::string& title);
