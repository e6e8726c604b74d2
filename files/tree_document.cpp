// TreeDocument: loading and saving one node tree through the shared store.
#include "files/tree_document.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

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
  root_ = std::move(root);
  return 0;
}

int TreeDocument::Save() {
  if (!file_name_ || !store_ || !root_ || kind_ != kFileStore) return 1;
  const std::string temp = *file_name_ + ".part";
  if (store_->Open(temp, "w+b") != 0) {
    LogError("tree file %s: cannot be written", file_name_->c_str());
    return 1;
  }
  bool written = store_->WriteNode(*root_) == 0 && store_->Flush() == 0;
  store_->Close();
  std::error_code ec;
  if (written) {
    std::filesystem::rename(temp, *file_name_, ec);
    if (!ec) return 0;
  }
  LogError("tree file %s: the write failed; the old file is kept", file_name_->c_str());
  std::filesystem::remove(temp, ec);
  return 1;
}

TreeNode* TreeDocument::GetRoot() { return root_.get(); }

int TreeDocument::SetRoot(std::unique_ptr<TreeNode> node) {
  if (!node) return 1;
  root_ = std::move(node);
  return 0;
}

int TreeDocument::Close() { return store_ ? store_->Close() : 1; }

}  // namespace tovik
