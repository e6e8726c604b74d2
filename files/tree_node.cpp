// TreeNode: construction, access and release of container nodes.
#include "files/tree_node.h"

#include <cstring>

namespace tovik {

// A node made this way has both parts; the default constructor leaves both null, and SetType,
// AddString and AddChild create them when needed.
TreeNode::TreeNode(int32_t type)
    : type_(std::make_unique<int32_t>(type)), body_(std::make_unique<TreeBody>()) {}

TreeNode::TreeNode() = default;

// Children are released iteratively from the deepest level so that a very deep tree built in
// code cannot exhaust the stack through nested destructors.
TreeNode::~TreeNode() { Release(); }

void TreeNode::Release() {
  std::vector<std::unique_ptr<TreeNode>> pending;
  if (body_) {
    // The children are moved out before the body goes, or resetting it would destroy them
    // recursively.
    for (auto& c : body_->children.items) pending.push_back(std::move(c));
  }
  body_.reset();
  type_.reset();
  while (!pending.empty()) {
    std::unique_ptr<TreeNode> node = std::move(pending.back());
    pending.pop_back();
    if (node->body_) {
      // Grandchildren join the list before their parent dies at the end of this pass, so its own
      // destructor finds no children and nesting stays one call deep however tall the tree is.
      for (auto& c : node->body_->children.items) pending.push_back(std::move(c));
      node->body_->children.items.clear();
    }
  }
}

void TreeNode::SetType(int32_t type) {
  if (type_) {
    *type_ = type;
  } else {
    type_ = std::make_unique<int32_t>(type);
  }
}

int TreeNode::StringCount() const {
  return body_ ? static_cast<int>(body_->strings.items.size()) : 0;
}

std::string_view TreeNode::String(int i) const {
  // A missing body counts as zero strings, so this test also guards the dereference below. The
  // view returned lasts only while the node's strings stay unchanged.
  if (i < 0 || i >= StringCount()) return {};
  return body_->strings.items[static_cast<size_t>(i)].bytes;
}

std::string_view TreeNode::Text(int i) const {
  std::string_view s = String(i);
  size_t zero = s.find('\0');
  // A string of the four bytes a, b, zero, c yields "ab" here, while String yields all four.
  return zero == std::string_view::npos ? s : s.substr(0, zero);
}

void TreeNode::AddString(std::string_view bytes) {
  if (!body_) body_ = std::make_unique<TreeBody>();
  body_->strings.items.push_back(TreeString{std::string(bytes)});
}

int TreeNode::ChildCount() const {
  return body_ ? static_cast<int>(body_->children.items.size()) : 0;
}

TreeNode* TreeNode::Child(int i) const {
  if (i < 0 || i >= ChildCount()) return nullptr;
  return body_->children.items[static_cast<size_t>(i)].get();
}

TreeNode* TreeNode::AddChild(std::unique_ptr<TreeNode> child) {
  if (!child) return nullptr;
  if (!body_) body_ = std::make_unique<TreeBody>();
  body_->children.items.push_back(std::move(child));
  // The pointer stays good when more children are added, since the list moves only the owning
  // pointers, not the nodes.
  return body_->children.items.back().get();
}

TreeNode* TreeNode::AddValue(int32_t type, std::string_view text) {
  auto node = std::make_unique<TreeNode>(type);
  node->AddString(text);
  return AddChild(std::move(node));
}

bool TreeNode::SameTree(const TreeNode& other) const {
  // Walk both trees side by side with an explicit stack; depth is unbounded in memory trees.
  std::vector<std::pair<const TreeNode*, const TreeNode*>> stack{{this, &other}};
  while (!stack.empty()) {
    auto [a, b] = stack.back();
    stack.pop_back();
    if (a->HasType() != b->HasType() || a->Type() != b->Type()) return false;
    if (a->StringCount() != b->StringCount() || a->ChildCount() != b->ChildCount()) return false;
    for (int i = 0; i < a->StringCount(); ++i) {
      // Compares Text, so differences after a zero byte do not count.
      if (a->Text(i) != b->Text(i)) return false;
    }
    // The counts were found equal above, so each index exists on both sides; children must match
    // in order.
    for (int i = 0; i < a->ChildCount(); ++i) stack.emplace_back(a->Child(i), b->Child(i));
  }
  return true;
}

}  // namespace tovik
