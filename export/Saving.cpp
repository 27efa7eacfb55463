/*
 * Puts the exporters' output into files: each saving function gets its data ready, then has a
 * writer fill an open file. Pictures and solids pass WriteWholeFile a callback, while the
 * animation drives a PendingFile itself, since its result has three outcomes. Solids are built and
 * checked before a file is begun. Saving a solid reads the global viewSettings and, in Graph mode,
 * the global mesh arrays, so the two must describe the same state.
 */
#include "export/Saving.h"

#include "export/FrameImage.h"
#include "export/PngFile.h"
#include "export/Solid.h"
#include "files/PendingFile.h"
#include "model/CurrentRegion.h"
#include "model/Mesh.h"
#include "model/Profiles.h"
#include "settings/PieceCounts.h"

// The axis comes from the current region and not from `state`, so a title is right only for a
// state of that region.
std::string StateTitle(const ViewSettings& state) {
  // About the y axis the pieces are shells, as the Measures window names them.
  const char* const piece = RegionAxis() == RevolutionAxis::kY ? "shell" : "cylinder";
  return "profile " + ProfileLabel(state.profile) + ", " + ApproximationName(state.approximation) +
         ", " + Counted(state.cylinders, piece) + ", " + Counted(state.sectors, "sector");
}

bool SavePicture(const std::string& path, std::string* error) {
  return SavePicture(path, CaptureMainFrame(), error);
}

bool SavePicture(const std::string& path, const FrameImage& frame, std::string* error) {
  if (frame.width == 0) {
    *error = "cannot save the picture: the main window has no image buffer";
    return false;
  }
  return WriteWholeFile(
      path,
      [&frame](std::FILE* file, std::string* why) { return WriteIndexedPng(file, frame, why); },
      error);
}

ExportResult SaveAnimation(const std::string& path, Sequence sequence,
                           const ProgressCallback& progress, std::string* error) {
  PendingFile file(path);
  if (!file.Open(error)) {
    return ExportResult::Failed;
  }
  // A cancel passes through as Cancelled, so the caller can tell it from a failure.
  const ExportResult result = WriteAnimatedGif(file.File(), sequence, progress, error);
  if (result != ExportResult::Written) {
    return result;  // the pending file goes with its temporary name
  }
  // Finish comes first, and the && keeps a file that it rejects from being committed.
  return file.Finish(error) && file.Commit(error) ? ExportResult::Written : ExportResult::Failed;
}

// WallsApart runs before PartsApart because it uses up half the rounding tolerance and may split
// the solid into more parts, which PartsApart then moves off their shared points. A false result
// can still leave a mesh in *solid.
bool PrintableSolid(const ViewSettings& state, const SolidPlacement& placement, SolidMesh* solid,
                    std::string* why) {
  *solid = ClosedSolid(state);
  // Rings within rounding of the axis are on it, so a solid no wider than rounding has no
  // triangle left: a slicer has nothing to print there, and a file would only make it fail.
  if (solid->triangles.empty()) {
    *why = "the solid of this state has no volume";
    return false;
  }
  *solid = Placed(PartsApart(WallsApart(*solid)), placement);
  *why = PlacedFault(*solid, placement);
  // The fault's text is also the verdict: empty means printable, so *why is overwritten on success
  // too.
  return why->empty();
}

std::string SolidTitle(const SolidMesh& solid, const ViewSettings& state) {
  const std::string what =
      solid.parts > 1 ? "solid in " + std::to_string(solid.parts) + " parts" : "solid";
  return what + ": " + StateTitle(state);
}

void WriteSolid(std::FILE* file, SolidFormat format, const SolidMesh& solid) {
  DescriptionOf(format).writeSolid(file, solid, SolidTitle(solid, viewSettings));
}

bool SaveSolid(const std::string& path, SolidFormat format, const SolidPlacement& placement,
               std::string* error) {
  const bool graph = viewSettings.drawMode == kGraphMode;
  const SolidFormatDescription& description = DescriptionOf(format);
  if (graph && description.writeArea == nullptr) {
    *error = "cannot write '" + path +
             "': the Graph mode shows a flat area, not a solid, and exports it as " +
             AreaFormatNames() + " only";
    return false;
  }
  SolidMesh solid;
  std::string why;
  // Graph mode stops at the first test: no solid is built and the placement goes unused.
  if (!graph && !PrintableSolid(viewSettings, placement, &solid, &why)) {
    *error = "cannot write '" + path + "': " + why;
    return false;
  }
  return WriteWholeFile(
      path,
      [&](std::FILE* file, std::string*) {
        if (graph) {
          description.writeArea(file, GraphAreaOfMesh(vertices, vertexCount, faces, faceCount),
                                "graph area: " + StateTitle(viewSettings));
        } else {
          WriteSolid(file, format, solid);
        }
        return true;
      },
      error);
}
