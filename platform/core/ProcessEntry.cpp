// The process entry: installs the program's resources and runs WinMain with the start-up
// arguments of the original platform; its result is the exit status.

#include <string>

#include "platform/Resources.h"
#include "platform/Win32.h"

int main(int argc, char** argv) {
  platform::InstallResources(&platform::ProgramResources());
  // The command line without the program's name, arguments separated by single blanks.
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) {
      commandLine.push_back(' ');
    }
    commandLine += argv[i];
  }
  return WinMain(platform::ProgramInstance(), nullptr, commandLine.data(), SW_SHOWNORMAL);
}
