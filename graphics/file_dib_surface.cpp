// FileDibSurface: bitmaps from data files, and the file operations of streaming levels.
#include "graphics/file_dib_surface.h"

#include "platform/data_files.h"
#include "platform/error_log.h"

namespace tovik {

// Fills the surface from a built-in bitmap or a named file, and wraps a stdio handle for levels
// that stream. Loading begins with Unload, which closes the handle and drops the old bitmap, so
// when a read fails the pixels step finds nothing to convert. file_pos_ follows the handle's
// position through Seek and Read.
FileDibSurface::~FileDibSurface() { CloseFile(); }

int FileDibSurface::LoadFromResource(const char* name) { return Load(name); }

int FileDibSurface::HeaderStep() {
  if (!has_file_name_) return DibSurface::HeaderStep();
  std::shared_ptr<const PackedDib> dib = ReadDib(file_name_);
  if (!dib) return 1;
  SetDib(dib);
  return ReadHeader(*dib);
}

int FileDibSurface::Load(const char* name) {
  Unload();
  if (name == nullptr) return 1;
  // The qualified call is needed: the virtual one leads back to Load and would recurse without
  // end.
  if (DibSurface::LoadFromResource(name) == 0) return 0;
  file_name_ = name;
  has_file_name_ = true;
  return LoadAll();
}

int FileDibSurface::LoadPath(const std::string& path) {
  Unload();
  file_name_ = path;
  has_file_name_ = true;
  is_path_ = true;
  return LoadAll();
}

int FileDibSurface::Unload() {
  CloseFile();
  file_name_.clear();
  has_file_name_ = false;
  is_path_ = false;
  // The returned pointer is discarded, which releases this surface's share of the bitmap.
  TakeDib();
  return 0;
}

int FileDibSurface::OpenDibFile() {
  if (file_ != nullptr) return Seek(0);
  std::optional<std::filesystem::path> path;
  if (has_file_name_) path = is_path_ ? std::filesystem::path(file_name_) : ResolveDataFile(file_name_);
  if (path) file_ = std::fopen(path->string().c_str(), "rb");
  if (file_ == nullptr) {
    LogError("file %s: cannot be opened for reading", file_name_.c_str());
    file_name_.clear();
    has_file_name_ = false;
    return 1;
  }
  file_pos_ = 0;
  file_size_ = fseeko(file_, 0, SEEK_END) == 0 ? ftello(file_) : 0;
  // A size that cannot be measured becomes 0.
  if (file_size_ < 0 || fseeko(file_, 0, SEEK_SET) != 0) file_size_ = 0;
  return 0;
}

int FileDibSurface::CloseFile() {
  if (file_ != nullptr) std::fclose(file_);
  // Clearing the handle makes a second close harmless; the name stays, so the file can be
  // reopened.
  file_ = nullptr;
  file_size_ = 0;
  return 0;
}

int FileDibSurface::Seek(int64_t offset) {
  if (file_ == nullptr || offset < 0 || fseeko(file_, offset, SEEK_SET) != 0) return 1;
  file_pos_ = offset;
  return 0;
}

int FileDibSurface::Read(void* buffer, size_t count) {
  if (file_ == nullptr) return 1;
  const size_t got = std::fread(buffer, 1, count, file_);
  // A short read still moves the position, so Tell stays in step with the handle.
  file_pos_ += int64_t(got);
  return got == count ? 0 : 1;
}

}  // namespace tovik
