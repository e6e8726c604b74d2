// ModelFile, tree form: reading a model from tree nodes and writing a creature as nodes.
#include <cstdio>

#include "body/limb.h"
#include "creature/detail/part_settings.h"
#include "creature/model_file.h"
#include "creature/soft_animal.h"
#include "platform/error_log.h"

namespace tovik {
namespace {

using detail::PartSettings;
using detail::ReadPlace;

// Node types of the tree form.
enum ModelNode : int32_t {
  // These numbers are stored in the files themselves, so renumbering one would make existing
  // models read differently.
  kRootNode = 0,
  kColourNode = 1,
  kPartNode = 2,
  kClassNode = 3,
  kNameNode = 4,
  kParentNode = 5,
  kColourIndexNode = 6,
  kRadiiNode = 7,
  kPositionNode = 8,
  kOrientationNode = 9,
  kPivotNode = 10,
  kSlideNode = 11,
  kScrewNode = 12,
  kLitNode = 13,
  kShadowNode = 14,
  kHiddenNode = 15,
  kMeshNode = 16,
  kDensityNode = 17,
  kBuoyancyNode = 18,
  kRestoreNode = 19,
  kTextureNode = 20,
};

// Gives one node the conversions that LineReader gives a line. Values count from string 0 here,
// not from word 1, because the node's type takes the place of the keyword. It refers to the node,
// so the tree must outlive it.
struct NodeReader {
  const TreeNode& node;
  ReadPlace where;
  float Float(int i) const { return detail::ModelFloat(node.Text(i), where); }
  int32_t Int(int i) const { return detail::ModelInt(node.Text(i), where); }
  Vec3 Triple() const { return {Float(0), Float(1), Float(2)}; }
  std::string Word() const { return detail::ModelWord(node.Text(0), where); }
  // Only logs; the caller still reads its values and sets its has_ flag.
  void Expect(int strings) const {
    if (node.StringCount() < strings) {
      LogError("model %s: a node of type %d has %d strings, expected %d; the missing read as 0",
               where.file->c_str(), node.Type(), node.StringCount(), strings);
    }
  }
};

// Takes one child of a part node into s. As in the text form, a repeated setting replaces the
// earlier one, while parents add up to the limit.
void ReadSetting(const NodeReader& r, PartSettings& s) {
  switch (r.node.Type()) {
    case kClassNode: s.class_name = r.Word(); break;
    case kNameNode: s.name = r.Word(); break;
    case kParentNode:
      if (s.parents.size() < ModelFile::kMaxParents) {
        s.parents.push_back(r.Int(0));
      } else {
        LogError("model %s: more than %d parents; the rest are ignored", r.where.file->c_str(),
                 ModelFile::kMaxParents);
      }
      break;
    case kColourIndexNode: s.colour_index = r.Int(0); break;
    case kRadiiNode: r.Expect(3), s.radii = r.Triple(), s.has_radii = true; break;
    case kPositionNode: r.Expect(3), s.position = r.Triple(), s.has_position = true; break;
    case kOrientationNode:
      r.Expect(4);
      s.orientation = Quat(r.Float(0), r.Float(1), r.Float(2), r.Float(3));
      s.has_orientation = true;
      break;
    case kPivotNode: r.Expect(3), s.pivot = r.Triple(), s.has_pivot = true; break;
    case kSlideNode: s.slide_rate = r.Float(0); break;
    case kScrewNode: s.screw_rate = r.Float(0); break;
    // Here the stored value decides, unlike the bare keywords of the text form: a node holding 0
    // switches the flag off.
    case kLitNode: s.lit = r.Int(0) != 0; break;
    case kShadowNode: s.shadow = r.Int(0) != 0; break;
    case kHiddenNode: s.hidden = r.Int(0) != 0; break;
    case kMeshNode: s.mesh_file = r.Word() == "0" ? std::string() : r.Word(); break;
    case kDensityNode: s.density = r.Float(0), s.has_density = true; break;
    case kBuoyancyNode: s.buoyancy = r.Float(0), s.has_buoyancy = true; break;
    case kRestoreNode: s.restore_time = r.Float(0), s.has_restore = true; break;
    case kTextureNode: s.texture_file = r.Word(); break;
    default: break;  // unknown settings are skipped
  }
}

// Adds one node with one string per value, so {1, 2, 3} becomes three strings, which Triple reads
// back as 0, 1 and 2.
void AddNumbers(TreeNode& parent, int32_t type, std::initializer_list<float> values) {
  auto node = std::make_unique<TreeNode>(type);
  for (float v : values) node->AddString(detail::ModelNumber(v));
  parent.AddChild(std::move(node));
}

// The part's own string is its position, which ReadTreeNode does not look at: on reading, the
// settings come from the child nodes alone.
std::unique_ptr<TreeNode> PartNode(SoftAnimal& creature, int32_t i) {
  Limb& p = *creature.Part(i);
  auto node = std::make_unique<TreeNode>(kPartNode);
  node->AddString(std::to_string(i));
  for (int32_t a = 0; a < p.AttachmentCount(); ++a) {
    // Relies on BuildTree having numbered the parts first; otherwise the parent indices would not
    // match the order of the part nodes.
    node->AddValue(kParentNode, std::to_string(p.Attachment(a)->Index()));
  }
  node->AddValue(kNameNode, p.Name());
  node->AddValue(kClassNode, p.ClassName());
  node->AddValue(kColourIndexNode, std::to_string(creature.ColourIndexOf(i)));
  Vec3 r = p.GetRadii();
  AddNumbers(*node, kRadiiNode, {r.x, r.y, r.z});
  const Placement& pose = p.Pose();
  AddNumbers(*node, kPositionNode, {pose.p.x, pose.p.y, pose.p.z});
  // A default orientation or zero pivot gets no node, so its has_ flag stays false on reading.
  if (pose.q != Quat()) AddNumbers(*node, kOrientationNode, {pose.q.x, pose.q.y, pose.q.z, pose.q.w});
  Vec3 pivot = detail::WrittenPivot(p);
  if (pivot != Vec3()) AddNumbers(*node, kPivotNode, {pivot.x, pivot.y, pivot.z});
  // The three flags get a node whether they are on or off, because the reader goes by the value.
  node->AddValue(kLitNode, std::to_string(p.IsLit()));
  node->AddValue(kShadowNode, std::to_string(p.HasShadow()));
  node->AddValue(kHiddenNode, std::to_string(p.IsHidden()));
  if (const char* m = p.GetMeshFile(); m && *m) node->AddValue(kMeshNode, m);
  if (const char* t = p.GetTextureFile(); t && *t) node->AddValue(kTextureNode, t);
  AddNumbers(*node, kScrewNode, {p.AngularRate()});
  AddNumbers(*node, kSlideNode, {p.LinearRate()});
  AddNumbers(*node, kDensityNode, {p.Density()});
  AddNumbers(*node, kBuoyancyNode, {p.GravityFactor()});
  AddNumbers(*node, kRestoreNode, {p.RightingTime()});
  return node;
}

}  // namespace

int32_t ModelFile::ReadTree(SoftAnimal& creature, const std::string& path) {
  // Load runs only when the source was accepted. Either failure closes the file and returns before
  // the creature is touched.
  if (SetSource(detail::LocateModel(path), kFileStore) != 0 || Load() != 0) {
    Close();
    LogError("model %s: cannot be read as a tree file", path.c_str());
    return 1;
  }
  Close();
  // The tree now belongs to this function and is freed on return, after ReadTreeNode has copied
  // what it needs into the settings.
  std::unique_ptr<TreeNode> root = TakeRoot();
  return ReadTreeNode(creature, *root, path);
}

int32_t ModelFile::ReadTreeNode(SoftAnimal& creature, const TreeNode& root, const std::string& name) {
  // Tested before DeleteParts, so a file of another kind leaves the current creature whole.
  if (root.Type() != kRootNode) {
    LogError("model %s: expected a model root (type 0), found type %d", name.c_str(), root.Type());
    return 1;
  }
  SetVersion(root.Text(0));
  creature.DeleteParts();
  std::vector<std::pair<int32_t, int32_t>> pairs;
  ReadPlace where{&name, 0};
  // Colour and part nodes may be mixed; each kind keeps its own order. Children of any other type
  // are passed over.
  for (int i = 0; i < root.ChildCount(); ++i) {
    const TreeNode& child = *root.Child(i);
    NodeReader r{child, where};
    if (child.Type() == kColourNode) {
      r.Expect(3);
      // Colours past the limit are skipped, while later part nodes are still read.
      if (creature.ColourTotal() < kMaxColours) {
        creature.AddColour(MakeColor(r.Int(0) & 0xff, r.Int(1) & 0xff, r.Int(2) & 0xff, kPcReserved));
      }
    } else if (child.Type() == kPartNode) {
      PartSettings s;
      for (int k = 0; k < child.ChildCount(); ++k) ReadSetting(NodeReader{*child.Child(k), where}, s);
      // A refused part ends the reading here. The parts configured before it stay, FinishModel
      // still runs and the result is 0. The text reader, by contrast, goes on to its next block.
      if (detail::ConfigurePart(creature, s, major_, minor_, pairs, where) != 0) break;
    }
  }
  detail::FinishModel(creature, pairs, name);
  return 0;
}

std::unique_ptr<TreeNode> ModelFile::BuildTree(SoftAnimal& creature) const {
  // All parts are numbered before the first PartNode call, since a part may refer to a parent
  // later in the list.
  for (int32_t i = 0; i < creature.PartCount(); ++i) creature.Part(i)->SetIndex(i);
  auto root = std::make_unique<TreeNode>(kRootNode);
  root->AddString(kVersion);
  std::vector<std::array<uint8_t, 3>> colours;
  creature.ExportColours(colours);
  for (const auto& c : colours) {
    auto node = std::make_unique<TreeNode>(kColourNode);
    // to_string turns the byte into an int first, so 200 is written as "200" and not as a
    // character.
    for (uint8_t v : c) node->AddString(std::to_string(v));
    root->AddChild(std::move(node));
  }
  for (int32_t i = 0; i < creature.PartCount(); ++i) root->AddChild(PartNode(creature, i));
  return root;
}

int32_t ModelFile::WriteTree(SoftAnimal& creature, const std::string& path) {
  if (path.empty()) return 1;
  SetRoot(BuildTree(creature));
  // Save is tried only when the source was accepted. The bool becomes 0 or 1, the values this
  // function returns.
  int32_t failed = SetSource(path, kFileStore) != 0 || Save() != 0;
  Close();
  if (failed) LogError("model %s: writing the tree file failed", path.c_str());
  return failed;
}

}  // namespace tovik
