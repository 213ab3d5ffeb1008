#pragma once
// Edge scan lists: one entry per edge of a container's children (and of the container
// itself) along one axis, sorted along that axis. From a sorted list come the grid lines of
// the layout and each child's grid fields. Also the two records the layout keeps per cell
// and per row or column.
//
// Positions are 64-bit so that an edge such as Left + Width never overflows.

#include <cstdint>
#include <memory>

#include <corvane/core/CVComponent.h>
#include <corvane/platform/List.h>

namespace corvane {

enum TCVListType : std::uint8_t {
  XLISTTYPE = 0, // left and right edges; writes the column fields
  YLISTTYPE = 1, // top and bottom edges; writes the row fields
};

// One edge. Component is null for the container's own two edges.
struct TCVScanListMember {
  TCVComponent* Component = nullptr; // not owned
  bool IsStart = false;              // left or top edge
  std::int64_t Position = 0;         // along the list's axis
  std::int64_t CrossPosition = 0;    // along the other axis; orders equal positions
  std::int32_t Span = 0;             // start edges: grid steps to the end edge
};

// The record in a layout grid cell.
struct TCVGridInfo {
  TCVComponent* Component = nullptr; // not owned
  std::int32_t CellKind = 0;         // 1: the child's top-left cell, 2: a cell it spans
};

// One row height or column width.
struct TCVSize {
  std::int64_t Extent = 0; // pixels, at least 1
  bool Used = false;       // columns: the WIDTH attribute has been written
};

// An ordered list that owns its members. The lookups assume the list has been sorted.
class TCVScanList : private TList<TCVScanListMember> {
  using Base = TList<TCVScanListMember>;

public:
  explicit TCVScanList(TCVListType listType) : ListType(listType) {}
  // Destroys the members from the last to the first.
  ~TCVScanList();
  TCVScanList(const TCVScanList&) = delete;
  TCVScanList& operator=(const TCVScanList&) = delete;

  TCVListType ListType;

  int Add(std::unique_ptr<TCVScanListMember> member);
  using Base::begin;
  using Base::Count;
  using Base::end;
  using Base::Items;
  using Base::Reserve;
  using Base::Sort;
  // Sorts in the order of ScanListSort (position, then cross position) with the comparison
  // inlined; the layout's own sort.
  void SortByPosition();
  using Base::TListSortCompare;
  using Base::operator[];

  // Zero-based rank of the component's first edge among the distinct positions seen up to
  // it (the container's edges counted); -1 when the component has no member.
  std::int32_t GetElementPosition(const TCVComponent* component) const;
  // List index of the component's first member; raises EListError when it has none.
  int FindElementStart(const TCVComponent* component) const;
  // The number of changes of position along the list.
  std::int32_t CalculateSize() const;
  // Writes the grid start and end fields of every child: its first distinct position gets 1,
  // the next 2, and so on; the container's own edges are not counted.
  void NotifyComponents() const;
  // Sets each start member's Span to the position changes between it and its end member.
  void CalculateSpanValues();
};

} // namespace corvane
