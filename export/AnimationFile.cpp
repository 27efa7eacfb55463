#include "export/AnimationFile.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

#include "measure/Caption.h"
#include "model/Generate.h"
#include "model/ScopedState.h"
#include "render/Picture.h"
#include "render/Scene.h"
#include "settings/ViewerState.h"
#include "settings/ViewSettings.h"

namespace {

// Frames are taken at the size of the picture the renderer draws.
int FrameWidth() {
  return CurrentPicture().width;
}

int FrameHeight() {
  return CurrentPicture().height;
}
constexpr int kColourResolution = 8;

// A short write sets the file's error indicator, which the PendingFile reports when it is
// finished, with the file's name and the system's reason, as for every other format; the
// encoder goes on as if it had been written.
int WriteToFile(GifFileType* gif, const GifByteType* bytes, int length) {
  std::fwrite(bytes, 1, static_cast<std::size_t>(length), static_cast<std::FILE*>(gif->UserData));
  return length;
}

struct Rectangle {
  int left = 0;
  int top = 0;
  int width = 1;
  int height = 1;
};

// The smallest rectangle holding every pixel that differs; a single pixel when none does, since
// a GIF frame cannot be empty.
Rectangle ChangedArea(const std::vector<std::uint8_t>& before,
                      const std::vector<std::uint8_t>& after, int frameHeight) {
  // The bounds start beyond the opposite edges, so the first differing row sets all four; a bottom
  // still at -1 after the loop means that no row differed.
  int top = frameHeight;
  int bottom = -1;
  int left = FrameWidth();
  int right = -1;
  for (int row = 0; row < frameHeight; ++row) {
    const auto width = static_cast<std::size_t>(FrameWidth());
    const std::uint8_t* a = before.data() + static_cast<std::size_t>(row) * width;
    const std::uint8_t* b = after.data() + static_cast<std::size_t>(row) * width;
    if (std::memcmp(a, b, width) == 0) {
      continue;
    }
    top = std::min(top, row);
    bottom = row;
    int first = 0;
    // Neither scan needs a bounds test: memcmp has found a difference in this row, and both stop
    // there at the latest.
    while (a[first] == b[first]) {
      ++first;
    }
    int last = FrameWidth() - 1;
    while (a[last] == b[last]) {
      --last;
    }
    left = std::min(left, first);
    right = std::max(right, last);
  }
  if (bottom < 0) {
    return Rectangle{};
  }
  // The bounds are inclusive, hence the plus one: columns 3 to 5 are 3 wide.
  return Rectangle{left, top, right - left + 1, bottom - top + 1};
}

std::string GifProblem(int code) {
  const char* text = GifErrorString(code);
  return std::string("cannot encode the GIF: ") + (text != nullptr ? text : "unknown error");
}

}  // namespace

struct AnimationWriter::Encoder {
  // Set to null once closed, so Finish and the destructor cannot both close it.
  GifFileType* gif = nullptr;
  bool failed = false;
};

AnimationWriter::AnimationWriter(std::FILE* file, Sequence sequence)
    : sequence_(sequence),
      start_(viewSettings),
      captioned_(viewerState.caption != 0),
      frameCount_(SequenceLength(sequence, viewSettings)),
      encoder_(std::make_unique<Encoder>()) {
  int code = 0;
  encoder_->gif = EGifOpen(file, WriteToFile, &code);
  if (encoder_->gif == nullptr) {
    encoder_->failed = true;
  }
}

// Covers a caller that leaves without Finish; after Finish, the null encoder and restored_ make
// both steps do nothing.
AnimationWriter::~AnimationWriter() {
  if (encoder_->gif != nullptr) {
    int code = 0;
    EGifCloseFile(encoder_->gif, &code);
    encoder_->gif = nullptr;
  }
  Restore();
}

void AnimationWriter::Restore() {
  if (restored_) {
    return;
  }
  restored_ = true;
  // The viewer's settings and mesh were never changed; only the main VB holds a step's picture.
  if (viewerState.mainVBInUse != 0) {
    DrawFrame();
  }
}

bool AnimationWriter::WriteNextFrame(std::string* error) {
  GifFileType* gif = encoder_->gif;
  if (encoder_->failed || gif == nullptr || Done()) {
    *error = "cannot encode the GIF: the encoder is not ready";
    return false;
  }
  const ViewSettings state = SequenceStep(sequence_, start_, written_);
  {
    // The step's own mesh, made and drawn while the viewer's is set aside, whatever the viewer's
    // mesh held (the caller may have changed the settings without generating).
    const ScopedState step(state);
    GenerateVertices();
    if (viewerState.mainVBInUse != 0) {
      DrawFrame();
    }
    if (!ReadMainVB(&current_)) {
      *error = "cannot draw the animation: the main window has no image buffer";
      encoder_->failed = true;
      return false;
    }
  }
  // The caption of each step's own state: the growth's counts and volumes change under it.
  const int frameHeight =
      FrameHeight() +
      (captioned_ ? AppendCaptionStrip(&current_, FrameWidth(), measure::CaptionTextOf(state),
                                       measure::CaptionIntegralOf(state))
                  : 0);

  int code = GIF_OK;
  auto check = [&](int result) {
    if (result == GIF_ERROR && code == GIF_OK) {
      code = gif->Error != 0 ? gif->Error : E_GIF_ERR_WRITE_FAILED;
    }
  };
  Rectangle area{0, 0, FrameWidth(), frameHeight};
  if (written_ == 0) {
    const Palette palette = ScreenPalette();
    GifColorType colours[256];
    for (int i = 0; i < 256; ++i) {
      const Rgb& c = palette[static_cast<std::size_t>(i)];
      colours[i] = GifColorType{c.red, c.green, c.blue};
    }
    ColorMapObject* map = GifMakeMapObject(256, colours);
    EGifSetGifVersion(gif, true);
    check(EGifPutScreenDesc(gif, FrameWidth(), frameHeight, kColourResolution, 0, map));
    GifFreeMapObject(map);
    // The application extension that makes viewers loop the animation for ever (count 0).
    static const GifByteType kLoopName[] = "NETSCAPE2.0";
    static const GifByteType kLoopForever[] = {1, 0, 0};
    check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE));
    check(EGifPutExtensionBlock(gif, 11, kLoopName));
    check(EGifPutExtensionBlock(gif, 3, kLoopForever));
    check(EGifPutExtensionTrailer(gif));
  } else {
    area = ChangedArea(previous_, current_, frameHeight);
  }

  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;
  control.UserInputFlag = false;
  control.DelayTime = kAnimationDelay;
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  const std::size_t length = EGifGCBToExtension(&control, extension);
  check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension));
  check(EGifPutImageDesc(gif, area.left, area.top, area.width, area.height, false, nullptr));
  for (int row = area.top; code == GIF_OK && row < area.top + area.height; ++row) {
    check(EGifPutLine(gif,
                      current_.data() +
                          static_cast<std::size_t>(row * FrameWidth() + area.left),
                      area.width));
  }
  if (code != GIF_OK) {
    *error = GifProblem(code);
    encoder_->failed = true;
    return false;
  }
  std::swap(previous_, current_);
  ++written_;
  return true;
}

bool AnimationWriter::Finish(std::string* error) {
  // A sequence stopped early counts as a failure even when the encoder closes without error.
  bool good = !encoder_->failed && Done();
  if (encoder_->gif != nullptr) {
    int code = 0;
    if (EGifCloseFile(encoder_->gif, &code) == GIF_ERROR && good) {
      *error = GifProblem(code);
      good = false;
    }
    encoder_->gif = nullptr;
  }
  if (!good && error->empty()) {
    *error = "cannot encode the GIF: it is incomplete";
  }
  Restore();
  return good;
}

ExportResult WriteAnimatedGif(std::FILE* file, Sequence sequence,
                              const ProgressCallback& progress, std::string* error) {
  AnimationWriter writer(file, sequence);
  while (!writer.Done()) {
    if (!writer.WriteNextFrame(error)) {
      // Called to close the encoder and restore the view; the reason WriteNextFrame gave survives,
      // because Finish fills in its own only when *error is empty.
      writer.Finish(error);
      return ExportResult::Failed;
    }
    // Asked after the last frame too, so a refusal there still ends as Cancelled.
    if (progress && !progress(writer.FramesWritten(), writer.FrameCount())) {
      writer.Finish(error);
      return ExportResult::Cancelled;
    }
  }
  return writer.Finish(error) ? ExportResult::Written : ExportResult::Failed;
}
