// The caption strip where the program is built without cairo and fontconfig (the WebAssembly
// build): the strip keeps its rows, blank, as when cairo cannot draw.
#include <cstring>

#include "measure/CairoFonts.h"
#include "measure/CaptionStrip.h"
#include "settings/ViewSettings.h"

namespace measure {

bool DrawCaptionStrip(const std::string&, int width, std::uint8_t* pixels, int stride) {
  for (int row = 0; row < CaptionRows(width); ++row) {
    std::memset(pixels + static_cast<std::ptrdiff_t>(row) * stride, backgroundColour,
                static_cast<std::size_t>(width));
  }
  return false;
}

}  // namespace measure

void ReleaseCairoFontsAtExit() {}
void KeepCairoFontsAtExit() {}
