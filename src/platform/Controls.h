#pragma once
// Controls: components with a parent, a rectangle inside it, a style set and repaint
// requests. A parent only links to its children; their owner destroys them.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include <corvane/platform/Canvas.h>
#include <corvane/platform/Component.h>
#include <corvane/platform/Prefetch.h>
#include <corvane/platform/TwoEndedArray.h>

namespace corvane {

class TWinControl;

enum TControlStyleFlag {
  csAcceptsControls, // other controls may be placed inside
  csFramed,          // drawn with a frame
  csOpaque,          // fills its whole rectangle
  csControlStyleCount
};

class TControlStyle {
public:
  bool Contains(TControlStyleFlag flag) const noexcept { return (bits_ & Bit(flag)) != 0; }
  void Include(TControlStyleFlag flag) noexcept { bits_ = static_cast<std::uint8_t>(bits_ | Bit(flag)); }
  void Exclude(TControlStyleFlag flag) noexcept { bits_ = static_cast<std::uint8_t>(bits_ & ~Bit(flag)); }
  bool operator==(const TControlStyle&) const = default;

private:
  static_assert(csControlStyleCount <= 8);
  static constexpr unsigned Bit(TControlStyleFlag flag) noexcept { return 1u << flag; }
  std::uint8_t bits_ = 0;
};

class TControl : public TComponent {
public:
  TControl() = default;
  ~TControl() override;

  TWinControl* Parent() const noexcept { return parent_; }
  // Places the control into `parent` (or takes it out with null). The new parent's
  // validateInsert runs first; when it raises, nothing has changed.
  void SetParent(TWinControl* parent);

  int Left() const noexcept { return left_; }
  int Top() const noexcept { return top_; }
  int Width() const noexcept { return width_; }
  int Height() const noexcept { return height_; }
  // Every change of position or size goes through SetBounds.
  virtual void SetBounds(int left, int top, int width, int height);
  void SetLeft(int value) { SetBounds(value, top_, width_, height_); }
  void SetTop(int value) { SetBounds(left_, value, width_, height_); }
  void SetWidth(int value) { SetBounds(left_, top_, value, height_); }
  void SetHeight(int value) { SetBounds(left_, top_, width_, value); }
  TRect BoundsRect() const noexcept { return {left_, top_, left_ + width_, top_ + height_}; }
  // The control's top-left corner relative to the outermost parent.
  TPoint ClientOrigin() const noexcept;

  TControlStyle& ControlStyle() noexcept { return style_; }
  const TControlStyle& ControlStyle() const noexcept { return style_; }

  std::int16_t Cursor() const noexcept { return cursor_; }
  void SetCursor(std::int16_t value) noexcept { cursor_ = value; }
  const std::string& Hint() const noexcept;
  void SetHint(const std::string& value);
  std::int32_t HelpContext() const noexcept { return helpContext_; }
  void SetHelpContext(std::int32_t value) noexcept { helpContext_ = value; }

  // A repaint request only marks the control; the host paints later. Tests read the count.
  virtual void Invalidate();
  bool NeedsRepaint() const noexcept { return needsRepaint_ != 0; }
  int RepaintRequests() const noexcept { return repaintRequests_; }
  // Called by the host once it has painted the control.
  void Validate() noexcept { needsRepaint_ = 0; }
  void ResetRepaintRequests() noexcept {
    needsRepaint_ = 0;
    repaintRequests_ = 0;
  }

  // The style set.
  void CopyUnpublished(const TComponent& source, const ComponentCopies& copies) override;

  // A mark that a library built on these controls gives the objects of one of its classes as
  // they are made (1 to 127; 0: none), kept beside the rectangle: a pass over many controls
  // that reads their rectangles tells that class apart from the same cache line, where the
  // class description is reached through the object's first line.
  std::uint8_t ClassMark() const noexcept { return classMark_; }
  // Asks for the memory of the rectangle and the mark ahead of reading them.
  void PrefetchBoundsAndMark() const noexcept { PrefetchBytes(&left_, 4 * sizeof(int) + 1); }

  CORVANE_CLASS_INFO();

protected:
  // Each mark belongs to one class, whose constructors set it; the classes derived from it
  // keep it.
  void SetClassMark(std::uint8_t mark) noexcept { classMark_ = mark & 0x7f; }

private:
  friend class TWinControl;
  // What a layout's first pass reads of every child, the rectangle and the class mark, lies in
  // these 17 bytes, in this order (PrefetchBoundsAndMark), so in one cache line for most
  // children; the small fields fill the gaps.
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  std::uint8_t classMark_ : 7 = 0;
  std::uint8_t needsRepaint_ : 1 = 0;
  TControlStyle style_;
  std::int16_t cursor_ = 0;
  TWinControl* parent_ = nullptr;
  std::int32_t helpContext_ = 0;
  int repaintRequests_ = 0;
  // Few controls have a hint; the others keep a null pointer instead of an empty string.
  std::unique_ptr<std::string> hint_;
};

class TWinControl : public TControl {
public:
  TWinControl() = default;
  ~TWinControl() override;

  int ControlCount() const noexcept { return static_cast<int>(controls_.size()); }
  // Raises EListError for an index outside 0 to ControlCount() - 1.
  TControl* Controls(int index) const;
  std::span<TControl* const> ControlList() const noexcept { return controls_.View(); }
  // The child's index among the children, or -1 when it is not a child of this control.
  int IndexOfControl(const TControl& child) const noexcept;
  // Moves a child to `index` among its siblings; the others keep their order. The index is
  // both the painting order (later children lie on top) and the written order. Raises
  // Exception when `child` is not a child of this control and EListError for an index outside
  // 0 to ControlCount() - 1, changing nothing.
  void SetControlIndex(TControl& child, int index);
  // Moves `children` to stand from `index` on in the given order; the others keep theirs. In
  // time linear in the children of this control and n log n in those moved. Raises Exception
  // when one of them is not a child of this control or is given twice, and EListError when
  // they would not fit from `index` on, changing nothing.
  void SetControlsIndex(std::span<TControl* const> children, int index);
  // How many times a child has left this control, moved elsewhere or destroyed: code that
  // keeps pointers to the children while it calls out (a layout calling its children's
  // puts, whose handlers may remove a sibling) sees from it whether they still hold.
  std::uint64_t ChildrenLeft() const noexcept { return childrenLeft_; }

  CORVANE_CLASS_INFO();

private:
  friend class TControl;
  // Takes `child` out of the list: an owner destroys its components last first and children
  // moved elsewhere in their order leave from the front, each in a few steps.
  void RemoveChild(TControl* child) noexcept;
  TwoEndedArray<TControl*> controls_;
  std::uint64_t childrenLeft_ = 0;
};

// A control with a canvas of its own for its whole life, so pen, brush and font keep their
// settings from one paint to the next.
class TCustomControl : public TWinControl {
public:
  // The canvas is made when it is first asked for: a tree that is only read and put never
  // paints, and a canvas is a good part of a small control's size.
  TCanvas& Canvas() { return MadeCanvas(); }
  const TCanvas& Canvas() const { return MadeCanvas(); }

  // Draws the control's likeness on its canvas; the base draws nothing.
  virtual void paint() {}
  // Binds `surface` with the given origin and clip, paints, unbinds and clears the repaint
  // mark.
  void PaintOn(CanvasSurface& surface, TPoint origin = {}, const TRect* clip = nullptr);

  CORVANE_CLASS_INFO();

private:
  TCanvas& MadeCanvas() const;
  mutable std::unique_ptr<TCanvas> canvas_;
};

} // namespace corvane
