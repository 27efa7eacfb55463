// Running the viewer as a person would: an X server of our own (Xvfb on a free display), the
// program started on it, input through xdotool, and the screen read back with ImageMagick's
// import. Expected pictures come from lathora-snapshot. Everything waits with generous timeouts
// and retries reads until the screen shows what is expected, so the tests do not depend on how
// fast the machine is.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gui {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // rows top first, 3 bytes a pixel

  bool operator==(const RgbImage&) const = default;
  RgbImage Crop(int x, int y, int cropWidth, int cropHeight) const;
};

std::optional<RgbImage> ReadPng(const std::string& path);
bool WritePng(const std::string& path, const RgbImage& image);
// How many pixels differ; every pixel when the sizes differ.
long DifferingPixels(const RgbImage& a, const RgbImage& b);

struct CommandResult {
  int status = -1;  // exit status, or -1 when it did not end normally
  std::string output;
};

struct Geometry {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// An Xvfb on a display number it picks itself, for the lifetime of the object: 24 bits deep,
// 1024 x 768 unless the environment's LATHORA_GUI_SCREEN names another size ("1920x1080").
class XServer {
 public:
  XServer();
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  bool Running() const { return display_ >= 0; }
  // A directory of this session's own, removed with it.
  const std::string& Scratch() const { return scratch_; }
  std::string Display() const { return ":" + std::to_string(display_); }
  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }

  // Runs a program to its end with DISPLAY set to this server.
  CommandResult Run(const std::vector<std::string>& arguments) const;
  // Starts a program with DISPLAY set to this server; answers its process id. Its standard error
  // goes to the file errorPath names, when it names one, and is the test's own otherwise.
  pid_t Start(const std::vector<std::string>& arguments, const std::string& errorPath = {}) const;

  // The first visible window whose name matches the pattern, waiting for it.
  std::optional<std::string> WaitForWindow(const std::string& namePattern,
                                           int timeoutSeconds = 30) const;
  // Whether a visible window matches now.
  bool WindowVisible(const std::string& namePattern) const;
  // Every visible window, in the order the server lists them (the newest last).
  std::vector<std::string> VisibleWindows() const;
  std::optional<Geometry> WindowGeometry(const std::string& window) const;

  // Input, as xdotool gives it to the server: keys to the focused window, pointer at screen
  // coordinates.
  void Focus(const std::string& window) const;
  void Keys(const std::vector<std::string>& keys) const;
  void Type(const std::string& text) const;
  void Click(int x, int y) const;
  void PressAt(int x, int y) const;
  void MoveTo(int x, int y) const;
  void Release() const;
  // Moves a top-level window and gives it an outer size, as a window manager does when a person
  // drags its frame or maximises it; answers when the server has done so.
  void Place(const std::string& window, int x, int y, int width, int height) const;

  // The screen's pixels in a rectangle of screen coordinates.
  std::optional<RgbImage> Capture(int x, int y, int width, int height) const;
  // Reads the rectangle until it equals the expected picture or the time is up; answers the
  // last picture read.
  RgbImage WaitForPicture(int x, int y, const RgbImage& expected,
                          std::chrono::milliseconds timeout = std::chrono::seconds(20)) const;

 private:
  std::vector<std::string> Environment() const;
  void PointerTo(int x, int y) const;
  pid_t pid_ = -1;
  int display_ = -1;
  int screenWidth_ = 1024;
  int screenHeight_ = 768;
  std::string scratch_;                                 // a directory for captured files
  mutable std::optional<std::pair<int, int>> pointer_;  // where the pointer was put last
};

// Waits for a process to end; answers its exit status (-1 when it did not exit, a signal ended
// it), or nullopt when it is still running after the timeout.
std::optional<int> WaitForExit(pid_t pid, std::chrono::milliseconds timeout);
// The same, answering the whole status waitpid reports, which says which signal ended it.
std::optional<int> WaitForEnd(pid_t pid, std::chrono::milliseconds timeout);
// How a process ended, in words, from waitpid's status: "exit status 1", "signal 11
// (Segmentation fault), core dumped".
std::string HowItEnded(int waitStatus);
// Ends a process that is still running.
void Stop(pid_t pid);

}  // namespace gui
