// The program started over inside a running process. Tests call ResetToFreshProcess before each
// test so that each starts from the state a new process has, whichever tests ran before it in
// the same binary and in whatever order; a fuzz target calls it between inputs and then StartUp
// again.
//
// Each folder that keeps globals registers their reset here, from the translation unit that
// defines them: whatever a binary links, it resets, and nothing above knows another folder's
// globals. A global that a folder gains later is reset by that folder's registered reset.
#pragma once

// The order in which the registered resets run; within one stage the order is not fixed.
enum class ResetStage {
  kRelease,  // what the platform layer still holds for us goes back through it (the VBs)
  kLayer,    // the platform layer and its display start over (platform::ResetLayer)
  kGlobals,  // every other global returns to its start value
};

using FreshProcessReset = void (*)();

// Adds a reset; called during static initialisation. Answers true, so that the call can
// initialise a namespace-scope constant beside the globals it resets.
bool RegisterFreshProcessReset(ResetStage stage, FreshProcessReset reset);

// Runs every registered reset, stage by stage, returning the program and the platform layer to
// the state of a new process before its entry function runs: no resources are installed, so a
// caller that starts the viewer next installs them first, as the process entry does.
//
// Must not be called from inside a window procedure or a modal loop.
void ResetToFreshProcess();
