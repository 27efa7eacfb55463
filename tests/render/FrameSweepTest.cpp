// A sweep over many states, every frame drawn as RenderFrame draws it and hashed: every profile,
// approximation and draw mode, counts from the smallest to the largest, fixed and scattered
// rotations, brightness, sectors still being revealed and the automatic spin. The frame hashes of
// one draw mode, approximation and profile are folded into one digest, pinned below, so that a
// change of any pixel of any of these frames shows, and shows where.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <ostream>
#include <string>

#include "RenderTestSupport.h"
#include "model/Generate.h"
#include "render/Scene.h"
#include "settings/ViewerState.h"
#include "settings/ViewSettings.h"
#include "vb/VBManager.h"

namespace {

using render_test::kHeight;
using render_test::kWidth;
using render_test::MainVBTest;

constexpr int kSolid = kSolidMode;
constexpr int kWireframe = kWireframeMode;
constexpr int kGraph = kGraphMode;

struct SweepGroup {
  int drawMode, approximation, profile;
  std::uint64_t digest;
};

void PrintTo(const SweepGroup& g, std::ostream* os) {
  *os << "mode " << g.drawMode << " approximation " << g.approximation << " profile "
      << g.profile;
}

struct Counts {
  int cylinders, sectors;
};

struct Angles {
  int x, y, z;
};

// clang-format off
const Counts kCounts[] = {{1, 3}, {2, 4}, {7, 5}, {10, 7}, {33, 17}, {64, 50}, {99, 99}};
const Angles kFixedAngles[] = {
  {0, 0, 0}, {30, 40, 20}, {90, 0, 0}, {0, 90, 0}, {0, 0, 90}, {180, 180, 0}, {270, 90, 180},
  {359, 1, 359}, {0, 270, 0}, {45, 135, 315},
};
const int kBrightness[] = {5, 0, 31, 63};
// clang-format on
constexpr int kScatteredAngles = 14;

// The same scattered states on every run and every machine.
struct Lcg {
  std::uint32_t state;
  int Next(int bound) {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(bound));
  }
};

// FNV-1a over the rows of the main VB, eight pixels at a time.
std::uint64_t MainVBHash() {
  const std::uint8_t* pixels = vbManager.GetAddress(viewerState.mainVB);
  const int stride = vbManager.GetWidth(viewerState.mainVB);
  std::uint64_t hash = 14695981039346656037ull;
  for (int y = 0; y < kHeight; ++y) {
    const std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = 0; x < kWidth; x += 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, row + x, sizeof word);
      hash ^= word;
      hash *= 1099511628211ull;
    }
  }
  return hash;
}

class FrameSweep : public MainVBTest, public ::testing::WithParamInterface<SweepGroup> {
 protected:
  // The digest of every frame of the group, in a fixed order.
  static std::uint64_t Sweep(const SweepGroup& g) {
    ViewSettings& s = viewSettings;
    s.profile = static_cast<std::int16_t>(g.profile);
    s.approximation = static_cast<std::int16_t>(g.approximation);
    s.drawMode = static_cast<std::int16_t>(g.drawMode);
    Lcg lcg{static_cast<std::uint32_t>(g.drawMode * 100 + g.approximation * 10 + g.profile)};
    std::uint64_t digest = 0;
    int state = 0;
    for (const Counts& counts : kCounts) {
      s.cylinders = s.targetCylinders = static_cast<std::int16_t>(counts.cylinders);
      s.sectors = static_cast<std::int16_t>(counts.sectors);
      GenerateVertices();
      for (int a = 0; a < std::ssize(kFixedAngles) + kScatteredAngles; ++a, ++state) {
        const Angles angles = a < std::ssize(kFixedAngles)
                                  ? kFixedAngles[a]
                                  : Angles{lcg.Next(360), lcg.Next(360), lcg.Next(360)};
        s.rotX = static_cast<std::int16_t>(angles.x);
        s.rotY = static_cast<std::int16_t>(angles.y);
        s.rotZ = static_cast<std::int16_t>(angles.z);
        s.brightness = static_cast<std::int16_t>(kBrightness[state % std::ssize(kBrightness)]);
        // Every third state shows the revolution under way, every fourth spins (the first of
        // each mesh never does, so the unrotated view gets its profile curve).
        s.revealedSectors = state % 3 == 2 ? static_cast<std::int16_t>(1 + lcg.Next(s.sectors))
                                           : s.sectors;
        s.automatic = a != 0 && state % 4 == 3 ? 1 : 0;
        ClearFrame();
        RenderScene();
        digest = (digest ^ MainVBHash()) * 1099511628211ull;
      }
    }
    return digest;
  }
};

TEST_P(FrameSweep, EveryFrameStaysPinned) {
  const SweepGroup& g = GetParam();
  const std::uint64_t digest = Sweep(g);
  EXPECT_EQ(digest, g.digest) << std::hex << "0x" << digest << "ull";
}

// clang-format off
const SweepGroup kGroups[] = {
  {kSolid, 0, 0, 0x180d8e4634bf5670ull},
  {kSolid, 0, 1, 0x789dc0f0bdcff76ull},
  {kSolid, 0, 2, 0xb20c53b362474ea0ull},
  {kSolid, 0, 3, 0xa2e07c18c05a8dc9ull},
  {kSolid, 1, 0, 0x2fea03ab84b682c6ull},
  {kSolid, 1, 1, 0x4e73c221169e4f03ull},
  {kSolid, 1, 2, 0xe64082846f25c6d4ull},
  {kSolid, 1, 3, 0x7c47a65c6c56f0c5ull},
  {kSolid, 2, 0, 0x30c0fa9256191dd5ull},
  {kSolid, 2, 1, 0xc9efa1252e7e91b1ull},
  {kSolid, 2, 2, 0x2c4a2125667a152cull},
  {kSolid, 2, 3, 0x637ca0f4a819a089ull},
  {kWireframe, 0, 0, 0x838316988a09fb27ull},
  {kWireframe, 0, 1, 0xc7dfad806385d761ull},
  {kWireframe, 0, 2, 0x685450b671aac2fbull},
  {kWireframe, 0, 3, 0xf076bd9b04db3aadull},
  {kWireframe, 1, 0, 0x5e1accb4e4e9a3b0ull},
  {kWireframe, 1, 1, 0xf9fa39f3a7807097ull},
  {kWireframe, 1, 2, 0xca37c087a264c8cull},
  {kWireframe, 1, 3, 0x45e932aed277c1ull},
  {kWireframe, 2, 0, 0x9877a0d58e9c71f4ull},
  {kWireframe, 2, 1, 0xc0f42c762dcfa224ull},
  {kWireframe, 2, 2, 0xf902e7937c791bffull},
  {kWireframe, 2, 3, 0x8cebdb37c04fe16aull},
  // The Graph mesh depends on the profile alone.
  {kGraph, 0, 0, 0xa77103ca524505bdull},
  {kGraph, 0, 1, 0xff2e97a8817a949bull},
  {kGraph, 0, 2, 0x7a31e3e01eae421bull},
  {kGraph, 0, 3, 0x68f41be92cabdef6ull},
};
// clang-format on

std::string GroupName(const ::testing::TestParamInfo<SweepGroup>& param) {
  static const char* const kModes[] = {"Solid", "Wireframe", "Graph"};
  const SweepGroup& g = param.param;
  return std::string(kModes[g.drawMode]) + "_approximation" + std::to_string(g.approximation) +
         "_profile" + std::to_string(g.profile);
}

INSTANTIATE_TEST_SUITE_P(Groups, FrameSweep, ::testing::ValuesIn(kGroups), GroupName);

}  // namespace
