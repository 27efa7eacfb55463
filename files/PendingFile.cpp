#include "files/PendingFile.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>
#include <utility>

namespace {

// ".lathora-" and eight hexadecimal digits: 17 bytes, hidden in listings.
std::string TemporaryName(std::uint32_t number) {
  char name[32];
  std::snprintf(name, sizeof name, ".lathora-%08x", static_cast<unsigned>(number));
  return name;
}

}  // namespace

PendingFile::PendingFile(std::string target) : target_(std::move(target)) {}

PendingFile::~PendingFile() {
  if (file_ != nullptr) {
    std::fclose(file_);
  }
  if (!temporary_.empty()) {
    std::remove(temporary_.c_str());
  }
}

bool PendingFile::Open(std::string* error) {
  // Renaming onto a directory would fail only after the other outputs were in place.
  std::error_code ignored;
  if (std::filesystem::is_directory(target_, ignored)) {
    *error = "cannot write '" + target_ + "': it is a directory";
    return false;
  }
  // A name too long for its folder would be refused only by the rename, after the other files
  // of the same job were already in place.
  const std::filesystem::path folderPath = std::filesystem::path(target_).parent_path();
  const long nameMax = pathconf(folderPath.empty() ? "." : folderPath.c_str(), _PC_NAME_MAX);
  const std::size_t leaf = std::filesystem::path(target_).filename().string().size();
  if ((nameMax > 0 && leaf > static_cast<std::size_t>(nameMax)) || target_.size() >= PATH_MAX) {
    errno = ENAMETOOLONG;
    *error = Problem();
    return false;
  }
  // The temporary name is short and of fixed length, so that any name the system accepts for
  // the target works: a suffix on the target's own name would push long names over the limit.
  std::random_device random;
  for (int attempt = 0; attempt < 16; ++attempt) {
    const std::string name = (folderPath / TemporaryName(random())).string();
    file_ = std::fopen(name.c_str(), "wbx");
    if (file_ != nullptr) {
      temporary_ = name;
      return true;
    }
    if (errno != EEXIST) {
      break;
    }
  }
  *error = Problem();
  return false;
}

bool PendingFile::Finish(std::string* error) {
  const bool written = std::ferror(file_) == 0;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!written || !closed) {
    *error = Problem();
    return false;
  }
  return true;
}

bool PendingFile::Commit(std::string* error) {
  if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
    *error = Problem();
    return false;
  }
  temporary_.clear();
  return true;
}

std::string PendingFile::Problem() const {
  return "cannot write '" + target_ + "': " + std::strerror(errno);
}

bool WriteWholeFile(const std::string& target,
                    const std::function<bool(std::FILE* file, std::string* error)>& write,
                    std::string* error) {
  PendingFile file(target);
  return file.Open(error) && write(file.File(), error) && file.Finish(error) && file.Commit(error);
}
