// Reading the window system as a person would see it: for displays, which show it, and for
// tests. Nothing here changes state. Every function refuses a null, stale or foreign handle with
// an empty answer. Included by platform/Readback.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Resources.h"
#include "platform/Win32.h"

namespace platform {

enum class WindowKind {
  TopLevel,        // no owner and no WS_POPUP
  Popup,           // WS_POPUP, usually owned
  ModelessDialog,  // CreateDialogParamA
  ModalDialog,     // DialogBoxParamA
  Control,         // a control of a dialog
};

// The character limit of an edit field that was never limited.
constexpr int kNoTextLimit = 30000;

struct MenuItemView {
  std::string caption;  // with '&' before the mnemonic
  UINT commandId = 0;
  bool checked = false;
};

struct MenuPopupView {
  std::string caption;
  std::vector<MenuItemView> items;
};

struct WindowView {
  HWND handle = nullptr;
  WindowKind kind = WindowKind::TopLevel;
  std::string className;  // empty for dialogs
  std::string caption;
  DWORD style = 0;  // as created; an overlapped window has caption and border implied
  bool hasCaption = false;
  bool hasCloseBox = false;
  RECT outer{};          // screen coordinates
  POINT clientOrigin{};  // screen coordinates of client (0, 0)
  int clientWidth = 0;
  int clientHeight = 0;
  bool visible = false;
  bool enabled = true;  // false while a modal dialog it owns runs
  bool active = false;
  HWND owner = nullptr;
  int templateId = 0;               // dialogs: the template's id
  std::vector<MenuPopupView> menu;  // empty: no menu bar
};

struct ControlView {
  HWND handle = nullptr;
  HWND dialog = nullptr;
  ControlKind kind = ControlKind::Label;
  int id = -1;
  std::string text;         // caption of buttons and labels, contents of edit fields
  std::string mathml;       // a label's words as MathML (SetDlgItemMathML), empty for none
  RECT rect{};              // pixels, in the dialog's client coordinates
  std::uint32_t flags = 0;  // the template's kFirstOfGroup, kDigitsOnly, ...
  bool checked = false;
  int limit = kNoTextLimit;
  int selectionStart = 0;  // an edit field's selection, counted from 0; the caret when equal
  int selectionEnd = 0;
  int scrollMin = 0;
  int scrollMax = 0;
  UINT scrollPage = 0;
  int scrollPos = 0;
  int bitmapId = 0;
  bool focused = false;  // the dialog's focus control
  bool isDefault = false;  // the button Enter presses in its dialog
  int textSize = kDialogTextPixels;  // height of its text in pixels: its dialog's (SetDialogTextSize)
};

// Every window that is not a control, in the order of creation.
std::vector<HWND> AllWindows();
std::optional<WindowView> DescribeWindow(HWND window);
// The controls of a dialog, in template order.
std::vector<ControlView> DialogControls(HWND dialog);
std::optional<ControlView> DescribeControl(HWND control);
bool HasUpdateRegion(HWND window);
HWND ActiveWindow();
// The window whose modal loop runs now (the innermost), null when none.
HWND ModalDialog();

}  // namespace platform
