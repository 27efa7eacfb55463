/*
 * Runs a table of byte strings through cli::PrintableLine and compares results exactly: valid
 * UTF-8 text stays, while control bytes, backslashes and malformed sequences become visible
 * escapes.
 */
#include <gtest/gtest.h>

#include <string>

#include "cli/ErrorLine.h"

namespace {

TEST(CliPrintableLine, EscapesEveryByteThatIsNotPrintableText) {
  struct Case {
    const char* name;
    // Holds the NUL case whole, given its explicit length of 4; a C string would end at "a".
    std::string text;
    std::string shown;
  };
  // The C1 literal is split because \x would otherwise take the following 2 as another hex digit.
  const Case cases[] = {
      {"plain", "--png: cannot write 'a b.png'", "--png: cannot write 'a b.png'"},
      {"line breaks and tabs", "a\nb\r\tc", "a\\nb\\r\\tc"},
      {"escape sequence", "\x1b[2J", "\\x1b[2J"},
      {"nul and delete", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
      {"backslash", "a\\nb", "a\\\\nb"},
      {"UTF-8 kept", "caf\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x99\x82",
       "caf\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x99\x82"},
      {"C1 control",
       "\xc2\x9b"
       "2J",
       "\\xc2\\x9b2J"},
      {"stray continuation", "\x80", "\\x80"},
      {"cut short", "a\xe6\x97", "a\\xe6\\x97"},
      {"overlong", "\xc0\xaf", "\\xc0\\xaf"},
      {"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
  };
  for (const Case& c : cases) {
    // A mismatch is labelled by name and the remaining cases still run.
    EXPECT_EQ(cli::PrintableLine(c.text), c.shown) << c.name;
  }
}

}  // namespace
