#include "text/DecimalText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace text {

namespace {

// The digits and decimal exponent of the shortest %e text that reads back as the value: the
// fewest significant digits whose correctly rounded text round-trips is the nearest such text.
struct Decimal {
  bool negative = false;
  std::string digits;  // no point, no leading zero
  int exponent = 0;    // of the first digit
};

Decimal Shortest(double value) {
  char buffer[64];
  for (int precision = 0; precision < 17; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*e", precision, value);
    if (std::strtod(buffer, nullptr) == value) {
      break;
    }
  }
  Decimal decimal;
  const char* p = buffer;
  if (*p == '-') {
    decimal.negative = true;
    ++p;
  }
  for (; *p != 'e'; ++p) {
    if (*p != '.') {
      decimal.digits += *p;
    }
  }
  decimal.exponent = std::atoi(p + 1);
  while (decimal.digits.size() > 1 && decimal.digits.back() == '0') {
    decimal.digits.pop_back();
  }
  return decimal;
}

std::string Special(double value) {
  if (value != value) {
    return std::signbit(value) ? "-nan" : "nan";
  }
  return value < 0 ? "-inf" : "inf";
}

std::string Scientific(const Decimal& d) {
  std::string out = d.negative ? "-" : "";
  out += d.digits[0];
  if (d.digits.size() > 1) {
    out += '.';
    out += d.digits.substr(1);
  }
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+',
                d.exponent < 0 ? -d.exponent : d.exponent);
  return out + exponent;
}

// A whole number in fixed form is written with its exact digits, not the shortest ones padded
// with zeros, as the standard library does: 135148708707599826944, not ...830000.
std::string Fixed(const Decimal& d, double value) {
  std::string out = d.negative ? "-" : "";
  const int count = static_cast<int>(d.digits.size());
  if (d.exponent >= count - 1) {
    char whole[400];
    std::snprintf(whole, sizeof whole, "%.0f", value);
    return whole;
  }
  if (d.exponent < 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
    out += d.digits;
  } else {
    out += d.digits.substr(0, static_cast<std::size_t>(d.exponent + 1));
    out += '.';
    out += d.digits.substr(static_cast<std::size_t>(d.exponent + 1));
  }
  return out;
}

bool IsFinite(double value) {
  return value == value && value - value == 0.0;
}

}  // namespace

std::string PortableShortestText(double value) {
  if (!IsFinite(value)) {
    return Special(value);
  }
  const Decimal decimal = Shortest(value);
  const std::string fixed = Fixed(decimal, value);
  const std::string scientific = Scientific(decimal);
  return fixed.size() <= scientific.size() ? fixed : scientific;
}

std::string PortableShortestScientific(double value) {
  return IsFinite(value) ? Scientific(Shortest(value)) : Special(value);
}

ReadResult PortableReadDouble(const char* first, const char* last, double* value) {
  const char* p = first;
  if (p != last && *p == '-') {
    ++p;
  }
  const bool digitOrPoint = p != last && ((*p >= '0' && *p <= '9') || *p == '.');
  const bool word = p != last && (*p == 'i' || *p == 'I' || *p == 'n' || *p == 'N');
  if (!digitOrPoint && !word) {
    return {first, std::errc::invalid_argument};
  }
  std::string copy(first, last);
  // strtod would read "0x1p3" as hexadecimal; from_chars reads its "0" alone.
  const std::size_t sign = p == first ? 0 : 1;
  if (copy.size() > sign + 1 && copy[sign] == '0' && (copy[sign + 1] == 'x' || copy[sign + 1] == 'X')) {
    copy.resize(sign + 1);
  }
  errno = 0;
  char* end = nullptr;
  const double read = std::strtod(copy.c_str(), &end);
  if (end == copy.c_str()) {
    return {first, std::errc::invalid_argument};
  }
  const char* stop = first + (end - copy.c_str());
  // strtod reports a subnormal result as a range error too; from_chars only one it cannot hold.
  if (errno == ERANGE && (read == 0.0 || std::isinf(read))) {
    return {stop, std::errc::result_out_of_range};
  }
  *value = read;
  return {stop, std::errc{}};
}

#if defined(__cpp_lib_to_chars)


namespace {

std::string ToChars(double value, bool scientific) {
  char buffer[64];
  const std::to_chars_result written =
      scientific ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific)
                 : std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, written.ptr);
}

}  // namespace

std::string ShortestText(double value) { return ToChars(value, false); }
std::string ShortestScientific(double value) { return ToChars(value, true); }

ReadResult ReadDouble(const char* first, const char* last, double* value) {
  const std::from_chars_result read = std::from_chars(first, last, *value);
  return {read.ptr, read.ec};
}

#else

std::string ShortestText(double value) { return PortableShortestText(value); }
std::string ShortestScientific(double value) { return PortableShortestScientific(value); }
ReadResult ReadDouble(const char* first, const char* last, double* value) {
  return PortableReadDouble(first, last, value);
}

#endif


}  // namespace text
