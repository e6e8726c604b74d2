// SettingsStore: the folder, a locked read with the damaged file set aside, and the locked save.
#include "app/settings_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/calendar_clock.h"
#include "platform/error_log.h"

namespace tovik {
namespace {

// Holds the folder's lock while the file is read or replaced, so two programs sharing the
// folder never write it at once. A holder that never lets go (a stopped process) is waited
// for three seconds at most: the rename alone still keeps the file whole.
class FolderLock {
 public:
  explicit FolderLock(const std::string& folder)
      : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    for (int tries = 0; fd_ >= 0 && tries < 300; ++tries) {
      if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
      if (errno != EWOULDBLOCK && errno != EINTR) return;
      ::usleep(10000);
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
  }

 private:
  int fd_;
};

// The whole file, at most limit + 1 bytes; false with errno set when it cannot be read.
bool ReadAll(int fd, size_t limit, std::string* out) {
  char buf[65536];
  while (out->size() <= limit) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    out->append(buf, static_cast<size_t>(n));
  }
  return true;
}

// Reads and closes fd: 0 with the text, or with *why when it is no file of ours to read (no
// regular file, too large); else the system's error.
int ReadRegularFile(int fd, std::string* text, std::string* why) {
  struct stat st{};
  int error = 0;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    *why = "not a regular file";
  else if (static_cast<uint64_t>(st.st_size) > SettingsFile::kMaxFile)
    *why = "larger than 1 MB";
  else if (!ReadAll(fd, SettingsFile::kMaxFile, text))
    error = errno;
  ::close(fd);
  return error;
}

// A temporary of the atomic writer: the file's name, a dot and six letters or digits.
bool IsTemporaryName(const std::string& name) {
  const std::string stem = std::string(SettingsStore::kFileName) + ".";
  if (name.size() != stem.size() + 6 || name.compare(0, stem.size(), stem) != 0) return false;
  for (size_t i = stem.size(); i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

std::string AsideSuffix() {
  const std::tm t = CalendarClock::Get().LocalNow();
  char buf[64];
  std::snprintf(buf, sizeof buf, ".damaged-%04d%02d%02d-%02d%02d%02d", t.tm_year + 1900,
                t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  return buf;
}

// Renames without ever replacing what is there already.
bool RenameKeeping(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  struct stat st{};
  if (::lstat(to.c_str(), &st) == 0) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

// What a new file starts with, for the person who opens it.
constexpr const char* kHeader =
    "# Tovik's settings, one value a line. Edit them while Tovik is closed: it saves over them.\n"
    "#   Name = DWORD 12              a number 0 to 4294967295\n"
    "#   Name = BYTES 0a000000 ff     bytes, as pairs of hex digits\n"
    "#   Name = STRING \"text\"        escapes: \\\\ \\\" \\n \\r \\t \\xHH\n"
    "# Lines Tovik does not know are kept as they are.\n";

}  // namespace

bool MakeFolders(const std::string& folder, std::string* why) {
  std::string path;
  size_t at = 0;
  while (at != std::string::npos) {
    at = folder.find('/', at + 1);
    path = folder.substr(0, at);
    if (path.empty() || ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST) continue;
    *why = "cannot make the folder " + path + ": " + std::strerror(errno);
    return false;
  }
  struct stat st{};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    *why = folder + " is not a folder";
    return false;
  }
  return true;
}

std::string SettingsStore::DefaultFolder() {
  const std::string home = ConfigHome();
  return home.empty() ? std::string() : home + "/tovik";
}

std::string SettingsStore::ConfigHome() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  std::string h = home && home[0] == '/' ? home : "";
  if (h.empty()) {
    struct passwd pw{}, *found = nullptr;
    std::vector<char> buf(16384);
    if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/')
      h = found->pw_dir;
  }
  return h.empty() ? std::string() : h + "/.config";
}

int SettingsStore::Open(const std::string& folder) {
  if (open_) return 0;
  std::string why;
  if (folder.empty() || !MakeFolders(folder, &why)) {
    LogError("settings: none are read or saved: %s",
             folder.empty() ? "no settings folder (HOME is not set)" : why.c_str());
    return 1;
  }
  folder_ = folder;
  path_ = folder + "/" + kFileName;
  // Saving through a link to the real file keeps the link (a file kept with other dotfiles).
  std::error_code ec;
  if (std::filesystem::is_symlink(path_, ec)) {
    std::filesystem::path target = std::filesystem::canonical(path_, ec);
    if (!ec) path_ = target.string();
  }
  FolderLock lock(folder_);
  RemoveStaleTemporaries();
  if (Read() != 0) return 1;
  open_ = true;
  return 0;
}

void SettingsStore::StartFresh() { file_.Parse(kHeader, nullptr); }

int SettingsStore::Read() {
  StartFresh();
  const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0 && errno == ENOENT) return 0;
  std::string text, why;
  const int error = fd < 0 ? errno : ReadRegularFile(fd, &text, &why);
  if (error != 0) {
    LogError("settings: cannot read %s (%s); running with defaults and saving nothing",
             path_.c_str(), std::strerror(error));
    return 1;
  }
  if (why.empty() && file_.Parse(text, &why)) {
    if (file_.Empty()) StartFresh();
    return 0;
  }
  return SetAside(why);
}

int SettingsStore::SetAside(const std::string& why) {
  StartFresh();
  const std::string base = path_ + AsideSuffix();
  std::string aside = base;
  for (int n = 2; !RenameKeeping(path_, aside); ++n) {
    if (errno != EEXIST || n > 99) {
      LogError("settings: %s cannot be read as settings (%s) and cannot be renamed aside (%s); "
               "running with defaults and saving nothing",
               path_.c_str(), why.c_str(), std::strerror(errno));
      return 1;
    }
    aside = base + "-" + std::to_string(n);
  }
  LogError("settings: %s cannot be read as settings (%s); kept as %s, starting with defaults",
           path_.c_str(), why.c_str(), aside.c_str());
  return 0;
}

// A save cut short by a kill leaves its temporary behind; it never holds the settings.
void SettingsStore::RemoveStaleTemporaries() const {
  const std::string folder = path_.substr(0, path_.rfind('/'));
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (dirent* e = ::readdir(dir)) {
    if (!IsTemporaryName(e->d_name)) continue;
    const std::string path = folder + "/" + e->d_name;
    struct stat st{};
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
  }
  ::closedir(dir);
}

int SettingsStore::Save(std::string* reason) {
  if (!open_) {
    if (reason) *reason = "the settings were not opened";
    return 1;
  }
  FolderLock lock(folder_);
  return WriteFileAtomically(path_, file_.Serialize(), reason);
}

}  // namespace tovik
