#include "platform/fltk/Canvas.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace platform::fltk {

namespace {

bool attachFailed = false;

int NoteAttachFailure(::Display*, XErrorEvent*) {
  attachFailed = true;
  return 0;
}

// Where a channel's 8 bits go in a pixel of the visual: the mask's lowest set bit, adjusted so
// that the channel's top bit lands on the mask's top bit.
int ChannelShift(unsigned long mask) {
  const int low = std::countr_zero(mask);
  const int bits = std::popcount(mask);
  return low + bits - 8;
}

std::uint32_t Place(std::uint8_t value, int shift) {
  return shift >= 0 ? static_cast<std::uint32_t>(value) << shift
                    : static_cast<std::uint32_t>(value) >> -shift;
}

}  // namespace

// A 32-bit ZPixmap image in a shared-memory segment, for a TrueColor visual.
struct Canvas::SharedImage {
  XImage* image = nullptr;
  XShmSegmentInfo segment{};
  GC gc = nullptr;
  int redShift = 0;
  int greenShift = 0;
  int blueShift = 0;

  ~SharedImage() {
    if (image == nullptr) {
      return;
    }
    XShmDetach(fl_display, &segment);
    XSync(fl_display, False);
    image->data = nullptr;  // the segment is not XImage's to free
    XDestroyImage(image);
    shmdt(segment.shmaddr);
    if (gc != nullptr) {
      XFreeGC(fl_display, gc);
    }
  }

  // Null when the server has no shared memory for us (a remote display, another visual).
  static std::unique_ptr<SharedImage> Create(int width, int height) {
    fl_open_display();
    Visual* visual = fl_visual->visual;
    if (!XShmQueryExtension(fl_display) || fl_visual->c_class != TrueColor ||
        (fl_visual->depth != 24 && fl_visual->depth != 32)) {
      return nullptr;
    }
    auto shared = std::make_unique<SharedImage>();
    XImage* image = XShmCreateImage(fl_display, visual, static_cast<unsigned>(fl_visual->depth),
                                    ZPixmap, nullptr, &shared->segment,
                                    static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (image == nullptr) {
      return nullptr;
    }
    if (image->bits_per_pixel != 32) {
      XDestroyImage(image);
      return nullptr;
    }
    const auto bytes =
        static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(image->height);
    shared->segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (shared->segment.shmid < 0) {
      XDestroyImage(image);
      return nullptr;
    }
    void* address = shmat(shared->segment.shmid, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1)) {
      shmctl(shared->segment.shmid, IPC_RMID, nullptr);
      XDestroyImage(image);
      return nullptr;
    }
    shared->segment.shmaddr = static_cast<char*>(address);
    shared->segment.readOnly = False;
    image->data = shared->segment.shmaddr;

    // A server on another machine refuses the attach asynchronously; catch that error here
    // instead of letting the default handler end the program.
    XSync(fl_display, False);
    attachFailed = false;
    auto* previous = XSetErrorHandler(NoteAttachFailure);
    XShmAttach(fl_display, &shared->segment);
    XSync(fl_display, False);
    XSetErrorHandler(previous);
    // Marked for removal now, so the segment goes away with the last detach even after a crash.
    shmctl(shared->segment.shmid, IPC_RMID, nullptr);
    if (attachFailed) {
      shmdt(shared->segment.shmaddr);
      image->data = nullptr;
      XDestroyImage(image);
      return nullptr;
    }
    shared->image = image;
    shared->redShift = ChannelShift(visual->red_mask);
    shared->greenShift = ChannelShift(visual->green_mask);
    shared->blueShift = ChannelShift(visual->blue_mask);
    return shared;
  }
};

Canvas::Canvas(int x, int y, int width, int height) : Fl_Widget(x, y, width, height) {
  box(FL_NO_BOX);
  Allocate(width, height);
}

void Canvas::Resize(int width, int height) {
  size(width, height);
  Allocate(width, height);
}

// The pixels start white, as a window shows before its first image.
void Canvas::Allocate(int width, int height) {
  shared_.reset();
  rgb_.clear();
  shared_ = SharedImage::Create(width, height);
  if (shared_ == nullptr) {
    rgb_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, 255);
  } else {
    std::fill_n(
        shared_->image->data,
        static_cast<std::size_t>(shared_->image->bytes_per_line) * static_cast<std::size_t>(height),
        static_cast<char>(0xFF));
  }
  imageWidth_ = width;
  imageHeight_ = height;
}

Canvas::~Canvas() = default;

void Canvas::Show(const std::uint8_t* indices, int width, int height,
                  const std::array<PALETTEENTRY, 256>& colours) {
  const int columns = std::min(width, w());
  const int rows = std::min(height, h());
  if (shared_ != nullptr) {
    std::array<std::uint32_t, 256> pixel{};
    for (std::size_t i = 0; i < pixel.size(); ++i) {
      pixel[i] = Place(colours[i].peRed, shared_->redShift) |
                 Place(colours[i].peGreen, shared_->greenShift) |
                 Place(colours[i].peBlue, shared_->blueShift);
    }
    const auto stride = static_cast<std::size_t>(shared_->image->bytes_per_line);
    for (int row = 0; row < rows; ++row) {
      const std::uint8_t* source =
          indices + static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
      auto* target = reinterpret_cast<std::uint32_t*>(shared_->image->data +
                                                      static_cast<std::size_t>(row) * stride);
      // A row like the one above (the background, every row of an enlarged picture's block)
      // is copied rather than looked up again.
      if (row > 0 && std::memcmp(source, source - width, static_cast<std::size_t>(columns)) == 0) {
        std::memcpy(target, reinterpret_cast<const char*>(target) - stride,
                    static_cast<std::size_t>(columns) * sizeof(std::uint32_t));
        continue;
      }
      for (int column = 0; column < columns; ++column) {
        target[column] = pixel[source[column]];
      }
    }
  } else {
    for (int row = 0; row < rows; ++row) {
      const std::uint8_t* source =
          indices + static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
      std::uint8_t* target =
          rgb_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(w()) * 3;
      for (int column = 0; column < columns; ++column) {
        const PALETTEENTRY& colour = colours[source[column]];
        target[3 * column] = colour.peRed;
        target[3 * column + 1] = colour.peGreen;
        target[3 * column + 2] = colour.peBlue;
      }
    }
  }
  imageWidth_ = columns;
  imageHeight_ = rows;
  if (window() != nullptr && window()->shown() && visible_r()) {
    window()->make_current();
    PutPixels();
    XSync(fl_display, False);
  }
}

void Canvas::draw() {
  PutPixels();
  if (shared_ != nullptr) {
    // The server reads shared memory when it runs the request; finish before the pixels can
    // change again.
    XSync(fl_display, False);
  }
}

int Canvas::handle(int event) {
  const int column = Fl::event_x() - x();
  const int row = Fl::event_y() - y();
  const bool inside = column >= 0 && row >= 0 && column < w() && row < h();
  // FLTK folds a burst of motion into one move that it delivers after the other events of the
  // burst, a button release among them. The pointer reached a press or release point by moving
  // there first, so that move is reported before the button.
  // While a button is held, X hands the widget that took the press every motion and the
  // release, wherever the pointer is (an implicit grab): those are reported outside it too, and
  // the core gives them to the window that holds the capture.
  const bool held = event == FL_DRAG || event == FL_RELEASE;
  auto moveHere = [&] {
    if ((inside || held) && mouse_ && (column != lastColumn_ || row != lastRow_)) {
      lastColumn_ = column;
      lastRow_ = row;
      mouse_(Mouse::Move, column, row);
    }
  };
  switch (event) {
    case FL_ENTER:
    case FL_LEAVE:
      return 1;  // asks for FL_MOVE while the pointer is over the canvas
    case FL_PUSH:
      if (Fl::event_button() == FL_LEFT_MOUSE && mouse_) {
        moveHere();
        mouse_(Mouse::Press, column, row);
      }
      return 1;
    case FL_MOVE:
    case FL_DRAG:
      moveHere();
      return 1;
    case FL_RELEASE:
      if (Fl::event_button() == FL_LEFT_MOUSE && mouse_) {
        moveHere();
        mouse_(Mouse::Release, column, row);
      }
      return 1;
    default:
      return Fl_Widget::handle(event);
  }
}

void Canvas::PutPixels() {
  if (shared_ != nullptr) {
    if (shared_->gc == nullptr) {
      shared_->gc = XCreateGC(fl_display, fl_window, 0, nullptr);
    }
    XShmPutImage(fl_display, fl_window, shared_->gc, shared_->image, 0, 0, x(), y(),
                 static_cast<unsigned>(imageWidth_), static_cast<unsigned>(imageHeight_), False);
  } else {
    fl_draw_image(rgb_.data(), x(), y(), imageWidth_, imageHeight_, 3, w() * 3);
  }
}

}  // namespace platform::fltk
