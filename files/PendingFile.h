// A file a person asked for is complete or absent. A PendingFile is written under a short
// temporary name in the target's folder (".lathora-" and eight hexadecimal digits) and renamed
// onto the target by Commit, once everything is in it; destroyed without a Commit, or when
// a signal ends the process (files/SignalCleanup), it removes the temporary
// file and leaves the target untouched.
//
// A target is treated as a shell redirection treats it. A symbolic link is written through to
// the file it names in the end: the temporary file goes beside that file and replaces it, and
// the link stays. A regular file that is replaced keeps its permission bits; one that may not be
// written (mode 444) is refused. A target that exists and is no regular file (a terminal, a
// FIFO, a device, a pipe reached through /dev/stdout) cannot be replaced by a file: it is opened
// and written directly, in one pass, with no temporary name.
//
// Every error names the target and gives the system's own reason:
//   "cannot write 'out.png': Permission denied"
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

class PendingFile {
 public:
  explicit PendingFile(std::string target);
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;
  ~PendingFile();

  // Creates the temporary file; exclusive, so that an existing file is never taken over. A
  // target that is a folder is refused here, before anything is written anywhere. A target
  // written directly is opened here; a FIFO waits for its reader, as a redirection does.
  bool Open(std::string* error);

  // The open temporary file, from Open until Finish.
  std::FILE* File() { return file_; }

  // Closes the temporary file, reporting any error left from writing it (a full disk shows
  // here at the latest).
  bool Finish(std::string* error);

  // Renames the finished temporary file onto the target (nothing to do for a target written
  // directly).
  bool Commit(std::string* error);

  const std::string& Target() const { return target_; }

  // Whether the target is written directly rather than renamed into place; known after Open.
  bool WrittenDirectly() const { return direct_; }

 private:
  bool OpenDirectly(std::string* error);
  std::string Problem() const;

  std::string target_;
  std::string destination_;  // the target with its symbolic links followed
  std::string temporary_;
  std::FILE* file_ = nullptr;
  int signalSlot_ = -1;
  bool direct_ = false;
};

// The file a chain of symbolic links ends at, whether it exists or not (a dangling link names the
// file a redirection would create); nothing when the chain does not end.
std::optional<std::string> FinalTarget(const std::string& target);

// Writes one whole file through a PendingFile: `write` fills the open file and answers false,
// with the reason in its error, when it cannot; the target is then left as it was. Errors of
// the file itself (a full disk) show when it is finished, named and with the system's reason.
bool WriteWholeFile(const std::string& target,
                    const std::function<bool(std::FILE* file, std::string* error)>& write,
                    std::string* error);
