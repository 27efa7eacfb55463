#include "files/SignalCleanup.h"

#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <time.h>

#include <atomic>
#include <cstring>
#include <vector>

namespace {

// Every signal whose default action ends the process and that can be caught; SIGKILL and SIGSTOP
// cannot be. The faults (SIGSEGV and its kind) are among them: a crash need not leave a partial
// file either.
constexpr int kTerminatingSignals[] = {
    SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGTRAP,   SIGABRT, SIGBUS,  SIGFPE,    SIGUSR1,
    SIGSEGV, SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,   SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM,
    SIGPROF, SIGIO,   SIGPWR,  SIGSYS};

// Those and the real-time signals, whose default action ends the process too; their range is
// known only when the program runs (the C library keeps a few for itself).
std::vector<int> CleanedSignals() {
  std::vector<int> signals(std::begin(kTerminatingSignals), std::end(kTerminatingSignals));
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
    signals.push_back(signal);
  }
  return signals;
}

// The same as a set, made once before any handler can run.
sigset_t CleanedSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : CleanedSignals()) {
    sigaddset(&set, signal);
  }
  return set;
}

// A slot is free, being filled (its name entered and its file being created: the handler waits
// for it), or live.
enum SlotState : int { kFree, kFilling, kLive };

// How long the handler waits for a slot being filled in another thread: far longer than an
// exclusive create takes, short enough that a thread stopped for good cannot hold the end back.
constexpr int kFillingWaits = 2000;
constexpr long kFillingWaitNanoseconds = 1000000;

std::atomic<int> slotStates[kSignalCleanupSlots];
char slotNames[kSignalCleanupSlots][PATH_MAX];
static_assert(std::atomic<int>::is_always_lock_free, "the handler reads the slots without a lock");

std::atomic<bool> handlersInstalled{false};

// Runs in the signal's own context: unlink, nanosleep, sigaction, sigprocmask and raise are all
// async-signal-safe. The thread that fills a slot holds the signals back, so a slot being filled
// is another thread's, which goes on while this one waits.
extern "C" void RemovePendingFilesAndEnd(int signal) {
  for (int slot = 0; slot < kSignalCleanupSlots; ++slot) {
    for (int wait = 0;
         wait < kFillingWaits && slotStates[slot].load(std::memory_order_acquire) == kFilling;
         ++wait) {
      const timespec pause{0, kFillingWaitNanoseconds};
      nanosleep(&pause, nullptr);
    }
    if (slotStates[slot].load(std::memory_order_acquire) == kLive) {
      unlink(slotNames[slot]);
    }
  }
  struct sigaction defaultAction {};
  defaultAction.sa_handler = SIG_DFL;
  sigemptyset(&defaultAction.sa_mask);
  sigaction(signal, &defaultAction, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
  _exit(128 + signal);  // not reached: the default action of these signals ends the process
}

const sigset_t& HeldSet() {
  static const sigset_t set = CleanedSet();
  return set;
}

void InstallHandlers() {
  if (handlersInstalled.exchange(true)) {
    return;
  }
  struct sigaction cleanup {};
  cleanup.sa_handler = RemovePendingFilesAndEnd;
  // One signal's cleanup is not interrupted by another's.
  cleanup.sa_mask = HeldSet();
  for (int signal : CleanedSignals()) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO) == 0 &&
        current.sa_handler == SIG_DFL) {
      sigaction(signal, &cleanup, nullptr);
    }
  }
}

class HeldSignals {
 public:
  HeldSignals() { pthread_sigmask(SIG_BLOCK, &HeldSet(), &saved_); }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;
  ~HeldSignals() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }

 private:
  sigset_t saved_;
};

}  // namespace

void WithSignalsHeld(const std::function<void()>& step) {
  const HeldSignals held;
  step();
}

int CreateRemovedOnSignal(const std::string& name, const std::function<bool()>& create) {
  if (name.size() >= PATH_MAX) {
    return kNoCleanupSlot;
  }
  InstallHandlers();
  const HeldSignals held;
  for (int slot = 0; slot < kSignalCleanupSlots; ++slot) {
    int expected = kFree;
    if (slotStates[slot].compare_exchange_strong(expected, kFilling)) {
      std::memcpy(slotNames[slot], name.c_str(), name.size() + 1);
      const bool created = create();
      slotStates[slot].store(created ? kLive : kFree, std::memory_order_release);
      return created ? slot : kNotCreated;
    }
  }
  return kNoCleanupSlot;
}

void KeepOnSignal(int slot) {
  if (slot >= 0 && slot < kSignalCleanupSlots) {
    slotStates[slot].store(kFree, std::memory_order_release);
  }
}
