// The viewer's command line: --help, --version, --zoom N and --size W H. Read before any window exists, so
// that --help and --version work without a display.
#pragma once

#include <optional>
#include <vector>

constexpr int kMinZoom = 1;
constexpr int kMaxZoom = 4;

struct ViewerOptions {
  // --zoom N: the 400 x 300 frame with each pixel shown as an N x N block (Enlarged Pixels);
  // 0 when not given.
  int zoom = 0;
  // --size W H: the picture drawn sharp at W x H, the window's client area that size (and the
  // caption's strip); empty when not given. The last of --zoom and --size decides.
  std::vector<int> size;
};

// Reads the command line as WinMain receives it (the arguments without the program's name,
// separated by blanks; an argument with blanks in double quotes). Answers the exit status when
// the program should stop at once: 0 after printing the help or the version on stdout, 2 after a
// one-line error on stderr. Answers nothing when the viewer should start with *options.
std::optional<int> ReadCommandLine(const char* commandLine, ViewerOptions* options);
