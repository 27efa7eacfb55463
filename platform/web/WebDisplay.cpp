// The display of the page. The core's windows become elements that page/display.js builds and
// keeps: each window a box with its caption, the main window's client area the canvas
// "picture", menus and dialog controls real HTML elements made from the core's description of
// them. The page's events wait in a queue of display.js until Poll takes them, so that the
// program is never entered while it waits: it waits only in emscripten_sleep, which gives the
// browser its turn (ASYNCIFY), and a Present reaches the screen at the next such turn.
#include <emscripten.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/ClientImage.h"
#include "platform/Display.h"
#include "platform/Input.h"
#include "platform/Readback.h"
#include "platform/web/Downloads.h"
#include "platform/web/PageCalls.h"
#include "platform/web/PageEvents.h"

namespace platform::web {
namespace {

// The longest the program runs without giving the browser a turn, in milliseconds, while it
// is busy (an animation, the spin): long enough to finish a frame, short enough to keep the
// page answering.
constexpr double kLongestBusySpell = 15.0;
// How long WaitForInput gives the browser before it lets the loop look again.
constexpr int kWaitSpell = 50;

class WebDisplay final : public Display {
 public:
  void WindowCreated(HWND window) override { ShowWindowOnPage(window); }
  void WindowDestroyed(HWND window) override { page::RemoveWindow(Id(window)); }
  void Resized(HWND window) override { ShowWindowOnPage(window); }
  void VisibilityChanged(HWND window, bool visible) override {
    page::SetVisible(Id(window), visible);
  }
  void ControlChanged(HWND control) override {
    if (const std::optional<ControlView> view = DescribeControl(control)) {
      ShowControl(*view);
    }
  }
  void MenuChanged(HWND window) override { ShowMenu(window); }
  void Activated(HWND window) override { page::Activate(Id(window)); }

  void Present(HWND window) override {
    const ClientImage* client = ShownClientImage(window);
    if (client == nullptr) {
      return;
    }
    // Each index becomes its colour's four bytes at once: one lookup and one store a pixel,
    // which a large picture's present needs (the page's own order of bytes is R, G, B, A).
    const std::array<PALETTEENTRY, 256> colours = SystemPaletteColours();
    std::array<std::uint32_t, 256> packed{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
      const std::uint8_t bytes[4] = {colours[i].peRed, colours[i].peGreen, colours[i].peBlue, 255};
      std::memcpy(&packed[i], bytes, sizeof bytes);
    }
    rgba_.resize(client->indices.size());
    for (std::size_t i = 0; i < client->indices.size(); ++i) {
      rgba_[i] = packed[client->indices[i]];
    }
    page::Present(Id(window), reinterpret_cast<const std::uint8_t*>(rgba_.data()), client->width,
                  client->height);
    presentedSinceTurn_ = true;
  }

  void ModalStarted(HWND dialog) override { page::SetModal(Id(dialog), true); }
  void ModalEnded(HWND dialog) override { page::SetModal(Id(dialog), false); }

  int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT) override {
    page::OpenMessageBox(Id(owner), text, caption);
    while (page::MessageBoxOpen()) {
      TakeEvents();
      page::WaitForEvent(kWaitSpell);
    }
    return IDOK;
  }

  std::optional<SaveFileChoice> ChooseSaveFile(const SaveFileRequest& request) override {
    return ChooseDownload(request);
  }

  void Poll() override {
    TakeEvents();
    OfferFinishedDownloads();
    const double now = emscripten_get_now();
    if (presentedSinceTurn_ || now - lastTurn_ > kLongestBusySpell) {
      emscripten_sleep(0);
      lastTurn_ = emscripten_get_now();
      presentedSinceTurn_ = false;
      TakeEvents();
    }
  }

  void WaitForInput() override {
    if (TakeEvents() > 0) {
      return;
    }
    page::WaitForEvent(kWaitSpell);
    lastTurn_ = emscripten_get_now();
    presentedSinceTurn_ = false;
    TakeEvents();
  }

  RECT ScreenOf(HWND) override { return page::Screen(); }
  DWORD Milliseconds() override {
    return static_cast<DWORD>(emscripten_get_now() - start_);
  }
  void Sleep(DWORD milliseconds) override {
    emscripten_sleep(milliseconds);
    lastTurn_ = emscripten_get_now();
    presentedSinceTurn_ = false;
  }
  void Reset() override {
    page::Reset();
    start_ = emscripten_get_now();
  }

 private:
  static std::uint32_t Id(HWND window) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window));
  }

  void ShowWindowOnPage(HWND window) {
    const std::optional<WindowView> view = DescribeWindow(window);
    if (!view) {
      return;
    }
    page::ShowWindowFrame(*view);
    ShowMenu(window);
    // Twice: the page names a field by the label beside it, which may come later in the
    // template.
    const std::vector<ControlView> controls = DialogControls(window);
    for (int pass = 0; pass < 2; ++pass) {
      for (const ControlView& control : controls) {
        ShowControl(control);
      }
    }
  }
  static void ShowMenu(HWND window) {
    if (const std::optional<WindowView> view = DescribeWindow(window)) {
      page::ShowMenu(Id(window), view->menu);
    }
  }
  static void ShowControl(const ControlView& control) { page::ShowControl(control); }

  double start_ = emscripten_get_now();
  double lastTurn_ = 0.0;
  bool presentedSinceTurn_ = false;
  std::vector<std::uint32_t> rgba_;  // the picture presented last, four bytes a pixel
};

}  // namespace
}  // namespace platform::web

namespace platform {

Display& CurrentDisplay() {
  static web::WebDisplay display;
  return display;
}

}  // namespace platform
