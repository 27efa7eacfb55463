#include "measure/Caption.h"

#include <cstdint>

#include "measure/IntegralText.h"
#include "measure/PieceTerm.h"
#include "measure/ShellMeasures.h"
#include "model/BuiltInProfiles.h"
#include "model/CurrentRegion.h"
#include "model/Profiles.h"
#include "model/ScopedState.h"
#include "process/FreshProcess.h"
#include "settings/PieceCounts.h"
#include "settings/ViewSettings.h"
#include "text/FloatBits.h"

namespace measure {
namespace {

// What the caption names. The label holds a typed profile's text and whether it is scaled, which
// fix its function; the number tells a typed text that reads as a built-in label from that one.
struct CaptionedState {
  std::int16_t profile = -1;
  std::string label;
  std::int16_t approximation = -1;
  std::int16_t cylinders = -1;
  // While the shells grow, the count they grow toward.
  std::int16_t targetCylinders = -1;
  // The typical piece, when it is shown, and the bits of the x it is chosen by (not a number
  // before one is chosen, which compares equal to itself only so).
  std::int16_t typicalPiece = 0;
  std::uint64_t typicalPieceX = 0;

  bool operator==(const CaptionedState&) const = default;
};

struct CaptionCache {
  CaptionedState state;
  std::string text;
  std::string integral;
};

CaptionCache cache;

void ForgetCaption() {
  cache = CaptionCache{};
}

[[maybe_unused]] const bool kResetRegistered =
    RegisterFreshProcessReset(ResetStage::kGlobals, ForgetCaption);

}  // namespace

std::string CaptionText(const MeasureTable& table) {
  // A number outside the approximations is built, and named, as "Minimum".
  const double volume = table.rows[RuleRow(table.approximation)].ideal.volume;
  return ProfileLabel(table.profile) + ", " + ApproximationName(table.approximation) + ", " +
         Counted(table.cylinders, "cylinder") + ": V = " + FormatValue(volume) + ", exact " +
         NamedValue(table.exactVolumeName,
                    (table.exact.volumeReached ? "" : "~") + FormatValue(table.exact.volume)) +
         " (" +
         ErrorInWords(volume, table.exact.volume) + ")";
}

const std::string& CaptionTextOf(const ViewSettings& state) {
  const CaptionedState now{state.profile,
                           ProfileLabel(state.profile),
                           state.approximation,
                           state.cylinders,
                           state.targetCylinders,
                           state.typicalPiece,
                           DoubleBits(state.typicalPieceX)};
  if (!(now == cache.state) || cache.text.empty()) {
    cache.state = now;
    // The axis is that of the region the state's profile selects, read through viewSettings.
    const ScopedState captioned(state);
    cache.text = state.typicalPiece != 0 ? TypicalPieceText()
                 : RegionAxis() == RevolutionAxis::kY
                     ? ShellCaptionText(MeasureShells(state), cache.state.label)
                     : CaptionText(MeasureState(state));
    cache.integral = state.typicalPiece == 0 && FindBuiltInProfile(state.profile) == nullptr
                         ? VolumeIntegralText(state.profile)
                         : "";
  }
  return cache.text;
}

const std::string& CurrentCaptionText() {
  return CaptionTextOf(viewSettings);
}

const std::string& CaptionIntegralOf(const ViewSettings& state) {
  CaptionTextOf(state);
  return cache.integral;
}

const std::string& CurrentCaptionIntegral() {
  return CaptionIntegralOf(viewSettings);
}

}  // namespace measure
