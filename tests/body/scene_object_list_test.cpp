// ObjectList: bounds of access, growth steps, sorted insertion and merging of lists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "body/object_list.h"
#include "body/scene_object.h"

namespace tovik {
namespace {

// Items by address: a run of objects in one array has ascending addresses.
struct Fixture {
  SceneObject items[12];
  SceneObject* operator[](int i) { return &items[i]; }
};

std::vector<SceneObject*> Contents(const ObjectList& list) { return {list.begin(), list.end()}; }

TEST(ObjectList, AccessOutsideTheListIsRefused) {
  Fixture f;
  ObjectList list;
  EXPECT_EQ(list.Pop(), nullptr);
  list.Add(f[0]);
  list.Add(f[1]);
  EXPECT_EQ(list.Get(-1), nullptr);
  EXPECT_EQ(list.Get(2), nullptr);
  EXPECT_EQ(list.Get(1), f[1]);
  EXPECT_EQ(list.Remove(f[5]), nullptr);
  EXPECT_EQ(list.Count(), 2);
  list.Set(7, f[5]);  // outside: ignored
  list.Set(-1, f[5]);
  EXPECT_EQ(Contents(list), (std::vector<SceneObject*>{f[0], f[1]}));
  EXPECT_EQ(list.InsertAt(f[2], 99), f[2]);  // beyond the end appends
  EXPECT_EQ(list.InsertAt(f[3], -4), f[3]);  // before the start prepends
  EXPECT_EQ(Contents(list), (std::vector<SceneObject*>{f[3], f[0], f[1], f[2]}));
  EXPECT_EQ(list.Remove(f[0]), f[0]);
  EXPECT_EQ(list.Pop(), f[2]);
  EXPECT_EQ(Contents(list), (std::vector<SceneObject*>{f[3], f[1]}));
  EXPECT_EQ(list.IndexOf(f[1]), 1);
  EXPECT_EQ(list.IndexOf(f[9]), -1);
}

TEST(ObjectList, GrowsByAQuarterPlusFour) {
  Fixture f;
  ObjectList list;
  std::vector<int> capacities;
  for (int i = 0; i < 12; ++i) {
    list.Add(f[i]);
    if (capacities.empty() || capacities.back() != list.Capacity()) capacities.push_back(list.Capacity());
  }
  EXPECT_EQ(capacities, (std::vector<int>{4, 9, 15}));
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Capacity(), 15);
  list.Free();
  EXPECT_EQ(list.Capacity(), 0);
  EXPECT_EQ(list.SetSingle(f[4]), 0);
  EXPECT_EQ(Contents(list), (std::vector<SceneObject*>{f[4]}));
  EXPECT_EQ(list.Reserve(1 << 30), 1);  // refused, nothing lost
  EXPECT_EQ(Contents(list), (std::vector<SceneObject*>{f[4]}));
}

TEST(ObjectList, InsertSortedPutsEqualItemsAfter) {
  Fixture f;
  ObjectList list;
  int order[] = {5, 1, 9, 3, 7};
  for (int i : order) list.InsertSorted(f[i]);
  EXPECT_EQ(Contents(list), (std::vector<SceneObject*>{f[1], f[3], f[5], f[7], f[9]}));
  // With a comparison that sees everything as equal, a new item goes after the one the search
  // met first: the middle.
  auto all_equal = [](SceneObject*, SceneObject*) { return 0; };
  list.InsertSorted(f[0], all_equal);
  EXPECT_EQ(list.Get(3), f[0]);
  // By key: an item whose key equals a held one lands right after that one, before the next.
  ObjectList keyed;
  auto by_index = [](SceneObject* a, SceneObject* b) { return a->GetColour() - b->GetColour(); };
  for (int i : {0, 1, 2}) f[i]->SetColour(static_cast<uint8_t>(10 * i));  // keys 0, 10, 20
  for (int i : {0, 1, 2}) keyed.InsertSorted(f[i], by_index);
  f[3]->SetColour(10);
  keyed.InsertSorted(f[3], by_index);
  EXPECT_EQ(Contents(keyed), (std::vector<SceneObject*>{f[0], f[1], f[3], f[2]}));
}

TEST(ObjectList, AppendAllHoldsEachItemOnce) {
  Fixture f;
  ObjectList a, b;
  for (int i : {0, 1, 2, 3}) a.Add(f[i]);
  for (int i : {2, 5, 0}) b.Add(f[i]);
  EXPECT_EQ(a.AppendAll(b), 0);
  EXPECT_EQ(Contents(a), (std::vector<SceneObject*>{f[1], f[3], f[2], f[5], f[0]}));
  // Appending a list to itself keeps it as it is (a naive remove-then-copy empties it).
  EXPECT_EQ(a.AppendAll(a), 0);
  EXPECT_EQ(a.Count(), 5);
  a.RemoveWhere(b);
  EXPECT_EQ(Contents(a), (std::vector<SceneObject*>{f[1], f[3]}));
  a.Assign(b);
  EXPECT_EQ(Contents(a), Contents(b));
  a.Assign(a);
  EXPECT_EQ(Contents(a), Contents(b));
  EXPECT_EQ(a.AddUnique(f[5]), f[5]);
  EXPECT_EQ(a.Count(), 3);
  ObjectList copy = a;
  copy.Add(f[9]);
  EXPECT_EQ(a.Count(), 3);  // copies do not share storage
  a.RemoveWhere(a);
  EXPECT_EQ(a.Count(), 0);
}

TEST(ObjectList, SortSurvivesAnInconsistentComparison) {
  Fixture f;
  ObjectList list;
  for (int round = 0; round < 3; ++round)
    for (int i = 11; i >= 0; --i) list.Add(f[i]);
  list.Sort();
  for (int i = 1; i < list.Count(); ++i) EXPECT_LE(list.Get(i - 1), list.Get(i));
  std::srand(3);
  list.Sort([](SceneObject*, SceneObject*) { return std::rand() % 3 - 1; });
  EXPECT_EQ(list.Count(), 36);
  for (int i = 0; i < 12; ++i) EXPECT_TRUE(list.Contains(f[i]));
}

}  // namespace
}  // namespace tovik
