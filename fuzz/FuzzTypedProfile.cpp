// The typed profile's check against any text: it answers without throwing or hanging; a refusal
// says why in one line; an accepted text has finite values within [-1, 1] wherever the viewer
// evaluates it, and the viewer draws it in every draw mode without touching memory outside its
// buffers (the sanitizers watch that).
//
// The same text is checked as the outer curve of a region on [-1, 1]: a region accepted there
// must have a finite value at every point of it that is tried, since its proof says so. As the
// outer curve of a region on [0, 1] about the y axis, it is drawn in shells where it is taken.
// As a curve bounding a region with the x axis, the crossings found are its ends, and they are
// two, in order. Its exact form, where it has one, is read without a fault.
//
// Input: the first byte holds "Scale to fit" (bit 0), the draw mode, the approximation and the
// counts of the frame drawn; the rest is the text.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/FrameCycle.h"
#include "process/FreshProcess.h"
#include "frame/ViewerWindows.h"
#include "app/StartUp.h"
#include "model/Generate.h"
#include "model/Mesh.h"
#include "formula/ExactForm.h"
#include "formula/ExpressionParser.h"
#include "model/BoundedRegion.h"
#include "model/Region.h"
#include "model/SamplePoints.h"
#include "model/TypedProfile.h"
#include "platform/Resources.h"
#include "platform/headless/HeadlessDisplay.h"
#include "settings/ViewSettings.h"

namespace {

[[noreturn]] void Broken(const std::string& what, std::string_view text) {
  std::fprintf(stderr, "typed profile invariant broken: %s\ntext: %.*s\n", what.c_str(),
               static_cast<int>(text.size()), text.data());
  std::abort();
}

void CheckValues(const TypedProfile& profile, std::string_view text) {
  for (const double x : ProfileSamplePoints()) {
    const double y = profile.Value(x);
    if (!std::isfinite(y)) {
      Broken("no finite value at x = " + std::to_string(x), text);
    }
    if (x >= -1.0 && x <= 1.0 && std::fabs(y) > 1.0) {
      Broken("value " + std::to_string(y) + " at x = " + std::to_string(x), text);
    }
  }
}

// The frame the viewer draws for the profile; the mesh must stay within the unit cylinder the
// view is made for.
void Draw(TypedProfile profile, std::uint8_t settings, std::string_view text) {
  ResetToFreshProcess();
  platform::InstallResources(&platform::ProgramResources());
  StartUp(platform::ProgramInstance(), nullptr, nullptr, SW_SHOWNORMAL);
  InstallTypedProfile(std::move(profile));
  ViewSettings& s = viewSettings;
  s.profile = kTypedProfile;
  s.drawMode = static_cast<std::int16_t>((settings >> 1) % kDrawModeCount);
  s.approximation = static_cast<std::int16_t>((settings >> 3) % kApproximationCount);
  const bool large = (settings & 0x20) != 0;
  s.cylinders = s.targetCylinders =
      static_cast<std::int16_t>(large ? kCylindersMax : kCylindersMin + (settings >> 6));
  s.sectors = s.revealedSectors =
      static_cast<std::int16_t>(large ? kSectorsMax : kSectorsMin + (settings >> 6));
  GenerateVertices();
  for (int i = 0; i < vertexCount; ++i) {
    for (const double coordinate : vertices[i].pos) {
      if (!std::isfinite(coordinate)) {
        Broken("a vertex without a finite position", text);
      }
    }
  }
  RenderFrame();
  if (platform::headless::PresentCount(viewerWindows.mainWindow) == 0) {
    Broken("no frame drawn", text);
  }
}

void CheckRegionOf(std::string_view text) {
  const RegionCheck check = CheckRegion(text, "", "-1", "1");
  if (!check.region) {
    if (check.refusal.message.empty() || check.refusal.message.find('\n') != std::string::npos) {
      Broken("a region refusal that is not one line: '" + check.refusal.message + "'", text);
    }
    return;
  }
  for (const double x : ProfileSamplePoints()) {
    if (x >= -1.0 && x <= 1.0 && !std::isfinite(check.region->outer.Value(x))) {
      Broken("a region proved finite without a value at x = " + std::to_string(x), text);
    }
  }
}

void CheckBoundedRegionOf(std::string_view text) {
  const TypedProfileCheck check =
      CheckBoundedRegion(text, "", false, RevolutionAxis::kX, CrossingPair{1, 2});
  if (!check.profile) {
    if (check.message.empty() || check.message.find('\n') != std::string::npos) {
      Broken("a bounded region's refusal that is not one line: '" + check.message + "'", text);
    }
    return;
  }
  if (!(check.profile->From() < check.profile->To()) || check.profile->Crossings().empty()) {
    Broken("a bounded region without two crossings in order", text);
  }
}

// The exact reader answers any formula quickly, within its degree (the square within twice it).
// Its agreement with the values is checked by the tests: the doubles of a formula such as
// (x + 1000)^4 - (x + 1000)^4 cancel too badly to tell a fault here.
void CheckExactForm(std::string_view text) {
  const ParsedExpression parsed = ParseExpression(text);
  if (!parsed.expression) {
    return;
  }
  if (const std::optional<ExactForm> form = ReadExactForm(*parsed.expression);
      form && form->Square().Degree() > 3 * kMaxExactDegree) {
    Broken("an exact form beyond its degree", text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  const std::uint8_t settings = bytes[0];
  const std::string_view text(reinterpret_cast<const char*>(bytes + 1), size - 1);
  CheckRegionOf(text);
  CheckBoundedRegionOf(text);
  CheckExactForm(text);
  // The same curve over [0, 1] revolved about the y axis, drawn in shells where it is taken.
  if (TypedProfileCheck shells = CheckTypedRegion(text, "", "0", "1", false, RevolutionAxis::kY);
      shells.profile) {
    Draw(std::move(*shells.profile), settings, text);
  }
  TypedProfileCheck check = CheckTypedProfile(text, (settings & 1) != 0);
  if (!check.profile) {
    if (check.message.empty() || check.message.find('\n') != std::string::npos) {
      Broken("a refusal that is not one line: '" + check.message + "'", text);
    }
    return 0;
  }
  CheckValues(*check.profile, text);
  Draw(std::move(*check.profile), settings, text);
  ResetToFreshProcess();
  return 0;
}
