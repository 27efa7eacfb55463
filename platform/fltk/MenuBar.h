// The menu bar of a main window, built from the popups and items of its menu. The '&' of a
// caption marks the mnemonic: Alt with that letter opens a popup, the letter alone picks an
// item of the open popup. Picking an item hands its command id to the callback; check marks are
// the core's, set through SetChecked, never toggled here.
#pragma once

#include <FL/Fl_Menu_Bar.H>

#include <functional>
#include <string>
#include <vector>

#include "platform/Readback.h"
#include "platform/Win32.h"

namespace platform::fltk {

class MenuBar : public Fl_Menu_Bar {
 public:
  MenuBar(int x, int y, int width, int height, const std::vector<MenuPopupView>& popups,
          std::function<void(UINT)> onCommand);

  // Shows the check marks and the texts the core holds for the items.
  void SetChecks(const std::vector<MenuPopupView>& popups);
  // Shows a new text for the item with this command id.
  void SetCaption(UINT commandId, const std::string& caption);
  // Shows or removes the check mark of the item with this command id.
  void SetChecked(UINT commandId, bool checked);

 private:
  static void Picked(Fl_Widget* widget, void* data);

  std::function<void(UINT)> onCommand_;
};

// Height of the bar in pixels, so that windows can place their client area below it.
constexpr int kMenuBarHeight = 24;

}  // namespace platform::fltk
