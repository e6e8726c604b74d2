// SettingsStore: the settings file on disk: found, read (a damaged one kept aside, never
// deleted), and saved whole through the atomic writer.
#pragma once

#include <string>

#include "app/settings_file.h"

namespace tovik {

class SettingsStore {
 public:
  static constexpr const char* kFileName = "settings.ini";

  // $XDG_CONFIG_HOME/tovik when that is an absolute path, else ~/.config/tovik; empty when the
  // home folder is unknown.
  static std::string DefaultFolder();
  // The user's configuration folder: $XDG_CONFIG_HOME when that is an absolute path, else
  // ~/.config; empty when the home folder is unknown.
  static std::string ConfigHome();

  // Reads folder/settings.ini, making the folder (private to the user) when it is missing.
  // 0 when the store can be used: the file was read, or there is none yet, or it could not be
  // read as settings and was renamed aside to settings.ini.damaged-YYYYMMDD-HHMMSS (one line
  // is logged; the contents start empty). 1 when the folder or the file cannot be used (the
  // reason is logged); nothing is saved then, so a file that could not be read stays as it is.
  // A second call while open does nothing and answers 0.
  int Open(const std::string& folder);
  bool IsOpen() const { return open_; }

  // Replaces the file with the contents. 0 on success; 1 with *reason.
  int Save(std::string* reason);

  SettingsFile& File() { return file_; }
  const SettingsFile& File() const { return file_; }
  const std::string& Path() const { return path_; }

 private:
  int Read();
  void StartFresh();
  int SetAside(const std::string& why);
  void RemoveStaleTemporaries() const;

  std::string folder_;
  std::string path_;
  SettingsFile file_;
  bool open_ = false;
};

// mkdir -p, each folder made private to the user as configuration folders should be. False
// with the reason in *why when a folder cannot be made or the path is not a folder.
bool MakeFolders(const std::string& folder, std::string* why);

}  // namespace tovik
