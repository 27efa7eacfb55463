// The viewer's view record: every view parameter and the whole animation state. Plain data, read
// and written directly by the dialog, the main window, the idle step, mesh generation, the
// renderer and every capability that reads the current state; every writer keeps the ranges
// noted beside each field.
#pragma once

#include <cstdint>

struct ViewSettings {
  std::int16_t profile = 0;          // 0..3, the dialog's radio buttons in order; 4 typed
  std::int16_t rotX = 0;             // 0..359 whole degrees; X, Y, Z form an ordered triple
  std::int16_t rotY = 0;             // 0..359
  std::int16_t rotZ = 0;             // 0..359
  std::int32_t automatic = 0;        // 0 or 1: automatic spin
  std::int32_t showPalette = 0;      // 0 or 1: palette window shown
  std::int16_t approximation = 0;    // 0 "Frustums", 1 "Centered", 2 "Minimum"
  std::int16_t drawMode = 0;         // 0 "Solid", 1 "Wireframe", 2 "Graph"
  std::int16_t cylinders = 10;       // 1..99, the count the mesh is built with now
  std::int16_t targetCylinders = 0;  // 1..99, set from cylinders by StartViewSettings
  std::int16_t sectors = 7;          // 3..99
  std::int16_t revealedSectors = 0;  // 1..sectors, set from sectors by StartViewSettings
  std::int16_t brightness = 5;       // 0..63, added to every shade level
  std::int16_t displaySpeed = 100;   // 0 triggered, 1..99 paced, 100 fastest
  std::int16_t frameTrigger = 0;     // 0 free running, 1 waiting, n > 1: n - 1 steps pending
  double framesPerSecond = 0.0;      // rate of the last frame, at most 1000.0
  std::uint8_t sideBaseColour = 80;  // first index of the side-surface ramp
  std::uint8_t capBaseColour = 144;  // first index of the flat-face ramp
};

// Palette index every frame is cleared with (white).
constexpr std::uint8_t backgroundColour = 15;

// The record the viewer starts with: the values above, the two counts animations run toward
// equal to the counts themselves.
ViewSettings StartViewSettings();

extern ViewSettings viewSettings;
