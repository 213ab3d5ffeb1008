/*
 * Links controls into a tree of parents and children, apart from the owner tree that destroys
 * them. A child's parent_ and its parent's controls_ describe the same link from both ends, so
 * SetParent and the destructors on either side change them together. The order in controls_ can be
 * rearranged without relinking anything. Rectangles, hints, repaint marks and the published
 * property table serve every control, while the canvas exists only for those that paint
 * themselves.
 */
#include <corvane/platform/Controls.h>

#include <algorithm>
#include <functional>
#include <vector>

#include <corvane/platform/Exception.h>

namespace corvane {

TControl::~TControl() {
  if (parent_) parent_->RemoveChild(this);
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  // Walks from the new parent up to its root: placing A into B when B already lies in A meets A on
  // the way. Such a loop would keep ClientOrigin from ending.
  for (const TControl* p = parent; p != nullptr; p = p->parent_)
    if (p == this) throw Exception("A control cannot be placed inside itself");
  if (parent) parent->validateInsert(*this);
  // Into the new list first: when that runs out of memory, the control stays where it was.
  if (parent) parent->controls_.Append(static_cast<TControl*>(this));
  // Cannot fail, so once the append has succeeded the move always completes. It also raises the
  // old parent's ChildrenLeft.
  if (parent_) parent_->RemoveChild(this);
  parent_ = parent;
}

// Stores the values unchecked, negative sizes included, and requests no repaint.
void TControl::SetBounds(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
}

// Adds up every Left and Top, the outermost control's own included: 10 inside 5 inside 100 gives
// 115. The sums are 64-bit because nested int offsets may exceed an int; the result is clamped.
TPoint TControl::ClientOrigin() const noexcept {
  long long x = 0;
  long long y = 0;
  for (const TControl* c = this; c != nullptr; c = c->parent_) {
    x += c->left_;
    y += c->top_;
  }
  auto clamp = [](long long v) { return static_cast<int>(std::clamp<long long>(v, INT32_MIN, INT32_MAX)); };
  return {clamp(x), clamp(y)};
}

void TControl::CopyUnpublished(const TComponent& source, const ComponentCopies& copies) {
  TComponent::CopyUnpublished(source, copies);
  style_ = static_cast<const TControl&>(source).style_;
}

const std::string& TControl::Hint() const noexcept {
  static const std::string none;
  return hint_ ? *hint_ : none;
}

// An empty value allocates nothing for a control without a hint; a string once made stays and is
// emptied in place.
void TControl::SetHint(const std::string& value) {
  if (hint_)
    *hint_ = value;
  else if (!value.empty())
    hint_ = std::make_unique<std::string>(value);
}

void TControl::Invalidate() {
  needsRepaint_ = 1;
  ++repaintRequests_;
}

namespace {

// Properties are copied in this order, so an override of SetBounds may see a new Left while the
// width is still the old one.
const PropertyInfo kControlProperties[] = {
    Prop::Integer<TComponent, &TComponent::Tag, &TComponent::SetTag>("Tag", INT32_MIN, INT32_MAX,
                                                                     PropertyStorage::WhenChanged),
    Prop::Integer<TControl, &TControl::Left, &TControl::SetLeft>("Left", INT32_MIN, INT32_MAX),
    Prop::Integer<TControl, &TControl::Top, &TControl::SetTop>("Top", INT32_MIN, INT32_MAX),
    Prop::Integer<TControl, &TControl::Width, &TControl::SetWidth>("Width", INT32_MIN, INT32_MAX),
    Prop::Integer<TControl, &TControl::Height, &TControl::SetHeight>("Height", INT32_MIN, INT32_MAX),
    Prop::Integer<TControl, &TControl::Cursor, &TControl::SetCursor>("Cursor", INT16_MIN, INT16_MAX,
                                                                     PropertyStorage::WhenChanged),
    Prop::String<TControl, &TControl::Hint, &TControl::SetHint>("Hint", PropertyStorage::WhenChanged),
    Prop::Integer<TControl, &TControl::HelpContext, &TControl::SetHelpContext>(
        "HelpContext", INT32_MIN, INT32_MAX, PropertyStorage::WhenChanged),
};

} // namespace

const ClassInfo& TControl::StaticClassInfo() {
  static const ClassInfo info{"TControl", &TComponent::StaticClassInfo(), kControlProperties, nullptr};
  return info;
}

// Must run before the base destructors: ~TComponent destroys the owned children after controls_ is
// gone, and each would otherwise call RemoveChild on it.
TWinControl::~TWinControl() {
  for (TControl* child : controls_) child->parent_ = nullptr;
}

void TWinControl::RemoveChild(TControl* child) noexcept {
  if (controls_.Remove(child)) ++childrenLeft_;
}

TControl* TWinControl::Controls(int index) const {
  if (index < 0 || index >= ControlCount()) ThrowListIndexError(index);
  return controls_[static_cast<std::size_t>(index)];
}

int TWinControl::IndexOfControl(const TControl& child) const noexcept {
  return static_cast<int>(controls_.IndexOf(&child));
}

void TWinControl::SetControlIndex(TControl& child, int index) {
  const int from = IndexOfControl(child);
  if (from < 0) throw Exception("'" + child.Name() + "' is not a child of '" + Name() + "'");
  if (index < 0 || index >= ControlCount()) ThrowListIndexError(index);
  controls_.Move(static_cast<std::size_t>(from), static_cast<std::size_t>(index));
}

void TWinControl::SetControlsIndex(std::span<TControl* const> children, int index) {
  for (const TControl* child : children)
    if (child->parent_ != this) throw Exception("'" + child->Name() + "' is not a child of '" + Name() + "'");
  std::vector<const TControl*> given(children.begin(), children.end());
  std::sort(given.begin(), given.end(), std::less<>());
  // A child given twice would be skipped once but inserted twice, making `order` longer than
  // controls_ and the final copy overrun it.
  if (std::adjacent_find(given.begin(), given.end()) != given.end())
    throw Exception("A child is given twice to be moved in '" + Name() + "'");
  if (index < 0 || static_cast<std::size_t>(index) + children.size() > controls_.size()) ThrowListIndexError(index);
  std::vector<TControl*> order;
  order.reserve(controls_.size());
  // The others in their order, the moved ones entering once `index` of the others stand.
  int others = 0;
  for (TControl* child : controls_) {
    if (std::binary_search(given.begin(), given.end(), child, std::less<>())) continue;
    // With A B C D E, moving D, A to index 1 keeps B, inserts D A before C, and gives B D A C E.
    if (others++ == index) order.insert(order.end(), children.begin(), children.end());
    order.push_back(child);
  }
  // Reached when the moved ones go last, as with index 3 in that example, or when no others exist.
  if (others <= index) order.insert(order.end(), children.begin(), children.end());
  // A permutation of the same pointers, so the list keeps its size and ChildrenLeft stays
  // unchanged.
  std::copy(order.begin(), order.end(), controls_.begin());
}

const ClassInfo& TWinControl::StaticClassInfo() {
  static const ClassInfo info{"TWinControl", &TControl::StaticClassInfo(), {}, nullptr};
  return info;
}

TCanvas& TCustomControl::MadeCanvas() const {
  if (!canvas_) canvas_ = std::make_unique<TCanvas>();
  return *canvas_;
}

// When paint raises, the surface is unbound but the repaint mark stays. A request made during a
// successful paint is cleared with the rest, though still counted.
void TCustomControl::PaintOn(CanvasSurface& surface, TPoint origin, const TRect* clip) {
  TCanvas& canvas = Canvas();
  canvas.Bind(&surface, origin, clip);
  try {
    paint();
  } catch (...) {
    canvas.Unbind();
    throw;
  }
  canvas.Unbind();
  Validate();
}

const ClassInfo& TCustomControl::StaticClassInfo() {
  static const ClassInfo info{"TCustomControl", &TWinControl::StaticClassInfo(), {}, nullptr};
  return info;
}

} // namespace corvane
