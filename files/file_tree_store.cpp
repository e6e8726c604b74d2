// FileTreeStore: the byte encoding of tree nodes, with every count and length checked
// against what is left of the file before anything is allocated.
#include "files/file_tree_store.h"

#include <cstring>

#include "platform/error_log.h"

namespace tovik {

// One file is open at a time: when a second document opens its own, Open first closes the file of
// the one before.
FileTreeStore& FileTreeStore::Shared() {
  static FileTreeStore store;
  return store;
}

FileTreeStore::~FileTreeStore() { Close(); }

// Because the old file is closed first, a failed open leaves the store with no file, not with the
// previous one.
int FileTreeStore::Open(const std::string& name, const char* mode) {
  Close();
  file_ = std::fopen(name.c_str(), mode);
  if (!file_) return 1;
  name_ = name;
  size_ = 0;
  if (std::fseek(file_, 0, SEEK_END) == 0) {
    // The length is measured once, here; Remaining and the count checks of the reader rely on it.
    // A failed ftell gives -1, which is stored as 0.
    long end = std::ftell(file_);
    size_ = end > 0 ? end : 0;
  }
  std::fseek(file_, 0, SEEK_SET);
  return 0;
}

int FileTreeStore::Close() {
  if (file_) std::fclose(file_);
  // Clearing the pointer makes a second Close, such as the destructor's after an explicit one, do
  // nothing.
  file_ = nullptr;
  return 0;
}

int64_t FileTreeStore::Position() { return file_ ? std::ftell(file_) : -1; }

int64_t FileTreeStore::Remaining() {
  if (!file_) return 0;
  long pos = std::ftell(file_);
  // An unknown position counts as nothing left, so the checks then refuse any count or length
  // above zero.
  return pos < 0 ? 0 : size_ - pos;
}

void FileTreeStore::Refuse(const char* what) {
  // Only the innermost failure is worth telling: every ancestor fails with it.
  if (refused_) return;
  // Stays set until the next ReadNode, which limits each read to one log line.
  refused_ = true;
  long pos = file_ ? std::ftell(file_) : -1;
  LogError("tree file %s at byte %ld: %s", name_.c_str(), pos, what);
}

bool FileTreeStore::ReadInt(int32_t& value) {
  unsigned char b[4];
  if (!file_ || std::fread(b, 1, 4, file_) != 4) return false;
  // The bytes are put together by hand, so the result does not depend on the machine's byte order:
  // 2C 01 00 00 gives 0x2C + 0x01 * 256 = 300. Widening to unsigned first keeps the shift by 24
  // from overflowing a signed int.
  uint32_t u = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
  value = static_cast<int32_t>(u);
  return true;
}

// Reads a section tag. A different value is not an error: the section is absent and the four
// bytes go back to the stream. Only running out of bytes fails.
bool FileTreeStore::ReadTag(int32_t tag, bool& present) {
  // Remembered so that an unmatched tag can be read again: in a node without strings, ReadStrings
  // meets the 4, steps back, and ReadChildren reads the same 4 as its own tag.
  long mark = std::ftell(file_);
  int32_t value = 0;
  if (!ReadInt(value)) {
    Refuse(tag == kStringTag ? "the file ends where a string section was expected"
                             : "the file ends where a child section was expected");
    return false;
  }
  present = value == tag;
  if (!present) std::fseek(file_, mark, SEEK_SET);
  return true;
}

bool FileTreeStore::ReadStrings(TreeNode& node) {
  bool present = false;
  if (!ReadTag(kStringTag, present)) return false;
  if (!present) return true;
  int32_t count = 0;
  if (!ReadInt(count)) return Refuse("the file ends inside a string count"), false;
  // Every string takes at least its four length bytes.
  if (count < 0 || count > Remaining() / 4) {
    return Refuse("expected a string count the rest of the file can hold"), false;
  }
  // Each length is tested against the bytes left at that moment, before the string is allocated,
  // so a damaged length cannot ask for more memory than the file has bytes.
  for (int32_t i = 0; i < count; ++i) {
    int32_t length = 0;
    if (!ReadInt(length)) return Refuse("the file ends inside a string length"), false;
    if (length < 0 || length > Remaining()) {
      return Refuse("expected a string length the rest of the file can hold"), false;
    }
    std::string bytes(static_cast<size_t>(length), '\0');
    // A zero length is valid and adds an empty string without touching the stream.
    if (length > 0 && std::fread(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
      return Refuse("the file ends inside a string"), false;
    }
    node.AddString(bytes);
  }
  return true;
}

bool FileTreeStore::ReadChildren(TreeNode& node, int depth) {
  bool present = false;
  if (!ReadTag(kChildTag, present)) return false;
  if (!present) return true;
  int32_t count = 0;
  if (!ReadInt(count)) return Refuse("the file ends inside a child count"), false;
  // Every child takes at least its four type bytes.
  if (count < 0 || count > Remaining() / 4) {
    return Refuse("expected a child count the rest of the file can hold"), false;
  }
  for (int32_t i = 0; i < count; ++i) {
    std::unique_ptr<TreeNode> child = ReadNodeAt(depth + 1);
    // One bad child fails the whole tree; the nodes built so far are freed by their owning
    // pointers as the calls return.
    if (!child) return false;
    node.AddChild(std::move(child));
  }
  return true;
}

std::unique_ptr<TreeNode> FileTreeStore::ReadNode() {
  refused_ = false;
  if (!file_) return nullptr;
  return ReadNodeAt(0);
}

std::unique_ptr<TreeNode> FileTreeStore::ReadNodeAt(int depth) {
  // The root is at depth 0, so depth 256 is still read and 257 is refused.
  if (depth > kMaxDepth) {
    Refuse("nodes nested deeper than the reader allows");
    return nullptr;
  }
  int32_t type = 0;
  if (!ReadInt(type)) {
    Refuse("the file ends where a node type was expected");
    return nullptr;
  }
  auto node = std::make_unique<TreeNode>(type);
  // The order is that of the file: strings first, and children only if the strings were read.
  if (!ReadStrings(*node) || !ReadChildren(*node, depth)) return nullptr;
  return node;
}

namespace {

void PutInt(std::string& out, int32_t value) {
  const uint32_t u = static_cast<uint32_t>(value);
  // Lowest byte first, the mirror of ReadInt: 300 becomes 2C 01 00 00.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(u >> (8 * i)));
}

void EncodeInto(const TreeNode& node, std::string& out) {
  PutInt(out, node.Type());
  // Both tags are written even for empty sections, so a bare node takes 20 bytes: type, 3, 0, 4,
  // 0.
  PutInt(out, FileTreeStore::kStringTag);
  PutInt(out, node.StringCount());
  for (int i = 0; i < node.StringCount(); ++i) {
    // Text stops at the first zero byte, and the length written is that of the shortened text.
    std::string_view text = node.Text(i);
    PutInt(out, static_cast<int32_t>(text.size()));
    out.append(text);
  }
  PutInt(out, FileTreeStore::kChildTag);
  PutInt(out, node.ChildCount());
  for (int i = 0; i < node.ChildCount(); ++i) EncodeInto(*node.Child(i), out);
}

}  // namespace

std::string FileTreeStore::Encode(const TreeNode& node) {
  std::string out;
  EncodeInto(node, out);
  return out;
}

int FileTreeStore::WriteNode(const TreeNode& node) {
  if (!file_) return 1;
  const std::string bytes = Encode(node);
  // A result of 0 means the stream took every byte; some may stay in its buffer until Close.
  return std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size() ? 0 : 1;
}

}  // namespace tovik
