// What a display is asked when the program wants the name of a file to save (GetSaveFileNameA),
// and what it answers: the core turns the Win32-shaped record into this and back.
#pragma once

#include <string>
#include <vector>

#include "platform/Win32.h"

namespace platform {

struct FileFilter {
  std::string description;  // "PNG picture (*.png)"
  std::string patterns;     // "*.png", several separated by ';'
};

struct SaveFileRequest {
  HWND owner = nullptr;
  std::string title;
  std::vector<FileFilter> filters;  // at least one
  int filterIndex = 0;              // 0-based, the one offered first
  std::string initialName;          // may be empty
  std::string initialFolder;        // empty: the current folder
  bool confirmOverwrite = false;    // ask before an existing file is replaced
};

struct SaveFileChoice {
  std::string path;
  int filterIndex = 0;  // 0-based, the filter chosen with the path
};

}  // namespace platform
