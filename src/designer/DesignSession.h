#pragma once
// A design session: one stored form being edited, as a form designer edits it.
//
//   auto session = DesignSession::Open("menu.dfm");   // or a new form when there is none
//   ComponentId text = session->Place("TCVString", {40, 30});
//   session->SetProperty({text}, "Font.Size", std::int64_t{5});
//   session->Undo();
//   session->Save();
//
// The session holds the tree read by the form reader, a stable id per component (kept
// through moves, renames, undo and redo: an undone delete brings back the same ids), a
// revision that every change raises, and the steps for undo and redo. A step records what
// its commands changed (old and new bounds, the values that changed, the stored-form text of
// what was deleted), never a copy of the whole tree. Every command either changes the form
// as a whole or, when the library refuses it, raises and changes nothing.
//
// Texts are Windows-1252, as inside the library; the HTTP layer converts.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <sys/types.h>

#include <corvane/designer/DesignProperties.h>
#include <corvane/designer/DesignSurface.h>
#include <corvane/designer/RemovalLog.h>
#include <corvane/fidelity/LayoutWarnings.h>
#include <corvane/platform/Controls.h>
#include <corvane/platform/Exception.h>
#include <corvane/platform/OutputFile.h>

namespace corvane {

// The library refused a command: a placement check, a property writer, a name that is no
// identifier or is taken, a command that makes no sense (delete the host window). The message
// is the library's own.
class EDesignRefused : public Exception {
public:
  using Exception::Exception;
};

// A command named a component or property that does not exist.
class EDesignNotFound : public Exception {
public:
  using Exception::Exception;
};

// Save found the file changed on disk since it was read or saved; save with force to write.
class EChangedOnDisk : public Exception {
public:
  using Exception::Exception;
};

// Save could not write; the old file is untouched.
class EDesignWriteFailed : public Exception {
public:
  using Exception::Exception;
};

struct DesignNode {
  ComponentId id = 0;
  std::string name;
  std::string className;
  ComponentId parent = 0;
  int index = 0;                // among its parent's children; 0 is the back
  int left = 0, top = 0, width = 0, height = 0; // as stored, relative to the parent
  int x = 0, y = 0;             // on the surface
  bool container = false;       // accepts controls
  bool operator==(const DesignNode&) const = default;
};

struct DesignWarning {
  ComponentId id = 0;
  std::string code;    // "overlap", "past-edge", ...
  std::string message; // what happens and why
  bool operator==(const DesignWarning&) const = default;
};

struct DesignTile {
  int column = 0;
  int row = 0;
  const std::string* png = nullptr; // valid until the next command
};

struct RecoveryOffer {
  std::string savedAt; // ISO 8601, UTC
};

// Everything that changed after a revision; everything when `full`.
struct DesignChanges {
  std::uint64_t revision = 0;
  bool full = false;
  bool modified = false;
  std::string undoLabel, redoLabel; // empty when there is nothing to undo or redo
  int width = 0, height = 0, columns = 0, rows = 0;
  std::vector<DesignTile> tiles;
  std::vector<DesignNode> nodes;
  std::vector<ComponentId> removed;
  std::vector<ComponentId> order; // every id, parents before children, children by index
  // The whole list when it changed after the revision asked about (or the record is full),
  // else null: most commands leave it as it was, and a large form has thousands.
  const std::vector<DesignWarning>* warnings = nullptr;
  std::optional<RecoveryOffer> recovery;
};

struct MoveItem {
  ComponentId id = 0;
  int left = 0, top = 0, width = 0, height = 0; // relative to the (new) parent
};

enum class CollectionEdit { Add, Delete, Move };

struct DesignSessionOptions {
  // Handed to every file write (the form, the recovery file); tests inject failures here.
  OutputFileOptions output;
};

class DesignSession {
public:
  // Reads the form at `path`, or starts a new form holding one page when there is no file
  // there. Raises EFormError for a form that cannot be read, ERasterError for a form too
  // large to show, and Exception when the file cannot be read.
  static std::unique_ptr<DesignSession> Open(const std::string& path, DesignSessionOptions options = {});
  ~DesignSession();
  DesignSession(const DesignSession&) = delete;
  DesignSession& operator=(const DesignSession&) = delete;

  const std::string& Path() const noexcept { return path_; }
  std::uint64_t Revision() const noexcept { return revision_; }
  bool Modified() const noexcept;
  bool CanUndo() const noexcept { return !undo_.empty(); }
  bool CanRedo() const noexcept { return !redo_.empty(); }
  const TComponent& Root() const noexcept { return *root_; }

  // --- Commands. Each raises EDesignRefused or EDesignNotFound and then changes nothing.

  // A new component of `className` in the deepest control under `at` (surface pixels) that
  // accepts controls, its placement check deciding; at the class's default size unless a size
  // is given. Named as a form designer names it: "CVString1", unique without regard to case.
  ComponentId Place(std::string_view className, TPoint at, std::optional<TSize> size = std::nullopt);
  // New rectangles (relative to the parent) for several components as one step; with a
  // parent, the components move into it through its placement check. Consecutive moves with
  // the same non-empty `gesture` and the same components merge into one step.
  void Move(const std::vector<MoveItem>& items, ComponentId parent = 0, std::string_view gesture = {});
  // Deletes the components and what they hold.
  void Delete(const std::vector<ComponentId>& ids);
  // Moves a component to `index` among its siblings (0 is the back, painted first).
  void Order(ComponentId id, int index);
  // A valid identifier, unique without regard to case.
  void Rename(ComponentId id, const std::string& name);
  // Sets the property at `path` of every listed component as one step.
  void SetProperty(const std::vector<ComponentId>& ids, std::string_view path, const DesignValue& value);
  // Sets it back to the value of a new instance of each component's class.
  void ResetProperty(const std::vector<ComponentId>& ids, std::string_view path);
  // Adds an item at the end (Add), deletes the item at `index` (Delete) or moves it to `to`.
  void EditCollection(ComponentId id, std::string_view path, CollectionEdit edit, int index = 0, int to = 0);
  // The components (and what they hold) as stored-form text, in tree order. Changes nothing.
  std::string Copy(const std::vector<ComponentId>& ids);
  // Reads stored-form text into `parent` (0: where the text was last copied from, else the
  // first page, else the host window), on top of its children; names that are taken get new
  // ones. With `at`, the pasted group's top-left corner goes to that surface point.
  std::vector<ComponentId> Paste(std::string_view text, ComponentId parent = 0, std::optional<TPoint> at = std::nullopt);
  // A copy of each component beside it, 8 pixels right and down, in the same parent.
  std::vector<ComponentId> Duplicate(const std::vector<ComponentId>& ids);
  // One step back or forward; false when there is none.
  bool Undo();
  bool Redo();

  // Writes the canonical form (what `corvane format` writes) atomically. Raises
  // EChangedOnDisk unless `force` when the file changed since it was read or saved,
  // EDesignRefused when the tree cannot be stored, EDesignWriteFailed when writing fails.
  void Save(bool force = false);
  // The canonical form of the tree as it is now.
  std::string FormText() const;

  // --- Recovery: `.FILE.recovery` beside the form.
  std::string RecoveryPath() const;
  // Writes the recovery file when there are unsaved changes it does not hold yet, removes it
  // when there are none. Does nothing while an offer waits, so the offered file is never
  // overwritten. Raises EDesignWriteFailed.
  void WriteRecovery();
  // The recovery file found at start, until restored or discarded.
  const std::optional<RecoveryOffer>& Recovery() const noexcept { return offer_; }
  // Replaces the tree with the recovery file's (one step, so undo goes back); raises
  // EDesignRefused when there is no offer or it cannot be read.
  void RestoreRecovery();
  void DiscardRecovery();

  // --- Queries.
  std::optional<DesignNode> Node(ComponentId id) const;
  ComponentId IdOf(const TComponent& component) const;
  TComponent* Find(ComponentId id) const;
  // Everything that changed after `since`; everything for no revision or one unknown, or one
  // older than the change log reaches back: the log keeps the newest removals, of up to
  // 2 x (the tree's components + kRemovalsBeyondTree) components.
  DesignChanges ChangesSince(std::optional<std::uint64_t> since);
  static constexpr std::size_t kRemovalsBeyondTree = 1024;
  const RemovalLog& Removals() const noexcept { return removals_; }
  // Every id in tree order: parents before children, children by index.
  const std::vector<ComponentId>& Order() const noexcept { return order_; }
  // The ids that the last command created.
  const std::vector<ComponentId>& Created() const noexcept { return created_; }
  // The property rows the listed components share.
  std::vector<PropertyRow> Properties(const std::vector<ComponentId>& ids);
  // The colour the surface shows for a colour value.
  TColor ShownColor(TColor color) const noexcept { return surface_->Shown(color); }
  const std::vector<DesignWarning>& Warnings() const noexcept { return warnings_; }
  // The HTML of a web component (0: the component `corvane html` writes by default) in the
  // profile "default" or "fidelity", exactly as `corvane html` writes it.
  std::string Html(ComponentId id, std::string_view profile);
  DesignSurface& Surface() noexcept { return *surface_; }

  struct Op;
  struct Step;

private:
  DesignSession(std::string path, DesignSessionOptions options);

  // Runs `build`, which applies and records operations into a new step; on an error every
  // applied operation is undone and the error passes on.
  template <class F>
  void Command(std::string label, F&& build);
  void Apply(Op& op, bool forward);
  // Applies records in their order (forward) or in reverse, those that insert or remove
  // subtrees or move components between parents a run at a time, in time linear in the
  // parents' children instead of a search of them for each record.
  void ApplyAll(std::vector<Op>& ops, bool forward);
  void InsertSubtrees(std::span<Op* const> run, bool forward);
  void RemoveSubtrees(std::span<Op* const> run, bool forward);
  void MoveBetweenParents(std::span<Op* const> run, bool forward);
  void Replay(Step& step, bool forward);
  bool Shift(std::vector<std::unique_ptr<Step>>& from, std::vector<std::unique_ptr<Step>>& to, bool forward);
  void Record(Step& step, Op op);
  void AfterChange(const std::vector<ComponentId>& touched);
  void Register(TComponent& component, ComponentId id);
  void RegisterTree(TComponent& top, const std::vector<ComponentId>& ids);
  void Unregister(TComponent& top);
  std::vector<TComponent*> TreeOrder(TComponent& top) const;
  std::vector<ComponentId> IdsOf(const std::vector<TComponent*>& components) const;
  TControl& Control(ComponentId id) const;
  TWinControl& Container(ComponentId id) const;
  std::vector<TControl*> TopLevel(const std::vector<ComponentId>& ids) const;
  std::string NewName(std::string_view className) const;
  bool NameTaken(std::string_view name, const TComponent* except = nullptr) const;
  TWinControl* DropTarget(TPoint at) const;
  TPoint SurfaceOrigin(const TControl& control) const;
  std::vector<ComponentId> PasteInto(std::string_view text, TWinControl& parent, std::optional<TPoint> at,
                                     TPoint offset, Step& step);
  void SetValues(const std::vector<ComponentId>& ids, std::string_view path,
                 const std::function<PropertyValue(TComponent&)>& valueFor, Step& step);
  void Rebuild();
  // Clients at a revision before `revision` get everything from now on.
  void AnswerInFullBefore(std::uint64_t revision);
  std::uint64_t CurrentSerial() const noexcept;
  void WriteFile(const std::string& path, std::string_view bytes) const;

  std::string path_;
  DesignSessionOptions options_;
  std::unique_ptr<TComponent> root_;
  std::unordered_map<ComponentId, TComponent*> byId_;
  std::unordered_map<const TComponent*, ComponentId> idOf_;
  ComponentId nextId_ = 1;
  std::uint64_t revision_ = 1;
  std::vector<std::unique_ptr<Step>> undo_;
  std::vector<std::unique_ptr<Step>> redo_;
  std::uint64_t nextSerial_ = 1;
  std::uint64_t savedSerial_ = 0; // the serial of the step on top when saved; 0: none
  std::vector<ComponentId> created_;

  // The change log: node records as last reported, with the revision each last changed.
  struct NodeState {
    DesignNode node;
    TRect visible; // on the surface, cut to its ancestors
    std::uint64_t revision = 0;
  };
  std::unordered_map<ComponentId, NodeState> nodes_;
  RemovalLog removals_; // only those after fullRevision_
  std::vector<ComponentId> order_;
  std::vector<std::uint64_t> tileRevisions_;
  std::uint64_t fullRevision_ = 1; // a revision before which no delta is known

  std::unique_ptr<DesignSurface> surface_;
  std::vector<DesignWarning> warnings_;
  std::uint64_t warningsRevision_ = 0; // the revision at which warnings_ last changed
  DefaultInstances defaults_;

  // The file as read or last saved, to notice a change on disk; none when there was none.
  std::optional<std::string> diskBytes_;
  std::optional<mode_t> diskMode_;
  std::optional<RecoveryOffer> offer_;
  std::string offerText_;
  std::optional<std::uint64_t> recoveryHolds_; // the serial of the state the recovery file holds
  // The last copy, so a paste of that text goes back where it came from.
  std::string lastCopyText_;
  ComponentId lastCopyParent_ = 0;
};

} // namespace corvane
