#include "app/StartUp.h"
#include "platform/Win32.h"

int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand) {
  StartUp(instance, previousInstance, commandLine, showCommand);
  int exitCode = 0;
  while (RunMessageLoopPass(&exitCode)) {
  }
  return exitCode;
}
