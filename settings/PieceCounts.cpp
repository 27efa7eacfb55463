/*
 * Puts counts into words, forming each plural by adding an s.
 */
#include "settings/PieceCounts.h"

std::string Counted(int count, std::string_view noun) {
  std::string text = std::to_string(count) + " ";
  text += noun;
  // Zero takes the plural too: "0 sectors".
  if (count != 1) {
    text += 's';
  }
  return text;
}

std::string PieceCounts(int cylinders, int sectors) {
  return Counted(cylinders, "cylinder") + ", " + Counted(sectors, "sector");
}
