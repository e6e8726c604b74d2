// FileDibSurface: a bitmap surface that can also be filled from a data file, and reads files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "graphics/dib_surface.h"

namespace tovik {

// The file is read and checked once by Load; the checked bitmap is kept, so refilling the
// pixels after a resize does not read the file again. The file operations serve levels that
// stream their file (animations).
class FileDibSurface : public DibSurface {
 public:
  ~FileDibSurface() override;

  int LoadFromResource(const char* name) override;
  int HeaderStep() override;
  // Unloads, then tries the built-in bitmap of that name, then the data file (for instance
  // "Bitmaps\ballroom.bmp"). 1 when neither can be read; the surface keeps its pixels and
  // colour table then.
  virtual int Load(const char* name);
  // As Load, but from a path in the file system rather than a data name (tools use this).
  int LoadPath(const std::string& path);
  virtual int Unload();
  // Opens the data file named by FileName() (or seeks to 0 when open); 1 when it cannot.
  virtual int OpenDibFile();
  virtual int CloseFile();
  // Absolute seek, bytes; 1 on failure.
  virtual int Seek(int64_t offset);
  virtual int64_t Tell() const { return file_pos_; }
  // Reads exactly count bytes; 1 when fewer could be read.
  virtual int Read(void* buffer, size_t count);
  // Bytes in the open file (0 when none is open).
  int64_t FileSize() const { return file_size_; }

  const std::string& FileName() const { return file_name_; }
  bool HasFileName() const { return has_file_name_; }

 private:
  std::string file_name_;
  bool has_file_name_ = false;
  bool is_path_ = false;  // file_name_ is a file system path, not a data name
  std::FILE* file_ = nullptr;
  int64_t file_pos_ = 0;
  int64_t file_size_ = 0;
};

}  // namespace tovik
