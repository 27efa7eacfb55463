// A sequence of the viewer as an animated GIF (giflib). Every frame is drawn by the viewer's own
// frame drawing (DrawFrame) into the main VB for the state of that step, so the GIF shows exactly
// what the window shows at each step: same renderer, same palette, same order. The palette is
// the screen's, one global colour table of 256 entries; frames follow each other every
// kAnimationDelay hundredths of a second, and the GIF loops for ever.
//
// Each frame after the first carries only the rectangle where it differs from the one before and
// leaves the rest in place (disposal "do not dispose"), which a decoder composes back into the
// full frame.
//
// Each frame's settings and mesh stand in for the viewer's only while that frame is drawn
// (model/ScopedState.h): the viewer's settings and mesh are never changed. While it is written
// the main VB holds the last frame drawn; when the writer is finished or destroyed the main VB
// holds the current view again (not shown: the caller shows it).
//
// While the caption is shown when the writer starts, every frame carries it under the picture,
// with the numbers of that frame's state; the choice holds for the whole GIF.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "export/FrameImage.h"
#include "export/Sequence.h"
#include "settings/ViewSettings.h"

// The time between frames in hundredths of a second: the paced frame time the viewer's
// display-speed calibration aims at (about 100 ms).
constexpr int kAnimationDelay = 10;

class AnimationWriter {
 public:
  // Starts a GIF of the sequence from the current state into an open file.
  AnimationWriter(std::FILE* file, Sequence sequence);
  AnimationWriter(const AnimationWriter&) = delete;
  AnimationWriter& operator=(const AnimationWriter&) = delete;
  ~AnimationWriter();

  int FrameCount() const { return frameCount_; }
  int FramesWritten() const { return written_; }
  bool Done() const { return written_ == frameCount_; }

  // Draws and writes the next frame. Answers false with the reason when giflib or the file
  // failed; the writer is then finished.
  bool WriteNextFrame(std::string* error);

  // After the last frame: ends the GIF. Before it, the GIF stays incomplete (the caller removes
  // the file). Either way the viewer's state is restored.
  bool Finish(std::string* error);

 private:
  struct Encoder;
  void Restore();

  Sequence sequence_;
  ViewSettings start_;
  bool captioned_ = false;
  int frameCount_ = 0;
  int written_ = 0;
  bool restored_ = false;
  std::unique_ptr<Encoder> encoder_;
  std::vector<std::uint8_t> previous_;
  std::vector<std::uint8_t> current_;
};

enum class ExportResult { Written, Cancelled, Failed };

// Called after each frame with the frames written so far and the total; answering false cancels.
using ProgressCallback = std::function<bool(int written, int total)>;

// The whole GIF at once, reporting progress after every frame. On Cancelled and Failed the file
// holds an incomplete GIF that the caller must discard (a PendingFile left uncommitted).
ExportResult WriteAnimatedGif(std::FILE* file, Sequence sequence,
                              const ProgressCallback& progress, std::string* error);
