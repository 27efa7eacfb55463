/*
 * Turns the text of a cgroup cpu.max file, a quota and a period parted by a blank, into a whole
 * number of processors, or 0 when it states no usable limit.
 */
#include "platform/Processors.h"

#include <algorithm>
#include <charconv>

namespace platform {

int ProcessorsInQuota(std::string_view cpuMax) {
  while (!cpuMax.empty() && (cpuMax.back() == '\n' || cpuMax.back() == ' ')) {
    cpuMax.remove_suffix(1);
  }
  const std::size_t space = cpuMax.find(' ');
  if (space == std::string_view::npos) {
    return 0;
  }
  const std::string_view quotaText = cpuMax.substr(0, space);
  const std::string_view periodText = cpuMax.substr(space + 1);
  long long quota = 0;
  long long period = 0;
  const auto quotaRead = std::from_chars(quotaText.data(), quotaText.data() + quotaText.size(), quota);
  const auto periodRead =
      std::from_chars(periodText.data(), periodText.data() + periodText.size(), period);
  // Both numbers must parse to their last character, so "max 100000" ends up here as no limit.
  if (quotaRead.ec != std::errc{} || quotaRead.ptr != quotaText.data() + quotaText.size() ||
      periodRead.ec != std::errc{} || periodRead.ptr != periodText.data() + periodText.size() ||
      quota <= 0 || period <= 0) {
    return 0;
  }
  // Rounds down but not below 1: "250000 100000" gives 2 and "50000 100000" gives 1, as 0 would
  // read as no quota.
  return static_cast<int>(std::clamp<long long>(quota / period, 1, 1 << 16));
}

}  // namespace platform
