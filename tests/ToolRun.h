// What the tests of a command-line tool keep of one run: its exit status and everything it
// printed, and the bytes of a file it wrote.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

// The whole file, or nothing when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
