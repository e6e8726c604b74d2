// What the behavior harnesses check of a set that read: each form it writes reads back, and
// writing that again gives the same bytes, so the writers and the readers agree.
#pragma once

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "behavior/behavior_set.h"
#include "fuzz/scratch_file.h"

namespace tovik::fuzz {

inline std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct BehaviorForm {
  int (BehaviorSet::*save)(Behavior*, const std::string&);
  Behavior* (BehaviorSet::*load)(const std::string&);
  const ScratchFile& first;
  const ScratchFile& second;
};

// A writer may refuse a set (a name the text form cannot spell, names that would read back as
// other objects; the reason is logged), but a written file must read, and rewrite the same.
inline void CheckRoundTrip(BehaviorSet& set, Behavior* root, const BehaviorForm& form) {
  if ((set.*form.save)(root, form.first.Path()) != 0) return;
  BehaviorSet back;
  Behavior* again = (back.*form.load)(form.first.Path());
  if (!again) std::abort();
  if ((back.*form.save)(again, form.second.Path()) != 0) std::abort();
  if (FileText(form.first.Path()) != FileText(form.second.Path())) std::abort();
}

inline void CheckTextRoundTrip(BehaviorSet& set, Behavior* root) {
  static const ScratchFile first("bbe_rt_text1"), second("bbe_rt_text2");
  CheckRoundTrip(set, root, {&BehaviorSet::SaveText, &BehaviorSet::LoadText, first, second});
}

inline void CheckTreeRoundTrip(BehaviorSet& set, Behavior* root) {
  static const ScratchFile first("bbe_rt_tree1"), second("bbe_rt_tree2");
  CheckRoundTrip(set, root, {&BehaviorSet::SaveSet, &BehaviorSet::LoadSet, first, second});
}

}  // namespace tovik::fuzz
