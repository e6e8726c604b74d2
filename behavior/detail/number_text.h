// Number parsing with the C library's atoi/atof leniency but no undefined behaviour.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tovik::detail {

// Leading white space skipped, anything after the number ignored, 0 when there is none;
// out-of-range values saturate.
int32_t ParseInt(std::string_view text);
float ParseFloat(std::string_view text);
// printf "%.<digits>g".
std::string FormatFloat(float value, int digits);

}  // namespace tovik::detail
