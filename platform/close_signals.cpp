// CloseSignals: a self-pipe written by the handler, read by a listener thread.
#include "platform/close_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace tovik {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr char kStop = 0;  // written by Uninstall to end the listener

int g_write_fd = -1;
struct sigaction g_previous[3];

void OnSignal(int signal) {
  const int saved = errno;
  const char c = static_cast<char>(signal);
  if (g_write_fd >= 0) {
    const ssize_t n = ::write(g_write_fd, &c, 1);
    (void)n;  // a full pipe already holds a close request
  }
  // A second signal of the same kind gets the default action: the program ends at once.
  struct sigaction dfl{};
  dfl.sa_handler = SIG_DFL;
  ::sigaction(signal, &dfl, nullptr);
  errno = saved;
}

}  // namespace

bool CloseSignals::Install(std::function<void(int)> on_close) {
  if (installed_ || g_write_fd >= 0) return false;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  read_fd_ = fds[0];
  g_write_fd = fds[1];
  on_close_ = std::move(on_close);
  listener_ = std::thread([this] {
    char c = 0;
    for (;;) {
      const ssize_t n = ::read(read_fd_, &c, 1);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0 || c == kStop) return;
      on_close_(static_cast<unsigned char>(c));
    }
  });
  struct sigaction sa{};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  for (size_t i = 0; i < 3; ++i) ::sigaction(kSignals[i], &sa, &g_previous[i]);
  installed_ = true;
  return true;
}

void CloseSignals::Uninstall() {
  if (!installed_) return;
  for (size_t i = 0; i < 3; ++i) ::sigaction(kSignals[i], &g_previous[i], nullptr);
  const char stop = kStop;
  const ssize_t n = ::write(g_write_fd, &stop, 1);
  (void)n;
  listener_.join();
  ::close(g_write_fd);
  ::close(read_fd_);
  g_write_fd = -1;
  read_fd_ = -1;
  installed_ = false;
}

}  // namespace tovik
