// The files a tool writes, each asked for by a flag. Every file is written under a temporary
// name beside its target (files/PendingFile) and renamed into place only when all of them are
// complete, so a failed run leaves no file behind. The name "-" means standard output, written
// as the tool goes, as a shell pipe expects; only one output can take it.
//
// Errors name the flag: "--png: cannot write 'out.png': Permission denied".
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "files/PendingFile.h"

namespace cli {

class OutputFiles {
 public:
  // Asks for the file that flag names; an empty path asks for nothing.
  void Add(const std::string& flag, const std::string& path);

  // Refuses two outputs that name the same file or both standard output, then creates every
  // temporary file. Names are compared as absolute paths with "." and ".." removed, and once
  // resolved (symbolic links, dangling ones too), since "same.out" and "./same.out" would
  // otherwise overwrite each other; outputs that exist are compared as the files they reach, so
  // that hard links, and "-" beside /dev/stdout or beside the file standard output goes to, are
  // one file too. Nothing is written anywhere when this fails.
  bool Open(std::string* error);

  // The open temporary file of an output that was asked for, or nullptr when it was not.
  std::FILE* File(const std::string& flag);

  // Whether an output was asked for on standard output, which the tool then leaves to it.
  bool WritesToStandardOutput() const;

  // Finishes every file, then renames each onto its target.
  bool Commit(std::string* error);

 private:
  struct Output {
    std::string flag;
    std::string path;
    std::unique_ptr<PendingFile> file;  // none for standard output
  };
  std::vector<Output> outputs_;
};

// The name compared for sameness: the absolute path with "." and ".." removed and every
// symbolic link resolved, a dangling one to the name it gives; the absolute path when it cannot
// be resolved.
std::string ResolvedPath(const std::string& path);

}  // namespace cli
