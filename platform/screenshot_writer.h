// Writing a 24-bit picture of the window (BMP, or PNG by the file's extension).
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace tovik {

// `pixels` holds width x height values 0x00RRGGBB, top row first. The format follows the
// extension (".png", else BMP). The file is replaced whole through the atomic writer. Answers
// false, with a logged reason, when the file cannot be written.
bool WriteScreenshot(const std::filesystem::path& path, std::span<const uint32_t> pixels,
                     int32_t width, int32_t height);

}  // namespace tovik
