#include "process/FreshProcess.h"
#include "settings/ViewerState.h"
#include "settings/ViewSettings.h"

ViewSettings StartViewSettings() {
  ViewSettings start;
  // The two counts that animations run toward start equal to the counts themselves, copied
  // here so that a change of a start value in the record carries over to both.
  start.targetCylinders = start.cylinders;
  start.revealedSectors = start.sectors;
  return start;
}

// Set during static initialisation, before the entry function runs.
ViewSettings viewSettings = StartViewSettings();
ViewerState viewerState;

namespace {

void ResetSettings() {
  viewSettings = StartViewSettings();
  viewerState = ViewerState{};
}

[[maybe_unused]] const bool kResetRegistered =
    RegisterFreshProcessReset(ResetStage::kGlobals, ResetSettings);

}  // namespace
