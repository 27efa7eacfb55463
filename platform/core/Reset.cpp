// The layer started over in a running process (platform/Reset.h).

#include "platform/Reset.h"

#include <vector>

#include "platform/Display.h"
#include "platform/Resources.h"
#include "platform/core/GdiState.h"
#include "platform/core/Screen.h"
#include "platform/core/WindowState.h"

namespace platform {
namespace {

// Tells the display that every window of the core is gone, owned windows before their owners
// (so in reverse creation order, since an owner always exists before what it owns), as a
// destroy cascade would.
void ReportEveryWindowDestroyed() {
  std::vector<HWND> frames = core::TopLevelWindows();
  for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
    CurrentDisplay().WindowDestroyed(*it);
  }
}

// Every device context and every object but the stock ones, which live for the whole run.
void ForgetGraphics() {
  core::GraphicsState& graphics = core::Graphics();
  graphics.dcs.clear();
  for (auto it = graphics.objects.begin(); it != graphics.objects.end();) {
    it = it->second.stock ? std::next(it) : graphics.objects.erase(it);
  }
  graphics.failures = {};
  graphics.realizeFailures = 0;
}

void ResetScreen() {
  core::Caps() = core::ScreenCaps{};
  auto& system = core::SystemPalette();
  for (int i = 0; i < core::kSystemPaletteSize; ++i) {
    system[static_cast<std::size_t>(i)] =
        core::IsStaticIndex(i) ? core::StaticColour(i) : PALETTEENTRY{0, 0, 0, 0};
  }
}

}  // namespace

void ResetLayer() {
  ReportEveryWindowDestroyed();
  core::State() = core::WindowSystem{};
  core::ForgetModalRuns();
  ForgetGraphics();
  ResetScreen();
  InstallResources(nullptr);
  CurrentDisplay().Reset();
}

}  // namespace platform
