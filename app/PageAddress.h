// The page's address as the viewer's state: its query parameters are the flags of
// lathora-snapshot that set the state (cli/StateFlags.h), each "name=value" given to the program
// as "--name value". A parameter that cannot be taken is left out, and the reason given, so that
// the page still opens, with the other parameters or at the start state. Besides the state, the
// address may pin the picture's size, "size=W,H" as lathora-snapshot's --size W H. A view switch
// is written name=1 there, "axisNumbers=1" for --axis-numbers, "cutAway=1" for --cut-away.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/StateFlags.h"
#include "model/TypedProfile.h"

struct PageAddress {
  cli::StateFlags flags;
  std::optional<TypedProfile> typed;
  bool viewGiven = false;  // the address gave the rotation (rot=X,Y,Z)
  std::vector<int> size;   // size=W,H: the picture pinned at W x H pixels; empty: none
  std::vector<std::string> ignored;  // one line per parameter left out: "cylinders=0: must be ..."
};

PageAddress ReadPageAddress(const char* commandLine);

// The query that gives the current state ("profile=2&rot=30,40,20"), its values escaped, and
// the pinned size when there is one (pinnedSize empty or W and H).
std::string CurrentAddressQuery(const std::vector<int>& pinnedSize);
