// The files a tool writes, each asked for by a flag. Every file is written under a temporary
// name beside its target (files/PendingFile) and renamed into place only when all of them are
// complete, so a failed run leaves no file behind.
//
// Errors name the flag: "--png: cannot write 'out.png': Permission denied".
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "files/PendingFile.h"

namespace cli {

class OutputFiles {
 public:
  // Asks for the file that flag names; an empty path asks for nothing.
  void Add(const std::string& flag, const std::string& path);

  // Refuses two outputs that name the same file, then creates every temporary file. Names are
  // compared once resolved (the current folder, "." and "..", symbolic links), since
  // "same.out" and "./same.out" would otherwise overwrite each other. Nothing is written
  // anywhere when this fails.
  bool Open(std::string* error);

  // The open temporary file of an output that was asked for, or nullptr when it was not.
  std::FILE* File(const std::string& flag);

  // Finishes every file, then renames each onto its target.
  bool Commit(std::string* error);

 private:
  struct Output {
    std::string flag;
    std::unique_ptr<PendingFile> file;
  };
  std::vector<Output> outputs_;
};

// The name compared for sameness: the absolute path with "." and ".." removed and every
// symbolic link that exists resolved; the path as given when it cannot be resolved.
std::string ResolvedPath(const std::string& path);

}  // namespace cli
