// The soak: lathora under an X server of its own, driven for minutes by seeded random input over
// every window and control (menus by their mnemonics, clicks anywhere in every window, on every
// control of every dialog, drags in the canvas, keys and text). Then:
// - it never ends by itself and never shows a "Runtime Error" box;
// - its resident memory grows by at most 1 MB between the end of the first measured minute and the
//   end of the last, each read at rest in the same state (not checked in a build under the address
//   sanitizer, whose quarantine holds freed memory on purpose);
// - once the input stops and nothing moves, it uses under 2 % of a core over 10 s;
// - it ends with status 0 when quit, which under the address sanitizer also says no leak was
//   found at exit.
// A failure says how the viewer ended (its exit status or signal), what it wrote on standard
// error (a sanitizer's report from its start) and the last actions sent to it, so that it names
// its cause.
//
//   lathora_gui_soak [--minutes M] [--warm-up W] [--seed S] [--trace 1]
// (default 3 measured minutes after 2 minutes of warm-up, seed 1; --trace prints the resident
// memory every two seconds). First uses allocate for good (the fonts of a dialog, the parser of
// the typed profile, a box's window): a tour of every command and the warm-up come first, so
// that the first minute measured starts with them in place.
//
// The File menu is left alone, so that the run neither quits nor saves files before its end, and
// the display speed is taken back to its fastest whenever the input may have moved its bar
// (KeepSpeedFast says why).
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Resources.h"
#include "resources/ResourceIds.h"
#include "settings/ViewSettings.h"
#include "tests/gui/XSession.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kCanvasWidth = kMainWidth;
constexpr int kCanvasHeight = kMainHeight;
constexpr long kAllowedGrowthKb = 1024;
constexpr double kIdleCpuLimit = 0.02;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

int failures = 0;

void Fail(const std::string& what) {
  std::fprintf(stderr, "soak: FAILED: %s\n", what.c_str());
  ++failures;
}

long ResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) {
      return std::strtol(line.c_str() + 6, nullptr, 10);
    }
  }
  return -1;
}

// User and system time the process has used, in clock ticks.
long CpuTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The fields after the command name, which is in parentheses and may hold spaces.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  long ticks = 0;
  for (int index = 3; fields >> field; ++index) {
    if (index == 14 || index == 15) {
      ticks += std::strtol(field.c_str(), nullptr, 10);
    }
  }
  return ticks;
}

// The first visible window whose name is exactly the text, without waiting.
// The visible window of exactly that name. xdotool's search ignores case, and the desktop's file
// chooser leaves windows named after the program ("lathora", a pixel wide) that "Lathora" would
// find first: each hit's own name decides.
std::optional<std::string> FindWindow(const gui::XServer& x, const std::string& name) {
  std::string pattern = "^";
  for (const char c : name) {
    if (std::string_view(".[]()*+?{}|^$\\").find(c) != std::string_view::npos) {
      pattern += '\\';
    }
    pattern += c;
  }
  pattern += '$';
  const gui::CommandResult found = x.Run({"xdotool", "search", "--onlyvisible", "--name", pattern});
  std::istringstream lines(found.output);
  for (std::string window; found.status == 0 && std::getline(lines, window);) {
    const gui::CommandResult named = x.Run({"xdotool", "getwindowname", window});
    if (!window.empty() && named.output.substr(0, named.output.find('\n')) == name) {
      return window;
    }
  }
  return std::nullopt;
}

// FindWindow, waiting up to `seconds` for the window to show.
std::optional<std::string> WaitForNamedWindow(const gui::XServer& x, const std::string& name,
                                              int seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    if (auto window = FindWindow(x, name)) {
      return window;
    }
    if (std::chrono::steady_clock::now() >= end) {
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

// The viewer's process. Its status is kept when it is reaped, so that however the run notices
// its end, a report can still name the exit status or the signal; its standard error goes to a
// file of the session, which a report quotes.
class Viewer {
 public:
  Viewer(const gui::XServer& x, const std::vector<std::string>& command)
      : errorPath_(x.Scratch() + "/viewer-stderr.txt"), pid_(x.Start(command, errorPath_)) {}

  pid_t Pid() const { return pid_; }

  bool Running() { return !WaitForEnd(std::chrono::milliseconds(0)); }

  // The status waitpid reported, waiting up to the timeout for it.
  std::optional<int> WaitForEnd(std::chrono::milliseconds timeout) {
    if (!status_ && pid_ > 0) {
      status_ = gui::WaitForEnd(pid_, timeout);
    }
    return status_;
  }

  void Stop() {
    if (Running()) {
      gui::Stop(pid_);
    }
  }

  std::string HowItEnded() const {
    return status_ ? "has ended: " + gui::HowItEnded(*status_) : "is still running";
  }

  // What the viewer wrote on standard error, each line indented: a sanitizer's report from its
  // first line, which names the fault, or else the last lines.
  std::string ErrorLines() const {
    constexpr std::size_t kReportLines = 80;
    constexpr std::size_t kLastLines = 40;
    std::ifstream file(errorPath_);
    std::deque<std::string> lines;
    bool report = false;
    for (std::string line; std::getline(file, line);) {
      if (!report && (line.find("Sanitizer") != std::string::npos ||
                      line.find("runtime error:") != std::string::npos)) {
        report = true;
        lines.clear();
      }
      if (report && lines.size() == kReportLines) {
        continue;
      }
      lines.push_back(std::move(line));
      if (!report && lines.size() > kLastLines) {
        lines.pop_front();
      }
    }
    std::string text;
    for (const std::string& line : lines) {
      text += "    " + line + "\n";
    }
    return text.empty() ? "    (nothing)\n" : text;
  }

 private:
  std::string errorPath_;
  pid_t pid_;
  std::optional<int> status_;
};

// The mnemonic of a caption: the character after '&', lower case.
std::string Mnemonic(const std::string& caption) {
  const std::size_t at = caption.find('&');
  if (at == std::string::npos || at + 1 >= caption.size()) {
    return "";
  }
  return std::string(1,
                     static_cast<char>(std::tolower(static_cast<unsigned char>(caption[at + 1]))));
}

// The keys that choose a command of the menu: the mnemonics of its popup and of the item.
std::vector<std::string> MenuKeys(UINT command) {
  for (const platform::MenuPopupTemplate& popup :
       platform::ProgramResources().menus.front().popups) {
    for (const platform::MenuItemTemplate& item : popup.items) {
      if (item.commandId == command) {
        return {"alt+" + Mnemonic(popup.caption), Mnemonic(item.caption)};
      }
    }
  }
  std::fprintf(stderr, "soak: no menu item for command %u\n", command);
  return {};
}

bool HoldsQuit(const platform::MenuPopupTemplate& popup) {
  for (const platform::MenuItemTemplate& item : popup.items) {
    if (item.commandId == static_cast<UINT>(resource::kCommandQuit)) {
      return true;
    }
  }
  return false;
}

class Soak {
 public:
  Soak(const gui::XServer& x, pid_t viewer, unsigned seed)
      : x_(x), viewer_(viewer), random_(seed) {}

  // One action of a person, chosen at random.
  void Act() {
    Begin("action " + std::to_string(actions_ + 1));
    const int what = Pick(0, 9);
    if (what <= 1) {
      Menu();
    } else if (what <= 4) {
      DialogControl();
    } else if (what <= 6) {
      Canvas();
    } else if (what == 7) {
      ClickAnywhere();
    } else {
      Keys();
    }
    if (journal_.back().back() == ':') {
      Note("none (no window for it)");
    }
    ++actions_;
  }

  int Actions() const { return actions_; }

  // Starts the journal's line of a new step.
  void Begin(const std::string& step) {
    constexpr std::size_t kKept = 12;
    const double seconds = std::chrono::duration<double>(Clock::now() - started_).count();
    char when[32];
    std::snprintf(when, sizeof when, "%8.1f s ", seconds);
    journal_.push_back(when + step + ":");
    if (journal_.size() > kKept) {
      journal_.pop_front();
    }
  }

  // Adds to the journal's line what the step sends.
  void Note(const std::string& what) {
    if (!journal_.empty()) {
      journal_.back() += " " + what;
    }
  }

  // What was last sent to the viewer, the newest last: each action (or step of the harness's
  // own, such as a reading at rest) on a line with its time since the start and its input.
  std::string LastActions() const {
    std::string text;
    for (const std::string& line : journal_) {
      text += "    " + line + "\n";
    }
    return text;
  }

  // The resident memory in one state, whatever the input did before: the boxes closed, the
  // canvas at its first zoom, a moment to settle. Memory that depends on the state (a zoomed
  // canvas holds a larger picture) then compares; what a leak keeps does not go away.
  long RestingKb() {
    Begin("reading at rest");
    bool resting = false;
    for (int attempt = 0; attempt < 5 && !resting; ++attempt) {
      // A menu left open (its popup has no title) holds the keyboard until Escape closes it.
      x_.Keys({"Escape"});
      x_.Keys({"Escape"});
      CloseBoxes();
      // The state itself is the same at every reading: the arrays of the mesh and what a typed
      // region keeps are sized by it. Then the dialog is closed, so that every reading sees
      // the same windows.
      SetRestingState();
      if (const auto dialog = FindWindow(x_, "Parameters")) {
        x_.Focus(*dialog);
        x_.Keys({"alt+c"});
      }
      Focus("Lathora");
      x_.Keys(MenuKeys(static_cast<UINT>(resource::kCommandZoomFirst)));
      // On a loaded machine the window may take a while to take its size: up to 5 s.
      for (int wait = 0; wait < 10 && !resting; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const auto window = FindWindow(x_, "Lathora");
        const auto geometry = window ? x_.WindowGeometry(*window) : std::nullopt;
        resting = geometry && geometry->width == kCanvasWidth && !FindWindow(x_, "Parameters");
      }
    }
    if (!resting) {
      Shot("soak-not-at-rest.png");
      // What stood in the way: the windows shown and the main window's width.
      std::string shown;
      for (const std::string& window : x_.VisibleWindows()) {
        const gui::CommandResult name = x_.Run({"xdotool", "getwindowname", window});
        const auto geometry = x_.WindowGeometry(window);
        shown += " '" + name.output.substr(0, name.output.find('\n')) + "'" +
                 (geometry ? " " + std::to_string(geometry->width) + " wide" : std::string());
      }
      Fail("the viewer could not be brought to rest for a reading of its memory; shown:" + shown);
    }
    std::this_thread::sleep_for(std::chrono::seconds(2));
    return ResidentKb(viewer_);
  }

  // The first built-in profile, the first rule and draw mode, and the start's counts of
  // cylinders and sectors, applied in the Parameters dialog.
  void SetRestingState() {
    if (!FindWindow(x_, "Parameters")) {
      Focus("Lathora");
      x_.Keys({"alt+o", "p"});
    }
    const auto dialog = WaitForNamedWindow(x_, "Parameters", 5);
    if (!dialog) {
      return;
    }
    x_.Run({"xdotool", "windowraise", *dialog});
    x_.Focus(*dialog);
    for (const int id : {resource::kProfileFirst, resource::kApproximationFirst,
                         resource::kDrawModeFirst}) {
      ClickControl(*dialog, "Parameters", id);
    }
    for (const auto& [id, count] : {std::pair{resource::kCylindersField, "10"},
                                    std::pair{resource::kSectorsField, "7"}}) {
      ClickControl(*dialog, "Parameters", id);
      x_.Keys({"End", "BackSpace", "BackSpace", "BackSpace"});
      x_.Type(count);
    }
    ClickControl(*dialog, "Parameters", resource::kApply);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }

  // A picture of the whole screen in the folder LATHORA_SOAK_SHOTS names, when it names one.
  void Shot(const std::string& name) const {
    if (const char* shots = std::getenv("LATHORA_SOAK_SHOTS")) {
      x_.Run({"import", "-window", "root", std::string(shots) + "/" + name});
    }
  }

  // Closes every box and window but the main window, its palette and the Parameters dialog:
  // each gets Escape with the focus on it, since a modal box takes no input through another.
  void CloseBoxes() {
    for (int round = 0; round < 6; ++round) {
      bool closed = false;
      for (const std::string& window : x_.VisibleWindows()) {
        const gui::CommandResult name = x_.Run({"xdotool", "getwindowname", window});
        const std::string title = name.output.substr(0, name.output.find('\n'));
        if (title == "Lathora" || title == "Color Palette" || title == "Parameters" ||
            title.empty()) {
          continue;
        }
        x_.Focus(window);
        x_.Keys({"Escape"});
        closed = true;
      }
      if (!closed) {
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
  }

  // Every command of the menu but those of the popup holding Quit, and every zoom, once: what
  // a first use allocates for good (caches, fonts) is in place before the first reading.
  void Tour() {
    for (const platform::MenuPopupTemplate& popup :
         platform::ProgramResources().menus.front().popups) {
      for (const platform::MenuItemTemplate& item : popup.items) {
        if (HoldsQuit(popup) || item.commandId == platform::kMenuSeparator) {
          continue;
        }
        Begin("tour of command " + std::to_string(item.commandId));
        Focus("Lathora");
        x_.Keys(MenuKeys(item.commandId));
        Note("menu " + Joined(MenuKeys(item.commandId)));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        for (int i = 0; i < 30; ++i) {
          DialogControl();
        }
        x_.Keys({"Escape"});
      }
    }
    // The first file chooser loads the desktop's file-dialog libraries, which stay (13 MB of
    // mapped files here): once now, through the Measures window's Save..., so that the readings
    // compare with them in place. Cancelled, it writes nothing.
    CloseBoxes();
    Focus("Lathora");
    x_.Keys(MenuKeys(static_cast<UINT>(resource::kCommandMeasures)));
    if (const auto measures = WaitForNamedWindow(x_, "Measures", 5)) {
      ClickControl(*measures, "Measures", resource::kMeasuresSave);
      std::this_thread::sleep_for(std::chrono::seconds(3));
    }
    CloseBoxes();
  }

  // Stops everything that moves: closes the modal boxes, then takes the display speed to
  // "Ext. Triggered", at which no frame is drawn until Next Frame is pressed, and waits until
  // the canvas stands still.
  bool MakeStill() {
    Begin("making still");
    for (int attempt = 0; attempt < 3; ++attempt) {
      CloseBoxes();
      if (!FindWindow(x_, "Parameters")) {
        Focus("Lathora");
        x_.Keys({"alt+o", "p"});
        WaitForNamedWindow(x_, "Parameters", 10);
      }
      const auto dialog = WaitForNamedWindow(x_, "Parameters", 5);
      const auto bar = dialog ? SpeedBar(*dialog) : std::nullopt;
      if (!bar) {
        continue;
      }
      // Nothing may cover the bar: without a window manager any window may lie on top.
      x_.Run({"xdotool", "windowraise", *dialog});
      x_.Focus(*dialog);
      // The trough left of the thumb goes to "Ext. Triggered" at once; the thumb is near the
      // right end (KeepSpeedFast). Should the click have met the thumb, the left arrow takes the
      // last steps.
      x_.Click(bar->left + bar->arrow + 2, bar->middle);
      for (int step = 0; step < 3; ++step) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        x_.Click(bar->left + bar->arrow / 2, bar->middle);
      }
      // What the input left in the queue is taken first, a message a pass.
      for (int look = 0; look < 10; ++look) {
        if (CanvasStill()) {
          return true;
        }
      }
    }
    return false;
  }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  static std::string Joined(const std::vector<std::string>& keys) {
    std::string text;
    for (const std::string& key : keys) {
      text += (text.empty() ? "" : " ") + key;
    }
    return text;
  }

  static std::string At(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

  // A click in the middle of a control of the dialog made from the template with this caption.
  void ClickControl(const std::string& window, const std::string& caption, int id) {
    const platform::DialogTemplate* dialog = Template(caption);
    const auto geometry = x_.WindowGeometry(window);
    if (dialog == nullptr || !geometry) {
      return;
    }
    for (const platform::ControlTemplate& control : dialog->controls) {
      if (control.id == id) {
        x_.Click(geometry->x + platform::DialogUnitsToPixelsX(control.x + control.width / 2),
                 geometry->y + platform::DialogUnitsToPixelsY(control.y + control.height / 2));
      }
    }
  }

  // Where the display-speed bar of the Parameters dialog lies on the screen.
  struct Bar {
    int left;
    int right;
    int middle;
    int arrow;  // the width of each arrow: the bar's height
  };

  std::optional<Bar> SpeedBar(const std::string& dialog) const {
    const platform::DialogTemplate* parameters = Template("Parameters");
    const auto geometry = x_.WindowGeometry(dialog);
    if (parameters == nullptr || !geometry) {
      return std::nullopt;
    }
    for (const platform::ControlTemplate& control : parameters->controls) {
      if (control.kind == platform::ControlKind::HorizontalScrollBar) {
        const int top = platform::DialogUnitsToPixelsY(control.y);
        const int height = platform::DialogUnitsToPixelsY(control.y + control.height) - top;
        return Bar{geometry->x + platform::DialogUnitsToPixelsX(control.x),
                   geometry->x + platform::DialogUnitsToPixelsX(control.x + control.width),
                   geometry->y + top + height / 2, height};
      }
    }
    return std::nullopt;
  }

  // Takes the display speed back to its fastest after input may have moved the bar. The loop
  // takes one message a pass, and at a paced speed every pass of a moving view sleeps up to
  // 300 ms: input at this harness's rate would queue up for many minutes, and every reading
  // after it would see the viewer still working through old input. The paced speeds have tests
  // of their own; here the bar only ever rests at its fastest or at "Ext. Triggered".
  void KeepSpeedFast() {
    const auto dialog = FindWindow(x_, "Parameters");
    const auto bar = dialog ? SpeedBar(*dialog) : std::nullopt;
    if (bar) {
      // The trough right of the thumb, next to the right arrow.
      x_.Click(bar->right - bar->arrow - 2, bar->middle);
      Note("speed bar to fastest");
    }
  }

  const platform::DialogTemplate* Template(const std::string& caption) const {
    for (const platform::DialogTemplate& dialog : platform::ProgramResources().dialogs) {
      if (dialog.caption == caption) {
        return &dialog;
      }
    }
    return nullptr;
  }

  void Focus(const std::string& name) {
    if (const auto window = WaitForNamedWindow(x_, name, 2)) {
      x_.Focus(*window);
    }
  }

  // A popup of the menu bar by its mnemonic, then one of its items; never the popup that holds
  // Quit (the File menu, where the saving commands are too).
  void Menu() {
    const auto& menus = platform::ProgramResources().menus;
    if (menus.empty()) {
      return;
    }
    std::vector<const platform::MenuPopupTemplate*> popups;
    for (const platform::MenuPopupTemplate& popup : menus.front().popups) {
      if (!HoldsQuit(popup) && !popup.items.empty()) {
        popups.push_back(&popup);
      }
    }
    if (popups.empty()) {
      return;
    }
    const platform::MenuPopupTemplate& popup =
        *popups[static_cast<std::size_t>(Pick(0, static_cast<int>(popups.size()) - 1))];
    const platform::MenuItemTemplate& item =
        popup.items[static_cast<std::size_t>(Pick(0, static_cast<int>(popup.items.size()) - 1))];
    Focus("Lathora");
    x_.Keys({"alt+" + Mnemonic(popup.caption), Mnemonic(item.caption)});
    Note("menu alt+" + Mnemonic(popup.caption) + " " + Mnemonic(item.caption) + " (command " +
         std::to_string(item.commandId) + ")");
  }

  // A control of a dialog that is open now: a click, and for a field some typing.
  void DialogControl() {
    for (const platform::DialogTemplate& dialog : platform::ProgramResources().dialogs) {
      if (dialog.caption.empty() || dialog.controls.empty() || Pick(0, 1) == 0) {
        continue;
      }
      const auto window = FindWindow(x_, dialog.caption);
      if (!window) {
        continue;
      }
      const auto geometry = x_.WindowGeometry(*window);
      if (!geometry) {
        return;
      }
      const platform::ControlTemplate& control = dialog.controls[static_cast<std::size_t>(
          Pick(0, static_cast<int>(dialog.controls.size()) - 1))];
      const int left = platform::DialogUnitsToPixelsX(control.x);
      const int top = platform::DialogUnitsToPixelsY(control.y);
      const int width =
          std::max(1, platform::DialogUnitsToPixelsX(control.x + control.width) - left);
      const int height =
          std::max(1, platform::DialogUnitsToPixelsY(control.y + control.height) - top);
      const int clickX = geometry->x + left + Pick(0, width - 1);
      const int clickY = geometry->y + top + Pick(0, height - 1);
      x_.Click(clickX, clickY);
      Note("click '" + dialog.caption + "' control " + std::to_string(control.id) + " '" +
           control.caption + "' at " + At(clickX, clickY));
      // The speed the viewer starts with is paced too.
      if (control.kind == platform::ControlKind::HorizontalScrollBar || !speedKeptFast_) {
        KeepSpeedFast();
        speedKeptFast_ = speedKeptFast_ || dialog.caption == "Parameters";
      }
      if (control.kind == platform::ControlKind::Edit) {
        static const char* const kTexts[] = {"0",      "7",     "42",  "99",  "359", "400", "x",
                                             "sin(x)", "x^2/2", "1/x", "abc", "-5",  ""};
        const char* const text = kTexts[Pick(0, static_cast<int>(std::size(kTexts)) - 1)];
        x_.Keys({"End", "BackSpace", "BackSpace", "BackSpace"});
        x_.Type(text);
        Note(std::string("typed '") + text + "'");
      }
      return;
    }
  }

  // Presses, drags and releases in the canvas; the menu bar above it is left to Menu().
  void Canvas() {
    const auto window = WaitForNamedWindow(x_, "Lathora", 1);
    const auto geometry = window ? x_.WindowGeometry(*window) : std::nullopt;
    if (!geometry) {
      return;
    }
    const int top = geometry->y + geometry->height - kCanvasHeight;
    const int pressX = geometry->x + Pick(0, kCanvasWidth - 1);
    const int pressY = top + Pick(0, kCanvasHeight - 1);
    x_.PressAt(pressX, pressY);
    std::string moves;
    for (int step = Pick(0, 6); step > 0; --step) {
      // Moves may leave the window while the button is held.
      const int moveX = geometry->x + Pick(-60, kCanvasWidth + 60);
      const int moveY = top + Pick(-60, kCanvasHeight + 60);
      x_.MoveTo(moveX, moveY);
      moves += " " + At(moveX, moveY);
    }
    x_.Release();
    Note("canvas press at " + At(pressX, pressY) + (moves.empty() ? "" : ", moves to" + moves) +
         ", release");
  }

  // A click at any place of any visible window but the main window's menu bar.
  void ClickAnywhere() {
    const std::vector<std::string> windows = x_.VisibleWindows();
    if (windows.empty()) {
      return;
    }
    const std::string& window =
        windows[static_cast<std::size_t>(Pick(0, static_cast<int>(windows.size()) - 1))];
    const auto geometry = x_.WindowGeometry(window);
    if (!geometry || geometry->width < 2 || geometry->height < 2) {
      return;
    }
    const bool main = window == FindWindow(x_, "Lathora");
    const int top = main ? geometry->height - kCanvasHeight : 0;
    const int clickX = geometry->x + Pick(0, geometry->width - 1);
    const int clickY = geometry->y + Pick(top, geometry->height - 1);
    x_.Click(clickX, clickY);
    const gui::CommandResult name = x_.Run({"xdotool", "getwindowname", window});
    Note("click in window " + window + " '" + name.output.substr(0, name.output.find('\n')) +
         "' at " + At(clickX, clickY));
    if (window == FindWindow(x_, "Parameters")) {
      KeepSpeedFast();
    }
  }

  void Keys() {
    static const char* const kKeys[] = {"Escape", "Return", "Tab",   "shift+Tab", "space", "Up",
                                        "Down",   "Left",   "Right", "a",         "r",     "n",
                                        "v",      "c",      "5",     "BackSpace", "alt+a", "alt+r",
                                        "alt+n",  "alt+v",  "alt+c", "Next",      "Prior", "Home"};
    const char* const key = kKeys[Pick(0, static_cast<int>(std::size(kKeys)) - 1)];
    x_.Keys({key});
    Note(std::string("key ") + key);
  }

  // Two pictures of the canvas two seconds apart are the same.
  bool CanvasStill() {
    const auto window = WaitForNamedWindow(x_, "Lathora", 5);
    const auto geometry = window ? x_.WindowGeometry(*window) : std::nullopt;
    if (!geometry) {
      return false;
    }
    const int top = geometry->y + geometry->height - kCanvasHeight;
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const auto before = x_.Capture(geometry->x, top, kCanvasWidth, kCanvasHeight);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const auto after = x_.Capture(geometry->x, top, kCanvasWidth, kCanvasHeight);
    return before && after && *before == *after;
  }

  const gui::XServer& x_;
  pid_t viewer_;
  std::mt19937 random_;
  int actions_ = 0;
  bool speedKeptFast_ = false;  // once the Parameters dialog was there to take it to its fastest
  const Clock::time_point started_ = Clock::now();
  std::deque<std::string> journal_;  // the last steps, for a report
};

// What a failure needs to name its cause: how the viewer ended, what it said last and what it
// was sent last.
void Report(const Soak& soak, const Viewer& viewer) {
  std::fprintf(stderr, "soak: the viewer %s\n", viewer.HowItEnded().c_str());
  std::fprintf(stderr, "soak: what the viewer wrote on standard error:\n%s",
               viewer.ErrorLines().c_str());
  std::fprintf(stderr, "soak: the last steps sent to it:\n%s", soak.LastActions().c_str());
}

}  // namespace

int main(int argc, char** argv) {
  double minutes = 3;
  unsigned seed = 1;
  bool trace = false;  // resident memory every two seconds
  double warmUp = 2;   // minutes of input before the measured minutes
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--minutes") {
      minutes = std::strtod(argv[i + 1], nullptr);
    } else if (flag == "--warm-up") {
      warmUp = std::strtod(argv[i + 1], nullptr);
    } else if (flag == "--trace") {
      trace = std::strcmp(argv[i + 1], "0") != 0;
    } else if (flag == "--seed") {
      seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
    }
  }
  if (minutes < 2) {
    std::fprintf(stderr, "soak: needs at least 2 minutes to compare the first and the last\n");
    return 2;
  }

  gui::XServer x;
  if (!x.Running()) {
    std::fprintf(stderr, "soak: no X server could be started\n");
    return 1;
  }
  // Anything the viewer saves lands in the session's own folder.
  if (chdir(x.Scratch().c_str()) != 0) {
    std::perror("soak: chdir");
    return 1;
  }
  setenv("LSAN_OPTIONS", "suppressions=" LATHORA_LSAN_SUPPRESSIONS, 1);
  Viewer viewer(x, {LATHORA_VIEWER});
  if (!x.WaitForWindow("^Lathora$")) {
    std::fprintf(stderr, "soak: the viewer's window never showed\n");
    viewer.Stop();
    std::fprintf(stderr, "soak: the viewer %s; it wrote on standard error:\n%s",
                 viewer.HowItEnded().c_str(), viewer.ErrorLines().c_str());
    return 1;
  }

  Soak soak(x, viewer.Pid(), seed);
  const auto warmStart = Clock::now();
  soak.Tour();
  // The warm-up: what first uses allocate for good is in place before the first reading.
  for (const auto warm = warmStart + std::chrono::duration<double, std::ratio<60>>(warmUp);
       Clock::now() < warm && viewer.Running();) {
    soak.Act();
  }
  const auto start = Clock::now();
  const auto end = start + std::chrono::duration<double, std::ratio<60>>(minutes);
  const auto firstMinuteEnd = start + std::chrono::minutes(1);
  long firstMinuteKb = -1;
  auto nextSample = start;
  // A viewer that has ended is reported once, as such, and the steps that need it are left out:
  // its end would otherwise pass for a viewer that cannot be brought to rest or stand still.
  bool ended = false;
  const auto endedByItself = [&] {
    if (!ended && !viewer.Running()) {
      Fail("the viewer ended by itself after " + std::to_string(soak.Actions()) + " actions");
      ended = true;
    }
    return ended;
  };
  while (Clock::now() < end && !endedByItself()) {
    if (FindWindow(x, "Runtime Error")) {
      Fail("a Runtime Error box after " + std::to_string(soak.Actions()) + " actions");
      break;
    }
    if (firstMinuteKb < 0 && Clock::now() >= firstMinuteEnd) {
      firstMinuteKb = soak.RestingKb();
    }
    if (trace && Clock::now() >= nextSample) {
      std::printf("soak: %5.0f s, %d actions, %ld kB\n",
                  std::chrono::duration<double>(Clock::now() - start).count(), soak.Actions(),
                  ResidentKb(viewer.Pid()));
      std::fflush(stdout);
      nextSample += std::chrono::seconds(2);
    }
    soak.Act();
  }

  if (!endedByItself()) {
    std::printf("soak: %d actions in %.1f minutes (seed %u)\n", soak.Actions(), minutes, seed);
    const long lastMinuteKb = soak.RestingKb();
    if (!endedByItself()) {
      std::printf("soak: resident memory at rest %ld kB after the first minute, %ld kB at the end\n",
                  firstMinuteKb, lastMinuteKb);
      if (!kAddressSanitizer && lastMinuteKb - firstMinuteKb > kAllowedGrowthKb) {
        Fail("resident memory grew by " + std::to_string(lastMinuteKb - firstMinuteKb) + " kB");
      }
    }
    if (!endedByItself() && !soak.MakeStill()) {
      if (!endedByItself()) {
        soak.Shot("soak-still.png");
        Fail("the canvas never stood still once the input stopped");
      }
    } else if (!ended) {
      std::this_thread::sleep_for(std::chrono::seconds(2));
      const long before = CpuTicks(viewer.Pid());
      std::this_thread::sleep_for(std::chrono::seconds(10));
      const double share = static_cast<double>(CpuTicks(viewer.Pid()) - before) /
                           static_cast<double>(sysconf(_SC_CLK_TCK)) / 10.0;
      std::printf("soak: idle CPU %.2f %% of a core over 10 s\n", share * 100.0);
      if (share > kIdleCpuLimit) {
        Fail("idle CPU above 2 %");
      }
    }
  }
  if (!endedByItself()) {
    // Quit through the menu; the status says whether a leak was found at exit.
    soak.Begin("quit through the menu");
    x.Keys({"Escape", "Escape"});
    if (const auto window = WaitForNamedWindow(x, "Lathora", 5)) {
      x.Focus(*window);
    }
    x.Keys(MenuKeys(static_cast<UINT>(resource::kCommandQuit)));
    const std::optional<int> status = viewer.WaitForEnd(std::chrono::seconds(60));
    if (!status) {
      Fail("the viewer did not quit");
      viewer.Stop();
    } else if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0) {
      Fail("the viewer did not quit with status 0 but " + gui::HowItEnded(*status));
    }
  }
  if (failures != 0) {
    Report(soak, viewer);
  }
  viewer.Stop();
  std::printf("%s\n", failures == 0 ? "soak: passed" : "soak: failed");
  return failures == 0 ? 0 : 1;
}
