// How many processors the process may keep busy at the same time. A count of the machine's
// processors (std::thread::hardware_concurrency) overstates it where the process is pinned to a
// few of them (sched_setaffinity, taskset) or its control group holds a CPU quota, as a container
// or a desktop's slice may: threads beyond it only wait for one another.
#pragma once

#include <string_view>

namespace platform {

// The processors of the process's affinity mask, no more than the CPU quota of its control
// group and of every group above it allows (cgroup v2 cpu.max), and at least one. Read from the
// system at every call.
int UsableProcessors();

// The whole processors a cgroup v2 cpu.max text allows ("150000 100000": a quota of 150 ms of
// processor time in every 100 ms is 1), rounded down but at least one; 0 for "max" (no limit) and
// for a text that is not of that form. Rounded down because a group that uses more than its
// quota within a period is stopped until the next one, which a frame waits for whole.
int ProcessorsInQuota(std::string_view cpuMax);

}  // namespace platform
