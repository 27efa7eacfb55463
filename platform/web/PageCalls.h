// What the display asks of the page (page/display.js): each call builds or changes the elements
// of one window, menu or control from the core's description of it. Windows and controls are
// named on the page by the number of their handle.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Readback.h"

namespace platform::web::page {

// Makes the window's box, or moves and sizes it, from its description.
void ShowWindowFrame(const WindowView& window);
void RemoveWindow(std::uint32_t window);
void SetVisible(std::uint32_t window, bool visible);
void Activate(std::uint32_t window);
void SetModal(std::uint32_t dialog, bool modal);
// The menu bar of the window, rebuilt whole (an empty menu removes it).
void ShowMenu(std::uint32_t window, const std::vector<MenuPopupView>& menu);
// Makes the control's element, or brings it up to date with the description.
void ShowControl(const ControlView& control);
// Shows width x height pixels of RGBA, rows top first, in the window's client area. The page
// copies them before it returns.
void Present(std::uint32_t window, const std::uint8_t* rgba, int width, int height);
// A message box of the page; MessageBoxOpen answers whether the person has yet to close it.
void OpenMessageBox(std::uint32_t owner, const char* text, const char* caption);
bool MessageBoxOpen();
// Gives the browser its turn until the person's next event or the time has passed.
void WaitForEvent(int milliseconds);
// The page's area in which windows stand.
RECT Screen();
// Every window removed from the page.
void Reset();

}  // namespace platform::web::page
