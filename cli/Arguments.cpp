/*
 * Builds command-line options on CLI11 with their own help and error wording. A validator returns
 * an empty text to accept a value and a message to refuse it; the Add functions attach validators
 * to options, and Parse turns the outcome into an exit code or lets the caller go on. Options set
 * to trigger on parse are handled from left to right as they are read, so a bad value is reported
 * before what stands to its right.
 */
#include "cli/Arguments.h"

#include <charconv>
#include <cstdio>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "render/Picture.h"

#include "cli/ErrorLine.h"

namespace cli {

// Tests the start only. A single dash does not count, so "-5" goes on to the range check and gets
// the message about the range.
bool LooksLikeFlag(const std::string& text) {
  return text.rfind("--", 0) == 0;
}

CLI::Validator WholeNumber(int low, int high, const std::string& range) {
  return CLI::Validator(
      [low, high, range](std::string& text) -> std::string {
        if (LooksLikeFlag(text)) {
          return "needs a value in " + range;
        }
        int value = 0;
        const char* end = text.data() + text.size();
        const auto [last, error] = std::from_chars(text.data(), end, value);
        // Digits must fill the whole text: "12x" stops before the end, while "", "+5" and a number
        // too large for int set the error.
        if (error != std::errc{} || last != end || value < low || value > high) {
          return "must be a whole number in " + range + ", not '" + text + "'";
        }
        // Writes the number back in plain decimal, "007" as "7", for an option that attaches this
        // as a transform; a CLI11 check works on a copy.
        text = std::to_string(value);
        return {};
      },
      "");
}

CLI::Validator FileName() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        return text.empty() || LooksLikeFlag(text) ? "needs a file name" : "";
      },
      "");
}

// Each option keeps its own count, in the validator that runs once for every time it is given.
CLI::Validator GivenOnce() {
  // CLI11 copies validators, so the mark sits behind a shared pointer that the copies have in
  // common. Each call of GivenOnce makes a new one, so two options must not share one validator.
  return CLI::Validator(
      [given = std::make_shared<bool>(false)](std::string&) -> std::string {
        if (*given) {
          return "given twice; each output goes to one file";
        }
        *given = true;
        return "";
      },
      "");
}

CLI::Validator OneOf(const std::vector<std::string>& names) {
  std::string listed;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Three names read "a, b or c", two read "a or b".
    listed += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
  }
  return CLI::Validator(
      [names, listed](std::string& text) -> std::string {
        if (LooksLikeFlag(text)) {
          return "needs a value: " + listed;
        }
        for (const std::string& name : names) {
          if (text == name) {
            return {};
          }
        }
        return "must be " + listed + ", not '" + text + "'";
      },
      "");
}

std::string NumberedNames(const std::vector<std::string>& names) {
  constexpr std::size_t kLineWidth = 52;
  std::string text;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string entry = std::to_string(i) + " \"" + names[i] + "\"";
    if (i > 0) {
      text += ",";
      // Counts the comma just added and the space to come. After an entry of 25 characters,
      // another of 25 fits exactly (25 + 1 + 1 + 25 = 52); one of 26 starts a new line.
      const bool fits = text.size() - lineStart + 1 + entry.size() <= kLineWidth;
      text += fits ? " " : "\n";
      if (!fits) {
        lineStart = text.size();
      }
    }
    text += entry;
  }
  return text;
}

CLI::Option* AddChoice(CLI::App* app, const std::string& flag, std::string* value,
                       const std::vector<std::string>& names, const std::string& description) {
  std::string shown;
  for (const std::string& name : names) {
    shown += (shown.empty() ? "" : "|") + name;
  }
  return app->add_option(flag, *value, description)
      ->type_name(shown)
      ->option_text(shown)
      ->check(OneOf(names))
      ->trigger_on_parse();
}

void AddHelpFlag(CLI::App* app) {
  // Removes CLI11's own help flag first, so that --help can be added again with the callback
  // below.
  app->set_help_flag();
  app->add_flag_callback(
         "--help",
         [app] {
           // CLI11 keeps the arguments it does not know (an unknown flag, a stray word) to report
           // them after the whole parse; one that came before --help is the first bad one.
           std::vector<std::string> before = app->remaining();
           // Thus "stray --help" ends in an error, while "--help stray" prints the help, the throw
           // below stopping the parse before the stray word.
           if (!before.empty()) {
             throw CLI::ExtrasError(std::move(before));
           }
           throw CLI::CallForHelp();
         },
         "this text")
      ->disable_flag_override()
      ->trigger_on_parse();
}

CLI::Option* AddFile(CLI::App* app, const std::string& flag, std::string* path,
                     const std::string& text, const std::string& description) {
  return app->add_option(flag, *path, description)
      ->type_name("FILE")
      ->option_text(text)
      ->check(FileName())
      ->check(GivenOnce())
      ->trigger_on_parse();
}

std::optional<int> Parse(CLI::App* app, int argc, char** argv) {
  constexpr int kBadInput = 2;
  // CallForHelp derives from ParseError in CLI11, so it has to be caught first, or a request for
  // help would end as bad input. An empty result tells the caller to carry on; a number is the
  // code to exit with.
  try {
    app->parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::fputs(app->help().c_str(), Output());
    return 0;
  } catch (const CLI::ParseError& e) {
    return Fail(app->get_name().c_str(), kBadInput, e.what());
  }
  return std::nullopt;
}

CLI::Option* AddPictureSize(CLI::App* app, std::vector<int>* size,
                            const std::string& description) {
  // The type size of 2, expected once, makes one --size take two values, width and then height.
  return AddWhole(app, "--size", size, kMinPictureSide, kMaxPictureSide,
                  "the picture's width and height in pixels, each " +
                      std::to_string(kMinPictureSide) + ".." + std::to_string(kMaxPictureSide) +
                      "; the view\nis scaled to the largest 4:3 picture that fits, centred" +
                      description)
      ->type_size(2)
      ->expected(1)
      ->option_text("W H");
}

}  // namespace cli
