// The display in memory: deterministic and fast, for tests, benchmarks and the snapshot tool.
// It keeps the last image presented in every window and every message box shown, answers every
// box with OK at once, and runs a clock the test controls. platform::ResetLayer returns all of
// it to the start: no images, no boxes, no modal hook, the clock at 0 with a tick step of 0, a
// 1024 x 768 screen.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileDialog.h"
#include "platform/Win32.h"

namespace platform::headless {

struct MessageBoxRecord {
  HWND owner;
  std::string text;
  std::string caption;
  UINT style;
};

// Every message box shown since the start (or since ClearMessageBoxes), oldest first.
const std::vector<MessageBoxRecord>& MessageBoxes();
void ClearMessageBoxes();

// The last image presented in a window: palette indices and the colours a person saw, both rows
// top first; empty (0 x 0) when nothing was presented there.
struct PresentedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> indices;  // width * height
  std::vector<std::uint8_t> rgb;      // width * height * 3, through the system palette then
};
PresentedImage LastImage(HWND window);
// How many times the window's image has been presented.
int PresentCount(HWND window);
// The height in pixels at which the display was last told to draw a control's text (when its
// dialog was created, and at each change since: SetDialogTextSize); 0 for a control it was never
// told of.
int ShownTextSize(HWND control);

// Modal dialogs: DialogBoxParamA runs its own loop, and when that loop finds its queue empty
// the display calls the hook with the innermost modal dialog, so the test can act there as a
// person (platform/Input.h: PressEscape, PressEnter, ClickControl). When a box is still open
// after 1000 empty rounds (no hook, or a hook that does not end it), the process stops with a
// message on stderr. An empty function removes the hook.
void SetModalHook(std::function<void(HWND dialog)> hook);

// Called at every poll of the queue (each PeekMessageA, in the program's loop and in modal
// loops), before the queue is looked at: the test acts there as a person who acts while the
// program is busy, say to press Cancel while a long job runs. An empty function removes it.
void SetPollHook(std::function<void()> hook);

// File choosers: each GetSaveFileNameA is recorded and answered by the hook as the person
// would answer it: a path and the filter chosen with it, or nothing for Cancel. Without a hook
// every chooser is cancelled.
using SaveFileHook = std::function<std::optional<SaveFileChoice>(const SaveFileRequest&)>;
void SetSaveFileHook(SaveFileHook hook);
const std::vector<SaveFileRequest>& SaveFileRequests();

// The one screen, at (0, 0): 1024 x 768 at the start.
void SetScreenSize(int width, int height);

// How many times WaitMessage asked to wait for input (outside modal loops). It returns at once:
// the test acts as the person between the passes of the loop.
int Waits();

// The person's input: platform/Input.h, whose calls post what a window system posts.

// The clock: milliseconds since the start. Every reading returns the current time and then
// advances it by the tick step (0 at the start), so a frame read twice lasts one step. Sleep
// advances the clock by the time asked and returns at once.
void SetTickStep(DWORD milliseconds);
void AdvanceClock(DWORD milliseconds);
DWORD Now();
// Total milliseconds passed to Sleep since the start.
DWORD TotalSlept();

}  // namespace platform::headless
