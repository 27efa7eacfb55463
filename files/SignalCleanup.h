// The temporary files of pending outputs, removed when a signal whose default action ends the
// process arrives (Ctrl+C, a kill, a closed terminal, a reader of a pipe that went away, a file
// size limit, a timer, SIGQUIT, SIGUSR1 and the rest), so that no partial ".lathora-" file is
// left behind. The process then ends as the signal would have ended it (status 128 + the signal
// in a shell).
//
// The names live in a fixed table of kSignalCleanupSlots entries of PATH_MAX bytes, which the
// handler walks with unlink() alone: it allocates nothing and takes no lock. The handler is put
// in place of a signal's default action on the first registration; a signal the process ignores
// (nohup) or handles itself (a sanitizer's SIGSEGV) keeps what it has.
#pragma once

#include <functional>
#include <string>

constexpr int kSignalCleanupSlots = 32;

// Runs step with those signals held back in this thread, so that a name is never taken out of
// the table while its file is still there under it. A signal that comes meanwhile is handled
// when step has run.
void WithSignalsHeld(const std::function<void()>& step);

// What CreateRemovedOnSignal answers when it has no slot: every slot taken or a name too long.
constexpr int kNoCleanupSlot = -1;
// What it answers when create made no file (errno says why).
constexpr int kNotCreated = -2;

// Enters a name to be removed on those signals and runs create, which makes the file of that
// name and answers whether it did. A signal handled meanwhile in another thread (the renderer's
// bands) waits until create has run, so that a file never exists without its name in the table,
// and a name never stands there for a file that somebody else made. Answers the slot, or one of
// the two values above.
int CreateRemovedOnSignal(const std::string& name, const std::function<bool()>& create);

// Takes the name of that slot out of the table again (a negative slot is ignored).
void KeepOnSignal(int slot);
