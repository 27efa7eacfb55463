#include "cli/OutputFiles.h"

#include <filesystem>
#include <system_error>

namespace cli {

std::string ResolvedPath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
  return error ? path : resolved.string();
}

void OutputFiles::Add(const std::string& flag, const std::string& path) {
  if (!path.empty()) {
    outputs_.push_back(Output{flag, std::make_unique<PendingFile>(path)});
  }
}

bool OutputFiles::Open(std::string* error) {
  for (std::size_t i = 0; i < outputs_.size(); ++i) {
    const std::string resolved = ResolvedPath(outputs_[i].file->Target());
    for (std::size_t k = 0; k < i; ++k) {
      if (ResolvedPath(outputs_[k].file->Target()) == resolved) {
        *error = outputs_[i].flag + ": '" + outputs_[i].file->Target() + "' is the same file as " +
                 outputs_[k].flag + " '" + outputs_[k].file->Target() + "'";
        return false;
      }
    }
  }
  for (Output& output : outputs_) {
    if (!output.file->Open(error)) {
      *error = output.flag + ": " + *error;
      return false;
    }
  }
  return true;
}

std::FILE* OutputFiles::File(const std::string& flag) {
  for (Output& output : outputs_) {
    if (output.flag == flag) {
      return output.file->File();
    }
  }
  return nullptr;
}

bool OutputFiles::Commit(std::string* error) {
  for (Output& output : outputs_) {
    if (!output.file->Finish(error)) {
      *error = output.flag + ": " + *error;
      return false;
    }
  }
  for (Output& output : outputs_) {
    if (!output.file->Commit(error)) {
      *error = output.flag + ": " + *error;
      return false;
    }
  }
  return true;
}

}  // namespace cli
