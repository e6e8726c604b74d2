// TreeDocument: binds a node tree to a file name; the base of the model and behavior readers.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "files/file_tree_store.h"
#include "files/tree_node.h"

namespace tovik {

class TreeDocument {
 public:
  // Store kinds accepted by SetSource.
  static constexpr int32_t kFileStore = 1;
  static constexpr int32_t kNoStore = 2;

  TreeDocument() = default;
  virtual ~TreeDocument();
  TreeDocument(const TreeDocument&) = delete;
  TreeDocument& operator=(const TreeDocument&) = delete;

  // Remembers the file name and store kind: 1 attaches the shared file store, 2 attaches
  // nothing; both answer 0. Any other kind answers 1.
  virtual int SetSource(const std::string& name, int32_t kind);
  // Reads the root from the file. 0, or 1 when there is no file, it cannot be opened, it does
  // not hold a whole node or it goes on after the root's end (the old root is then kept).
  virtual int Load();
  // Writes the root to the file through the atomic writer, so a failed save, a crash or a
  // power cut leaves the old file whole.
  virtual int Save();
  // The root, or null.
  virtual TreeNode* GetRoot();
  // Replaces the root (the document owns it). A null node answers 1 and changes nothing.
  virtual int SetRoot(std::unique_ptr<TreeNode> node);
  // Closes the store's file. 1 when there is no store.
  virtual int Close();

  // Hands the root over to the caller; the document is left without one.
  std::unique_ptr<TreeNode> TakeRoot() { return std::move(root_); }
  const std::optional<std::string>& GetFileName() const { return file_name_; }

 private:
  std::unique_ptr<TreeNode> root_;
  FileTreeStore* store_ = nullptr;
  std::optional<std::string> file_name_;
  int32_t kind_ = 0;
};

}  // namespace tovik
