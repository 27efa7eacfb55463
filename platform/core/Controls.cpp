// Dialog controls: texts, checks, character limits and scroll bars, and the calls that read and
// write them by id.

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "platform/Display.h"
#include "platform/core/WindowState.h"

namespace platform::core {
namespace {

bool IsButtonWithCheck(ControlKind kind) {
  return kind == ControlKind::RadioButton || kind == ControlKind::CheckBox;
}

// Vertical arrows keep their range and position in the same fields as a scroll bar, so
// GetScrollInfo and SetScrollInfo accept both. A progress bar uses those fields too but is refused
// there; it is driven by the PBM messages.
bool IsScrollBar(ControlKind kind) {
  return kind == ControlKind::VerticalArrows || kind == ControlKind::HorizontalScrollBar;
}

// Lookup alone would also give a frame for a dialog's handle, so the kind is checked before a
// caller touches the control state.
Window* LookupControl(HWND control) {
  Window* found = Lookup(control);
  return found != nullptr && found->kind == WindowKind::Control ? found : nullptr;
}

// The highest position a person can reach: with a page, the page's first line stops at the
// last full page.
int HighestPosition(const ControlState& control) {
  const int pageSpan = control.scrollPage > 0 ? static_cast<int>(control.scrollPage) - 1 : 0;
  return std::max(control.scrollMin, control.scrollMax - pageSpan);
}

}  // namespace

// Goes through the dialog's controls in their stored order and gives the first with this id, so a
// later control that shares an id cannot be reached by it. Handles that no longer resolve are
// skipped.
Window* FindControl(HWND dialog, int id) {
  const Window* window = LookupFrame(dialog);
  if (window == nullptr) {
    return nullptr;
  }
  for (HWND handle : window->controls) {
    Window* control = Lookup(handle);
    if (control != nullptr && control->control.id == id) {
      return control;
    }
  }
  return nullptr;
}

// The display is told only when the text really differs, so setting the same text repeatedly costs
// no redraw. An edit control's character limit is not applied here.
void SetControlText(Window& control, std::string text) {
  if (control.control.text == text) {
    return;
  }
  control.control.text = std::move(text);
  CurrentDisplay().ControlChanged(control.handle);
}

void SetControlCheck(Window& control, bool checked) {
  if (control.control.checked == checked) {
    return;
  }
  control.control.checked = checked;
  CurrentDisplay().ControlChanged(control.handle);
}

// std::clamp needs its low bound not to exceed its high one; HighestPosition ensures that by never
// answering less than scrollMin.
int ClampScrollPosition(const ControlState& control, int position) {
  return std::clamp(position, control.scrollMin, HighestPosition(control));
}

// A message meant for another kind of control changes nothing and answers 0, as an unknown message
// or a handle that is not a control does.
LRESULT ControlProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* control = LookupControl(handle);
  if (control == nullptr) {
    return 0;
  }
  ControlState& state = control->control;
  switch (message) {
    case EM_LIMITTEXT:
      if (state.kind != ControlKind::Edit) {
        return 0;
      }
      // 0 asks for the largest limit. The limit binds typing only: text already there, or
      // set by the program, stays as it is.
      state.limit = wParam == 0 || wParam > static_cast<WPARAM>(kNoTextLimit)
                        ? kNoTextLimit
                        : static_cast<int>(wParam);
      CurrentDisplay().ControlChanged(handle);
      return 0;
    case EM_SETSEL: {
      if (state.kind != ControlKind::Edit) {
        return 0;
      }
      const auto length = static_cast<LPARAM>(state.text.size());
      // A negative or too large position means the end of the text. For "abc", 0 and -1 become 0
      // and 3, which selects everything, while -1 and -1 become 3 and 3, an empty selection at the
      // end. The two ends are not put in order.
      const auto place = [length](LPARAM at) {
        return static_cast<int>(at < 0 || at > length ? length : at);
      };
      state.selectionStart = place(static_cast<LPARAM>(wParam));
      state.selectionEnd = place(lParam);
      CurrentDisplay().ControlChanged(handle);
      return 0;
    }
    case BM_SETCHECK:
      if (IsButtonWithCheck(state.kind)) {
        SetControlCheck(*control, wParam == BST_CHECKED);
      }
      return 0;
    case PBM_SETRANGE32:
      if (state.kind != ControlKind::ProgressBar) {
        return 0;
      }
      state.scrollMin = static_cast<int>(wParam);
      state.scrollMax = static_cast<int>(lParam);
      // The inner std::max keeps the bounds valid for a reversed range: 10 to 5 pins the position
      // at 10, although scrollMax is still stored as 5.
      state.scrollPos = std::clamp(state.scrollPos, state.scrollMin,
                                   std::max(state.scrollMin, state.scrollMax));
      CurrentDisplay().ControlChanged(handle);
      return 0;
    case PBM_SETPOS: {
      if (state.kind != ControlKind::ProgressBar) {
        return 0;
      }
      // Answers the previous position; the new one is kept within the range.
      const int previous = state.scrollPos;
      state.scrollPos = std::clamp(static_cast<int>(wParam), state.scrollMin,
                                   std::max(state.scrollMin, state.scrollMax));
      if (state.scrollPos != previous) {
        CurrentDisplay().ControlChanged(handle);
      }
      return previous;
    }
    case PBM_GETPOS:
      return state.kind == ControlKind::ProgressBar ? state.scrollPos : 0;
    case BM_GETCHECK:
      return IsButtonWithCheck(state.kind) && state.checked ? static_cast<LRESULT>(BST_CHECKED)
                                                            : static_cast<LRESULT>(BST_UNCHECKED);
    default:
      return 0;
  }
}

}  // namespace platform::core

using platform::core::FindControl;
using platform::core::Window;

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
  const Window* window = platform::core::LookupFrame(dialog);
  if (window == nullptr) {
    return FALSE;
  }
  // A copy of the handles is walked because each changed check calls the display, and the loop
  // must stay valid if the dialog's own list changes meanwhile.
  const std::vector<HWND> controls = window->controls;
  for (HWND handle : controls) {
    Window* control = platform::core::Lookup(handle);
    if (control != nullptr && control->control.id >= firstId && control->control.id <= lastId &&
        platform::core::IsButtonWithCheck(control->control.kind)) {
      // For ids 10 to 12 with checkId 11, 10 and 12 are cleared and 11 is checked. A checkId
      // outside the range clears the whole group. Only controls whose state changes are reported.
      platform::core::SetControlCheck(*control, control->control.id == checkId);
    }
  }
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  const Window* control = FindControl(dialog, id);
  return control != nullptr && control->control.checked ? 1u : 0u;
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  const Window* control = FindControl(dialog, id);
  return control != nullptr ? SendMessageA(control->handle, message, wParam, lParam) : 0;
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  Window* control = FindControl(dialog, id);
  if (control == nullptr) {
    return FALSE;
  }
  // The same bits give two texts: 4294967295 is written as "-1" when signed and as "4294967295"
  // otherwise.
  platform::core::SetControlText(*control, isSigned != FALSE
                                               ? std::to_string(static_cast<int>(value))
                                               : std::to_string(value));
  return TRUE;
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  // Cleared first, so each early return below reports failure; the flag is what tells a failed
  // read from a text of "0".
  if (translated != nullptr) {
    *translated = FALSE;
  }
  const Window* control = FindControl(dialog, id);
  if (control == nullptr) {
    return 0;
  }
  // Leading blanks are skipped; then an optional minus sign (signed only) and at least one
  // digit must make up the rest of the text, and the value must fit.
  const std::string& text = control->control.text;
  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') {
    ++at;
  }
  bool negative = false;
  if (isSigned != FALSE && at < text.size() && text[at] == '-') {
    negative = true;
    ++at;
  }
  // Empty text, blanks alone and a lone minus sign all end here, untranslated.
  if (at == text.size()) {
    return 0;
  }
  unsigned long long value = 0;
  // The negative limit is one larger, 2147483648 against 2147483647, so the lowest int can be read
  // back.
  const unsigned long long largest =
      isSigned != FALSE ? (negative ? 1ull + static_cast<unsigned long long>(INT_MAX)
                                    : static_cast<unsigned long long>(INT_MAX))
                        : static_cast<unsigned long long>(UINT_MAX);
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c < '0' || c > '9') {
      return 0;
    }
    value = value * 10 + static_cast<unsigned long long>(c - '0');
    // Testing after each digit keeps the value small enough that the next multiplication by ten
    // cannot overflow, however long the text is.
    if (value > largest) {
      return 0;
    }
  }
  if (translated != nullptr) {
    *translated = TRUE;
  }
  const auto magnitude = static_cast<UINT>(value);
  // Unsigned subtraction wraps to the two's complement bits: "-5" gives 4294967291, which is -5
  // once cast to int. It also holds for the lowest int, whose magnitude has no positive int.
  return negative ? 0u - magnitude : magnitude;
}

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
  Window* control = FindControl(dialog, id);
  if (control == nullptr) {
    return FALSE;
  }
  platform::core::SetControlText(*control, text != nullptr ? text : "");
  return TRUE;
}

BOOL SetDlgItemMathML(HWND dialog, int id, const char* markup) {
  Window* control = FindControl(dialog, id);
  if (control == nullptr) {
    return FALSE;
  }
  const std::string mathml = markup != nullptr ? markup : "";
  // The markup is kept beside the control's text, which stays unchanged; a null markup clears it.
  if (control->control.mathml != mathml) {
    control->control.mathml = mathml;
    platform::CurrentDisplay().ControlChanged(control->handle);
  }
  return TRUE;
}

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR text, int size) {
  if (text == nullptr || size <= 0) {
    return 0;
  }
  // Ended before the lookup, so the caller has a valid empty string even when the control is
  // missing.
  text[0] = '\0';
  const Window* control = FindControl(dialog, id);
  if (control == nullptr) {
    return 0;
  }
  const std::string& value = control->control.text;
  // The size includes the terminator: "hello" with a size of 4 copies "hel" and answers 3.
  const std::size_t count = std::min(value.size(), static_cast<std::size_t>(size) - 1);
  std::memcpy(text, value.data(), count);
  text[count] = '\0';
  return static_cast<UINT>(count);
}

HWND GetDlgItem(HWND dialog, int id) {
  const Window* control = FindControl(dialog, id);
  return control != nullptr ? control->handle : nullptr;
}

HWND SetFocus(HWND handle) {
  Window* control = platform::core::LookupControl(handle);
  Window* dialog = control != nullptr ? platform::core::LookupFrame(control->owner) : nullptr;
  if (dialog == nullptr) {
    return nullptr;
  }
  // Focus is kept per dialog, so this is the earlier control of the same dialog. It is null when
  // none had the focus, so a null answer does not by itself mean failure.
  const HWND previous = dialog->focus;
  dialog->focus = handle;
  platform::CurrentDisplay().ControlChanged(handle);
  return previous;
}

int GetDlgCtrlID(HWND handle) {
  const Window* control = platform::core::LookupControl(handle);
  return control != nullptr ? control->control.id : 0;
}

BOOL GetScrollInfo(HWND handle, int bar, SCROLLINFO* info) {
  const Window* control = platform::core::LookupControl(handle);
  if (control == nullptr || bar != SB_CTL || info == nullptr ||
      !platform::core::IsScrollBar(control->control.kind) || (info->fMask & SIF_ALL) == 0) {
    return FALSE;
  }
  const platform::core::ControlState& state = control->control;
  if ((info->fMask & SIF_RANGE) != 0) {
    info->nMin = state.scrollMin;
    info->nMax = state.scrollMax;
  }
  if ((info->fMask & SIF_PAGE) != 0) {
    info->nPage = state.scrollPage;
  }
  if ((info->fMask & SIF_POS) != 0) {
    info->nPos = state.scrollPos;
  }
  // Filled in on each successful call, whichever fields the mask asked for, and always equal to
  // the settled position.
  info->nTrackPos = state.scrollPos;
  return TRUE;
}

int SetScrollInfo(HWND handle, int bar, const SCROLLINFO* info, BOOL redraw) {
  (void)redraw;  // the display is always told; it redraws when it shows the change
  Window* control = platform::core::LookupControl(handle);
  if (control == nullptr || bar != SB_CTL || !platform::core::IsScrollBar(control->control.kind)) {
    return 0;
  }
  platform::core::ControlState& state = control->control;
  // Without an info structure the call only reads the position.
  if (info == nullptr) {
    return state.scrollPos;
  }
  if ((info->fMask & SIF_RANGE) != 0) {
    state.scrollMin = info->nMin;
    // A reversed range collapses to the single position nMin.
    state.scrollMax = std::max(info->nMin, info->nMax);
  }
  if ((info->fMask & SIF_PAGE) != 0) {
    state.scrollPage = info->nPage;
  }
  // The page never exceeds the range.
  const auto span = static_cast<long long>(state.scrollMax) - state.scrollMin + 1;
  // The span is computed in long long because a full int range holds 4294967296 positions. For 0
  // to 9 the span is 10, so a page of 50 is cut to 10 and the only position left is 0.
  if (static_cast<long long>(state.scrollPage) > span) {
    state.scrollPage = static_cast<UINT>(span);
  }
  if ((info->fMask & SIF_POS) != 0) {
    state.scrollPos = info->nPos;
  }
  // Runs after the range and page are settled, and whatever the mask holds, since either can push
  // the old position out: at 95 in 0 to 99, a new page of 10 moves it to 90. The answer may
  // therefore differ from the requested position.
  state.scrollPos = platform::core::ClampScrollPosition(state, state.scrollPos);
  platform::CurrentDisplay().ControlChanged(handle);
  return state.scrollPos;
}
