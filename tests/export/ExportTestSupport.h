// What the export tests share: a folder of their own for the files they write, and the viewer
// put into a state the way its own dialog would leave it.
#pragma once

#include <filesystem>
#include <string>

#include "settings/ViewSettings.h"
#include "tests/ScratchFolder.h"
#include "tests/app/ScenarioFixture.h"

namespace exporttest {

class ExportTest : public scenario::Scenario {
 protected:
  std::string Path(const char* name) const { return (scratch_ / name).string(); }
  // The names in the test's folder, sorted: what a failed or cancelled save left behind.
  std::string Listing() const;

  // Sets the mesh-shaping settings and the view (automatic spin off, every sector revealed),
  // regenerates and draws a frame, as the dialog's Apply would.
  void Show(int profile, int approximation, int drawMode, int cylinders, int sectors, int rotX,
            int rotY, int rotZ);

  ScratchFolder scratch_{"lathora-export-test"};
};

}  // namespace exporttest
