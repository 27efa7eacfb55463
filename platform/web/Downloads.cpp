#include "platform/web/Downloads.h"

#include <emscripten.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"
#pragma clang diagnostic ignored "-Wgnu-zero-variadic-macro-arguments"

// The page's save box, waited for while the browser runs: answers the name typed (malloc'd),
// or null when the person cancelled; *filter receives the index of the type chosen.
EM_ASYNC_JS(char*, lathora_choose_download,
            (const char* title, const char* filters, int filterIndex, const char* name,
             int* filter),
            {
              const answer = await LathoraDisplay.chooseDownload(
                  UTF8ToString(title), UTF8ToString(filters), filterIndex, UTF8ToString(name));
              if (!answer) {
                return 0;
              }
              HEAP32[filter >> 2] = answer.filterIndex;
              const size = lengthBytesUTF8(answer.name) + 1;
              const copy = _malloc(size);
              stringToUTF8(answer.name, copy, size);
              return copy;
            });
// Hands the file's bytes to the page and removes the file.
EM_JS(void, lathora_offer_download, (const char* path, const char* name), {
  const file = UTF8ToString(path);
  const bytes = FS.readFile(file);
  FS.unlink(file);
  LathoraDisplay.offerDownload(UTF8ToString(name), bytes);
});

#pragma clang diagnostic pop

namespace platform::web {
namespace {

const std::filesystem::path kDownloadFolder = "/downloads";

// PendingFile writes under a temporary name that starts with a dot and renames it when done,
// so a file is finished exactly when its name is not hidden.
bool Finished(const std::filesystem::directory_entry& entry) {
  const std::string name = entry.path().filename().string();
  return entry.is_regular_file() && !name.empty() && name[0] != '.';
}

}  // namespace

std::optional<SaveFileChoice> ChooseDownload(const SaveFileRequest& request) {
  std::string filters;
  for (const FileFilter& filter : request.filters) {
    filters += filter.description + "\t" + filter.patterns + "\n";
  }
  int filterIndex = request.filterIndex;
  char* name = lathora_choose_download(request.title.c_str(), filters.c_str(), request.filterIndex,
                                       request.initialName.c_str(), &filterIndex);
  if (name == nullptr) {
    return std::nullopt;
  }
  std::string chosen = std::filesystem::path(name).filename().string();
  std::free(name);
  // A name with a leading dot would pass for one of PendingFile's unfinished files.
  chosen.erase(0, chosen.find_first_not_of('.'));
  if (chosen.empty()) {
    return std::nullopt;
  }
  std::error_code error;
  std::filesystem::create_directories(kDownloadFolder, error);
  return SaveFileChoice{(kDownloadFolder / chosen).string(), filterIndex};
}

void OfferFinishedDownloads() {
  std::error_code error;
  if (!std::filesystem::is_directory(kDownloadFolder, error)) {
    return;
  }
  for (const auto& entry : std::filesystem::directory_iterator(kDownloadFolder, error)) {
    if (Finished(entry)) {
      lathora_offer_download(entry.path().c_str(), entry.path().filename().c_str());
    }
  }
}

}  // namespace platform::web
