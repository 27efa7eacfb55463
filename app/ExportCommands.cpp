#include "app/ExportCommands.h"

#include <memory>
#include <optional>
#include <string>

#include "dialog/AnimationProgressBox.h"
#include "dialog/FileChooser.h"
#include "app/MainPicture.h"
#include "app/SaveSize.h"
#include "dialog/SolidPlacementDialog.h"
#include "frame/ViewerWindows.h"
#include "export/AnimationFile.h"
#include "export/FrameImage.h"
#include "export/Saving.h"
#include "files/PendingFile.h"
#include "render/Scene.h"
#include "resources/ResourceIds.h"
#include "settings/ViewSettings.h"

namespace {

void Report(HWND window, const char* caption, const std::string& error) {
  MessageBoxA(window, error.c_str(), caption, MB_OK | MB_ICONWARNING);
}

}  // namespace

namespace {

// The frame of the state now at the size to save, with the caption's strip while it is shown;
// empty without a VB to draw it in.
FrameImage FrameToSave() {
  const ClientSize size = SizeToSave();
  const PictureForSaving picture(size.width, size.height);
  if (picture.Resized() && picture.Ready()) {
    DrawFrame();
  }
  return CaptureMainFrame();
}

}  // namespace

void SavePictureCommand(HWND window) {
  // The frame the person sees now, before the chooser is up.
  const FrameImage frame = FrameToSave();
  static const char kFilters[] = "PNG picture (*.png)\0*.png\0";
  DWORD filter = 1;
  // After a failure the chooser comes back with the name the person gave, to fix or cancel.
  for (std::string path = "lathora.png";;) {
    path = AskForFile(window, "Save Picture", kFilters, sizeof kFilters, path, &filter);
    if (path.empty()) {
      return;
    }
    std::string error;
    if (SavePicture(path, frame, &error)) {
      return;
    }
    Report(window, "Save Picture", error);
  }
}

namespace {

// Writes the animation behind the progress box; answers false when it failed, after saying why.
bool WriteAnimation(HWND window, const std::string& path, DWORD filter);

}  // namespace

void SaveAnimationCommand(HWND window) {
  // The sequence is chosen with the file type, one filter each, in the order of Sequence: a
  // full turn of the spin, the cylinders growing from 1 to the chosen count, the sectors
  // revealed one by one.
  static const char kFilters[] =
      "Spin (*.gif)\0*.gif\0"
      "Cylinder growth (*.gif)\0*.gif\0"
      "Sector reveal (*.gif)\0*.gif\0";
  DWORD filter = 1;
  // After a failure the chooser comes back with the name the person gave, to fix or cancel.
  for (std::string path = "lathora-animation.gif";;) {
    path = AskForFile(window, "Save Animation", kFilters, sizeof kFilters, path, &filter);
    if (path.empty() || WriteAnimation(window, path, filter)) {
      return;
    }
  }
}

namespace {

bool WriteAnimation(HWND window, const std::string& path, DWORD filter) {
  static constexpr Sequence kSequences[] = {Sequence::Spin, Sequence::Growth, Sequence::Reveal};
  // Every frame is drawn at the size to save; the window's picture comes back when it is done.
  const ClientSize size = SizeToSave();
  const PictureForSaving picture(size.width, size.height);
  std::string error;
  auto file = std::make_unique<PendingFile>(path);
  if (!file->Open(&error)) {
    Report(window, "Save Animation", error);
    return false;
  }
  const Sequence sequence = kSequences[filter >= 1 && filter <= 3 ? filter - 1 : 0];
  auto writer = std::make_unique<AnimationWriter>(file->File(), sequence);
  const ExportResult result = RunAnimationProgress(window, *file, *writer, &error);
  // Puts the viewer's state back (if the box ended early) before anything is shown again.
  writer.reset();
  // The window shows the current view again; a cancelled or failed file goes with its pending
  // temporary name.
  InvalidateRect(window, nullptr, FALSE);
  if (result == ExportResult::Failed) {
    file.reset();
    Report(window, "Save Animation", error);
    return false;
  }
  return true;
}

}  // namespace

void ExportSolidCommand(HWND window) {
  // Graph mode shows a flat area: it is offered only in the formats that hold one. A solid is
  // placed for a printer's bed: after the chooser, the placement dialog asks its length and
  // orientation.
  const bool graph = viewSettings.drawMode == kGraphMode;
  const std::string filters = SolidChooserFilters(graph);
  DWORD filter = 1;
  // After a failure the chooser comes back with the name the person gave, to fix or cancel.
  for (std::string path = graph ? "lathora-graph.obj" : "lathora-solid.stl";;) {
    path = AskForFile(window, "Export Solid", filters.data(), filters.size(), path, &filter);
    if (path.empty()) {
      return;
    }
    // The extension decides; a name with none of the formats' takes the format of the filter
    // chosen.
    const SolidFormatDescription* named = SolidFormatOf(path);
    const SolidFormat format = named != nullptr ? named->format : SolidFormatOfFilter(graph, filter);
    const std::optional<SolidPlacement> placement =
        graph ? std::optional<SolidPlacement>(SolidPlacement{}) : AskForSolidPlacement(window);
    if (!placement) {
      return;
    }
    std::string error;
    if (SaveSolid(path, format, *placement, &error)) {
      return;
    }
    Report(window, "Export Solid", error);
  }
}
