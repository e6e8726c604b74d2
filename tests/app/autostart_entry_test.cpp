// The autostart entry's Exec line holds any program path safely, and refuses what cannot be held.
#include "app/autostart_entry.h"

#include <gtest/gtest.h>

#include <string>

namespace tovik {
namespace {

std::string ExecLine(const std::string& path) {
  const std::string text = AutostartEntry::Text(path);
  const size_t at = text.find("Exec=");
  return at == std::string::npos ? std::string() : text.substr(at + 5, text.find('\n', at) - at - 5);
}

TEST(AutostartEntry, TheExecLineQuotesWhatAShellOrTheLauncherWouldReadOtherwise) {
  const struct {
    const char* path;
    const char* exec;
  } cases[] = {
      {"/usr/bin/tovik", "\"/usr/bin/tovik\""},
      {"/home/a b/tovik", "\"/home/a b/tovik\""},
      // A field code, a variable, a command substitution and a quote stay text.
      {"/opt/100%/tovik", "\"/opt/100%%/tovik\""},
      {"/opt/$HOME/`x`/tovik", "\"/opt/\\\\$HOME/\\\\`x\\\\`/tovik\""},
      {"/opt/\"q\"/t\\v", "\"/opt/\\\\\"q\\\\\"/t\\\\\\\\v\""},
      {"/opt/h\xc3\xa9/tovik", "\"/opt/h\xc3\xa9/tovik\""},
  };
  for (const auto& c : cases) EXPECT_EQ(ExecLine(c.path), c.exec) << c.path;
  // A new line would start a line of its own in the entry; bytes that are not UTF-8 no
  // desktop reads. Neither is written.
  for (const char* bad : {"/opt/a\nExec=rm/tovik", "/opt/\xff/tovik", "/opt/\xc3", ""})
    EXPECT_EQ(AutostartEntry::Text(bad), "") << bad;
}

}  // namespace
}  // namespace tovik
