/*
 * Returns the program's global state to its starting values in one pass, from the VBs and the
 * platform layer through settings, mesh and tables to the resources.
 */
#include "app/FreshProcess.h"

#include <algorithm>
#include <iterator>

#include "app/ColourRamps.h"
#include "model/MeshAllocation.h"
#include "model/Tables.h"
#include "model/TypedProfile.h"
#include "platform/Reset.h"
#include "platform/Resources.h"
#include "render/Rotation.h"
#include "settings/ShellState.h"
#include "settings/ViewSettings.h"
#include "vb/VBManager.h"

void ResetToFreshProcess() {
  // The buffers go first, through the layer that still holds their objects.
  vbManager.ReleaseAll();
  platform::ResetLayer();

  viewSettings = StartViewSettings();
  // The VB numbers and in-use marks held here refer to VBs released above, so they must go too.
  shellState = ShellState{};
  ReleaseMeshArrays();
  ClearTypedProfile();
  FailMeshAllocationAfter(-1);
  rotationCache = RotationCache{};
  std::fill(std::begin(SinTable), std::end(SinTable), 0.0);
  std::fill(std::begin(CosTable), std::end(CosTable), 0.0);
  std::fill(std::begin(ShadeTable), std::end(ShadeTable), std::uint8_t{0});
  // The palette stays all black until BuildColourRamps runs again.
  for (auto& colour : colourTable) {
    std::fill(std::begin(colour), std::end(colour), std::uint8_t{0});
  }

  // Follows ResetLayer, so that reset cannot undo it.
  platform::InstallResources(&platform::ProgramResources());
}
