// The tokens of a typed formula: numbers, names, operators, parentheses and commas, with blanks
// between them ignored. Positions count characters from 1 as the person sees them, so the
// two bytes of a typed π are one character.
//
// A number is digits with an optional fraction (2, 2.5, .5, 5.) and an optional exponent that
// starts with e or E and holds at least one digit: 2e3 is 2000 and 2e-1 is 0.2, while in 2e,
// 2e x and 2e-x the e is the constant, since no digit follows it. A name is a letter or _
// followed by letters, digits and _; π is the name pi. The superscripts ² and ³ are the power
// they show, two tokens ("^" and the number) at the one character; √ is the square root written
// before its operand, and | the bar on either side of an absolute value.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Why a text is refused, in the words of the person who typed it, and where.
struct TextRefusal {
  std::string message;
  // The character the message points at, counted from 1; 0 when it concerns the whole text.
  std::size_t position = 0;
};

enum class TokenKind { kNumber, kName, kPlus, kMinus, kTimes, kDivide, kPower, kOpen, kClose, kComma,
                       kBar, kRoot, kEnd };

struct Token {
  TokenKind kind = TokenKind::kEnd;
  // The bytes as typed ("pi" for π), for names and for messages.
  std::string_view text;
  double value = 0.0;  // numbers only
  // A number's exact value, that of its decimal text, lies in [low, high]; value is one of them.
  double low = 0.0;
  double high = 0.0;
  std::size_t position = 0;
  // Where the token starts and ends in the typed text, in bytes.
  std::size_t begin = 0;
  std::size_t end = 0;
};

struct Tokens {
  // Ends with one kEnd token; empty when refused.
  std::vector<Token> tokens;
  std::optional<TextRefusal> refusal;
};

Tokens Tokenize(std::string_view text);

// A token as a message quotes it: "+" or "sin".
std::string Quoted(const Token& token);
