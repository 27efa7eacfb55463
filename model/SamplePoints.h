// Every x at which the mesh generators and the profile curve evaluate the profile, for every
// number of cylinders and every approximation, in Graph mode and along the curve: the ring
// positions as the generators accumulate them, the points 0.01 beyond them where the slopes are
// taken, the Graph mode's strip corners and the curve's columns. A profile whose values are
// checked at these points is checked wherever the viewer will evaluate it.
#pragma once

#include <vector>

// Sorted, without repetitions. Some points lie beyond [-1, 1]: the slope samples up to 0.01 past
// the right end, and ring positions a few units in the last place past it.
const std::vector<double>& ProfileSamplePoints();
