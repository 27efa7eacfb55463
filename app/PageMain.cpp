// The viewer's WinMain on the page: the state comes from the page's address, and the address,
// the live summary and the notice follow the state. The picture fills the area the page leaves
// it, unless the address pins its size.
#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "app/MainPicture.h"
#include "app/PageAddress.h"
#include "app/StartUp.h"
#include "app/ViewSize.h"
#include "cli/StateFlags.h"
#include "cli/TypedProfileFlags.h"
#include "frame/FrameSeam.h"
#include "frame/ViewerWindows.h"
#include "measure/Caption.h"
#include "platform/Win32.h"
#include "platform/web/Page.h"
#include "render/Scene.h"
#include "resources/ResourceIds.h"
#include "settings/ViewerState.h"
#include "vb/VBManager.h"

namespace {

// The view a page opened without a rotation shows: the solid from above and aside, its ends
// and its side both in sight, rather than the start state's view along an axis.
constexpr std::array<int, 3> kFirstView = {30, 40, 20};

// Shows the address and the summary of the state, when they changed. Run after every pass of
// the loop, since not every change of the state draws a frame (Space stopping the spin).
void FollowState(const std::vector<int>& pinnedSize) {
  static std::string shownQuery;
  static std::string shownSummary;
  const std::string query = CurrentAddressQuery(pinnedSize);
  if (query != shownQuery) {
    shownQuery = query;
    platform::web::ShowAddressQuery(query);
  }
  const std::string& summary = measure::CurrentCaptionText();
  if (summary != shownSummary) {
    shownSummary = summary;
    platform::web::ShowSummary(summary);
  }
}

// For scripts/bench: the milliseconds of one RenderScene of the current state into the main VB,
// the mean of `frames` in a row, as the native benchmark takes it.
double TimeScene(int frames) {
  vbManager.Set(viewerState.mainVB);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) {
    RenderScene();
  }
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  return took.count() / std::max(frames, 1);
}

// The same for a frame drawn and shown: the scene, and the picture handed to the page.
double TimeShownFrame(int frames) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) {
    vbManager.Set(viewerState.mainVB);
    RenderScene();
    PasteMainPicture(viewerWindows.mainWindow);
  }
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  return took.count() / std::max(frames, 1);
}

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand) {
  PageAddress address = ReadPageAddress(commandLine);
  std::string notice;
  for (const std::string& line : address.ignored) {
    notice += (notice.empty() ? "" : "\n") + line;
  }
  platform::web::ShowNotice(notice);
  platform::web::OfferSceneTiming(TimeScene);
  platform::web::OfferShownFrameTiming(TimeShownFrame);
  // The first frame is drawn at the size it is shown at, so that no frame of another size comes
  // first.
  if (address.size.size() == 2) {
    viewerState.startPictureWidth = address.size[0];
    viewerState.startPictureHeight = address.size[1];
    platform::web::PinPicture(address.size[0], address.size[1]);
  } else {
    platform::web::PictureAreaSize(&viewerState.startPictureWidth,
                                   &viewerState.startPictureHeight);
  }
  if (!address.viewGiven) {
    address.flags.rot = kFirstView;
  }
  StartUp(instance, previousInstance, nullptr, showCommand);
  // A page is left by leaving it: Quit would only leave an empty page behind.
  DeleteMenu(GetMenu(viewerWindows.mainWindow), resource::kCommandQuit, MF_BYCOMMAND);
  if (address.size.size() == 2) {
    SetPictureClientSize(address.size[0], address.size[1]);
  }
  cli::ApplyStateFlags(address.flags);
  cli::SelectTypedProfile(&address.typed);
  RemakeMeshAndDraw();
  FollowState(address.size);
  int exitCode = 0;
  while (RunMessageLoopPass(&exitCode)) {
    FollowState(address.size);
  }
  return exitCode;
}
