// The temporary files of pending outputs, removed when SIGINT, SIGTERM or SIGHUP ends the process,
// so that Ctrl+C, a kill or a closed terminal leaves no partial ".lathora-" file behind. The
// process then ends as the signal would have ended it (status 128 + the signal in a shell).
//
// The names live in a fixed table of kSignalCleanupSlots entries of PATH_MAX bytes, which the
// handler walks with unlink() alone: it allocates nothing and takes no lock. The handler is put
// in place of a signal's default action on the first registration; a signal the process ignores
// (nohup) or handles itself keeps what it has.
#pragma once

#include <functional>
#include <string>

constexpr int kSignalCleanupSlots = 32;

// Runs step with SIGINT, SIGTERM and SIGHUP held back in this thread, so that a file is never
// created without its name in the table, nor renamed away while its name is still there. A
// signal that comes meanwhile is handled when step has run.
void WithSignalsHeld(const std::function<void()>& step);

// Enters a name to be removed on those signals; answers its slot, or -1 when every slot is taken
// or the name does not fit.
int RemoveOnSignal(const std::string& name);

// Takes the name of that slot out of the table again (a slot of -1 is ignored).
void KeepOnSignal(int slot);
