// The kernel's clock and Sleep, both kept by the display: the FLTK one reads the wall clock and
// blocks the thread, the headless one runs the test's clock.

#include "platform/Display.h"

DWORD GetTickCount() {
  return platform::CurrentDisplay().Milliseconds();
}

void Sleep(DWORD milliseconds) {
  platform::CurrentDisplay().Sleep(milliseconds);
}
