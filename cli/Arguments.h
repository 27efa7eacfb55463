// Argument checks that every command-line tool shares, on top of CLI11. Each option takes
// effect as it is read (trigger_on_parse), so arguments are handled in order: the first bad one,
// or --help, decides the outcome, and an option of the state given twice keeps its last value;
// an output given twice is refused, since one of its two files would silently not be written.
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

namespace cli {

// A value that starts like a flag is a missing value: CLI11 hands an option as many arguments as
// it needs, whatever they look like.
bool LooksLikeFlag(const std::string& text);

// A plain decimal whole number in low..high, rewritten in canonical form for CLI11 to read.
// CLI11's own reading would take leading spaces and base prefixes too (010 as octal 8, 0x10).
// range is how the bounds are shown in messages ("1..99").
CLI::Validator WholeNumber(int low, int high, const std::string& range);

// A file name: neither empty nor looking like a flag.
CLI::Validator FileName();

// --help stops the parse with CLI::CallForHelp when nothing bad came before it (an unknown
// argument before it stops the parse with CLI::ExtrasError instead); what follows it is not
// looked at.
void AddHelpFlag(CLI::App* app);

// Reads a tool's arguments. Answers nothing when the tool is to go on, or the status it ends
// with: 0 after printing the help to Output(), 2 after a one-line error naming the program (the
// app's name) and the first bad argument.
std::optional<int> Parse(CLI::App* app, int argc, char** argv);

// An option of one or more whole numbers in low..high (T is int or an array of ints).
template <typename T>
CLI::Option* AddWhole(CLI::App* app, const std::string& flag, T* value, int low, int high,
                      const std::string& description) {
  const std::string range = std::to_string(low) + ".." + std::to_string(high);
  return app->add_option(flag, *value, description)
      ->type_name(range)
      ->option_text(range)
      ->transform(WholeNumber(low, high, range))
      ->trigger_on_parse();
}

// --size W H: a picture's width and height, each within the renderer's range
// (kMinPictureSide..kMaxPictureSide); the help says the range, how the view fills the picture,
// and then what the program adds (`description`, from its own blank or line break on).
CLI::Option* AddPictureSize(CLI::App* app, std::vector<int>* size, const std::string& description);

// The help of an option whose values are numbered names: 0 "Frustums", 1 "Centered", ...,
// broken into lines that fit the help's description column.
std::string NumberedNames(const std::vector<std::string>& names);

// One of a few names ("spin", "growth", "reveal"), with a one-line error that lists them.
CLI::Validator OneOf(const std::vector<std::string>& names);
CLI::Option* AddChoice(CLI::App* app, const std::string& flag, std::string* value,
                       const std::vector<std::string>& names, const std::string& description);

// An option naming a file, taken once; text is how it is shown in the help ("FILE.png").
CLI::Option* AddFile(CLI::App* app, const std::string& flag, std::string* path,
                     const std::string& text, const std::string& description);

}  // namespace cli
