#include "app/FrameCycle.h"

#include "app/MainPicture.h"
#include "frame/ViewerWindows.h"
#include "frame/FrameSeam.h"
#include "model/Generate.h"
#include "platform/Win32.h"
#include "render/Scene.h"
#include "settings/ViewerState.h"
#include "settings/ViewSettings.h"
#include "vb/VBManager.h"

namespace {

constexpr std::int16_t kSpinStep = 2;
constexpr std::int16_t kFullCircle = 360;

std::int16_t SpinAngle(std::int16_t angle) {
  auto next = static_cast<std::int16_t>(angle + kSpinStep);
  if (next >= kFullCircle) {
    next = static_cast<std::int16_t>(next - kFullCircle);
  }
  return next;
}

}  // namespace

void RenderFrame() {
  const DWORD t0 = GetTickCount();
  // Without a main VB (its New failed at start-up) there is nothing to draw into or show; the
  // frame is still paced and timed so that the rest of the cycle behaves as usual.
  // The picture first takes the client area's size, so that no frame is drawn at an old one.
  FitMainPicture();
  if (viewerState.mainVBInUse != 0) {
    DrawFrame();
    PasteMainPicture(viewerWindows.mainWindow);
  }
  const std::int16_t speed = viewSettings.displaySpeed;
  if (speed > kTriggeredSpeed && speed < kFastestSpeed) {
    Sleep(static_cast<DWORD>(300 - 3 * speed));
  }
  const DWORD t1 = GetTickCount();
  DWORD duration = t1 - t0;
  if (duration == 0) {
    duration = 1;
  }
  viewSettings.framesPerSecond = 1000.0 / static_cast<double>(duration);
  // Every change of the settings is followed by a frame, so the windows that follow the state
  // hear of it here; after the timing, so that the rate is the frame's own.
  TellFrameSubscribers();
}

bool IdleStepHasWork() {
  const ViewSettings& s = viewSettings;
  if (s.frameTrigger == 1) {
    return false;
  }
  return s.frameTrigger > 1 || s.automatic != 0 || s.revealedSectors < s.sectors ||
         s.cylinders < s.targetCylinders;
}

void IdleStep() {
  ViewSettings& s = viewSettings;
  if (s.frameTrigger == 1) {
    return;
  }
  if (s.frameTrigger > 1) {
    --s.frameTrigger;
  }
  bool changed = false;
  bool regenerate = false;
  if (s.automatic != 0) {
    s.rotY = SpinAngle(s.rotY);
    s.rotZ = SpinAngle(s.rotZ);
    changed = true;
  }
  if (s.revealedSectors < s.sectors) {
    ++s.revealedSectors;
    changed = true;
  }
  if (s.cylinders < s.targetCylinders) {
    ++s.cylinders;
    changed = true;
    regenerate = true;
  }
  if (regenerate) {
    GenerateVertices();
  }
  if (changed) {
    RenderFrame();
  }
}

std::int16_t CalibratedDisplaySpeed(double framesPerSecond) {
  if (!(framesPerSecond > 10.0)) {
    return kFastestSpeed;
  }
  const double speed = 100.0 - (100.0 - 1000.0 / framesPerSecond) * 0.3333333333333333;
  // The rate is above 10, so the frame lasted less than 100 ms and speed lies in 66..100;
  // the bounds are kept all the same.
  if (speed >= 100.0) {
    return kFastestSpeed;
  }
  if (speed < 1.0) {
    return 1;
  }
  return static_cast<std::int16_t>(speed);
}
