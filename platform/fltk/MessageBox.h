// The warning box of MessageBoxA on FLTK: the caption, an exclamation mark, the text and one OK
// button, centred on the window it speaks for. FLTK's own alert places itself under the pointer
// and cannot be placed otherwise.
#pragma once

#include <FL/Fl_Window.H>

namespace platform::fltk {

// Runs until the person presses OK, Enter, Escape or the close box. With no owner shown, the
// box stands in the middle of the screen. The display's other windows keep being served.
void ShowWarningBox(Fl_Window* owner, const char* caption, const char* text);

}  // namespace platform::fltk
