#include "cli/OutputFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "cli/ErrorLine.h"

namespace cli {

namespace {

const char kStandardOutput[] = "-";

// The file an existing output reaches, as the system knows it: its device and inode, whatever
// names lead to it (a hard link, a link to it, /dev/stdout for what "-" writes to).
struct Reached {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const Reached& other) const {
    return device == other.device && inode == other.inode;
  }
};

std::optional<Reached> ReachedFile(const std::string& path) {
  struct stat found {};
  const int status =
      path == kStandardOutput ? fstat(STDOUT_FILENO, &found) : stat(path.c_str(), &found);
  if (status != 0) {
    return std::nullopt;
  }
  return Reached{found.st_dev, found.st_ino};
}

// How an output is named in a message.
std::string Shown(const std::string& path) {
  return path == kStandardOutput ? std::string("standard output") : "'" + path + "'";
}

}  // namespace

std::string ResolvedPath(const std::string& path) {
  std::error_code error;
  // Made absolute first: a relative name of which nothing exists yet would be left as given.
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) {
    return path;
  }
  // A dangling link names the file a redirection through it would create.
  const std::filesystem::path end = FinalTarget(absolute.string()).value_or(absolute.string());
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(end, error);
  return error ? absolute.lexically_normal().string() : resolved.string();
}

// An empty path adds no entry, so File later answers null for that flag.
void OutputFiles::Add(const std::string& flag, const std::string& path) {
  if (path == kStandardOutput) {
    outputs_.push_back(Output{flag, path, nullptr});
  } else if (!path.empty()) {
    outputs_.push_back(Output{flag, path, std::make_unique<PendingFile>(path)});
  }
}

bool OutputFiles::Open(std::string* error) {
  // The spelling without links resolved catches what resolving cannot see through (a folder
  // that cannot be searched), the resolved one what spelling cannot (a symbolic link).
  const auto lexical = [](const std::string& path) {
    std::error_code ignored;
    return std::filesystem::absolute(path, ignored).lexically_normal().string();
  };
  for (std::size_t i = 0; i < outputs_.size(); ++i) {
    const Output& output = outputs_[i];
    for (std::size_t k = 0; k < i; ++k) {
      const Output& earlier = outputs_[k];
      if (output.file == nullptr && earlier.file == nullptr) {
        *error = output.flag + ": standard output is already taken by " + earlier.flag;
        return false;
      }
      const std::optional<Reached> reached = ReachedFile(output.path);
      const std::optional<Reached> reachedEarlier = ReachedFile(earlier.path);
      const bool same =
          (reached && reached == reachedEarlier) ||
          (output.file != nullptr && earlier.file != nullptr &&
           (lexical(output.path) == lexical(earlier.path) ||
            ResolvedPath(output.path) == ResolvedPath(earlier.path)));
      if (same) {
        *error = output.flag + ": " + Shown(output.path) + " is the same file as " +
                 earlier.flag + " " + Shown(earlier.path);
        return false;
      }
    }
  }
  for (Output& output : outputs_) {
    if (output.file != nullptr && !output.file->Open(error)) {
      *error = output.flag + ": " + *error;
      return false;
    }
  }
  return true;
}

// Null means that the flag has no output. The stream for "-" is looked up on each call, so it
// follows SetStreams.
std::FILE* OutputFiles::File(const std::string& flag) {
  for (Output& output : outputs_) {
    if (output.flag == flag) {
      return output.file == nullptr ? cli::Output() : output.file->File();
    }
  }
  return nullptr;
}

bool OutputFiles::WritesToStandardOutput() const {
  for (const Output& output : outputs_) {
    if (output.file == nullptr) {
      return true;
    }
  }
  return false;
}

bool OutputFiles::Commit(std::string* error) {
  // All outputs are finished before the first is committed. If the second of three fails to
  // finish, none of the three has been committed.
  for (Output& output : outputs_) {
    if (output.file == nullptr) {
      // ferror also catches a write that failed earlier, which a successful flush now would not
      // show.
      if (std::fflush(cli::Output()) != 0 || std::ferror(cli::Output()) != 0) {
        *error = output.flag + ": cannot write to standard output: " + std::strerror(errno);
        return false;
      }
    } else if (!output.file->Finish(error)) {
      *error = output.flag + ": " + *error;
      return false;
    }
  }
  // Commits run in the order of Add and stop at the first failure; files before it are already
  // committed by then.
  for (Output& output : outputs_) {
    if (output.file != nullptr && !output.file->Commit(error)) {
      *error = output.flag + ": " + *error;
      return false;
    }
  }
  return true;
}

}  // namespace cli
