#include "settings/ShellState.h"
#include "settings/ViewSettings.h"

ViewSettings viewSettings;
ShellState shellState;

namespace {

// The two counts that animations run toward start equal to the counts themselves. They are
// copied here, during static initialisation and before the entry function, so that a change of
// a start value in the record above carries over to both.
struct CopyStartCounts {
  CopyStartCounts() {
    viewSettings.targetCylinders = viewSettings.cylinders;
    viewSettings.revealedSectors = viewSettings.sectors;
  }
} copyStartCounts;

}  // namespace
