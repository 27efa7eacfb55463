/*
 * Runs the system's save dialog and returns the chosen path, or an empty string when it is
 * cancelled or fails. One buffer carries the proposed name in and the answer out.
 */
#include "app/FileChooser.h"

#include <array>
#include <cstring>

namespace {

constexpr DWORD kPathSize = 4096;

}  // namespace

std::string AskForFile(HWND window, const char* title, const char* filters, std::size_t size,
                       const char* name, DWORD* filterIndex) {
  std::array<char, kPathSize> path{};
  // The zeroed last byte is never written, so a name over 4095 characters is cut but still
  // terminated.
  std::strncpy(path.data(), name, path.size() - 1);
  OPENFILENAMEA request{};
  request.lStructSize = sizeof request;
  request.hwndOwner = window;
  // The list is given with its length, as it holds zeros.
  const std::string list(filters, size);
  request.lpstrFilter = list.c_str();
  request.nFilterIndex = *filterIndex;
  request.lpstrFile = path.data();
  request.nMaxFile = kPathSize;
  request.lpstrTitle = title;
  request.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
  request.lpstrDefExt = "";
  if (GetSaveFileNameA(&request) == FALSE) {
    // The caller's *filterIndex keeps its old value on this path.
    return "";
  }
  *filterIndex = request.nFilterIndex;
  return path.data();
}
