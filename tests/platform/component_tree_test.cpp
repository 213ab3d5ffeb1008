#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <corvane/platform/Exception.h>
#include <corvane/platform/Form.h>

namespace corvane {
namespace {

// Writes its name into a shared log when it is destroyed.
class Tracked : public TCustomControl {
public:
  Tracked(std::vector<std::string>& log, std::string name) : log_(log) { SetName(std::move(name)); }
  ~Tracked() override { log_.push_back(Name()); }

  std::vector<std::string> told;

protected:
  void Notification(TComponent* c, TOperation op) override {
    if (op == opRemove) told.push_back(c->Name());
  }

private:
  std::vector<std::string>& log_;
};

TEST(ComponentTree, OwnerDestroysItsComponentsLastFirst) {
  std::vector<std::string> log;
  {
    TForm owner;
    owner.New<Tracked>(log, "a");
    auto* b = owner.New<Tracked>(log, "b");
    owner.New<Tracked>(log, "c");
    EXPECT_EQ(owner.ComponentCount(), 3);
    EXPECT_EQ(owner.FindComponent("B"), b); // names compare without regard to case
    EXPECT_EQ(owner.FindComponent("d"), nullptr);
    EXPECT_EQ(b->Owner(), &owner);

    std::unique_ptr<TComponent> taken = owner.RemoveComponent(b);
    EXPECT_EQ(taken.get(), b);
    EXPECT_EQ(b->Owner(), nullptr);
    EXPECT_EQ(owner.ComponentCount(), 2);
    EXPECT_EQ(owner.RemoveComponent(b), nullptr);
    taken.reset();
    EXPECT_EQ(log, (std::vector<std::string>{"b"}));
  }
  EXPECT_EQ(log, (std::vector<std::string>{"b", "c", "a"}));
}

// The first owned component of that name in their order, found the plain way.
TComponent* FirstNamed(const TComponent& owner, std::string_view name) {
  for (int i = 0; i < owner.ComponentCount(); ++i)
    if (!name.empty() && SameText(owner.Components(i)->Name(), name)) return owner.Components(i);
  return nullptr;
}

TEST(ComponentTree, LookupsByNameFollowEveryChangeOfWhatIsOwned) {
  TForm owner;
  TForm other;
  std::vector<TComponent*> made;
  for (int i = 0; i < 40; ++i) {
    made.push_back(owner.New<TComponent>());
    made.back()->SetName("C" + std::to_string(i));
  }
  const std::vector<std::string> asked{"C0", "c5", "C7", "C39", "X", "Y", "c40", "", "C20"};
  auto check = [&](const char* after) {
    SCOPED_TRACE(after);
    for (int round = 0; round < 3; ++round) // the later rounds through the index the first one made
      for (const std::string& name : asked) EXPECT_EQ(owner.FindComponent(name), FirstNamed(owner, name)) << name;
  };
  check("nothing");
  made[5]->SetName("X");
  check("a rename");
  owner.New<TComponent>()->SetName("c5");
  check("an insertion");
  owner.New<TComponent>()->SetName("C7"); // a second C7: the first is found
  check("a name taken twice");
  owner.DeleteComponent(made[7]);
  check("the first of the two deleted");
  other.InsertComponent(owner.RemoveComponent(made[39]));
  check("one handed to another owner");
  EXPECT_EQ(other.FindComponent("C39"), made[39]);
  const std::vector<TComponent*> doomed{made[0], made[20], made[30]};
  owner.DeleteComponents(doomed);
  check("several deleted at once");
  made[1]->SetName("");
  made[2]->SetName("Y");
  check("a name emptied");
}

TEST(ComponentTree, LookupsWhileTheOwnerDestroysSeeOnlyWhatIsLeft) {
  // Told of each other component's going, it looks every name up in their owner and counts
  // the answers that differ from a plain search of what the owner still holds.
  struct Watcher : TComponent {
    int* told = nullptr;
    int* wrong = nullptr;
    void Notification(TComponent*, TOperation op) override {
      if (op != opRemove) return;
      ++*told;
      for (int i = 0; i < 40; ++i) {
        const std::string name = "C" + std::to_string(i);
        if (Owner()->FindComponent(name) != FirstNamed(*Owner(), name)) ++*wrong;
      }
    }
  };
  int told = 0;
  int wrong = 0;
  {
    TForm owner;
    auto* watcher = owner.New<Watcher>(); // the first, so destroyed last
    watcher->told = &told;
    watcher->wrong = &wrong;
    for (int i = 0; i < 40; ++i) {
      TComponent* c = owner.New<TComponent>();
      c->SetName("C" + std::to_string(i));
      watcher->FreeNotification(c);
    }
    owner.DeleteComponent(owner.FindComponent("C3"));
    EXPECT_EQ(told, 1);
  }
  EXPECT_EQ(told, 40);
  EXPECT_EQ(wrong, 0);
}

TEST(ComponentTree, ManyComponentsAreDestroyedAtOnceInTheOrderGiven) {
  std::vector<std::string> log;
  {
    TForm owner;
    std::vector<Tracked*> made;
    for (const char* name : {"a", "b", "c", "d", "e"}) made.push_back(owner.New<Tracked>(log, name));
    TForm other;
    auto* stranger = other.New<Tracked>(log, "stranger");
    // Not owned, or given twice: left alone, destroyed once.
    owner.DeleteComponents(std::vector<TComponent*>{made[3], stranger, made[0], made[3], made[2]});
    EXPECT_EQ(log, (std::vector<std::string>{"d", "a", "c"}));
    ASSERT_EQ(owner.ComponentCount(), 2);
    EXPECT_EQ(owner.Components(0), made[1]);
    EXPECT_EQ(owner.Components(1), made[4]);
    EXPECT_EQ(stranger->Owner(), &other);
    log.clear();
  }
  EXPECT_EQ(log, (std::vector<std::string>{"stranger", "e", "b"}));
}

// Components handed from one owner to another from the front, the back and the middle, in a
// long mixed run, against plain vectors doing the same: both owners keep the same order, and
// each still frees what it owns last first.
TEST(ComponentTree, OwnersKeepTheirOrderWhileComponentsChangeHands) {
  std::vector<std::string> log;
  std::vector<std::string> lastFirst;
  {
    TForm first;
    TForm second;
    TForm* owners[2] = {&first, &second};
    std::vector<TComponent*> expected[2];
    for (int i = 0; i < 300; ++i) expected[0].push_back(first.New<Tracked>(log, "C" + std::to_string(i)));
    std::uint32_t random = 54321;
    auto next = [&](std::size_t bound) {
      random = random * 1103515245u + 12345u;
      return (random >> 8) % bound;
    };
    for (int step = 0; step < 20000; ++step) {
      const std::size_t from = next(2);
      std::vector<TComponent*>& source = expected[from];
      if (source.empty()) continue;
      const std::size_t where = next(3);
      const std::size_t at = where == 0 ? 0 : where == 1 ? source.size() - 1 : next(source.size());
      TComponent* moved = owners[from]->Components(static_cast<int>(at));
      ASSERT_EQ(moved, source[at]) << "step " << step;
      owners[1 - from]->InsertComponent(owners[from]->RemoveComponent(moved));
      source.erase(source.begin() + static_cast<std::ptrdiff_t>(at));
      expected[1 - from].push_back(moved);
    }
    for (int k = 0; k < 2; ++k) {
      ASSERT_EQ(owners[k]->ComponentCount(), static_cast<int>(expected[k].size()));
      for (std::size_t i = 0; i < expected[k].size(); ++i)
        EXPECT_EQ(owners[k]->Components(static_cast<int>(i)), expected[k][i]);
    }
    // `second`, declared last, is destroyed first.
    for (int k : {1, 0})
      for (auto it = expected[k].rbegin(); it != expected[k].rend(); ++it) lastFirst.push_back((*it)->Name());
  }
  EXPECT_EQ(log, lastFirst);
}

TEST(ComponentTree, AComponentThatOwnedNothingOwnsWhatIsInsertedLater) {
  std::vector<std::string> log;
  {
    TForm owner;
    auto* leaf = owner.New<Tracked>(log, "leaf");
    EXPECT_EQ(leaf->ComponentCount(), 0);
    EXPECT_EQ(leaf->FindComponent("leaf"), nullptr);
    EXPECT_EQ(leaf->RemoveComponent(&owner), nullptr);
    EXPECT_THROW(leaf->Components(0), EListError);

    auto* inner = leaf->New<Tracked>(log, "inner");
    EXPECT_EQ(inner->Owner(), leaf);
    EXPECT_EQ(leaf->Components(0), inner);
    EXPECT_EQ(leaf->FindComponent("INNER"), inner);
    // Emptied and filled again, it keeps owning.
    std::unique_ptr<TComponent> taken = leaf->RemoveComponent(inner);
    EXPECT_EQ(leaf->ComponentCount(), 0);
    leaf->InsertComponent(std::move(taken));
    leaf->New<Tracked>(log, "second");
    EXPECT_EQ(leaf->ComponentCount(), 2);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"leaf", "second", "inner"}));
}

TEST(ComponentTree, ParentLinksAreDroppedByWhicheverDiesFirst) {
  std::vector<std::string> log;
  TForm owner;
  auto* parent = owner.New<Tracked>(log, "parent");
  parent->ControlStyle().Include(csAcceptsControls);
  auto* child = owner.New<Tracked>(log, "child");
  auto* other = owner.New<Tracked>(log, "other");
  child->SetParent(parent);
  other->SetParent(parent);
  EXPECT_EQ(parent->ControlCount(), 2);
  EXPECT_EQ(parent->Controls(1), other);
  EXPECT_THROW(parent->Controls(2), EListError);

  owner.DeleteComponent(other);
  EXPECT_EQ(parent->ControlCount(), 1);
  owner.DeleteComponent(parent);
  EXPECT_EQ(child->Parent(), nullptr);
  child->SetParent(&owner); // moves freely afterwards
  EXPECT_EQ(owner.ControlCount(), 1);
}

TEST(ComponentTree, FreeNotificationTellsTheSurvivor) {
  std::vector<std::string> log;
  TForm owner;
  auto* watcher = owner.New<Tracked>(log, "watcher");
  auto* watched = owner.New<Tracked>(log, "watched");
  watcher->FreeNotification(watched);
  owner.DeleteComponent(watched);
  EXPECT_EQ(watcher->told, (std::vector<std::string>{"watched"}));

  auto* second = owner.New<Tracked>(log, "second");
  watcher->FreeNotification(second);
  watcher->RemoveFreeNotification(second);
  owner.DeleteComponent(second);
  EXPECT_EQ(watcher->told.size(), 1u);
}

// One component watched by many, asked again from either side, its watchers destroyed from
// the front, the back and the middle of its list: each link is made once, and only those
// still there are told, once each, and they tell it in turn.
TEST(ComponentTree, AComponentWatchedByManyTellsEachSurvivorOnce) {
  std::vector<std::string> log;
  TForm owner;
  auto* watched = owner.New<Tracked>(log, "watched");
  std::vector<Tracked*> watchers;
  for (int i = 0; i < 40; ++i) {
    watchers.push_back(owner.New<Tracked>(log, "w" + std::to_string(i)));
    watchers.back()->FreeNotification(watched);
    if (i % 2 == 0) watched->FreeNotification(watchers.back()); // the same link, asked the other way
  }
  for (int i : {0, 39, 20, 1, 38}) {
    owner.DeleteComponent(watchers[static_cast<std::size_t>(i)]);
    watchers[static_cast<std::size_t>(i)] = nullptr;
  }
  EXPECT_EQ(watched->told, (std::vector<std::string>{"w0", "w39", "w20", "w1", "w38"}));
  owner.DeleteComponent(watched);
  for (const Tracked* w : watchers) {
    if (w == nullptr) continue;
    EXPECT_EQ(w->told, (std::vector<std::string>{"watched"})) << w->Name();
  }
}

TEST(ComponentTree, RefusedInsertionChangesNothing) {
  class Refusing : public TCustomControl {
  public:
    void validateInsert(TComponent&) override { throw Exception("no"); }
  };
  TForm home;
  Refusing refusing;
  TCustomControl control;
  control.SetParent(&home);
  EXPECT_THROW(control.SetParent(&refusing), Exception);
  EXPECT_EQ(control.Parent(), &home);
  EXPECT_EQ(refusing.ControlCount(), 0);
  EXPECT_EQ(home.ControlCount(), 1);
}

TEST(Controls, DescribedCastTellsClassesByTheirDescriptions) {
  std::vector<std::string> log;
  Tracked undescribed(log, "T"); // a TCustomControl that declares no description of its own
  TControl control;
  TComponent* asComponent = &undescribed;
  EXPECT_EQ(DescribedCast<TWinControl>(asComponent), &undescribed);
  EXPECT_EQ(DescribedCast<const TCustomControl>(static_cast<const TComponent*>(asComponent)), &undescribed);
  EXPECT_EQ(DescribedCast<TWinControl>(static_cast<TComponent*>(&control)), nullptr);
  EXPECT_EQ(DescribedCast<TControl>(static_cast<TComponent*>(nullptr)), nullptr);
}

TEST(Controls, RepaintRequestsAreCountedNotCarriedOut) {
  TCustomControl c;
  EXPECT_FALSE(c.NeedsRepaint());
  c.Invalidate();
  c.Invalidate();
  EXPECT_TRUE(c.NeedsRepaint());
  EXPECT_EQ(c.RepaintRequests(), 2);
  c.Validate();
  EXPECT_FALSE(c.NeedsRepaint());
  EXPECT_EQ(c.RepaintRequests(), 2);
}

TEST(Controls, ClientOriginAddsTheParentsPositions) {
  TForm host;
  TCustomControl outer;
  outer.ControlStyle().Include(csAcceptsControls);
  outer.SetParent(&host);
  outer.SetBounds(10, 20, 100, 100);
  TCustomControl inner;
  inner.SetParent(&outer);
  inner.SetBounds(3, 4, 5, 6);
  EXPECT_EQ(inner.ClientOrigin(), (TPoint{13, 24}));
}

// Controls named by the letters of `names`, placed into `host` in that order.
std::vector<std::unique_ptr<TCustomControl>> LetteredChildren(TWinControl& host, const std::string& names) {
  std::vector<std::unique_ptr<TCustomControl>> children;
  for (char name : names) {
    children.push_back(std::make_unique<TCustomControl>());
    children.back()->SetName(std::string(1, name));
    children.back()->SetParent(&host);
  }
  return children;
}

std::string OrderOf(const TWinControl& host) {
  std::string names;
  for (const TControl* c : host.ControlList()) names += c->Name();
  return names;
}

TEST(Controls, ChildIndexMovesOneChildAndKeepsTheOthersInOrder) {
  TForm host;
  const auto children = LetteredChildren(host, "ABCD");
  auto order = [&] { return OrderOf(host); };
  struct Case {
    int child, index;
    const char* expected;
  };
  // Each case starts from the order the previous one left.
  for (const Case& c : {Case{0, 3, "BCDA"}, Case{0, 0, "ABCD"}, Case{2, 1, "ACBD"}, Case{2, 2, "ABCD"},
                        Case{3, 3, "ABCD"}, Case{3, 0, "DABC"}}) {
    host.SetControlIndex(*children[static_cast<std::size_t>(c.child)], c.index);
    EXPECT_EQ(order(), c.expected);
    EXPECT_EQ(host.IndexOfControl(*children[static_cast<std::size_t>(c.child)]), c.index);
  }

  TCustomControl stranger;
  stranger.SetName("X");
  EXPECT_EQ(host.IndexOfControl(stranger), -1);
  EXPECT_THROW(host.SetControlIndex(stranger, 0), Exception);
  EXPECT_THROW(host.SetControlIndex(*children[0], 4), EListError);
  EXPECT_THROW(host.SetControlIndex(*children[0], -1), EListError);
  EXPECT_EQ(order(), "DABC");
}

// Children taken out of the front, the back and the middle, moved and added again, in a long
// mixed run, against a plain vector doing the same: the list keeps the same order throughout,
// also where it makes room by sliding its children to the front instead of growing.
TEST(Controls, ChildrenKeepTheirOrderThroughRemovalsFromAnyPlace) {
  TForm host;
  std::vector<std::unique_ptr<TCustomControl>> pool(300);
  for (auto& c : pool) c = std::make_unique<TCustomControl>();
  std::vector<TControl*> expected;
  std::uint32_t random = 12345;
  auto next = [&](std::uint32_t bound) {
    random = random * 1103515245u + 12345u;
    return (random >> 8) % bound;
  };
  auto same = [&] {
    const auto list = host.ControlList();
    return std::equal(list.begin(), list.end(), expected.begin(), expected.end());
  };
  std::uint64_t left = 0;
  for (int step = 0; step < 20000; ++step) {
    TControl* c = pool[next(300)].get();
    if (c->Parent() == nullptr) {
      c->SetParent(&host);
      expected.push_back(c);
      continue;
    }
    // Most often a child at either end, as freeing and moving a run of children do.
    const std::size_t n = expected.size();
    const std::uint32_t where = next(4);
    TControl* out = where == 0 ? expected.front() : where == 1 ? expected.back() : c;
    if (where == 3 && n > 1) {
      const int to = static_cast<int>(next(static_cast<std::uint32_t>(n)));
      const auto from = std::find(expected.begin(), expected.end(), c);
      expected.erase(from);
      expected.insert(expected.begin() + to, c);
      host.SetControlIndex(*c, to);
    } else {
      out->SetParent(nullptr);
      expected.erase(std::find(expected.begin(), expected.end(), out));
      ++left;
    }
    ASSERT_TRUE(same()) << "after step " << step;
    ASSERT_EQ(host.ChildrenLeft(), left);
  }
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(host.IndexOfControl(*expected[i]), static_cast<int>(i));
}

TEST(Controls, ChildrenMovedAsARunStandInTheirGivenOrder) {
  TForm host;
  const auto children = LetteredChildren(host, "ABCDE");
  auto order = [&] { return OrderOf(host); };
  auto pick = [&](const std::string& names) {
    std::vector<TControl*> picked;
    for (char name : names) picked.push_back(children[static_cast<std::size_t>(name - 'A')].get());
    return picked;
  };
  struct Case {
    const char* moved;
    int index;
    const char* expected;
  };
  // Each case starts from ABCDE.
  for (const Case& c : {Case{"DE", 1, "ADEBC"}, Case{"EA", 0, "EABCD"}, Case{"BD", 3, "ACEBD"},
                        Case{"", 5, "ABCDE"}, Case{"CBA", 2, "DECBA"}, Case{"ABCDE", 0, "ABCDE"}}) {
    host.SetControlsIndex(pick(c.moved), c.index);
    EXPECT_EQ(order(), c.expected) << c.moved << " at " << c.index;
    host.SetControlsIndex(pick("ABCDE"), 0);
  }

  TCustomControl stranger;
  const std::vector<TControl*> withStranger{children[0].get(), &stranger};
  EXPECT_THROW(host.SetControlsIndex(withStranger, 0), Exception);
  EXPECT_THROW(host.SetControlsIndex(pick("AA"), 0), Exception);
  EXPECT_THROW(host.SetControlsIndex(pick("AB"), 4), EListError);
  EXPECT_THROW(host.SetControlsIndex(pick("A"), -1), EListError);
  EXPECT_EQ(order(), "ABCDE");
}

} // namespace
} // namespace corvane
