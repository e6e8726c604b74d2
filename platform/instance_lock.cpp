// InstanceLock: flock on a lock file, and a listening Unix socket for raise requests.
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/error_log.h"

namespace tovik {
namespace {

// A non-blocking flock settles the role of each start. The winner goes on to Listen, whose thread
// runs Serve; a loser sends kRaiseRequest through SendRaise and reports kOtherRunning. A
// descriptor of -1 means closed, and Acquire, Listen and the destructor decide by that. Serve uses
// the listening socket and the wake pipe without a mutex, so the destructor joins the thread
// before closing them.
constexpr char kRaiseRequest[] = "raise\n";

bool MakeAddress(const std::filesystem::path& socket_path, sockaddr_un* addr) {
  std::string s = socket_path.string();
  std::memset(addr, 0, sizeof *addr);
  addr->sun_family = AF_UNIX;
  // The path needs room for its closing NUL, so a length equal to the array's is already too long.
  // With Linux's 108 bytes, 107 characters fit.
  if (s.size() >= sizeof addr->sun_path) {
    LogError("instance socket path %s is too long for a Unix socket", s.c_str());
    return false;
  }
  std::memcpy(addr->sun_path, s.c_str(), s.size() + 1);
  return true;
}

// Resetting to -1 makes a second call harmless, as when the destructor follows a failed Listen.
void CloseFd(int* fd) {
  if (*fd >= 0) ::close(*fd);
  *fd = -1;
}

}  // namespace

InstanceLock::InstanceLock(std::filesystem::path folder) : folder_(std::move(folder)) {}

InstanceLock::~InstanceLock() {
  // The thread exists only once Listen has succeeded. It sleeps in poll without a timeout, so the
  // byte in the pipe is what ends it; a running on_raise_ is waited for.
  if (thread_.joinable()) {
    char c = 'q';
    [[maybe_unused]] ssize_t n = ::write(wake_pipe_[1], &c, 1);
    thread_.join();
  }
  CloseFd(&wake_pipe_[0]);
  CloseFd(&wake_pipe_[1]);
  // Only an instance that listened removes the socket file; a second start must leave the first
  // one's alone. This comes before the lock is released, since a new first instance could then
  // bind the same path.
  if (listen_fd_ >= 0) {
    CloseFd(&listen_fd_);
    std::error_code ec;
    std::filesystem::remove(folder_ / "tovik.sock", ec);
  }
  CloseFd(&lock_fd_);  // closing releases the flock
}

std::filesystem::path InstanceLock::DefaultFolder() {
  const char* xdg = std::getenv("XDG_RUNTIME_DIR");
  // A relative path is passed over like an unset variable.
  if (xdg && xdg[0] == '/') return xdg;
  std::filesystem::path p = "/tmp/tovik-" + std::to_string(::getuid());
  ::mkdir(p.c_str(), 0700);  // an existing folder is checked by FolderIsPrivate
  return p;
}

// Another user could otherwise plant the lock or the socket and take our raise requests.
bool InstanceLock::FolderIsPrivate() {
  struct stat st;
  if (::lstat(folder_.c_str(), &st) != 0) {
    LogError("instance folder %s: %s", folder_.c_str(), std::strerror(errno));
    return false;
  }
  // lstat doesn't follow links, so a symlink to a good folder fails S_ISDIR. Mode 0755 passes,
  // 0775 is refused for its group write bit.
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & (S_IWGRP | S_IWOTH))) {
    LogError("instance folder %s refused: expected a folder of this user that only it can write",
             folder_.c_str());
    return false;
  }
  return true;
}

InstanceLock::Result InstanceLock::Acquire() {
  if (lock_fd_ >= 0) return Result::kFirst;
  if (!FolderIsPrivate()) return Result::kUnavailable;
  std::filesystem::path lock_path = folder_ / "tovik.lock";
  lock_fd_ = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (lock_fd_ < 0) {
    LogError("instance lock %s: %s", lock_path.c_str(), std::strerror(errno));
    return Result::kUnavailable;
  }
  if (::flock(lock_fd_, LOCK_EX | LOCK_NB) == 0) return Result::kFirst;
  // Saved first because close may change errno. EWOULDBLOCK alone means that another holder has
  // the lock.
  int err = errno;
  CloseFd(&lock_fd_);
  if (err != EWOULDBLOCK) {
    LogError("instance lock %s: %s", lock_path.c_str(), std::strerror(err));
    return Result::kUnavailable;
  }
  if (!SendRaise()) LogError("the running instance did not answer the raise request");
  return Result::kOtherRunning;
}

// The first instance may still be starting (lock held, socket not yet bound): try for a second.
bool InstanceLock::SendRaise() {
  sockaddr_un addr;
  if (!MakeAddress(folder_ / "tovik.sock", &addr)) return false;
  // The deadline is tested after a failed attempt, so at least one connect is made; further ones
  // follow about 50 ms apart.
  auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (true) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
      ssize_t n = ::send(fd, kRaiseRequest, sizeof kRaiseRequest - 1, MSG_NOSIGNAL);
      ::close(fd);
      return n == static_cast<ssize_t>(sizeof kRaiseRequest - 1);
    }
    ::close(fd);
    if (std::chrono::steady_clock::now() > give_up) return false;
    ::usleep(50 * 1000);
  }
}

bool InstanceLock::Listen(std::function<void()> on_raise) {
  // Needs the lock, and refuses a second call while already listening.
  if (lock_fd_ < 0 || listen_fd_ >= 0) return false;
  sockaddr_un addr;
  std::filesystem::path socket_path = folder_ / "tovik.sock";
  if (!MakeAddress(socket_path, &addr)) return false;
  // We hold the lock, so a socket file left here belongs to an instance that has ended.
  ::unlink(socket_path.c_str());
  listen_fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listen_fd_ < 0 || ::bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listen_fd_, 4) != 0 || ::pipe2(wake_pipe_, O_CLOEXEC) != 0) {
    LogError("instance socket %s: %s", socket_path.c_str(), std::strerror(errno));
    CloseFd(&listen_fd_);
    return false;
  }
  on_raise_ = std::move(on_raise);
  thread_ = std::thread([this] { Serve(); });
  return true;
}

void InstanceLock::Serve() {
  while (true) {
    pollfd fds[2] = {{listen_fd_, POLLIN, 0}, {wake_pipe_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // Checked before the socket, so shutdown wins over a waiting request.
    if (fds[1].revents) return;
    if (!(fds[0].revents & POLLIN)) continue;
    int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    // A silent client must not hold the listener: wait for its request for at most 500 ms.
    char buf[16] = {};
    pollfd in{fd, POLLIN, 0};
    // Reads up to 15 bytes although a request has 6, so that longer text fails the length test
    // instead of matching by its start.
    ssize_t n = ::poll(&in, 1, 500) > 0 ? ::recv(fd, buf, sizeof buf - 1, 0) : -1;
    ::close(fd);
    if (n == static_cast<ssize_t>(sizeof kRaiseRequest - 1) &&
        std::memcmp(buf, kRaiseRequest, static_cast<size_t>(n)) == 0 && on_raise_)
      on_raise_();
  }
}

}  // namespace tovik
