#include "app/CaptionView.h"

#include <string>

#include "app/MainPicture.h"
#include "frame/ViewerWindows.h"
#include "app/ViewSize.h"
#include "measure/Caption.h"
#include "drawing/CaptionStrip.h"
#include "process/FreshProcess.h"
#include "resources/ResourceIds.h"
#include "settings/ViewerState.h"
#include "settings/ViewSettings.h"
#include "vb/VBManager.h"

namespace {

// What the strip's VB holds: the width it was made for and the text drawn into it (empty before
// the first), with the integral it adds where there is room.
struct Strip {
  int width = 0;
  std::string text;
  std::string integral;
};

Strip strip;

void ForgetStrip() {
  strip = Strip{};
}

[[maybe_unused]] const bool kResetRegistered =
    RegisterFreshProcessReset(ResetStage::kGlobals, ForgetStrip);

int StripWidth() {
  return CurrentMainLayout().ShownWidth();
}

void ReleaseStripVB() {
  if (viewerState.captionVBInUse != 0) {
    viewerState.captionVBInUse = 0;
    vbManager.Delete(viewerState.captionVB);
  }
  strip = Strip{};
}

// Makes the strip's VB at the width the picture is shown now, unless it has that width already.
// Answers whether there is one. New makes its VB the active one; the frame sets the main VB
// again before it draws.
bool FitStripVB() {
  ViewerState& viewer = viewerState;
  if (viewer.captionVBInUse != 0 && strip.width == StripWidth()) {
    return true;
  }
  ReleaseStripVB();
  const int vb = vbManager.New(StripWidth(), drawing::CaptionRows(StripWidth()));
  if (vb < 0) {
    return false;
  }
  viewer.captionVB = vb;
  viewer.captionVBInUse = 1;
  strip.width = StripWidth();
  return true;
}

// Draws the current caption into the strip's VB when it holds another text; answers whether it
// was drawn again.
bool DrawStrip() {
  const std::string& text = measure::CurrentCaptionText();
  const std::string& integral = measure::CurrentCaptionIntegral();
  if (text == strip.text && integral == strip.integral) {
    return false;
  }
  const VB& vb = vbManager.slots[viewerState.captionVB];
  drawing::DrawCaptionStrip(text, strip.width, vb.pixels, vb.width, integral);
  strip.text = text;
  strip.integral = integral;
  return true;
}

void PasteStrip(HWND window) {
  const MainLayout& layout = CurrentMainLayout();
  vbManager.Paste(0, 0, StripWidth(), drawing::CaptionRows(StripWidth()), layout.left,
                  layout.top + layout.ShownHeight(), viewerState.captionVB, window);
}

}  // namespace

void ShowCaption(bool shown) {
  viewerState.caption = shown ? 1 : 0;
  CheckMenuItem(viewerWindows.mainMenu, static_cast<UINT>(resource::kCommandCaption),
                shown ? MF_CHECKED : MF_UNCHECKED);
  if (!shown) {
    ReleaseStripVB();
  }
  // The window or the picture makes room for the strip, and the paint that follows draws it.
  FitWindowToCaption();
}

void RefreshCaption() {
  if (viewerState.caption == 0 || !FitStripVB()) {
    return;
  }
  if (DrawStrip()) {
    PasteStrip(viewerWindows.mainWindow);
  }
}

void PaintCaption(HWND window) {
  if (viewerState.caption == 0 || !FitStripVB()) {
    return;
  }
  DrawStrip();
  PasteStrip(window);
}

void ReleaseCaption() {
  ReleaseStripVB();
}
