// A file a person asked for is complete or absent. A PendingFile is written under a short
// temporary name in the target's folder (".lathora-" and eight hexadecimal digits) and renamed
// onto the target by Commit, once everything is in it; destroyed without a Commit, it removes
// the temporary file and leaves the target untouched.
//
// Every error names the target and gives the system's own reason:
//   "cannot write 'out.png': Permission denied"
#pragma once

#include <cstdio>
#include <functional>
#include <string>

class PendingFile {
 public:
  explicit PendingFile(std::string target);
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;
  ~PendingFile();

  // Creates the temporary file; exclusive, so that an existing file is never taken over. A
  // target that is a folder is refused here, before anything is written anywhere.
  bool Open(std::string* error);

  // The open temporary file, from Open until Finish.
  std::FILE* File() { return file_; }

  // Closes the temporary file, reporting any error left from writing it (a full disk shows
  // here at the latest).
  bool Finish(std::string* error);

  // Renames the finished temporary file onto the target.
  bool Commit(std::string* error);

  const std::string& Target() const { return target_; }

 private:
  std::string Problem() const;

  std::string target_;
  std::string temporary_;
  std::FILE* file_ = nullptr;
};

// Writes one whole file through a PendingFile: `write` fills the open file and answers false,
// with the reason in its error, when it cannot; the target is then left as it was. Errors of
// the file itself (a full disk) show when it is finished, named and with the system's reason.
bool WriteWholeFile(const std::string& target,
                    const std::function<bool(std::FILE* file, std::string* error)>& write,
                    std::string* error);
