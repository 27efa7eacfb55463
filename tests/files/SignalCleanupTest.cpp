// A signal that ends the process removes every pending temporary file, whichever thread the
// system hands it to. The child processes here hold a second thread with the signals open, as
// the renderer's band threads are, and send the signal while the main thread is creating the
// file: the system then delivers it to the second thread, whose handler must wait for the file's
// name before it removes what is pending and ends the process.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>

#include "files/SignalCleanup.h"
#include "tests/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(FilesSignalCleanup, ASignalTakenByAnotherThreadWhileAFileIsMadeRemovesIt) {
  const ScratchFolder scratch("lathora-files-test");
  const std::string name = (scratch / ".lathora-00000001").string();
  for (const int sent : {SIGTERM, SIGPIPE, SIGUSR1, SIGALRM, SIGXFSZ, SIGQUIT}) {
    SCOPED_TRACE(strsignal(sent));
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      // Ignored signals stay ignored; a handler put in place by an earlier test stays.
      struct sigaction current {};
      if (sigaction(sent, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) {
        std::signal(sent, SIG_DFL);
      }
      const rlimit noCore{0, 0};  // SIGQUIT and SIGXFSZ would dump one
      setrlimit(RLIMIT_CORE, &noCore);
      std::atomic<bool> started{false};
      std::thread open([&started] {
        started = true;
        for (;;) {
          pause();
        }
      });
      while (!started) {
        std::this_thread::yield();
      }
      CreateRemovedOnSignal(name, [&name, sent] {
        std::FILE* file = std::fopen(name.c_str(), "wbx");
        kill(getpid(), sent);
        // The other thread has the signal by now; the file is still being made.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return file != nullptr;
      });
      // Not reached while the handler does its work: the other thread ends the process.
      std::this_thread::sleep_for(std::chrono::seconds(5));
      _exit(0);
    }
    ASSERT_GT(child, 0);
    int raw = 0;
    ASSERT_EQ(waitpid(child, &raw, 0), child);
    EXPECT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == sent) << raw;
    EXPECT_FALSE(fs::exists(name));
    fs::remove(name);
  }
}

}  // namespace
