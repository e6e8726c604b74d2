// Tests of the tree container: the byte encoding, tolerant section reading, lying files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/named_value_table.h"
#include "files/tree_document.h"
#include "platform/error_log.h"
#include "tests/lib/scratch_dir.h"

namespace tovik {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// Writes small binary trees by hand or through TreeDocument, loads them back, and checks the tree,
// the exact bytes or the logged reason for a refusal. A node is a little-endian type, then an
// optional string section tagged 3 and an optional child section tagged 4; each tag is followed by
// a count, strings carry their length, and children follow in place. Files live in a scratch
// directory, log_ gathers messages through the sink, and LoadFile runs the load sequence and hands
// out the tree. The last test works on a shared name table instead of files.
class TreeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ErrorLog::Get().SetSink([this](std::string_view m) { log_.emplace_back(m); });
  }
  void TearDown() override {
    // The sink's lambda holds this fixture, so it has to go before the fixture does; a later
    // message would be appended to a dead log_.
    ErrorLog::Get().SetSink(nullptr);
    // The store is shared by the whole process, so a test that stops early would otherwise leave
    // its file open for the next one.
    FileTreeStore::Shared().Close();
  }
  std::string Path(const char* name) { return dir_.File(name); }
  std::string WriteFile(const char* name, const Bytes& bytes) {
    return dir_.Write(name, std::string(bytes.begin(), bytes.end()));
  }
  Bytes ReadFile(const std::string& path) {
    std::string s = testing::ScratchDir::Read(path);
    return Bytes(s.begin(), s.end());
  }
  // Loads a file; the root on success, null on failure.
  std::unique_ptr<TreeNode> LoadFile(const std::string& path) {
    TreeDocument doc;
    doc.SetSource(path, 1);
    int status = doc.Load();
    doc.Close();
    // Status and root have to agree, which lets callers judge a load by the returned pointer
    // alone.
    EXPECT_EQ(status == 0, doc.GetRoot() != nullptr);
    // Ownership leaves the document here, because doc and whatever it still holds end with this
    // function.
    return doc.TakeRoot();
  }
  testing::ScratchDir dir_;
  std::vector<std::string> log_;
};

void Put(Bytes& b, int32_t v) {
  // Shifting the unsigned value treats negative numbers like the others: 0x01020304 gives 04 03 02
  // 01 and -4 gives FC FF FF FF.
  uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(u >> (8 * i)));
}
Bytes Ints(std::initializer_list<int32_t> values) {
  Bytes b;
  for (int32_t v : values) Put(b, v);
  return b;
}

TEST_F(TreeFileTest, RoundTripKeepsTypesStringsAndChildOrder) {
  auto root = std::make_unique<TreeNode>(-7);
  root->AddString("0.1");
  root->AddString("");
  // The explicit length keeps the zero and the four letters after it; without it the string would
  // already end at "cut" and the cut would go untested.
  root->AddString(std::string("cut\0here", 8));
  TreeNode* a = root->AddValue(5, "first");
  a->AddChild(std::make_unique<TreeNode>(0x7fffffff))->AddString("deep");
  root->AddChild(std::make_unique<TreeNode>(2));
  root->AddValue(3, "third");

  TreeDocument doc;
  ASSERT_EQ(doc.SetSource(Path("t.bin"), 1), 0);
  ASSERT_EQ(doc.SetRoot(std::move(root)), 0);
  ASSERT_EQ(doc.Save(), 0);
  doc.Close();

  auto back = LoadFile(Path("t.bin"));
  ASSERT_TRUE(back);
  // The document still holds its tree after Save and Close, so the original can be compared here;
  // root itself was moved from.
  EXPECT_TRUE(back->SameTree(*doc.GetRoot()));
  EXPECT_EQ(back->Type(), -7);
  EXPECT_EQ(back->String(2), "cut");  // only the bytes before the first zero are written
  EXPECT_EQ(back->Child(0)->Child(0)->String(0), "deep");
  EXPECT_EQ(back->Child(2)->String(0), "third");
  EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(Path("t.bin")).parent_path()),
                          fs::directory_iterator()),
            1);  // no temporary left beside it
}

TEST_F(TreeFileTest, EncodingIsExactLittleEndianWithBothSections) {
  auto root = std::make_unique<TreeNode>(0x01020304);
  root->AddString("");
  root->AddString("ab");
  root->AddChild(std::make_unique<TreeNode>(9));
  TreeDocument doc;
  doc.SetSource(Path("e.bin"), 1);
  doc.SetRoot(std::move(root));
  ASSERT_EQ(doc.Save(), 0);
  doc.Close();
  Bytes want = Ints({0x01020304, 3, 2, 0});  // the empty string is four zero bytes
  Bytes tail = Ints({2});
  want.insert(want.end(), tail.begin(), tail.end());
  want.push_back('a');
  want.push_back('b');
  // The two letters end at byte 22 and no padding follows, so the child tag starts unaligned. The
  // leaf 9 still writes both sections, each with count 0.
  Bytes rest = Ints({4, 1, 9, 3, 0, 4, 0});
  want.insert(want.end(), rest.begin(), rest.end());
  EXPECT_EQ(ReadFile(Path("e.bin")), want);

  auto back = LoadFile(Path("e.bin"));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->StringCount(), 2);
  EXPECT_EQ(back->String(0), "");
  EXPECT_EQ(back->Body()->strings.items[0].bytes.c_str()[0], '\0');
}

TEST_F(TreeFileTest, AbsentSectionsLeaveTheirBytesForTheNextNode) {
  // Root with two children. The first child has neither tag: the value 9 after its type is
  // read again as the type of the second child.
  Bytes b = Ints({1, 3, 0, 4, 2, /*child A*/ 5, /*child B*/ 9, 3, 0, 4, 0});
  auto root = LoadFile(WriteFile("s.bin", b));
  ASSERT_TRUE(root);
  ASSERT_EQ(root->ChildCount(), 2);
  EXPECT_EQ(root->Child(0)->Type(), 5);
  EXPECT_EQ(root->Child(0)->StringCount(), 0);
  EXPECT_EQ(root->Child(0)->ChildCount(), 0);
  EXPECT_EQ(root->Child(1)->Type(), 9);

  // Only the child section present.
  auto only_children = LoadFile(WriteFile("c.bin", Ints({8, 4, 1, 2, 3, 0, 4, 0})));
  // The root's type 8 is followed by 4 where the string tag could be, so the strings count as
  // absent and the same 4 opens the child section.
  ASSERT_TRUE(only_children);
  EXPECT_EQ(only_children->ChildCount(), 1);
  EXPECT_EQ(only_children->Child(0)->Type(), 2);
}

TEST_F(TreeFileTest, DamagedFilesAreRefusedWithAReason) {
  Bytes deep;
  // Each level promises one child, which the next level supplies. The last promise is not kept, so
  // the file would fail at its end even if nothing stopped it sooner.
  for (int i = 0; i < 5000; ++i) {
    Bytes level = Ints({1, 3, 0, 4, 1});
    deep.insert(deep.end(), level.begin(), level.end());
  }
  Bytes stringy = Ints({1, 3, 1, 20});
  stringy.push_back('x');  // promises 20 bytes, holds one
  struct Case {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"empty", {}},
      {"half a type", {1, 2}},
      {"ends before the child tag", Ints({1, 3, 0})},
      {"ends inside a string count", Ints({1, 3})},
      {"string of 2 GB", Ints({1, 3, 1, 0x7fffffff})},
      {"negative string length", Ints({1, 3, 1, -4, 4, 0})},
      {"short string", stringy},
      {"billion strings", Ints({1, 3, 1000000000, 0})},
      {"billion children", Ints({1, 3, 0, 4, 1000000000, 2, 3, 0, 4, 0})},
      {"negative child count", Ints({1, 3, 0, 4, -1})},
      {"child cut off", Ints({1, 3, 0, 4, 2, 7, 3, 0, 4, 0})},
      {"nested 5000 deep", deep},
      // A child count made smaller: the root ends early and the rest is left over.
      {"child count too small", Ints({1, 3, 0, 4, 1, 2, 3, 0, 4, 0, 7, 3, 0, 4, 0})},
      {"bytes after the root", Ints({1, 3, 0, 4, 0, 0})},
  };
  for (const Case& c : cases) {
    log_.clear();
    EXPECT_FALSE(LoadFile(WriteFile("bad.bin", c.bytes))) << c.name;
    // One message per refusal: the levels of a nested read must not each add their own.
    ASSERT_EQ(log_.size(), 1u) << c.name;
    EXPECT_NE(log_[0].find("bad.bin at byte"), std::string::npos) << log_[0];
  }
  // log_ still holds the last case. Its root takes five ints, 5 x 4 = 20 bytes, and a sixth int
  // follows.
  EXPECT_NE(log_[0].find("at byte 20: expected the end of the file"), std::string::npos)
      << log_[0];
}

TEST_F(TreeFileTest, DocumentRefusesWhatItCannotDo) {
  TreeDocument doc;
  EXPECT_EQ(doc.Load(), 1);  // no name
  EXPECT_EQ(doc.Close(), 1);  // no store
  EXPECT_EQ(doc.SetSource(Path("x"), 3), 1);
  EXPECT_EQ(doc.SetSource(Path("x"), 2), 0);
  EXPECT_EQ(doc.Load(), 1);  // accepted but no store
  EXPECT_EQ(doc.SetRoot(nullptr), 1);
  EXPECT_EQ(doc.SetSource(Path("missing.bin"), 1), 0);
  EXPECT_EQ(doc.Load(), 1);
  EXPECT_EQ(doc.Save(), 1);  // no root

  // A save that cannot complete leaves the old file as it was: a name so long that no
  // temporary beside it can be made.
  const std::string name(250, 'k');
  Bytes old = Ints({1, 3, 0, 4, 0});
  // 250 letters fit the 255-byte name limit usual on Linux file systems, so this direct write
  // works while a longer temporary name does not.
  WriteFile(name.c_str(), old);
  TreeDocument writer;
  writer.SetSource(Path(name.c_str()), 1);
  writer.SetRoot(std::make_unique<TreeNode>(2));
  log_.clear();
  EXPECT_EQ(writer.Save(), 1);
  EXPECT_EQ(ReadFile(Path(name.c_str())), old);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("the old file is kept"), std::string::npos) << log_[0];
}

TEST_F(TreeFileTest, SharedStoreReopensWithoutTouchingTheClosedFile) {
  WriteFile("a.bin", Ints({1, 3, 0, 4, 0}));
  WriteFile("b.bin", Ints({2, 3, 0, 4, 0}));
  FileTreeStore& store = FileTreeStore::Shared();
  ASSERT_EQ(store.Open(Path("a.bin"), "rb"), 0);
  EXPECT_EQ(store.Close(), 0);
  // Closing a store with nothing open succeeds, unlike TreeDocument::Close, which returns 1 when
  // it has no store.
  EXPECT_EQ(store.Close(), 0);
  ASSERT_EQ(store.Open(Path("b.bin"), "rb"), 0);
  auto node = store.ReadNode();
  ASSERT_TRUE(node);
  EXPECT_EQ(node->Type(), 2);
  // b.bin is still open at this point. A failed open must leave nothing open, or the read below
  // could continue in the old file.
  EXPECT_EQ(store.Open(Path("none.bin"), "rb"), 1);
  EXPECT_FALSE(store.IsOpen());
  EXPECT_FALSE(store.ReadNode());
  EXPECT_EQ(store.WriteNode(*node), 1);
}

TEST(NamedValueTableTest, LooksUpTheFirstEntryByExactName) {
  NamedValueTable& t = NamedValueTable::Get();
  // The table is shared, so it is emptied before and after to keep entries from passing between
  // tests.
  t.Clear();
  t.Add("tail", 0.5f);
  t.Add("tail", 0.9f);
  t.Add(std::string(100, 'n'), 2.0f);
  EXPECT_EQ(t.Count(), 3);
  EXPECT_FLOAT_EQ(t.Value("tail"), 0.5f);
  // Case counts, and a name that is not found gives -1, so a stored -1 could not be told from a
  // missing entry.
  EXPECT_FLOAT_EQ(t.Value("Tail"), -1.0f);
  // The 100-letter name is found by its first 63 letters.
  EXPECT_FLOAT_EQ(t.Value(std::string(63, 'n')), 2.0f);
  EXPECT_STREQ(t.Name(0), "tail");
  EXPECT_EQ(t.Name(3), nullptr);
  EXPECT_EQ(t.Name(-1), nullptr);
  t.Clear();
  EXPECT_EQ(t.Count(), 0);
}

}  // namespace
}  // namespace tovik
