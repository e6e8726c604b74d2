// BehaviorSet: ownership of a set's objects, and the tree form of behavior files.
#include "behavior/behavior_set.h"

#include <algorithm>

#include "behavior/behavior_creature.h"
#include "behavior/detail/number_text.h"
#include "platform/error_log.h"

namespace tovik {

using detail::FormatFloat;
using detail::ParseFloat;
using detail::ParseInt;

BehaviorSet::BehaviorSet() = default;
BehaviorSet::~BehaviorSet() = default;

// Poses have a list of their own because they are not nodes and carry no extent.
Pose* BehaviorSet::Own(std::unique_ptr<Pose> pose) {
  owned_poses_.push_back(std::move(pose));
  return owned_poses_.back().get();
}

// Takes ownership and gives the node a fresh extent for AddChecked, but does not list it. Until
// Append is called no lookup by name can find it, which the builders rely on while a node is
// incomplete.
template <typename T>
T* BehaviorSet::Own(std::unique_ptr<T> node) {
  T* raw = node.get();
  nodes_.push_back(std::move(node));
  extents_[raw] = Extent{};
  return raw;
}

// Destroys a node that was being built and is refused; nothing else refers to it yet.
void BehaviorSet::Forget(BehaviorNode* node) {
  // The extent goes first, while the pointer used as its key is still alive; erasing from nodes_
  // destroys the node, and the caller must not touch it afterwards.
  extents_.erase(node);
  auto it = std::find_if(nodes_.begin(), nodes_.end(),
                         [node](const auto& owned) { return owned.get() == node; });
  if (it != nodes_.end()) nodes_.erase(it);
}

Pose* BehaviorSet::NewPose(std::string name) {
  Pose* pose = Own(std::make_unique<Pose>(std::move(name)));
  Append(pose);
  return pose;
}

Action* BehaviorSet::NewAction(std::string name) {
  Action* action = Own(std::make_unique<Action>(std::move(name)));
  Append(action);
  return action;
}

Behavior* BehaviorSet::NewBehavior(std::string name, BehaviorKind kind) {
  Behavior* behavior = Own(std::make_unique<Behavior>(std::move(name), kind));
  Append(behavior);
  return behavior;
}

// Empties the lists and name maps only. The objects stay owned by nodes_ and owned_poses_, so
// pointers to them from earlier loads remain valid.
void BehaviorSet::ClearLists() {
  actions_.clear();
  behaviors_.clear();
  poses_.clear();
  pose_names_.clear();
  action_names_.clear();
  behavior_names_.clear();
}

void BehaviorSet::Append(Pose* pose) {
  poses_.push_back(pose);
  // emplace keeps an existing entry, so of two poses with one name both are listed but lookups
  // give the first. Actions and behaviors follow the same rule, and NamesReadBack depends on it.
  pose_names_.emplace(pose->name, pose);
}

void BehaviorSet::Append(Action* action) {
  actions_.push_back(action);
  // The name is read back from the action because an empty one was replaced in its constructor.
  action_names_.emplace(action->GetName(), action);
}

void BehaviorSet::Append(Behavior* behavior) {
  behaviors_.push_back(behavior);
  behavior_names_.emplace(behavior->GetName(), behavior);
}

void BehaviorSet::Note(int line, std::string message) {
  if (line > 0) {
    LogError("behavior file %s line %d: %s", path_.c_str(), line, message.c_str());
  } else {
    LogError("behavior file %s: %s", path_.c_str(), message.c_str());
  }
  // The message is moved away here, so this has to follow the logging.
  findings_.push_back(BehaviorFinding{line, std::move(message)});
}

int BehaviorSet::SourceLine(const void* object) const {
  // Objects without a recorded line give 0, which Note accepts as no line.
  auto it = lines_.find(object);
  return it == lines_.end() ? 0 : it->second;
}

int BehaviorSet::CommandLine(const Pose* pose, int index) const {
  auto it = command_lines_.find({pose, index});
  return it == command_lines_.end() ? 0 : it->second;
}

Pose* BehaviorSet::FindPose(std::string_view name) const {
  auto it = pose_names_.find(std::string(name));
  return it == pose_names_.end() ? nullptr : it->second;
}

// Behaviors are searched first, then actions; the first of a name wins.
BehaviorNode* BehaviorSet::FindChild(std::string_view name) const {
  auto b = behavior_names_.find(std::string(name));
  if (b != behavior_names_.end()) return b->second;
  auto a = action_names_.find(std::string(name));
  return a == action_names_.end() ? nullptr : a->second;
}

// Each node's extent holds the depth of its deepest path and a size in which a child counts again
// for each use. A parent of depth 2 given a child of depth 3 becomes 4 deep. The child's extent is
// copied at this moment, so a child must be complete before it is added. On refusal the parent
// stays unchanged.
bool BehaviorSet::AddChecked(Behavior& parent, BehaviorNode* child, int line) {
  const Extent c = extents_[child];  // before taking a reference: this may grow the map
  Extent& p = extents_[&parent];
  Extent grown{std::max(p.depth, c.depth + 1), p.expanded + c.expanded};
  if (grown.depth > kMaxDepth || grown.expanded > kMaxExpanded) {
    Note(line, "behavior \"" + parent.GetName() + "\" would nest too deep or grow too large "
               "with child \"" + child->GetName() + "\"; the child is refused");
    return false;
  }
  // Stored together with the link below, so the extent matches the children actually held.
  p = grown;
  parent.AddChild(child);
  return true;
}

void BehaviorSet::Bind(BehaviorCreature* creature) {
  // Walks the owned nodes rather than the lists, so nodes that are not listed at present are bound
  // as well.
  for (const auto& node : nodes_) {
    if (auto* action = dynamic_cast<Action*>(node.get())) action->Bind(creature);
    if (auto* behavior = dynamic_cast<Behavior*>(node.get())) behavior->SetCreature(creature);
  }
}

// ---- tree form: reading

Behavior* BehaviorSet::LoadSet(const std::string& path) {
  // Set before anything can fail, since Note and the log messages take the path from here.
  path_ = path;
  findings_.clear();
  lines_.clear();
  command_lines_.clear();
  root_ = nullptr;
  int status = SetSource(path, kFileStore) | Load();
  Close();
  TreeNode* root = GetRoot();
  if (status != 0 || !root) {
    LogError("behavior file %s: cannot be read as a tree file", path.c_str());
    return nullptr;
  }
  if (root->Type() != kRootTag) {
    LogError("behavior file %s: expected a root node of tag 0, found %d", path.c_str(),
             root->Type());
    return nullptr;
  }
  // The lists are emptied only once the root is accepted; after a failed read the earlier ones are
  // still there, though root_ is already null.
  ClearLists();
  // File order matters because names are resolved only against objects built so far: poses must
  // precede the actions using them, and children their parents.
  for (int i = 0; i < root->ChildCount(); ++i) BuildObject(*root->Child(i));
  // The last behavior listed is the root, which fits the children-first order Collect writes.
  root_ = behaviors_.empty() ? nullptr : behaviors_.back();
  if (!root_) LogError("behavior file %s: holds no behavior", path.c_str());
  return root_;
}

int BehaviorSet::BuildObject(const TreeNode& node) {
  switch (node.Type()) {
    case kPoseTag:
      BuildPose(node);
      break;
    case kActionTag:
      BuildAction(node);
      break;
    case kBehaviorTag:
      BuildBehavior(node);
      break;
    default:
      break;  // other children of the root are not ours
  }
  return 0;
}

void BehaviorSet::BuildPose(const TreeNode& node) {
  Pose* pose = NewPose(std::string(node.Text(0)));  // appended at once
  for (int i = 0; i < node.ChildCount(); ++i) {
    const TreeNode& c = *node.Child(i);
    if (c.Type() != kCommandTag) continue;
    // Text 0 is the part name, 1 the mode and 2 to 4 the vector. Only the first character of the
    // mode counts, and a missing mode becomes a zero character.
    std::string_view mode = c.Text(1);
    pose->AddCommand(std::string(c.Text(0)), mode.empty() ? '\0' : mode[0],
                     Vec3(ParseFloat(c.Text(2)), ParseFloat(c.Text(3)), ParseFloat(c.Text(4))));
  }
}

void BehaviorSet::BuildAction(const TreeNode& node) {
  // Held locally until complete, so the early return below destroys it without a trace in the set.
  auto action = std::make_unique<Action>(std::string(node.Text(0)));
  for (int i = 0; i < node.ChildCount(); ++i) {
    const TreeNode& v = *node.Child(i);
    std::string_view text = v.Text(0);
    switch (v.Type()) {
      case kConditionTag: action->SetMode(ParseInt(text)); break;
      case kValueTag: action->SetValue(ParseFloat(text)); break;
      case kSpeedTag: action->SetSpeed(ParseFloat(text)); break;
      case kResetTag: action->SetResetOnStart(ParseInt(text)); break;
      case kActionPoseTag: {
        Pose* pose = FindPose(text);
        if (!pose) {
          Note(0, "action \"" + action->GetName() + "\" names unknown pose \"" +
                      std::string(text) + "\"; the action is dropped");
          // One unknown pose drops the whole action. A behavior naming it as a child then finds no
          // such action and, unless another object has that name, is dropped too.
          return;
        }
        action->AddPose(pose);
        break;
      }
      default: break;
    }
  }
  Append(Own(std::move(action)));
}

void BehaviorSet::BuildBehavior(const TreeNode& node) {
  // Owned from the start because AddChecked needs its extent, but listed only at the end.
  // FindChild therefore cannot return the behavior being built, and a file cannot make a node its
  // own descendant.
  Behavior* b = Own(std::make_unique<Behavior>(std::string(node.Text(0)), BehaviorKind::kSequence));
  for (int i = 0; i < node.ChildCount(); ++i) {
    const TreeNode& v = *node.Child(i);
    std::string_view text = v.Text(0);
    switch (v.Type()) {
      // The number is taken as it stands; a file without this entry keeps the sequence kind given
      // above.
      case kTypeTag: b->SetKind(static_cast<BehaviorKind>(ParseInt(text))); break;
      case kConditionTag: b->SetCondition(ParseInt(text)); break;
      case kValueTag: b->SetValue(ParseFloat(text)); break;
      case kKeywordTag: b->SetKeyword(ParseInt(text)); break;
      case kStimulusTag: b->SetStimulusName(std::string(text)); break;
      case kSoundTag: b->SetSoundPath(std::string(text)); break;
      case kChildTag: {
        BehaviorNode* child = FindChild(text);
        // AddChecked has already noted its own refusal, so only the unknown name is noted below.
        // Either way the whole behavior is dropped, not just the child.
        if (!child || !AddChecked(*b, child, 0)) {
          if (!child) {
            Note(0, "behavior \"" + b->GetName() + "\" names unknown child \"" +
                        std::string(text) + "\"; the behavior is dropped");
          }
          Forget(b);
          return;
        }
        break;
      }
      default: break;
    }
  }
  // From here on later behaviors can name this one as a child.
  Append(b);
}

// ---- tree form: writing

void BehaviorSet::Collect(Behavior* root) {
  ClearLists();
  // Depth first with an explicit stack: actions in the order met, behaviors in post-order.
  struct Frame {
    Behavior* behavior;
    size_t next;
  };
  // A behavior is listed once all its children are. A root R holding behavior A, which holds
  // behavior B, gives B, A, R, so the reader meets each child before its parent and R last. A node
  // reached by two paths is listed twice.
  std::vector<Frame> stack{{root, 0}};
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next == top.behavior->GetChildren().size()) {
      behaviors_.push_back(top.behavior);
      stack.pop_back();
      continue;
    }
    // The index advances before the push: push_back may move the frames, after which top must not
    // be used.
    BehaviorNode* child = top.behavior->GetChildren()[top.next++];
    if (auto* action = dynamic_cast<Action*>(child)) {
      actions_.push_back(action);
    } else if (auto* behavior = dynamic_cast<Behavior*>(child)) {
      stack.push_back({behavior, 0});
    }
  }
  for (Action* action : actions_) {
    for (Pose* pose : action->GetPoses()) {
      // Poses are often shared between actions, so each is listed once, at its first use.
      if (std::find(poses_.begin(), poses_.end(), pose) == poses_.end()) poses_.push_back(pose);
    }
  }
}

// Replays the readers' lookups in the order the objects are written: poses and actions come
// first, and a child name finds the behaviors written so far before any action.
bool BehaviorSet::NamesReadBack(const std::string& path) const {
  // The keys are views into the objects' own names, which outlive these local maps. emplace keeps
  // the first of a name, just as Append does when reading.
  std::unordered_map<std::string_view, const Pose*> poses;
  for (const Pose* pose : poses_) poses.emplace(pose->name, pose);
  std::unordered_map<std::string_view, const BehaviorNode*> actions;
  for (const Action* action : actions_) {
    actions.emplace(action->GetName(), action);
    for (const Pose* pose : action->GetPoses()) {
      // at() finds an entry for sure, because Collect listed every pose of every listed action. A
      // different pointer means an earlier pose has taken the name.
      if (poses.at(pose->name) != pose) {
        LogError("behavior file %s: two poses are named \"%s\"; the file would not read back "
                 "as written, so it is not written",
                 path.c_str(), pose->name.c_str());
        return false;
      }
    }
  }
  std::unordered_map<std::string_view, const BehaviorNode*> behaviors;
  for (const Behavior* b : behaviors_) {
    for (const BehaviorNode* child : b->GetChildren()) {
      auto found = behaviors.find(child->GetName());
      // An earlier behavior hides an action of the same name: with a behavior "walk" already
      // written, a child action "walk" would read back as that behavior.
      const BehaviorNode* read = found != behaviors.end() ? found->second : nullptr;
      if (!read) {
        auto action = actions.find(child->GetName());
        read = action != actions.end() ? action->second : nullptr;
      }
      if (read != child) {
        LogError("behavior file %s: child \"%s\" of behavior \"%s\" would read back as another "
                 "object of that name, so the file is not written",
                 path.c_str(), child->GetName().c_str(), b->GetName().c_str());
        return false;
      }
    }
    // Entered only after its own children are checked, because the reader lists a behavior once it
    // is complete.
    behaviors.emplace(b->GetName(), b);
  }
  return true;
}

// Gives 0 on success and 1 for a null root, ambiguous names or any failure to write.
int BehaviorSet::SaveSet(Behavior* root, const std::string& path) {
  if (!root) return 1;
  path_ = path;
  Collect(root);
  // Checked before the target is set, so a refused save never gets as far as the file.
  if (!NamesReadBack(path)) return 1;
  BuildTree();
  int status = SetSource(path, kFileStore);
  // The results are or-ed together so that Close runs even after a failed Save and no failure is
  // lost.
  status |= Save();
  status |= Close();
  return status == 0 ? 0 : 1;
}

namespace {

void AddPoseNode(TreeNode& root, const Pose& pose) {
  TreeNode* node = root.AddValue(BehaviorSet::kPoseTag, pose.name);
  for (const PoseCommand& c : pose.commands) {
    auto command = std::make_unique<TreeNode>(BehaviorSet::kCommandTag);
    // The order of these strings is the format: BuildPose reads them back by position.
    command->AddString(c.partName);
    command->AddString(std::string(1, c.mode));
    command->AddString(FormatFloat(c.vector.x, 6));
    command->AddString(FormatFloat(c.vector.y, 6));
    command->AddString(FormatFloat(c.vector.z, 6));
    node->AddChild(std::move(command));
  }
}

void AddActionNode(TreeNode& root, const Action& action) {
  TreeNode* node = root.AddValue(BehaviorSet::kActionTag, action.GetName());
  node->AddValue(BehaviorSet::kSpeedTag, FormatFloat(action.GetSpeed(), 10));
  // Any nonzero flag is written as 1, so a flag of 5 reads back as 1.
  node->AddValue(BehaviorSet::kResetTag, action.GetResetOnStart() ? "1" : "0");
  node->AddValue(BehaviorSet::kConditionTag, std::to_string(action.GetMode()));
  node->AddValue(BehaviorSet::kValueTag, FormatFloat(action.GetValue(), 10));
  // Poses are stored by name and in step order; a pose used twice is named twice.
  for (const Pose* pose : action.GetPoses()) node->AddValue(BehaviorSet::kActionPoseTag, pose->name);
}

void AddBehaviorNode(TreeNode& root, const Behavior& b) {
  TreeNode* node = root.AddValue(BehaviorSet::kBehaviorTag, b.GetName());
  node->AddValue(BehaviorSet::kTypeTag, std::to_string(static_cast<int32_t>(b.GetKind())));
  node->AddValue(BehaviorSet::kConditionTag, std::to_string(b.GetCondition()));
  node->AddValue(BehaviorSet::kValueTag, FormatFloat(b.GetValue(), 10));
  // Left out when unset, since a new behavior already has -1 and the reader keeps it.
  if (b.GetKeyword() != -1) node->AddValue(BehaviorSet::kKeywordTag, std::to_string(b.GetKeyword()));
  // A sound path set on any other kind of node is not written.
  if (b.GetKind() == BehaviorKind::kSound) node->AddValue(BehaviorSet::kSoundTag, b.GetSoundPath());
  node->AddValue(BehaviorSet::kStimulusTag, b.GetStimulusName());
  // The order must be kept, since a stimulus node treats child 0 as its default and ranks the rest
  // by index.
  for (const BehaviorNode* child : b.GetChildren()) node->AddValue(BehaviorSet::kChildTag, child->GetName());
}

}  // namespace

// Needs the lists filled by Collect. Poses, actions and behaviors are added in that order because
// the reader resolves names only backwards.
int BehaviorSet::BuildTree() {
  auto root = std::make_unique<TreeNode>(kRootTag);
  // LoadSet checks only the root's tag and does not read this text.
  root->AddString("0.1");
  for (const Pose* pose : poses_) AddPoseNode(*root, *pose);
  for (const Action* action : actions_) AddActionNode(*root, *action);
  for (const Behavior* behavior : behaviors_) AddBehaviorNode(*root, *behavior);
  SetRoot(std::move(root));
  return 0;
}

}  // namespace tovik
