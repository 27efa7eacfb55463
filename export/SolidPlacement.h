// Where a solid goes in its file. A printer's bed is measured in millimetres and a solid stands
// on it: by default the solid is scaled so that its largest extent is lengthMm, whichever
// direction that is (so that a wide solid still fits a common bed), and stood upright, its axis
// along z (the model's y and z become x and y). Standing, every part rests on the bed at z = 0,
// on its flat end where it has one (a part that has one only at its top is turned over), and the
// parts stand apart: round the axis where one fits in the hole of another, else side by side
// along x, in the order the solid lists them. With upright false
// the solid keeps the viewer's axes, the axis along x, and is only scaled.
#pragma once

#include <string>

#include "export/Solid.h"

constexpr int kSolidLengthMinMm = 1;
constexpr int kSolidLengthMaxMm = 1000;
constexpr int kSolidLengthDefaultMm = 80;
struct SolidPlacement {
  int lengthMm = kSolidLengthDefaultMm;
  bool upright = true;
};

// The solid moved and scaled as the placement says; its volume is the model's times the cube of
// the scale, lengthMm / (the solid's largest extent in the model).
SolidMesh Placed(const SolidMesh& solid, const SolidPlacement& placement);

// Why a placed solid cannot be written as a file a slicer reads, or "" when it can: a point that
// is not a finite number in single precision, a solid that encloses no volume (folded flat), or
// a triangle that single precision cannot hold
// open (two corners the same, or all three on a line), where the solid is thinner at this size
// than a file tells apart.
std::string PlacedFault(const SolidMesh& placed, const SolidPlacement& placement);
