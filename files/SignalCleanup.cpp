/*
 * Registering a name claims a free slot with an atomic exchange, copies the name, then marks the
 * slot live; the signal handler unlinks the live names and raises the signal again under its
 * default action. The slot states are the only synchronisation between the two sides.
 */
#include "files/SignalCleanup.h"

#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace {

constexpr int kCleanedSignals[] = {SIGINT, SIGTERM, SIGHUP};

// A slot is free, being filled (its name not yet whole, so the handler passes it by), or live.
enum SlotState : int { kFree, kFilling, kLive };

std::atomic<int> slotStates[kSignalCleanupSlots];
char slotNames[kSignalCleanupSlots][PATH_MAX];
static_assert(std::atomic<int>::is_always_lock_free, "the handler reads the slots without a lock");

std::atomic<bool> handlersInstalled{false};

// Runs in the signal's own context: unlink, sigaction, sigprocmask and raise are all
// async-signal-safe.
extern "C" void RemovePendingFilesAndEnd(int signal) {
  for (int slot = 0; slot < kSignalCleanupSlots; ++slot) {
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
  // A signal is blocked while its own handler runs, so without this the raise below would stay
  // pending and _exit would end the process with a plain exit status.
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
  _exit(128 + signal);  // not reached: the default action of these signals ends the process
}

void InstallHandlers() {
  if (handlersInstalled.exchange(true)) {
    return;
  }
  struct sigaction cleanup {};
  cleanup.sa_handler = RemovePendingFilesAndEnd;
  sigemptyset(&cleanup.sa_mask);
  // One signal's cleanup is not interrupted by another's.
  for (int signal : kCleanedSignals) {
    sigaddset(&cleanup.sa_mask, signal);
  }
  for (int signal : kCleanedSignals) {
    struct sigaction current {};
    // sa_handler is meaningful only without SA_SIGINFO, so the flag is tested first.
    if (sigaction(signal, nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO) == 0 &&
        current.sa_handler == SIG_DFL) {
      sigaction(signal, &cleanup, nullptr);
    }
  }
}

class HeldSignals {
 public:
  HeldSignals() {
    sigset_t held;
    sigemptyset(&held);
    for (int signal : kCleanedSignals) {
      sigaddset(&held, signal);
    }
    pthread_sigmask(SIG_BLOCK, &held, &saved_);
  }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;
  // Restores the earlier mask instead of unblocking, so nested holds and signals the caller had
  // blocked stay held.
  ~HeldSignals() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }

 private:
  sigset_t saved_;
};

}  // namespace

void WithSignalsHeld(const std::function<void()>& step) {
  const HeldSignals held;
  step();
}

int RemoveOnSignal(const std::string& name) {
  // The terminating NUL needs a byte too: PATH_MAX - 1 characters still fit, PATH_MAX do not.
  if (name.size() >= PATH_MAX) {
    return -1;
  }
  InstallHandlers();
  for (int slot = 0; slot < kSignalCleanupSlots; ++slot) {
    // Set anew on each pass, because a failed exchange overwrites it with the state it found.
    int expected = kFree;
    if (slotStates[slot].compare_exchange_strong(expected, kFilling)) {
      std::memcpy(slotNames[slot], name.c_str(), name.size() + 1);
      // Release pairs with the handler's acquire: whoever sees kLive also sees the whole name.
      slotStates[slot].store(kLive, std::memory_order_release);
      return slot;
    }
  }
  return -1;
}

void KeepOnSignal(int slot) {
  if (slot >= 0 && slot < kSignalCleanupSlots) {
    slotStates[slot].store(kFree, std::memory_order_release);
  }
}
