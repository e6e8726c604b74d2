// Whole-file reading with a size bound, and writing that replaces a file only once all is written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tovik {

// Reads the file into out. False when it cannot be opened or read, or holds more than
// max_bytes (out then holds what was read so far).
bool ReadWholeFile(const std::string& path, int64_t max_bytes, std::string& out);

// Replaces path with bytes through WriteFileAtomically, so a failed write leaves the old file
// whole. 0, or 1 on failure.
int WriteWholeFile(const std::string& path, std::string_view bytes);

}  // namespace tovik
