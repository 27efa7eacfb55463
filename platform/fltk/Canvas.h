// A widget that shows a client image of palette indices in the colours a person sees for them.
// The indices are turned into screen pixels once, when an image arrives; an expose only copies
// the pixels again. Where the X server shares memory with us (a local display) the pixels go
// over in one shared-memory blit, else through fl_draw_image.
#pragma once

#include <FL/Fl_Widget.H>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Win32.h"

namespace platform::fltk {

class Canvas : public Fl_Widget {
 public:
  Canvas(int x, int y, int width, int height);
  ~Canvas() override;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // Takes an image of width x height indices (rows top first) and the colour of every index,
  // and, when the widget is on screen, draws it and waits until the X server has done so.
  // Parts of the image outside the widget are clipped; parts of the widget outside the image
  // stay as they were.
  void Show(const std::uint8_t* indices, int width, int height,
            const std::array<PALETTEENTRY, 256>& colours);
  // Gives the widget a new size; it shows white until the next Show.
  void Resize(int width, int height);

  // What the left mouse button does over the widget, at widget coordinates. Motion without a
  // button held is reported while the pointer is over the widget; after a press on it, motion
  // and the release are reported wherever the pointer goes, at coordinates that may then lie
  // outside the widget.
  enum class Mouse { Press, Move, Release };
  void SetMouse(std::function<void(Mouse, int, int)> handler) { mouse_ = std::move(handler); }

  void draw() override;
  int handle(int event) override;

 private:
  struct SharedImage;
  void Allocate(int width, int height);
  void PutPixels();

  std::function<void(Mouse, int, int)> mouse_;
  std::unique_ptr<SharedImage> shared_;  // null when the display cannot share memory
  std::vector<std::uint8_t> rgb_;        // the fallback's pixels, 3 bytes each
  int lastColumn_ = -1;                  // where the last reported move went
  int lastRow_ = -1;
  int imageWidth_ = 0;
  int imageHeight_ = 0;
};

}  // namespace platform::fltk
