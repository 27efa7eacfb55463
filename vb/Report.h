// The library's failure report: a modal "Runtime Error" box with an exclamation icon, owned by
// the desktop window. It returns when the box has been closed.
#pragma once

namespace vb {

void Report(const char* text);

}  // namespace vb
