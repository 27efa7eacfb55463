/*
 * Hands the command line to RunMeasure and exits with its status.
 */
#include "tools/Measure.h"

int main(int argc, char** argv) {
  return RunMeasure(argc, argv);
}
