// Resources of a program, as data: menus, dialog templates and bitmaps, found by their integer
// ids. The program's own table is installed into the layer once, by the process entry, before
// the entry function runs; CreateWindowExA (class menus), DialogBoxParamA and
// CreateDialogParamA look templates up here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Win32.h"

namespace platform {

struct MenuItemTemplate {
  std::string caption;  // with '&' before the mnemonic
  UINT commandId;
};

// An item with this command id and no caption is a separator line between items: it is never
// chosen, checked or found by its id.
constexpr UINT kMenuSeparator = 0;

struct MenuPopupTemplate {
  std::string caption;
  std::vector<MenuItemTemplate> items;
};

struct MenuTemplate {
  int id;
  std::vector<MenuPopupTemplate> popups;
};

enum class ControlKind {
  GroupBox,      // frame with an optional caption
  Label,         // one-line text, left-aligned
  CentredLabel,  // one-line text, centred
  RadioButton,   // automatic radio button
  CheckBox,      // automatic check box: toggles, then notifies
  PushButton,
  DefaultPushButton,
  Edit,            // edit field; see the flags
  VerticalArrows,  // vertical scroll bar used as an up/down arrow pair
  HorizontalScrollBar,
  Picture,      // shows the bitmap named by bitmapId
  ProgressBar,  // a bar filled in proportion to its position within its range (PBM_ messages)
};

// Control flags.
constexpr std::uint32_t kFirstOfGroup = 1u << 0;
constexpr std::uint32_t kDigitsOnly = 1u << 1;
constexpr std::uint32_t kReadOnly = 1u << 2;
constexpr std::uint32_t kRightAligned = 1u << 3;
constexpr std::uint32_t kBorder = 1u << 4;
constexpr std::uint32_t kSunken = 1u << 5;
// A label that says why what was typed was refused: a display that can announces each new text
// of it as an alert, naming the field that holds the focus then.
constexpr std::uint32_t kRefusal = 1u << 6;

struct ControlTemplate {
  int id;  // -1 for controls without an id
  ControlKind kind;
  std::string caption;
  int x, y, width, height;  // dialog units
  std::uint32_t flags;
  int bitmapId;  // Picture only
};

struct DialogTemplate {
  int id;
  std::string caption;      // empty: no caption bar
  int x, y, width, height;  // dialog units; x, y from the owner's client origin unless centred
  DWORD style;              // WS_CAPTION, WS_SYSMENU, WS_POPUP as the box has them
  bool centred;
  bool modalFrame;
  bool visible;  // shown at creation
  std::string fontName;
  int fontPoints;
  std::vector<ControlTemplate> controls;  // in template order
};

struct BitmapResource {
  int id;
  int width;
  int height;
  std::vector<std::uint8_t> rgb;  // width * height * 3 bytes, rows top first
};

struct ResourceTable {
  std::vector<MenuTemplate> menus;
  std::vector<DialogTemplate> dialogs;
  std::vector<BitmapResource> bitmaps;
};

// Dialog units to pixels with base units of 6 x 13 pixels.
constexpr int DialogUnitsToPixelsX(int units) {
  return units * 6 / 4;
}
constexpr int DialogUnitsToPixelsY(int units) {
  return units * 13 / 8;
}

// The height in pixels of the text of a dialog's controls in the template's font, whose letters
// fit those base units; SetDialogTextSize (platform/Win32.h) takes sizes within the bounds.
constexpr int kDialogTextPixels = 10;
constexpr int kDialogTextPixelsMin = 6;
constexpr int kDialogTextPixelsMax = 96;

// Installs the table the lookups below search; the table must outlive every later call of the
// layer (the program's own is static data). A null table removes it.
void InstallResources(const ResourceTable* table);
const MenuTemplate* FindMenu(int id);
const DialogTemplate* FindDialog(int id);
const BitmapResource* FindBitmap(int id);

// The program's own resources, defined by resources/: menu 101, dialog templates 102 and 105,
// bitmap 110. The process entry installs them before WinMain runs.
const ResourceTable& ProgramResources();

// The program's instance handle, the one the process entry passes to WinMain. Dialog templates
// are found only through it: CreateDialogParamA and DialogBoxParamA refuse any other instance.
HINSTANCE ProgramInstance();

}  // namespace platform
