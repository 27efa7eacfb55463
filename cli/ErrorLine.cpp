/*
 * Prints a tool's errors as single lines, through streams that can be redirected. Fail passes the
 * message through PrintableLine, which walks the bytes, keeps printable ASCII and valid UTF-8, and
 * escapes the rest. The two stream pointers are shared by the whole process and have no lock.
 */
#include "cli/ErrorLine.h"

#include <cstdio>

namespace cli {

namespace {

std::FILE* output = nullptr;  // null: stdout
std::FILE* errors = nullptr;  // null: stderr

// The high half of the byte comes first: 0x1b becomes \x1b.
void AppendHex(std::string* out, unsigned char byte) {
  static const char kDigits[] = "0123456789abcdef";
  *out += "\\x";
  *out += kDigits[byte >> 4];
  *out += kDigits[byte & 0xf];
}

// The length of the valid UTF-8 sequence of a character above U+009F at text[i], or 0 when the
// bytes there are not one (overlong, a surrogate, beyond U+10FFFF, cut short, or a C1 control).
std::size_t Utf8Length(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  char32_t code = 0;
  // 0xc0 and 0xc1 could only begin overlong forms, and leads above 0xf4 only characters beyond
  // U+10FFFF.
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
    code = lead & 0x1fu;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    code = lead & 0x0fu;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return 0;
  }
  // Must come before the loop, which reads length - 1 bytes past the lead.
  if (i + length > text.size()) {
    return 0;
  }
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(k) & 0xc0) != 0x80) {
      return 0;
    }
    // Each continuation byte adds six bits: e2 82 ac goes 0x2, 0x82, 0x20ac.
    code = (code << 6) | (byte(k) & 0x3fu);
  }
  // Indexed by length; a smaller code is overlong, as with e0 80 80, which decodes to 0 where
  // three bytes need at least 0x800.
  const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < smallest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff) ||
      code <= 0x9f) {
    return 0;
  }
  return length;
}

}  // namespace

std::string PrintableLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7f) {
      // Doubled so that a backslash and an n typed by the user differ from an escaped newline.
      if (c == '\\') {
        out += '\\';
      }
      out += static_cast<char>(c);
      ++i;
    } else if (c == '\n') {
      out += "\\n";
      ++i;
    } else if (c == '\r') {
      out += "\\r";
      ++i;
    } else if (c == '\t') {
      out += "\\t";
      ++i;
    } else if (const std::size_t length = c >= 0x80 ? Utf8Length(text, i) : 0; length > 0) {
      out.append(text.substr(i, length));
      i += length;
    } else {
      // Only this one byte is escaped and the scan resumes at the next, so valid text after a bad
      // byte is kept.
      AppendHex(&out, c);
      ++i;
    }
  }
  return out;
}

std::FILE* Output() {
  return output != nullptr ? output : stdout;
}

std::FILE* Errors() {
  return errors != nullptr ? errors : stderr;
}

// Null for either brings back the standard stream. The streams are not closed here, so the caller
// keeps ownership and must keep them open while in use.
void SetStreams(std::FILE* newOutput, std::FILE* newErrors) {
  output = newOutput;
  errors = newErrors;
}

// Hands the status back so that a caller can report and return in one statement. Only the message
// is escaped; program is printed as given.
int Fail(const char* program, int status, std::string_view message) {
  std::fprintf(Errors(), "%s: %s\n", program, PrintableLine(message).c_str());
  std::fflush(Errors());
  return status;
}

}  // namespace cli
