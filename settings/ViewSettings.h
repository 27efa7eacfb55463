// The viewer's view record: every view parameter and the whole animation state. Plain data, read
// and written directly by the dialog, the main window, the idle step, mesh generation, the
// renderer and every capability that reads the current state; every writer keeps the ranges
// noted beside each field.
#pragma once

#include <cstdint>
#include <iterator>
#include <limits>

#include "settings/ApproximationRules.h"

// The draw modes, with the names they are shown by.
constexpr std::int16_t kSolidMode = 0;
constexpr std::int16_t kWireframeMode = 1;
constexpr std::int16_t kGraphMode = 2;
inline constexpr const char* kDrawModeNames[] = {"Solid", "Wireframe", "Graph"};
constexpr std::int16_t kDrawModeCount = static_cast<std::int16_t>(std::size(kDrawModeNames));

// The ranges of the fields below; each lowest value not named here is 0.
constexpr std::int16_t kAngleMax = 359;
constexpr std::int16_t kCylindersMin = 1;
constexpr std::int16_t kCylindersMax = 99;
constexpr std::int16_t kSectorsMin = 3;
constexpr std::int16_t kSectorsMax = 99;
constexpr std::int16_t kBrightnessMax = 63;
constexpr std::int16_t kTriggeredSpeed = 0;  // steps released one by one by "Next Frame"
constexpr std::int16_t kFastestSpeed = 100;  // no pacing; the speeds between are paced
constexpr double kMaxFramesPerSecond = 1000.0;

// The main picture, the size of the main VB and of the main window's client area at zoom 1, and
// the palette window's VB.
constexpr int kMainWidth = 400;
constexpr int kMainHeight = 300;
constexpr int kPaletteWidth = 256;
constexpr int kPaletteHeight = 60;

struct ViewSettings {
  std::int16_t profile = 0;          // a built-in profile (model/BuiltInProfiles.h) or kTypedProfile
  std::int16_t rotX = 0;             // 0..kAngleMax whole degrees; X, Y, Z form an ordered triple
  std::int16_t rotY = 0;             // 0..kAngleMax
  std::int16_t rotZ = 0;             // 0..kAngleMax
  std::int32_t automatic = 0;        // 0 or 1: automatic spin
  std::int32_t showPalette = 0;      // 0 or 1: palette window shown
  std::int16_t approximation = 0;    // a row of kApproximationRules, 0..kApproximationCount - 1
  std::int16_t drawMode = 0;         // one of the draw modes above
  std::int16_t cylinders = 10;       // kCylindersMin..Max, the count the mesh is built with now
  std::int16_t targetCylinders = 0;  // likewise, set from cylinders by StartViewSettings
  std::int16_t sectors = 7;          // kSectorsMin..Max
  std::int16_t revealedSectors = 0;  // 1..sectors, set from sectors by StartViewSettings
  std::int16_t brightness = 5;       // 0..kBrightnessMax, added to every shade level
  std::int16_t displaySpeed = 100;   // kTriggeredSpeed, paced, or kFastestSpeed
  std::int16_t frameTrigger = 0;     // 0 free running, 1 waiting, n > 1: n - 1 steps pending
  double framesPerSecond = 0.0;      // rate of the last frame, at most kMaxFramesPerSecond
  std::uint8_t sideBaseColour = 80;  // first index of the side-surface ramp
  std::uint8_t capBaseColour = 144;  // first index of the flat-face ramp
  std::int16_t axisNumbers = 0;      // 0 or 1: ticks, numbers and names on the axes (View menu)
  std::int16_t typicalPiece = 0;     // 0 or 1: one piece shown apart with its term (View menu)
  // The x, in the problem's units, whose piece is the typical one (model/TypicalPiece.h); not a
  // number until one is chosen, for the middle of the interval.
  double typicalPieceX = std::numeric_limits<double>::quiet_NaN();
  std::int16_t cutAway = 0;          // 0 or 1: the quarter facing the viewer cut out (View menu)
  std::uint8_t cutBaseColour = 16;   // first index of the cut faces' ramp
};

// Palette index every frame is cleared with (white).
constexpr std::uint8_t backgroundColour = 15;

// The record the viewer starts with: the values above, the two counts animations run toward
// equal to the counts themselves.
ViewSettings StartViewSettings();

extern ViewSettings viewSettings;
