/*
 * Presets the global view settings, starts the viewer and hands back the main window's last image.
 */
#include "tools/AboutView.h"

#include <cstdio>

#include "app/FrameCycle.h"
#include "frame/ViewerWindows.h"
#include "app/StartUp.h"
#include "platform/Resources.h"
#include "settings/ViewSettings.h"

std::optional<platform::headless::PresentedImage> RenderAboutView(const char* program) {
  platform::InstallResources(&platform::ProgramResources());
  // Set before StartUp, because the frame is read straight after it with no redraw requested here.
  viewSettings.profile = 3;
  viewSettings.sectors = 24;
  viewSettings.revealedSectors = 24;
  viewSettings.rotX = 20;
  viewSettings.rotY = 320;
  viewSettings.rotZ = 340;
  StartUp(platform::ProgramInstance(), nullptr, nullptr, SW_SHOW);

  platform::headless::PresentedImage frame = platform::headless::LastImage(viewerWindows.mainWindow);
  // HalvedPixel reads up to row 2 * 149 + 1 = 299 unchecked, so a smaller frame must stop here.
  if (frame.width != kMainWidth || frame.height != kMainHeight) {
    std::fprintf(stderr, "%s: no %d x %d frame was shown\n", program, kMainWidth, kMainHeight);
    return std::nullopt;
  }
  return frame;
}
