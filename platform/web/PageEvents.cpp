#include "platform/web/PageEvents.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/Input.h"

#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"
#pragma clang diagnostic ignored "-Wgnu-zero-variadic-macro-arguments"

// Writes the next event's kind and four numbers into fields[0..4] and answers its text, made
// with malloc (the caller frees it), or null when the queue is empty.
EM_JS(char*, lathora_next_event, (std::int32_t* fields), {
  const event = LathoraDisplay.nextEvent();
  if (!event) {
    return 0;
  }
  const numbers = [ event.kind, event.window, event.a || 0, event.b || 0, event.c || 0 ];
  for (let i = 0; i < 5; ++i) {
    // Numbers the event lacks were set to 0 above, so all five fields are overwritten and nothing
    // remains from the event before.
    HEAP32[(fields >> 2) + i] = numbers[i];
  }
  const text = event.text || "";
  const size = lengthBytesUTF8(text) + 1;
  const copy = _malloc(size);
  stringToUTF8(text, copy, size);
  return copy;
});

#pragma clang diagnostic pop

namespace platform::web {
namespace {

// The kinds of display.js's events; its EventKind lists the same numbers.
enum class EventKind {
  Wake = 0,  // only ends a wait (a message box of the page closed)
  Press = 1,
  Move = 2,
  Release = 3,
  MenuCommand = 4,
  Click = 5,
  Arrow = 6,
  ScrollHorizontal = 7,
  ReplaceText = 8,
  CloseBox = 9,
  Escape = 10,
  Enter = 11,
  Key = 12,
  ControlKey = 13,
  Activate = 14,
  Resize = 15,  // the page gave the window's client area a new size, in device pixels
};

void Apply(const std::int32_t* fields, const std::string& text) {
  const HWND window =
      reinterpret_cast<HWND>(static_cast<std::uintptr_t>(static_cast<std::uint32_t>(fields[1])));
  const int a = fields[2];
  const int b = fields[3];
  const int c = fields[4];
  switch (static_cast<EventKind>(fields[0])) {
    case EventKind::Wake:
      break;
    case EventKind::Press:
      input::PressLeftButton(window, a, b);
      break;
    case EventKind::Move:
      input::MoveMouse(window, a, b);
      break;
    case EventKind::Release:
      input::ReleaseLeftButton(window, a, b);
      break;
    case EventKind::MenuCommand:
      input::ChooseMenuCommand(window, static_cast<UINT>(a));
      break;
    case EventKind::Click:
      input::ClickControl(window, a);
      break;
    case EventKind::Arrow:
      input::PressArrow(window, a, b != 0 ? input::Arrow::Up : input::Arrow::Down);
      break;
    case EventKind::ScrollHorizontal:
      input::ScrollHorizontal(window, a, static_cast<WORD>(b), c);
      break;
    case EventKind::ReplaceText:
      input::ReplaceText(window, a, text);
      break;
    case EventKind::CloseBox:
      input::PressCloseBox(window);
      break;
    case EventKind::Escape:
      input::PressEscape(window);
      break;
    case EventKind::Enter:
      input::PressEnter(window);
      break;
    case EventKind::Key:
      input::PressKey(window, static_cast<WPARAM>(a));
      break;
    case EventKind::ControlKey:
      input::PressControlKey(window, static_cast<WPARAM>(a));
      break;
    case EventKind::Activate:
      input::ActivateWindow(window);
      break;
    case EventKind::Resize:
      input::ResizeWindow(window, a, b);
      break;
  }
}

}  // namespace

int TakeEvents() {
  int count = 0;
  std::int32_t fields[5] = {};
  // An event without text still brings an allocated empty string, so it does not end the loop
  // early.
  while (char* text = lathora_next_event(fields)) {
    // Copying first lets the buffer be freed before Apply runs.
    const std::string copy = text;
    std::free(text);
    Apply(fields, copy);
    ++count;
  }
  // Wake events count too, so WaitForInput returns without waiting after one.
  return count;
}

}  // namespace platform::web
