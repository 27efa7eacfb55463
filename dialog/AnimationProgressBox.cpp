#include "dialog/AnimationProgressBox.h"

#include <string>

#include "frame/ViewerWindows.h"
#include "resources/ResourceIds.h"

namespace {

// Posted by the progress box to itself for the next frames: the box's own loop keeps serving
// the person (Cancel, the close box) between two of them.
constexpr UINT kWriteNextFrame = WM_APP + 1;
constexpr DWORD kWorkSlice = 40;

// The animation being written while the progress box is up.
struct AnimationJob {
  PendingFile* file = nullptr;
  AnimationWriter* writer = nullptr;
  ExportResult result = ExportResult::Cancelled;
  std::string* error = nullptr;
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
    if (!job.writer->WriteNextFrame(job.error)) {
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
  const bool complete = job.writer->Finish(job.error) && job.file->Finish(job.error) &&
                        job.file->Commit(job.error);
  job.result = complete ? ExportResult::Written : ExportResult::Failed;
  EndDialog(dialog, 0);
}

}  // namespace

ExportResult RunAnimationProgress(HWND owner, PendingFile& file, AnimationWriter& writer,
                                  std::string* error) {
  AnimationJob job{&file, &writer, ExportResult::Cancelled, error};
  runningJob = &job;
  DialogBoxParamA(viewerWindows.appInstance, MAKEINTRESOURCEA(resource::kAnimationProgressDialog),
                  owner, AnimationProgressDialogProc, 0);
  runningJob = nullptr;
  return job.result;
}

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

