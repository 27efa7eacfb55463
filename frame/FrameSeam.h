// How the windows meet the frame cycle without including the viewer that runs it. The viewer
// installs its frame routine (RenderFrame) at start-up; a window below the viewer that changes the
// state (the Parameters dialog) asks for a frame through RequestFrame. After every frame the
// cycle tells its subscribers, the windows that follow the state, in the order they subscribed.
#pragma once

using FrameRoutine = void (*)();

// The routine RequestFrame runs: the viewer's frame cycle. Installed once, before the first frame.
void InstallFrameRoutine(FrameRoutine routine);

// Draws, shows and times a frame of the current state at once, through the installed routine.
void RequestFrame();

// The settings that make the mesh changed: makes the mesh of viewSettings again, then draws the
// frame (RequestFrame). Every window that changes the profile, the region, the rule, the counts
// or the draw mode calls this one.
void RemakeMeshAndDraw();

// A window that follows the state subscribes once, with one line at start-up. A subscriber runs
// after every frame, whether its window is open or not, and reads what it shows from the
// settings (the frame's rate is in viewSettings.framesPerSecond by then).
void SubscribeToFrames(FrameRoutine subscriber);

// Called by the frame cycle after each frame: runs every subscriber.
void TellFrameSubscribers();
