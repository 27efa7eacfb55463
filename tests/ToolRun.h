// What the tests of a command-line tool keep of one run: its exit status and everything it
// printed, and the bytes of a file it wrote; and a tool started as a child process, for the
// tests that signal it.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

// Starts the program (the first word) with its arguments and answers its process id, or -1. Its
// stdout and stderr go to the file named by log. SIGINT, SIGTERM and SIGHUP start at their
// default actions and unblocked, as for a job a shell runs in the foreground, whatever the test
// itself inherited.
inline pid_t StartTool(const std::vector<std::string>& words, const std::string& log) {
  std::vector<char*> argv;
  for (const std::string& word : words) {
    argv.push_back(const_cast<char*>(word.c_str()));
  }
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t signals;
  sigemptyset(&signals);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    sigaddset(&signals, signal);
  }
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &signals);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  pid_t child = -1;
  if (posix_spawn(&child, argv[0], &files, &attributes, argv.data(), environ) != 0) {
    child = -1;
  }
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&files);
  return child;
}

// The names in the folder that start like a pending output's temporary name (".lathora-"),
// each with its size.
inline std::vector<std::pair<std::string, std::uintmax_t>> PendingTemporaries(
    const std::filesystem::path& folder) {
  std::vector<std::pair<std::string, std::uintmax_t>> pending;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    std::error_code gone;  // renamed or removed meanwhile
    const std::uintmax_t size = std::filesystem::file_size(entry.path(), gone);
    if (name.rfind(".lathora-", 0) == 0 && !gone) {
      pending.emplace_back(name, size);
    }
  }
  return pending;
}
