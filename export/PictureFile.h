// A frame as an indexed PNG: the palette indices as they are, with the 256 colours of the
// palette they were shown with, so that the file holds the buffer itself, not a screen grab.
#pragma once

#include <cstdio>
#include <string>

#include "export/FrameImage.h"

// Writes the whole PNG to an open file. Answers false with the reason in *error when libpng
// cannot encode it; errors of the file itself show when the file is closed.
bool WriteIndexedPng(std::FILE* file, const FrameImage& frame, std::string* error);
