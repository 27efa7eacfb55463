#include "platform/fltk/MenuBar.h"

#include <cstdint>

namespace platform::fltk {

namespace {

// Fl_Menu_::add reads '/' as a submenu separator and '\\' as an escape; captions carry neither
// meaning, so both are escaped.
std::string Escaped(const std::string& caption) {
  std::string escaped;
  for (char c : caption) {
    if (c == '/' || c == '\\') {
      escaped += '\\';
    }
    escaped += c;
  }
  return escaped;
}

}  // namespace

MenuBar::MenuBar(int x, int y, int width, int height, const std::vector<MenuPopupView>& popups,
                 std::function<void(UINT)> onCommand)
    : Fl_Menu_Bar(x, y, width, height), onCommand_(std::move(onCommand)) {
  box(FL_FLAT_BOX);
  down_box(FL_FLAT_BOX);
  for (const MenuPopupView& popup : popups) {
    const std::string title = Escaped(popup.caption);
    int previous = -1;  // the item above, which draws a separator below itself
    for (const MenuItemView& item : popup.items) {
      if (item.commandId == kMenuSeparator) {
        if (previous >= 0) {
          mode(previous, mode(previous) | FL_MENU_DIVIDER);
        }
        continue;
      }
      const std::string path = title + "/" + Escaped(item.caption);
      previous = add(path.c_str(), 0, Picked,
                     reinterpret_cast<void*>(static_cast<std::uintptr_t>(item.commandId)), 0);
    }
  }
  SetChecks(popups);
}

void MenuBar::SetChecked(UINT commandId, bool checked) {
  for (int i = 0; i < size(); ++i) {
    const Fl_Menu_Item& item = menu()[i];
    if (item.label() == nullptr || item.submenu() || item.callback() != Picked ||
        static_cast<UINT>(reinterpret_cast<std::uintptr_t>(item.user_data())) != commandId) {
      continue;
    }
    // An item shows a check box only while it is checked, as a plain menu item does.
    const int others = mode(i) & ~(FL_MENU_TOGGLE | FL_MENU_VALUE);
    mode(i, checked ? others | FL_MENU_TOGGLE | FL_MENU_VALUE : others);
  }
  redraw();
}

void MenuBar::SetChecks(const std::vector<MenuPopupView>& popups) {
  for (const MenuPopupView& popup : popups) {
    for (const MenuItemView& item : popup.items) {
      SetChecked(item.commandId, item.checked);
      SetCaption(item.commandId, item.caption);
    }
  }
}

void MenuBar::SetCaption(UINT commandId, const std::string& caption) {
  for (int i = 0; i < size(); ++i) {
    const Fl_Menu_Item& item = menu()[i];
    if (item.label() == nullptr || item.submenu() || item.callback() != Picked ||
        static_cast<UINT>(reinterpret_cast<std::uintptr_t>(item.user_data())) != commandId ||
        caption == item.label()) {
      continue;
    }
    // The bar copies the text; a caption is shown as it is, '/' and '\\' included.
    replace(i, caption.c_str());
  }
}

void MenuBar::Picked(Fl_Widget* widget, void* data) {
  auto* bar = static_cast<MenuBar*>(widget);
  const auto commandId = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(data));
  if (bar->onCommand_) {
    bar->onCommand_(commandId);
  }
}

}  // namespace platform::fltk
