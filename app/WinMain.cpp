#include "app/CommandLine.h"
#include "app/StartUp.h"
#include "measure/CairoFonts.h"
#include "platform/Win32.h"
#include "settings/ShellState.h"

int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand) {
  // The file chooser's toolkit draws with cairo too, and its objects outlive the caption's text.
  KeepCairoFontsAtExit();
  // Before any window: --help and --version need no display.
  ViewerOptions options;
  if (const std::optional<int> status = ReadCommandLine(commandLine, &options)) {
    return *status;
  }
  shellState.zoom = options.zoom;
  StartUp(instance, previousInstance, commandLine, showCommand);
  int exitCode = 0;
  while (RunMessageLoopPass(&exitCode)) {
  }
  return exitCode;
}
