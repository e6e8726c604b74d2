// The data folder and the resolver that maps the program's data names onto it.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace tovik {

// The folder that holds "Bitmaps", "Sounds", "Creatures", "Behavior" and the other data files.
void SetDataRoot(const std::filesystem::path& root);
const std::filesystem::path& GetDataRoot();

// Maps a data name ("Bitmaps\ButnTile.bmp", "sounds\dogthud.wav"; backslashes or slashes, any
// letter case) onto an existing file below the data root. Names that are absolute, empty, or
// hold a ".." component are outside input that would leave the folder: they are refused with
// a logged reason. A name that matches no file answers nullopt without a log line; the caller
// reports what it could not open.
std::optional<std::filesystem::path> ResolveDataFile(std::string_view name);

// As ResolveDataFile, but for a file that is to be written: every folder must exist (matched
// case-insensitively), the last component may be new and keeps the given spelling.
std::optional<std::filesystem::path> ResolveDataFileForWriting(std::string_view name);

}  // namespace tovik
