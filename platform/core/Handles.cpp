/*
 * Numbers handles from one counter, skipping 0, HandleSerial's no-match answer.
 */
#include "platform/core/Handles.h"

namespace platform::core {

std::uint32_t NextSerial() {
  static std::uint32_t last = 0;
  if (last == kLargestSerial) {
    last = 0;
  }
  return ++last;
}

}  // namespace platform::core
