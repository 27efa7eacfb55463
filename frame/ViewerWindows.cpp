/*
 * Defines the shared window handles; a fresh-process reset nulls them without destroying any
 * window.
 */
#include "frame/ViewerWindows.h"

#include "process/FreshProcess.h"

ViewerWindows viewerWindows;

namespace {

void ForgetViewerWindows() {
  viewerWindows = ViewerWindows{};
}

[[maybe_unused]] const bool kResetRegistered =
    RegisterFreshProcessReset(ResetStage::kGlobals, ForgetViewerWindows);

}  // namespace
