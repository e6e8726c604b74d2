// The photograph's proposed file name and folder.
#include "app/photo_names.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "app/settings_file.h"

// Works out where a photograph is saved and what it is called. A first name is built from the
// dog's, and later ones advance the character before the extension. The folder comes from the
// xdg-user-dir tool, run as a child process that inherits this environment, with folders under
// HOME as the fallback. Nothing is kept between calls, and a folder that cannot be found is
// answered as an empty string.
extern char** environ;

namespace tovik {
namespace {

constexpr size_t kMaxPhotoName = 127;  // bytes

// Relative paths are refused, so the answer does not depend on the current directory; the error
// code form makes an unreadable path false instead of an exception.
bool IsFolder(const std::string& path) {
  std::error_code ec;
  return !path.empty() && path[0] == '/' && std::filesystem::is_directory(path, ec);
}

// An empty folder stays empty; adding the slash would turn "no folder" into the root.
std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// The first line `xdg-user-dir PICTURES` prints; run without a shell, so nothing in the
// environment changes what runs but the program's own search path.
std::string AskXdgUserDir() {
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) return "";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
  char name[] = "xdg-user-dir", kind[] = "PICTURES";
  char* argv[] = {name, kind, nullptr};
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, name, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_ends[1]);
  std::string out;
  char buffer[512];
  ssize_t n = 0;
  // The read reports the end only because the parent has closed its own write end; otherwise this
  // loop would wait for ever. The size is checked before a read of at most 512 bytes, so out ends
  // at 4607 bytes or fewer.
  while (!failed && out.size() < 4096 && (n = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0)
    out.append(buffer, static_cast<size_t>(n));
  ::close(pipe_ends[0]);
  // A failed spawn leaves no child, so there is nothing to wait for.
  if (failed) return "";
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "";
  // Without a newline find answers npos, and substr then keeps the whole text.
  return out.substr(0, out.find('\n'));
}

}  // namespace

std::string FirstPhotoName(std::string_view dog_name) {
  const std::string base(dog_name.empty() ? std::string_view("MyDog") : dog_name);
  // The five bytes taken off are those of "1.bmp": at most 122 bytes of the dog's name remain.
  return std::string(Utf8Prefix(base, kMaxPhotoName - 5)) + "1.bmp";
}

std::string NextPhotoName(std::string_view last) {
  std::string name(last);
  if (name.size() < 5) return name;
  char& c = name[name.size() - 5];
  // A byte of a longer UTF-8 character is not advanced: that would break the character.
  if (static_cast<unsigned char>(c) >= 0x80) return name;
  // In "Rex9.bmp" the character is at index 8 - 5 = 3, giving "RexA.bmp". Starting from "1", the
  // names run through 9, A to Z and 0, so the 37th is the first one again.
  c = c == '9' ? 'A' : c == 'Z' ? '0' : static_cast<char>(c + 1);
  return name;
}

std::string PicturesFolder() {
  const char* home = std::getenv("HOME");
  const std::string home_folder = home ? home : "";
  // Empty when the tool is missing or fails, which IsFolder then refuses.
  const std::string asked = AskXdgUserDir();
  // xdg-user-dir answers the home folder when no pictures folder is set up; ~/Pictures
  // is the better guess then.
  if (IsFolder(asked) && WithSlash(asked) != WithSlash(home_folder)) return WithSlash(asked);
  if (IsFolder(home_folder + "/Pictures")) return home_folder + "/Pictures/";
  if (IsFolder(home_folder)) return WithSlash(home_folder);
  return "";
}

std::string FolderOf(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? "" : std::string(path.substr(0, slash + 1));
}

// Joined to FolderOf's answer this gives the path back: "/a/b.bmp" splits into "/a/" and "b.bmp",
// while "/a/" has an empty file name.
std::string FileNameOf(std::string_view path) {
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string BitmapNamesIn(const std::string& folder, size_t max_bytes) {
  std::vector<std::string> names;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folder.empty() ? "." : folder, ec);
       !ec && it != std::filesystem::directory_iterator() && names.size() < 1000; it.increment(ec)) {
    std::string n = it->path().filename().string();
    // The length test leaves out a file named just ".bmp", and the comparison is case-sensitive,
    // so "A.BMP" is not listed.
    if (n.size() > 4 && n.compare(n.size() - 4, 4, ".bmp") == 0) names.push_back(std::move(n));
  }
  // Directory iteration has no defined order, so the names are sorted before they are joined.
  std::sort(names.begin(), names.end());
  std::string out;
  for (const std::string& n : names) {
    const std::string next = out.empty() ? n : out + ", " + n;
    if (next.size() > max_bytes) return out + ", ...";
    out = next;
  }
  return out;
}

}  // namespace tovik
