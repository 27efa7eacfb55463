// lathora-measure as a function, so that it can run in-process (tests, fuzzing) as well as from
// its own main. It writes to stdout and stderr as the program does and answers the exit status:
// 0 done, 1 the plot could not be drawn, 2 bad input or an unwritable file.
#pragma once

#include <cstdio>
#include <string>

#include "drawing/ConvergencePlot.h"

int RunMeasure(int argc, char** argv);

// The convergence plot as --plot writes it into an open file: cairo's SVG, or the pixels as a
// colour PNG compressed for speed, since a plot is mostly white and still compresses well.
bool WriteConvergencePlot(std::FILE* file, const measure::ConvergenceSeries& series,
                          drawing::PlotFormat format, std::string* error);
