#include "export/Sequence.h"

#include <cstdint>

namespace {

constexpr int kSpinStep = 2;  // degrees per idle step about Y and about Z
constexpr int kFullTurn = 360;

std::int16_t Turned(std::int16_t angle, int degrees) {
  return static_cast<std::int16_t>((angle + degrees) % kFullTurn);
}

}  // namespace

const char* SequenceName(Sequence sequence) {
  switch (sequence) {
    case Sequence::Spin:
      return "spin";
    case Sequence::Growth:
      return "growth";
    case Sequence::Reveal:
      return "reveal";
  }
  return "";
}

std::optional<Sequence> SequenceNamed(const std::string& name) {
  for (Sequence sequence : {Sequence::Spin, Sequence::Growth, Sequence::Reveal}) {
    if (name == SequenceName(sequence)) {
      return sequence;
    }
  }
  return std::nullopt;
}

int SequenceLength(Sequence sequence, const ViewSettings& start) {
  switch (sequence) {
    case Sequence::Spin:
      return kFullTurn / kSpinStep;
    case Sequence::Growth:
      return start.targetCylinders;
    case Sequence::Reveal:
      return start.sectors;
  }
  return 0;
}

ViewSettings SequenceStep(Sequence sequence, const ViewSettings& start, int step) {
  ViewSettings state = start;
  switch (sequence) {
    case Sequence::Spin:
      // The spin steps both angles by 2 and wraps at 360, so after k steps each has turned by
      // 2k degrees: 180 steps bring the view back to where it started.
      state.automatic = 1;
      state.rotY = Turned(start.rotY, kSpinStep * step);
      state.rotZ = Turned(start.rotZ, kSpinStep * step);
      break;
    case Sequence::Growth:
      state.cylinders = static_cast<std::int16_t>(step + 1);
      break;
    case Sequence::Reveal:
      state.revealedSectors = static_cast<std::int16_t>(step + 1);
      if (state.drawMode == kGraphMode) {
        state.drawMode = kSolidMode;
      }
      break;
  }
  return state;
}
