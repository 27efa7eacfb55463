// The file chooser: GetSaveFileNameA turned into a request of the display and its answer written
// back into the caller's record.
#include <cstring>
#include <string>

#include "platform/Display.h"
#include "platform/core/Screen.h"
#include "platform/core/WindowRegistry.h"
#include "platform/core/WindowState.h"

namespace {

// The pairs of a filter list: description, patterns, ..., ended by an empty string.
std::vector<platform::FileFilter> ReadFilters(LPCSTR list) {
  std::vector<platform::FileFilter> filters;
  if (list == nullptr) {
    return filters;
  }
  while (*list != '\0') {
    platform::FileFilter filter;
    filter.description = list;
    list += filter.description.size() + 1;
    if (*list == '\0') {
      break;  // a description without patterns ends the list
    }
    filter.patterns = list;
    list += filter.patterns.size() + 1;
    filters.push_back(std::move(filter));
  }
  return filters;
}

// The extension of a filter's first pattern ("png" of "*.png;*.PNG"); empty for "*.*" and "*".
std::string ExtensionOf(const std::string& patterns) {
  const std::string first = patterns.substr(0, patterns.find(';'));
  const std::size_t dot = first.rfind('.');
  if (dot == std::string::npos || first.find_first_of("*?", dot) != std::string::npos) {
    return "";
  }
  return first.substr(dot + 1);
}

std::size_t NameStart(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

// Where the extension starts, after its dot; 0 when the name has none. A name that starts with
// a dot (".profile") has no extension.
std::size_t ExtensionStart(const std::string& path) {
  const std::size_t name = NameStart(path);
  const std::size_t dot = path.rfind('.');
  return dot == std::string::npos || dot <= name ? 0 : dot + 1;
}

}  // namespace

BOOL GetSaveFileNameA(OPENFILENAMEA* request) {
  DWORD& lastError = platform::core::State().commonDialogError;
  lastError = 0;
  if (request == nullptr || request->lStructSize != sizeof(OPENFILENAMEA)) {
    lastError = CDERR_STRUCTSIZE;
    return FALSE;
  }
  const HWND owner = request->hwndOwner;
  if (owner != nullptr && !platform::core::IsDesktopWindow(owner) &&
      !platform::core::IsLiveWindow(owner)) {
    return FALSE;
  }
  if (request->lpstrFile == nullptr || request->nMaxFile == 0) {
    lastError = FNERR_BUFFERTOOSMALL;
    return FALSE;
  }
  platform::SaveFileRequest asked;
  asked.owner = owner;
  asked.title = request->lpstrTitle != nullptr ? request->lpstrTitle : "Save As";
  asked.filters = ReadFilters(request->lpstrFilter);
  if (asked.filters.empty()) {
    asked.filters.push_back({"All files", "*"});
  }
  const int count = static_cast<int>(asked.filters.size());
  const int offered = static_cast<int>(request->nFilterIndex) - 1;
  asked.filterIndex = offered >= 0 && offered < count ? offered : 0;
  asked.initialName.assign(request->lpstrFile,
                           strnlen(request->lpstrFile, request->nMaxFile));
  asked.initialFolder = request->lpstrInitialDir != nullptr ? request->lpstrInitialDir : "";
  asked.confirmOverwrite = (request->Flags & OFN_OVERWRITEPROMPT) != 0;

  const std::optional<platform::SaveFileChoice> choice =
      platform::CurrentDisplay().ChooseSaveFile(asked);
  if (!choice || choice->path.empty()) {
    return FALSE;
  }
  const int chosen = choice->filterIndex >= 0 && choice->filterIndex < count ? choice->filterIndex
                                                                             : asked.filterIndex;
  std::string path = choice->path;
  // A name typed without an extension gets the chosen filter's, when the program asks for one.
  if (request->lpstrDefExt != nullptr && ExtensionStart(path) == 0 && NameStart(path) < path.size()) {
    std::string extension = ExtensionOf(asked.filters[static_cast<std::size_t>(chosen)].patterns);
    if (extension.empty()) {
      extension = request->lpstrDefExt;
    }
    if (!extension.empty()) {
      path += "." + extension;
    }
  }
  if (path.size() + 1 > request->nMaxFile) {
    lastError = FNERR_BUFFERTOOSMALL;
    return FALSE;
  }
  std::memcpy(request->lpstrFile, path.c_str(), path.size() + 1);
  request->nFilterIndex = static_cast<DWORD>(chosen + 1);
  request->nFileOffset = static_cast<WORD>(NameStart(path));
  request->nFileExtension = static_cast<WORD>(ExtensionStart(path));
  return TRUE;
}

DWORD CommDlgExtendedError() {
  return platform::core::State().commonDialogError;
}
