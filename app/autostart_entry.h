// AutostartEntry: the desktop's autostart entry that starts Tovik with the desktop session.
#pragma once

#include <filesystem>
#include <string>

namespace tovik {

class AutostartEntry {
 public:
  static constexpr const char* kFileName = "tovik.desktop";

  // `folder` is the desktop's autostart folder ($XDG_CONFIG_HOME/autostart); empty when there
  // is none to use (a headless run without settings), and then nothing is written.
  AutostartEntry(std::filesystem::path folder, std::filesystem::path executable)
      : folder_(std::move(folder)), executable_(std::move(executable)) {}

  // $XDG_CONFIG_HOME/autostart, or ~/.config/autostart; empty when the home is unknown.
  static std::filesystem::path DefaultFolder();

  // Whether the entry is there (the desktop starts the program at the next login).
  bool IsPresent() const;
  // Writes the entry (making the folder), or removes it. False with *why when that fails.
  bool Write(std::string* why) const;
  bool Remove(std::string* why) const;
  std::filesystem::path Path() const { return folder_.empty() ? folder_ : folder_ / kFileName; }

  // The entry's text: it starts `executable`, quoted as desktop entries quote arguments.
  // Empty for a path that no desktop entry can hold (a control character, not UTF-8).
  static std::string Text(const std::filesystem::path& executable);

 private:
  std::filesystem::path folder_;
  std::filesystem::path executable_;
};

}  // namespace tovik
