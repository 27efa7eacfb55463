/*
 * Registers one exit handler, which reads the flag only when it runs, so keeping can be asked for
 * before or after registration.
 */
#include "drawing/CairoFonts.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdlib>

namespace {

bool keepAtExit = false;

}  // namespace

void ReleaseCairoFontsAtExit() {
  static const bool registered = [] {
    std::atexit([] {
      if (!keepAtExit) {
        cairo_debug_reset_static_data();
        FcFini();
      }
    });
    return true;
  }();
  static_cast<void>(registered);
}

void KeepCairoFontsAtExit() {
  keepAtExit = true;
}
