#include "vb/Report.h"

#include "platform/Win32.h"

namespace vb {

void Report(const char* text) {
  // The owner is the desktop, so the program's own windows stay enabled while the box is open.
  MessageBoxA(GetDesktopWindow(), text, "Runtime Error", MB_ICONWARNING);
}

}  // namespace vb
