// Handle values of the layer. A handle encodes the kind of object and a serial number that is
// never reused in a run, so a released handle stays stale for ever and a handle of one kind is
// never taken for another. The core looks every handle up in its own tables; a handle is never
// dereferenced.
#pragma once

#include <cstdint>

namespace platform::core {

enum class HandleKind : std::uint32_t {
  Window = 1,
  DeviceContext = 2,
  GdiObject = 3,
  Instance = 4,
  Menu = 5,
  Icon = 6,
  Cursor = 7,
};

// A serial number for a new object: 1, 2, 3, ... across all kinds.
std::uint32_t NextSerial();

template <class Handle>
Handle MakeHandle(HandleKind kind, std::uint32_t serial) {
  const std::uintptr_t value =
      (static_cast<std::uintptr_t>(kind) << 32) | static_cast<std::uintptr_t>(serial);
  return reinterpret_cast<Handle>(value);
}

// The serial number of a handle of the given kind; 0 for null or for a handle of another kind.
template <class Handle>
std::uint32_t HandleSerial(Handle handle, HandleKind kind) {
  const auto value = reinterpret_cast<std::uintptr_t>(handle);
  if ((value >> 32) != static_cast<std::uintptr_t>(kind)) {
    return 0;
  }
  return static_cast<std::uint32_t>(value & 0xFFFFFFFFu);
}

}  // namespace platform::core
