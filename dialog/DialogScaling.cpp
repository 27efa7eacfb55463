#include "dialog/DialogScaling.h"

#include <algorithm>
#include <cmath>

#include "platform/Resources.h"

namespace {

// Each step of Ctrl+plus makes the text a fifth larger, and at least a pixel.
constexpr double kStep = 1.2;

struct Size {
  int width = 0;
  int height = 0;
};

// The template's client area in pixels at the template's text size; 0 x 0 for an unknown id.
Size TemplateSize(int templateId) {
  const platform::DialogTemplate* source = platform::FindDialog(templateId);
  if (source == nullptr) {
    return Size{};
  }
  return Size{platform::DialogUnitsToPixelsX(source->width),
              platform::DialogUnitsToPixelsY(source->height)};
}

int Bounded(int pixels) {
  return std::clamp(pixels, platform::kDialogTextPixelsMin, platform::kDialogTextPixelsMax);
}


// The start of a side of `length` that begins at `start` within [low, high), moved back as far
// as it must to end inside, and never before low.
int WithinArea(int start, int length, int low, int high) {
  return std::max(low, std::min(start, high - length));
}

// Gives the dialog the client area of the template at the text size, keeping its frame and its
// top-left corner, and then the text size. The dialog stays within the screen's work area: a
// text size whose dialog would be larger than the work area gives way to the largest that fits,
// and a dialog that would reach past the area's right or bottom edge moves back inside.
void TakeTextSize(HWND dialog, int templateId, int pixels) {
  const Size size = TemplateSize(templateId);
  RECT outer{};
  RECT client{};
  RECT area{};
  if (size.width == 0 || GetWindowRect(dialog, &outer) == FALSE ||
      GetClientRect(dialog, &client) == FALSE ||
      SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0) == FALSE) {
    return;
  }
  const int frameWidth = (outer.right - outer.left) - client.right;
  const int frameHeight = (outer.bottom - outer.top) - client.bottom;
  const auto outerWidth = [&](int text) {
    return size.width * text / platform::kDialogTextPixels + frameWidth;
  };
  const auto outerHeight = [&](int text) {
    return size.height * text / platform::kDialogTextPixels + frameHeight;
  };
  while (pixels > platform::kDialogTextPixelsMin &&
         (outerWidth(pixels) > area.right - area.left ||
          outerHeight(pixels) > area.bottom - area.top)) {
    --pixels;
  }
  const int width = outerWidth(pixels);
  const int height = outerHeight(pixels);
  SetWindowPos(dialog, nullptr, WithinArea(outer.left, width, area.left, area.right),
               WithinArea(outer.top, height, area.top, area.bottom), width, height, SWP_NOZORDER);
  SetDialogTextSize(dialog, pixels);
}

}  // namespace

bool InDialog(HWND dialog, HWND window) {
  return window == dialog || (window != nullptr && GetDlgItem(dialog, GetDlgCtrlID(window)) == window);
}

void FitDialogText(HWND dialog, int templateId, int clientWidth, int clientHeight) {
  const Size size = TemplateSize(templateId);
  if (size.width <= 0 || size.height <= 0) {
    return;
  }
  const double ratio = std::min(static_cast<double>(clientWidth) / size.width,
                                static_cast<double>(clientHeight) / size.height);
  SetDialogTextSize(dialog,
                    Bounded(static_cast<int>(std::lround(platform::kDialogTextPixels * ratio))));
}

bool ScaleDialogByKey(HWND dialog, int templateId, const MSG& message) {
  if (dialog == nullptr || message.message != WM_KEYDOWN || GetKeyState(VK_CONTROL) >= 0 ||
      !InDialog(dialog, message.hwnd)) {
    return false;
  }
  const int now = GetDialogTextSize(dialog);
  int next = now;
  if (message.wParam == VK_OEM_PLUS || message.wParam == VK_ADD) {
    next = std::max(now + 1, static_cast<int>(std::lround(now * kStep)));
  } else if (message.wParam == VK_OEM_MINUS || message.wParam == VK_SUBTRACT) {
    next = std::min(now - 1, static_cast<int>(std::lround(now / kStep)));
  } else {
    return false;
  }
  TakeTextSize(dialog, templateId, Bounded(next));
  return true;
}
