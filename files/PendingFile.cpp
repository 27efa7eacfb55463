#include "files/PendingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <system_error>
#include <utility>

#include "files/SignalCleanup.h"

namespace {

// As many links in a row as the system itself follows before it answers ELOOP.
constexpr int kMaxLinkHops = 40;

// ".lathora-" and eight hexadecimal digits: 17 bytes, hidden in listings.
std::string TemporaryName(std::uint32_t number) {
  char name[32];
  std::snprintf(name, sizeof name, ".lathora-%08x", static_cast<unsigned>(number));
  return name;
}

}  // namespace

std::optional<std::string> FinalTarget(const std::string& target) {
  namespace fs = std::filesystem;
  fs::path path = target;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error))) {
      return path.string();
    }
    const fs::path next = fs::read_symlink(path, error);
    if (error) {
      return path.string();  // the open below gives the system's reason
    }
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return std::nullopt;
}

PendingFile::PendingFile(std::string target) : target_(std::move(target)) {}

PendingFile::~PendingFile() {
  if (file_ != nullptr) {
    std::fclose(file_);
  }
  if (!temporary_.empty()) {
    std::remove(temporary_.c_str());
  }
  KeepOnSignal(signalSlot_);
}

bool PendingFile::Open(std::string* error) {
  // Whatever the name leads to in the end decides first: /dev/stdout and /dev/fd/1 are links to
  // a pipe that names no file ("pipe:[1234]"), which only opening the name itself reaches.
  struct stat reached {};
  if (stat(target_.c_str(), &reached) == 0 && !S_ISREG(reached.st_mode) &&
      !S_ISDIR(reached.st_mode)) {
    destination_ = target_;
    return OpenDirectly(error);
  }
  const std::optional<std::string> destination = FinalTarget(target_);
  if (!destination) {
    errno = ELOOP;
    *error = Problem();
    return false;
  }
  destination_ = *destination;
  // Renaming onto a directory would fail only after the other outputs were in place.
  std::error_code ignored;
  if (std::filesystem::is_directory(destination_, ignored)) {
    *error = "cannot write '" + target_ + "': it is a directory";
    return false;
  }
  struct stat existing {};
  const bool exists = stat(destination_.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode)) {
    return OpenDirectly(error);
  }
  // A file its owner made read-only is refused, as a shell's redirection refuses it (whoever may
  // write it anyway, as root may, gets it replaced, as with the shell).
  if (exists && faccessat(AT_FDCWD, destination_.c_str(), W_OK, AT_EACCESS) != 0) {
    *error = Problem();
    return false;
  }
  // A name too long for its folder would be refused only by the rename, after the other files
  // of the same job were already in place.
  const std::filesystem::path folderPath = std::filesystem::path(destination_).parent_path();
  const long nameMax = pathconf(folderPath.empty() ? "." : folderPath.c_str(), _PC_NAME_MAX);
  const std::size_t leaf = std::filesystem::path(destination_).filename().string().size();
  if ((nameMax > 0 && leaf > static_cast<std::size_t>(nameMax)) ||
      destination_.size() >= PATH_MAX) {
    errno = ENAMETOOLONG;
    *error = Problem();
    return false;
  }
  // The temporary name is short and of fixed length, so that any name the system accepts for
  // the target works: a suffix on the target's own name would push long names over the limit.
  std::random_device random;
  int reason = 0;
  int slot = kNotCreated;
  for (int attempt = 0; attempt < 16 && slot == kNotCreated; ++attempt) {
    const std::string name = (folderPath / TemporaryName(random())).string();
    slot = CreateRemovedOnSignal(name, [&] {
      file_ = std::fopen(name.c_str(), "wbx");
      reason = errno;
      return file_ != nullptr;
    });
    if (slot >= 0) {
      temporary_ = name;
      signalSlot_ = slot;
    } else if (reason != EEXIST) {
      break;
    }
  }
  if (slot == kNoCleanupSlot) {
    *error = "cannot write '" + target_ + "': too many files are being written at once";
    return false;
  }
  if (file_ == nullptr) {
    errno = reason;
    *error = Problem();
    return false;
  }
  if (exists && fchmod(fileno(file_), existing.st_mode & 0777) != 0) {
    *error = Problem();
    return false;
  }
  return true;
}

bool PendingFile::OpenDirectly(std::string* error) {
  // Without O_CREAT nothing new is made, and without O_TRUNC nothing is lost should the name
  // have become a regular file since it was looked at; that case is checked below.
  const int descriptor = open(destination_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) {
    *error = Problem();
    return false;
  }
  struct stat opened {};
  if (fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode)) {
    close(descriptor);
    return Open(error);
  }
  file_ = fdopen(descriptor, "wb");
  if (file_ == nullptr) {
    const int reason = errno;
    close(descriptor);
    errno = reason;
    *error = Problem();
    return false;
  }
  direct_ = true;
  return true;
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
  if (direct_) {
    return true;
  }
  bool renamed = false;
  int reason = 0;
  // Renamed and taken out of the table as one step, so that a signal never removes a name that
  // is no longer ours.
  WithSignalsHeld([&] {
    renamed = std::rename(temporary_.c_str(), destination_.c_str()) == 0;
    reason = errno;
    if (renamed) {
      KeepOnSignal(signalSlot_);
      signalSlot_ = -1;
    }
  });
  if (!renamed) {
    errno = reason;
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
