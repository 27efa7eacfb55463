// Palette indices as a binary PGM ("P5", maxval 255): one byte a pixel, rows top first, the
// indices themselves rather than any colour, for tools that compare frames byte for byte.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>

// Errors of the file show when it is finished (PendingFile::Finish).
void WriteIndexPgm(std::FILE* file, int width, int height, std::span<const std::uint8_t> indices);
