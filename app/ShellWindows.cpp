/*
 * Holds the one shared record of window handles and empties it on a reset.
 */
#include "app/ShellWindows.h"

#include "process/FreshProcess.h"

ShellWindows shellWindows;

namespace {

void ForgetShellWindows() {
  shellWindows = ShellWindows{};
}

[[maybe_unused]] const bool kResetRegistered =
    RegisterFreshProcessReset(ResetStage::kGlobals, ForgetShellWindows);

}  // namespace
