/*
 * Gives the test's folder as one string that can be compared whole, and writes a view state
 * straight into the global viewSettings before rebuilding the vertices and drawing the frame from
 * it.
 */
#include "tests/export/ExportTestSupport.h"

#include <cstdint>
#include <filesystem>
#include <set>

#include "app/FrameCycle.h"
#include "model/Generate.h"

namespace exporttest {

std::string ExportTest::Listing() const {
  // The set does the sorting, because directory_iterator promises no order; b.png and a.png give
  // "a.png b.png", an empty folder gives "".
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(scratch_.Path())) {
    names.insert(entry.path().filename().string());
  }
  std::string listing;
  for (const std::string& name : names) {
    listing += (listing.empty() ? "" : " ") + name;
  }
  return listing;
}

void ExportTest::Show(int profile, int approximation, int drawMode, int cylinders, int sectors,
                      int rotX, int rotY, int rotZ) {
  ViewSettings& s = viewSettings;
  s.profile = static_cast<std::int16_t>(profile);
  s.approximation = static_cast<std::int16_t>(approximation);
  s.drawMode = static_cast<std::int16_t>(drawMode);
  s.cylinders = static_cast<std::int16_t>(cylinders);
  // The target follows the shown count, so no difference from an earlier state remains.
  s.targetCylinders = s.cylinders;
  s.sectors = static_cast<std::int16_t>(sectors);
  s.revealedSectors = s.sectors;
  s.rotX = static_cast<std::int16_t>(rotX);
  s.rotY = static_cast<std::int16_t>(rotY);
  s.rotZ = static_cast<std::int16_t>(rotZ);
  s.automatic = 0;
  GenerateVertices();
  RenderFrame();
}

}  // namespace exporttest
