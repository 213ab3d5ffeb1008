#include <corvane/layout/CVGridLines.h>

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <utility>

namespace corvane::detail {

namespace {

// Sorts keys of `bits` significant bits: by radix for long lists, so the cost stays linear.
void SortKeys(std::vector<std::uint64_t>& keys, int bits, AxisWork& work) {
  if (keys.size() < 4096) {
    std::sort(keys.begin(), keys.end());
    return;
  }
  constexpr int kDigit = 12;
  constexpr std::uint64_t kMask = (1u << kDigit) - 1;
  work.scratch.resize(keys.size());
  work.counts.resize(std::size_t{1} << kDigit);
  for (int shift = 0; shift < bits; shift += kDigit) {
    std::fill(work.counts.begin(), work.counts.end(), 0);
    for (std::uint64_t k : keys) ++work.counts[(k >> shift) & kMask];
    std::uint32_t sum = 0;
    for (std::uint32_t& c : work.counts) sum += std::exchange(c, sum);
    for (std::uint64_t k : keys) work.scratch[work.counts[(k >> shift) & kMask]++] = k;
    keys.swap(work.scratch);
  }
}

// The same lines when the positions lie between 0 and a few times the number of edges, as
// children placed side by side make them: one slot per pixel instead of a sort. A slot holds
// 1 where a child edge lies and 2 for the container's end, then the prefix sums give every
// position its line.
void LayOutDenseAxis(std::span<const std::int64_t> starts, std::span<const std::int64_t> ends,
                     std::int64_t containerEnd, std::int64_t maxPosition, bool wantByStart, AxisLines& axis,
                     AxisWork& work) {
  const std::size_t n = starts.size();
  std::vector<std::uint32_t>& lineAt = work.counts;
  lineAt.assign(static_cast<std::size_t>(maxPosition) + 1, 0);
  std::uint32_t* slot = lineAt.data();
  for (std::size_t k = 0; k < n; ++k) {
    slot[starts[k]] = 1;
    slot[ends[k]] = 1;
  }
  slot[containerEnd] |= 2;
  // The gaps between the positions that hold an edge, the container's own included (its start
  // at 0 closes none); then each slot becomes the line of an edge there: the child positions
  // before it, plus one.
  axis.extents.clear();
  std::int64_t last = 0;
  std::uint32_t linesBefore = slot[0] & 1;
  slot[0] = 1;
  for (std::size_t p = 1; p < lineAt.size(); ++p) {
    const std::uint32_t edge = slot[p];
    if (edge != 0) {
      const auto position = static_cast<std::int64_t>(p);
      axis.extents.push_back(position - last);
      last = position;
    }
    slot[p] = linesBefore + 1;
    linesBefore += edge & 1;
  }
  axis.startLine.resize(n);
  axis.endLine.resize(n);
  std::int32_t* startLine = axis.startLine.data();
  std::int32_t* endLine = axis.endLine.data();
  for (std::size_t k = 0; k < n; ++k) {
    startLine[k] = static_cast<std::int32_t>(slot[starts[k]]);
    endLine[k] = static_cast<std::int32_t>(slot[ends[k]]);
  }
  if (wantByStart) OrderByStart(axis, work);
}

// The same lines when the starts and the ends each come in order, as children placed in
// reading order give them: the two lists are merged, and every edge gets its line as the
// merge passes it; edges at one position share its line. The order by start is then the
// children's own.
void LayOutOrderedAxis(std::span<const std::int64_t> starts, std::span<const std::int64_t> ends,
                       std::int64_t containerEnd, bool wantByStart, AxisLines& axis) {
  const std::size_t n = starts.size();
  axis.startLine.resize(n);
  axis.endLine.resize(n);
  std::vector<std::int64_t>& extents = axis.extents;
  extents.clear();
  extents.reserve(2 * n + 1);
  std::int64_t last = 0;            // where the last extent ended: the container's start first
  std::int64_t linePosition = -1;   // the position of the last line
  std::int32_t line = 0;
  bool endAhead = containerEnd > 0; // the container's end, unless it lies on its start
  // A position not seen before is a new line; it ends an extent, and so does the container's
  // end if it comes first.
  const auto lineAt = [&](std::int64_t position) {
    if (position != linePosition) {
      if (endAhead && containerEnd <= position) {
        endAhead = false;
        if (containerEnd != last) extents.push_back(containerEnd - last);
        last = containerEnd;
      }
      if (position != last) extents.push_back(position - last);
      last = linePosition = position;
      ++line;
    }
    return line;
  };
  // An end that comes before the next start belongs to an earlier child (a child starts
  // before it ends), so while starts are left, so are ends.
  std::int32_t* startLine = axis.startLine.data();
  std::int32_t* endLine = axis.endLine.data();
  std::size_t e = 0;
  for (std::size_t s = 0; s < n;) {
    if (ends[e] < starts[s]) {
      endLine[e] = lineAt(ends[e]);
      ++e;
    } else {
      startLine[s] = lineAt(starts[s]);
      ++s;
    }
  }
  for (; e < n; ++e) endLine[e] = lineAt(ends[e]);
  if (endAhead) extents.push_back(containerEnd - last);
  if (wantByStart) {
    axis.byStart.resize(n);
    for (std::size_t k = 0; k < n; ++k) axis.byStart[k] = static_cast<std::int32_t>(k);
  }
}

// The numbers of an axis's distinct positions, found in a slot per pixel: a slot may still
// hold a number of an earlier axis, so a number is taken only where the position numbered
// by it is this one. Growing the slots is their only fill.
class SlotPerPixel {
public:
  SlotPerPixel(std::vector<std::uint32_t>& slots, std::int64_t maxPosition) : slots_(slots) {
    if (slots.size() <= static_cast<std::size_t>(maxPosition)) slots.resize(static_cast<std::size_t>(maxPosition) + 1);
  }
  // The number of `position`, or -1; `positionOf` gives the position of each number below `count`.
  template <class PositionOf>
  std::int64_t Find(std::int64_t position, std::uint32_t count, PositionOf positionOf) {
    slot_ = &slots_[static_cast<std::size_t>(position)];
    return *slot_ < count && positionOf(*slot_) == position ? std::int64_t{*slot_} : -1;
  }
  // Numbers the position last not found.
  void Enter(std::int64_t /*position*/, std::uint32_t number) { *slot_ = number; }

private:
  std::vector<std::uint32_t>& slots_;
  std::uint32_t* slot_ = nullptr;
};

// The same in a small hash table (open addressing, at most half full), for positions spread
// over more pixels.
class PositionHash {
public:
  PositionHash(std::vector<std::uint64_t>& keys, std::vector<std::uint32_t>& numbers, std::size_t most)
      : bits_(std::bit_width(2 * most)), mask_((std::size_t{1} << bits_) - 1), keys_(keys), numbers_(numbers) {
    keys.assign(mask_ + 1, 0); // position + 1 in each slot taken, 0 where free
    if (numbers.size() <= mask_) numbers.resize(mask_ + 1);
  }
  template <class PositionOf>
  std::int64_t Find(std::int64_t position, std::uint32_t /*count*/, PositionOf /*positionOf*/) {
    const std::uint64_t key = static_cast<std::uint64_t>(position) + 1;
    slot_ = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> (64 - bits_));
    for (; keys_[slot_] != 0; slot_ = (slot_ + 1) & mask_)
      if (keys_[slot_] == key) return numbers_[slot_];
    return -1;
  }
  void Enter(std::int64_t position, std::uint32_t number) {
    keys_[slot_] = static_cast<std::uint64_t>(position) + 1;
    numbers_[slot_] = number;
  }

private:
  int bits_;
  std::size_t mask_;
  std::vector<std::uint64_t>& keys_;
  std::vector<std::uint32_t>& numbers_;
  std::size_t slot_ = 0;
};

// The same lines when the edges lie on few positions, as children aligned in rows and
// columns make them (a form's fields, a panel's grid of blocks): each distinct position is
// numbered once, in a slot per pixel where the container spans few pixels a child, else in a
// small hash table; only the distinct positions are sorted, and every edge then takes its line
// from its position's number. False when the children's edges lie on more positions than a
// quarter of the children, and two; what it wrote then, the sort path writes again.
constexpr std::size_t kFewPositionsFrom = 16; // children; below, sorting every edge costs as little
constexpr std::uint64_t kSlotPixelsPerChild = 16;

template <class Index>
bool LayOutFewPositionsAxis(std::span<const std::int64_t> starts, std::span<const std::int64_t> ends,
                            std::int64_t containerEnd, std::size_t most, bool wantByStart, AxisLines& axis,
                            AxisWork& work, Index index) {
  const std::size_t n = starts.size();
  // A number is below the ids that LayOutAxis packs with the same positions, so it fits too.
  const int numberBits = std::bit_width(most + 2);
  // The distinct positions as numbered: position << numberBits | number.
  std::vector<std::uint64_t>& distinct = work.scratch;
  distinct.resize(most + 2);
  std::uint64_t* numbered = distinct.data();
  std::uint32_t count = 0;
  const auto positionOf = [&](std::uint32_t number) { return static_cast<std::int64_t>(numbered[number] >> numberBits); };
  const auto numberOf = [&](std::int64_t position, std::size_t limit) -> std::int64_t {
    const std::int64_t found = index.Find(position, count, positionOf);
    if (found >= 0) return found;
    if (count == limit) return -1;
    index.Enter(position, count);
    numbered[count] = static_cast<std::uint64_t>(position) << numberBits | count;
    return count++;
  };
  axis.startLine.resize(n);
  axis.endLine.resize(n);
  std::int32_t* startLine = axis.startLine.data();
  std::int32_t* endLine = axis.endLine.data();
  for (std::size_t k = 0; k < n; ++k) {
    const std::int64_t start = numberOf(starts[k], most);
    const std::int64_t end = numberOf(ends[k], most);
    if (start < 0 || end < 0) return false;
    startLine[k] = static_cast<std::int32_t>(start);
    endLine[k] = static_cast<std::int32_t>(end);
  }
  const std::uint32_t childNumbers = count; // the numbers below it hold a child edge
  numberOf(0, most + 2);
  numberOf(containerEnd, most + 2);
  distinct.resize(count);

  // In order of position: the gaps between them, and each number's line, the child positions
  // before it plus one.
  std::sort(distinct.begin(), distinct.end());
  std::vector<std::uint32_t>& lineOf = work.counts;
  lineOf.resize(count);
  const std::uint64_t numberMask = (std::uint64_t{1} << numberBits) - 1;
  axis.extents.clear();
  std::int64_t last = 0; // the container's start, the first position
  std::uint32_t childLinesBefore = 0;
  for (const std::uint64_t entry : distinct) {
    const auto position = static_cast<std::int64_t>(entry >> numberBits);
    const std::size_t number = entry & numberMask;
    if (position != last) {
      axis.extents.push_back(position - last);
      last = position;
    }
    lineOf[number] = childLinesBefore + 1;
    childLinesBefore += number < childNumbers;
  }
  for (std::size_t k = 0; k < n; ++k) {
    startLine[k] = static_cast<std::int32_t>(lineOf[static_cast<std::size_t>(startLine[k])]);
    endLine[k] = static_cast<std::int32_t>(lineOf[static_cast<std::size_t>(endLine[k])]);
  }
  if (wantByStart) OrderByStart(axis, work);
  return true;
}

bool LayOutFewPositionsAxis(std::span<const std::int64_t> starts, std::span<const std::int64_t> ends,
                            std::int64_t containerEnd, std::int64_t maxPosition, bool wantByStart,
                            AxisLines& axis, AxisWork& work) {
  const std::size_t n = starts.size();
  const std::size_t most = n / 4 + 2; // child positions; the container's two edges may add two
  if (static_cast<std::uint64_t>(maxPosition) <= kSlotPixelsPerChild * n)
    return LayOutFewPositionsAxis(starts, ends, containerEnd, most, wantByStart, axis, work,
                                  SlotPerPixel(work.slots, maxPosition));
  return LayOutFewPositionsAxis(starts, ends, containerEnd, most, wantByStart, axis, work,
                                PositionHash(work.keys, work.slots, most + 2));
}

} // namespace

void OrderByStart(AxisLines& axis, AxisWork& work) {
  // A counting sort over the lines: a start line is at most the number of columns plus one.
  const std::size_t n = axis.startLine.size();
  std::vector<std::uint32_t>& first = work.counts;
  first.assign(axis.extents.size() + 2, 0);
  for (std::size_t k = 0; k < n; ++k) ++first[static_cast<std::size_t>(axis.startLine[k])];
  std::uint32_t sum = 0;
  for (std::uint32_t& c : first) sum += std::exchange(c, sum);
  axis.byStart.resize(n);
  for (std::size_t k = 0; k < n; ++k)
    axis.byStart[first[static_cast<std::size_t>(axis.startLine[k])]++] = static_cast<std::int32_t>(k);
}

void LayOutAxis(std::span<const std::int64_t> starts, std::span<const std::int64_t> ends, std::int64_t containerEnd,
                bool wantByStart, AxisLines& axis, AxisWork& work) {
  const std::size_t n = starts.size();
  // Children placed in reading order often come with their starts and their ends each in
  // order: then the two lists only need merging. Otherwise the edges are sorted together.
  const auto inOrder = [&] {
    std::size_t ordered = 1;
    while (ordered < n && starts[ordered - 1] <= starts[ordered] && ends[ordered - 1] <= ends[ordered]) ++ordered;
    return ordered >= n;
  };
  // A table too small for a slot per pixel (most small tables) tests for order first: merged,
  // its edges need neither the farthest end nor keys.
  constexpr std::size_t kDenseFrom = 64;
  const bool small = n < kDenseFrom;
  if (small && inOrder()) {
    LayOutOrderedAxis(starts, ends, containerEnd, wantByStart, axis);
    return;
  }
  // A key is position << idBits | id; ids 0 .. 2n - 1 are child edges (2k start, 2k + 1
  // end), 2n and 2n + 1 the container's edges at 0 and at its end.
  const std::uint64_t ids = 2 * static_cast<std::uint64_t>(n) + 2;
  const int idBits = std::bit_width(ids);
  std::int64_t maxPosition = containerEnd;
  for (std::size_t k = 0; k < n; ++k) maxPosition = std::max(maxPosition, ends[k]);
  const int positionBits = std::bit_width(static_cast<std::uint64_t>(maxPosition));
  if (idBits + positionBits > 64) throw std::length_error("Too many children to lay out");
  // One slot per pixel pays where the pixels are few: up to one per child it goes first; up
  // to four, merging edges that come in order costs less (docs/PERFORMANCE.md).
  const auto pixels = static_cast<std::uint64_t>(maxPosition);
  const bool dense = !small && pixels <= 4 * static_cast<std::uint64_t>(n);
  if (dense && pixels <= n) {
    LayOutDenseAxis(starts, ends, containerEnd, maxPosition, wantByStart, axis, work);
    return;
  }
  if (!small && inOrder()) {
    LayOutOrderedAxis(starts, ends, containerEnd, wantByStart, axis);
    return;
  }
  if (dense) {
    LayOutDenseAxis(starts, ends, containerEnd, maxPosition, wantByStart, axis, work);
    return;
  }
  if (n >= kFewPositionsFrom &&
      LayOutFewPositionsAxis(starts, ends, containerEnd, maxPosition, wantByStart, axis, work))
    return;

  const auto startKey = [&](std::size_t k) { return static_cast<std::uint64_t>(starts[k]) << idBits | (2 * k); };
  const auto endKey = [&](std::size_t k) { return static_cast<std::uint64_t>(ends[k]) << idBits | (2 * k + 1); };
  const std::uint64_t containerStartKey = 2 * n; // at position 0, before every child edge
  const std::uint64_t containerEndKey = static_cast<std::uint64_t>(containerEnd) << idBits | (2 * n + 1);
  std::vector<std::uint64_t>& keys = work.keys;
  keys.clear();
  keys.reserve(ids);
  keys.push_back(containerStartKey);
  for (std::size_t k = 0; k < n; ++k) {
    keys.push_back(startKey(k));
    keys.push_back(endKey(k));
  }
  keys.push_back(containerEndKey);
  SortKeys(keys, idBits + positionBits, work);

  axis.startLine.resize(n);
  axis.endLine.resize(n);
  axis.byStart.resize(n);
  axis.extents.clear();
  axis.extents.reserve(ids);
  std::size_t byStartCount = 0;
  const std::uint64_t idMask = (std::uint64_t{1} << idBits) - 1;
  const std::uint64_t childIds = 2 * static_cast<std::uint64_t>(n);
  std::int32_t childLinesBefore = 0;
  bool groupHasChild = false;
  std::uint64_t last = keys.front() >> idBits;
  for (std::uint64_t key : keys) {
    const std::uint64_t position = key >> idBits;
    const std::uint64_t id = key & idMask;
    if (position != last) {
      axis.extents.push_back(static_cast<std::int64_t>(position - last));
      if (groupHasChild) ++childLinesBefore;
      groupHasChild = false;
      last = position;
    }
    if (id < childIds) {
      groupHasChild = true;
      const std::size_t k = id / 2;
      if (id % 2 == 0) {
        axis.startLine[k] = childLinesBefore + 1;
        axis.byStart[byStartCount++] = static_cast<std::int32_t>(k);
      } else {
        axis.endLine[k] = childLinesBefore + 1;
      }
    }
  }
}

} // namespace corvane::detail
