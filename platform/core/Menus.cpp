// Menu bars made from menu resources, and their check marks.

#include "platform/Display.h"
#include "platform/core/Handles.h"
#include "platform/core/WindowState.h"

namespace platform::core {

// Keeps each menu in a table in State(), which owns it and is keyed by the serial number inside
// its handle. A menu starts as a copy of a template; the Win32 calls then resolve the handle, find
// an item by command id and edit it in place. An edit that changes something tells the display,
// naming the window stored in the menu.
Menu* LookupMenu(HMENU menu) {
  const std::uint32_t serial = HandleSerial(menu, HandleKind::Menu);
  if (serial == 0) {
    return nullptr;
  }
  auto found = State().menus.find(serial);
  return found == State().menus.end() ? nullptr : found->second.get();
}

// Sets only the menu's side of the link: GetMenu finds the menu once the returned handle is stored
// in the window.
HMENU CreateMenuFromTemplate(const MenuTemplate& source, HWND window) {
  const std::uint32_t serial = NextSerial();
  auto menu = std::make_unique<Menu>();
  menu->handle = MakeHandle<HMENU>(HandleKind::Menu, serial);
  menu->window = window;
  for (const MenuPopupTemplate& popup : source.popups) {
    MenuPopupView copy;
    copy.caption = popup.caption;
    for (const MenuItemTemplate& item : popup.items) {
      copy.items.push_back(MenuItemView{item.caption, item.commandId, false});
    }
    menu->popups.push_back(std::move(copy));
  }
  // Read before the move below, which leaves the local pointer null.
  const HMENU handle = menu->handle;
  State().menus.emplace(serial, std::move(menu));
  return handle;
}

void DestroyMenuOf(HWND window) {
  auto& menus = State().menus;
  for (auto it = menus.begin(); it != menus.end();) {
    // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
    it = it->second->window == window ? menus.erase(it) : std::next(it);
  }
}

// If ids repeat, the first in popup order wins. The pointer leads into the popup's vector and must
// not be kept across an erase there.
MenuItemView* FindMenuItem(Menu& menu, UINT commandId) {
  if (commandId == kMenuSeparator) {
    return nullptr;  // separators have no command
  }
  for (MenuPopupView& popup : menu.popups) {
    for (MenuItemView& item : popup.items) {
      if (item.commandId == commandId) {
        return &item;
      }
    }
  }
  return nullptr;
}

}  // namespace platform::core

HMENU GetMenu(HWND window) {
  const platform::core::Window* found = platform::core::LookupFrame(window);
  return found != nullptr ? found->menu : nullptr;
}

// Checking an unchecked item returns 0 (MF_UNCHECKED); repeating the call returns 8 (MF_CHECKED)
// and leaves the display alone. Failure therefore needs a value other than 0.
DWORD CheckMenuItem(HMENU menu, UINT commandId, UINT check) {
  constexpr DWORD kNoItem = 0xFFFFFFFFu;
  platform::core::Menu* found = platform::core::LookupMenu(menu);
  // Items are found by command id only; positions are not offered.
  if (found == nullptr || (check & ~MF_CHECKED) != MF_BYCOMMAND) {
    return kNoItem;
  }
  platform::MenuItemView* item = platform::core::FindMenuItem(*found, commandId);
  if (item == nullptr) {
    return kNoItem;
  }
  const DWORD previous = item->checked ? MF_CHECKED : MF_UNCHECKED;
  const bool checked = (check & MF_CHECKED) != 0;
  if (item->checked != checked) {
    item->checked = checked;
    platform::CurrentDisplay().MenuChanged(found->window);
  }
  return previous;
}

// Only the caption can change: a new id is refused, and the check mark stays as it was.
BOOL ModifyMenuA(HMENU menu, UINT commandId, UINT flags, UINT_PTR newId, LPCSTR text) {
  platform::core::Menu* found = platform::core::LookupMenu(menu);
  if (found == nullptr || flags != (MF_BYCOMMAND | MF_STRING) || newId != commandId ||
      text == nullptr) {
    return FALSE;
  }
  platform::MenuItemView* item = platform::core::FindMenuItem(*found, commandId);
  if (item == nullptr) {
    return FALSE;
  }
  if (item->caption != text) {
    item->caption = text;
    platform::CurrentDisplay().MenuChanged(found->window);
  }
  return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT commandId, UINT flags) {
  platform::core::Menu* found = platform::core::LookupMenu(menu);
  if (found == nullptr || flags != MF_BYCOMMAND || commandId == platform::kMenuSeparator) {
    return FALSE;
  }
  for (platform::MenuPopupView& popup : found->popups) {
    for (auto item = popup.items.begin(); item != popup.items.end(); ++item) {
      if (item->commandId == commandId) {
        // This invalidates the loop's iterators, hence the immediate return. A popup that loses
        // its last item stays in the bar.
        popup.items.erase(item);
        platform::CurrentDisplay().MenuChanged(found->window);
        return TRUE;
      }
    }
  }
  return FALSE;
}
