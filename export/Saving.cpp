#include "export/Saving.h"

#include <algorithm>
#include <cctype>

#include "export/FrameImage.h"
#include "export/PictureFile.h"
#include "export/Solid.h"
#include "export/SolidFile.h"
#include "files/PendingFile.h"
#include "model/Mesh.h"
#include "model/Profiles.h"
#include "settings/PieceCounts.h"

namespace {


std::string Lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool Complete(PendingFile* file, std::string* error) {
  return file->Finish(error) && file->Commit(error);
}

}  // namespace

std::optional<SolidFormat> SolidFormatOf(const std::string& path) {
  const std::string lowered = Lowered(path);
  if (EndsWith(lowered, ".stl")) {
    return SolidFormat::Stl;
  }
  if (EndsWith(lowered, ".obj")) {
    return SolidFormat::Obj;
  }
  return std::nullopt;
}

std::string StateTitle(const ViewSettings& state) {
  return "profile " + ProfileLabel(state.profile) + ", " + ApproximationName(state.approximation) +
         ", " + PieceCounts(state.cylinders, state.sectors);
}

bool SavePicture(const std::string& path, std::string* error) {
  const FrameImage frame = CaptureMainFrame();
  if (frame.width == 0) {
    *error = "cannot save the picture: the main window has no image buffer";
    return false;
  }
  PendingFile file(path);
  if (!file.Open(error) || !WriteIndexedPng(file.File(), frame, error)) {
    return false;
  }
  return Complete(&file, error);
}

ExportResult SaveAnimation(const std::string& path, Sequence sequence,
                           const ProgressCallback& progress, std::string* error) {
  PendingFile file(path);
  if (!file.Open(error)) {
    return ExportResult::Failed;
  }
  const ExportResult result = WriteAnimatedGif(file.File(), sequence, progress, error);
  if (result != ExportResult::Written) {
    return result;  // the pending file goes with its temporary name
  }
  return Complete(&file, error) ? ExportResult::Written : ExportResult::Failed;
}

bool SaveSolid(const std::string& path, SolidFormat format, std::string* error) {
  const bool graph = viewSettings.drawMode == kGraphMode;
  if (graph && format == SolidFormat::Stl) {
    *error = "cannot write '" + path +
             "': the Graph mode shows a flat area, not a solid, and exports it as OBJ only";
    return false;
  }
  SolidMesh solid;
  if (!graph) {
    solid = ClosedSolid(viewSettings);
    // A slicer has nothing to print in a file without triangles; say so instead of writing one.
    if (solid.triangles.empty()) {
      *error = "cannot write '" + path + "': the solid of this state has no volume";
      return false;
    }
  }
  PendingFile file(path);
  if (!file.Open(error)) {
    return false;
  }
  if (graph) {
    WriteFlatObj(file.File(), GraphAreaOfMesh(vertices, vertexCount, faces, faceCount),
                 "graph area: " + StateTitle(viewSettings));
  } else {
    const std::string title = "solid: " + StateTitle(viewSettings);
    if (format == SolidFormat::Stl) {
      WriteBinaryStl(file.File(), solid, title);
    } else {
      WriteSolidObj(file.File(), solid, title);
    }
  }
  return Complete(&file, error);
}
