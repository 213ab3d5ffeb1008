/*
 * Edits one form in memory. Each command changes the live component tree directly, records what it
 * did as reversible operations in a Step, and then has AfterChange compare the whole tree with the
 * state last reported. That pass repaints the surface and stamps nodes, tiles and warnings with
 * the current revision, from which ChangesSince works out what a client has yet to see. Undo and
 * redo send the recorded operations through ApplyAll. Operations name components by id, not by
 * pointer, because undoing and redoing destroys and recreates objects, so the id maps must follow
 * whenever a component is made or freed.
 */
#include <corvane/designer/DesignSession.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <corvane/core/CVVisibleComponent.h>
#include <corvane/fidelity/OutputProfileChoice.h>
#include <corvane/layout/CVContainer.h>
#include <corvane/markup/CVMiscTools.h>
#include <corvane/platform/ClassRegistry.h>
#include <corvane/platform/Form.h>
#include <corvane/platform/FormReader.h>
#include <corvane/platform/FormWriter.h>
#include <corvane/platform/Strings.h>
#include <corvane/raster/TreePainter.h>

namespace corvane {

namespace {

// A control's place relative to its parent, kept as a value so that a record can hold the place
// before and after a change.
struct Bounds {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const Bounds&) const = default;
};

Bounds BoundsOf(const TControl& c) { return {c.Left(), c.Top(), c.Width(), c.Height()}; }
// Commands read the place back with BoundsOf after this call instead of keeping what they asked
// for, so a record holds what the control really took.
void SetBoundsOf(TControl& c, const Bounds& b) { c.SetBounds(b.left, b.top, b.width, b.height); }

// One leaf property altered by a write, its path counted from the component and both values in
// their stored form.
struct ValueChange {
  std::string path;
  PropertyValue before, after;
};

// A step's label: "Move Title" for one component, "Move 3 components" for more.
std::string StepLabel(const std::string& verb, std::size_t count, const std::string& firstName) {
  return verb + " " + (count == 1 ? firstName : IntToStr(static_cast<std::int64_t>(count)) + " components");
}

// The name a form designer gives a new component: the class name without its leading T.
std::string NameBase(std::string_view className) {
  // "TCVPage" gives "CVPage". The length test keeps a class named by the single letter T from
  // ending with an empty base.
  if (className.size() > 1 && (className[0] == 'T' || className[0] == 't')) className.remove_prefix(1);
  return std::string(className);
}

// Every leaf value of an object, by path.
std::map<std::string, PropertyValue> Snapshot(TPersistent& object) {
  // The map sorts by path, so differences drawn from two snapshots come in path order and not in
  // published order.
  std::map<std::string, PropertyValue> values;
  for (const std::string& path : LeafPropertyPaths(object))
    values.emplace(path, ReadPropertyValue(ResolvePropertyPath(object, path)));
  return values;
}

// Lists only paths present on both sides. When an item joins a collection, paths such as
// "ColumnList[2].Header" exist in `after` alone and are left out, which is why collection edits
// are recorded whole, as ops::Collection.
std::vector<ValueChange> Differences(const std::map<std::string, PropertyValue>& before,
                                     const std::map<std::string, PropertyValue>& after) {
  std::vector<ValueChange> changes;
  for (const auto& [path, value] : after) {
    auto it = before.find(path);
    if (it != before.end() && it->second != value) changes.push_back({path, it->second, value});
  }
  return changes;
}

std::string Reason(int error) { return std::strerror(error); }

// Only a file that does not exist gives nullopt. An empty file gives an empty string, which Open
// passes to the form reader instead of starting a new form; every other failure raises.
std::optional<std::string> ReadFileIfExists(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    if (errno == ENOENT) return std::nullopt;
    throw Exception("cannot read " + Quoted(path) + ": " + Reason(errno));
  }
  std::string bytes;
  char buffer[65536];
  std::size_t count = 0;
  while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, count);
  // fread returns 0 both at the end and on an error, so the stream is asked which it was. errno is
  // kept at once, because fclose may overwrite it.
  const bool failed = std::ferror(file) != 0;
  const int error = errno;
  std::fclose(file);
  if (failed) throw Exception("cannot read " + Quoted(path) + ": " + Reason(error));
  return bytes;
}

// "Main" gives ".", "/Main" gives "/" and "forms/Main" gives "forms".
std::string Directory(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The time is in UTC, as the closing Z says, so it does not depend on the machine's time zone.
std::string IsoTime(std::time_t when) {
  std::tm tm{};
  ::gmtime_r(&when, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return text;
}

// Right and bottom edges lie outside a rectangle, so two that merely touch share nothing: 0 to 10
// and 10 to 20 give Left 10 and Right 10. Each such miss returns the same default rectangle, so a
// component that stays out of sight compares equal in AfterChange wherever it moves.
TRect Intersect(const TRect& a, const TRect& b) {
  TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
  if (r.Right <= r.Left || r.Bottom <= r.Top) return {};
  return r;
}

bool Empty(const TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

// The property a command names; a path the component does not have is "not found".
PropertyTarget TargetOf(TComponent& c, std::string_view path) {
  try {
    return ResolvePropertyPath(c, path);
  } catch (const EUnknownProperty& e) {
    throw EDesignNotFound(e.Message());
  }
}

} // namespace

// --- Steps and their operations ------------------------------------------------------------

namespace ops {

// A change of place under the same parent. Move rewrites `after` while a gesture goes on, and
// leaves `before` at the place where the gesture began.
struct SetBounds {
  ComponentId id;
  Bounds before, after;
};
// Every leaf that one property write altered, since a writer may change other properties besides
// the one it was given.
struct Values {
  ComponentId id;
  std::vector<ValueChange> changes;
};
// The whole contents on both sides. Item counts may differ, so single value changes could not
// describe the edit.
struct Collection {
  ComponentId id;
  std::string path;
  CollectionValues before, after;
};
struct Rename {
  ComponentId id;
  std::string before, after;
};
struct Order {
  ComponentId id;
  int before, after;
};
// Indexes count as if the step's records were applied one after the other, so each is right only
// at its turn in that order.
struct Reparent {
  ComponentId id;
  ComponentId fromParent, toParent;
  int fromIndex, toIndex;
  Bounds fromBounds, toBounds;
};
// A component and what it holds, as stored-form text: inserted when applied forward with
// `insert`, removed otherwise.
struct Subtree {
  bool insert;
  ComponentId parent;
  int index;
  std::string text;
  // The first id is the top component's. The others follow TreeOrder, so RegisterTree can give the
  // same ids to the objects read back from `text`, and later records that name them still work.
  std::vector<ComponentId> ids; // in tree order
};
// Replaces the complete form, as restoring a recovery file does. Each id list matches its text in
// tree order.
struct Root {
  std::string beforeText, afterText;
  std::vector<ComponentId> beforeIds, afterIds;
};

} // namespace ops

// One reversible change. Apply needs a branch for each alternative, and TouchedId takes any
// alternative with a member named `id` for a change in place, so a new kind should use that name
// only in this sense.
struct DesignSession::Op {
  std::variant<ops::SetBounds, ops::Values, ops::Collection, ops::Rename, ops::Order, ops::Reparent, ops::Subtree,
               ops::Root>
      change;
};

namespace {

// The component a record changes in place, whose pixels a repaint must cover even when its
// place stays; 0 for records that add or remove components (their places show the change).
ComponentId TouchedId(const DesignSession::Op& op) {
  return std::visit([](const auto& o) -> ComponentId {
    if constexpr (requires { o.id; })
      return o.id;
    else
      return 0;
  }, op.change);
}

// Counts over the positions 0 to n - 1 (a Fenwick tree): a count added at a position, the sum
// below one, and the position where the sum reaches a number, each in log n steps.
class PositionCounts {
public:
  // Slot i of the tree sums the i & -i positions that end at position i - 1; slot 0 is unused. The
  // filled form is built in one pass, each slot passing its finished sum to the next slot that
  // covers it: for n = 4 the slots 1 to 4 become 1, 2, 1, 4.
  explicit PositionCounts(std::size_t n, bool filled = false) : tree_(n + 1, 0) {
    if (!filled) return;
    for (std::size_t i = 1; i <= n; ++i) {
      tree_[i] += 1;
      if (const std::size_t up = i + (i & -i); up <= n) tree_[up] += tree_[i];
    }
  }
  // Positions count from 0 and slots from 1, hence the + 1. The loop visits just the slots whose
  // range covers the position.
  void Add(std::size_t position, int count) {
    for (std::size_t i = position + 1; i < tree_.size(); i += i & -i) tree_[i] += count;
  }
  // The position itself is not counted, so Below(0) is 0.
  int Below(std::size_t position) const {
    int sum = 0;
    for (std::size_t i = position; i > 0; i -= i & -i) sum += tree_[i];
    return sum;
  }
  // The position of the (k + 1)-th count (each count at most 1).
  std::size_t Nth(int k) const {
    // Goes down by powers of two, stepping over a block whenever it holds at most k counts and
    // taking these off k. With four places and position 1 taken, Nth(1) passes over the block of
    // four, which holds 3, steps over the first two, which hold 1, and ends at position 2, the
    // second free place. k must be below the number of counts left.
    std::size_t position = 0;
    std::size_t step = 1;
    while (step * 2 < tree_.size()) step *= 2;
    for (; step > 0; step /= 2)
      if (position + step < tree_.size() && tree_[position + step] <= k) {
        position += step;
        k -= tree_[position];
      }
    return position;
  }

private:
  std::vector<int> tree_;
};

// Where each of a run of insertions into a list of `count` items ends up, the j-th made at
// indexes[j] of the list as the insertions before it left it. Raises EListError for an index
// outside that list, before anything is changed.
std::vector<std::size_t> FinalIndexes(std::size_t count, const std::vector<int>& indexes) {
  // An index equal to the current length is allowed and means joining at the end. The check also
  // ensures that Nth below always has a free place to find: at turn j there are count + j + 1
  // places left.
  for (std::size_t j = 0; j < indexes.size(); ++j)
    if (indexes[j] < 0 || static_cast<std::size_t>(indexes[j]) > count + j) ThrowListIndexError(indexes[j]);
  // Undone from the last, each insertion held its index among the places not taken by those after it.
  PositionCounts free(count + indexes.size(), true);
  std::vector<std::size_t> final(indexes.size());
  // Two insertions at index 0 into a list of two: the last one takes place 0, then the first takes
  // the lowest place still free, 1. The result {1, 0} says that the second insertion pushed the
  // first along.
  for (std::size_t j = indexes.size(); j-- > 0;) {
    final[j] = free.Nth(indexes[j]);
    free.Add(final[j], -1);
  }
  return final;
}

// The children of `parent` with `joining` placed at their final indexes (FinalIndexes) among
// the first `count`, which keep their order; empty when each joins at the end, as they are.
std::vector<TControl*> ChildrenWith(const TWinControl& parent, std::size_t count, const std::vector<TControl*>& joining,
                                    const std::vector<std::size_t>& final) {
  // An empty result tells the callers to skip the reordering, since joining at the end has already
  // put everything in place.
  bool appended = true;
  for (std::size_t j = 0; j < final.size() && appended; ++j) appended = final[j] == count + j;
  if (appended) return {};
  // A null slot is one left for an earlier child. Children A and B with X joining at 1 give null,
  // X, null and then A, X, B.
  std::vector<TControl*> order(count + joining.size(), nullptr);
  for (std::size_t j = 0; j < joining.size(); ++j) order[final[j]] = joining[j];
  // The joining controls must already stand at the end of the parent's list. There are exactly
  // `count` null slots, so `next` takes only the children that were there before.
  const auto children = parent.ControlList();
  std::size_t next = 0;
  for (TControl*& slot : order)
    if (slot == nullptr) slot = children[next++];
  return order;
}

// Takes `leaving`, children of `parent` in the order given, out of it: moved to its end in one
// pass, they leave from there without moving the others.
void TakeOut(TWinControl& parent, const std::vector<TControl*>& leaving) {
  // With five children and two leaving, the two go to index 3 and are then detached from the last
  // one backwards, so each is the parent's last child when it goes. The list must hold no control
  // twice.
  parent.SetControlsIndex(leaving, parent.ControlCount() - static_cast<int>(leaving.size()));
  for (auto it = leaving.rbegin(); it != leaving.rend(); ++it) (*it)->SetParent(nullptr);
}

} // namespace

// One entry of the undo history. Its operations are in the order they were done; ApplyAll reverses
// that order for undo.
struct DesignSession::Step {
  std::string label;
  std::vector<Op> ops;
  // Marks the state of the form after this step. A step gets a new number when a further move
  // joins it, so comparing with savedSerial_ shows whether the form differs from what was saved.
  std::uint64_t serial = 0;
  // A plain move of these components in this gesture, which the next move may join.
  std::string gesture;
  // In the same order as `ops`, which lets a joining move pair item i with operation i.
  std::vector<ComponentId> gestureIds;
};

// --- Opening -------------------------------------------------------------------------------

DesignSession::DesignSession(std::string path, DesignSessionOptions options)
    : path_(std::move(path)), options_(std::move(options)) {}

// A file that does not exist yet gets the form's mode from its first byte, so a recovery
// copy never shows a private form's text to others, and a failed write leaves no empty file.
void DesignSession::WriteFile(const std::string& path, std::string_view bytes) const {
  OutputFileOptions output = options_.output;
  // Known once the form has been found on disk by Open or Save. Until then the mode from the
  // options stands.
  if (diskMode_) output.newFileMode = *diskMode_;
  try {
    WriteOutputFile(path, bytes, output);
  } catch (const EOutputFileError& e) {
    throw EDesignWriteFailed(e.Message());
  }
}

// Defined here because the undo and redo lists own Step objects, and Step is complete only in this
// source.
DesignSession::~DesignSession() = default;

std::unique_ptr<DesignSession> DesignSession::Open(const std::string& path, DesignSessionOptions options) {
  std::unique_ptr<DesignSession> session(new DesignSession(path, std::move(options)));
  // Stays empty for a form that is not on disk yet. Save compares with these bytes to notice that
  // someone else changed the file.
  session->diskBytes_ = ReadFileIfExists(path);
  if (session->diskBytes_) {
    struct stat st {};
    // The mask drops the file type and keeps the permission bits with set-id and sticky bits.
    if (::stat(path.c_str(), &st) == 0) session->diskMode_ = st.st_mode & 07777;
    FormReadOptions read;
    read.fileName = BaseName(path);
    session->root_ = ReadForm(*session->diskBytes_, read).root;
    // Later code casts the root to TControl without a check, so any other root is turned away
    // here.
    if (dynamic_cast<TControl*>(session->root_.get()) == nullptr)
      throw Exception(read.fileName + ": the root " + Quoted(session->root_->Name()) + " is no control");
  } else {
    // A new form exists only in memory until it is saved. It gets a page to work on if the page
    // class is registered, and stays empty otherwise.
    auto form = std::make_unique<TForm>();
    form->SetName("Form1");
    std::unique_ptr<TComponent> page = CreateComponentByName("TCVPage");
    if (page) {
      page->SetName("CVPage1");
      // Owning and holding are separate relations: InsertComponent makes the form the owner that
      // frees the page, and SetParent makes the page its child in the visual tree.
      auto* control = static_cast<TControl*>(form->InsertComponent(std::move(page)));
      control->SetParent(form.get());
    }
    session->root_ = std::move(form);
  }
  // Must come before Rebuild, whose node records take their ids from the maps filled here.
  session->RegisterTree(*session->root_, {});
  const std::optional<std::string> recovery = ReadFileIfExists(session->RecoveryPath());
  if (recovery) {
    struct stat st {};
    ::stat(session->RecoveryPath().c_str(), &st);
    // The recovery text is only offered, not applied. As long as the offer stands, neither Save
    // nor WriteRecovery touches the file it came from.
    session->offer_ = RecoveryOffer{IsoTime(st.st_mtime)};
    session->offerText_ = *recovery;
  }
  session->Rebuild();
  return session;
}

// Starts the picture and the reported state anew. With nodes_ empty, AfterChange takes every
// component for a new one, reports it and paints its place.
void DesignSession::Rebuild() {
  surface_ = std::make_unique<DesignSurface>(static_cast<TControl&>(*root_));
  nodes_.clear();
  AnswerInFullBefore(revision_);
  tileRevisions_.assign(static_cast<std::size_t>(surface_->Columns() * surface_->Rows()), revision_);
  AfterChange({});
}

void DesignSession::AnswerInFullBefore(std::uint64_t revision) {
  // The limit only ever rises. A client whose last revision lies below it gets a full answer from
  // ChangesSince.
  fullRevision_ = std::max(fullRevision_, revision);
  removals_.ForgetUpTo(fullRevision_); // no client is told of these any more
}

// --- Ids -----------------------------------------------------------------------------------

void DesignSession::Register(TComponent& component, ComponentId id) {
  // An id of 0 asks for a fresh one. A given id is kept, and the counter moves past it so that no
  // later component gets the same: registering 12 while nextId_ is 5 makes the next fresh id 13.
  if (id == 0) id = nextId_++;
  nextId_ = std::max(nextId_, id + 1);
  byId_[id] = &component;
  idOf_[&component] = id;
}

// Pairs ids with components by their position in the tree. Components beyond the end of the list
// get fresh ids, so an empty list numbers the whole tree anew.
void DesignSession::RegisterTree(TComponent& top, const std::vector<ComponentId>& ids) {
  const std::vector<TComponent*> order = TreeOrder(top);
  for (std::size_t i = 0; i < order.size(); ++i) Register(*order[i], i < ids.size() ? ids[i] : 0);
}

// Must run while the components are alive, since it walks them to find their entries. Afterwards
// the maps hold no pointer to what is about to be freed.
void DesignSession::Unregister(TComponent& top) {
  for (TComponent* c : TreeOrder(top)) {
    auto it = idOf_.find(c);
    if (it == idOf_.end()) continue;
    byId_.erase(it->second);
    idOf_.erase(it);
  }
}

// Parents come before their children and siblings keep their order: A holding B and C, with D
// inside B, gives A, B, D, C. Children are pushed last to first so that the first is popped first.
// The stored ids of subtrees depend on this order, so changing it here changes it for undo as
// well.
std::vector<TComponent*> DesignSession::TreeOrder(TComponent& top) const {
  std::vector<TComponent*> order;
  std::vector<TComponent*> stack{&top};
  while (!stack.empty()) {
    TComponent* c = stack.back();
    stack.pop_back();
    order.push_back(c);
    if (auto* parent = dynamic_cast<TWinControl*>(c)) {
      const auto& children = parent->ControlList();
      for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
  }
  return order;
}

std::vector<ComponentId> DesignSession::IdsOf(const std::vector<TComponent*>& components) const {
  std::vector<ComponentId> ids;
  ids.reserve(components.size());
  for (const TComponent* c : components) ids.push_back(IdOf(*c));
  return ids;
}

// 0 stands for a component that is not registered.
ComponentId DesignSession::IdOf(const TComponent& component) const {
  auto it = idOf_.find(&component);
  return it == idOf_.end() ? 0 : it->second;
}

TComponent* DesignSession::Find(ComponentId id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

// An unknown id and a component that is no control raise the same error. The reference lasts only
// until the component is deleted or the tree replaced, so operations look it up again each time.
TControl& DesignSession::Control(ComponentId id) const {
  auto* control = dynamic_cast<TControl*>(Find(id));
  if (control == nullptr) throw EDesignNotFound("no component with id " + IntToStr(id));
  return *control;
}

TWinControl& DesignSession::Container(ComponentId id) const {
  auto* container = dynamic_cast<TWinControl*>(&Control(id));
  if (container == nullptr) throw EDesignRefused(Quoted(Find(id)->Name()) + " cannot hold other components");
  return *container;
}

// The listed components without those inside another listed one, in tree order.
std::vector<TControl*> DesignSession::TopLevel(const std::vector<ComponentId>& ids) const {
  // Every id is checked before anything else happens, and the set folds repeated ids into one.
  std::unordered_set<const TControl*> listed;
  for (ComponentId id : ids) listed.insert(&Control(id));
  std::vector<TControl*> top;
  for (TComponent* c : TreeOrder(*root_)) {
    auto* control = static_cast<TControl*>(c);
    if (listed.count(control) == 0) continue;
    bool inside = false;
    // Looks at all the ancestors and not just the parent, so a component counts as inside even
    // when unlisted containers lie between it and the listed one.
    for (const TControl* p = control->Parent(); p != nullptr && !inside; p = p->Parent()) inside = listed.count(p) != 0;
    if (!inside) top.push_back(control);
  }
  return top;
}

// --- Names and places ----------------------------------------------------------------------

bool DesignSession::NameTaken(std::string_view name, const TComponent* except) const {
  // The root is compared on its own because it is not among the components it owns. Case is
  // ignored, and `except` lets a component change just the case of its own name, as from "title"
  // to "Title".
  if (SameText(root_->Name(), name) && root_.get() != except) return true;
  const TComponent* owned = root_->FindComponent(name);
  return owned != nullptr && owned != except;
}

// The base with the first number from 1 that makes a free name, found in one pass over the
// names: trying the numbers one at a time searched the form once for each of them.
std::string DesignSession::NewName(std::string_view className) const {
  const std::string base = NameBase(className);
  // With every name taken by a number, one past their count is still free.
  const auto bound = static_cast<std::size_t>(root_->ComponentCount()) + 2;
  // At most ComponentCount() + 1 names are noted, the owned ones and the root's, while the numbers
  // 1 to ComponentCount() + 2 are open. One of them is therefore free, and the search at the end
  // stays inside the vector.
  std::vector<bool> numbered(bound + 1, false);
  auto note = [&](std::string_view name) {
    if (name.size() <= base.size() || !SameText(name.substr(0, base.size()), base)) return;
    const std::string_view digits = name.substr(base.size());
    // "Label01" does not occupy "Label1", because the two are different names.
    if (digits.front() == '0') return; // no number is written with a leading zero
    std::size_t n = 0;
    for (const char d : digits) {
      if (d < '0' || d > '9') return;
      n = n * 10 + static_cast<std::size_t>(d - '0');
      // A number above the bound cannot be the first free one. Leaving here also keeps a long run
      // of digits from overflowing n.
      if (n > bound) return;
    }
    numbered[n] = true;
  };
  note(root_->Name());
  for (int i = 0; i < root_->ComponentCount(); ++i) note(root_->Components(i)->Name());
  // With Label1, Label2 and Label4 on the form, the search stops at 3 and gives "Label3".
  std::size_t n = 1;
  while (numbered[n]) ++n;
  return base + IntToStr(static_cast<std::int64_t>(n));
}

// The root's own Left and Top are left out, since its top left corner is the surface's origin. The
// sums are 64 bits wide, so deep nesting with extreme positions saturates at the end instead of
// overflowing on the way.
TPoint DesignSession::SurfaceOrigin(const TControl& control) const {
  long long x = 0;
  long long y = 0;
  for (const TControl* c = &control; c != nullptr && c != root_.get(); c = c->Parent()) {
    x += c->Left();
    y += c->Top();
  }
  return {Saturate(x), Saturate(y)};
}

// The deepest control that accepts controls on the path to the topmost control under `at`.
TWinControl* DesignSession::DropTarget(TPoint at) const {
  auto* current = static_cast<TControl*>(root_.get());
  // The root is the answer when nothing better lies under the point, even if it does not accept
  // controls itself.
  TWinControl* target = dynamic_cast<TWinControl*>(current);
  long long ox = 0;
  long long oy = 0;
  while (auto* parent = dynamic_cast<TWinControl*>(current)) {
    // The descent goes on through containers that do not accept controls, and `target` keeps the
    // last one that does.
    if (parent->ControlStyle().Contains(csAcceptsControls)) target = parent;
    TControl* hit = nullptr;
    const auto& children = parent->ControlList();
    // Later siblings are painted over earlier ones, so the search runs from the last child and
    // takes the first that holds the point.
    for (auto it = children.rbegin(); it != children.rend() && hit == nullptr; ++it) {
      const long long left = ox + (*it)->Left();
      const long long top = oy + (*it)->Top();
      if (at.X >= left && at.Y >= top && at.X < left + (*it)->Width() && at.Y < top + (*it)->Height()) hit = *it;
    }
    if (hit == nullptr) break;
    ox += hit->Left();
    oy += hit->Top();
    current = hit;
  }
  return target;
}

// --- Running commands ----------------------------------------------------------------------

template <class F>
void DesignSession::Command(std::string label, F&& build) {
  auto step = std::make_unique<Step>();
  step->label = std::move(label);
  created_.clear();
  // Takes back what has been recorded so far. A build callback must therefore record each change
  // it makes, or undo it by itself before it throws, or the change would outlive the refused
  // command.
  auto revert = [&] { ApplyAll(step->ops, false); };
  try {
    build(*step);
  } catch (...) {
    revert();
    created_.clear();
    throw;
  }
  // A command that changed nothing leaves no step, and the redo list and the revision stay as they
  // were.
  if (step->ops.empty()) return;
  std::vector<ComponentId> touched;
  for (const Op& op : step->ops) touched.push_back(TouchedId(op));
  // Raised before AfterChange, which stamps everything it finds changed with this number.
  ++revision_;
  try {
    AfterChange(touched);
  } catch (const ERasterError& e) {
    // The picture the change would need cannot be made: the change is refused.
    revert();
    // AfterChange raises before it replaces the reported nodes or the tile revisions, so after the
    // revert the old revision number describes the form again.
    created_.clear();
    if (!surface_) AfterChange({}); // the tree was replaced and is back: show it again
    --revision_;
    throw EDesignRefused(e.Message());
  }
  step->serial = nextSerial_++;
  undo_.push_back(std::move(step));
  // The undone steps were recorded against a form that this change has altered, so they can no
  // longer be replayed.
  redo_.clear();
}

void DesignSession::Record(Step& step, Op op) { step.ops.push_back(std::move(op)); }

// Carries out one record in either direction. Everything is looked up by id and path at this
// moment, since the objects may have been recreated after the record was made.
void DesignSession::Apply(Op& op, bool forward) {
  std::visit(
      [&](auto& o) {
        using T = std::decay_t<decltype(o)>;
        if constexpr (std::is_same_v<T, ops::SetBounds>) {
          SetBoundsOf(Control(o.id), forward ? o.after : o.before);
        } else if constexpr (std::is_same_v<T, ops::Values>) {
          // Values go back in reverse order, so one whose writer affects another is undone after
          // the change that followed it.
          TComponent& c = Control(o.id);
          if (forward)
            for (const ValueChange& v : o.changes) WritePropertyValue(ResolvePropertyPath(c, v.path), v.after);
          else
            for (auto it = o.changes.rbegin(); it != o.changes.rend(); ++it)
              WritePropertyValue(ResolvePropertyPath(c, it->path), it->before);
        } else if constexpr (std::is_same_v<T, ops::Collection>) {
          PropertyTarget target = ResolvePropertyPath(Control(o.id), o.path);
          WriteCollectionValues(dynamic_cast<TCollection&>(target.property->getObject(*target.object)),
                                forward ? o.after : o.before);
        } else if constexpr (std::is_same_v<T, ops::Rename>) {
          Control(o.id).SetName(forward ? o.after : o.before);
        } else if constexpr (std::is_same_v<T, ops::Order>) {
          TControl& c = Control(o.id);
          c.Parent()->SetControlIndex(c, forward ? o.after : o.before);
        } else if constexpr (std::is_same_v<T, ops::Reparent>) {
          // The parent comes first, because the index counts among the new parent's children. The
          // bounds come last, so they stand whatever joining the parent did to the place.
          TControl& c = Control(o.id);
          TWinControl& parent = Container(forward ? o.toParent : o.fromParent);
          c.SetParent(&parent);
          parent.SetControlIndex(c, forward ? o.toIndex : o.fromIndex);
          SetBoundsOf(c, forward ? o.toBounds : o.fromBounds);
        } else if constexpr (std::is_same_v<T, ops::Subtree>) {
          // Redoing an insertion and undoing a deletion both read the text; the other two cases
          // remove the subtree.
          if (o.insert == forward) {
            FormFragmentResult result = ReadFormFragment(o.text, *root_, Container(o.parent), o.index);
            RegisterTree(*result.components.front(), o.ids);
          } else {
            TControl& top = Control(o.ids.front());
            // The order is taken and the ids dropped while the objects live. Deleting in reverse
            // order frees children before the parent that holds them.
            std::vector<TComponent*> order = TreeOrder(top);
            Unregister(top);
            for (auto it = order.rbegin(); it != order.rend(); ++it) root_->DeleteComponent(*it);
          }
        } else if constexpr (std::is_same_v<T, ops::Root>) {
          // Read before anything is dropped: if the text does not parse, the present tree and its
          // ids stay as they are.
          std::unique_ptr<TComponent> root = ReadForm(forward ? o.afterText : o.beforeText).root;
          Unregister(*root_);
          root_ = std::move(root);
          RegisterTree(*root_, forward ? o.afterIds : o.beforeIds);
          // The surface refers to the old root, so it goes too. AfterChange takes a missing
          // surface as the sign that the whole tree was replaced.
          surface_.reset();
        }
      },
      op.change);
}

namespace {

// Operations of one kind that follow each other can be done together. None marks those that are
// applied singly.
enum class RunKind { None, Insert, Remove, Reparent };

RunKind KindOf(const DesignSession::Op& op, bool forward) {
  if (const auto* subtree = std::get_if<ops::Subtree>(&op.change)) return subtree->insert == forward ? RunKind::Insert : RunKind::Remove;
  return std::holds_alternative<ops::Reparent>(op.change) ? RunKind::Reparent : RunKind::None;
}

} // namespace

// Has the same effect as applying the records one by one, but hands runs of insertions, removals
// and changes of parent to batch methods, so the children of a large container are not shifted
// once for every record.
void DesignSession::ApplyAll(std::vector<Op>& ops, bool forward) {
  std::vector<Op*> order;
  order.reserve(ops.size());
  for (Op& op : ops) order.push_back(&op);
  // Pointers are reversed, not the records, so the step keeps its order for the next replay.
  if (!forward) std::reverse(order.begin(), order.end());
  for (std::size_t first = 0; first < order.size();) {
    const RunKind kind = KindOf(*order[first], forward);
    // A run ends at the first record of another kind, so nothing is carried past a record it may
    // depend on. Undoing two moves to a new parent followed by a property change applies the
    // property change alone and then both moves as one run.
    std::size_t end = first + 1;
    if (kind != RunKind::None)
      while (end < order.size() && KindOf(*order[end], forward) == kind) ++end;
    const std::span<Op* const> run(order.data() + first, end - first);
    if (run.size() == 1 || kind == RunKind::None)
      Apply(*order[first], forward);
    else if (kind == RunKind::Insert)
      InsertSubtrees(run, forward);
    else if (kind == RunKind::Remove)
      RemoveSubtrees(run, forward);
    else
      MoveBetweenParents(run, forward);
    first = end;
  }
}

// Subtrees going into one parent are read as one text at its end, the texts of all the
// parents together, and then placed where each would have gone.
void DesignSession::InsertSubtrees(std::span<Op* const> run, bool) {
  // Neighbouring records with the same parent. Its components stand in the run at `first` up to
  // but not including `end`.
  struct Group {
    TWinControl* parent;
    std::size_t first, end; // its records in the run
    std::size_t count;      // the parent's children before the group joins them
    std::vector<std::size_t> final;
    std::string text;
  };
  std::vector<Group> groups;
  // Ids that will exist once the waiting texts are read. A record whose parent is among them
  // cannot look that parent up yet.
  std::unordered_set<ComponentId> brought;                  // by the groups not read yet
  std::unordered_map<const TWinControl*, std::size_t> joins; // what they add to each parent
  // The groups' texts are read at once, so the form's names are learnt once for all of them,
  // and each group's components are then put where each would have gone.
  auto readGroups = [&] {
    std::vector<FormFragmentPlace> places;
    for (const Group& g : groups) places.push_back({g.text, g.parent, static_cast<int>(g.count)});
    std::vector<FormFragmentResult> results = ReadFormFragments(places, *root_);
    for (std::size_t k = 0; k < groups.size(); ++k) {
      const Group& g = groups[k];
      std::vector<TControl*> joining;
      for (std::size_t i = g.first; i < g.end; ++i) {
        // Each record's text holds one top component, so the results pair with the records by
        // position, and each subtree gets its recorded ids back.
        TComponent& top = *results[k].components[i - g.first];
        RegisterTree(top, std::get<ops::Subtree>(run[i]->change).ids);
        joining.push_back(static_cast<TControl*>(&top));
      }
      // Components of later groups for the same parent may already stand behind these. They stay
      // there, because the order lists only the first children up to the end of this group.
      if (const std::vector<TControl*> order = ChildrenWith(*g.parent, g.count, joining, g.final); !order.empty())
        g.parent->SetControlsIndex(order, 0);
    }
    // Starts a new batch. From here on the parents' child counts include what was read, so the
    // pending numbers must not be added again.
    groups.clear();
    brought.clear();
    joins.clear();
  };
  for (std::size_t first = 0; first < run.size();) {
    const ComponentId parentId = std::get<ops::Subtree>(run[first]->change).parent;
    std::size_t end = first + 1;
    while (end < run.size() && std::get<ops::Subtree>(run[end]->change).parent == parentId) ++end;
    // A parent that a group not read yet brings exists only once that group is read.
    if (brought.contains(parentId)) readGroups();
    // Raises when the id is unknown, which is why the groups that bring this parent have to be
    // read first.
    TWinControl& parent = Container(parentId);
    std::size_t& joined = joins[&parent];
    // Counts the children there are and those still waiting: a parent with 3 children and a
    // waiting group of 2 makes this group start from 5.
    const std::size_t count = static_cast<std::size_t>(parent.ControlCount()) + joined;
    std::vector<int> indexes;
    std::string text;
    for (std::size_t i = first; i < end; ++i) {
      const auto& o = std::get<ops::Subtree>(run[i]->change);
      indexes.push_back(o.index);
      text += o.text;
      brought.insert(o.ids.begin(), o.ids.end());
    }
    // FinalIndexes checks the indexes here, before this group's text is read.
    groups.push_back({&parent, first, end, count, FinalIndexes(count, indexes), std::move(text)});
    joined += end - first;
    first = end;
  }
  if (!groups.empty()) readGroups();
}

// The subtrees leave their parents from the end and are freed by one pass over the owner's
// components.
void DesignSession::RemoveSubtrees(std::span<Op* const> run, bool) {
  // Every top is looked up before the first one goes, since removing a subtree takes its ids out
  // of the maps.
  std::vector<TControl*> tops;
  std::unordered_set<const TControl*> listed;
  for (Op* op : run) {
    TControl& top = Control(std::get<ops::Subtree>(op->change).ids.front());
    tops.push_back(&top);
    listed.insert(&top);
  }
  // A top inside another one goes with it.
  std::erase_if(tops, [&](const TControl* top) {
    for (const TControl* p = top->Parent(); p != nullptr; p = p->Parent())
      if (listed.count(p) != 0) return true;
    return false;
  });
  // The vector keeps the parents in the order first met, as the map has no order of its own.
  std::vector<TWinControl*> parents;
  std::unordered_map<TWinControl*, std::vector<TControl*>> leaving;
  for (TControl* top : tops) {
    std::vector<TControl*>& list = leaving[top->Parent()];
    if (list.empty()) parents.push_back(top->Parent());
    list.push_back(top);
  }
  // Detaching keeps the subtrees whole, so TreeOrder can still list what each of them holds
  // afterwards.
  for (TWinControl* parent : parents) TakeOut(*parent, leaving[parent]);
  std::vector<TComponent*> doomed;
  for (TControl* top : tops) {
    const std::vector<TComponent*> order = TreeOrder(*top);
    Unregister(*top);
    // Reversed so that children are freed before the parents that hold them.
    doomed.insert(doomed.end(), order.rbegin(), order.rend());
  }
  root_->DeleteComponents(doomed);
}

// Components leave their parents from the end, join their new parents at the end and are then
// placed where each would have gone, one after the other. Where a parent both gives and takes,
// or a component moves twice, the records are applied one by one.
void DesignSession::MoveBetweenParents(std::span<Op* const> run, bool forward) {
  struct Item {
    TControl* control;
    TWinControl* to;
    int index;
    Bounds bounds;
  };
  std::vector<Item> items;
  std::unordered_set<const TControl*> seen;
  std::unordered_set<const TWinControl*> sources;
  // Stays true only while the moves are independent: each component has a parent, appears once,
  // and goes to a parent that loses nothing in this run. Otherwise an index could depend on a move
  // made halfway through.
  bool together = true;
  for (Op* op : run) {
    const auto& o = std::get<ops::Reparent>(op->change);
    TControl& c = Control(o.id);
    items.push_back({&c, &Container(forward ? o.toParent : o.fromParent), forward ? o.toIndex : o.fromIndex,
                     forward ? o.toBounds : o.fromBounds});
    together = together && c.Parent() != nullptr && seen.insert(&c).second;
    // Filled for all records first, because a later record may take from the parent that an
    // earlier one moves into.
    sources.insert(c.Parent());
  }
  for (const Item& item : items) together = together && sources.count(item.to) == 0;
  if (!together) {
    for (Op* op : run) Apply(*op, forward);
    return;
  }
  struct Target {
    std::size_t count;
    std::vector<int> indexes;
    std::vector<TControl*> joining;
    std::vector<std::size_t> final;
  };
  std::vector<TWinControl*> targets;
  std::unordered_map<TWinControl*, Target> joins;
  std::vector<TWinControl*> parents;
  std::unordered_map<TWinControl*, std::vector<TControl*>> leaving;
  for (const Item& item : items) {
    auto [target, added] = joins.try_emplace(item.to);
    if (added) {
      targets.push_back(item.to);
      // Taken before anything moves. No target loses children here, so the joining controls will
      // stand directly behind this many.
      target->second.count = static_cast<std::size_t>(item.to->ControlCount());
    }
    target->second.indexes.push_back(item.index);
    target->second.joining.push_back(item.control);
    std::vector<TControl*>& list = leaving[item.control->Parent()];
    if (list.empty()) parents.push_back(item.control->Parent());
    list.push_back(item.control);
  }
  // All indexes are checked before the first control leaves its parent, so a wrong one raises with
  // the tree still whole.
  for (TWinControl* to : targets) {
    Target& target = joins[to];
    target.final = FinalIndexes(target.count, target.indexes);
  }
  for (TWinControl* parent : parents) TakeOut(*parent, leaving[parent]);
  // Controls join in the order of the records, the order in which `joining` and `final` were
  // filled.
  for (const Item& item : items) item.control->SetParent(item.to);
  for (TWinControl* to : targets) {
    const Target& target = joins[to];
    if (const std::vector<TControl*> order = ChildrenWith(*to, target.count, target.joining, target.final); !order.empty())
      to->SetControlsIndex(order, 0);
  }
  // Done last, after the changes of parent, as in Apply.
  for (const Item& item : items) SetBoundsOf(*item.control, item.bounds);
}

// Compares every component's record with the last one reported, repaints what changed and
// keeps the change log.
void DesignSession::AfterChange(const std::vector<ComponentId>& touched) {
  if (!surface_) {
    // The tree was replaced: everything is new.
    auto surface = std::make_unique<DesignSurface>(static_cast<TControl&>(*root_));
    // Stored only once it has been built. If the constructor raises, surface_ stays empty and
    // Command knows that it must show the restored tree again.
    surface_ = std::move(surface);
    nodes_.clear();
    AnswerInFullBefore(revision_);
    tileRevisions_.assign(static_cast<std::size_t>(surface_->Columns() * surface_->Rows()), revision_);
  }

  std::unordered_map<ComponentId, NodeState> now;
  now.reserve(byId_.size());
  std::vector<ComponentId> order;
  std::vector<TRect> dirty;
  auto* root = static_cast<TControl*>(root_.get());
  // The root starts with no limit on what is visible; each component then narrows the area for
  // those inside it.
  const TRect everything{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
  // A component still to be visited, with its place on the surface and the part of the surface its
  // ancestors leave visible.
  struct Pending {
    TControl* control;
    ComponentId parent;
    int index;
    long long x, y;
    TRect clip;
  };
  std::vector<Pending> stack{{root, 0, 0, 0, 0, everything}};
  while (!stack.empty()) {
    const Pending p = stack.back();
    stack.pop_back();
    TControl& c = *p.control;
    NodeState state;
    DesignNode& node = state.node;
    node.id = IdOf(c);
    node.name = c.Name();
    node.className = std::string(c.GetClassInfo().name);
    node.parent = p.parent;
    node.index = p.index;
    node.left = c.Left();
    node.top = c.Top();
    node.width = c.Width();
    node.height = c.Height();
    // The root's own Left and Top do not count: the surface begins at its corner.
    node.x = &c == root ? 0 : Saturate(p.x);
    node.y = &c == root ? 0 : Saturate(p.y);
    node.container = c.ControlStyle().Contains(csAcceptsControls);
    // A root without width or height does not clip, or nothing inside it would count as visible.
    const bool whole = &c == root && (c.Width() <= 0 || c.Height() <= 0);
    state.visible = whole ? p.clip
                          : Intersect(p.clip, {node.x, node.y, Saturate(p.x + static_cast<long long>(c.Width())),
                                               Saturate(p.y + static_cast<long long>(c.Height()))});
    order.push_back(node.id);
    if (c.NeedsRepaint()) dirty.push_back(state.visible);
    if (auto* parent = dynamic_cast<TWinControl*>(&c)) {
      const auto& children = parent->ControlList();
      // Pushed last to first, so `order` comes out in the same order as TreeOrder.
      for (int i = static_cast<int>(children.size()) - 1; i >= 0; --i) {
        TControl* child = children[static_cast<std::size_t>(i)];
        const long long cx = (&c == root ? 0 : p.x) + child->Left();
        const long long cy = (&c == root ? 0 : p.y) + child->Top();
        stack.push_back({child, node.id, i, cx, cy, state.visible});
      }
    }
    now.emplace(node.id, std::move(state));
  }

  // Components the last report did not have, whether new or brought back by undo. They are struck
  // from the removal log below, so a client is not told that a component is gone when it is there
  // again.
  std::vector<ComponentId> returned;
  for (auto& [id, state] : now) {
    auto old = nodes_.find(id);
    if (old == nodes_.end()) {
      returned.push_back(id);
      state.revision = revision_;
      dirty.push_back(state.visible);
    } else if (old->second.node != state.node || old->second.visible != state.visible) {
      state.revision = revision_;
      // An index that moved because a sibling came or went keeps the siblings' order, so
      // their pixels; a command that reorders touches the component it moves.
      DesignNode unmoved = old->second.node;
      // Inserting a sibling at 0 turns index 1 into 2. The component gets the new revision, so
      // clients learn its index, but if nothing else differs its pixels are not painted again.
      unmoved.index = state.node.index;
      if (unmoved != state.node || old->second.visible != state.visible) {
        // Both places need painting: the old one to show what lay beneath, the new one to show the
        // component.
        dirty.push_back(old->second.visible);
        dirty.push_back(state.visible);
      }
    } else {
      // Nothing changed, so it keeps the revision at which it last did, and ChangesSince leaves it
      // out for clients that have seen it.
      state.revision = old->second.revision;
    }
  }
  std::vector<ComponentId> gone;
  for (const auto& [id, state] : nodes_)
    if (now.count(id) == 0) {
      gone.push_back(id);
      dirty.push_back(state.visible);
    }
  // A changed caption or colour shows in no field of the node, so the components the command names
  // are stamped and painted even when their records are equal.
  for (ComponentId id : touched) {
    auto it = now.find(id);
    if (it == now.end()) continue;
    it->second.revision = revision_;
    dirty.push_back(it->second.visible);
  }
  dirty.erase(std::remove_if(dirty.begin(), dirty.end(), Empty), dirty.end());

  // May raise ERasterError before anything below has changed.
  const std::vector<int> changedTiles = surface_->Repaint(dirty);
  for (ComponentId id : returned) removals_.Returned(id);
  for (ComponentId id : gone) removals_.Removed(id, revision_);
  // The tile grid itself may have changed, so old tile numbers mean nothing any more: all tiles
  // count as new and every older client is answered in full.
  if (surface_->Resized()) {
    AnswerInFullBefore(revision_);
    tileRevisions_.assign(static_cast<std::size_t>(surface_->Columns() * surface_->Rows()), revision_);
  } else {
    for (int tile : changedTiles) tileRevisions_[static_cast<std::size_t>(tile)] = revision_;
  }
  nodes_ = std::move(now);
  // A client that missed more removals than the tree has components costs about as much
  // answered in full, so the log keeps twice that at most (with a margin for small trees)
  // however long the session runs; a cut keeps the newest `keep`, so the next one comes only
  // after as many removals again.
  const std::size_t keep = nodes_.size() + kRemovalsBeyondTree;
  // With `keep` at 100 the log is cut when it reaches 201 entries, down to the newest 100. Clients
  // older than the cut would miss removals, so the revision that KeepNewest returns becomes the
  // limit for full answers.
  if (removals_.Size() > 2 * keep) AnswerInFullBefore(removals_.KeepNewest(keep));
  order_ = std::move(order);
  for (TComponent* c : TreeOrder(*root_)) static_cast<TControl*>(c)->Validate();

  std::vector<DesignWarning> warnings;
  for (const LayoutWarning& w : CheckLayout(*root))
    warnings.push_back({w.component ? IdOf(*w.component) : 0, std::string(LayoutWarningCode(w.kind)), w.message});
  // The list gets a new revision only when it differs, so clients are not sent the same warnings
  // after each change. The test for 0 stamps the first list even when it is empty.
  if (warnings != warnings_ || warningsRevision_ == 0) {
    warnings_ = std::move(warnings);
    warningsRevision_ = revision_;
  }
}

// --- Commands ------------------------------------------------------------------------------

ComponentId DesignSession::Place(std::string_view className, TPoint at, std::optional<TSize> size) {
  const ClassInfo* info = FindClass(className);
  // A class without a creator cannot be made by name and is reported like an unknown one.
  if (info == nullptr || info->create == nullptr) throw EDesignNotFound("no component class " + Quoted(className));
  ComponentId id = 0;
  const std::string name = NewName(info->name);
  Command("Place " + name, [&](Step& step) {
    TWinControl& parent = *DropTarget(at);
    std::unique_ptr<TComponent> created = info->create();
    auto* control = dynamic_cast<TControl*>(created.get());
    if (control == nullptr) throw EDesignRefused(Quoted(info->name) + " is no control");
    control->SetName(name);
    try {
      // Tried while `created` still owns the control, so a refusal frees it and leaves nothing in
      // the form.
      control->SetParent(&parent);
    } catch (const Exception& refusal) {
      throw EDesignRefused(refusal.Message());
    }
    root_->InsertComponent(std::move(created));
    const TPoint origin = SurfaceOrigin(parent);
    int width = control->Width();
    int height = control->Height();
    // A size counts only when both sides are positive; otherwise the control keeps the size its
    // constructor gave it.
    if (size && size->cx > 0 && size->cy > 0) {
      width = size->cx;
      height = size->cy;
    }
    // The point is given on the surface, but Left and Top count from the parent. A point at 50, 40
    // in a parent whose corner is at 20, 10 gives Left 30 and Top 30.
    control->SetBounds(Saturate(static_cast<long long>(at.X) - (&parent == root_.get() ? 0 : origin.X)),
                       Saturate(static_cast<long long>(at.Y) - (&parent == root_.get() ? 0 : origin.Y)), width, height);
    std::string text;
    try {
      text = WriteForm(*control);
    } catch (const EFormWriteError& e) {
      // Nothing is recorded yet, so Command's revert would not remove the control; it has to go
      // here.
      root_->DeleteComponent(control);
      throw EDesignRefused(e.Message());
    }
    Register(*control, 0);
    id = IdOf(*control);
    // The control is already in place; the record describes it so that undo can remove it and redo
    // can read it back under the same id.
    Record(step, {ops::Subtree{true, IdOf(parent), parent.IndexOfControl(*control), std::move(text), {id}}});
    created_ = {id};
  });
  return id;
}

void DesignSession::Move(const std::vector<MoveItem>& items, ComponentId parentId, std::string_view gesture) {
  if (items.empty()) return;
  std::vector<ComponentId> ids;
  for (const MoveItem& item : items) {
    // All ids are checked first, so a wrong one is refused before any component has moved.
    if (&Control(item.id) == root_.get()) throw EDesignRefused("the host window cannot be moved");
    ids.push_back(item.id);
  }
  // A move that goes on with the same gesture joins the step before it.
  if (!gesture.empty() && parentId == 0 && redo_.empty() && !undo_.empty()) {
    Step& last = *undo_.back();
    // The same gesture must move the same components in the same order. A step that was just saved
    // is not extended, since its serial would change and undo could no longer return to the saved
    // state.
    if (last.gesture == gesture && last.gestureIds == ids && last.serial != savedSerial_) {
      std::vector<Bounds> before;
      for (std::size_t i = 0; i < items.size(); ++i) {
        // Holds because only a step made without a new parent gets a gesture, and such a step has
        // one SetBounds per item.
        auto& op = std::get<ops::SetBounds>(last.ops[i].change);
        TControl& c = Control(op.id);
        before.push_back(op.after);
        SetBoundsOf(c, {items[i].left, items[i].top, items[i].width, items[i].height});
        // Only `after` changes. A drag from 0 over 8 to 16 is one step, and undoing it goes back
        // to 0.
        op.after = BoundsOf(c);
      }
      ++revision_;
      try {
        AfterChange({});
      } catch (const ERasterError& e) {
        // Does what Command's revert does, but only back to the previous move of the gesture,
        // since the step itself stays in the history.
        for (std::size_t i = 0; i < items.size(); ++i) {
          auto& op = std::get<ops::SetBounds>(last.ops[i].change);
          op.after = before[i];
          SetBoundsOf(Control(op.id), op.after);
        }
        --revision_;
        throw EDesignRefused(e.Message());
      }
      // The form differs from the state the old number stood for, so Modified and WriteRecovery
      // must see a new one.
      last.serial = nextSerial_++;
      return;
    }
  }
  Command(StepLabel("Move", items.size(), Control(items.front().id).Name()), [&](Step& step) {
    TWinControl* parent = parentId != 0 ? &Container(parentId) : nullptr;
    // The components that change parent, each once, checked before anything moves: no check
    // depends on the components moved before it.
    std::vector<bool> moving(items.size(), false);
    if (parent != nullptr) {
      std::unordered_set<const TControl*> seen;
      for (std::size_t i = 0; i < items.size(); ++i) {
        TControl& c = Control(items[i].id);
        // A component already in the target parent is only given its new bounds. A repeated one
        // changes parent at its first entry and is then handled as a plain move.
        if (c.Parent() == parent || !seen.insert(&c).second) continue;
        moving[i] = true;
        bool inside = false;
        // True when the target lies inside the component being moved, or is that component.
        for (const TControl* p = parent; p != nullptr && !inside; p = p->Parent()) inside = p == &c;
        try {
          if (inside) c.SetParent(parent); // refuses with its own message, changing nothing
          parent->validateInsert(c);
        } catch (const Exception& refusal) {
          throw EDesignRefused(refusal.Message());
        }
      }
    }
    // Each record holds the index its component leaves and the one it joins at, as if they
    // moved one after the other.
    struct Source {
      std::unordered_map<const TControl*, std::size_t> index;
      PositionCounts left;
    };
    std::unordered_map<const TWinControl*, Source> sources;
    std::vector<Op> moves;
    std::vector<Op*> run;
    const int count = parent != nullptr ? parent->ControlCount() : 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (!moving[i]) continue;
      TControl& c = Control(items[i].id);
      TWinControl& from = *c.Parent();
      auto [found, added] = sources.try_emplace(&from, Source{{}, PositionCounts(static_cast<std::size_t>(from.ControlCount()))});
      Source& source = found->second;
      if (added) {
        const auto children = from.ControlList();
        for (std::size_t k = 0; k < children.size(); ++k) source.index.emplace(children[k], k);
      }
      const std::size_t index = source.index.at(&c);
      // Children A, B, C with A and C leaving: A leaves from 0, and C, at 2 in the original list,
      // leaves from 2 - 1 = 1 because A has gone before it.
      const int fromIndex = static_cast<int>(index) - source.left.Below(index);
      source.left.Add(index, 1);
      // Each component joins at the end, behind those moved before it. The target bounds are still
      // the old ones; the loop below puts in the real ones.
      moves.push_back({ops::Reparent{items[i].id, IdOf(from), parentId, fromIndex, count + static_cast<int>(moves.size()),
                                     BoundsOf(c), BoundsOf(c)}});
    }
    // Pointers are taken only now that the vector is complete, as growing it could move its
    // elements.
    for (Op& move : moves) run.push_back(&move);
    if (!run.empty()) MoveBetweenParents(run, true);
    std::size_t next = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
      const MoveItem& item = items[i];
      TControl& c = Control(item.id);
      const Bounds to{item.left, item.top, item.width, item.height};
      if (moving[i]) {
        // `moves` holds one record for each marked item, in item order, so counting along finds
        // the right one.
        Op& move = moves[next++];
        SetBoundsOf(c, to);
        std::get<ops::Reparent>(move.change).toBounds = BoundsOf(c);
        Record(step, std::move(move));
      } else {
        ops::SetBounds op{item.id, BoundsOf(c), {}};
        SetBoundsOf(c, to);
        op.after = BoundsOf(c);
        Record(step, {op});
      }
    }
    // A move into another parent opens no gesture, so the next move makes a step of its own.
    if (parent == nullptr && !gesture.empty()) {
      step.gesture = std::string(gesture);
      step.gestureIds = ids;
    }
  });
}

void DesignSession::Delete(const std::vector<ComponentId>& ids) {
  // A component inside another listed one goes with it and needs no record of its own.
  const std::vector<TControl*> top = TopLevel(ids);
  if (top.empty()) return;
  for (const TControl* c : top)
    if (c == root_.get()) throw EDesignRefused("the host window cannot be deleted");
  Command(StepLabel("Delete", top.size(), top.front()->Name()), [&](Step& step) {
    // Each record holds the index its component has when it goes, after those before it: a
    // parent's components come in its order, so one pass over its children finds them all.
    struct Scan {
      std::size_t at = 0;
      int gone = 0;
    };
    std::unordered_map<const TWinControl*, Scan> scans;
    std::vector<Op> records;
    for (TControl* c : top) {
      TWinControl& parent = *c->Parent();
      std::string text;
      try {
        // All texts are written before anything is removed, so a component that cannot be written
        // refuses the command with the form untouched.
        text = WriteForm(*c);
      } catch (const EFormWriteError& e) {
        throw EDesignRefused(e.Message());
      }
      Scan& scan = scans[&parent];
      const auto children = parent.ControlList();
      while (children[scan.at] != c) ++scan.at;
      // Deleting B and D from A, B, C, D records index 1 for B and 3 - 1 = 2 for D. Undo goes
      // backwards: D returns at 2 and then B at 1, which gives the old order.
      records.push_back({ops::Subtree{false, IdOf(parent), static_cast<int>(scan.at) - scan.gone++, std::move(text),
                                      IdsOf(TreeOrder(*c))}});
      ++scan.at;
    }
    // Uses the same path as redo, so the first deletion and a repeated one do the same thing.
    ApplyAll(records, true);
    for (Op& record : records) Record(step, std::move(record));
  });
}

void DesignSession::Order(ComponentId id, int index) {
  TControl& c = Control(id);
  if (c.Parent() == nullptr) throw EDesignRefused("the host window has no siblings");
  const int before = c.Parent()->IndexOfControl(c);
  if (index < 0 || index >= c.Parent()->ControlCount())
    throw EDesignRefused("index " + IntToStr(index) + " is outside 0 to " + IntToStr(c.Parent()->ControlCount() - 1));
  // The place it already has: no step, and the redo list survives.
  if (index == before) return;
  Command("Order " + c.Name(), [&](Step& step) {
    c.Parent()->SetControlIndex(c, index);
    Record(step, {ops::Order{id, before, index}});
  });
}

void DesignSession::Rename(ComponentId id, const std::string& name) {
  TControl& c = Control(id);
  if (!IsIdentifier(name)) throw EDesignRefused(Quoted(name) + " is no valid component name");
  if (NameTaken(name, &c)) throw EDesignRefused("a component named " + Quoted(name) + " already exists");
  // Tested exactly, after the test for taken names that ignores case, so a change of case alone is
  // still a rename.
  if (name == c.Name()) return;
  const std::string before = c.Name();
  Command("Rename " + before + " to " + name, [&](Step& step) {
    c.SetName(name);
    Record(step, {ops::Rename{id, before, name}});
  });
}

void DesignSession::SetValues(const std::vector<ComponentId>& ids, std::string_view path,
                              const std::function<PropertyValue(TComponent&)>& valueFor, Step& step) {
  for (ComponentId id : ids) {
    TComponent& c = Control(id);
    // When a later component lacks the property or refuses the value, the exception makes Command
    // take back the components already written.
    const PropertyTarget target = TargetOf(c, path);
    PropertyValue value;
    try {
      // Worked out for each component, since the same path can have another type or default in
      // another class.
      value = valueFor(c);
    } catch (const EPropertyValue& e) {
      throw EDesignRefused(e.Message());
    }
    // The whole component is compared, not just `path`, because a writer may alter other
    // properties, and undo must restore those as well.
    const auto before = Snapshot(c);
    try {
      WritePropertyValue(target, value);
    } catch (const Exception& refusal) {
      // Whatever the writer changed before it refused goes back.
      for (const ValueChange& v : Differences(before, Snapshot(c)))
        WritePropertyValue(ResolvePropertyPath(c, v.path), v.before);
      throw EDesignRefused(refusal.Message());
    }
    std::vector<ValueChange> changes = Differences(before, Snapshot(c));
    // Writing the value a property already has records nothing, so setting it on components that
    // all hold it leaves no step.
    if (!changes.empty()) Record(step, {ops::Values{id, std::move(changes)}});
  }
}

void DesignSession::SetProperty(const std::vector<ComponentId>& ids, std::string_view path, const DesignValue& value) {
  // The label below needs a first component.
  if (ids.empty()) return;
  Command(StepLabel("Set " + std::string(path) + " of", ids.size(), Control(ids.front()).Name()), [&](Step& step) {
    SetValues(ids, path, [&](TComponent& c) { return ParseDesignValue(*ResolvePropertyPath(c, path).property, value); }, step);
  });
}

void DesignSession::ResetProperty(const std::vector<ComponentId>& ids, std::string_view path) {
  if (ids.empty()) return;
  Command(StepLabel("Reset " + std::string(path) + " of", ids.size(), Control(ids.front()).Name()), [&](Step& step) {
    SetValues(ids, path, [&](TComponent& c) {
      std::optional<PropertyValue> value = defaults_.DefaultOf(c, path);
      // SetValues turns this into a refusal, as it does for a value that does not fit.
      if (!value) throw EPropertyValue(Quoted(path) + " has no default");
      return *value;
    }, step);
  });
}

void DesignSession::EditCollection(ComponentId id, std::string_view path, CollectionEdit edit, int index, int to) {
  TComponent& c = Control(id);
  const PropertyTarget target = TargetOf(c, path);
  if (target.property->type != PropertyType::Collection) throw EDesignRefused(Quoted(path) + " is no collection");
  auto& collection = dynamic_cast<TCollection&>(target.property->getObject(*target.object));
  auto check = [&](int i) {
    if (i < 0 || i >= collection.Count())
      throw EDesignRefused("item " + IntToStr(i) + " is outside 0 to " + IntToStr(collection.Count() - 1));
  };
  const char* verb = edit == CollectionEdit::Add ? "Add to " : edit == CollectionEdit::Delete ? "Delete from " : "Reorder ";
  Command(verb + std::string(path) + " of " + c.Name(), [&](Step& step) {
    // The contents are read before the edit. On undo the collection is emptied and filled again
    // from them.
    ops::Collection op{id, std::string(path), ReadCollectionValues(collection), {}};
    switch (edit) {
      case CollectionEdit::Add: collection.Add(); break;
      case CollectionEdit::Delete:
        check(index);
        collection.Delete(index);
        break;
      case CollectionEdit::Move: {
        check(index);
        check(to);
        // Leaves the callback without a record, so Command makes no step.
        if (index == to) return;
        CollectionValues values = op.before;
        auto first = values.begin();
        // `to` is the index the item has afterwards. Of A, B, C, D, moving 3 to 1 gives A, D, B,
        // C, and moving 0 to 2 gives B, C, A, D.
        if (to < index)
          std::rotate(first + to, first + index, first + index + 1);
        else
          std::rotate(first + index, first + index + 1, first + to + 1);
        WriteCollectionValues(collection, values);
        break;
      }
    }
    // Read back from the collection, so that redo gives an added item the values it was made with.
    op.after = ReadCollectionValues(collection);
    Record(step, {std::move(op)});
  });
}

std::string DesignSession::Copy(const std::vector<ComponentId>& ids) {
  std::string text;
  const std::vector<TControl*> top = TopLevel(ids);
  for (const TControl* c : top) {
    try {
      text += WriteForm(*c);
    } catch (const EFormWriteError& e) {
      throw EDesignRefused(e.Message());
    }
  }
  // Kept so that pasting this very text without naming a parent puts it back where it was copied
  // from. It is set only after every component could be written.
  lastCopyText_ = text;
  lastCopyParent_ = !top.empty() && top.front()->Parent() ? IdOf(*top.front()->Parent()) : 0;
  return text;
}

std::vector<ComponentId> DesignSession::PasteInto(std::string_view text, TWinControl& parent, std::optional<TPoint> at,
                                                  TPoint offset, Step& step) {
  // Taken before the text is read: the pasted components join at the end, the i-th at index + i.
  const int index = parent.ControlCount();
  FormFragmentOptions options;
  options.fileName = "clipboard";
  // Names are only taken while the text is read, never freed, so each class's search for a
  // free number goes on where its last one stopped instead of starting from 1 again.
  std::unordered_map<const ClassInfo*, std::int64_t> firstFree;
  options.renameTaken = [&firstFree](std::string_view, const ClassInfo& info, const corvane::NameTaken& taken) {
    const std::string base = NameBase(info.name);
    // `n` refers to the stored number and so remembers where the search stopped. After "Label3"
    // was given out, the next label starts at 3, finds it taken and tries 4.
    for (std::int64_t& n = firstFree.try_emplace(&info, 1).first->second;; ++n) {
      std::string name = base + IntToStr(n);
      if (!taken(name)) return name;
    }
  };
  FormFragmentResult result;
  try {
    result = ReadFormFragment(text, *root_, parent, index, options);
  } catch (const EFormError& e) {
    throw EDesignRefused(e.what());
  }
  std::vector<TControl*> top;
  for (TComponent* c : result.components) top.push_back(static_cast<TControl*>(c));
  TPoint shift = offset;
  if (at && !top.empty()) {
    long long minLeft = INT32_MAX;
    long long minTop = INT32_MAX;
    for (const TControl* c : top) {
      // The group moves as a whole, so that its leftmost and topmost edges meet the point. Lefts
      // of 10 and 40 pasted at 100 into a parent starting at 20 shift by 100 - 20 - 10 = 70, to 80
      // and 110; the first then lies at 100 on the surface.
      minLeft = std::min<long long>(minLeft, c->Left());
      minTop = std::min<long long>(minTop, c->Top());
    }
    const TPoint origin = &parent == root_.get() ? TPoint{} : SurfaceOrigin(parent);
    shift = {Saturate(at->X - origin.X - minLeft), Saturate(at->Y - origin.Y - minTop)};
  }
  // The fragment was read at its nesting depth, so its components write without error.
  std::vector<ComponentId> created;
  for (std::size_t i = 0; i < top.size(); ++i) {
    TControl& c = *top[i];
    if (shift != TPoint{})
      c.SetBounds(Saturate(static_cast<long long>(c.Left()) + shift.X), Saturate(static_cast<long long>(c.Top()) + shift.Y),
                  c.Width(), c.Height());
    RegisterTree(c, {});
    created.push_back(IdOf(c));
    // Written after the renaming and the shift, so redo brings back the final names and places
    // without working them out again.
    Record(step, {ops::Subtree{true, IdOf(parent), index + static_cast<int>(i), WriteForm(c), IdsOf(TreeOrder(c))}});
  }
  return created;
}

std::vector<ComponentId> DesignSession::Paste(std::string_view text, ComponentId parentId, std::optional<TPoint> at) {
  // A parent given by id wins. Next comes the source of the last copy if the text is that copy and
  // the parent still exists, and then the first page directly in the window, or the window itself.
  TWinControl* parent = nullptr;
  if (parentId != 0) {
    parent = &Container(parentId);
  } else if (!lastCopyText_.empty() && text == lastCopyText_ && Find(lastCopyParent_) != nullptr) {
    parent = &Container(lastCopyParent_);
  } else {
    auto* window = dynamic_cast<TWinControl*>(root_.get());
    parent = window;
    for (TControl* child : window->ControlList())
      if (auto* page = dynamic_cast<TCVComponent*>(child); page != nullptr && page->IsPage()) {
        parent = page;
        break;
      }
  }
  std::vector<ComponentId> created;
  Command("Paste", [&](Step& step) {
    created = PasteInto(text, *parent, at, {}, step);
    // The count and the first name are known only after the text has been read, so the label is
    // completed here.
    step.label = StepLabel("Paste", created.size(), created.empty() ? "" : Find(created.front())->Name());
  });
  // Set after Command, which clears the list when it starts.
  created_ = created;
  return created;
}

std::vector<ComponentId> DesignSession::Duplicate(const std::vector<ComponentId>& ids) {
  const std::vector<TControl*> top = TopLevel(ids);
  for (const TControl* c : top)
    if (c == root_.get()) throw EDesignRefused("the host window cannot be duplicated");
  std::vector<ComponentId> created;
  Command("Duplicate", [&](Step& step) {
    // Components that follow each other in one parent are read as one text: each read
    // learns every name of the form first, and copies read together name themselves as
    // copies read one after the other do.
    for (std::size_t first = 0; first < top.size();) {
      TWinControl& parent = *top[first]->Parent();
      std::string text;
      std::size_t end = first;
      // Only neighbours in the list with the same parent share a text. If a component inside an
      // unlisted container comes between two children of the window, that makes three groups.
      for (; end < top.size() && top[end]->Parent() == &parent; ++end) {
        try {
          text += WriteForm(*top[end]);
        } catch (const EFormWriteError& e) {
          throw EDesignRefused(e.Message());
        }
      }
      // The copies lie 8 to the right of and 8 below their originals, so they do not cover them
      // exactly.
      for (ComponentId id : PasteInto(text, parent, std::nullopt, {8, 8}, step)) created.push_back(id);
      first = end;
    }
    step.label = StepLabel("Duplicate", top.size(), top.front()->Name());
  });
  created_ = created;
  return created;
}

// Applies a step's records back (undo) or forward (redo), in the order that reverses or
// repeats them, and shows the result.
void DesignSession::Replay(Step& step, bool forward) {
  ApplyAll(step.ops, forward);
  std::vector<ComponentId> touched;
  for (const Op& op : step.ops) touched.push_back(TouchedId(op));
  created_.clear();
  // Undo raises the revision like any other change. Revisions order what clients have seen, while
  // serials mark states of the form.
  ++revision_;
  AfterChange(touched);
}

// Takes the last step of `from`, replays it and puts it on `to`.
bool DesignSession::Shift(std::vector<std::unique_ptr<Step>>& from, std::vector<std::unique_ptr<Step>>& to,
                          bool forward) {
  if (from.empty()) return false;
  std::unique_ptr<Step> step = std::move(from.back());
  from.pop_back();
  Replay(*step, forward);
  to.push_back(std::move(step));
  return true;
}

bool DesignSession::Undo() { return Shift(undo_, redo_, false); }

bool DesignSession::Redo() { return Shift(redo_, undo_, true); }

std::uint64_t DesignSession::CurrentSerial() const noexcept { return undo_.empty() ? 0 : undo_.back()->serial; }

// Saving at serial 3 and then editing gives 4, so the form is modified; undoing that edit leads
// back to 3 and it no longer is.
bool DesignSession::Modified() const noexcept { return CurrentSerial() != savedSerial_; }

// --- Saving and recovery -------------------------------------------------------------------

std::string DesignSession::FormText() const {
  try {
    return WriteForm(*root_);
  } catch (const EFormWriteError& e) {
    throw EDesignRefused(e.Message());
  }
}

void DesignSession::Save(bool force) {
  // Made before any file is touched, so a form that cannot be written leaves the file on disk as
  // it is.
  const std::string text = FormText();
  if (!force) {
    const std::optional<std::string> now = ReadFileIfExists(path_);
    // A file that has vanished does not stop the save. One that appeared after a new form was
    // opened does, because diskBytes_ is empty then and differs from any contents.
    if (now && now != diskBytes_)
      throw EChangedOnDisk(Quoted(BaseName(path_)) + " changed on disk since it was " + (diskBytes_ ? "read or saved" : "opened"));
  }
  WriteFile(path_, text);
  diskBytes_ = text;
  struct stat st {};
  // Read again because a first save has only just created the file, and later recovery copies take
  // their mode from it.
  if (::stat(path_.c_str(), &st) == 0) diskMode_ = st.st_mode & 07777;
  savedSerial_ = CurrentSerial();
  // An offered recovery file is older work that the user has not decided on: it stays.
  if (!offer_) {
    std::remove(RecoveryPath().c_str());
    recoveryHolds_.reset();
  }
}

// A hidden file beside the form: "Main" gives ".Main.recovery" and "forms/Main" gives
// "forms/.Main.recovery".
std::string DesignSession::RecoveryPath() const {
  const std::string dir = Directory(path_);
  return (path_.find('/') == std::string::npos ? std::string() : dir + "/") + "." + BaseName(path_) + ".recovery";
}

void DesignSession::WriteRecovery() {
  if (offer_) return;
  if (!Modified()) {
    // Nothing is left to recover, as after undoing back to the saved state. The file is removed
    // only if this session wrote it.
    if (recoveryHolds_) std::remove(RecoveryPath().c_str());
    recoveryHolds_.reset();
    return;
  }
  // The file already holds this very state, so repeated calls without an edit in between write
  // nothing.
  if (recoveryHolds_ == CurrentSerial()) return;
  WriteFile(RecoveryPath(), FormText());
  recoveryHolds_ = CurrentSerial();
}

void DesignSession::RestoreRecovery() {
  if (!offer_) throw EDesignRefused("there is no recovery file to restore");
  FormReadOptions read;
  read.fileName = BaseName(RecoveryPath());
  std::unique_ptr<TComponent> recovered;
  try {
    // Read once in advance, so that text that does not parse or has an unsuitable root is refused
    // before the form changes.
    recovered = ReadForm(offerText_, read).root;
  } catch (const EFormError& e) {
    throw EDesignRefused(e.what());
  }
  if (dynamic_cast<TControl*>(recovered.get()) == nullptr)
    throw EDesignRefused("the recovery file's root is no control");
  const std::string text = offerText_;
  Command("Restore the recovery file", [&](Step& step) {
    ops::Root op{FormText(), text, IdsOf(TreeOrder(*root_)), {}};
    // The new tree's ids are fresh ones, kept for redo.
    std::vector<TComponent*> order = TreeOrder(*recovered);
    // Apply reads the text once more, so the tree read above only tells how many ids are needed.
    // With nextId_ at 8 and three components they are 8, 9 and 10, and RegisterTree moves the
    // counter past them.
    for (std::size_t i = 0; i < order.size(); ++i) op.afterIds.push_back(nextId_ + static_cast<ComponentId>(i));
    Op record{std::move(op)};
    Apply(record, true);
    Record(step, std::move(record));
  });
  // Reached only when the command succeeded, so after a refusal the offer still stands. The file
  // stays on disk until Save removes it or WriteRecovery replaces it.
  offer_.reset();
  offerText_.clear();
}

void DesignSession::DiscardRecovery() {
  if (!offer_) return;
  std::remove(RecoveryPath().c_str());
  // With the offer gone, WriteRecovery may use the file for this session's own work.
  offer_.reset();
  offerText_.clear();
}

// --- Queries -------------------------------------------------------------------------------

std::optional<DesignNode> DesignSession::Node(ComponentId id) const {
  // Answers from the state last reported and not from the live component, so it agrees with what
  // ChangesSince tells.
  auto it = nodes_.find(id);
  if (it == nodes_.end()) return std::nullopt;
  return it->second.node;
}

DesignChanges DesignSession::ChangesSince(std::optional<std::uint64_t> since) {
  DesignChanges changes;
  changes.revision = revision_;
  // In full for a client without a revision, for one older than the limit set by
  // AnswerInFullBefore, and for one ahead of this session, whose number cannot come from its
  // present history.
  changes.full = !since || *since < fullRevision_ || *since > revision_;
  const std::uint64_t after = changes.full ? 0 : *since;
  changes.modified = Modified();
  changes.undoLabel = undo_.empty() ? "" : undo_.back()->label;
  changes.redoLabel = redo_.empty() ? "" : redo_.back()->label;
  changes.width = surface_->Width();
  changes.height = surface_->Height();
  changes.columns = surface_->Columns();
  changes.rows = surface_->Rows();
  for (std::size_t i = 0; i < tileRevisions_.size(); ++i)
    if (tileRevisions_[i] > after) {
      const int index = static_cast<int>(i);
      // Tiles are numbered row by row: with 3 columns, tile 7 is column 1 of row 2. The picture is
      // pointed to, not copied.
      changes.tiles.push_back({index % changes.columns, index / changes.columns, &surface_->TilePng(index)});
    }
  for (ComponentId id : order_) {
    const NodeState& state = nodes_.at(id);
    if (state.revision > after) changes.nodes.push_back(state.node);
  }
  // A full answer lists no removals, since the client replaces all it has.
  if (!changes.full) changes.removed = removals_.After(after);
  // Sent complete each time, because a node whose own record is unchanged may still have another
  // place in the order.
  changes.order = order_;
  if (changes.full || warningsRevision_ > after) changes.warnings = &warnings_;
  changes.recovery = offer_;
  return changes;
}

std::vector<PropertyRow> DesignSession::Properties(const std::vector<ComponentId>& ids) {
  std::vector<TComponent*> components;
  for (ComponentId id : ids) components.push_back(&Control(id));
  return PropertyRowsOf(components, defaults_);
}

std::string DesignSession::Html(ComponentId id, std::string_view profile) {
  const std::optional<TCVOutputProfile> chosen = OutputProfileNamed(profile);
  if (!chosen) throw EDesignRefused("the profile is default or fidelity, not " + Quoted(profile));
  TCVVisibleComponent* target = nullptr;
  if (id != 0) {
    TComponent& c = Control(id);
    target = dynamic_cast<TCVVisibleComponent*>(&c);
    if (target == nullptr) throw EDesignRefused(Quoted(c.Name()) + " writes no HTML of its own");
  } else {
    // Without an id the root is tried first, then its direct children in order; components nested
    // deeper are not looked at.
    target = dynamic_cast<TCVVisibleComponent*>(root_.get());
    if (auto* window = dynamic_cast<TWinControl*>(root_.get()); target == nullptr && window != nullptr)
      for (TControl* child : window->ControlList())
        if ((target = dynamic_cast<TCVVisibleComponent*>(child)) != nullptr) break;
    if (target == nullptr) throw EDesignRefused("the form holds no web component");
  }
  // The profile is chosen on the nearest container, as the tool chooses it, for this one
  // output only; the counter of unique names starts afresh, as in a process of its own.
  TCVCustomContainer* container = NearestContainer(*target);
  const TCVOutputProfile before = container ? container->OutputProfile() : TCVOutputProfile::opInherit;
  if (container) container->SetOutputProfile(*chosen);
  std::string html;
  ResetUniqueIDs();
  try {
    target->put(html);
  } catch (...) {
    // The profile goes back on failure as well, or the live form would keep the one chosen here
    // for later output and saving.
    if (container) container->SetOutputProfile(before);
    throw;
  }
  if (container) container->SetOutputProfile(before);
  return html;
}

} // namespace corvane
