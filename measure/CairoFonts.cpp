/*
 * Registers one exit handler, however often it is called.
 */
#include "measure/CairoFonts.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdlib>

void ReleaseCairoFontsAtExit() {
  static const bool registered = [] {
    std::atexit([] {
      // Cairo's cached fonts can hold fontconfig patterns, so they go before FcFini.
      cairo_debug_reset_static_data();
      FcFini();
    });
    return true;
  }();
  static_cast<void>(registered);
}
