// The single-instance lock: the first holds it and hears raise requests; later ones are told so.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/error_log.h"
#include "platform/instance_lock.h"

namespace tovik {
namespace {

// Runs several locks over one folder within a single process to see which becomes first, which are
// turned away and when a raise request arrives. The holder calls Acquire and then Listen with a
// callback; a later Acquire on the same folder returns kOtherRunning and causes that callback to
// run. The request arrives asynchronously, so the callbacks bump an atomic counter that the tests
// poll with WaitFor. SetUp makes the folder private with mode 0700, because a folder others can
// write to is refused.
class InstanceLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("tovik_lock_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    ::chmod(folder_.c_str(), 0700);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_;
};

// Polls up to 200 times at 10 ms, about two seconds, and returns early once the count is reached.
// The final load decides, so a raise during the last sleep still counts. The wanted value is a
// minimum, not an exact match.
bool WaitFor(const std::atomic<int>& v, int want) {
  for (int i = 0; i < 200 && v.load() < want; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return v.load() >= want;
}

TEST_F(InstanceLockTest, SecondStartAsksTheFirstToRaiseItsWindow) {
  std::atomic<int> raised{0};
  InstanceLock first(folder_);
  ASSERT_EQ(first.Acquire(), InstanceLock::Result::kFirst);
  ASSERT_TRUE(first.Listen([&] { ++raised; }));
  {
    InstanceLock second(folder_);
    EXPECT_EQ(second.Acquire(), InstanceLock::Result::kOtherRunning);
  }
  // Waiting for the first raise here means the step from 1 to 2 below can be credited to the third
  // start.
  EXPECT_TRUE(WaitFor(raised, 1));
  InstanceLock third(folder_);
  EXPECT_EQ(third.Acquire(), InstanceLock::Result::kOtherRunning);
  EXPECT_TRUE(WaitFor(raised, 2));
}

TEST_F(InstanceLockTest, LockIsFreeAgainOnceTheFirstEnds) {
  {
    InstanceLock first(folder_);
    ASSERT_EQ(first.Acquire(), InstanceLock::Result::kFirst);
    ASSERT_TRUE(first.Listen([] {}));
  }
  // The first lock went out of scope above, and its destructor must have given up the folder for
  // this Acquire to be first.
  InstanceLock next(folder_);
  EXPECT_EQ(next.Acquire(), InstanceLock::Result::kFirst);
  // A socket file left behind by a crash does not stop the next instance from listening.
  EXPECT_TRUE(next.Listen([] {}));
}

TEST_F(InstanceLockTest, SilentOrWrongClientsDoNotRaise) {
  std::atomic<int> raised{0};
  InstanceLock first(folder_);
  ASSERT_EQ(first.Acquire(), InstanceLock::Result::kFirst);
  ASSERT_TRUE(first.Listen([&] { ++raised; }));
  std::filesystem::path sock = folder_ / "tovik.sock";
  std::string cmd = "printf 'hello!' | timeout 2 python3 -c \"import socket,sys;"
                    "s=socket.socket(socket.AF_UNIX);s.connect('" + sock.string() +
                    "');s.send(sys.stdin.buffer.read())\" 2>/dev/null";
  (void)std::system(cmd.c_str());
  // An event that must not happen cannot be waited for, so a fixed pause gives a wrong raise time
  // to show up.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(raised.load(), 0);
  InstanceLock second(folder_);
  EXPECT_EQ(second.Acquire(), InstanceLock::Result::kOtherRunning);
  // A proper second start still gets through, so the earlier client has not stopped the listener.
  EXPECT_TRUE(WaitFor(raised, 1));
}

TEST_F(InstanceLockTest, FolderOthersCanWriteIsRefused) {
  ::chmod(folder_.c_str(), 0777);
  std::string logged;
  ErrorLog::Get().SetSink([&](std::string_view m) { logged = std::string(m); });
  InstanceLock lock(folder_);
  EXPECT_EQ(lock.Acquire(), InstanceLock::Result::kUnavailable);
  ErrorLog::Get().SetSink(nullptr);
  EXPECT_NE(logged.find("refused"), std::string::npos) << logged;
  // The refusal must come before the lock file is created, so nothing is left in the shared
  // folder.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "tovik.lock"));
}

}  // namespace
}  // namespace tovik
