// lathora-measure as a function, so that it can run in-process (tests, fuzzing) as well as from
// its own main. It writes to stdout and stderr as the program does and answers the exit status:
// 0 done, 1 the plot could not be drawn, 2 bad input or an unwritable file.
#pragma once

int RunMeasure(int argc, char** argv);
