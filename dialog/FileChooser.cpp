#include "dialog/FileChooser.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "process/FreshProcess.h"

namespace {

constexpr DWORD kPathSize = 4096;

// The folder of the file last chosen in this run; empty until then, when the chooser opens in
// the current folder.
std::string lastFolder;

void ForgetLastFolder() {
  lastFolder.clear();
}

[[maybe_unused]] const bool kResetRegistered =
    RegisterFreshProcessReset(ResetStage::kGlobals, ForgetLastFolder);

// A folder that does not exist (the reason a save failed, say) is not one to open in.
void RememberFolderOf(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::absolute(file, error).parent_path();
  if (!error && std::filesystem::is_directory(folder, error)) {
    lastFolder = folder.string();
  }
}

}  // namespace

std::string AskForFile(HWND window, const char* title, const char* filters, std::size_t size,
                       const std::string& name, DWORD* filterIndex) {
  // A path offered again (after a failed save) opens in its folder with its name.
  const std::filesystem::path offered(name);
  if (offered.has_parent_path()) {
    RememberFolderOf(offered);
  }
  std::array<char, kPathSize> path{};
  std::strncpy(path.data(), offered.filename().c_str(), path.size() - 1);
  OPENFILENAMEA request{};
  request.lStructSize = sizeof request;
  request.hwndOwner = window;
  // The list is given with its length, as it holds zeros.
  const std::string list(filters, size);
  request.lpstrFilter = list.c_str();
  request.nFilterIndex = *filterIndex;
  request.lpstrFile = path.data();
  request.nMaxFile = kPathSize;
  request.lpstrInitialDir = lastFolder.empty() ? nullptr : lastFolder.c_str();
  request.lpstrTitle = title;
  request.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
  request.lpstrDefExt = "";
  if (GetSaveFileNameA(&request) == FALSE) {
    return "";
  }
  *filterIndex = request.nFilterIndex;
  RememberFolderOf(path.data());
  return path.data();
}
