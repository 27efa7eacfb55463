// The widgets of a dialog's controls, one class per kind of control. None keeps state of its
// own that matters: a widget shows the ControlView the core gives it (Show), and hands what a
// person does to the control to the core's input (platform/Input.h). Widgets that FLTK would
// change by themselves (a toggled check) are put back to the core's state at once; the core's
// answer then arrives through Show.
#pragma once

#include <FL/Fl_Group.H>
#include <FL/Fl_Widget.H>

#include "platform/Readback.h"
#include "platform/Win32.h"

namespace platform::fltk {

// A control's widget, whatever its kind.
class ControlWidget {
 public:
  virtual ~ControlWidget() = default;
  virtual Fl_Widget* Widget() = 0;
  // Shows the core's state of the control: text, check, limit, scroll info.
  virtual void Show(const ControlView& view) = 0;
};

// Makes the widget for a control, owned by the current group (which deletes it), placed at the
// control's rectangle moved by (offsetX, offsetY).
ControlWidget* MakeControl(const ControlView& view, int offsetX, int offsetY);

// Places the widget at the control's rectangle moved by (offsetX, offsetY) (a picture keeps its
// bitmap's size) and draws its text at the control's text size (SetDialogTextSize); called again
// whenever the control changed.
void Arrange(ControlWidget* control, const ControlView& view, int offsetX, int offsetY);

// Presses the widget if it is a push button (with defaultOnly, only a default push button);
// answers whether it was one.
bool PressIfButton(Fl_Widget* widget, bool defaultOnly);

// The font of dialogs: a condensed sans serif whose 10-pixel letters fit the layer's base units
// (6 x 13 pixels), as 8-point text does on the original screen. UseDialogFonts installs it.
constexpr Fl_Font kDialogFont = FL_FREE_FONT;
constexpr int kDialogFontSize = kDialogTextPixels;
void UseDialogFonts();

}  // namespace platform::fltk
