// Handle values of the layer. A handle encodes the kind of object and a serial number that is
// never reused in a run, so a released handle stays stale for ever and a handle of one kind is
// never taken for another. The core looks every handle up in its own tables; a handle is never
// dereferenced.
//
// The kind stands in the top four bits of the pointer-sized value and the serial in the bits
// below, so the encoding is the same on 32-bit targets (WebAssembly), where serials wrap after
// 2^28 objects instead of 2^32.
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

constexpr int kHandleKindShift = static_cast<int>(sizeof(std::uintptr_t) * 8) - 4;
constexpr std::uintptr_t kHandleSerialMask = (std::uintptr_t{1} << kHandleKindShift) - 1;

// The largest serial a handle holds; after it the serials start again from 1.
constexpr std::uint32_t kLargestSerial =
    kHandleSerialMask < 0xFFFFFFFFu ? static_cast<std::uint32_t>(kHandleSerialMask) : 0xFFFFFFFFu;

// A serial number for a new object: 1, 2, 3, ... across all kinds.
std::uint32_t NextSerial();

template <class Handle>
Handle MakeHandle(HandleKind kind, std::uint32_t serial) {
  const std::uintptr_t value = (static_cast<std::uintptr_t>(kind) << kHandleKindShift) |
                               (static_cast<std::uintptr_t>(serial) & kHandleSerialMask);
  return reinterpret_cast<Handle>(value);
}

// The serial number of a handle of the given kind; 0 for null or for a handle of another kind.
template <class Handle>
std::uint32_t HandleSerial(Handle handle, HandleKind kind) {
  const auto value = reinterpret_cast<std::uintptr_t>(handle);
  if ((value >> kHandleKindShift) != static_cast<std::uintptr_t>(kind)) {
    return 0;
  }
  return static_cast<std::uint32_t>(value & kHandleSerialMask);
}

}  // namespace platform::core
