// A tool's errors are one line of printable text on stderr, "program: message", whatever bytes
// the arguments held: an argument is echoed in messages, and a newline or an escape sequence in it
// must neither split the line nor reach the terminal.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace cli {

// Where a tool prints its output (help text) and its errors: stdout and stderr, unless a caller
// that runs tools in-process (a fuzz target) points them elsewhere. Sanitizer reports are not
// affected: they always reach the real stderr.
std::FILE* Output();
std::FILE* Errors();
void SetStreams(std::FILE* output, std::FILE* errors);

// The text with every byte that is not printable written as an escape: \n, \r, \t, \\ and \xHH
// for the other control bytes (0x00-0x1f, 0x7f), for bytes that are not valid UTF-8 and for the
// C1 controls U+0080-U+009F. Valid UTF-8 above them is kept, so names in any script read as typed.
std::string PrintableLine(std::string_view text);

// Prints "program: message" to Errors() with the message made printable, and answers status.
int Fail(const char* program, int status, std::string_view message);

}  // namespace cli
