// A child saving the settings in a loop, killed at random moments: the file is always whole,
// and always the last save the child finished or the one it was making. TOVIK_KILL_ROUNDS sets
// how many kills (a short run by default).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "app/settings_store.h"
#include "app/settings_values.h"
#include "tests/lib/scratch_dir.h"

namespace tovik {
namespace {

namespace fs = std::filesystem;

// Save n: its number, and a name whose length follows from it, so a mix of two saves shows.
void Fill(SettingsFile& f, uint32_t n) {
  WriteSettingNumber(f, "Day", n);
  WriteSettingText(f, "DoggyName1", std::string(n * 37 % 120, static_cast<char>('a' + n % 26)));
  WriteSettingText(f, "Dog2", std::string(n * 53 % 3000, 'z'));
}

bool Consistent(const SettingsFile& f, uint32_t* n) {
  const auto day = ReadSettingNumber(f, "Day");
  if (!day) return false;
  SettingsFile expected;
  Fill(expected, *day);
  *n = *day;
  return ReadSettingText(f, "DoggyName1") == ReadSettingText(expected, "DoggyName1") &&
         ReadSettingText(f, "Dog2", 4096) == ReadSettingText(expected, "Dog2", 4096);
}

[[noreturn]] void SaveForever(const std::string& folder, uint32_t first, int report) {
  SettingsStore store;
  if (store.Open(folder) != 0) ::_exit(3);
  for (uint32_t n = first;; ++n) {
    Fill(store.File(), n);
    if (store.Save(nullptr) != 0) ::_exit(4);
    if (::write(report, &n, sizeof n) != sizeof n) ::_exit(5);
  }
}

// The last number the child reported as saved, or `none` when it reported none.
uint32_t LastReported(int fd, uint32_t none) {
  uint32_t last = none, n = 0;
  while (::read(fd, &n, sizeof n) == sizeof n) last = n;
  return last;
}

TEST(SettingsKillTest, AKillWhileSavingNeverLeavesAHalfFileOrLosesTheLastSave) {
  const char* env = std::getenv("TOVIK_KILL_ROUNDS");
  const int rounds = env ? std::max(1, std::atoi(env)) : 15;
  testing::ScratchDir dir;
  const std::string folder = (dir.Path() / "config").string();
  std::mt19937 random(20261218);
  uint32_t saved = 0;  // the file's save number; 0 before the first
  int cut_short = 0;
  for (int round = 0; round < rounds; ++round) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      SaveForever(folder, saved + 1, fds[1]);
    }
    ::close(fds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 20000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << WEXITSTATUS(status);
    const uint32_t reported = LastReported(fds[0], saved);
    ::close(fds[0]);
    if (reported == 0 && !fs::exists(folder + "/settings.ini")) continue;  // killed before any save
    SettingsStore store;
    ASSERT_EQ(store.Open(folder), 0);
    ASSERT_FALSE(fs::exists(folder + "/settings.ini.damaged")) << "round " << round;
    uint32_t n = 0;
    ASSERT_TRUE(Consistent(store.File(), &n)) << "round " << round << ": a half or mixed file";
    // The save being made when the kill came may have landed too, but nothing before it.
    ASSERT_TRUE(n == reported || n == reported + 1) << "round " << round << ": file has save " << n
                                                     << ", the child had finished " << reported;
    cut_short += n == reported + 1;
    saved = n;
  }
  int left = 0;
  for (const auto& e : fs::directory_iterator(folder)) left += e.path().filename() != "settings.ini";
  EXPECT_LE(left, 1) << "a start clears what a cut-short save left";
  std::printf("%d kills, last save %u, %d landed after the child's last report\n", rounds, saved, cut_short);
}

}  // namespace
}  // namespace tovik
