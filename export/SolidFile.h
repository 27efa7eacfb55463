// The closed solid as a file a slicer or a modeller reads:
//   binary STL   an 80-byte header, the triangle count, then per triangle its unit normal and
//                three corners in single precision and a zero attribute word, little-endian;
//   OBJ          "v x y z" per point with every double exactly ("%.17g"), "f a b c" per
//                triangle (1-based), wound counter-clockwise seen from outside.
// The Graph mode's flat area is written as OBJ only: it bounds no volume, so it is no solid.
#pragma once

#include <cstdio>
#include <string>

#include "export/Solid.h"

void WriteBinaryStl(std::FILE* file, const SolidMesh& solid, const std::string& title);
void WriteSolidObj(std::FILE* file, const SolidMesh& solid, const std::string& title);
void WriteFlatObj(std::FILE* file, const FlatMesh& area, const std::string& title);
