// The real display: one FLTK window per window of the core. Main and popup windows show their
// client image on a Canvas (below a MenuBar when they have a menu); dialogs hold one widget per
// control. Everything a person does is handed to the core as posted input; nothing is decided
// here.

#include <FL/Fl.H>
#include <FL/Fl_Native_File_Chooser.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "platform/ClientImage.h"
#include "platform/Display.h"
#include "platform/Input.h"
#include "platform/Readback.h"
#include "platform/fltk/Canvas.h"
#include "platform/fltk/Controls.h"
#include "platform/fltk/MenuBar.h"
#include "platform/fltk/MessageBox.h"
#include "platform/fltk/Rect.h"

namespace platform::fltk {
namespace {

// An FLTK window standing for one window of the core.
class ViewWindow final : public Fl_Window {
 public:
  ViewWindow(HWND handle, WindowKind kind, int x, int y, int width, int height)
      : Fl_Window(x, y, width, height), handle_(handle), kind_(kind) {
    callback(CloseRequested, this);
  }

  HWND Handle() const { return handle_; }
  bool IsDialog() const {
    return kind_ == WindowKind::ModelessDialog || kind_ == WindowKind::ModalDialog;
  }

  int handle(int event) override {
    if (!IsDialog() && (event == FL_KEYBOARD || (event == FL_SHORTCUT && KeyIsOurs())) &&
        ForwardViewKey()) {
      return 1;
    }
    if (IsDialog() && (event == FL_KEYBOARD || event == FL_SHORTCUT) && ForwardControlKey()) {
      return 1;
    }
    if (IsDialog() && (event == FL_KEYBOARD || event == FL_SHORTCUT)) {
      const int key = Fl::event_key();
      if ((key == FL_Enter || key == FL_KP_Enter) &&
          !(Fl::event_state() & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META))) {
        // Enter presses the focused push button; else it goes to the dialog as a key, which a
        // modal dialog's loop, or the program's IsDialogMessageA, turns into its default
        // button's command.
        if (!PressIfButton(Fl::focus(), false)) {
          input::PressEnter(handle_);
        }
        return 1;
      }
    }
    return Fl_Window::handle(event);
  }

 private:
  // FLTK hands a key that no focused widget took round as a shortcut, to other windows too; and
  // when the focused widget has gone (a closed dialog's), a key pressed in this window comes
  // only that way. Such a key is this window's when the X server delivered it here.
  bool KeyIsOurs() {
    return shown() && fl_xevent != nullptr && fl_xevent->type == KeyPress &&
           fl_xevent->xkey.window == fl_xid(this);
  }

  // The keys a window that shows a picture hands to the program while it has the keyboard: the
  // arrows, Page Up, Page Down and Space, without Ctrl, Alt or Meta, which belong to the menu
  // bar's shortcuts.
  bool ForwardViewKey() {
    if ((Fl::event_state() & (FL_CTRL | FL_ALT | FL_META)) != 0) {
      return false;
    }
    WPARAM key = 0;
    switch (Fl::event_key()) {
      case FL_Left:
        key = VK_LEFT;
        break;
      case FL_Right:
        key = VK_RIGHT;
        break;
      case FL_Up:
        key = VK_UP;
        break;
      case FL_Down:
        key = VK_DOWN;
        break;
      case FL_Page_Up:
        key = VK_PRIOR;
        break;
      case FL_Page_Down:
        key = VK_NEXT;
        break;
      case ' ':
        key = VK_SPACE;
        break;
      case ',':
        key = VK_OEM_COMMA;
        break;
      case '.':
        key = VK_OEM_PERIOD;
        break;
      default:
        return false;
    }
    input::PressKey(handle_, key);
    return true;
  }

 public:
  // A person drags the frame of a window that has one, or the window manager maximises it: the
  // core takes the new client size (a dialog places its controls again; a window with a menu bar
  // has the bar's height less). A size the core gave (Resized) is not handed back.
  void resize(int x, int y, int width, int height) override {
    const bool sized = width != w() || height != h();
    Fl_Window::resize(x, y, width, height);
    if (sized && !sizedByCore_ && sizable_) {
      input::ResizeWindow(handle_, width, std::max(1, height - menuHeight_));
    }
  }

  // Whether a person may give the window another size, and the rows of its menu bar above the
  // client area.
  void SetSizable(bool sizable, int menuHeight) {
    sizable_ = sizable;
    menuHeight_ = menuHeight;
  }

  // Sets the size the core gave the window.
  void SizeFromCore(int width, int height) {
    sizedByCore_ = true;
    size(width, height);
    sizedByCore_ = false;
  }

 private:
  // Ctrl with + or - in a dialog, on the main keyboard (the = + key) or the keypad, goes to the
  // core with Ctrl held; the program decides what it does.
  bool ForwardControlKey() {
    if ((Fl::event_state() & FL_CTRL) == 0 || (Fl::event_state() & (FL_ALT | FL_META)) != 0) {
      return false;
    }
    WPARAM key = 0;
    switch (Fl::event_key()) {
      case '=':
      case '+':
        key = VK_OEM_PLUS;
        break;
      case '-':
        key = VK_OEM_MINUS;
        break;
      case FL_KP + '+':
        key = VK_ADD;
        break;
      case FL_KP + '-':
        key = VK_SUBTRACT;
        break;
      default:
        return false;
    }
    input::PressControlKey(handle_, key);
    return true;
  }

  // FLTK calls a window's callback for its close box and for Escape.
  static void CloseRequested(Fl_Widget*, void* data) {
    auto* self = static_cast<ViewWindow*>(data);
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) {
      if (self->IsDialog()) {
        input::PressEscape(self->handle_);
      }
      return;
    }
    input::PressCloseBox(self->handle_);
  }

  HWND handle_;
  WindowKind kind_;
  bool sizedByCore_ = false;
  bool sizable_ = false;
  int menuHeight_ = 0;
};

class FltkDisplay final : public Display {
 public:
  FltkDisplay() {
    // Without an X server there is nothing to show on: say so in one line and stop.
    ::Display* connection = XOpenDisplay(nullptr);
    if (connection == nullptr) {
      std::fprintf(stderr, "lathora: cannot open the X display \"%s\"\n", XDisplayName(nullptr));
      std::exit(1);
    }
    fl_open_display(connection);
    Fl::visual(FL_RGB);
    UseDialogFonts();
    Fl::add_system_handler(SystemEvent, this);
  }

  void WindowCreated(HWND handle) override {
    const std::optional<WindowView> view = DescribeWindow(handle);
    if (!view || view->kind == WindowKind::Control) {
      return;
    }
    auto frame = std::make_unique<Frame>();
    frame->kind = view->kind;
    frame->owner = view->owner;
    Fl_Group* const previous = Fl_Group::current();
    Fl_Group::current(nullptr);

    const int menuHeight = view->menu.empty() ? 0 : kMenuBarHeight;
    int left = view->clientOrigin.x;
    int top = view->clientOrigin.y - menuHeight;
    int width = view->clientWidth;
    int height = view->clientHeight + menuHeight;
    int clientX = 0;
    int clientY = menuHeight;
    if (!view->hasCaption) {
      // No caption: the window manager adds nothing, so the window draws its own frame.
      left = view->outer.left;
      top = view->outer.top;
      width = Width(view->outer);
      height = Height(view->outer);
      clientX = static_cast<int>(view->clientOrigin.x - view->outer.left);
      clientY = static_cast<int>(view->clientOrigin.y - view->outer.top);
    }
    auto* window = new ViewWindow(handle, view->kind, left, top, width, height);
    window->copy_label(view->caption.c_str());
    const bool sizable = (view->style & WS_THICKFRAME) != 0 && view->hasCaption;
    window->SetSizable(sizable, menuHeight);
    if (sizable) {
      // A frame a person can drag, down to a quarter of the size; the core places a dialog's
      // controls and the canvas follows the client size, so FLTK moves nothing itself.
      window->size_range(std::max(1, width / 4), std::max(1, height / 4));
      window->resizable(nullptr);
    } else {
      window->size_range(width, height, width, height);
    }
    if (!view->hasCaption) {
      window->border(0);
      window->box(FL_UP_BOX);
    }
    if (view->kind == WindowKind::ModalDialog) {
      window->set_modal();
    } else if (view->kind == WindowKind::ModelessDialog || view->owner != nullptr) {
      window->set_non_modal();
    }

    frame->clientX = clientX;
    frame->clientY = clientY;
    if (frame->IsDialog()) {
      for (const ControlView& control : DialogControls(handle)) {
        frame->controls[control.handle] = MakeControl(control, clientX, clientY);
      }
    } else {
      if (menuHeight > 0) {
        frame->menu = new MenuBar(0, 0, width, menuHeight, view->menu, [this, handle](UINT id) {
          input::ChooseMenuCommand(handle, id);
          // The bar may have toggled a check mark by itself; the core's marks stand until the
          // command has run.
          MenuChanged(handle);
        });
      }
      frame->canvas = new Canvas(clientX, clientY, view->clientWidth, view->clientHeight);
      frame->canvas->SetMouse([handle](Canvas::Mouse action, int x, int y) {
        switch (action) {
          case Canvas::Mouse::Press:
            input::PressLeftButton(handle, x, y);
            break;
          case Canvas::Mouse::Move:
            input::MoveMouse(handle, x, y);
            break;
          case Canvas::Mouse::Release:
            input::ReleaseLeftButton(handle, x, y);
            break;
        }
      });
    }
    window->end();
    Fl_Group::current(previous);
    frame->window = window;
    frames_[handle] = std::move(frame);
    if (view->visible) {
      VisibilityChanged(handle, true);
    }
  }

  void WindowDestroyed(HWND handle) override {
    auto found = frames_.find(handle);
    if (found == frames_.end()) {
      return;
    }
    std::unique_ptr<Frame> frame = std::move(found->second);
    frames_.erase(found);
    frame->window->hide();
    if (handlingEvents_ > 0) {
      // FLTK may still be inside one of this window's widgets; it deletes it when it is out.
      Fl::delete_widget(frame->window);
    } else {
      delete frame->window;
    }
  }

  // A window that shows a picture changes size with its canvas, which takes the new client size,
  // and its menu bar, the new width. A dialog's window takes the client size; its controls are
  // placed by the core, each reported through ControlChanged.
  void Resized(HWND handle) override {
    Frame* frame = Find(handle);
    const std::optional<WindowView> view = DescribeWindow(handle);
    if (frame == nullptr || !view || !view->hasCaption) {
      return;
    }
    if (frame->IsDialog()) {
      // A dialog without a sizing frame keeps its size fixed, at each size the program gives it
      // (its text made larger or smaller).
      if ((view->style & WS_THICKFRAME) == 0) {
        frame->window->size_range(view->clientWidth, view->clientHeight, view->clientWidth,
                                  view->clientHeight);
      }
      if (frame->window->w() != view->clientWidth || frame->window->h() != view->clientHeight) {
        frame->window->SizeFromCore(view->clientWidth, view->clientHeight);
      }
      frame->window->redraw();
      return;
    }
    if (frame->canvas == nullptr) {
      return;
    }
    const int menuHeight = frame->menu != nullptr ? kMenuBarHeight : 0;
    const int width = view->clientWidth;
    const int height = view->clientHeight + menuHeight;
    if ((view->style & WS_THICKFRAME) == 0) {
      frame->window->size_range(width, height, width, height);
    }
    if (frame->window->w() != width || frame->window->h() != height) {
      frame->window->SizeFromCore(width, height);
    }
    if (frame->menu != nullptr) {
      frame->menu->size(width, menuHeight);
    }
    frame->canvas->Resize(view->clientWidth, view->clientHeight);
    frame->window->redraw();
  }

  void VisibilityChanged(HWND handle, bool visible) override {
    Frame* frame = Find(handle);
    if (frame == nullptr) {
      return;
    }
    if (!visible) {
      frame->window->hide();
      return;
    }
    if (frame->canvas != nullptr) {
      ShowClientImage(handle, *frame);
    }
    frame->window->show();
    Frame* owner = Find(frame->owner);
    if (owner != nullptr && owner->window->shown()) {
      XSetTransientForHint(fl_display, fl_xid(frame->window), fl_xid(owner->window));
    }
    Fl::flush();
  }

  void ControlChanged(HWND control) override {
    const std::optional<ControlView> view = DescribeControl(control);
    if (!view) {
      return;
    }
    Frame* frame = Find(view->dialog);
    if (frame == nullptr) {
      return;
    }
    auto found = frame->controls.find(control);
    if (found != frame->controls.end()) {
      found->second->Show(*view);
      Arrange(found->second, *view, frame->clientX, frame->clientY);
      found->second->Widget()->redraw();
    }
  }

  void MenuChanged(HWND handle) override {
    Frame* frame = Find(handle);
    const std::optional<WindowView> view = DescribeWindow(handle);
    if (frame == nullptr || frame->menu == nullptr || !view) {
      return;
    }
    frame->menu->SetChecks(view->menu);
  }

  void Present(HWND handle) override {
    Frame* frame = Find(handle);
    if (frame != nullptr && frame->canvas != nullptr) {
      ShowClientImage(handle, *frame);
    }
  }

  void Activated(HWND handle) override {
    Frame* frame = Find(handle);
    if (frame != nullptr && frame->window->shown() && frame->window->visible()) {
      frame->window->show();  // raises a window that is already on the screen
    }
  }

  // FLTK keeps a modal window above the others and gives it all input; nothing more to do.
  void ModalStarted(HWND) override {}
  void ModalEnded(HWND) override {}

  int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT) override {
    const Frame* frame = Find(owner);
    ++handlingEvents_;
    ShowWarningBox(frame != nullptr ? frame->window : nullptr, caption != nullptr ? caption : "",
                   text != nullptr ? text : "");
    --handlingEvents_;
    return IDOK;
  }

  // The toolkit's own chooser: the desktop's where FLTK finds one, else FLTK's file chooser.
  std::optional<SaveFileChoice> ChooseSaveFile(const SaveFileRequest& request) override {
    Fl_Native_File_Chooser chooser(Fl_Native_File_Chooser::BROWSE_SAVE_FILE);
    chooser.title(request.title.c_str());
    std::string filters;
    for (const FileFilter& filter : request.filters) {
      // One line per filter, "description<tab>patterns"; several patterns go in braces.
      std::string patterns = filter.patterns;
      std::replace(patterns.begin(), patterns.end(), ';', ',');
      if (patterns.find(',') != std::string::npos) {
        patterns = "{" + patterns + "}";
      }
      // Both choosers show the patterns in parentheses right after the description, so the
      // description goes without its own and ends in the space that stands before them.
      std::string description = filter.description;
      const std::string shown = " (" + filter.patterns + ")";
      if (description.size() > shown.size() &&
          description.compare(description.size() - shown.size(), shown.size(), shown) == 0) {
        description.resize(description.size() - shown.size());
      }
      filters += description + " \t" + patterns + "\n";
    }
    chooser.filter(filters.c_str());
    chooser.filter_value(request.filterIndex);
    // An empty folder is the current one, where a relative name would be written.
    std::error_code ignored;
    const std::string folder = !request.initialFolder.empty()
                                   ? request.initialFolder
                                   : std::filesystem::current_path(ignored).string();
    if (!folder.empty()) {
      chooser.directory(folder.c_str());
    }
    if (!request.initialName.empty()) {
      chooser.preset_file(request.initialName.c_str());
    }
    chooser.options(Fl_Native_File_Chooser::NEW_FOLDER |
                    (request.confirmOverwrite ? Fl_Native_File_Chooser::SAVEAS_CONFIRM : 0));
    ++handlingEvents_;
    const int outcome = chooser.show();
    --handlingEvents_;
    if (outcome != 0 || chooser.filename() == nullptr || *chooser.filename() == '\0') {
      return std::nullopt;  // 1: cancelled; -1: the chooser could not run
    }
    return SaveFileChoice{chooser.filename(), chooser.filter_value()};
  }

  void Poll() override {
    ++handlingEvents_;
    Fl::check();
    --handlingEvents_;
  }

  void WaitForInput() override {
    ++handlingEvents_;
    Fl::wait();
    --handlingEvents_;
  }

  // The work area (the screen less the desktop's panels) of the screen that shows most of the
  // window; the first screen's for a window not on the screen.
  RECT ScreenOf(HWND handle) override {
    int screen = 0;
    Frame* frame = Find(handle);
    if (frame != nullptr && frame->window->shown()) {
      const Fl_Window* window = frame->window;
      screen = Fl::screen_num(window->x(), window->y(), window->w(), window->h());
    }
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    Fl::screen_work_area(x, y, width, height, screen);
    return RECT{x, y, x + width, y + height};
  }

  DWORD Milliseconds() override {
    const auto elapsed = std::chrono::steady_clock::now() - start_;
    return static_cast<DWORD>(
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
  }

  void Sleep(DWORD milliseconds) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }

  // Every window was dropped by WindowDestroyed before this.
  void Reset() override { start_ = std::chrono::steady_clock::now(); }

 private:
  struct Frame {
    WindowKind kind = WindowKind::TopLevel;
    HWND owner = nullptr;
    ViewWindow* window = nullptr;             // deleted by WindowDestroyed
    Canvas* canvas = nullptr;                 // owned by window
    MenuBar* menu = nullptr;                  // owned by window
    std::map<HWND, ControlWidget*> controls;  // owned by window
    int clientX = 0;                          // where the client area starts in the window
    int clientY = 0;

    bool IsDialog() const {
      return kind == WindowKind::ModelessDialog || kind == WindowKind::ModalDialog;
    }
  };

  static std::array<PALETTEENTRY, 256> Colours() { return SystemPaletteColours(); }

  Frame* Find(HWND handle) {
    auto found = frames_.find(handle);
    return found == frames_.end() ? nullptr : found->second.get();
  }

  void ShowClientImage(HWND handle, Frame& frame) {
    const ClientImage* image = ShownClientImage(handle);
    if (image == nullptr || image->indices.empty()) {
      return;
    }
    frame.canvas->Show(image->indices.data(), image->width, image->height, Colours());
  }

  // The window a person brings to the front gets the palette messages, as an activated window
  // does.
  static int SystemEvent(void* event, void* data) {
    auto* self = static_cast<FltkDisplay*>(data);
    const auto* x = static_cast<const XEvent*>(event);
    if (x->type != FocusIn || x->xfocus.mode != NotifyNormal ||
        x->xfocus.detail == NotifyInferior || x->xfocus.detail == NotifyPointer) {
      return 0;
    }
    for (const auto& [handle, frame] : self->frames_) {
      if (frame->window->shown() && fl_xid(frame->window) == x->xfocus.window) {
        input::ActivateWindow(handle);
        break;
      }
    }
    return 0;
  }

  std::map<HWND, std::unique_ptr<Frame>> frames_;
  int handlingEvents_ = 0;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Never destroyed: the buffer library's teardown at exit may still call into the layer.
FltkDisplay& TheDisplay() {
  static auto* display = new FltkDisplay;
  return *display;
}

}  // namespace
}  // namespace platform::fltk

namespace platform {
Display& CurrentDisplay() {
  return fltk::TheDisplay();
}
}  // namespace platform
