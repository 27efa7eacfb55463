#include "files/PendingFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>
#include <utility>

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
  std::random_device random;
  for (int attempt = 0; attempt < 16; ++attempt) {
    const std::string name = target_ + ".partial-" + std::to_string(random());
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
