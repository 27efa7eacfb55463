// The command line of each tool, run in-process in a private folder: every run either succeeds
// (status 0, nothing on the error stream, no temporary file left) or fails with status 2 (or 1,
// for a state the tool cannot make its output for) and one line of printable text, leaving the
// folder exactly as it was. Anything else is a finding.
//
// Input: the first byte picks the tool; the rest, split at NUL bytes, are the arguments. An
// argument that starts with byte 0x01 is the word the next byte picks from kWords (flags, values
// and names of the folder's files), so that the fuzzer reaches deep into the parsers quickly.
// Inputs whose arguments could name a file outside the private folder are skipped.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "process/FreshProcess.h"
#include "tools/Measure.h"
#include "tools/Snapshot.h"
#include "cli/ErrorLine.h"

namespace {

namespace fs = std::filesystem;

struct Tool {
  const char* name;
  int (*run)(int argc, char** argv);
};

const Tool kTools[] = {
    {"lathora-snapshot", RunSnapshot},
    {"lathora-measure", RunMeasure},
};

const char* const kWords[] = {
    // Every tool's flags.
    "--help",
    "--profile",
    "--approximation",
    "--sum",
    "left",
    "upper",
    "Midpoint",
    "--draw-mode",
    "--cylinders",
    "--sectors",
    "--rot",
    "--brightness",
    "--revealed",
    "--automatic",
    "--indices",
    "--png",
    "--obj",
    "--function",
    "--scale-to-fit",
    "--ledger",
    "--gif",
    "--sequence",
    "spin",
    "growth",
    "reveal",
    "--stl",
    "--plot",
    // Typed profiles: accepted, scaled, refused for their values or their syntax.
    "x",
    "sin(x)",
    "x^2",
    "2*x",
    "sqrt(1-x^2)",
    "1/x",
    "abs(x)*0.5",
    "max(x, -x)",
    "log(x)",
    "(x",
    "x +",
    "y",
    "e^x",
    "tan(pi*x/2)",
    // Values at the edges of the ranges.
    "0",
    "1",
    "2",
    "3",
    "4",
    "-1",
    "9",
    "10",
    "99",
    "100",
    "359",
    "360",
    "63",
    "64",
    "007",
    "0x10",
    " 1",
    "1 ",
    "+1",
    "2147483648",
    "",
    // Names: new files, the fixture's files and folders, names spelt two ways, the longest name.
    "out.pgm",
    "out.png",
    "out.obj",
    "out.csv",
    "out.gif",
    "out.stl",
    "out.svg",
    "out.PNG",
    "out.pdf",
    "./out.png",
    "sub/../out.png",
    "sub/out.obj",
    "existing.out",
    "link.out",
    "sub",
    "missing/out.png",
    "a\nb",
    "\x1b[2J",
    "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn"
    "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn"
    "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn",
};

[[noreturn]] void Broken(const std::string& what, const std::vector<std::string>& arguments) {
  std::fprintf(stderr, "command line invariant broken: %s\narguments:", what.c_str());
  for (const std::string& argument : arguments) {
    std::fprintf(stderr, " [%s]", cli::PrintableLine(argument).c_str());
  }
  std::fprintf(stderr, "\n");
  std::abort();
}

// The private folder, made once per process; the fuzzer's own working folder is left alone.
const fs::path& Folder() {
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "lathora-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    return fs::path(pattern);
  }();
  return folder;
}

// What the folder holds before each run: a file, a link to it and a sub-folder.
void LayFixture() {
  const fs::path& folder = Folder();
  for (const auto& entry : fs::directory_iterator(folder)) {
    fs::remove_all(entry.path());
  }
  std::ofstream(folder / "existing.out") << "kept";
  fs::create_symlink("existing.out", folder / "link.out");
  fs::create_directory(folder / "sub");
}

// Every entry under the folder with its content, links as their target.
std::map<std::string, std::string> Contents() {
  std::map<std::string, std::string> contents;
  for (const auto& entry : fs::recursive_directory_iterator(Folder())) {
    const std::string name = fs::relative(entry.path(), Folder()).string();
    if (entry.is_symlink()) {
      contents[name] = "-> " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_regular_file()) {
      std::ifstream in(entry.path(), std::ios::binary);
      contents[name] = std::string(std::istreambuf_iterator<char>(in), {});
    } else {
      contents[name] = "(folder)";
    }
  }
  return contents;
}

// An argument, or the value after "=" in one, that is absolute or climbs above the folder
// could write outside it.
bool StaysInFolder(const std::string& argument) {
  for (std::string_view text = argument;;) {
    if (!text.empty() && text.front() == '/') {
      return false;
    }
    int depth = 0;
    for (std::size_t start = 0; start <= text.size();) {
      std::size_t end = text.find('/', start);
      end = end == std::string_view::npos ? text.size() : end;
      const std::string_view part = text.substr(start, end - start);
      depth += part == ".." ? -1 : part.empty() || part == "." ? 0 : 1;
      if (depth < 0) {
        return false;
      }
      start = end + 1;
    }
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
      return true;
    }
    text.remove_prefix(equals + 1);
  }
}

// The pending-file writer's temporary names: ".lathora-" and eight hexadecimal digits.
bool IsTemporaryName(const std::string& name) {
  constexpr std::string_view kPrefix = ".lathora-";
  if (name.size() != kPrefix.size() + 8 || name.rfind(kPrefix, 0) != 0) {
    return false;
  }
  return name.find_first_not_of("0123456789abcdef", kPrefix.size()) == std::string::npos;
}

// Whether an argument (or the value after "=" in one) names the entry itself: a person may ask
// for a file whose name looks like a temporary one.
bool Named(const std::vector<std::string>& arguments, const std::string& entry) {
  for (const std::string& argument : arguments) {
    for (std::string_view text = argument;;) {
      if (fs::path(text).lexically_normal() == fs::path(entry)) {
        return true;
      }
      const std::size_t equals = text.find('=');
      if (equals == std::string_view::npos) {
        break;
      }
      text.remove_prefix(equals + 1);
    }
  }
  return false;
}

std::vector<std::string> Arguments(const std::uint8_t* bytes, std::size_t size) {
  std::vector<std::string> arguments;
  std::string current;
  const auto finish = [&] {
    if (current.size() >= 2 && current[0] == '\x01') {
      const auto pick = static_cast<unsigned char>(current[1]);
      current = kWords[pick % std::size(kWords)];
    }
    arguments.push_back(current);
    current.clear();
  };
  for (std::size_t i = 0; i < size; ++i) {
    if (bytes[i] == 0) {
      finish();
    } else {
      current += static_cast<char>(bytes[i]);
    }
  }
  if (!current.empty()) {
    finish();
  }
  return arguments;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  const Tool& tool = kTools[bytes[0] % std::size(kTools)];
  std::vector<std::string> arguments = Arguments(bytes + 1, size - 1);
  if (arguments.size() > 64) {
    return 0;
  }
  for (const std::string& argument : arguments) {
    if (!StaysInFolder(argument)) {
      return -1;  // not kept in the corpus
    }
  }
  arguments.insert(arguments.begin(), tool.name);

  static const fs::path home = fs::current_path();
  LayFixture();
  const std::map<std::string, std::string> before = Contents();
  fs::current_path(Folder());

  std::vector<char*> argv;
  for (std::string& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);
  char* output = nullptr;
  std::size_t outputSize = 0;
  char* errors = nullptr;
  std::size_t errorsSize = 0;
  std::FILE* outputStream = open_memstream(&output, &outputSize);
  std::FILE* errorStream = open_memstream(&errors, &errorsSize);
  cli::SetStreams(outputStream, errorStream);
  ResetToFreshProcess();
  const int status = tool.run(static_cast<int>(argv.size() - 1), argv.data());
  cli::SetStreams(nullptr, nullptr);
  std::fclose(outputStream);
  std::fclose(errorStream);
  const std::string error(errors, errorsSize);
  std::free(output);
  std::free(errors);
  fs::current_path(home);

  const std::map<std::string, std::string> after = Contents();
  if (status == 0) {
    if (!error.empty()) {
      Broken("a run that succeeded printed an error: " + cli::PrintableLine(error), arguments);
    }
    for (const auto& [name, content] : after) {
      if (IsTemporaryName(fs::path(name).filename().string()) && !Named(arguments, name)) {
        Broken("a temporary file was left: " + name, arguments);
      }
      const auto earlier = before.find(name);
      if (earlier != before.end() && earlier->second != content && name != "existing.out" &&
          name != "link.out") {
        Broken("the fixture's " + name + " changed", arguments);
      }
    }
  } else if (status == 2 || status == 1) {
    // 2: bad input or an unwritable file; 1: a state the tool cannot make its output for (a
    // solid without volume). Both say why in one line and leave nothing behind.
    const std::string prefix = std::string(tool.name) + ": ";
    const bool oneLine = error.size() > prefix.size() && error.rfind(prefix, 0) == 0 &&
                         error.find('\n') == error.size() - 1;
    if (!oneLine) {
      Broken("a failure is not one line: " + cli::PrintableLine(error), arguments);
    }
    for (const char c : error.substr(0, error.size() - 1)) {
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
        Broken("a failure printed a control byte: " + cli::PrintableLine(error), arguments);
      }
    }
    if (after != before) {
      Broken("a failed run changed the folder", arguments);
    }
  } else {
    Broken("status " + std::to_string(status) + ": " + cli::PrintableLine(error), arguments);
  }
  return 0;
}
