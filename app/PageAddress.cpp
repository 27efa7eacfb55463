#include "app/PageAddress.h"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "cli/Arguments.h"

namespace {

// One parameter: its flag and values as the program received them.
struct Parameter {
  std::vector<std::string> words;  // "--cylinders", "12"
  std::string Name() const { return words.front().substr(2); }
};

// The switches the address writes as name=1 (name=0 or left out: off), the flag of the tools
// that each stands for.
// A view switch as the address writes it, name=1 or name=0, and the flags it stands for: the
// flag that turns it on, and for a switch that some states open with on (the numbered axes of a
// typed region), the flag that turns it off; name=0 sets nothing for the others.
struct AddressSwitch {
  const char* name;
  const char* flag;
  const char* offFlag;
};
constexpr AddressSwitch kAddressSwitches[] = {{"axisNumbers", "axis-numbers", "no-axis-numbers"},
                                              {"cutAway", "cut-away", nullptr}};

const AddressSwitch* SwitchNamed(const std::string& name) {
  for (const AddressSwitch& s : kAddressSwitches) {
    if (name == s.name || name == s.flag || (s.offFlag != nullptr && name == s.offFlag)) {
      return &s;
    }
  }
  return nullptr;
}

std::vector<Parameter> Group(const std::vector<std::string>& words) {
  std::vector<Parameter> parameters;
  for (const std::string& word : words) {
    if (word.rfind("--", 0) == 0 || parameters.empty()) {
      parameters.push_back({{word}});
    } else {
      parameters.back().words.push_back(word);
    }
  }
  return parameters;
}

// Parses the parameters together; answers the first refusal, empty when all were taken. Without
// `whole`, only what each flag checks by itself counts: what needs the others is left for the
// whole address.
std::string Parse(const std::vector<Parameter>& parameters, PageAddress* address, bool whole) {
  address->flags = cli::StateFlags();
  address->typed.reset();
  address->size.clear();
  CLI::App app;
  cli::AddStateFlags(&app, &address->flags);
  // In the address the size is written as the rotation is, "size=W,H".
  cli::AddPictureSize(&app, &address->size, "")->delimiter(',');
  std::vector<std::string> words;
  for (auto p = parameters.rbegin(); p != parameters.rend(); ++p) {
    words.insert(words.end(), p->words.rbegin(), p->words.rend());
  }
  try {
    app.parse(words);
  } catch (const CLI::ExtrasError&) {
    return "not a setting of the view";
  } catch (const CLI::ParseError& e) {
    return e.what();
  }
  if (!whole) {
    return {};
  }
  std::string error;
  if (!cli::CheckStateFlags(app, address->flags, &address->typed, &error)) {
    return error;
  }
  return {};
}

// The longest value a notice repeats whole; a longer one (a pasted file, a runaway script) is
// cut there and its length said, so that the notice stays a line a person reads. A reason is
// cut only far beyond the longest the program gives, should it quote a part of such a value.
constexpr std::size_t kLongestShownValue = 80;
constexpr std::size_t kLongestShownReason = 400;

// The text, or its first `longest` bytes (not cutting a UTF-8 sequence) and how many characters
// it has.
std::string Shown(const std::string& text, std::size_t longest = kLongestShownValue) {
  if (text.size() <= longest) {
    return text;
  }
  std::size_t cut = longest;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
    --cut;
  }
  std::size_t characters = 0;
  for (const char c : text) {
    characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  }
  return text.substr(0, cut) + "... (" + std::to_string(characters) + " characters)";
}

// "name: reason" of a refusal, as the parameter was written in the address, a long value cut
// wherever it shows.
std::string Ignored(const Parameter& parameter, const std::string& reason) {
  std::string value;
  for (std::size_t i = 1; i < parameter.words.size(); ++i) {
    value += (i > 1 ? "," : "") + parameter.words[i];
  }
  std::string why = reason;
  const std::string prefix = parameter.words.front() + ": ";
  if (why.rfind(prefix, 0) == 0) {
    why = why.substr(prefix.size());
  }
  if (value.size() > kLongestShownValue) {
    for (std::size_t i = 1; i < parameter.words.size(); ++i) {
      const std::string& word = parameter.words[i];
      for (std::size_t at = why.find(word); word.size() > kLongestShownValue &&
                                            at != std::string::npos;
           at = why.find(word)) {
        why.replace(at, word.size(), Shown(word));
      }
    }
  }
  return Shown(parameter.Name()) + (value.empty() ? "" : "=" + Shown(value)) + " ignored: " +
         Shown(why, kLongestShownReason);
}

// The answer to ?help: the parameters the address takes, named as in the address.
std::string Help() {
  CLI::App app;
  cli::StateFlags flags;
  cli::AddStateFlags(&app, &flags);
  std::string names;
  for (const CLI::Option* option : app.get_options()) {
    for (const std::string& name : option->get_lnames()) {
      const AddressSwitch* const sw = SwitchNamed(name);
      if (name != "help" && (sw == nullptr || sw->offFlag == nullptr || name != sw->offFlag)) {
        names += (names.empty() ? "" : ", ") + (sw != nullptr ? std::string(sw->name) : name);
      }
    }
  }
  return "help: the address takes " + names +
         " (name=value, as lathora-snapshot --help describes each)";
}

std::string Escaped(const std::string& text) {
  std::string out;
  for (const char character : text) {
    const auto c = static_cast<unsigned char>(character);
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                       (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~' ||
                       c == ',' || c == '(' || c == ')' || c == '*' || c == '/';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      char escape[4];
      std::snprintf(escape, sizeof escape, "%%%02X", c);
      out += escape;
    }
  }
  return out;
}

}  // namespace

PageAddress ReadPageAddress(const char* commandLine) {
  std::vector<Parameter> taken;
  PageAddress address;
  const std::vector<std::string> words =
      CLI::detail::split_up(commandLine != nullptr ? commandLine : "");
  // Each parameter alone first: one that is wrong in itself says so in its own words.
  for (const Parameter& parameter : Group(words)) {
    if (parameter.words.size() == 1 && parameter.words.front() == "--help") {
      address.ignored.push_back(Help());
      continue;
    }
    // A switch written name=1 is its flag; name=0 its off flag where it has one, and otherwise
    // nothing, as leaving it out does. The
    // flag's own name takes a value the same way, so that a name read in ?help opens it as
    // written there; a bare flag is taken by the parser below.
    const AddressSwitch* const sw = SwitchNamed(parameter.Name());
    if (sw != nullptr && (parameter.Name() == sw->name || parameter.words.size() == 2)) {
      const bool valued = parameter.words.size() == 2;
      if (valued && parameter.words[1] == "1") {
        taken.push_back({{std::string("--") + sw->flag}});
      } else if (valued && parameter.words[1] == "0") {
        if (sw->offFlag != nullptr) {
          taken.push_back({{std::string("--") + sw->offFlag}});
        }
      } else {
        address.ignored.push_back(Ignored(parameter, "must be 0 or 1"));
      }
      continue;
    }
    const std::string refusal = Parse({parameter}, &address, false);
    const bool needsAnother = refusal.find("requires") != std::string::npos;
    if (refusal.empty() || needsAnother) {
      taken.push_back(parameter);
    } else {
      address.ignored.push_back(Ignored(parameter, refusal));
    }
  }
  // Then together: a parameter that does not go with the others is left out, named by its
  // refusal, or the last one when the refusal names none.
  for (std::string refusal = Parse(taken, &address, true); !refusal.empty();
       refusal = Parse(taken, &address, true)) {
    auto culprit = taken.end() - 1;
    for (auto p = taken.begin(); p != taken.end(); ++p) {
      if (refusal.rfind(p->words.front() + ":", 0) == 0 ||
          refusal.find(p->words.front()) != std::string::npos) {
        culprit = p;
        break;
      }
    }
    address.ignored.push_back(Ignored(*culprit, refusal));
    taken.erase(culprit);
  }
  for (const Parameter& parameter : taken) {
    address.viewGiven = address.viewGiven || parameter.Name() == "rot";
  }
  return address;
}

std::string CurrentAddressQuery(const std::vector<int>& pinnedSize) {
  std::string query;
  for (const auto& [flag, flagValue] : cli::CurrentStateFlags()) {
    const AddressSwitch* const sw = SwitchNamed(flag);
    const std::string name = sw != nullptr ? sw->name : flag;
    const bool off = sw != nullptr && sw->offFlag != nullptr && flag == sw->offFlag;
    const std::string value = sw != nullptr ? (off ? "0" : "1") : flagValue;
    query += (query.empty() ? "" : "&") + name + (value.empty() ? "" : "=" + Escaped(value));
  }
  if (pinnedSize.size() == 2) {
    query += (query.empty() ? "size=" : "&size=") + std::to_string(pinnedSize[0]) + "," +
             std::to_string(pinnedSize[1]);
  }
  return query;
}
