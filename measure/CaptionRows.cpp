/*
 * Integer division sizes the strip: width 400 gives 20 rows, 19 gives none.
 */
#include "measure/CaptionStrip.h"

namespace measure {

int CaptionRows(int width) {
  constexpr int kRowsPerWidth = 20;
  return width / kRowsPerWidth;
}

}  // namespace measure
