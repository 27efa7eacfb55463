#include "platform/Processors.h"

#include <sched.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace platform {

namespace {

constexpr const char* kCgroupRoot = "/sys/fs/cgroup";

// The processors in the affinity mask, or the machine's count where the system gives no mask.
int AffinityProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0) {
      return count;
    }
  }
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// The path of the process's cgroup v2 group below the root ("/user.slice/..."), or empty.
std::string OwnCgroup() {
  std::ifstream file("/proc/self/cgroup");
  std::string line;
  while (std::getline(file, line)) {
    // The unified hierarchy's line is "0::PATH"; the lines of version 1 controllers have names.
    if (line.rfind("0::", 0) == 0) {
      return line.substr(3);
    }
  }
  return {};
}

// The smallest quota of the group and of the groups above it, up to the root: a quota of a
// group holds for everything inside it. 0 where none sets one.
int CgroupProcessors() {
  std::string group = OwnCgroup();
  if (group.empty() || group[0] != '/') {
    return 0;
  }
  int least = 0;
  while (true) {
    std::ifstream file(std::string(kCgroupRoot) + (group == "/" ? "" : group) + "/cpu.max");
    std::stringstream text;
    text << file.rdbuf();
    const int quota = file ? ProcessorsInQuota(text.str()) : 0;
    if (quota > 0) {
      least = least == 0 ? quota : std::min(least, quota);
    }
    if (group == "/") {
      return least;
    }
    const std::size_t slash = group.rfind('/');
    group = slash == 0 ? "/" : group.substr(0, slash);
  }
}

}  // namespace

int UsableProcessors() {
  const int affinity = AffinityProcessors();
  const int quota = CgroupProcessors();
  return quota > 0 ? std::min(affinity, quota) : affinity;
}

}  // namespace platform
