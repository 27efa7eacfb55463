// The viewer's command line: --help, --version and --zoom N. Read before any window exists, so
// that --help and --version work without a display.
#pragma once

#include <optional>

constexpr int kMinZoom = 1;
constexpr int kMaxZoom = 4;

struct ViewerOptions {
  int zoom = kMinZoom;  // each buffer pixel shown as a zoom x zoom block
};

// Reads the command line as WinMain receives it (the arguments without the program's name,
// separated by blanks; an argument with blanks in double quotes). Answers the exit status when
// the program should stop at once: 0 after printing the help or the version on stdout, 2 after a
// one-line error on stderr. Answers nothing when the viewer should start with *options.
std::optional<int> ReadCommandLine(const char* commandLine, ViewerOptions* options);
