// TreeDocument: loading and saving one node tree through the shared store.
#include "files/tree_document.h"

#include "platform/atomic_file.h"
#include "platform/error_log.h"

namespace tovik {

TreeDocument::~TreeDocument() = default;

int TreeDocument::SetSource(const std::string& name, int32_t kind) {
  file_name_ = name;
  kind_ = kind;
  if (kind == kFileStore) {
    store_ = &FileTreeStore::Shared();
    return 0;
  }
  store_ = nullptr;
  return kind == kNoStore ? 0 : 1;
}

int TreeDocument::Load() {
  if (!file_name_ || !store_ || kind_ != kFileStore) return 1;
  if (store_->Open(*file_name_, "rb") != 0) return 1;
  std::unique_ptr<TreeNode> root = store_->ReadNode();
  if (!root) return 1;
  // A file holds exactly one node. Bytes after it mean a damaged count cut the tree short, so
  // what was read is not the whole of what was written.
  if (const int64_t left = store_->Remaining(); left > 0) {
    LogError("tree file %s at byte %lld: expected the end of the file after the root node, "
             "found %lld more bytes",
             file_name_->c_str(), static_cast<long long>(store_->Position()),
             static_cast<long long>(left));
    return 1;
  }
  root_ = std::move(root);
  return 0;
}

int TreeDocument::Save() {
  if (!file_name_ || !store_ || !root_ || kind_ != kFileStore) return 1;
  std::string why;
  if (WriteFileAtomically(*file_name_, FileTreeStore::Encode(*root_), &why) != 0) {
    LogError("tree file %s: %s; the old file is kept", file_name_->c_str(), why.c_str());
    return 1;
  }
  return 0;
}

TreeNode* TreeDocument::GetRoot() { return root_.get(); }

int TreeDocument::SetRoot(std::unique_ptr<TreeNode> node) {
  if (!node) return 1;
  root_ = std::move(node);
  return 0;
}

int TreeDocument::Close() { return store_ ? store_->Close() : 1; }

}  // namespace tovik
