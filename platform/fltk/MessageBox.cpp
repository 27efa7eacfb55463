/*
 * Sizes a modal warning box to its text, places it on the screen and blocks until it is closed.
 * The text is measured first, since the window, the button and the position all derive from that
 * result. The button's callback only hides the window, which ends the local event loop.
 */
#include "platform/fltk/MessageBox.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Return_Button.H>
#include <FL/fl_draw.H>

#include <algorithm>

namespace platform::fltk {
namespace {

constexpr int kMargin = 10;
constexpr int kIconSize = 50;
constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 25;
constexpr int kTextMinWidth = 200;
constexpr int kTextMaxWidth = 500;

void Dismiss(Fl_Widget* widget, void*) {
  widget->window()->hide();
}

}  // namespace

void ShowWarningBox(Fl_Window* owner, const char* caption, const char* text) {
  // The text wraps at kTextMaxWidth; a longer word (a long file name) widens the box up to the
  // screen's width.
  int screenX = 0;
  int screenY = 0;
  int screenWidth = 0;
  int screenHeight = 0;
  Fl::screen_work_area(screenX, screenY, screenWidth, screenHeight);
  // fl_measure uses the current font, so this has to match the message label's default font.
  fl_font(FL_HELVETICA, FL_NORMAL_SIZE);
  int textWidth = kTextMaxWidth;
  int textHeight = 0;
  fl_measure(text, textWidth, textHeight);
  // On a 1024-pixel work area the text may take 934, making the box 1014 wide. The lower bound
  // keeps clamp's limits in order.
  const int widest = std::max(kTextMinWidth, screenWidth - 4 * kMargin - kIconSize);
  textWidth = std::clamp(textWidth, kTextMinWidth, widest);
  textHeight = std::max(textHeight, kIconSize);
  const int width = kMargin + kIconSize + kMargin + textWidth + kMargin;
  const int height = kMargin + textHeight + kMargin + kButtonHeight + kMargin;

  // The window lives on the stack and deletes its child widgets when the function returns.
  Fl_Window box(width, height, caption);
  auto* icon = new Fl_Box(kMargin, kMargin, kIconSize, kIconSize, "!");
  icon->box(FL_THIN_UP_BOX);
  icon->labelfont(FL_TIMES_BOLD);
  icon->labelsize(34);
  icon->labelcolor(FL_BLUE);
  auto* message = new Fl_Box(2 * kMargin + kIconSize, kMargin, textWidth, textHeight, text);
  message->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP | FL_ALIGN_CLIP);
  auto* ok = new Fl_Return_Button(width - kMargin - kButtonWidth, height - kMargin - kButtonHeight,
                                  kButtonWidth, kButtonHeight, "OK");
  ok->callback(Dismiss);
  box.end();
  box.set_modal();
  if (owner != nullptr && owner->shown()) {
    // Centred on the owner, but whole on the screen.
    const int x = owner->x() + (owner->w() - width) / 2;
    const int y = owner->y() + (owner->h() - height) / 2;
    // If the box is larger than the work area, max collapses the range and the box starts at the
    // left or top edge.
    box.position(std::clamp(x, screenX, std::max(screenX, screenX + screenWidth - width)),
                 std::clamp(y, screenY, std::max(screenY, screenY + screenHeight - height)));
  } else {
    box.position(screenX + (screenWidth - width) / 2, screenY + (screenHeight - height) / 2);
  }
  box.show();
  while (box.shown()) {
    Fl::wait();
  }
}

}  // namespace platform::fltk
