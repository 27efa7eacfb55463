/*
 * Cuts the typed text into tokens in one pass from left to right and stops at the first thing that
 * fits none. A token is placed twice: begin and end are byte offsets, from which the parser copies
 * typed text and sees whether tokens touch, while position counts characters from 1 for messages.
 * The result is either a list closed by an end token or a refusal with no tokens, so callers test
 * the refusal first. Token text is mostly a view into the input, which must outlive the tokens.
 */
#include "formula/ExpressionTokens.h"
#include "text/DecimalBounds.h"
#include "text/DecimalText.h"

#include <cstdio>
#include <system_error>

namespace {

// Plain comparisons keep digits and letters to ASCII whatever the locale, so no byte of a
// multi-byte character passes; Tokenize counts bytes as characters on the strength of this.
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// The UTF-8 bytes of π, √, ² and ³, as escapes so that matching does not depend on the encoding of
// the source. The last two have equal lengths, and Tokenize uses the size of one for both.
constexpr std::string_view kTypedPi = "\xCF\x80";
constexpr std::string_view kTypedRoot = "\xE2\x88\x9A";
constexpr std::string_view kTypedSquare = "\xC2\xB2";
constexpr std::string_view kTypedCube = "\xC2\xB3";

// The length of the well-formed UTF-8 sequence at the start of the text, or 0.
std::size_t Utf8Length(std::string_view text) {
  // Reads the first byte unchecked, so the text must not be empty.
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  // The lead byte sets the length: 0xC3 announces 2 bytes. ASCII, continuation bytes and leads
  // outside these ranges leave 0.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  }
  if (length == 0 || text.size() < length) {
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    // Continuation bytes have the top bits 10, which the mask 0xC0 isolates.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      return 0;
    }
  }
  return length;
}

// Picks the message by what can be shown: a whole UTF-8 character or a printable ASCII one is
// quoted, while a stray byte or control character is given by its code, so the message never
// carries a broken sequence.
TextRefusal Unusable(std::string_view rest, std::size_t position) {
  const std::string at = " at character " + std::to_string(position);
  const char c = rest[0];
  if (c == '=' || c == '<' || c == '>') {
    return {"\"" + std::string(1, c) + "\"" + at +
                ": type only the formula, as x^2 for y = x^2",
            position};
  }
  const std::size_t length = Utf8Length(rest);
  if (length > 0) {
    return {"\"" + std::string(rest.substr(0, length)) + "\"" + at +
                " cannot be used in a formula",
            position};
  }
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x21 && byte < 0x7F) {
    return {"\"" + std::string(1, c) + "\"" + at + " cannot be used in a formula", position};
  }
  // Four characters and the terminating zero fit in 8; a tab gives 0x09.
  char code[8];
  std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned>(byte));
  return {"the invisible character " + std::string(code) + at + " cannot be used in a formula",
          position};
}

}  // namespace

std::string Quoted(const Token& token) {
  if (token.kind == TokenKind::kNumber) {
    return "the number " + std::string(token.text);
  }
  return "\"" + std::string(token.text) + "\"";
}

Tokens Tokenize(std::string_view text) {
  Tokens result;
  std::size_t i = 0;
  std::size_t position = 1;
  // Drops the tokens read so far, so a refusal never comes with a partial list.
  auto refuse = [&result](TextRefusal refusal) {
    result.tokens.clear();
    result.refusal = std::move(refusal);
    return result;
  };
  while (i < text.size()) {
    const char c = text[i];
    // Only the space is skipped; a tab or line break runs on to Unusable and is refused.
    if (c == ' ') {
      ++i;
      ++position;
      continue;
    }
    Token token;
    token.position = position;
    token.begin = i;
    // A dot opens a number only when a digit follows: .5 is a number, a lone dot is refused below.
    if (IsDigit(c) || (c == '.' && i + 1 < text.size() && IsDigit(text[i + 1]))) {
      std::size_t j = i;
      while (j < text.size() && IsDigit(text[j])) {
        ++j;
      }
      if (j < text.size() && text[j] == '.') {
        ++j;
        while (j < text.size() && IsDigit(text[j])) {
          ++j;
        }
      }
      if (j < text.size() && (text[j] == 'e' || text[j] == 'E')) {
        // The exponent is taken only if a digit follows the e and its optional sign; otherwise j
        // stays before the e. So 2e3 is one number, while 2e+x becomes 2, e, + and x.
        std::size_t k = j + 1;
        if (k < text.size() && (text[k] == '+' || text[k] == '-')) {
          ++k;
        }
        if (k < text.size() && IsDigit(text[k])) {
          while (k < text.size() && IsDigit(text[k])) {
            ++k;
          }
          j = k;
        }
      }
      token.kind = TokenKind::kNumber;
      token.text = text.substr(i, j - i);
      // from_chars reads neither a leading '.' nor a trailing one the same as a person does,
      // so the number is read with a 0 put in front.
      const std::string digits = "0" + std::string(token.text);
      const auto [end, error] =
          text::ReadDouble(digits.data(), digits.data() + digits.size(), &token.value);
      // Out of range covers both ends: 1e400 is refused, while 1e-400 is recognised by its
      // negative exponent and becomes 0.
      if (error == std::errc::result_out_of_range) {
        const bool tiny = token.text.find("e-") != std::string_view::npos ||
                          token.text.find("E-") != std::string_view::npos;
        if (!tiny) {
          return refuse({Quoted(token) + " at character " + std::to_string(position) +
                             " is too large to be used",
                         position});
        }
        // Too close to 0 to be told from it in a double.
        token.value = 0.0;
      }
      // The reader must also have consumed every character, or part of the typed number would be
      // silently lost.
      if ((error != std::errc() && error != std::errc::result_out_of_range) ||
          end != digits.data() + digits.size()) {
        return refuse({Quoted(token) + " at character " + std::to_string(position) +
                           " cannot be read",
                       position});
      }
      const text::DecimalBounds bounds = text::BoundsOfDecimal(token.text, token.value);
      token.low = bounds.low;
      token.high = bounds.high;
    } else if (IsLetter(c)) {
      std::size_t j = i;
      // Digits after the first letter belong to the name: x2 is one unknown name, not x times 2.
      while (j < text.size() && (IsLetter(text[j]) || IsDigit(text[j]))) {
        ++j;
      }
      token.kind = TokenKind::kName;
      token.text = text.substr(i, j - i);
    } else if (text.substr(i, kTypedPi.size()) == kTypedPi) {
      // π becomes a name of its own, so πx is two names and hence a product, where pix is one
      // unknown name. The literal outlives the call, as the view needs.
      token.kind = TokenKind::kName;
      token.text = "pi";
      token.end = i + kTypedPi.size();
      result.tokens.push_back(token);
      i = token.end;
      // One character although it takes several bytes, so this branch skips the byte-based count
      // at the end of the loop.
      ++position;
      continue;
    } else if (text.substr(i, kTypedRoot.size()) == kTypedRoot) {
      token.kind = TokenKind::kRoot;
      token.text = text.substr(i, kTypedRoot.size());
      token.end = i + kTypedRoot.size();
      result.tokens.push_back(token);
      i = token.end;
      ++position;
      continue;
    } else if (text.substr(i, kTypedSquare.size()) == kTypedSquare ||
               text.substr(i, kTypedCube.size()) == kTypedCube) {
      // One typed character, read as the power it shows: "^" and then its exponent.
      token.kind = TokenKind::kPower;
      token.text = text.substr(i, kTypedSquare.size());
      token.end = i + kTypedSquare.size();
      result.tokens.push_back(token);
      // The copy keeps begin, end and position, so both tokens cover the same typed character, and
      // text cut at either one shows the superscript whole.
      Token exponent = token;
      exponent.kind = TokenKind::kNumber;
      const bool square = text.substr(i, kTypedSquare.size()) == kTypedSquare;
      exponent.value = square ? 2.0 : 3.0;
      exponent.text = square ? "2" : "3";
      exponent.low = exponent.high = exponent.value;
      result.tokens.push_back(exponent);
      i = token.end;
      ++position;
      continue;
    } else {
      switch (c) {
        case '+': token.kind = TokenKind::kPlus; break;
        case '-': token.kind = TokenKind::kMinus; break;
        case '*': token.kind = TokenKind::kTimes; break;
        case '/': token.kind = TokenKind::kDivide; break;
        case '^': token.kind = TokenKind::kPower; break;
        case '(': token.kind = TokenKind::kOpen; break;
        case ')': token.kind = TokenKind::kClose; break;
        case ',': token.kind = TokenKind::kComma; break;
        case '|': token.kind = TokenKind::kBar; break;
        case '.':
          return refuse({"\".\" at character " + std::to_string(position) +
                             " needs a digit beside it, as in 0.5",
                         position});
        default:
          return refuse(Unusable(text.substr(i), position));
      }
      token.text = text.substr(i, 1);
    }
    token.end = token.begin + token.text.size();
    // Tokens that get here are pure ASCII, so their bytes equal their characters.
    position += token.end - token.begin;
    i = token.end;
    result.tokens.push_back(token);
  }
  // The parser peeks without a bounds check and relies on this closing token. Blank text yields it
  // alone, which the parser reports as nothing typed.
  Token end;
  end.position = position;
  end.begin = end.end = text.size();
  result.tokens.push_back(end);
  return result;
}
