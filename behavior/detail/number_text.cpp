// Number parsing and formatting for behavior files.
#include "behavior/detail/number_text.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace tovik::detail {

int32_t ParseInt(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > int64_t{1} << 31) value = int64_t{1} << 31;  // saturate, keep scanning
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max()) value = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

float ParseFloat(std::string_view text) {
  // strtof needs a terminated string; numbers longer than this are not worth reading whole.
  char buffer[128];
  size_t n = text.size() < sizeof(buffer) - 1 ? text.size() : sizeof(buffer) - 1;
  text.copy(buffer, n);
  buffer[n] = '\0';
  return std::strtof(buffer, nullptr);
}

std::string FormatFloat(float value, int digits) {
  char buffer[64];
  std::snprintf(buffer, sizeof(buffer), "%.*g", digits, static_cast<double>(value));
  return buffer;
}

}  // namespace tovik::detail
