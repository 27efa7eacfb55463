#include "platform/headless/HeadlessDisplay.h"

#include <map>

#include "platform/Display.h"
#include "platform/Inspect.h"
#include "platform/core/WindowRegistry.h"

namespace platform::headless {
namespace {

class HeadlessDisplay final : public Display {
 public:
  void WindowCreated(HWND) override {}
  void WindowDestroyed(HWND window) override { images_.erase(window); }
  void VisibilityChanged(HWND, bool) override {}
  void ControlChanged(HWND) override {}
  void MenuChanged(HWND) override {}
  void Activated(HWND) override {}

  void Present(HWND window) override {
    const core::ClientImage* client = core::FindClientImage(window);
    if (client == nullptr) {
      return;
    }
    Shown& shown = images_[window];
    const auto colours = SystemPaletteColours();
    shown.image.width = client->width;
    shown.image.height = client->height;
    shown.image.indices = client->indices;
    shown.image.rgb.resize(client->indices.size() * 3);
    for (std::size_t i = 0; i < client->indices.size(); ++i) {
      const PALETTEENTRY& colour = colours[client->indices[i]];
      shown.image.rgb[3 * i] = colour.peRed;
      shown.image.rgb[3 * i + 1] = colour.peGreen;
      shown.image.rgb[3 * i + 2] = colour.peBlue;
    }
    ++shown.count;
  }

  int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT style) override {
    boxes_.push_back(
        {owner, text != nullptr ? text : "", caption != nullptr ? caption : "", style});
    return IDOK;
  }

  void Poll() override {}
  void WaitForInput() override {}

  DWORD Milliseconds() override {
    const DWORD now = now_;
    now_ += tickStep_;
    return now;
  }
  void Sleep(DWORD milliseconds) override {
    now_ += milliseconds;
    slept_ += milliseconds;
  }

  struct Shown {
    PresentedImage image;
    int count = 0;
  };
  std::map<HWND, Shown> images_;
  std::vector<MessageBoxRecord> boxes_;
  DWORD now_ = 0;
  DWORD tickStep_ = 0;
  DWORD slept_ = 0;
};

// Never destroyed: the buffer library's teardown at exit may still call into the layer.
HeadlessDisplay& TheDisplay() {
  static auto* display = new HeadlessDisplay;
  return *display;
}

}  // namespace

const std::vector<MessageBoxRecord>& MessageBoxes() {
  return TheDisplay().boxes_;
}
void ClearMessageBoxes() {
  TheDisplay().boxes_.clear();
}

PresentedImage LastImage(HWND window) {
  auto found = TheDisplay().images_.find(window);
  return found == TheDisplay().images_.end() ? PresentedImage{} : found->second.image;
}

int PresentCount(HWND window) {
  auto found = TheDisplay().images_.find(window);
  return found == TheDisplay().images_.end() ? 0 : found->second.count;
}

void SetTickStep(DWORD milliseconds) {
  TheDisplay().tickStep_ = milliseconds;
}
void AdvanceClock(DWORD milliseconds) {
  TheDisplay().now_ += milliseconds;
}
DWORD Now() {
  return TheDisplay().now_;
}
DWORD TotalSlept() {
  return TheDisplay().slept_;
}

}  // namespace platform::headless

namespace platform {
Display& CurrentDisplay() {
  return headless::TheDisplay();
}
}  // namespace platform
