#include "process/FreshProcess.h"

#include <utility>
#include <vector>

namespace {

// Built on first use, so that registrations from any translation unit's static initialisation
// find it constructed.
std::vector<std::pair<ResetStage, FreshProcessReset>>& Registered() {
  static std::vector<std::pair<ResetStage, FreshProcessReset>> resets;
  return resets;
}

constexpr ResetStage kStages[] = {ResetStage::kRelease, ResetStage::kLayer, ResetStage::kGlobals};

}  // namespace

bool RegisterFreshProcessReset(ResetStage stage, FreshProcessReset reset) {
  Registered().emplace_back(stage, reset);
  return true;
}

void ResetToFreshProcess() {
  for (const ResetStage stage : kStages) {
    for (const auto& [resetStage, reset] : Registered()) {
      if (resetStage == stage) {
        reset();
      }
    }
  }
}
