// The frame cycle: the one routine through which every frame is drawn, shown, paced and timed,
// and the idle step that the message loop runs after every poll.
#pragma once

#include <cstdint>

// Clears the main VB, draws the scene into it and pastes it into the main window; then sleeps
// 300 - 3 x displaySpeed milliseconds when the speed is paced (1..99), measures the frame on the
// wall clock (a 0 ms frame counts as 1 ms) and stores the rate in framesPerSecond. Then it tells
// the windows that follow the state (frame/FrameSeam.h): the Parameters dialog's rate field and
// the Measures window's table.
void RenderFrame();

// Advances whatever animation is running by one step (the spin by 2 degrees about Y and Z, one
// more revealed sector, one more cylinder), regenerates the mesh at most once and draws at most
// one frame, and only when something advanced. While frameTrigger is 1 nothing advances; above
// 1 each pass consumes one requested step.
void IdleStep();

// Whether the next IdleStep could change anything: not while frameTrigger is 1, nor while it
// is 0 and nothing animates (no spin, no cylinder to grow, no sector to reveal). Pending Next
// Frame steps (above 1) are work: each pass consumes one.
bool IdleStepHasWork();

// The display speed for a first frame that ran at the given rate: the whole part of
// (200 + d) / 3 for a frame of d milliseconds, within 1..100; 100 when the rate is 10 or less.
std::int16_t CalibratedDisplaySpeed(double framesPerSecond);
