// The portal's save dialog: the URIs it may answer with, and the whole call against a fake
// portal on a private bus.
#include "platform/portal/portal_file_chooser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace tovik {
namespace {

// Checks the save request to the desktop portal at two levels: turning a file URI into a local
// path, and the whole call over D-Bus. The URI table pairs each input with a decoded path or with
// nullopt for a refusal. The calls go through AskPortalToSave, first with a bus address that leads
// nowhere, then against a fake portal where the proposed file name selects the answer to be
// tested.
TEST(FileUri, LocalFilesAreDecodedAndEverythingElseRefused) {
  struct Case {
    const char* uri;
    std::optional<std::string> path;
  };
  const Case cases[] = {
      {"file:///home/ann/Pictures/Rover1.bmp", "/home/ann/Pictures/Rover1.bmp"},
      {"file://localhost/tmp/a%20b.bmp", "/tmp/a b.bmp"},
      {"file:///tmp/%C3%89mile%25.bmp", "/tmp/\xC3\x89mile%.bmp"},
      {"file:///tmp/x", "/tmp/x"},
      {"http://example.org/x.bmp", std::nullopt},
      {"file://otherhost/tmp/x.bmp", std::nullopt},
      {"file:tmp/x.bmp", std::nullopt},
      {"file:///tmp/", std::nullopt},
      {"file:///tmp/..", std::nullopt},
      {"file:///", std::nullopt},
      {"file:///tmp/a%2", std::nullopt},
      {"file:///tmp/a%zz.bmp", std::nullopt},
      {"file:///tmp/a%00.bmp", std::nullopt},
      {"file:///tmp/a%0Ab.bmp", std::nullopt},
      {"file:///tmp/a.bmp?x=1", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(PathFromFileUri(c.uri), c.path) << c.uri;
}

TEST(Portal, NoSessionBusIsUnavailableAtOnce) {
  const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // The value is copied because the setenv below may invalidate the pointer getenv returned.
  const std::string saved = old ? old : "";
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tovik-bus", 1);
  const PortalSaveResult r = AskPortalToSave({"Save", "/tmp/", "Rover1.bmp", 5000, nullptr});
  // An address that was not set before is removed rather than set to an empty string, so later
  // tests see the environment as it was.
  if (old) setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1); else unsetenv("DBUS_SESSION_BUS_ADDRESS");
  EXPECT_EQ(r.kind, PortalSaveResult::Kind::kUnavailable);
  EXPECT_NE(r.reason, "");
}

class FakePortal : public ::testing::Test {
 protected:
  // Skipping in SetUp keeps the test bodies from running, so without the variable no real portal
  // is asked.
  void SetUp() override {
    if (!std::getenv("TOVIK_FAKE_PORTAL")) GTEST_SKIP() << "runs beside the fake portal only";
  }
  PortalSaveResult Ask(const std::string& name, uint32_t timeout_ms = 10000) {
    return AskPortalToSave({"Save Photograph", "/tmp/pics/", name, timeout_ms, [this] { ++pumps_; }});
  }
  int pumps_ = 0;
};

TEST_F(FakePortal, ChosenFileIsDecodedInTheProposedFolder) {
  const PortalSaveResult r = Ask("Rover1.bmp");
  ASSERT_EQ(r.kind, PortalSaveResult::Kind::kChosen) << r.reason;
  EXPECT_EQ(r.path, "/tmp/pics/dog 100%");  // the folder without "/", and the filter, arrived
  // The callback must run at least once during the call, which lets a caller keep its window alive
  // while the dialog is open.
  EXPECT_GT(pumps_, 0);
}

TEST_F(FakePortal, CancelIsCancelled) {
  EXPECT_EQ(Ask("cancel.bmp").kind, PortalSaveResult::Kind::kCancelled);
}

TEST_F(FakePortal, MalformedErrorAndSilentAnswersAreUnavailable) {
  for (const char* name : {"bad.bmp", "error.bmp", "silent.bmp"}) {
    // The short 400 ms limit ends the silent case quickly; with the default it would wait ten
    // seconds.
    const PortalSaveResult r = Ask(name, 400);
    EXPECT_EQ(r.kind, PortalSaveResult::Kind::kUnavailable) << name;
    EXPECT_NE(r.reason, "") << name;
  }
}

}  // namespace
}  // namespace tovik
