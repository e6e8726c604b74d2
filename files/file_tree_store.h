// FileTreeStore: reads and writes serialised tree nodes through a buffered C stream.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "files/tree_node.h"

namespace tovik {

// The on-disk form of one node, all integers 32-bit little-endian:
//   type, 3, string count, (length, bytes)..., 4, child count, children...
// Either section may be absent on reading (its tag is then left for the next reader).
class FileTreeStore {
 public:
  // Nesting deeper than this is refused: real files are a few levels deep, and the reader
  // recurses once per level.
  static constexpr int kMaxDepth = 256;
  // Section tags.
  static constexpr int32_t kStringTag = 3;
  static constexpr int32_t kChildTag = 4;

  // The one store shared by every document.
  static FileTreeStore& Shared();

  FileTreeStore() = default;
  virtual ~FileTreeStore();
  FileTreeStore(const FileTreeStore&) = delete;
  FileTreeStore& operator=(const FileTreeStore&) = delete;

  // Closes any open file, then opens name with a C stream mode ("rb", "w+b"). 0 or 1.
  virtual int Open(const std::string& name, const char* mode);
  // Reads one node at the current position; null on failure (the reason is logged).
  virtual std::unique_ptr<TreeNode> ReadNode();
  // Writes one node and all its descendants. 0, or 1 on a short write or no open file.
  virtual int WriteNode(const TreeNode& node);
  // The bytes WriteNode writes for node and all its descendants.
  static std::string Encode(const TreeNode& node);
  // Closes the file if one is open. Always 0.
  virtual int Close();

  bool IsOpen() const { return file_ != nullptr; }
  // Bytes left between the read position and the end of the open file (0 without one).
  int64_t Remaining();
  // The read position in the open file, bytes from its start (-1 without one).
  int64_t Position();

 private:
  std::unique_ptr<TreeNode> ReadNodeAt(int depth);
  bool ReadStrings(TreeNode& node);
  bool ReadChildren(TreeNode& node, int depth);
  bool ReadTag(int32_t tag, bool& present);
  bool ReadInt(int32_t& value);
  void Refuse(const char* what);

  std::FILE* file_ = nullptr;
  std::string name_;
  int64_t size_ = 0;
  bool refused_ = false;
};

}  // namespace tovik
