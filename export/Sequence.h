// The three animations a person can take out of the viewer, each a list of viewer states that
// start from the current one:
//   Spin    one full turn of the automatic spin: 180 frames, 2 degrees about Y and Z each, the
//           first frame the current view (the spin's own frames, so without the profile curve);
//   Growth  the cylinder growth, 1 to the chosen count (targetCylinders) cylinders;
//   Reveal  the sector reveal, 1 to all sectors revealed. In Graph mode, as in the viewer, the
//           reveal is shown in "Solid".
// Every other setting keeps its current value in every frame, whatever else is animating.
#pragma once

#include <optional>
#include <string>

#include "settings/ViewSettings.h"

enum class Sequence { Spin, Growth, Reveal };

// "spin", "growth", "reveal": the names the snapshot tool's --sequence takes.
const char* SequenceName(Sequence sequence);
std::optional<Sequence> SequenceNamed(const std::string& name);

// The number of frames of the sequence when it starts from this state.
int SequenceLength(Sequence sequence, const ViewSettings& start);

// The state of frame `step` (0 .. length - 1) of the sequence that starts from `start`.
ViewSettings SequenceStep(Sequence sequence, const ViewSettings& start, int step);
