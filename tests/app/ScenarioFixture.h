// The whole viewer started headlessly, driven as a person would drive it, and read back as a
// person would see it. Each test starts from the state of a new process (tests/TestMain.cpp
// calls ResetToFreshProcess before it), so each starts the viewer once, with Start.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/Input.h"
#include "platform/Readback.h"
#include "platform/Win32.h"
#include "platform/headless/HeadlessDisplay.h"

namespace scenario {

// rotY and rotZ, the two angles the drag and the spin turn.
std::pair<int, int> TurnYZ();

class Scenario : public ::testing::Test {
 protected:
  // Starts the viewer; every clock reading advances the clock by tickStep, so the first frame
  // (read twice) lasts tickStep milliseconds. The paints left due are delivered.
  void Start(DWORD tickStep = 0);

  // Hands every queued message (and every due paint) to the viewer without idle steps, as the
  // loop does between idle steps; answers false when the quit message came.
  bool Deliver();
  // One pass of the viewer's own loop: a poll, then the idle step.
  bool Pass();
  // Passes until the queue is empty: what the viewer does while the person waits.
  void Settle();

  HWND Main() const;
  HWND Dialog() const;
  // Opens the Parameters dialog from the menu.
  HWND OpenDialog();

  std::string FieldText(int id) const;
  bool Checked(int id) const;
  bool MenuChecked(UINT commandId) const;
  bool Visible(HWND window) const;
  int Frames() const;  // frames presented in the main window so far

  // Marks the mesh so that a later regeneration shows: generation rewrites every position.
  void MarkMesh();
  bool MeshRegenerated() const;

  bool quit_ = false;
  int exitCode_ = -1;
};

}  // namespace scenario
