// Doubles to and from decimal text, as std::to_chars and std::from_chars do it: the shortest
// text that reads back as the same double, and reading in the "C" locale whatever the process's
// locale. Where the standard library has them (libstdc++) these are those functions; where it
// lacks them for doubles (libc++ 13, the WebAssembly build's), the same results come from the C
// library's correctly rounded printf and strtod.
#pragma once

#include <string>
#include <system_error>

namespace text {

// The shortest text that reads back as `value`, fixed or scientific, whichever is shorter
// (std::to_chars(first, last, value)): 0.96, 1e+22, -0.
std::string ShortestText(double value);
// The same digits always in scientific form (std::chars_format::scientific): 9.6e-01.
std::string ShortestScientific(double value);

struct ReadResult {
  const char* end;  // just past the last character read
  std::errc error;  // {} when read; invalid_argument, or result_out_of_range (value unchanged)
};
// Reads a decimal number at the start of [first, last) as std::from_chars does: an optional
// '-', no '+', no blanks, no hexadecimal, "inf" and "nan".
ReadResult ReadDouble(const char* first, const char* last, double* value);

// The same from the C library's printf and strtod alone: what the three above are where the
// standard library lacks its own, compiled everywhere so that tests hold them to the standard
// library's answers.
std::string PortableShortestText(double value);
std::string PortableShortestScientific(double value);
ReadResult PortableReadDouble(const char* first, const char* last, double* value);

}  // namespace text
