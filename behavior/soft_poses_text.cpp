// The "SoftPoses" text form of behavior files: a brace-nested, line-oriented reader with
// keyword tables, and the writer the data tool decompiles with.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "behavior/behavior_set.h"
#include "behavior/detail/number_text.h"
#include "behavior/keyword_evaluator.h"
#include "files/whole_file.h"
#include "platform/error_log.h"

namespace tovik {

using detail::FormatFloat;
using detail::ParseFloat;
using detail::ParseInt;

namespace {

// Six words are what a Command line needs: the keyword, part, mode and three numbers. The word
// limit is shared with the writer, which refuses longer names so that none is cut on reading.
constexpr size_t kMaxLine = 255;
constexpr size_t kMaxWords = 6;
constexpr size_t kMaxWord = 32;

struct Line {
  std::vector<std::string> words;
  int number = 0;
  // A missing word reads as empty, which the number parsers turn into 0. The view points into
  // words, so it is good only until the line is read again.
  std::string_view Word(size_t i) const { return i < words.size() ? words[i] : std::string_view(); }
  // Only the first four letters of a keyword count, and case matters: "Behavior" and "Beha" are
  // the same, "behavior" is not.
  std::string_view Key() const { return Word(0).substr(0, 4); }
};

}  // namespace

// Reads one file into a set. Lines are cut at 255 characters and words at 32; the depth
// counts every brace of the kept part of a line.
class SoftPosesReader {
 public:
  SoftPosesReader(BehaviorSet& set, std::FILE* file) : set_(set), file_(file) {}

  Behavior* Read();

 private:
  bool Next(Line& line);
  void SkipNested(int back_to);
  void ReadBehavior(const Line& head);
  void ReadPose(const Line& head);
  void ReadAction(const Line& head);
  void BehaviorLine(Behavior& b, const Line& line);
  void PoseLine(Pose& pose, const Line& line);
  void ActionLine(Action& action, const Line& line);
  template <typename F>
  void ReadBlock(F&& handle);

  BehaviorSet& set_;
  std::FILE* file_;
  int depth_ = 0;
  int line_number_ = 0;
  bool at_end_ = false;
  Behavior* last_ = nullptr;
};

bool SoftPosesReader::Next(Line& line) {
  if (at_end_) return false;
  std::string text;
  bool cut = false;
  int c;
  while ((c = std::fgetc(file_)) != EOF && c != '\n') {
    // Characters past the limit are still consumed, so the next call starts on a new line, but
    // their braces do not reach the depth count.
    if (text.size() < kMaxLine) {
      text.push_back(static_cast<char>(c));
    } else {
      cut = true;
    }
  }
  if (c == EOF) {
    at_end_ = true;
    // A last line without a newline is still delivered; only the following call returns false.
    if (text.empty()) return false;
  }
  ++line_number_;
  if (cut) set_.Note(line_number_, "line longer than 255 characters; the rest is ignored");
  line.number = line_number_;
  line.words.clear();
  size_t i = 0;
  while (i < text.size() && line.words.size() < kMaxWords) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    size_t start = i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    // The tail of a long word is dropped, not split off as another word, so later words keep their
    // positions.
    if (i > start) line.words.emplace_back(text.substr(start, std::min(i - start, kMaxWord)));
  }
  // Counts the braces of the whole kept text, including those inside words and past the sixth
  // word. Depth is therefore already updated for this line when the caller sees it.
  for (char ch : text) depth_ += ch == '{' ? 1 : ch == '}' ? -1 : 0;
  return true;
}

// Skips the lines of a nested block the reader does not know, up to where the depth is back.
void SoftPosesReader::SkipNested(int back_to) {
  Line line;
  // The line that brings the depth back is consumed too, so the caller goes on with the line after
  // the block.
  while (depth_ > back_to && Next(line)) {
  }
}

// Dispatches every following line that leaves the depth above 1 to handle; lines that open a
// deeper block the handler does not claim are skipped with their block.
template <typename F>
void SoftPosesReader::ReadBlock(F&& handle) {
  Line line;
  while (Next(line)) {
    // The file's own brace gives depth 1 and a block's brace 2, so body lines arrive at 2 and the
    // closing brace brings 1. The closing line is not handed on, so other words on it are not
    // read.
    if (depth_ <= 1) return;
    handle(line);
    // The handler sees the opening line first; whatever it made of it, the lines inside the deeper
    // block are not handed to it.
    if (depth_ > 2) SkipNested(2);
  }
  // Only the end of the file leads here. What the block had read so far is kept.
  set_.Note(line_number_, "the file ends inside a block");
}

Behavior* SoftPosesReader::Read() {
  Line first;
  // The opening brace must stand on this first line, since the depth is tested before another line
  // is read.
  if (!Next(first) || first.Word(0) != "SoftPoses" || depth_ <= 0) {
    set_.Note(1, "expected the first line to be \"SoftPoses {\"");
    return nullptr;
  }
  Line line;
  while (Next(line) && depth_ > 0) {
    std::string_view key = line.Key();
    if (key == "Beha") {
      ReadBehavior(line);
    } else if (key == "Pose") {
      ReadPose(line);
    } else if (key == "Acti") {
      ReadAction(line);
    } else if (depth_ > 1) {
      // An unknown block is skipped whole, so its inner lines are not mistaken for blocks of this
      // level.
      SkipNested(1);
    }
    // A block reader may have consumed the file's closing brace as well, as with "} }". Stopping
    // here keeps the loop from reading one more line, which could raise the depth again.
    if (depth_ <= 0) break;
  }
  if (!last_) set_.Note(0, "holds no behavior block");
  return last_;
}

void SoftPosesReader::ReadBehavior(const Line& head) {
  auto owned = std::make_unique<Behavior>(std::string(head.Word(1)), BehaviorKind::kSequence);
  // The set owns the behavior from the start, but it joins the lists only after its block is read.
  // A Child line can thus name behaviors from earlier blocks but not the one being read, which
  // keeps the tree free of cycles.
  Behavior* b = set_.Own(std::move(owned));
  set_.lines_[b] = head.number;
  ReadBlock([&](const Line& line) { BehaviorLine(*b, line); });
  set_.Append(b);
  // Each block overwrites this, so the last behavior in the file becomes the root.
  last_ = b;
}

void SoftPosesReader::BehaviorLine(Behavior& b, const Line& line) {
  std::string_view key = line.Key();
  std::string_view arg = line.Word(1);
  if (key == "Atta") {
    b.AddAttachment(std::string(arg), ParseFloat(line.Word(2)));
  } else if (key == "Cond") {
    b.SetCondition(ParseInt(arg));
  } else if (key == "Type") {
    b.SetKind(static_cast<BehaviorKind>(ParseInt(arg)));
  } else if (key == "Path") {
    b.SetSoundPath(std::string(arg));
  } else if (key == "Stim") {
    b.SetStimulusName(std::string(arg));
  } else if (key == "Valu") {
    b.SetValue(ParseFloat(arg));
  } else if (key == "Keyw") {
    int index = KeywordEvaluator::IndexOf(arg);
    // The behavior keeps the keyword it had before this line.
    if (index < 0) {
      set_.Note(line.number, "unknown keyword \"" + std::string(arg) + "\" is ignored");
    } else {
      b.SetKeyword(index);
    }
  } else if (key == "Chil") {
    BehaviorNode* child = set_.FindChild(arg);
    if (!child) {
      set_.Note(line.number, "behavior \"" + b.GetName() + "\" names unknown child \"" +
                                 std::string(arg) + "\"; it is ignored");
    } else {
      // A known child can still be refused here, when adding it would pass the set's depth or size
      // limits.
      set_.AddChecked(b, child, line.number);
    }
  }
}

void SoftPosesReader::ReadPose(const Line& head) {
  Pose* pose = set_.NewPose(std::string(head.Word(1)));
  set_.lines_[pose] = head.number;
  ReadBlock([&](const Line& line) { PoseLine(*pose, line); });
}

void SoftPosesReader::PoseLine(Pose& pose, const Line& line) {
  if (line.Key() != "Comm") return;
  std::string_view mode = line.Word(2);
  // Must come before AddCommand: the current size is the index the new command is about to get.
  set_.command_lines_[{&pose, static_cast<int>(pose.commands.size())}] = line.number;
  // A missing mode is stored as a zero character, and missing numbers become 0.
  pose.AddCommand(std::string(line.Word(1)), mode.empty() ? '\0' : mode[0],
                  Vec3(ParseFloat(line.Word(3)), ParseFloat(line.Word(4)),
                       ParseFloat(line.Word(5))));
}

void SoftPosesReader::ReadAction(const Line& head) {
  Action* action = set_.NewAction(std::string(head.Word(1)));
  set_.lines_[action] = head.number;
  ReadBlock([&](const Line& line) { ActionLine(*action, line); });
}

void SoftPosesReader::ActionLine(Action& action, const Line& line) {
  std::string_view key = line.Key();
  std::string_view arg = line.Word(1);
  if (key == "Cond") {
    // In an action block "Condition" carries the mode, unlike in a behavior block; WriteAction
    // uses the same word.
    action.SetMode(ParseInt(arg));
  } else if (key == "Spee") {
    action.SetSpeed(ParseFloat(arg));
  } else if (key == "Rese") {
    action.SetResetOnStart(ParseInt(arg));
  } else if (key == "Valu") {
    action.SetValue(ParseFloat(arg));
  } else if (key == "Pose") {
    // Resolved at once, so a pose has to stand above the actions that use it.
    Pose* pose = set_.FindPose(arg);
    if (!pose) {
      set_.Note(line.number, "action \"" + action.GetName() + "\" names unknown pose \"" +
                                 std::string(arg) + "\"; it is ignored");
    } else {
      action.AddPose(pose);
    }
  }
}

Behavior* BehaviorSet::LoadText(const std::string& path) {
  path_ = path;
  findings_.clear();
  lines_.clear();
  command_lines_.clear();
  root_ = nullptr;
  std::FILE* file = std::fopen(path.c_str(), "r");
  if (!file) {
    LogError("behavior file %s: cannot be opened", path.c_str());
    return nullptr;
  }
  // The lists are cleared only once the file is open, so a failed open leaves them in place while
  // the root is already null. Clearing before the read keeps names from an earlier load from
  // resolving here.
  ClearLists();
  SoftPosesReader reader(*this, file);
  root_ = reader.Read();
  std::fclose(file);
  return root_;
}

// ---- writing

namespace {

// A word of the text form: not empty, no white space, no braces, at most 32 characters.
bool IsWord(std::string_view s) {
  // Each refusal matches something the reader does: it cuts at 32 characters, splits at white
  // space and counts braces anywhere in a line.
  if (s.empty() || s.size() > kMaxWord) return false;
  for (char c : s) {
    if (std::isspace(static_cast<unsigned char>(c)) || c == '{' || c == '}' || c == '\0') {
      return false;
    }
  }
  return true;
}

class SoftPosesWriter {
 public:
  explicit SoftPosesWriter(const std::string& path) : path_(path) {}

  bool Word(std::string_view what, std::string_view s) {
    // A bad word is logged and remembered, but writing goes on, so one save reports all the words
    // it finds unfit.
    if (IsWord(s)) return true;
    LogError("behavior file %s: %.*s \"%.*s\" cannot be written as a word of the text form",
             path_.c_str(), static_cast<int>(what.size()), what.data(),
             static_cast<int>(s.size()), s.data());
    ok_ = false;
    return false;
  }
  void Put(const std::string& line) { text_ += line + "\n"; }
  bool Ok() const { return ok_; }
  const std::string& Text() const { return text_; }

 private:
  // Held by reference, so the path must outlive the writer.
  const std::string& path_;
  std::string text_;
  bool ok_ = true;
};

void WritePose(SoftPosesWriter& w, const Pose& pose) {
  w.Word("pose name", pose.name);
  w.Put("Pose " + pose.name + " {");
  for (const PoseCommand& c : pose.commands) {
    w.Word("part name", c.partName);
    // Also refuses the zero mode that PoseLine stores for a command without one.
    w.Word("drive mode", std::string_view(&c.mode, 1));
    // Nine significant digits are enough for a float to read back unchanged: 0.1f is written as
    // 0.100000001.
    w.Put("  Command " + c.partName + " " + std::string(1, c.mode) + " " +
          FormatFloat(c.vector.x, 9) + " " + FormatFloat(c.vector.y, 9) + " " +
          FormatFloat(c.vector.z, 9));
  }
  w.Put("}");
}

void WriteAction(SoftPosesWriter& w, const Action& a) {
  w.Word("action name", a.GetName());
  w.Put("Action " + a.GetName() + " {");
  w.Put("  Speed " + FormatFloat(a.GetSpeed(), 9));
  w.Put("  Reset " + std::to_string(a.GetResetOnStart() ? 1 : 0));
  w.Put("  Condition " + std::to_string(a.GetMode()));
  w.Put("  Value " + FormatFloat(a.GetValue(), 9));
  // Not checked here, because WritePose checks a pose's name when it writes that pose's own block.
  for (const Pose* pose : a.GetPoses()) w.Put("  Pose " + pose->name);
  w.Put("}");
}

void WriteBehavior(SoftPosesWriter& w, const Behavior& b) {
  w.Word("behavior name", b.GetName());
  w.Put("Behavior " + b.GetName() + " {");
  w.Put("  Type " + std::to_string(static_cast<int32_t>(b.GetKind())));
  w.Put("  Condition " + std::to_string(b.GetCondition()));
  w.Put("  Value " + FormatFloat(b.GetValue(), 9));
  int k = b.GetKeyword();
  if (k >= 0 && k < kKeywordCount) {
    w.Put("  Keyword " + std::string(KeywordEvaluator::Names()[static_cast<size_t>(k)]));
  } else if (k != -1) {
    // The trailing space makes the word invalid on purpose: an index of 20 becomes "20 ", which is
    // logged and fails the save. An index of -1 means no keyword and just leaves the line out.
    w.Word("keyword index", std::to_string(k) + " ");  // no name to write it under
  }
  // Empty is tested first, so an unset path leaves the line out instead of failing the save. The
  // stimulus name works the same way.
  if (!b.GetSoundPath().empty() && w.Word("sound path", b.GetSoundPath())) {
    w.Put("  Path " + b.GetSoundPath());
  }
  if (!b.GetStimulusName().empty() && w.Word("stimulus name", b.GetStimulusName())) {
    w.Put("  Stimulus " + b.GetStimulusName());
  }
  for (const Attachment& a : b.GetAttachments()) {
    // An empty attachment name, by contrast, is an error and fails the save.
    if (w.Word("attachment name", a.name)) {
      w.Put("  Attach " + a.name + " " + FormatFloat(a.factor, 9));
    }
  }
  for (const BehaviorNode* child : b.GetChildren()) w.Put("  Child " + child->GetName());
  w.Put("}");
}

}  // namespace

int BehaviorSet::SaveText(Behavior* root, const std::string& path) {
  if (!root) return 1;
  Collect(root);
  if (!NamesReadBack(path)) return 1;
  SoftPosesWriter w(path);
  // The reader checks the first word and the brace of this line but not the number.
  w.Put("SoftPoses 0.1 {");
  // Poses come before actions and actions before behaviors because the reader resolves names only
  // against earlier blocks. For the same reason the collected behaviors must list children before
  // parents, with the root last.
  for (const Pose* pose : poses_) WritePose(w, *pose);
  for (const Action* action : actions_) WriteAction(w, *action);
  for (const Behavior* behavior : behaviors_) WriteBehavior(w, *behavior);
  w.Put("}");
  // Everything is built in memory and checked first, so an unfit name leaves the file on disk
  // untouched.
  if (!w.Ok()) return 1;
  if (WriteWholeFile(path, w.Text()) != 0) {
    LogError("behavior file %s: the write failed; the old file is kept", path.c_str());
    return 1;
  }
  return 0;
}

}  // namespace tovik
