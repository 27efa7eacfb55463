// Shared set-up of the model tests: the tables are built first, as at start-up, and each test
// states the settings it generates for.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "model/Generate.h"
#include "model/Mesh.h"
#include "model/Tables.h"
#include "settings/ViewSettings.h"

enum Approximation : std::int16_t {
  kFrustums = kFrustumsApproximation,
  kCentered = kCenteredApproximation,
  kMinimum = kMinimumApproximation
};
enum DrawMode : std::int16_t { kSolid = kSolidMode, kWireframe = kWireframeMode, kGraph = kGraphMode };

class ModelTest : public ::testing::Test {
 protected:
  void SetUp() override { BuildTables(); }

  static void Generate(int profile, int approximation, int cylinders, int sectors,
                       int drawMode = kSolid) {
    viewSettings.profile = static_cast<std::int16_t>(profile);
    viewSettings.approximation = static_cast<std::int16_t>(approximation);
    viewSettings.cylinders = static_cast<std::int16_t>(cylinders);
    viewSettings.sectors = static_cast<std::int16_t>(sectors);
    viewSettings.drawMode = static_cast<std::int16_t>(drawMode);
    GenerateVertices();
  }
};
