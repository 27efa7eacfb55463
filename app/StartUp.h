// The viewer's start-up and its message loop, split so that tests and tools can start the whole
// viewer and then drive the loop one pass at a time. WinMain is StartUp followed by passes until
// the quit message arrives.
#pragma once

#include "platform/Win32.h"

// Builds the tables, creates the main and the palette window with their VBs, builds the colour
// ramps and the palette, draws the palette image, generates the first mesh, draws the first frame
// and calibrates the display speed from that frame's duration. The main window is made for
// viewerState.zoom and viewerState.enlargedPixels; the command line is not read here (WinMain
// reads it first). The program's resources must be installed in the layer before this runs.
void StartUp(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);

// One pass of the message loop. When the idle step has nothing to advance (IdleStepHasWork),
// it first waits for a message (WaitMessage), so that a viewer at rest takes no processor time;
// otherwise it never waits. Then it polls once: a message taken is translated and dispatched,
// unless it is the quit message, which ends the loop: then *exitCode receives its code and the
// answer is false, without an idle step. Otherwise IdleStep runs, also after a dispatched
// message, and the answer is true.
bool RunMessageLoopPass(int* exitCode);
