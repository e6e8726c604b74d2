// TreeNode: one node of the generic tree container (a type word, byte strings, child nodes).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tovik {

class TreeNode;

// A byte string of a node. The bytes are arbitrary; they may hold zero bytes when read from a
// file, but only the bytes before the first zero are written back.
struct TreeString {
  std::string bytes;
};

// The strings of a node, in order.
struct StringList {
  std::vector<TreeString> items;
};

// The children of a node, in order; each child is owned.
struct ChildList {
  std::vector<std::unique_ptr<TreeNode>> items;
};

// What a well-formed node carries besides its type word.
struct TreeBody {
  StringList strings;
  ChildList children;
};

// One node. A node read from a file always has a type and a body; a node built in code gets
// both from its constructor. Ownership is strictly downward: releasing a node releases all.
class TreeNode {
 public:
  // An empty node with a type word and an empty body.
  explicit TreeNode(int32_t type);
  // A node with neither type nor body (the state of a node that failed to read).
  TreeNode();
  ~TreeNode();
  TreeNode(const TreeNode&) = delete;
  TreeNode& operator=(const TreeNode&) = delete;

  bool HasType() const { return type_ != nullptr; }
  bool HasBody() const { return body_ != nullptr; }
  // The type word; 0 for a node without one.
  int32_t Type() const { return type_ ? *type_ : 0; }
  void SetType(int32_t type);

  int StringCount() const;
  // String i, or an empty view when i is out of range.
  std::string_view String(int i) const;
  // String i up to its first zero byte (what would be written), or empty when out of range.
  std::string_view Text(int i) const;
  void AddString(std::string_view bytes);

  int ChildCount() const;
  // Child i, or null when i is out of range.
  TreeNode* Child(int i) const;
  // Appends a child and answers it; a null child is ignored and answers null.
  TreeNode* AddChild(std::unique_ptr<TreeNode> child);
  // Convenience for writers: appends a new child of this type holding one string.
  TreeNode* AddValue(int32_t type, std::string_view text);

  TreeBody* Body() const { return body_.get(); }
  void SetBody(std::unique_ptr<TreeBody> body) { body_ = std::move(body); }

  // Releases type, body, strings and children; the node is then as if it failed to read.
  void Release();

  // Structural equality: same types, same strings (up to their first zero), same children.
  bool SameTree(const TreeNode& other) const;

 private:
  std::unique_ptr<int32_t> type_;
  std::unique_ptr<TreeBody> body_;
};

}  // namespace tovik
