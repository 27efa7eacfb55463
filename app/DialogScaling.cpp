#include "app/DialogScaling.h"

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


// Gives the dialog the client area of the template at the text size, keeping its frame and its
// top-left corner, and then the text size.
void TakeTextSize(HWND dialog, int templateId, int pixels) {
  const Size size = TemplateSize(templateId);
  RECT outer{};
  RECT client{};
  if (size.width == 0 || GetWindowRect(dialog, &outer) == FALSE ||
      GetClientRect(dialog, &client) == FALSE) {
    return;
  }
  const int frameWidth = (outer.right - outer.left) - client.right;
  const int frameHeight = (outer.bottom - outer.top) - client.bottom;
  SetWindowPos(dialog, nullptr, 0, 0, size.width * pixels / platform::kDialogTextPixels + frameWidth,
               size.height * pixels / platform::kDialogTextPixels + frameHeight,
               SWP_NOMOVE | SWP_NOZORDER);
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
