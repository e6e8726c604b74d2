// ErrorLog: messages reach the sink composed, and long ones are not cut.
#include <gtest/gtest.h>

#include <string>

#include "platform/error_log.h"

namespace tovik {

TEST(ErrorLog, ComposesIntoSinkAndCounts) {
  std::string got;
  ErrorLog& log = ErrorLog::Get();
  log.SetSink([&](std::string_view m) { got = std::string(m); });
  uint64_t before = log.GetCount();
  LogError("%s line %d: %s", "a.txt", 7, std::string(700, 'x').c_str());
  log.SetSink(nullptr);
  EXPECT_EQ(log.GetCount(), before + 1);
  EXPECT_EQ(got.size(), std::string("a.txt line 7: ").size() + 700);
  EXPECT_EQ(log.GetFileName(), "error.log");
}

}  // namespace tovik
