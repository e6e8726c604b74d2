// The one writer of files the program saves: a unique temporary beside the file, flushed, renamed.
#pragma once

#include <string>
#include <string_view>

namespace tovik {

// Replaces path with bytes so that a crash, a kill or a power cut at any moment leaves either
// the old file or the new one, whole: the bytes go to a temporary file with a unique name in
// the same folder, which is flushed to the disk, renamed over path, and the folder flushed.
// 0 on success; 1 on failure, with the old file untouched, the temporary removed, and the
// reason (the failing step and the system's message) in *reason when it is not null.
int WriteFileAtomically(const std::string& path, std::string_view bytes,
                        std::string* reason = nullptr);

}  // namespace tovik
