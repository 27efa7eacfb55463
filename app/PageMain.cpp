// The viewer's WinMain on the page: the state comes from the page's address, and the address,
// the live summary and the notice follow the state.
#include <algorithm>
#include <chrono>
#include <string>

#include "app/PageAddress.h"
#include "app/StartUp.h"
#include "cli/StateFlags.h"
#include "cli/TypedProfileFlags.h"
#include "frame/FrameSeam.h"
#include "measure/Caption.h"
#include "model/Generate.h"
#include "platform/Win32.h"
#include "platform/web/Page.h"
#include "render/Scene.h"
#include "settings/ViewerState.h"
#include "vb/VBManager.h"

namespace {

// Shows the address and the summary of the state, when they changed. Run after every pass of
// the loop, since not every change of the state draws a frame (Space stopping the spin).
void FollowState() {
  static std::string shownQuery;
  static std::string shownSummary;
  const std::string query = CurrentAddressQuery();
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

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand) {
  PageAddress address = ReadPageAddress(commandLine);
  std::string notice;
  for (const std::string& line : address.ignored) {
    notice += (notice.empty() ? "" : "\n") + line;
  }
  platform::web::ShowNotice(notice);
  platform::web::OfferSceneTiming(TimeScene);
  StartUp(instance, previousInstance, nullptr, showCommand);
  cli::ApplyStateFlags(address.flags);
  cli::SelectTypedProfile(&address.typed);
  GenerateVertices();
  RequestFrame();
  FollowState();
  int exitCode = 0;
  while (RunMessageLoopPass(&exitCode)) {
    FollowState();
  }
  return exitCode;
}
