// Dialogs made from templates: modeless and modal creation, the modal loop, the dialog
// procedure's result rules and the keyboard of a modal loop.

#include <algorithm>

#include "platform/Display.h"
#include "platform/core/WindowState.h"

namespace platform::core {
namespace {

bool TakesFocus(const ControlState& control) {
  switch (control.kind) {
    case ControlKind::RadioButton:
    case ControlKind::CheckBox:
    case ControlKind::PushButton:
    case ControlKind::DefaultPushButton:
    case ControlKind::VerticalArrows:
    case ControlKind::HorizontalScrollBar:
      return true;
    case ControlKind::Edit:
      return (control.flags & kReadOnly) == 0;
    default:
      return false;
  }
}

const DialogTemplate* TemplateOf(HINSTANCE instance, LPCSTR name) {
  if (instance != ProgramInstance() || name == nullptr || !IS_INTRESOURCE(name)) {
    return nullptr;
  }
  return FindDialog(IntegerResourceId(name));
}

HWND BuildDialog(const DialogTemplate& source, HWND owner, DLGPROC procedure, WindowKind kind) {
  Window& dialog = NewWindow(kind);
  const HWND handle = dialog.handle;
  dialog.caption = source.caption;
  dialog.style = (source.style | WS_POPUP) & ~WS_VISIBLE;
  dialog.owner = owner;
  dialog.dialogProcedure = procedure;
  dialog.templateId = source.id;

  // The template gives the client area; the frame is added around it.
  const int clientWidth = DialogUnitsToPixelsX(source.width);
  const int clientHeight = DialogUnitsToPixelsY(source.height);
  PlaceByClientSize(dialog, 0, 0, clientWidth, clientHeight, source.modalFrame);
  const int outerWidth = dialog.outer.right - dialog.outer.left;
  const int outerHeight = dialog.outer.bottom - dialog.outer.top;
  int x = 0;
  int y = 0;
  if (source.centred) {
    // On the screen that shows the owner, whatever its size.
    const RECT screen = CurrentDisplay().ScreenOf(owner);
    x = static_cast<int>(screen.left) + (static_cast<int>(screen.right - screen.left) - outerWidth) / 2;
    y = static_cast<int>(screen.top) + (static_cast<int>(screen.bottom - screen.top) - outerHeight) / 2;
  } else {
    const Window* ownerWindow = LookupFrame(owner);
    const POINT origin = ownerWindow != nullptr ? ownerWindow->clientOrigin : POINT{0, 0};
    x = origin.x + DialogUnitsToPixelsX(source.x);
    y = origin.y + DialogUnitsToPixelsY(source.y);
  }
  PlaceByClientSize(dialog, x, y, clientWidth, clientHeight, source.modalFrame);

  std::vector<HWND> controls;
  for (const ControlTemplate& item : source.controls) {
    Window& control = NewWindow(WindowKind::Control);
    control.owner = handle;
    control.visible = true;
    control.control.kind = item.kind;
    control.control.id = item.id;
    control.control.text = item.caption;
    control.control.flags = item.flags;
    control.control.bitmapId = item.bitmapId;
    controls.push_back(control.handle);
  }
  Window* built = LookupFrame(handle);
  built->controls = std::move(controls);
  PlaceControls(*built, source);
  CurrentDisplay().WindowCreated(handle);
  return handle;
}

HWND FirstFocusable(const Window& dialog) {
  for (HWND handle : dialog.controls) {
    const Window* control = Lookup(handle);
    if (control != nullptr && TakesFocus(control->control)) {
      return handle;
    }
  }
  return nullptr;
}

// Sends WM_INITDIALOG; a non-zero answer asks for the focus on the first control that takes
// it. Answers false when the procedure destroyed the dialog.
bool Initialise(HWND handle, LPARAM initParam) {
  Window* dialog = LookupFrame(handle);
  const HWND first = FirstFocusable(*dialog);
  const DLGPROC procedure = dialog->dialogProcedure;
  const INT_PTR setFocus =
      procedure(handle, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), initParam);
  dialog = LookupFrame(handle);
  if (dialog == nullptr) {
    return false;
  }
  if (setFocus != 0 && first != nullptr && dialog->focus == nullptr) {
    dialog->focus = first;
  }
  return true;
}

struct ModalRun {
  HWND dialog = nullptr;
  HWND owner = nullptr;
  bool ownerWasEnabled = false;
  bool ended = false;
  INT_PTR result = 0;
};

std::vector<ModalRun>& ModalRuns() {
  static std::vector<ModalRun>& runs = *new std::vector<ModalRun>;
  return runs;
}

ModalRun* FindRun(HWND dialog) {
  for (ModalRun& run : ModalRuns()) {
    if (run.dialog == dialog) {
      return &run;
    }
  }
  return nullptr;
}

void RestoreOwner(const ModalRun& run) {
  if (Window* owner = LookupFrame(run.owner)) {
    owner->enabled = run.ownerWasEnabled;
  }
}

}  // namespace

LRESULT DialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  const Window* window = LookupFrame(dialog);
  if (window == nullptr || window->dialogProcedure == nullptr) {
    return 0;
  }
  const DLGPROC procedure = window->dialogProcedure;
  const INT_PTR handled = procedure(dialog, message, wParam, lParam);
  if (handled != 0 || LookupFrame(dialog) == nullptr) {
    return handled;
  }
  // What the dialog procedure left to the dialog itself.
  switch (message) {
    case WM_CLOSE:
      PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      BeginPaint(dialog, &paint);
      EndPaint(dialog, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      // The display draws a dialog's face and controls; its client image is not shown.
      return 1;
    default:
      return 0;
  }
}

void ForgetModalRuns() {
  ModalRuns().clear();
}

bool TranslateDialogKey(HWND dialog, const MSG& message) {
  if (message.message != WM_KEYDOWN ||
      (message.wParam != VK_ESCAPE && message.wParam != VK_RETURN)) {
    return false;
  }
  const Window* target = Lookup(message.hwnd);
  if (target == nullptr || (message.hwnd != dialog &&
                            !(target->kind == WindowKind::Control && target->owner == dialog))) {
    return false;
  }
  if (message.wParam == VK_ESCAPE) {
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
    return true;
  }
  // Enter presses the default push button, or gives IDOK when there is none.
  const HWND button = DefaultButton(dialog);
  const Window* pressed = Lookup(button);
  const int command = pressed != nullptr ? pressed->control.id : IDOK;
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED),
               reinterpret_cast<LPARAM>(button));
  return true;
}

HWND DefaultButton(HWND dialog) {
  // A template may give several buttons the default style; as the desktop's dialog manager
  // does, the last of them is the default and the earlier ones are plain push buttons.
  HWND button = nullptr;
  if (const Window* window = LookupFrame(dialog)) {
    for (HWND handle : window->controls) {
      const Window* control = Lookup(handle);
      if (control != nullptr && control->control.kind == ControlKind::DefaultPushButton) {
        button = handle;
      }
    }
  }
  return button;
}

void PlaceControls(Window& dialog, const DialogTemplate& source) {
  // The base units are 6 x 13 pixels at the template's text size and grow with it.
  const auto x = [&dialog](int units) {
    return DialogUnitsToPixelsX(units) * dialog.textSize / kDialogTextPixels;
  };
  const auto y = [&dialog](int units) {
    return DialogUnitsToPixelsY(units) * dialog.textSize / kDialogTextPixels;
  };
  const std::size_t count = std::min(dialog.controls.size(), source.controls.size());
  for (std::size_t i = 0; i < count; ++i) {
    Window* control = Lookup(dialog.controls[i]);
    if (control == nullptr) {
      continue;
    }
    const ControlTemplate& item = source.controls[i];
    control->outer = RECT{x(item.x), y(item.y), x(item.x + item.width), y(item.y + item.height)};
  }
}

}  // namespace platform::core

using platform::core::LookupFrame;
using platform::core::Window;

BOOL SetDialogTextSize(HWND handle, int pixels) {
  Window* dialog = LookupFrame(handle);
  const platform::DialogTemplate* source =
      dialog != nullptr && dialog->dialogProcedure != nullptr && !dialog->destroying
          ? platform::FindDialog(dialog->templateId)
          : nullptr;
  if (source == nullptr || pixels < platform::kDialogTextPixelsMin ||
      pixels > platform::kDialogTextPixelsMax) {
    return FALSE;
  }
  if (dialog->textSize == pixels) {
    return TRUE;
  }
  dialog->textSize = pixels;
  platform::core::PlaceControls(*dialog, *source);
  // The display reads each control's new rectangle and size; it may not change the dialog.
  const std::vector<HWND> controls = dialog->controls;
  for (HWND control : controls) {
    platform::CurrentDisplay().ControlChanged(control);
  }
  return TRUE;
}

int GetDialogTextSize(HWND handle) {
  const Window* dialog = LookupFrame(handle);
  return dialog != nullptr && dialog->dialogProcedure != nullptr ? dialog->textSize : 0;
}

HWND CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure,
                        LPARAM initParam) {
  const platform::DialogTemplate* source = platform::core::TemplateOf(instance, templateName);
  if (source == nullptr || procedure == nullptr ||
      (owner != nullptr && LookupFrame(owner) == nullptr)) {
    return nullptr;
  }
  const HWND dialog =
      platform::core::BuildDialog(*source, owner, procedure, platform::WindowKind::ModelessDialog);
  if (!platform::core::Initialise(dialog, initParam)) {
    return nullptr;
  }
  if (source->visible) {
    ShowWindow(dialog, SW_SHOW);
  }
  return platform::core::IsLiveWindow(dialog) ? dialog : nullptr;
}

INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure,
                        LPARAM initParam) {
  if (owner != nullptr && LookupFrame(owner) == nullptr) {
    return 0;
  }
  const platform::DialogTemplate* source = platform::core::TemplateOf(instance, templateName);
  if (source == nullptr || procedure == nullptr) {
    return -1;
  }
  const HWND dialog =
      platform::core::BuildDialog(*source, owner, procedure, platform::WindowKind::ModalDialog);
  // The owner takes no input while the box runs.
  platform::core::ModalRun started{dialog, owner, false, false, 0};
  if (Window* ownerWindow = LookupFrame(owner)) {
    started.ownerWasEnabled = ownerWindow->enabled;
    ownerWindow->enabled = false;
  }
  auto& runs = platform::core::ModalRuns();
  runs.push_back(started);
  auto& modalStack = platform::core::State().modalStack;
  modalStack.push_back(dialog);
  platform::CurrentDisplay().ModalStarted(dialog);

  if (platform::core::Initialise(dialog, initParam)) {
    const platform::core::ModalRun* run = platform::core::FindRun(dialog);
    if (run != nullptr && !run->ended) {
      ShowWindow(dialog, SW_SHOW);
    }
  }

  while (true) {
    const platform::core::ModalRun* run = platform::core::FindRun(dialog);
    if (run == nullptr || run->ended || LookupFrame(dialog) == nullptr) {
      break;
    }
    // The box's loop serves every window, so the program's other windows still paint and
    // answer; only the program's own loop, and the work it does between messages, stands.
    MSG message{};
    if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) == FALSE) {
      platform::CurrentDisplay().WaitForInput();
      continue;
    }
    if (message.message == WM_QUIT) {
      // The quit request ends the box and is left for the loop that runs outside it.
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    const ModalMessageFilter filter = platform::core::State().modalFilter;
    if (filter != nullptr && filter(dialog, message)) {
      continue;
    }
    if (!platform::core::TranslateDialogKey(dialog, message)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }

  // A box destroyed without EndDialog answers 0.
  INT_PTR result = 0;
  if (const platform::core::ModalRun* run = platform::core::FindRun(dialog)) {
    result = run->result;
    platform::core::RestoreOwner(*run);
  }
  runs.erase(
      std::remove_if(runs.begin(), runs.end(),
                     [dialog](const platform::core::ModalRun& r) { return r.dialog == dialog; }),
      runs.end());
  modalStack.erase(std::remove(modalStack.begin(), modalStack.end(), dialog), modalStack.end());
  platform::CurrentDisplay().ModalEnded(dialog);
  DestroyWindow(dialog);
  return result;
}

void SetModalMessageFilter(ModalMessageFilter filter) { platform::core::State().modalFilter = filter; }

BOOL IsDialogMessageA(HWND dialog, MSG* message) {
  if (message == nullptr || LookupFrame(dialog) == nullptr ||
      LookupFrame(dialog)->dialogProcedure == nullptr) {
    return FALSE;
  }
  return platform::core::TranslateDialogKey(dialog, *message) ? TRUE : FALSE;
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
  Window* window = LookupFrame(dialog);
  if (window == nullptr || window->dialogProcedure == nullptr) {
    return FALSE;
  }
  window->ended = true;
  window->result = result;
  if (platform::core::ModalRun* run = platform::core::FindRun(dialog)) {
    run->ended = true;
    run->result = result;
    // The owner is usable again before the box disappears, so it can take the activation.
    platform::core::RestoreOwner(*run);
  }
  ShowWindow(dialog, SW_HIDE);
  return TRUE;
}
