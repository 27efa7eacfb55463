#include "platform/headless/HeadlessDisplay.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>

#include "platform/ClientImage.h"
#include "platform/Display.h"
#include "platform/Readback.h"

namespace platform::headless {
namespace {

class HeadlessDisplay final : public Display {
 public:
  void WindowCreated(HWND window) override {
    for (const ControlView& control : DialogControls(window)) {
      textSizes_[control.handle] = control.textSize;
    }
  }
  void WindowDestroyed(HWND window) override {
    images_.erase(window);
    for (const ControlView& control : DialogControls(window)) {
      textSizes_.erase(control.handle);
    }
  }
  // The new size shows in the next image presented; tests read the size from the core.
  void Resized(HWND) override {}
  void VisibilityChanged(HWND, bool) override {}
  void ControlChanged(HWND control) override {
    if (const std::optional<ControlView> view = DescribeControl(control)) {
      textSizes_[control] = view->textSize;
    }
  }
  void MenuChanged(HWND) override {}
  void Activated(HWND) override {}

  void ModalStarted(HWND dialog) override { modal_.push_back({dialog, 0}); }
  void ModalEnded(HWND dialog) override {
    if (!modal_.empty() && modal_.back().dialog == dialog) {
      modal_.pop_back();
    }
  }

  void Present(HWND window) override {
    const ClientImage* client = ShownClientImage(window);
    if (client == nullptr) {
      return;
    }
    // The colours are kept as the system palette stood at this moment and turned into an
    // image only when a test asks, so presenting costs a copy of the indices and no more.
    Shown& shown = images_[window];
    shown.width = client->width;
    shown.height = client->height;
    shown.indices = client->indices;
    shown.colours = SystemPaletteColours();
    ++shown.count;
  }

  int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT style) override {
    boxes_.push_back(
        {owner, text != nullptr ? text : "", caption != nullptr ? caption : "", style});
    return IDOK;
  }

  std::optional<SaveFileChoice> ChooseSaveFile(const SaveFileRequest& request) override {
    saveRequests_.push_back(request);
    if (!saveFileHook_) {
      return std::nullopt;  // nobody there to choose: the chooser is cancelled
    }
    return saveFileHook_(request);
  }

  // The hook may act as the person (platform/Input.h); it runs before the queue is looked at,
  // as a real display takes input there.
  void Poll() override {
    if (pollHook_) {
      pollHook_();
    }
  }
  // A modal loop found its queue empty: the test acts as the person through its hook. A box
  // that nothing ends is a fault of the test or of the program, reported at once rather than
  // spun on for ever.
  void WaitForInput() override {
    if (modal_.empty()) {
      ++waits_;  // no person to wait for: the test acts between passes
      return;
    }
    const HWND dialog = modal_.back().dialog;
    if (++modal_.back().emptyRounds > kMaximumEmptyRounds) {
      std::fprintf(stderr,
                   "headless display: a modal dialog was still open after %d empty rounds of its "
                   "loop; set a modal hook that ends it\n",
                   kMaximumEmptyRounds);
      std::abort();
    }
    if (modalHook_) {
      modalHook_(dialog);
    }
  }

  RECT ScreenOf(HWND) override { return RECT{0, 0, screenWidth_, screenHeight_}; }

  DWORD Milliseconds() override {
    const DWORD now = now_;
    now_ += tickStep_;
    return now;
  }
  void Sleep(DWORD milliseconds) override {
    now_ += milliseconds;
    slept_ += milliseconds;
  }
  void Reset() override { *this = HeadlessDisplay{}; }

  static constexpr int kMaximumEmptyRounds = 1000;
  struct Modal {
    HWND dialog;
    int emptyRounds;
  };
  std::vector<Modal> modal_;
  std::map<HWND, int> textSizes_;  // each control's text size as the display was last told it
  std::function<void(HWND)> modalHook_;
  std::function<void()> pollHook_;
  SaveFileHook saveFileHook_;
  std::vector<SaveFileRequest> saveRequests_;

  struct Shown {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> indices;
    std::array<PALETTEENTRY, 256> colours{};
    int count = 0;
  };
  std::map<HWND, Shown> images_;
  std::vector<MessageBoxRecord> boxes_;
  DWORD now_ = 0;
  DWORD tickStep_ = 0;
  DWORD slept_ = 0;
  int waits_ = 0;
  LONG screenWidth_ = 1024;
  LONG screenHeight_ = 768;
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
  if (found == TheDisplay().images_.end()) {
    return PresentedImage{};
  }
  const auto& shown = found->second;
  PresentedImage image;
  image.width = shown.width;
  image.height = shown.height;
  image.indices = shown.indices;
  image.rgb.resize(shown.indices.size() * 3);
  for (std::size_t i = 0; i < shown.indices.size(); ++i) {
    const PALETTEENTRY& colour = shown.colours[shown.indices[i]];
    image.rgb[3 * i] = colour.peRed;
    image.rgb[3 * i + 1] = colour.peGreen;
    image.rgb[3 * i + 2] = colour.peBlue;
  }
  return image;
}

void SetScreenSize(int width, int height) {
  TheDisplay().screenWidth_ = width;
  TheDisplay().screenHeight_ = height;
}

int Waits() {
  return TheDisplay().waits_;
}

int PresentCount(HWND window) {
  auto found = TheDisplay().images_.find(window);
  return found == TheDisplay().images_.end() ? 0 : found->second.count;
}

int ShownTextSize(HWND control) {
  const auto& sizes = TheDisplay().textSizes_;
  const auto found = sizes.find(control);
  return found == sizes.end() ? 0 : found->second;
}

void SetModalHook(std::function<void(HWND dialog)> hook) {
  TheDisplay().modalHook_ = std::move(hook);
}

void SetPollHook(std::function<void()> hook) {
  TheDisplay().pollHook_ = std::move(hook);
}

void SetSaveFileHook(SaveFileHook hook) {
  TheDisplay().saveFileHook_ = std::move(hook);
}

const std::vector<SaveFileRequest>& SaveFileRequests() {
  return TheDisplay().saveRequests_;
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
