/*
 * Holds one frame routine and a list of subscribers as plain function pointers, both dropped on a
 * fresh-process reset.
 */
#include "frame/FrameSeam.h"

#include <cassert>
#include <vector>

#include "model/Generate.h"
#include "process/FreshProcess.h"

namespace {

FrameRoutine installedRoutine = nullptr;
std::vector<FrameRoutine> subscribers;

// A fresh process has no viewer yet: neither a routine nor a subscriber.
void ForgetFrameWiring() {
  installedRoutine = nullptr;
  subscribers.clear();
}

[[maybe_unused]] const bool kResetRegistered =
    RegisterFreshProcessReset(ResetStage::kGlobals, ForgetFrameWiring);

}  // namespace

void InstallFrameRoutine(FrameRoutine routine) {
  installedRoutine = routine;
}

void RequestFrame() {
  assert(installedRoutine != nullptr &&
         "RequestFrame: the viewer installs its frame routine at start-up");
  // With NDEBUG the assert is gone, and a request before installation does nothing.
  if (installedRoutine != nullptr) {
    installedRoutine();
  }
}

void RemakeMeshAndDraw() {
  // The mesh comes first, since the routine runs before RequestFrame returns.
  GenerateVertices();
  RequestFrame();
}

void SubscribeToFrames(FrameRoutine subscriber) {
  // Duplicates are kept: a routine added twice runs twice per frame.
  subscribers.push_back(subscriber);
}

void TellFrameSubscribers() {
  for (const FrameRoutine subscriber : subscribers) {
    subscriber();
  }
}
