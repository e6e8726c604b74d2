// Bitmap resources by name: "#210" or "210" names resource 210.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tovik::detail {

// The bytes of the bitmap resource a name stands for; empty when it names none.
std::span<const uint8_t> FindBitmapResource(std::string_view name);

}  // namespace tovik::detail
