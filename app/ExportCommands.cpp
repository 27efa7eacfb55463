#include "app/ExportCommands.h"

#include <memory>
#include <optional>
#include <string>

#include "app/FileChooser.h"
#include "app/MainPicture.h"
#include "app/SaveSize.h"
#include "app/SolidPlacementDialog.h"
#include "app/ViewerWindows.h"
#include "export/AnimationFile.h"
#include "export/FrameImage.h"
#include "export/Saving.h"
#include "files/PendingFile.h"
#include "render/Scene.h"
#include "resources/ResourceIds.h"
#include "settings/ViewSettings.h"

namespace {

// Posted by the progress box to itself for the next frames: the box's own loop keeps serving
// the person (Cancel, the close box) between two of them.
constexpr UINT kWriteNextFrame = WM_APP + 1;
constexpr DWORD kWorkSlice = 40;

void Report(HWND window, const char* caption, const std::string& error) {
  MessageBoxA(window, error.c_str(), caption, MB_OK | MB_ICONWARNING);
}

// The animation being written while the progress box is up.
struct AnimationJob {
  std::unique_ptr<PendingFile> file;
  std::unique_ptr<AnimationWriter> writer;
  ExportResult result = ExportResult::Cancelled;
  std::string error;
};
AnimationJob* runningJob = nullptr;

void ShowProgress(HWND dialog, const AnimationWriter& writer) {
  SendDlgItemMessageA(dialog, resource::kProgressBar, PBM_SETPOS,
                      static_cast<WPARAM>(writer.FramesWritten()), 0);
  const std::string text = "Frame " + std::to_string(writer.FramesWritten()) + " of " +
                           std::to_string(writer.FrameCount()) + " written";
  SetDlgItemTextA(dialog, resource::kProgressText, text.c_str());
}

// Writes frames for about kWorkSlice milliseconds, then shows the progress and lets the box's
// loop run: the person sees the bar move and can cancel at once, and a small mesh is not slowed
// down by a redraw of the box after every frame.
void WriteSomeFrames(HWND dialog, AnimationJob& job) {
  const DWORD start = GetTickCount();
  do {
    if (!job.writer->WriteNextFrame(&job.error)) {
      job.result = ExportResult::Failed;
      EndDialog(dialog, 0);
      return;
    }
  } while (!job.writer->Done() && GetTickCount() - start < kWorkSlice);
  ShowProgress(dialog, *job.writer);
  if (!job.writer->Done()) {
    PostMessageA(dialog, kWriteNextFrame, 0, 0);
    return;
  }
  const bool complete = job.writer->Finish(&job.error) && job.file->Finish(&job.error) &&
                        job.file->Commit(&job.error);
  job.result = complete ? ExportResult::Written : ExportResult::Failed;
  EndDialog(dialog, 0);
}

}  // namespace

INT_PTR AnimationProgressDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  AnimationJob* job = runningJob;
  switch (message) {
    case WM_INITDIALOG:
      if (job != nullptr) {
        SendDlgItemMessageA(dialog, resource::kProgressBar, PBM_SETRANGE32, 0,
                            job->writer->FrameCount());
        ShowProgress(dialog, *job->writer);
        PostMessageA(dialog, kWriteNextFrame, 0, 0);
      }
      return TRUE;
    case kWriteNextFrame:
      if (job != nullptr) {
        WriteSomeFrames(dialog, *job);
      }
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL) {
        if (job != nullptr) {
          job->result = ExportResult::Cancelled;
        }
        EndDialog(dialog, 0);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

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
  AnimationJob job;
  job.file = std::make_unique<PendingFile>(path);
  if (!job.file->Open(&job.error)) {
    Report(window, "Save Animation", job.error);
    return false;
  }
  const Sequence sequence = kSequences[filter >= 1 && filter <= 3 ? filter - 1 : 0];
  job.writer = std::make_unique<AnimationWriter>(job.file->File(), sequence);
  runningJob = &job;
  DialogBoxParamA(viewerWindows.appInstance, MAKEINTRESOURCEA(resource::kAnimationProgressDialog),
                  window, AnimationProgressDialogProc, 0);
  runningJob = nullptr;
  // Puts the viewer's state back (if the box ended early) before anything is shown again.
  job.writer.reset();
  // The window shows the current view again; a cancelled or failed file goes with its pending
  // temporary name.
  InvalidateRect(window, nullptr, FALSE);
  if (job.result == ExportResult::Failed) {
    job.file.reset();
    Report(window, "Save Animation", job.error);
    return false;
  }
  return true;
}

}  // namespace

void ExportSolidCommand(HWND window) {
  // Graph mode shows a flat area: it is offered as OBJ only, as it is. A solid is placed for a
  // printer's bed: after the chooser, the placement dialog asks its length and orientation.
  const bool graph = viewSettings.drawMode == kGraphMode;
  static const char kSolidFilters[] =
      "Binary STL (*.stl)\0*.stl\0"
      "Wavefront OBJ (*.obj)\0*.obj\0";
  static const char kAreaFilters[] = "Wavefront OBJ (*.obj)\0*.obj\0";
  DWORD filter = 1;
  // After a failure the chooser comes back with the name the person gave, to fix or cancel.
  for (std::string path = graph ? "lathora-graph.obj" : "lathora-solid.stl";;) {
    path = graph ? AskForFile(window, "Export Solid", kAreaFilters, sizeof kAreaFilters, path,
                              &filter)
                 : AskForFile(window, "Export Solid", kSolidFilters, sizeof kSolidFilters, path,
                              &filter);
    if (path.empty()) {
      return;
    }
    // The extension decides; a name with neither takes the format of the filter chosen.
    const SolidFormat format =
        SolidFormatOf(path).value_or(graph || filter == 2 ? SolidFormat::Obj : SolidFormat::Stl);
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
