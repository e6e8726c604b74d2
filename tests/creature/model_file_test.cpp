// Model files: both forms, the version rule, keywords, round trips and damaged files.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "body/jointed.h"
#include "body/massy.h"
#include "creature/model_file.h"
#include "creature/soft_animal.h"
#include "files/tree_node.h"
#include "platform/data_files.h"
#include "platform/error_log.h"
#include "tests/lib/test_creatures.h"

namespace tovik {
namespace {

namespace fs = std::filesystem;

// Captures the log for the life of the object.
struct LogCapture {
  std::vector<std::string> lines;
  LogCapture() {
    // The view owns no text, so each message is copied into a string.
    ErrorLog::Get().SetSink([this](std::string_view m) { lines.emplace_back(m); });
  }
  ~LogCapture() { ErrorLog::Get().SetSink(nullptr); }
  // Looks for a piece of text within single messages. Two calls can be answered by two different
  // messages, so together they do not prove that one line held both texts.
  bool Has(const std::string& text) const {
    for (const auto& l : lines) {
      if (l.find(text) != std::string::npos) return true;
    }
    return false;
  }
};

// The process id keeps test runs at the same time apart. Only the path is made here: the caller
// creates the file and removes it.
fs::path TempPath(const std::string& name) {
  return fs::temp_directory_path() / ("tovik_model_" + std::to_string(::getpid()) + "_" + name);
}

// A new ModelFile for each call keeps reader state from passing between texts. The name given here
// is the one the log checks look for.
int Read(SoftAnimal& c, const std::string& text) {
  ModelFile f;
  return f.ReadTextBuffer(c, text, "test.ani");
}

// Covers both spellings of a keyword, the four letters and a longer word. Parts and colours are
// numbered from 0 in file order, so "Inde 1" means the second Colo line and "Pare 0" the first
// Limb.
const char* kFull = R"(SoftAnimal 0.2 {
Colo 10 20 300
Colo 1 2 3
Limb {
  Clas Massy
  Type body
  Inde 1
  Scale 1 0.5 0.25
  Tran 0 2 0
  Orie 0 0 0.6 0.8
  Slid 7
  Scre 5
  Dens 2
  Bouy 0.5
  Rest 0.75
  Shad
  Opaq
}
Limb {
  Clas Jointed
  Type leg
  Pare 0
  Scal 0.1 0.5 0.1
  Tran 0.5 1 0
  Offs 0 0.5 0
  Hidd
}
}
)";

TEST(ModelText, EverySettingReachesItsPart) {
  SoftAnimal c;
  ASSERT_EQ(Read(c, kFull), 0);
  ASSERT_EQ(c.PartCount(), 2);
  EXPECT_EQ(c.ColourTotal(), 2);
  // A colour channel keeps the low byte and is not clamped: 300 becomes 44, not 255.
  EXPECT_EQ(c.ColourAt(0).blue, 300 & 0xff);
  const Limb& body = *c.Part(0);
  EXPECT_STREQ(body.ClassName(), "Massy");
  EXPECT_EQ(body.Name(), "body");
  EXPECT_EQ(c.ColourIndexOf(0), 1);
  EXPECT_EQ(body.GetRadii(), Vec3(1, 0.5f, 0.25f));  // "Scale" is "Scal"
  EXPECT_EQ(body.Pose().p, Vec3(0, 2, 0));
  EXPECT_EQ(body.Pose().q, Quat(0, 0, 0.6f, 0.8f));
  EXPECT_EQ(body.LinearRate(), 7.0f);
  EXPECT_EQ(body.AngularRate(), 5.0f);
  EXPECT_EQ(body.Density(), 2.0f);
  EXPECT_EQ(body.GravityFactor(), 0.5f);
  EXPECT_EQ(body.RightingTime(), 0.75f);
  EXPECT_TRUE(body.IsLit());
  EXPECT_TRUE(body.HasShadow());
  const Limb& leg = *c.Part(1);
  EXPECT_EQ(leg.Attachment(0), &body);
  EXPECT_EQ(static_cast<const Jointed&>(leg).LocalPivot(), Vec3(0, 0.5f, 0));
  EXPECT_TRUE(leg.IsHidden());
  EXPECT_EQ(leg.LinearRate(), 0.0f);  // a Jointed part has no rates
}

// "0.12" keeps its rate although as a decimal it is below 0.2, so reading the version as one
// floating-point number would break that case.
TEST(ModelText, VersionRuleDropsTheScrewRateOfOldRootsOnly) {
  struct Case {
    const char* version;
    float root_screw;
  } cases[] = {{"0.1", 0.0f}, {"0", 0.0f}, {"0.2", 5.0f}, {"1.0", 5.0f}, {"1", 5.0f}, {"0.12", 5.0f}};
  for (const Case& k : cases) {
    // The limbs differ only in "Pare 0". The first is a root and may lose its rate; the second has
    // a parent and must keep 5 under each version.
    std::string text = std::string("SoftAnimal ") + k.version +
                       " {\nLimb {\nClas Massy\nScre 5\n}\nLimb {\nClas Massy\nPare 0\nScre 5\n}\n}\n";
    SoftAnimal c;
    ASSERT_EQ(Read(c, text), 0) << k.version;
    EXPECT_EQ(c.Part(0)->AngularRate(), k.root_screw) << k.version;
    EXPECT_EQ(c.Part(1)->AngularRate(), 5.0f) << k.version;
  }
}

// "Atta" and "Offset" both set the local pivot. The third limb names parent 1 before parent 0, so
// the order of the lines, not the part numbers, decides which comes first.
TEST(ModelText, PivotKeywordsAndTwoParents) {
  SoftAnimal c;
  ASSERT_EQ(Read(c, "SoftAnimal 0.2 {\nLimb {\nClas Massy\n}\nLimb {\nClas Massy\nTran 1 0 0\n}\n"
                    "Limb {\nClas Dynamic\nAtta 1 2 3\nPare 1\nPare 0\n}\n"
                    "Limb {\nClas Dynamic\nOffset 1 2 3\n}\n}\n"),
            0);
  const Limb& both = *c.Part(2);
  EXPECT_EQ(both.AttachmentCount(), 2);
  EXPECT_EQ(both.Attachment(0), c.Part(1));  // the first named is the parent
  EXPECT_EQ(static_cast<const Jointed&>(*c.Part(3)).LocalPivot(), Vec3(1, 2, 3));
  EXPECT_EQ(static_cast<const Jointed&>(both).LocalPivot(), Vec3(1, 2, 3));
}

// Damage inside a model costs only the setting or block it is in, and the result stays 0; a bad
// header gives 1. A Limb still open at the end of the text is not added, hence one part of two.
// Once the header's block is closed, later limbs are not read, hence none in the last case. The
// text with a NUL gives its length, or it would end at that byte.
TEST(ModelText, DamagedFilesReadAsFarAsTheyCanWithAReason) {
  const std::string long_line = "  Type " + std::string(10000, 'x') + "\n";
  struct Case {
    const char* what;
    std::string text;
    int result;
    // -1 stands for a refused read, after which the creature must have the parts it had before.
    int parts;
    const char* logged;  // null: nothing expected in the log
  } cases[] = {
      {"empty", "", 1, -1, "expected the header"},
      {"other header", "SoftPoses 0.2 {\n", 1, -1, "expected the header"},
      {"header opens no block", "SoftAnimal 0.2\nLimb {\n}\n", 1, -1, "expected the header"},
      {"10000-character line", "SoftAnimal 0.2 {\nLimb {\n" + long_line + "}\n}\n", 0, 1, "cut to 255"},
      {"word over 32", "SoftAnimal 0.2 {\nLimb {\nType " + std::string(40, 'n') + "\n}\n}\n", 0, 1, "cut to 32"},
      {"missing numbers", "SoftAnimal 0.2 {\nLimb {\nTran 1 2 3\nScal 5 6\n}\n}\n", 0, 1, "expected three numbers"},
      {"ends inside a block", "SoftAnimal 0.2 {\nLimb {\nClas Massy\n}\nLimb {\nClas Massy\n", 0, 1, nullptr},
      {"unknown keyword and block", "SoftAnimal 0.2 {\nFoo {\nLimb {\n}\n}\nLimb {\nBar {\nScal 9 9 9\n}\nWhat 1\n}\n}\n", 0, 1, nullptr},
      {"missing parent", "SoftAnimal 0.2 {\nLimb {\nClas Massy\nPare 7\n}\n}\n", 0, 1, "does not exist"},
      {"parent loop", "SoftAnimal 0.2 {\nLimb {\nClas Massy\nPare 1\n}\nLimb {\nClas Massy\nPare 0\n}\n}\n", 0, 2, "a loop"},
      {"own parent", "SoftAnimal 0.2 {\nLimb {\nClas Attached\nPare 0\n}\n}\n", 0, 1, "itself"},
      {"not finite", "SoftAnimal 0.2 {\nLimb {\nTran nan inf -1e39\n}\n}\n", 0, 1, "expected a number"},
      {"orientation far from unit", "SoftAnimal 0.2 {\nLimb {\nClas Massy\nOrie 0 1e6 0.6 0\n}\n}\n", 0, 1, "unit orientation"},
      {"huge integer", "SoftAnimal 0.2 {\nLimb {\nPare 99999999999\n}\n}\n", 0, 1, "32-bit integer"},
      {"nul bytes", std::string("SoftAnimal 0.2 {\nLimb {\nType a\0b\n}\n}\n", 36), 0, 1, nullptr},
      {"closes too far", "SoftAnimal 0.2 {\n}}}}\nLimb {\n}\n", 0, 0, nullptr},
  };
  for (const Case& k : cases) {
    LogCapture log;
    // Starts from a complete dog rather than an empty creature, so that a refused read can be seen
    // to leave it alone and an accepted one to replace its parts.
    auto c = testing::MakeTestDog();
    int before = c->PartCount();
    EXPECT_EQ(Read(*c, k.text), k.result) << k.what;
    EXPECT_EQ(c->PartCount(), k.parts < 0 ? before : k.parts) << k.what;
    if (k.logged) {
      EXPECT_TRUE(log.Has(k.logged)) << k.what;
      EXPECT_TRUE(log.Has("test.ani")) << k.what;
    }
    // Runs after refused reads too, since neither outcome may leave a half-built body.
    EXPECT_TRUE(testing::CreatureIsSane(*c, 1.0f)) << k.what;
  }
}

// "Scal 5 6" is one number short, so neither 5 nor 6 is used and the Tran values before it become
// the radii. The second limb has its Scal inside an unknown block, so reading that block would
// show as radii of 9.
TEST(ModelText, DamagedValuesLandWhereTheReaderSays) {
  SoftAnimal c;
  ASSERT_EQ(Read(c, "SoftAnimal 0.2 {\nLimb {\nTran 1 2 3\nScal 5 6\nType " + std::string(40, 'n') +
                        "\n}\nLimb {\nBar {\nScal 9 9 9\n}\n}\n}\n"),
            0);
  EXPECT_EQ(c.Part(0)->GetRadii(), Vec3(1, 2, 3));  // the last triple read stands in
  EXPECT_EQ(c.Part(0)->Name(), std::string(32, 'n'));
  EXPECT_EQ(c.Part(1)->GetRadii(), Vec3(1, 1, 1));  // the unknown block was skipped
}

// Compares with the first text written, not with kFull: the writer need not keep the spelling of
// the input, and 300 has already become 44. From there the tree feeds one creature and the text
// another, and both must write the same text again.
TEST(ModelRoundTrip, TextToTreeToTextKeepsEverySetting) {
  SoftAnimal first;
  ASSERT_EQ(Read(first, kFull), 0);
  ModelFile writer;
  std::string text1 = writer.BuildText(first);
  std::unique_ptr<TreeNode> tree = writer.BuildTree(first);
  SoftAnimal second;
  ASSERT_EQ(ModelFile().ReadTreeNode(second, *tree, "memory"), 0);
  EXPECT_EQ(ModelFile().BuildText(second), text1);
  EXPECT_TRUE(ModelFile().BuildTree(second)->SameTree(*tree));
  // Pivot and parent are checked on the part itself. A setting that the writer left out would be
  // missing from both texts, and they would still compare equal.
  EXPECT_EQ(static_cast<const Jointed&>(*second.Part(1)).LocalPivot(), Vec3(0, 0.5f, 0));
  EXPECT_EQ(second.Part(1)->Attachment(0), second.Part(0));
  SoftAnimal third;
  ASSERT_EQ(Read(third, text1), 0);
  EXPECT_EQ(ModelFile().BuildText(third), text1);
}

TEST(ModelRoundTrip, FilesOfBothFormsWriteAndReadBack) {
  auto dog = testing::MakeTestDog(0.25f);
  const fs::path tree = TempPath("dog.ban"), text = TempPath("dog.ani");
  ASSERT_EQ(ModelFile().WriteTree(*dog, tree.string()), 0);
  ASSERT_EQ(ModelFile().WriteText(*dog, text.string()), 0);
  SoftAnimal from_tree, from_text;
  // The same call loads both forms, so the caller does not have to choose a reader.
  ASSERT_EQ(from_tree.LoadModel(tree.string()), 0);
  ASSERT_EQ(from_text.LoadModel(text.string()), 0);
  // Only this creature is grouped, yet it must write the same text as the ungrouped one below:
  // grouping may not change what is saved.
  from_tree.BuildGroups();
  EXPECT_EQ(from_tree.PartCount(), dog->PartCount());
  EXPECT_EQ(ModelFile().BuildText(from_tree), ModelFile().BuildText(*dog));
  EXPECT_EQ(ModelFile().BuildText(from_text), ModelFile().BuildText(*dog));
  // The part index string is the current order.
  EXPECT_EQ(ModelFile().BuildTree(from_tree)->Child(3)->Text(0), "0");
  fs::remove(tree);
  fs::remove(text);
}

// The name asked for differs from the stored one in letter case and in its backslash, so passing
// it straight to a case-sensitive file system would not find the file.
TEST(ModelRoundTrip, ADataNameIsFoundInTheDataFolder) {
  const fs::path root = TempPath("data");
  fs::create_directories(root / "Creatures");
  auto dog = testing::MakeTestDog();
  ASSERT_EQ(ModelFile().WriteTree(*dog, (root / "Creatures" / "YRover.ban").string()), 0);
  // The data root is shared by the whole process and has to be put back. The checks up to that
  // point are EXPECT, because a failing ASSERT would leave the test with the root still on a
  // folder made for it.
  fs::path old_root = GetDataRoot();
  SetDataRoot(root);
  SoftAnimal c;
  EXPECT_EQ(c.LoadModel("creatures\\yrover.ban"), 0);
  EXPECT_EQ(c.PartCount(), dog->PartCount());
  SetDataRoot(old_root);
  fs::remove_all(root);
}

TEST(ModelTree, DamagedTreeFilesAreRefusedAndTheBodyKept) {
  LogCapture log;
  // Writes the words as bare 32-bit integers in the machine's byte order, with nothing around
  // them, so a test can state lengths that no writer would produce.
  auto write = [](const fs::path& p, std::vector<int32_t> words) {
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(words.data()), words.size() * 4);
  };
  const fs::path lying = TempPath("lying.ban"), other_root = TempPath("other.ban");
  write(lying, {0, 3, 1, 1000000, 0});             // a string longer than the file
  write(other_root, {5, 3, 0, 4, 0});              // a root that is not a model
  auto dog = testing::MakeTestDog();
  EXPECT_EQ(dog->LoadModel(lying.string()), 1);
  EXPECT_EQ(dog->LoadModel(other_root.string()), 1);
  // This file is never created, so a missing file must be refused in the same way as a damaged
  // one, by both loading calls.
  EXPECT_EQ(dog->LoadModel(TempPath("absent.ani.ban").string()), 1);
  EXPECT_EQ(dog->LoadModelBinary(TempPath("absent.ani.ban").string()), 1);
  EXPECT_EQ(dog->PartCount(), 7);
  // 5 is the first word of the second file, so the message names the root type that was found.
  EXPECT_TRUE(log.Has("type 5"));
  fs::remove(lying);
  fs::remove(other_root);
}

// Short or unknown nodes do not fail the read: the result is 0 and the part is kept, with a log
// entry for the radii and for the parent. The child of type 42 adds no part.
TEST(ModelTree, NodesWithTooFewStringsAndUnknownTypesAreRead) {
  LogCapture log;
  TreeNode root(0);
  root.AddString("0.2");
  // The tree owns the node; the returned pointer only serves to fill it and is good as long as
  // root lives.
  TreeNode* colour = root.AddChild(std::make_unique<TreeNode>(1));
  colour->AddString("7");
  TreeNode* part = root.AddChild(std::make_unique<TreeNode>(2));
  part->AddValue(3, "Massy");
  part->AddValue(7, "2");  // radii with one number
  part->AddValue(99, "ignored");
  part->AddValue(16, "0");  // the mesh named "0" is none
  part->AddValue(5, "-3");  // no such parent
  root.AddChild(std::make_unique<TreeNode>(42));
  SoftAnimal c;
  ASSERT_EQ(ModelFile().ReadTreeNode(c, root, "nodes.ban"), 0);
  ASSERT_EQ(c.PartCount(), 1);
  // Numbers missing from a tree node become 0, unlike in the text form, where the last triple read
  // stands in.
  EXPECT_EQ(c.Part(0)->GetRadii(), Vec3(2, 0, 0));
  EXPECT_EQ(c.Part(0)->GetMeshFile(), nullptr);
  EXPECT_EQ(c.ColourAt(0).red, 7);
  EXPECT_TRUE(log.Has("expected 3"));
  EXPECT_TRUE(log.Has("does not exist"));
}

}  // namespace
}  // namespace tovik
