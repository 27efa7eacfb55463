#include "app/CommandLine.h"
#include "app/StartUp.h"
#include "app/ViewSize.h"
#include "drawing/CairoFonts.h"
#include "platform/Win32.h"
#include "settings/ViewerState.h"

int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand) {
  // The file chooser's toolkit draws with cairo too, and its objects outlive the caption's text.
  KeepCairoFontsAtExit();
  // Before any window: --help and --version need no display.
  ViewerOptions options;
  if (const std::optional<int> status = ReadCommandLine(commandLine, &options)) {
    return *status;
  }
  if (options.zoom != 0) {
    viewerState.zoom = options.zoom;
    viewerState.enlargedPixels = 1;
  }
  if (!options.size.empty()) {
    viewerState.startPictureWidth = options.size[0];
    viewerState.startPictureHeight = options.size[1];
  }
  StartUp(instance, previousInstance, commandLine, showCommand);
  if (!options.size.empty()) {
    // The window already has the size; this marks the zoom that names it, if one does.
    SetPictureClientSize(options.size[0], options.size[1]);
  }
  int exitCode = 0;
  while (RunMessageLoopPass(&exitCode)) {
  }
  return exitCode;
}
