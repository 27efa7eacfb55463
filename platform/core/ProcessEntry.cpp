// The process entry: installs the program's resources and runs WinMain with the start-up
// arguments of the original platform; its result is the exit status.

#include <string>

#include "platform/Resources.h"
#include "platform/Win32.h"

int main(int argc, char** argv) {
  platform::InstallResources(&platform::ProgramResources());
  // The command line without the program's name, arguments separated by single blanks; an
  // argument that holds a blank (or is empty) is quoted, so that it reads back as one.
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) {
      commandLine.push_back(' ');
    }
    const std::string argument = argv[i];
    const bool quote = argument.empty() || argument.find_first_of(" \t") != std::string::npos;
    const char mark = argument.find('"') == std::string::npos ? '"' : '\'';
    if (quote) {
      commandLine.push_back(mark);
    }
    commandLine += argument;
    if (quote) {
      commandLine.push_back(mark);
    }
  }
  return WinMain(platform::ProgramInstance(), nullptr, commandLine.data(), SW_SHOWNORMAL);
}
