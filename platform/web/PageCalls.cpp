/*
 * Carries the state of windows, menus, controls and message boxes from C++ to the page's
 * LathoraDisplay object. The functions of the page namespace flatten each view into integers and C
 * strings, and the EM_JS bodies rebuild objects from them, so the two halves must agree on
 * argument order, flag bits and the menu's text format. Sizes come back through small int arrays
 * in the module's memory. Waiting for an event is the one call that suspends the program; the
 * others run to their end at once.
 */
#include "platform/web/PageCalls.h"

#include <emscripten.h>

#include <string>

#include "platform/Resources.h"

// The JavaScript halves, each a call of the page's LathoraDisplay object (page/display.js).
// clang reads the bodies of EM_JS as strings; the warnings about its macro do not apply to us.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"
#pragma clang diagnostic ignored "-Wgnu-zero-variadic-macro-arguments"

EM_JS(void, lathora_show_window, (std::uint32_t id, int kind, const char* caption, int left,
                                  int top, int width, int height, int clientX, int clientY,
                                  int clientWidth, int clientHeight, int flags, std::uint32_t owner,
                                  int templateId),
      {
        LathoraDisplay.showWindow({
          id : id >>> 0, kind : kind, caption : UTF8ToString(caption), left : left, top : top,
          width : width, height : height, clientX : clientX, clientY : clientY,
          clientWidth : clientWidth, clientHeight : clientHeight, visible : (flags & 1) != 0,
          hasCaption : (flags & 2) != 0, hasCloseBox : (flags & 4) != 0,
          enabled : (flags & 8) != 0, hasMenu : (flags & 16) != 0, owner : owner >>> 0,
          templateId : templateId
        });
      });
// WebAssembly hands a 32-bit integer to JavaScript as signed. The shift by zero makes it unsigned
// again: 0x80000001 arrives as -2147483647 and becomes 2147483649. Every id goes through it, so
// that one window has the same number in each call.
EM_JS(void, lathora_remove_window, (std::uint32_t id), { LathoraDisplay.removeWindow(id >>> 0); });
EM_JS(void, lathora_set_visible, (std::uint32_t id, int visible),
      { LathoraDisplay.setVisible(id >>> 0, visible != 0); });
EM_JS(void, lathora_activate, (std::uint32_t id), { LathoraDisplay.activate(id >>> 0); });
EM_JS(void, lathora_set_modal, (std::uint32_t id, int modal),
      { LathoraDisplay.setModal(id >>> 0, modal != 0); });
EM_JS(void, lathora_show_menu, (std::uint32_t id, const char* lines),
      { LathoraDisplay.showMenu(id >>> 0, UTF8ToString(lines)); });
// The rectangle travels as four edges here, while lathora_show_window takes a position and a size.
// The bits of state are the ones ShowControl packs; flags goes through undecoded.
EM_JS(void, lathora_show_control,
      (std::uint32_t handle, std::uint32_t dialog, int kind, int id, const char* text, int left,
       int top, int right, int bottom, int flags, int state, int limit, int selectionStart,
       int selectionEnd, int scrollMin, int scrollMax, int scrollPage, int scrollPos,
       int bitmapId, int textSize, const char* mathml),
      {
        LathoraDisplay.showControl({
          handle : handle >>> 0, dialog : dialog >>> 0, kind : kind, id : id,
          text : UTF8ToString(text), left : left, top : top, right : right, bottom : bottom,
          flags : flags, checked : (state & 1) != 0, focused : (state & 2) != 0,
          isDefault : (state & 4) != 0, limit : limit, selectionStart : selectionStart,
          selectionEnd : selectionEnd, scrollMin : scrollMin, scrollMax : scrollMax,
          scrollPage : scrollPage, scrollPos : scrollPos, bitmapId : bitmapId,
          textSize : textSize, mathml : UTF8ToString(mathml)
        });
      });
// Widens three bytes a pixel to the four that ImageData holds: pixel 2 is read from bytes 6 to 8
// and written to bytes 8 to 11. The buffer must hold width * height * 3 bytes, as the loop does
// not check.
EM_JS(void, lathora_keep_bitmap, (int id, const std::uint8_t* rgb, int width, int height), {
  const image = new ImageData(width, height);
  for (let i = 0; i < width * height; ++i) {
    image.data[4 * i] = HEAPU8[rgb + 3 * i];
    image.data[4 * i + 1] = HEAPU8[rgb + 3 * i + 1];
    image.data[4 * i + 2] = HEAPU8[rgb + 3 * i + 2];
    // A new ImageData is all transparent, so without full alpha the picture would not be seen.
    image.data[4 * i + 3] = 255;
  }
  LathoraDisplay.bitmaps.set(id, image);
});
// The subarray is a view of the module's memory and not a copy, so its pixels are only sure to
// stay as they are during this call. The buffer must hold width * height * 4 bytes.
EM_JS(void, lathora_present, (std::uint32_t id, const std::uint8_t* rgba, int width, int height),
      {
        LathoraDisplay.present(id >>> 0, HEAPU8.subarray(rgba, rgba + width * height * 4), width,
                               height);
      });
EM_JS(void, lathora_open_message_box, (std::uint32_t owner, const char* text, const char* caption),
      { LathoraDisplay.openMessageBox(owner >>> 0, UTF8ToString(text), UTF8ToString(caption)); });
EM_JS(int, lathora_message_box_open, (), { return LathoraDisplay.messageBoxOpen() ? 1 : 0; });
// The await suspends the C++ caller until the page's promise settles, and the browser goes on
// running meanwhile. Page events can therefore be handled, and exports called, before this
// returns.
EM_ASYNC_JS(void, lathora_wait_for_event, (int milliseconds),
            { await LathoraDisplay.waitForEvent(milliseconds); });
EM_JS(void, lathora_screen, (int* size), {
  const rect = LathoraDisplay.screen();
  HEAP32[size >> 2] = rect.width;
  HEAP32[(size >> 2) + 1] = rect.height;
});
EM_JS(void, lathora_reset, (), { LathoraDisplay.reset(); });

#pragma clang diagnostic pop

namespace platform::web::page {
namespace {

// The handle's value itself serves as the page's id; a null handle, such as the owner of an
// unowned window, becomes 0.
std::uint32_t Id(HWND window) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window));
}

}  // namespace

void ShowWindowFrame(const WindowView& window) {
  // These bits are taken apart in lathora_show_window and must change together with it. A visible,
  // enabled window with a caption but no close box or menu gives 1 + 2 + 8 = 11.
  const int flags = (window.visible ? 1 : 0) | (window.hasCaption ? 2 : 0) |
                    (window.hasCloseBox ? 4 : 0) | (window.enabled ? 8 : 0) |
                    (window.menu.empty() ? 0 : 16);
  // The client origin is sent relative to the outer corner: with outer.left 100 and clientOrigin.x
  // 104 the page gets 4.
  lathora_show_window(Id(window.handle), static_cast<int>(window.kind), window.caption.c_str(),
                      window.outer.left, window.outer.top, window.outer.right - window.outer.left,
                      window.outer.bottom - window.outer.top,
                      window.clientOrigin.x - window.outer.left,
                      window.clientOrigin.y - window.outer.top, window.clientWidth,
                      window.clientHeight, flags, Id(window.owner), window.templateId);
}

void RemoveWindow(std::uint32_t window) { lathora_remove_window(window); }
void SetVisible(std::uint32_t window, bool visible) { lathora_set_visible(window, visible ? 1 : 0); }
void Activate(std::uint32_t window) { lathora_activate(window); }
void SetModal(std::uint32_t dialog, bool modal) { lathora_set_modal(dialog, modal ? 1 : 0); }

// One line a popup ("P<tab>caption"), one line an item ("I<tab>caption<tab>id<tab>checked").
void ShowMenu(std::uint32_t window, const std::vector<MenuPopupView>& menu) {
  // Captions go in as they are, so they must hold no tab or newline, which separate the fields and
  // lines. A popup "File" with a checked item "Open" of id 7 gives "P<tab>File" and then
  // "I<tab>Open<tab>7<tab>1". An empty menu sends an empty text.
  std::string lines;
  for (const MenuPopupView& popup : menu) {
    lines += "P\t" + popup.caption + "\n";
    for (const MenuItemView& item : popup.items) {
      lines += "I\t" + item.caption + "\t" + std::to_string(item.commandId) + "\t" +
               (item.checked ? "1" : "0") + "\n";
    }
  }
  lathora_show_menu(window, lines.c_str());
}

void ShowControl(const ControlView& control) {
  // The pixels are handed over before the control, so that the page already has the bitmap when it
  // is told of its id. They are sent again each time a picture control is shown.
  if (control.kind == ControlKind::Picture) {
    const BitmapResource* bitmap = FindBitmap(control.bitmapId);
    // lathora_keep_bitmap trusts the width and height, so a byte count that does not match is kept
    // from it: 10 x 4 pixels need exactly 120 bytes. The control is still shown when its bitmap is
    // missing or does not match.
    if (bitmap != nullptr && bitmap->rgb.size() == static_cast<std::size_t>(bitmap->width) *
                                                       static_cast<std::size_t>(bitmap->height) *
                                                       3) {
      lathora_keep_bitmap(bitmap->id, bitmap->rgb.data(), bitmap->width, bitmap->height);
    }
  }
  // Unpacked again in lathora_show_control: a focused default button that is not checked gives 2 +
  // 4 = 6.
  const int state = (control.checked ? 1 : 0) | (control.focused ? 2 : 0) |
                    (control.isDefault ? 4 : 0);
  lathora_show_control(Id(control.handle), Id(control.dialog), static_cast<int>(control.kind),
                       control.id, control.text.c_str(), control.rect.left, control.rect.top,
                       control.rect.right, control.rect.bottom, static_cast<int>(control.flags),
                       state, control.limit, control.selectionStart, control.selectionEnd,
                       control.scrollMin, control.scrollMax, static_cast<int>(control.scrollPage),
                       control.scrollPos, control.bitmapId, control.textSize,
                       control.mathml.c_str());
}

void Present(std::uint32_t window, const std::uint8_t* rgba, int width, int height) {
  lathora_present(window, rgba, width, height);
}

void OpenMessageBox(std::uint32_t owner, const char* text, const char* caption) {
  lathora_open_message_box(owner, text, caption);
}
bool MessageBoxOpen() { return lathora_message_box_open() != 0; }
void WaitForEvent(int milliseconds) { lathora_wait_for_event(milliseconds); }

RECT Screen() {
  int size[2] = {0, 0};
  lathora_screen(size);
  // The screen starts at (0, 0), so its width and height are also the right and bottom edges.
  return RECT{0, 0, size[0], size[1]};
}

void Reset() { lathora_reset(); }

}  // namespace platform::web::page
