// Starting the layer over inside a running process: what tests and fuzz targets need to run the
// viewer again and again in one process, each run from the state a new process starts with.
#pragma once

namespace platform {

// Forgets every window (each is first reported destroyed to the display, owned windows before
// their owners; no window procedure runs), every class, menu, queued or quit message, device
// context and GDI object other than the stock ones, every modal loop's record, the installed
// resource table and every pending forced failure of platform/core/GraphicsTestHooks.h. The
// screen returns to its start: 20 static colours, SYSPAL_STATIC, the start system palette.
// Then the display starts over too (Display::Reset). Handles handed out before stay stale:
// serial numbers keep counting, so no old handle ever names a new object.
//
// Must not be called from inside a window procedure or a modal loop.
void ResetLayer();

}  // namespace platform
