// Asking the person for the name of a file to save, through the layer's GetSaveFileNameA: the
// chooser confirms before an existing file is replaced and wants an existing folder. It opens in
// the folder of the file last chosen in this run (the current folder before that).
#pragma once

#include <cstddef>
#include <string>

#include "platform/Win32.h"

// The filter list is pairs of description and pattern ("CSV table (*.csv)\0*.csv\0"), as the
// chooser takes it, given with its size since it holds zeros; *filterIndex (1-based) is the one
// offered first and, on return, the one chosen. The name offered may be a path, as the one
// chosen before a failed save is: the chooser then opens in its folder, with its name. Answers
// the path, or an empty string when the person cancelled.
std::string AskForFile(HWND window, const char* title, const char* filters, std::size_t size,
                       const std::string& name, DWORD* filterIndex);
