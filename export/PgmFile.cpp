/*
 * Writes a short text header, then the index bytes in one block.
 */
#include "export/PgmFile.h"

void WriteIndexPgm(std::FILE* file, int width, int height, std::span<const std::uint8_t> indices) {
  std::fprintf(file, "P5\n%d %d\n255\n", width, height);
  std::fwrite(indices.data(), 1, indices.size(), file);
}
