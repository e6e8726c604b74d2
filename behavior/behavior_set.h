// BehaviorSet: one creature's poses, actions and behavior tree, read from and written to a
// behavior file (the tree form, or the "SoftPoses" text form). The set owns every object it
// holds, so a pose used by several actions or a node with several parents is destroyed once.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "behavior/action.h"
#include "behavior/behavior.h"
#include "behavior/pose.h"
#include "files/tree_document.h"

namespace tovik {

class BehaviorCreature;

// Something a reader noticed and passed over: a name it could not resolve, a keyword it does
// not know. Line is the text line, or 0 in a tree file.
struct BehaviorFinding {
  int line = 0;
  std::string message;
};

class BehaviorSet : public TreeDocument {
 public:
  // Node tags of the tree form.
  enum Tag : int32_t {
    kRootTag = 0, kBehaviorTag, kActionTag, kPoseTag, kCommandTag, kTypeTag, kConditionTag,
    kValueTag, kChildTag, kKeywordTag, kStimulusTag, kSpeedTag, kResetTag, kActionPoseTag,
    kSoundTag
  };
  // A behavior may not nest deeper than this, nor stand for more nodes than kMaxExpanded
  // counting shared children once per use: ticking and saving walk the tree that way.
  static constexpr int kMaxDepth = 64;
  static constexpr int64_t kMaxExpanded = 20000;

  BehaviorSet();
  ~BehaviorSet() override;

  // Reads a tree-form file. The root behavior (the last one in the file), or null.
  Behavior* LoadSet(const std::string& path);
  // Writes the tree under root in tree form. 0, or 1 on failure.
  int SaveSet(Behavior* root, const std::string& path);
  // Makes the object for one child of the file's root and appends it to its list. Always 0.
  int BuildObject(const TreeNode& node);
  // Makes the document's root node from the three lists. Always 0.
  int BuildTree();

  // Reads the "SoftPoses" text form. The root behavior (the last block), or null.
  Behavior* LoadText(const std::string& path);
  // Writes the tree under root in the text form. 0, or 1 when a name cannot be written as a
  // word of that form (the reason is logged) or the file cannot be written.
  int SaveText(Behavior* root, const std::string& path);

  // Binds every action (resolving part names) and gives every behavior the creature.
  void Bind(BehaviorCreature* creature);

  // Objects made in code: owned by the set and appended to its lists.
  Pose* NewPose(std::string name);
  Action* NewAction(std::string name);
  Behavior* NewBehavior(std::string name, BehaviorKind kind);

  Behavior* Root() const { return root_; }
  const std::vector<Action*>& Actions() const { return actions_; }
  const std::vector<Behavior*>& Behaviors() const { return behaviors_; }
  const std::vector<Pose*>& Poses() const { return poses_; }
  // What the last load passed over.
  const std::vector<BehaviorFinding>& Findings() const { return findings_; }
  // Line of an object in the last text file read (pose, action or behavior), or 0.
  int SourceLine(const void* object) const;
  // Line of command index of pose in the last text file read, or 0.
  int CommandLine(const Pose* pose, int index) const;

 private:
  struct Extent {
    int depth = 1;
    int64_t expanded = 1;
  };
  friend class SoftPosesReader;

  void ClearLists();
  void Append(Pose* pose);
  void Append(Action* action);
  void Append(Behavior* behavior);
  Pose* FindPose(std::string_view name) const;
  BehaviorNode* FindChild(std::string_view name) const;
  // Adds child to parent unless that would nest too deep or grow too large.
  bool AddChecked(Behavior& parent, BehaviorNode* child, int line);
  void Note(int line, std::string message);
  void BuildPose(const TreeNode& node);
  void BuildAction(const TreeNode& node);
  void BuildBehavior(const TreeNode& node);
  void Collect(Behavior* root);
  // Whether every name the collected lists write resolves back, on reading, to the object
  // it was written for; logs the first that would not (an action and a behavior may share a
  // name, and a reader takes the behavior once one of that name is defined).
  bool NamesReadBack(const std::string& path) const;
  Pose* Own(std::unique_ptr<Pose> pose);
  template <typename T>
  T* Own(std::unique_ptr<T> node);
  void Forget(BehaviorNode* node);

  std::vector<Action*> actions_;
  std::vector<Behavior*> behaviors_;
  std::vector<Pose*> poses_;
  Behavior* root_ = nullptr;
  std::vector<std::unique_ptr<BehaviorNode>> nodes_;
  std::vector<std::unique_ptr<Pose>> owned_poses_;
  std::unordered_map<const BehaviorNode*, Extent> extents_;
  // First object of each name in the lists, so that resolving names stays linear in the file.
  std::unordered_map<std::string, Pose*> pose_names_;
  std::unordered_map<std::string, Action*> action_names_;
  std::unordered_map<std::string, Behavior*> behavior_names_;
  std::vector<BehaviorFinding> findings_;
  std::unordered_map<const void*, int> lines_;
  std::map<std::pair<const Pose*, int>, int> command_lines_;
  std::string path_;
};

}  // namespace tovik
