// VRML export: the exact text of a part, names and DEF wrappers, parts with two parents, unreachable parts.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "creature/model_file.h"
#include "creature/soft_animal.h"
#include "creature/vrml_writer.h"
#include "platform/error_log.h"

namespace tovik {
namespace {

// Loads creatures from model text, exports them as VRML and examines the text that comes out. Part
// wraps keyword lines in a Limb block; Read places such blocks behind two colours in a creature
// and loads it. A part's number is its place in that text, counted from 0, and the Pare lines
// refer to it. BuildVrml fills a string and answers true or false, while WriteVrml writes a file
// and answers 0 or 1. Larger scenes are checked by counting fragments with Occurrences.
std::string Part(const std::string& lines) { return "Limb {\n" + lines + "}\n"; }

std::unique_ptr<SoftAnimal> Read(const std::string& parts) {
  auto c = std::make_unique<SoftAnimal>();
  // The second colour is blue-green so that a channel needs rounding: 128 / 255 is written as
  // 0.502.
  std::string text = "SoftAnimal 0.2 {\nColo 255 0 0\nColo 0 128 255\n" + parts + "}\n";
  // EXPECT rather than ASSERT, since a GoogleTest ASSERT returns without a value and cannot stand
  // in a function that returns one.
  EXPECT_EQ(ModelFile().ReadTextBuffer(*c, text, "vrml.ani"), 0);
  return c;
}

size_t Occurrences(const std::string& text, const std::string& what) {
  size_t n = 0;
  // The search resumes one character on, so overlapping matches count: "aa" is found twice in
  // "aaa".
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(VrmlWriter, OnePartIsWrittenExactly) {
  auto c = Read(Part("  Clas Massy\n  Type Body\n  Inde 1\n  Scal 1 0.5 0.25\n  Tran 0 1 0\n"));
  std::string text;
  ASSERT_TRUE(BuildVrml(*c, text));
  // The scale sits on an inner Transform around the sphere, apart from the part's own translation,
  // because a VRML Transform scales everything below it. The minus zeros must match as well: they
  // equal 0 as numbers but not as text.
  EXPECT_EQ(text,
            "#VRML V2.0 utf8 RaZozoDirova 0.1\n\n"
            "DEF COLOR0 Material {\n\tspecularColor .2 .2 .2\n\tdiffuseColor 1.000 0.000 0.000\n}\n\n"
            "DEF COLOR1 Material {\n\tspecularColor .2 .2 .2\n\tdiffuseColor 0.000 0.502 1.000\n}\n\n"
            "Transform {\n\tchildren [\n"
            "\n  Transform {\n"
            "    translation 0 1 0\n"
            "    children [\n"
            "      DEF Body Transform { children [\n"
            "      Transform {\n"
            "        scale 1 0.5 0.25\n"
            "        translation -0 -0 -0\n"
            "        children [\n"
            "          Shape {\n"
            "            appearance Appearance {\n"
            "              material USE COLOR1\n"
            "            }\n"
            "            geometry Sphere {}\n"
            "          }\n"
            "        ]\n"
            "      }\n"
            "    ] }\n"
            "    ]\n"
            "  }\n\n"
            "\t]\n}\n");
}

TEST(VrmlWriter, PartsNestByAttachmentWithTransformsRelativeToTheirFirstParent) {
  // The parts are numbered Body 0, Unknown 1, the unnamed one 2, Shared 3, Loose 4 and Turned 5.
  auto c = Read(Part("  Clas Massy\n  Type Body\n  Scal 1 1 1\n  Tran 0 1 0\n") +
                      Part("  Clas Attached\n  Type Unknown\n  Pare 0\n  Scal 0.2 0.2 0.2\n  Tran 1 1 0\n") +
                      Part("  Clas Attached\n  Pare 0\n  Scal 0.2 0.2 0.2\n  Tran -1 1 0\n") +
                      Part("  Clas Attached\n  Type Shared\n  Pare 1\n  Pare 2\n  Scal 0.1 0.1 0.1\n  Tran 1 3 0\n") +
                      Part("  Clas Massy\n  Type Loose\n  Scal 1 1 1\n  Tran 5 5 5\n") +
                      Part("  Clas Attached\n  Type Turned\n  Pare 0\n  Orie 0 0.7071068 0 0.7071068\n  Scal 1 1 1\n"
                           "  Tran 0 1 0\n"));
  std::string text;
  ASSERT_TRUE(BuildVrml(*c, text));
  // "Unknown" and the unnamed part get no DEF wrapper; the part with two parents is written
  // under each, both times relative to its first parent (part 1 at (1, 1, 0)).
  EXPECT_EQ(Occurrences(text, "DEF Unknown"), 0u);
  EXPECT_EQ(Occurrences(text, "DEF Shared Transform"), 2u);
  // (1, 3, 0) less part 1's (1, 1, 0) gives (0, 2, 0). Taken from part 2 at (-1, 1, 0) it would be
  // (2, 2, 0), so a count of two proves that both copies use the first parent.
  EXPECT_EQ(Occurrences(text, "translation 0 2 0\n"), 2u);
  EXPECT_EQ(Occurrences(text, "geometry Sphere"), 6u);  // Body, Unknown, unnamed, Shared twice, Turned
  EXPECT_EQ(Occurrences(text, "Loose"), 0u);              // not reachable from part 0
  // The quaternion's w of 0.7071 is the cosine of half the angle: a quarter turn about y, 1.5708
  // radians, written with two digits.
  EXPECT_NE(text.find("rotation 0 1 0 1.6\n"), std::string::npos);
  // Parts that are not turned get no rotation line.
  EXPECT_EQ(Occurrences(text, "rotation"), 1u);
  // Shared is written one level deeper than part 1: 4 spaces more.
  EXPECT_NE(text.find("\n      Transform {\n        translation 1 0 0\n"), std::string::npos);
  EXPECT_NE(text.find("\n          Transform {\n            translation 0 2 0\n"), std::string::npos);
}

TEST(VrmlWriter, NamesAreMadeIntoIdentifiersAndMissingThingsAreRefused) {
  auto c = Read(Part("  Clas Massy\n  Type 9#tail[1]\n  Scal 1 1 1\n  Tran 0 0 0\n"));
  std::string text;
  ASSERT_TRUE(BuildVrml(*c, text));
  // A VRML name may not begin with a digit, so an underscore goes in front of the 9; "#", "[" and
  // "]" each turn into one.
  EXPECT_NE(text.find("DEF _9_tail_1_ Transform"), std::string::npos);
  std::string logged;
  ErrorLog::Get().SetSink([&](std::string_view m) { logged += m; });
  EXPECT_EQ(WriteVrml(nullptr, "x.wrl"), 1);
  EXPECT_EQ(WriteVrml(c.get(), nullptr), 1);
  EXPECT_EQ(WriteVrml(c.get(), "/nonexistent/folder/x.wrl"), 1);
  // The sink refers to the local string, so it must be removed before that string goes out of
  // scope.
  ErrorLog::Get().SetSink(nullptr);
  EXPECT_NE(logged.find("x.wrl"), std::string::npos);
  // Written whole through the model file's operation.
  const std::string path = ::testing::TempDir() + "/one.wrl";
  EXPECT_EQ(ModelFile().WriteVrml(c.get(), path.c_str()), 0);
  std::ifstream in(path);
  std::stringstream got;
  got << in.rdbuf();
  EXPECT_EQ(got.str(), text);
  std::remove(path.c_str());
}

TEST(VrmlWriter, PartsHangingFromManyParentsCannotBlowUpTheFile) {
  // Every part hangs from the two before it: written under each, the scene doubles per level.
  std::string parts = Part("  Clas Massy\n  Type P0\n  Scal 1 1 1\n  Tran 0 0 0\n") +
                      Part("  Clas Attached\n  Type P1\n  Pare 0\n  Scal 1 1 1\n  Tran 0 0 0\n");
  // A part is written once for each copy of both its parents, so the copies run 1, 1, 2, 3, 5 and
  // so on. P39 alone would come to 102,334,155 copies, which is why BuildVrml has to give up.
  for (int i = 2; i < 40; ++i) {
    parts += Part("  Clas Attached\n  Type P" + std::to_string(i) + "\n  Pare " + std::to_string(i - 1) + "\n  Pare " +
                  std::to_string(i - 2) + "\n  Scal 1 1 1\n  Tran 0 0 0\n");
  }
  auto c = Read(parts);
  std::string text, reason;
  // A refusal must also give a reason, not just the answer false.
  EXPECT_FALSE(BuildVrml(*c, text, &reason));
  EXPECT_FALSE(reason.empty());
}

}  // namespace
}  // namespace tovik
