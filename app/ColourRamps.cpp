/*
 * Builds the 256-entry palette in a global table, hands it to the VB manager and then realises it
 * for the main window. A fresh-process reset zeroes the table.
 */
#include "app/ColourRamps.h"

#include <cstring>

#include "frame/ViewerWindows.h"
#include "process/FreshProcess.h"
#include "settings/ViewSettings.h"
#include "vb/VBManager.h"

std::uint8_t colourTable[kColourCount][3];

namespace {

void ClearColourTable() {
  std::memset(colourTable, 0, sizeof colourTable);
}

[[maybe_unused]] const bool kResetRegistered =
    RegisterFreshProcessReset(ResetStage::kGlobals, ClearColourTable);

}  // namespace

void BuildColourRamps() {
  // Each ramp step writes one channel only; the other two, and the indices outside the ramps, rely
  // on this clear to be black.
  std::memset(colourTable, 0, sizeof colourTable);
  colourTable[backgroundColour][0] = 255;
  colourTable[backgroundColour][1] = 255;
  colourTable[backgroundColour][2] = 255;
  for (int i = 0; i < kRampSteps; ++i) {
    const auto value = static_cast<std::uint8_t>(i * 4);
    colourTable[kRedRampBase + i][0] = value;
    colourTable[kGreenRampBase + i][1] = value;
    colourTable[kBlueRampBase + i][2] = value;
  }
  vbManager.CreateUserPalette(&colourTable[0][0]);
  vbManager.RealizeFor(viewerWindows.mainWindow);
}
