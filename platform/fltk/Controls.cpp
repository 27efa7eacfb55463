#include "platform/fltk/Controls.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Repeat_Button.H>
#include <FL/Fl_Round_Button.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "platform/Input.h"
#include "platform/fltk/Rect.h"

namespace platform::fltk {

namespace {

void UseDialogFont(Fl_Widget* widget) {
  widget->labelfont(kDialogFont);
  widget->labelsize(kDialogFontSize);
}

// FLTK lets a key that the focused widget does not take press every button whose label marks
// that letter with '&', with Alt or without. A stray letter typed while the focus is on a
// button would then press one; a mnemonic works with Alt only, as on every desktop.
bool StrayMnemonic(int event) {
  return event == FL_SHORTCUT && (Fl::event_state() & FL_ALT) == 0;
}

// A frame with its caption set into the top edge.
class GroupFrame final : public Fl_Widget, public ControlWidget {
 public:
  GroupFrame(int x, int y, int width, int height) : Fl_Widget(x, y, width, height) {
    UseDialogFont(this);
  }
  Fl_Widget* Widget() override { return this; }
  void Show(const ControlView& view) override {
    copy_label(view.text.c_str());
    redraw();
  }
  void draw() override {
    const int top = y() + labelsize() / 2;
    fl_draw_box(FL_ENGRAVED_FRAME, x(), top, w(), h() - (top - y()), FL_BACKGROUND_COLOR);
    if (label() == nullptr || label()[0] == '\0') {
      return;
    }
    fl_font(labelfont(), labelsize());
    int textWidth = 0;
    int textHeight = 0;
    fl_measure(label(), textWidth, textHeight, 0);
    const int left = x() + 6;
    fl_color(FL_BACKGROUND_COLOR);
    fl_rectf(left, y(), textWidth + 4, textHeight);
    fl_color(active_r() ? labelcolor() : fl_inactive(labelcolor()));
    fl_draw(label(), left + 2, y(), textWidth, textHeight, FL_ALIGN_LEFT | FL_ALIGN_TOP, nullptr,
            1);
  }
};

// Text, left-aligned or centred. A label tall enough for two lines wraps a text wider than
// itself; one-line labels draw their text on one line, as it is.
class Label final : public Fl_Box, public ControlWidget {
 public:
  Label(int x, int y, int width, int height, bool centred) : Fl_Box(x, y, width, height) {
    box(FL_NO_BOX);
    UseDialogFont(this);
    const bool lines = height >= 2 * kDialogFontSize;
    align(FL_ALIGN_INSIDE | FL_ALIGN_TOP | (lines ? FL_ALIGN_WRAP : 0) |
          (centred ? 0 : FL_ALIGN_LEFT));
  }
  Fl_Widget* Widget() override { return this; }
  void Show(const ControlView& view) override {
    copy_label(view.text.c_str());
    redraw();
  }
};

// Radio buttons and check boxes: the click goes to the core, the mark is the core's.
template <typename Base>
class Checkable final : public Base, public ControlWidget {
 public:
  Checkable(int x, int y, int width, int height, const ControlView& view)
      : Base(x, y, width, height), dialog_(view.dialog), id_(view.id) {
    UseDialogFont(this);
    this->type(FL_TOGGLE_BUTTON);
    this->callback(Toggled, this);
    this->when(FL_WHEN_CHANGED);
  }
  Fl_Widget* Widget() override { return this; }
  void Show(const ControlView& view) override {
    this->copy_label(view.text.c_str());
    checked_ = view.checked;
    this->value(checked_ ? 1 : 0);
  }
  int handle(int event) override { return StrayMnemonic(event) ? 0 : Base::handle(event); }

 private:
  static void Toggled(Fl_Widget*, void* data) {
    auto* self = static_cast<Checkable*>(data);
    self->value(self->checked_ ? 1 : 0);
    input::ClickControl(self->dialog_, self->id_);
  }
  HWND dialog_;
  int id_;
  bool checked_ = false;
};

class PushButton final : public Fl_Button, public ControlWidget {
 public:
  PushButton(int x, int y, int width, int height, const ControlView& view)
      : Fl_Button(x, y, width, height),
        isDefault_(view.isDefault),
        dialog_(view.dialog),
        id_(view.id) {
    UseDialogFont(this);
    callback(Pushed, this);
  }
  Fl_Widget* Widget() override { return this; }
  void Show(const ControlView& view) override { copy_label(view.text.c_str()); }
  bool IsDefault() const { return isDefault_; }
  void Press() { input::ClickControl(dialog_, id_); }
  int handle(int event) override { return StrayMnemonic(event) ? 0 : Fl_Button::handle(event); }
  void draw() override {
    Fl_Button::draw();
    // The dark outline tells a person which button Enter presses: one per dialog at most,
    // however many the template gave the default style.
    if (isDefault_) {
      fl_color(FL_BLACK);
      fl_rect(x(), y(), w(), h());
    }
  }

 private:
  static void Pushed(Fl_Widget*, void* data) { static_cast<PushButton*>(data)->Press(); }
  bool isDefault_;
  HWND dialog_;
  int id_;
};

// An edit field. Digits-only fields refuse every other character. The whole text goes to the
// core after every change, which keeps it within the field's character limit.
class EditField final : public Fl_Input, public ControlWidget {
 public:
  EditField(int x, int y, int width, int height, const ControlView& view)
      : Fl_Input(x, y, width, height),
        digitsOnly_((view.flags & kDigitsOnly) != 0),
        dialog_(view.dialog),
        id_(view.id) {
    UseDialogFont(this);
    textfont(kDialogFont);
    textsize(kDialogFontSize);
    box(FL_DOWN_BOX);
    callback(Edited, this);
    when(FL_WHEN_CHANGED);
  }
  Fl_Widget* Widget() override { return this; }
  // The widget takes text beyond the field's limit: the core cuts it there and tells the
  // program (EN_MAXTEXT), and the widget then shows what the core kept.
  void Show(const ControlView& view) override {
    // While the core takes the person's own edit, the widget already shows it.
    if (!editing_ && view.text != value()) {
      value(view.text.c_str());
    }
    // The program put the focus here (SetFocus) or moved the caret (EM_SETSEL): the widget takes
    // both, so that the person types where the program points.
    if (!editing_ && view.focused &&
        (Fl::focus() != this || view.selectionStart != shownStart_ ||
         view.selectionEnd != shownEnd_)) {
      take_focus();
      position(view.selectionEnd, view.selectionStart);
    }
    shownStart_ = view.selectionStart;
    shownEnd_ = view.selectionEnd;
  }
  int handle(int event) override {
    if (digitsOnly_ && event == FL_KEYBOARD && !(Fl::event_state() & (FL_CTRL | FL_ALT))) {
      const char* typed = Fl::event_text();
      if (typed != nullptr && typed[0] != '\0' && typed[1] == '\0' &&
          std::isprint(static_cast<unsigned char>(typed[0])) &&
          !std::isdigit(static_cast<unsigned char>(typed[0]))) {
        fl_beep();
        return 1;  // taken, so it does not reach a button's mnemonic either
      }
    }
    if (digitsOnly_ && event == FL_PASTE) {
      const char* pasted = Fl::event_text();
      for (int i = 0; i < Fl::event_length(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(pasted[i]))) {
          fl_beep();
          return 1;
        }
      }
    }
    return Fl_Input::handle(event);
  }

 private:
  static void Edited(Fl_Widget*, void* data) {
    auto* self = static_cast<EditField*>(data);
    self->editing_ = true;
    input::ReplaceText(self->dialog_, self->id_, self->value());
    self->editing_ = false;
    // Whatever the core refused comes off the widget again.
    if (const auto view = DescribeControl(GetDlgItem(self->dialog_, self->id_))) {
      self->Show(*view);
    }
  }
  bool editing_ = false;
  int shownStart_ = 0;
  int shownEnd_ = 0;
  bool digitsOnly_;
  HWND dialog_;
  int id_;
};

// A read-only field: bordered text the person cannot change, aligned as the template says.
class ReadOnlyField final : public Fl_Box, public ControlWidget {
 public:
  ReadOnlyField(int x, int y, int width, int height, bool rightAligned)
      : Fl_Box(x, y, width, height) {
    box(FL_DOWN_BOX);
    color(FL_BACKGROUND_COLOR);
    UseDialogFont(this);
    align(FL_ALIGN_INSIDE | FL_ALIGN_CLIP | (rightAligned ? FL_ALIGN_RIGHT : FL_ALIGN_LEFT));
  }
  Fl_Widget* Widget() override { return this; }
  void Show(const ControlView& view) override {
    // A trailing space keeps right-aligned text off the border.
    copy_label((view.text + " ").c_str());
    redraw();
  }
};

// One arrow of a pair: a step when pressed, and again and again while held.
class ArrowButton final : public Fl_Repeat_Button {
 public:
  ArrowButton(int x, int y, int width, int height, const char* symbol, input::Arrow arrow,
              const ControlView& view)
      : Fl_Repeat_Button(x, y, width, height, symbol),
        arrow_(arrow),
        dialog_(view.dialog),
        id_(view.id) {
    labelsize(std::max(6, height - 6));
    labeltype(FL_SYMBOL_LABEL);
    callback(Stepped, this);
    visible_focus(0);
  }

 private:
  static void Stepped(Fl_Widget*, void* data) {
    auto* self = static_cast<ArrowButton*>(data);
    input::PressArrow(self->dialog_, self->id_, self->arrow_);
  }
  input::Arrow arrow_;
  HWND dialog_;
  int id_;
};

// A vertical scroll bar used as an up/down arrow pair: the upper half steps up, the lower down.
class ArrowPair final : public Fl_Group, public ControlWidget {
 public:
  ArrowPair(int x, int y, int width, int height, const ControlView& view)
      : Fl_Group(x, y, width, height) {
    const int upper = height / 2;
    new ArrowButton(x, y, width, upper, "@8>", input::Arrow::Up, view);
    new ArrowButton(x, y + upper, width, height - upper, "@2>", input::Arrow::Down, view);
    end();
  }
  Fl_Widget* Widget() override { return this; }
  void Show(const ControlView&) override {}
};

// A horizontal scroll bar that never moves itself: it reports line, page and thumb codes, and
// shows the position the core sets.
class HorizontalBar final : public Fl_Widget, public ControlWidget {
 public:
  HorizontalBar(int x, int y, int width, int height, const ControlView& view)
      : Fl_Widget(x, y, width, height), dialog_(view.dialog), id_(view.id) {
    box(FL_DOWN_BOX);
    color(fl_lighter(FL_BACKGROUND_COLOR));
  }
  ~HorizontalBar() override { Fl::remove_timeout(Repeat, this); }
  Fl_Widget* Widget() override { return this; }
  void Show(const ControlView& view) override {
    min_ = view.scrollMin;
    max_ = view.scrollMax;
    page_ = static_cast<int>(view.scrollPage);
    position_ = view.scrollPos;
    redraw();
  }

  void draw() override {
    const int arrow = ArrowWidth();
    fl_draw_box(FL_FLAT_BOX, x(), y(), w(), h(), color());
    DrawArrow(x(), "@<", pressed_ == Zone::LineLeft);
    DrawArrow(x() + w() - arrow, "@>", pressed_ == Zone::LineRight);
    int thumbLeft = 0;
    int thumbWidth = 0;
    Thumb(tracking_ ? trackPosition_ : position_, thumbLeft, thumbWidth);
    if (thumbWidth > 0) {
      fl_draw_box(FL_UP_BOX, thumbLeft, y(), thumbWidth, h(), FL_BACKGROUND_COLOR);
    }
  }

  int handle(int event) override {
    switch (event) {
      case FL_PUSH: {
        if (Fl::event_button() != FL_LEFT_MOUSE) {
          return 0;
        }
        pressed_ = ZoneAt(Fl::event_x());
        if (pressed_ == Zone::Thumb) {
          int thumbLeft = 0;
          int thumbWidth = 0;
          Thumb(position_, thumbLeft, thumbWidth);
          tracking_ = true;
          grab_ = Fl::event_x() - thumbLeft;
          trackPosition_ = position_;
        } else if (pressed_ != Zone::Outside) {
          SendZone();
          Fl::add_timeout(0.4, Repeat, this);
        }
        redraw();
        return 1;
      }
      case FL_DRAG:
        if (tracking_) {
          const int position = PositionAt(Fl::event_x() - grab_);
          if (position != trackPosition_) {
            trackPosition_ = position;
            input::ScrollHorizontal(dialog_, id_, SB_THUMBTRACK, position);
            redraw();
          }
        }
        return 1;
      case FL_RELEASE:
        Fl::remove_timeout(Repeat, this);
        if (tracking_) {
          tracking_ = false;
          input::ScrollHorizontal(dialog_, id_, SB_THUMBPOSITION, trackPosition_);
        }
        pressed_ = Zone::Outside;
        redraw();
        return 1;
      default:
        return Fl_Widget::handle(event);
    }
  }

 private:
  enum class Zone { Outside, LineLeft, LineRight, PageLeft, PageRight, Thumb };

  int ArrowWidth() const { return std::min(h(), w() / 3); }

  void DrawArrow(int left, const char* symbol, bool down) {
    const int arrow = ArrowWidth();
    fl_draw_box(down ? FL_DOWN_BOX : FL_UP_BOX, left, y(), arrow, h(), FL_BACKGROUND_COLOR);
    fl_color(FL_BLACK);
    fl_draw_symbol(symbol, left + 2, y() + 2, arrow - 4, h() - 4, FL_BLACK);
  }

  // The last position the thumb can take: the page's right edge at the range's end.
  int LastPosition() const { return std::max(min_, max_ - std::max(page_, 1) + 1); }

  void Thumb(int position, int& left, int& width) const {
    const int arrow = ArrowWidth();
    const int trough = w() - 2 * arrow;
    const int span = max_ - min_ + 1;
    if (trough <= 0 || span <= 0) {
      left = 0;
      width = 0;
      return;
    }
    width = std::clamp(trough * std::max(page_, 1) / span, std::min(8, trough), trough);
    const int travel = trough - width;
    const int positions = LastPosition() - min_;
    const int offset = positions > 0 ? (position - min_) * travel / positions : 0;
    left = x() + arrow + std::clamp(offset, 0, travel);
  }

  int PositionAt(int thumbLeft) const {
    int left = 0;
    int width = 0;
    Thumb(min_, left, width);
    const int travel = w() - 2 * ArrowWidth() - width;
    const int positions = LastPosition() - min_;
    if (travel <= 0 || positions <= 0) {
      return min_;
    }
    const int offset = std::clamp(thumbLeft - left, 0, travel);
    return min_ + (offset * positions + travel / 2) / travel;
  }

  Zone ZoneAt(int pointerX) const {
    const int arrow = ArrowWidth();
    if (pointerX < x() + arrow) {
      return Zone::LineLeft;
    }
    if (pointerX >= x() + w() - arrow) {
      return Zone::LineRight;
    }
    int left = 0;
    int width = 0;
    Thumb(position_, left, width);
    if (pointerX < left) {
      return Zone::PageLeft;
    }
    if (pointerX >= left + width) {
      return Zone::PageRight;
    }
    return Zone::Thumb;
  }

  void SendZone() {
    switch (pressed_) {
      case Zone::LineLeft:
        input::ScrollHorizontal(dialog_, id_, SB_LINELEFT);
        break;
      case Zone::LineRight:
        input::ScrollHorizontal(dialog_, id_, SB_LINERIGHT);
        break;
      case Zone::PageLeft:
        input::ScrollHorizontal(dialog_, id_, SB_PAGELEFT);
        break;
      case Zone::PageRight:
        input::ScrollHorizontal(dialog_, id_, SB_PAGERIGHT);
        break;
      default:
        break;
    }
  }

  // Held arrows and trough keep scrolling, as a scroll bar does.
  static void Repeat(void* data) {
    auto* self = static_cast<HorizontalBar*>(data);
    self->SendZone();
    Fl::repeat_timeout(0.05, Repeat, data);
  }

  HWND dialog_;
  int id_;
  int min_ = 0;
  int max_ = 0;
  int page_ = 0;
  int position_ = 0;
  Zone pressed_ = Zone::Outside;
  bool tracking_ = false;
  int grab_ = 0;
  int trackPosition_ = 0;
};

// A picture with a sunken border, at the size of its bitmap.
class Picture final : public Fl_Box, public ControlWidget {
 public:
  Picture(int x, int y, int width, int height, int bitmapId) : Fl_Box(x, y, width, height) {
    box(FL_DOWN_FRAME);
    const BitmapResource* bitmap = FindBitmap(bitmapId);
    if (bitmap != nullptr && bitmap->rgb.size() == static_cast<std::size_t>(bitmap->width) *
                                                       static_cast<std::size_t>(bitmap->height) *
                                                       3) {
      image_ = std::make_unique<Fl_RGB_Image>(bitmap->rgb.data(), bitmap->width, bitmap->height, 3);
      // The control takes the bitmap's size, as a picture control does, plus its border.
      size(bitmap->width + 2 * Fl::box_dx(box()), bitmap->height + 2 * Fl::box_dy(box()));
      image(image_.get());
    }
  }
  Fl_Widget* Widget() override { return this; }
  void Show(const ControlView&) override {}

 private:
  std::unique_ptr<Fl_RGB_Image> image_;
};

// A bar filled in proportion to the position within the range; nothing to click.
class ProgressBar final : public Fl_Progress, public ControlWidget {
 public:
  ProgressBar(int x, int y, int width, int height) : Fl_Progress(x, y, width, height) {
    box(FL_DOWN_BOX);
    color(FL_BACKGROUND2_COLOR, FL_SELECTION_COLOR);
  }
  Fl_Widget* Widget() override { return this; }
  void Show(const ControlView& view) override {
    minimum(static_cast<float>(view.scrollMin));
    maximum(static_cast<float>(std::max(view.scrollMax, view.scrollMin + 1)));
    value(static_cast<float>(view.scrollPos));
  }
};

}  // namespace

void UseDialogFonts() {
  Fl::set_font(kDialogFont, " DejaVu Sans Condensed");
}

ControlWidget* MakeControl(const ControlView& view, int offsetX, int offsetY) {
  const int x = static_cast<int>(view.rect.left) + offsetX;
  const int y = static_cast<int>(view.rect.top) + offsetY;
  const int width = Width(view.rect);
  const int height = Height(view.rect);
  ControlWidget* made = nullptr;
  switch (view.kind) {
    case ControlKind::GroupBox:
      made = new GroupFrame(x, y, width, height);
      break;
    case ControlKind::Label:
    case ControlKind::CentredLabel:
      made = new Label(x, y, width, height, view.kind == ControlKind::CentredLabel);
      break;
    case ControlKind::RadioButton:
      made = new Checkable<Fl_Round_Button>(x, y, width, height, view);
      break;
    case ControlKind::CheckBox:
      made = new Checkable<Fl_Check_Button>(x, y, width, height, view);
      break;
    case ControlKind::PushButton:
    case ControlKind::DefaultPushButton:
      made = new PushButton(x, y, width, height, view);
      break;
    case ControlKind::Edit:
      if ((view.flags & kReadOnly) != 0) {
        made = new ReadOnlyField(x, y, width, height, (view.flags & kRightAligned) != 0);
      } else {
        made = new EditField(x, y, width, height, view);
      }
      break;
    case ControlKind::VerticalArrows:
      made = new ArrowPair(x, y, width, height, view);
      break;
    case ControlKind::HorizontalScrollBar:
      made = new HorizontalBar(x, y, width, height, view);
      break;
    case ControlKind::Picture:
      made = new Picture(x, y, width, height, view.bitmapId);
      break;
    case ControlKind::ProgressBar:
      made = new ProgressBar(x, y, width, height);
      break;
  }
  made->Show(view);
  Arrange(made, view, offsetX, offsetY);
  return made;
}

void Arrange(ControlWidget* control, const ControlView& view, int offsetX, int offsetY) {
  Fl_Widget* widget = control->Widget();
  const int x = static_cast<int>(view.rect.left) + offsetX;
  const int y = static_cast<int>(view.rect.top) + offsetY;
  // A picture keeps its bitmap's size wherever it is placed.
  const int width = view.kind == ControlKind::Picture ? widget->w() : Width(view.rect);
  const int height = view.kind == ControlKind::Picture ? widget->h() : Height(view.rect);
  if (widget->x() != x || widget->y() != y || widget->w() != width || widget->h() != height) {
    widget->resize(x, y, width, height);
  }
  // Arrows draw symbols sized to their buttons, which the resize has scaled already.
  if (view.kind == ControlKind::VerticalArrows || widget->labelsize() == view.textSize) {
    return;
  }
  widget->labelsize(view.textSize);
  if (auto* field = dynamic_cast<Fl_Input*>(widget)) {
    field->textsize(view.textSize);
  }
  widget->redraw();
}

bool PressIfButton(Fl_Widget* widget, bool defaultOnly) {
  auto* button = dynamic_cast<PushButton*>(widget);
  if (button == nullptr || (defaultOnly && !button->IsDefault())) {
    return false;
  }
  button->Press();
  return true;
}

}  // namespace platform::fltk
