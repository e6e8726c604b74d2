// The photograph's proposed file name and folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tovik {

// The first photograph of a dog: its name (or "MyDog" without one) and "1.bmp", cut between
// characters to 127 bytes.
std::string FirstPhotoName(std::string_view dog_name);
// The name after the one saved last: the character before ".bmp" advances ("9" -> "A",
// "Z" -> "0", else the next code); names shorter than five bytes stay as they are.
std::string NextPhotoName(std::string_view last_name);
// The user's pictures folder with a trailing "/": `xdg-user-dir PICTURES`, else ~/Pictures,
// else the home folder; "" when there is no home folder either.
std::string PicturesFolder();
// The folder part of a path with its trailing "/" ("" for a bare name), and the file name.
std::string FolderOf(std::string_view path);
std::string FileNameOf(std::string_view path);
// The ".bmp" files of a folder, sorted; empty when it cannot be read.
std::string BitmapNamesIn(const std::string& folder, size_t max_bytes);

}  // namespace tovik
