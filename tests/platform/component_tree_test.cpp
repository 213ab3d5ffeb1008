#include <gtest/gtest.h>

#include <memory>
#include <string>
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

TEST(Controls, ChildIndexMovesOneChildAndKeepsTheOthersInOrder) {
  TForm host;
  std::vector<std::unique_ptr<TCustomControl>> children;
  for (const char* name : {"A", "B", "C", "D"}) {
    children.push_back(std::make_unique<TCustomControl>());
    children.back()->SetName(name);
    children.back()->SetParent(&host);
  }
  auto order = [&] {
    std::string names;
    for (const TControl* c : host.ControlList()) names += c->Name();
    return names;
  };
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

} // namespace
} // namespace corvane
