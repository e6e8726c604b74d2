// ModelFile, text form: the "SoftAnimal" line reader with its keyword table, and the writer.
#include <cctype>
#include <cstdio>
#include <sstream>

#include "body/limb.h"
#include "creature/detail/part_settings.h"
#include "creature/model_file.h"
#include "creature/soft_animal.h"
#include "files/whole_file.h"
#include "platform/error_log.h"

namespace tovik {
namespace {

using detail::PartSettings;
using detail::ReadPlace;

// Lines keep at most this many bytes, as a 256-byte line buffer would.
constexpr size_t kMaxLine = 255;
// Five words hold a keyword and four numbers, the widest setting (an orientation). Words after the
// fifth are dropped, but braces among them still count.
constexpr int kMaxWords = 5;

// Splits the text into lines and words and keeps the brace depth.
class LineReader {
 public:
  // Both the text and the file name are only referred to, not copied, so they must outlive the
  // reader and each ReadPlace taken from it.
  LineReader(std::string_view text, const std::string& file) : text_(text), file_(file) {}

  // Reads the next line; false at the end of the text.
  bool Next() {
    // After a last line without a newline, pos_ is one past the size, hence >= and not ==. Text
    // that ends in a newline yields no extra empty line.
    if (pos_ >= text_.size()) return false;
    size_t end = text_.find('\n', pos_);
    if (end == std::string_view::npos) end = text_.size();
    std::string_view line = text_.substr(pos_, end - pos_);
    pos_ = end + 1;
    ++line_;
    // Without a NUL, find gives npos and the whole line stays. With one, the rest of the line is
    // dropped, braces included.
    line = line.substr(0, line.find('\0'));
    if (line.size() > kMaxLine) {
      LogError("model %s line %d: a line of %zu bytes is cut to %zu", file_.c_str(), line_,
               line.size(), kMaxLine);
      // The cut comes before Split, so a brace beyond the limit does not change the depth.
      line = line.substr(0, kMaxLine);
    }
    Split(line);
    return true;
  }

  // The depth after the whole current line: 1 on the header line "SoftAnimal 0.2 {", 2 on a "Limb
  // {" line inside it, and 1 again on the "}" that ends the part.
  int Depth() const { return depth_; }
  int WordCount() const { return count_; }
  // Word i of the line (empty beyond the words read).
  const std::string& Word(int i) const { return words_[i < count_ && i >= 0 ? i : kMaxWords]; }
  // Only the first four characters count, with case, so "Colo" and "Colour" are the same keyword.
  // A blank line or a shorter word matches no four-letter key.
  bool Is(const char* keyword) const { return words_[0].compare(0, 4, keyword, 4) == 0; }
  ReadPlace Place() const { return {&file_, line_}; }
  float Float(int i) const { return detail::ModelFloat(Word(i), Place()); }
  int32_t Int(int i) const { return detail::ModelInt(Word(i), Place()); }
  // Words 1-3, or the last triple read when the line has fewer.
  const Vec3& Triple() const { return triple_; }
  const Quat& Quad() const { return quad_; }
  // Only logs; the caller carries on with whatever values the reader holds. The keyword is part of
  // the count, so three numbers need 4.
  void Expect(int words, const char* what) const {
    if (count_ < words) {
      LogError("model %s line %d: expected %s after \"%s\"; the missing values are kept from "
               "before", file_.c_str(), line_, what, words_[0].c_str());
    }
  }
  // Reads lines until the depth falls to `depth` (or the text ends).
  void SkipTo(int depth) {
    // The depth is tested before Next, so no line is consumed when the block was already closed on
    // the current line.
    while (depth_ > depth && Next()) {
    }
  }

 private:
  // Replaces the words of the line before, while depth_, triple_ and quad_ carry over from line to
  // line.
  void Split(std::string_view line) {
    count_ = 0;
    for (auto& w : words_) w.clear();
    size_t i = 0;
    while (count_ < kMaxWords) {
      while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
      if (i >= line.size()) break;
      size_t start = i;
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
      words_[count_++] = detail::ModelWord(line.substr(start, i - start), Place());
    }
    // Braces are counted over the whole line, even inside a word. That is why OneWord refuses
    // names that contain them: writing one would shift the depth of everything after it.
    for (char c : line) depth_ += c == '{' ? 1 : c == '}' ? -1 : 0;
    // Done for any line with at least three values, whatever its keyword, so "Orie 0 0 0 1" also
    // sets the triple to 0 0 0. A later short "Tran" line would then take that triple.
    if (count_ >= 4) triple_ = Vec3(Float(1), Float(2), Float(3));
    if (count_ == 5) quad_ = Quat(Float(1), Float(2), Float(3), Float(4));
  }

  std::string_view text_;
  const std::string& file_;
  size_t pos_ = 0;
  int line_ = 0;
  int depth_ = 0;
  int count_ = 0;
  std::string words_[kMaxWords + 1];  // the last stays empty
  Vec3 triple_;
  Quat quad_;
};

using Handler = void (*)(const LineReader& r, PartSettings& s);

// The handlers only fill PartSettings; the creature is not touched until ConfigurePart runs at the
// end of the block. A repeated keyword replaces the earlier value, except for parents, which add
// up.
void ReadClass(const LineReader& r, PartSettings& s) { s.class_name = r.Word(1); }
void ReadName(const LineReader& r, PartSettings& s) { s.name = r.Word(1); }
void ReadParent(const LineReader& r, PartSettings& s) {
  r.Expect(2, "a parent index");
  if (s.parents.size() >= ModelFile::kMaxParents) {
    LogError("model %s line %d: more than %d parents; this one is ignored", r.Place().file->c_str(),
             r.Place().line, ModelFile::kMaxParents);
    return;
  }
  s.parents.push_back(r.Int(1));
}
void ReadColourIndex(const LineReader& r, PartSettings& s) { s.colour_index = r.Int(1); }
void ReadPosition(const LineReader& r, PartSettings& s) {
  r.Expect(4, "three numbers");
  // The has_ flag records that the line was present, so a position of 0 0 0 can be told from no
  // position at all.
  s.position = r.Triple(), s.has_position = true;
}
void ReadOrientation(const LineReader& r, PartSettings& s) {
  r.Expect(5, "four numbers");
  s.orientation = r.Quad(), s.has_orientation = true;
}
// Serves two keywords, "Atta" and "Offs"; when a block has both, the later line wins. WritePart
// uses "Offs".
void ReadPivot(const LineReader& r, PartSettings& s) {
  r.Expect(4, "three numbers");
  s.pivot = r.Triple(), s.has_pivot = true;
}
void ReadRadii(const LineReader& r, PartSettings& s) {
  r.Expect(4, "three numbers");
  s.radii = r.Triple(), s.has_radii = true;
}
void ReadSlide(const LineReader& r, PartSettings& s) { s.slide_rate = r.Float(1); }
void ReadScrew(const LineReader& r, PartSettings& s) { s.screw_rate = r.Float(1); }
void ReadDensity(const LineReader& r, PartSettings& s) { s.density = r.Float(1), s.has_density = true; }
void ReadBuoyancy(const LineReader& r, PartSettings& s) { s.buoyancy = r.Float(1), s.has_buoyancy = true; }
void ReadRestore(const LineReader& r, PartSettings& s) { s.restore_time = r.Float(1), s.has_restore = true; }
// For the three flag keywords the line's presence is enough: no value is read, so "Shad 0"
// switches the flag on too. A flag that is off has no line.
void ReadLit(const LineReader&, PartSettings& s) { s.lit = true; }
void ReadShadow(const LineReader&, PartSettings& s) { s.shadow = true; }
void ReadHidden(const LineReader&, PartSettings& s) { s.hidden = true; }
// "0" names no mesh, as in the tree form, so the two forms carry the same models.
void ReadMesh(const LineReader& r, PartSettings& s) { s.mesh_file = r.Word(1) == "0" ? "" : r.Word(1); }
void ReadTexture(const LineReader& r, PartSettings& s) { s.texture_file = r.Word(1); }

// Keywords of a part block, matched on their first four characters.
constexpr struct {
  // The keys differ from one another in their four characters, so the order of the table does not
  // matter. They must stay spelled as WritePart writes them, "Bouy" included. Note that "Shad"
  // sets lit and "Opaq" sets shadow, on both the reading and the writing side.
  const char* key;
  Handler read;
} kPartKeywords[] = {
    {"Clas", ReadClass},      {"Type", ReadName},        {"Pare", ReadParent},
    {"Inde", ReadColourIndex}, {"Tran", ReadPosition},   {"Orie", ReadOrientation},
    {"Atta", ReadPivot},      {"Offs", ReadPivot},       {"Scal", ReadRadii},
    {"Slid", ReadSlide},      {"Scre", ReadScrew},       {"Dens", ReadDensity},
    {"Bouy", ReadBuoyancy},   {"Rest", ReadRestore},     {"Shad", ReadLit},
    {"Opaq", ReadShadow},     {"Hidd", ReadHidden},      {"Mesh", ReadMesh},
    {"Text", ReadTexture},
};

// Null for a keyword not in the table, which includes blank lines and the closing "}".
Handler FindPartKeyword(const LineReader& r) {
  for (const auto& k : kPartKeywords) {
    if (r.Is(k.key)) return k.read;
  }
  return nullptr;
}

// Reads one part block after its "Limb" line; answers whether the part was configured.
void ReadPart(LineReader& r, SoftAnimal& creature, int32_t major, int32_t minor,
              std::vector<std::pair<int32_t, int32_t>>& pairs) {
  // Fresh settings for each block, so nothing carries over from the previous part.
  PartSettings s;
  // A "Limb {" line leaves the depth at 2, and the matching "}" brings it to 1, which ends the
  // loop.
  while (r.Depth() > 1 && r.Next()) {
    if (Handler read = FindPartKeyword(r)) {
      // An unknown keyword on a plain line leaves the depth at 2 and is simply passed over; one
      // that opens a block, such as "Abcd {", raises it to 3 and takes the branch below.
      read(r, s);
    } else if (r.Depth() >= 3) {
      r.SkipTo(2);  // an unknown keyword's own block
    }
  }
  // A block cut off by the end of the file is not a part.
  if (r.Depth() <= 1) detail::ConfigurePart(creature, s, major, minor, pairs, r.Place());
}

void ReadColour(const LineReader& r, SoftAnimal& creature) {
  r.Expect(4, "red, green and blue");
  if (creature.ColourTotal() >= ModelFile::kMaxColours) {
    LogError("model %s line %d: more than %d colours; this one is ignored", r.Place().file->c_str(),
             r.Place().line, ModelFile::kMaxColours);
    return;
  }
  // The mask keeps the low byte, so out-of-range components wrap instead of being clamped: 256
  // becomes 0 and -1 becomes 255.
  creature.AddColour(MakeColor(r.Int(1) & 0xff, r.Int(2) & 0xff, r.Int(3) & 0xff, kPcReserved));
}

// A name or file written as one word; anything else could not be read back.
bool OneWord(const std::string& w) {
  if (w.empty() || w.size() > detail::kMaxWord) return false;
  for (char c : w) {
    // White space would split the word in two on reading, and a brace would be counted as block
    // depth.
    if (std::isspace(static_cast<unsigned char>(c)) || c == '{' || c == '}') return false;
  }
  return true;
}

// "  key n1 n2 ...": a setting line of numbers.
void NumberLine(std::ostream& out, const char* key, std::initializer_list<float> values) {
  out << "  " << key;
  for (float v : values) out << ' ' << detail::ModelNumber(v);
  out << '\n';
}

// A file name or part name goes out only when it can be read back as one word.
void WordLine(std::ostream& out, const char* key, const char* word, int32_t part) {
  // A part without this name or file gets no line and no message.
  if (!word || !*word) return;
  if (OneWord(word)) {
    out << "  " << key << ' ' << word << '\n';
    return;
  }
  LogError("model text: part %d's \"%s\" is not one word of at most %zu characters; it is left out",
           part, word, detail::kMaxWord);
}

// The settings in the order the tree form writes them.
void WritePart(std::ostream& out, SoftAnimal& creature, int32_t i) {
  // Needs i within the creature's parts, since Part answers null otherwise.
  Limb& p = *creature.Part(i);
  out << "Limb {\n";
  // These are the indices BuildText has just assigned, so they match the order of the "Limb"
  // blocks in the output.
  for (int32_t a = 0; a < p.AttachmentCount(); ++a) out << "  Pare " << p.Attachment(a)->Index() << '\n';
  WordLine(out, "Type", p.Name().c_str(), i);
  out << "  Clas " << p.ClassName() << '\n';
  // The index is a uint8_t, which a stream would print as a character; int{} makes it a number.
  out << "  Inde " << int{creature.ColourIndexOf(i)} << '\n';
  Vec3 r = p.GetRadii();
  NumberLine(out, "Scal", {r.x, r.y, r.z});
  const Placement& pose = p.Pose();
  NumberLine(out, "Tran", {pose.p.x, pose.p.y, pose.p.z});
  // Left out when it equals the default, as is the pivot below; the reader's has_ flag then stays
  // false.
  if (pose.q != Quat()) NumberLine(out, "Orie", {pose.q.x, pose.q.y, pose.q.z, pose.q.w});
  Vec3 pivot = detail::WrittenPivot(p);
  if (pivot != Vec3()) NumberLine(out, "Offs", {pivot.x, pivot.y, pivot.z});
  if (p.IsLit()) out << "  Shad\n";
  if (p.HasShadow()) out << "  Opaq\n";
  if (p.IsHidden()) out << "  Hidd\n";
  WordLine(out, "Mesh", p.GetMeshFile(), i);
  WordLine(out, "Text", p.GetTextureFile(), i);
  NumberLine(out, "Scre", {p.AngularRate()});
  NumberLine(out, "Slid", {p.LinearRate()});
  NumberLine(out, "Dens", {p.Density()});
  NumberLine(out, "Bouy", {p.GravityFactor()});
  NumberLine(out, "Rest", {p.RightingTime()});
  out << "}\n";
}

}  // namespace

int32_t ModelFile::ReadText(SoftAnimal& creature, const std::string& path) {
  std::string text;
  // The whole text is loaded before anything is parsed, so a failure here leaves the creature as
  // it was.
  if (!ReadWholeFile(detail::LocateModel(path), kMaxTextBytes, text)) {
    LogError("model %s: cannot be read (missing, unreadable or larger than %lld bytes)",
             path.c_str(), static_cast<long long>(kMaxTextBytes));
    return 1;
  }
  return ReadTextBuffer(creature, text, path);
}

int32_t ModelFile::ReadTextBuffer(SoftAnimal& creature, std::string_view text, const std::string& name) {
  LineReader r(text, name);
  // The header must be the very first line, with its brace on that line. The whole word is
  // compared here, not just four characters.
  if (!r.Next() || r.Word(0) != "SoftAnimal" || r.Depth() <= 0) {
    LogError("model %s line 1: expected the header \"SoftAnimal <version> {\"", name.c_str());
    return 1;
  }
  // The version has to be known before the first part, because ConfigurePart receives it.
  SetVersion(r.Word(1));
  // The point of no return: the old parts and colours are gone, and from here the result is 0
  // however much of the rest is usable.
  creature.DeleteParts();
  // Filled through ConfigurePart for each part and handed to FinishModel once the last block has
  // been read.
  std::vector<std::pair<int32_t, int32_t>> pairs;
  // Reading ends at the header's closing brace, so text after it is ignored.
  while (r.Depth() > 0 && r.Next()) {
    if (r.Is("Limb")) {
      ReadPart(r, creature, major_, minor_, pairs);
    } else if (r.Is("Colo")) {
      ReadColour(r, creature);
    } else if (r.Depth() > 1) {
      // Skips an unknown block whole, so a "Limb" line nested inside it is not taken for a part of
      // the creature.
      r.SkipTo(1);
    }
  }
  detail::FinishModel(creature, pairs, name);
  return 0;
}

std::string ModelFile::BuildText(SoftAnimal& creature) const {
  std::ostringstream out;
  out << "SoftAnimal " << kVersion << " {\n";
  for (int32_t i = 0; i < creature.ColourTotal(); ++i) {
    ColorEntry c = creature.ColourAt(i);
    out << "Colo " << int{c.red} << ' ' << int{c.green} << ' ' << int{c.blue} << '\n';
  }
  // A separate pass, because a part may be attached to one that comes later in the list; every
  // index must be set before the first block is written.
  for (int32_t i = 0; i < creature.PartCount(); ++i) creature.Part(i)->SetIndex(i);
  for (int32_t i = 0; i < creature.PartCount(); ++i) WritePart(out, creature, i);
  out << "}\n";
  return out.str();
}

int32_t ModelFile::WriteText(SoftAnimal& creature, const std::string& path) {
  if (WriteWholeFile(path, BuildText(creature)) != 0) {
    LogError("model %s: writing failed; any old file is kept", path.c_str());
    return 1;
  }
  return 0;
}

// Major and minor are separate whole numbers, not a decimal: "0.2" gives 0 and 2, and "1.10" gives
// 1 and 10. Text that does not start with a number gives major 0.
void ModelFile::SetVersion(std::string_view text) {
  auto number = [](const char* s) {
    // strtol stops at the first non-digit, such as the dot, and saturates on overflow. The clamp
    // then makes the cast to int32_t fit even where long is wider.
    long v = std::strtol(s, nullptr, 10);
    return static_cast<int32_t>(v < -1000000 ? -1000000 : v > 1000000 ? 1000000 : v);
  };
  // strtol needs a terminating NUL, which a string_view does not promise, hence the copy.
  std::string word(text);
  major_ = number(word.c_str());
  size_t dot = word.find('.');
  // A version without a dot has no minor part.
  minor_ = dot == std::string::npos ? 0 : number(word.c_str() + dot + 1);
}

}  // namespace tovik
