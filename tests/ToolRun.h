// What the tests of a command-line tool keep of one run: its exit status and everything it
// printed, and the bytes of a file it wrote; a tool started as a child process, for the tests
// that signal it; and work run in a child whose writes fail past a file-size limit.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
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

// The signals whose default action ends a process that the tests send, start at their default
// in a tool they start.
constexpr int kEndingSignals[] = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT,
                                  SIGUSR1, SIGALRM, SIGPIPE, SIGXFSZ};

// Starts the program (the first word) with its arguments and answers its process id, or -1. Its
// stdout and stderr go to the file named by log, its stdout to the descriptor standardOutput
// instead when one is given. The signals above start at their default actions and unblocked, as
// for a job a shell runs in the foreground, whatever the test itself inherited.
inline pid_t StartTool(const std::vector<std::string>& words, const std::string& log,
                       int standardOutput = -1) {
  // SIGQUIT and SIGXFSZ dump a core by default; the tests want the end, not the core file.
  rlimit core{};
  if (getrlimit(RLIMIT_CORE, &core) == 0 && core.rlim_cur != 0) {
    core.rlim_cur = 0;
    setrlimit(RLIMIT_CORE, &core);
  }
  std::vector<char*> argv;
  for (const std::string& word : words) {
    argv.push_back(const_cast<char*>(word.c_str()));
  }
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, log.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (standardOutput >= 0) {
    posix_spawn_file_actions_adddup2(&files, standardOutput, STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_adddup2(&files, STDERR_FILENO, STDOUT_FILENO);
  }
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t signals;
  sigemptyset(&signals);
  for (int signal : kEndingSignals) {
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

// Runs work in a child process whose files may grow to `bytes` at most, with SIGXFSZ ignored, so
// that a write past the limit fails with EFBIG after the file was opened, as on a full disk.
// What the child prints to stdout and stderr goes through a pipe (no file, so no limit) into
// out; the status is what work answers, or -1 when the child did not exit.
inline ToolRun RunWithFileSizeLimit(rlim_t bytes, const std::function<int()>& work) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) {
    return ToolRun{};
  }
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    dup2(pipeEnds[1], STDOUT_FILENO);
    dup2(pipeEnds[1], STDERR_FILENO);
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &limit);
    const int status = work();
    std::fflush(nullptr);
    _exit(status);
  }
  close(pipeEnds[1]);
  ToolRun run;
  char buffer[4096];
  for (ssize_t got = 0; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
    run.out.append(buffer, static_cast<std::size_t>(got));
  }
  close(pipeEnds[0]);
  int raw = 0;
  waitpid(child, &raw, 0);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}
