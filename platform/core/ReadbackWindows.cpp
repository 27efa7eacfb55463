// Reading the window system for displays and tests.

#include "platform/ReadbackWindows.h"

#include "platform/ClientImage.h"
#include "platform/core/WindowRegistry.h"
#include "platform/core/WindowState.h"

namespace platform {
namespace {

// Focus, default button and text size belong to the dialog, not the control, so they are looked up
// through control.owner; if that lookup fails, the control counts as unfocused and gets the
// default text size.
ControlView ViewOf(const core::Window& control) {
  ControlView view;
  view.handle = control.handle;
  view.dialog = control.owner;
  view.kind = control.control.kind;
  view.id = control.control.id;
  view.text = control.control.text;
  view.mathml = control.control.mathml;
  view.rect = control.outer;
  view.flags = control.control.flags;
  view.checked = control.control.checked;
  view.limit = control.control.limit;
  view.selectionStart = control.control.selectionStart;
  view.selectionEnd = control.control.selectionEnd;
  view.scrollMin = control.control.scrollMin;
  view.scrollMax = control.control.scrollMax;
  view.scrollPage = control.control.scrollPage;
  view.scrollPos = control.control.scrollPos;
  view.bitmapId = control.control.bitmapId;
  const core::Window* dialog = core::LookupFrame(control.owner);
  view.focused = dialog != nullptr && dialog->focus == control.handle;
  view.isDefault = core::DefaultButton(control.owner) == control.handle;
  view.textSize = dialog != nullptr ? dialog->textSize : kDialogTextPixels;
  return view;
}

}  // namespace

const ClientImage* ShownClientImage(HWND window) {
  return core::FindClientImage(window);
}

std::vector<HWND> AllWindows() {
  return core::TopLevelWindows();
}

// Answers for frames only: a control's handle gives nullopt, just as a stale one does, and goes to
// DescribeControl instead.
std::optional<WindowView> DescribeWindow(HWND handle) {
  const core::Window* window = core::LookupFrame(handle);
  if (window == nullptr) {
    return std::nullopt;
  }
  WindowView view;
  view.handle = window->handle;
  view.kind = window->kind;
  view.className = window->className;
  view.caption = window->caption;
  view.style = window->style;
  // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared: a popup with
  // WS_BORDER alone has no caption, while a window without WS_POPUP counts as captioned whatever
  // its other bits.
  view.hasCaption = (window->style & WS_POPUP) == 0 || (window->style & WS_CAPTION) == WS_CAPTION;
  view.hasCloseBox = view.hasCaption && (window->style & WS_SYSMENU) != 0;
  view.outer = window->outer;
  view.clientOrigin = window->clientOrigin;
  view.clientWidth = window->clientWidth;
  view.clientHeight = window->clientHeight;
  view.visible = window->visible;
  view.enabled = window->enabled;
  view.active = core::State().active == handle;
  view.owner = window->owner;
  view.templateId = window->templateId;
  if (const core::Menu* menu = core::LookupMenu(window->menu)) {
    view.menu = menu->popups;
  }
  return view;
}

// Views come in the order of the dialog's control list; a handle in it that no longer resolves is
// skipped, so the result can be shorter than the list. An unknown dialog gives an empty result.
std::vector<ControlView> DialogControls(HWND dialog) {
  std::vector<ControlView> result;
  const core::Window* window = core::LookupFrame(dialog);
  if (window == nullptr) {
    return result;
  }
  for (HWND handle : window->controls) {
    if (const core::Window* control = core::Lookup(handle)) {
      result.push_back(ViewOf(*control));
    }
  }
  return result;
}

// Lookup also finds frames, so the kind is checked before the record is read as a control.
std::optional<ControlView> DescribeControl(HWND handle) {
  const core::Window* control = core::Lookup(handle);
  if (control == nullptr || control->kind != WindowKind::Control) {
    return std::nullopt;
  }
  return ViewOf(*control);
}

// Turns true when a visible window is invalidated and false again at BeginPaint, or at a
// ValidateRect that covers the whole bounding rectangle.
bool HasUpdateRegion(HWND handle) {
  const core::Window* window = core::LookupFrame(handle);
  return window != nullptr && window->hasUpdate;
}

HWND ActiveWindow() {
  return core::State().active;
}

// With dialogs nested, the last entry is the innermost one, whose loop is running now; null when
// no modal loop runs.
HWND ModalDialog() {
  const auto& stack = core::State().modalStack;
  return stack.empty() ? nullptr : stack.back();
}

}  // namespace platform
