// Helpers of the VB library tests: the reports shown, small windows to paste into, and VB
// contents as picture strings.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Win32.h"
#include "platform/headless/HeadlessDisplay.h"
#include "vb/VBManager.h"

namespace vbtest {

// The texts of the boxes shown since the last call, each checked to be a "Runtime Error"
// warning owned by the desktop; the record is cleared.
inline std::vector<std::string> TakeReports() {
  std::vector<std::string> texts;
  for (const auto& box : platform::headless::MessageBoxes()) {
    EXPECT_EQ(box.owner, GetDesktopWindow()) << box.text;
    EXPECT_EQ(box.caption, "Runtime Error") << box.text;
    EXPECT_EQ(box.style, MB_ICONWARNING) << box.text;
    texts.push_back(box.text);
  }
  platform::headless::ClearMessageBoxes();
  return texts;
}

using Reports = std::vector<std::string>;

// WM_PALETTECHANGED messages received by test windows, as (receiver, wParam).
struct PaletteMessage {
  HWND receiver;
  WPARAM source;
};
inline std::vector<PaletteMessage>& PaletteMessages() {
  static std::vector<PaletteMessage> messages;
  return messages;
}

inline LRESULT TestWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PALETTECHANGED) {
    PaletteMessages().push_back({window, wParam});
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// A borderless popup whose client area is width x height.
inline HWND MakeWindow(int width, int height) {
  // Every test starts without classes; a second registration in the same test is refused
  // and changes nothing.
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = TestWindowProc;
  windowClass.lpszClassName = "VBTestWindow";
  RegisterClassA(&windowClass);
  const HWND window = CreateWindowExA(0, "VBTestWindow", "test", WS_POPUP, 0, 0, width, height,
                                      nullptr, nullptr, nullptr, nullptr);
  EXPECT_NE(window, nullptr);
  // Shown, because a hidden window keeps no update region and the repaint tests look at it.
  ShowWindow(window, SW_SHOW);
  return window;
}

// Rows of the slot's pixels (the whole stride) as characters: '.' for index 0, 'X' for `ink`,
// '?' for anything else.
inline std::string Picture(const VB& slot, std::uint8_t ink) {
  std::string picture;
  for (int y = 0; y < slot.height; ++y) {
    for (int x = 0; x < slot.width; ++x) {
      const std::uint8_t value = slot.pixels[y * slot.width + x];
      picture += value == 0 ? '.' : value == ink ? 'X' : '?';
    }
    picture += '\n';
  }
  return picture;
}

}  // namespace vbtest
