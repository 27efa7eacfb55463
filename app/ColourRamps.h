// The palette everything is drawn with: black, white at index 15 (the background) and three
// 64-step ramps, red 16..79, green 80..143 (the side surface) and blue 144..207 (flat faces).
// Every ramp value is its step shifted left by 2, so the brightest is 252.
#pragma once

#include <cstdint>

constexpr int kColourCount = 256;
constexpr int kRampSteps = 64;
constexpr int kRedRampBase = 16;
constexpr int kGreenRampBase = 80;
constexpr int kBlueRampBase = 144;

// Red, green, blue for each palette index; filled by BuildColourRamps.
extern std::uint8_t colourTable[kColourCount][3];

// Fills colourTable, makes it the palette of the VBs and the screen, and realises it for the
// main window. Called once at start-up, after both VBs exist.
void BuildColourRamps();
