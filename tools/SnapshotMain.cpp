/*
 * Hands the command line to RunSnapshot and exits with its status.
 */
#include "tools/Snapshot.h"

int main(int argc, char** argv) {
  return RunSnapshot(argc, argv);
}
