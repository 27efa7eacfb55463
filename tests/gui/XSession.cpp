/*
 * Runs GUI tests against a private Xvfb server: the constructor starts it, and the destructor
 * stops it and deletes the scratch directory. Queries, input and captures are helper commands
 * (xdotool, import) that go through Run, which waits for each to finish and collects its output,
 * while Start leaves a program running for the caller to reap. Screen contents travel from import
 * to a PNG in the scratch directory and through ReadPng into an RgbImage, which WaitForPicture
 * compares with the expected one. Callers check Running() first, because construction reports
 * failure only by leaving the display number at -1.
 */
#include "tests/gui/XSession.h"

#include <fcntl.h>
#include <png.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <thread>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace gui {
namespace {

// Every helper program runs under timeout(1), so a hung xdotool cannot hang a test.
constexpr const char* kCommandLimitSeconds = "60";

// The result points into the strings themselves, so the vector must outlive it and stay unchanged
// while it is in use. The closing null is how exec-style calls find the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) {
    pointers.push_back(s.data());
  }
  pointers.push_back(nullptr);
  return pointers;
}

// Both vectors are taken by value, which gives writable copies that live until the spawn call has
// returned. The program is looked up on PATH. Failure is the return value of posix_spawnp, not
// errno, and becomes -1 here.
pid_t Spawn(std::vector<std::string> arguments, std::vector<std::string> environment,
            posix_spawn_file_actions_t* actions) {
  std::vector<char*> argv = Pointers(arguments);
  std::vector<char*> envp = Pointers(environment);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), envp.data()) != 0) {
    return -1;
  }
  return pid;
}

}  // namespace

RgbImage RgbImage::Crop(int x, int y, int cropWidth, int cropHeight) const {
  RgbImage part;
  part.width = cropWidth;
  part.height = cropHeight;
  // Filling with zeros first means that parts of the rectangle outside the picture come out black.
  // Cropping 2 columns at x = 3 from a picture 4 wide copies column 3 and leaves the second column
  // black.
  part.rgb.assign(static_cast<std::size_t>(cropWidth) * static_cast<std::size_t>(cropHeight) * 3,
                  0);
  for (int row = 0; row < cropHeight; ++row) {
    for (int column = 0; column < cropWidth; ++column) {
      const int sx = x + column;
      const int sy = y + row;
      if (sx < 0 || sy < 0 || sx >= width || sy >= height) {
        continue;
      }
      // Byte offset of a pixel in tightly packed rows: in a picture 4 wide, column 1 of row 2
      // starts at (2 * 4 + 1) * 3 = 27.
      const auto from = (static_cast<std::size_t>(sy) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(sx)) *
                        3;
      const auto to = (static_cast<std::size_t>(row) * static_cast<std::size_t>(cropWidth) +
                       static_cast<std::size_t>(column)) *
                      3;
      std::memcpy(&part.rgb[to], &rgb[from], 3);
    }
  }
  return part;
}

std::optional<RgbImage> ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
    return std::nullopt;
  }
  // Must be set between the two read calls: it makes libpng convert whatever the file holds to 3
  // bytes a pixel, and PNG_IMAGE_SIZE below computes the buffer size from it.
  image.format = PNG_FORMAT_RGB;
  RgbImage result;
  result.width = static_cast<int>(image.width);
  result.height = static_cast<int>(image.height);
  result.rgb.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, result.rgb.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return std::nullopt;
  }
  return result;
}

bool WritePng(const std::string& path, const RgbImage& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGB;
  // The row stride of 0 tells libpng that rows follow each other without padding, so rgb must hold
  // width * height * 3 bytes.
  return png_image_write_to_file(&image, path.c_str(), 0, picture.rgb.data(), 0, nullptr) != 0;
}

long DifferingPixels(const RgbImage& a, const RgbImage& b) {
  if (a.width != b.width || a.height != b.height || a.rgb.size() != b.rgb.size()) {
    // The larger area stands for "every pixel": 4 x 4 against 2 x 10 gives 20. Comparing the
    // buffer sizes as well keeps the loop below from reading past the end of b.
    return static_cast<long>(std::max(a.width * a.height, b.width * b.height));
  }
  long differing = 0;
  for (std::size_t i = 0; i < a.rgb.size(); i += 3) {
    if (std::memcmp(&a.rgb[i], &b.rgb[i], 3) != 0) {
      ++differing;
    }
  }
  return differing;
}

XServer::XServer() {
  if (const char* size = std::getenv("LATHORA_GUI_SCREEN")) {
    int width = 0;
    int height = 0;
    // Both numbers must parse and be positive, otherwise the default size stays: "1920x1080" is
    // taken, "0x600" is not.
    if (std::sscanf(size, "%dx%d", &width, &height) == 2 && width > 0 && height > 0) {
      screenWidth_ = width;
      screenHeight_ = height;
    }
  }
  // A writable array, because mkdtemp replaces the X characters in place.
  char directory[] = "/tmp/lathora-gui-XXXXXX";
  if (mkdtemp(directory) == nullptr) {
    return;
  }
  scratch_ = directory;

  // Xvfb picks a free display itself and writes its number to the descriptor when it is ready
  // for clients.
  int ready[2];
  if (pipe(ready) != 0) {
    return;
  }
  constexpr int kReadyDescriptor = 3;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The actions run in this order in the child. The read end may itself be descriptor 3, so it has
  // to be closed before the write end is duplicated onto that number; closing it afterwards would
  // close the copy.
  posix_spawn_file_actions_addclose(&actions, ready[0]);
  posix_spawn_file_actions_adddup2(&actions, ready[1], kReadyDescriptor);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> environment;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    environment.emplace_back(*variable);
  }
  // With -noreset the server keeps its state when its last client disconnects, which happens
  // between one xdotool call and the next.
  pid_ = Spawn({"Xvfb", "-displayfd", std::to_string(kReadyDescriptor), "-screen", "0",
                std::to_string(screenWidth_) + "x" + std::to_string(screenHeight_) + "x24",
                "-nolisten", "tcp", "-noreset"},
               environment, &actions);
  posix_spawn_file_actions_destroy(&actions);
  // Once the parent's copy is closed, a server that dies early causes end of file on the pipe,
  // which ends the loop below instead of leaving it to wait out the timeout.
  close(ready[1]);

  std::string number;
  pollfd waiting{ready[0], POLLIN, 0};
  // Reads one byte at a time up to the newline, so the 30 seconds apply to each byte. If nothing
  // arrives, number stays empty and display_ stays -1.
  while (pid_ > 0 && poll(&waiting, 1, 30000) > 0) {
    char c = 0;
    if (read(ready[0], &c, 1) != 1 || c == '\n') {
      break;
    }
    number += c;
  }
  close(ready[0]);
  if (!number.empty()) {
    display_ = std::atoi(number.c_str());
  }
}

XServer::~XServer() {
  if (pid_ > 0) {
    Stop(pid_);
  }
  if (!scratch_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(scratch_, ignored);
  }
}

std::vector<std::string> XServer::Environment() const {
  std::vector<std::string> environment;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    // An inherited DISPLAY is dropped, not just followed by the new one, since a lookup could find
    // the first of two entries and reach the wrong server.
    if (std::strncmp(*variable, "DISPLAY=", 8) != 0) {
      environment.emplace_back(*variable);
    }
  }
  environment.push_back("DISPLAY=" + Display());
  return environment;
}

CommandResult XServer::Run(const std::vector<std::string>& arguments) const {
  CommandResult result;
  int output[2];
  if (pipe(output) != 0) {
    return result;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Standard output and standard error share one pipe, so result.output holds both, in the order
  // they were written.
  posix_spawn_file_actions_adddup2(&actions, output[1], 1);
  posix_spawn_file_actions_adddup2(&actions, output[1], 2);
  posix_spawn_file_actions_addclose(&actions, output[0]);
  std::vector<std::string> limited = {"timeout", kCommandLimitSeconds};
  limited.insert(limited.end(), arguments.begin(), arguments.end());
  const pid_t pid = Spawn(limited, Environment(), &actions);
  posix_spawn_file_actions_destroy(&actions);
  close(output[1]);
  char buffer[4096];
  ssize_t got = 0;
  // Reading to end of file comes before waitpid: a child that fills the pipe blocks until someone
  // reads, and waiting for it first would deadlock. If the spawn failed, no writer is left, the
  // loop ends at once and status stays -1.
  while ((got = read(output[0], buffer, sizeof buffer)) > 0) {
    result.output.append(buffer, static_cast<std::size_t>(got));
  }
  close(output[0]);
  if (pid > 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return result;
}

// Neither waits nor applies the time limit that Run does. The destructor stops only Xvfb, so the
// caller must end and reap this process, for instance with Stop. Returns -1 when the spawn fails.
pid_t XServer::Start(const std::vector<std::string>& arguments,
                     const std::string& errorPath) const {
  if (errorPath.empty()) {
    return Spawn(arguments, Environment(), nullptr);
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  const pid_t pid = Spawn(arguments, Environment(), &actions);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

std::optional<std::string> XServer::WaitForWindow(const std::string& namePattern,
                                                  int timeoutSeconds) const {
  // The inner timeout ends the search with a nonzero status, which becomes nullopt. Run's own
  // limit of 60 seconds still surrounds it, so a larger timeoutSeconds has no effect.
  const CommandResult found = Run({"timeout", std::to_string(timeoutSeconds), "xdotool", "search",
                                   "--sync", "--onlyvisible", "--name", namePattern});
  std::istringstream lines(found.output);
  std::string first;
  if (found.status != 0 || !std::getline(lines, first) || first.empty()) {
    return std::nullopt;
  }
  return first;
}

bool XServer::WindowVisible(const std::string& namePattern) const {
  const CommandResult found = Run({"xdotool", "search", "--onlyvisible", "--name", namePattern});
  return found.status == 0 && !found.output.empty();
}

std::vector<std::string> XServer::VisibleWindows() const {
  const CommandResult found = Run({"xdotool", "search", "--onlyvisible", "--name", ""});
  std::vector<std::string> windows;
  std::istringstream lines(found.output);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty()) {
      windows.push_back(line);
    }
  }
  return windows;
}

std::optional<Geometry> XServer::WindowGeometry(const std::string& window) const {
  const CommandResult shell = Run({"xdotool", "getwindowgeometry", "--shell", window});
  if (shell.status != 0) {
    return std::nullopt;
  }
  Geometry geometry;
  std::istringstream lines(shell.output);
  std::string line;
  while (std::getline(lines, line)) {
    // Lines have the form KEY=number: for "WIDTH=800" the key is the 5 characters before the sign
    // and the value is parsed from the character after it. Other keys are ignored, and a field
    // whose key is missing stays 0.
    const auto equals = line.find('=');
    if (equals == std::string::npos) {
      continue;
    }
    const std::string key = line.substr(0, equals);
    const int value = std::atoi(line.c_str() + equals + 1);
    if (key == "X") {
      geometry.x = value;
    } else if (key == "Y") {
      geometry.y = value;
    } else if (key == "WIDTH") {
      geometry.width = value;
    } else if (key == "HEIGHT") {
      geometry.height = value;
    }
  }
  return geometry;
}

void XServer::Place(const std::string& window, int x, int y, int width, int height) const {
  Run({"xdotool", "windowmove", "--sync", window, std::to_string(x), std::to_string(y)});
  Run({"xdotool", "windowsize", "--sync", window, std::to_string(width), std::to_string(height)});
}

void XServer::Focus(const std::string& window) const {
  Run({"xdotool", "windowfocus", "--sync", window});
}

void XServer::Keys(const std::vector<std::string>& keys) const {
  std::vector<std::string> command = {"xdotool", "key", "--delay", "80"};
  command.insert(command.end(), keys.begin(), keys.end());
  Run(command);
}

void XServer::Type(const std::string& text) const {
  Run({"xdotool", "type", "--delay", "80", text});
}

// Pointer moves have to go through here. One made by calling xdotool directly through Run would
// leave pointer_ out of date, and a later move could be skipped wrongly.
void XServer::PointerTo(int x, int y) const {
  // xdotool's --sync waits for the pointer to move, which it never does when it is there already.
  if (pointer_ && pointer_->first == x && pointer_->second == y) {
    return;
  }
  Run({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y)});
  pointer_ = std::make_pair(x, y);
}

void XServer::Click(int x, int y) const {
  PointerTo(x, y);
  Run({"xdotool", "click", "1"});
}

// Leaves the button down; a drag is PressAt, then MoveTo, then Release.
void XServer::PressAt(int x, int y) const {
  PointerTo(x, y);
  Run({"xdotool", "mousedown", "1"});
}

void XServer::MoveTo(int x, int y) const {
  PointerTo(x, y);
}

void XServer::Release() const {
  Run({"xdotool", "mouseup", "1"});
}

std::optional<RgbImage> XServer::Capture(int x, int y, int width, int height) const {
  const std::string path = scratch_ + "/capture.png";
  // Removes the previous capture, so an old picture can't be read as the new one. The path is the
  // same for each call, so captures on one server must not overlap.
  std::filesystem::remove(path);
  const std::string crop = std::to_string(width) + "x" + std::to_string(height) + "+" +
                           std::to_string(x) + "+" + std::to_string(y);
  // The crop reads width x height + x + y, such as 200x100+10+20. "+repage" discards the offset
  // that cropping leaves on the image, and "png24:" forces plain RGB.
  const CommandResult taken =
      Run({"import", "-window", "root", "-crop", crop, "+repage", "png24:" + path});
  if (taken.status != 0) {
    return std::nullopt;
  }
  return ReadPng(path);
}

RgbImage XServer::WaitForPicture(int x, int y, const RgbImage& expected,
                                 std::chrono::milliseconds timeout) const {
  const auto end = std::chrono::steady_clock::now() + timeout;
  RgbImage last;
  while (true) {
    if (auto taken = Capture(x, y, expected.width, expected.height)) {
      last = std::move(*taken);
      if (last == expected) {
        return last;
      }
    }
    // Checked after the capture, so even a timeout of zero takes one picture. A failed capture
    // keeps the previous picture, and if none succeeded the result is an empty 0 x 0 image. The
    // caller has to compare the result itself.
    if (std::chrono::steady_clock::now() > end) {
      return last;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

std::optional<int> WaitForExit(pid_t pid, std::chrono::milliseconds timeout) {
  const std::optional<int> status = WaitForEnd(pid, timeout);
  if (!status) {
    return std::nullopt;
  }
  return WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
}

std::optional<int> WaitForEnd(pid_t pid, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (true) {
    int status = 0;
    const pid_t ended = waitpid(pid, &status, WNOHANG);
    if (ended == pid) {
      return status;
    }
    // waitpid answers 0 while the process runs and a negative value when there is no such child,
    // for example because it was already reaped. Both can lead to nullopt, and a status can be
    // collected only once.
    if (ended < 0 || std::chrono::steady_clock::now() > end) {
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

std::string HowItEnded(int waitStatus) {
  if (WIFEXITED(waitStatus)) {
    return "exit status " + std::to_string(WEXITSTATUS(waitStatus));
  }
  if (WIFSIGNALED(waitStatus)) {
    const int signal = WTERMSIG(waitStatus);
    const char* name = strsignal(signal);
    return "signal " + std::to_string(signal) + (name ? " (" + std::string(name) + ")" : "") +
           (WCOREDUMP(waitStatus) ? ", core dumped" : "");
  }
  return "wait status " + std::to_string(waitStatus);
}

// The pid must be a positive, unreaped child: kill takes -1 to mean every process it may signal,
// and Start returns -1 on failure.
void Stop(pid_t pid) {
  kill(pid, SIGTERM);
  // Only nullopt leads to SIGKILL. A process ended by SIGTERM gives -1, which is still a value.
  // SIGKILL can't be caught, so the blocking waitpid can follow it and reap the child.
  if (!WaitForExit(pid, std::chrono::seconds(5))) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
}

}  // namespace gui
