#include <corvane/layout/CVContainer.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <typeinfo>
#include <utility>
#include <vector>

#include <corvane/markup/CVMiscTools.h>

// The layout computes the same table as marking every cell of a C x R grid and walking every
// cell, without doing either. Grid lines and each child's grid fields come from one sort of
// the edges. The rows are then written top to bottom while a sweep keeps, for the current row,
// the runs of empty cells ("gaps") between the cells that children cover. A row's HTML is its
// first cell, one run cell per gap and one child cell per top-left cell, so the work per row
// is proportional to what the row writes. The gaps change only where a child starts or ends.
//
// While no two children overlap, covering and freeing columns is a split or merge of one gap.
// The first overlap switches the sweep to counting coverage per column (a segment tree), and
// to finding the owner of a contested top-left cell: the covering child with the highest
// index, as the dense grid would hold it.

namespace corvane {

namespace {

// A number's decimal digits, formatted once for a row and written many times.
struct Digits {
  explicit Digits(std::int64_t value) : length(static_cast<std::size_t>(std::to_chars(text, text + sizeof text, value).ptr - text)) {}
  char text[20];
  std::size_t length;
};

// Appends to a string through a cursor of its own: small pieces of known length are copied
// in place into a short zone past the written bytes, which the string holds as zeros until
// they are written over. Only that zone is ever filled with zeros; a long piece such as a
// child's HTML is appended after cutting the zone, so its bytes are written once. The string's
// capacity grows in large steps. Finish() cuts the string to what was written.
class HtmlOut {
public:
  explicit HtmlOut(std::string& text) : text_(text), size_(text.size()) {}

  template <std::size_t N>
  void Literal(const char (&piece)[N]) {
    Ensure(N - 1);
    std::memcpy(text_.data() + size_, piece, N - 1);
    size_ += N - 1;
  }
  void Append(const std::string& piece) {
    if (piece.size() > kZone) {
      AppendLong(piece);
      return;
    }
    Ensure(piece.size());
    std::memcpy(text_.data() + size_, piece.data(), piece.size());
    size_ += piece.size();
  }
  void Append(const Digits& digits) {
    Ensure(sizeof digits.text);
    std::memcpy(text_.data() + size_, digits.text, sizeof digits.text);
    size_ += digits.length;
  }
  void Number(std::int64_t value) {
    Ensure(20);
    char* at = text_.data() + size_;
    size_ = static_cast<std::size_t>(std::to_chars(at, at + 20, value).ptr - text_.data());
  }
  void Color(TColor color) {
    std::string digits;
    MakeWebColor(color, digits);
    Append(digits);
  }
  // Capacity for about `bytes` more without growing.
  void Expect(std::size_t bytes) {
    if (size_ + bytes > text_.capacity()) Reserve(size_ + bytes);
  }
  void Finish() { text_.resize(size_); }

private:
  static constexpr std::size_t kZone = 512;

  void Ensure(std::size_t more) {
    if (size_ + more > text_.size()) [[unlikely]]
      Grow(more);
  }
  // A fresh zone of zeros past the written bytes.
  [[gnu::noinline]] void Grow(std::size_t more) {
    Reserve(size_ + more + kZone);
    text_.resize(size_ + more + kZone);
  }
  [[gnu::noinline]] void AppendLong(const std::string& piece) {
    Reserve(size_ + piece.size());
    text_.resize(size_);
    text_.append(piece);
    size_ = text_.size();
  }
  // Capacity for `bytes` in all, at least doubling: the zone is cut first, so a move of the
  // text copies only what was written.
  void Reserve(std::size_t bytes) {
    if (bytes <= text_.capacity()) return;
    text_.resize(size_);
    text_.reserve(std::max(2 * text_.capacity(), bytes));
  }

  std::string& text_;
  std::size_t size_;
};

// A child's rectangle as the layout reads it, in 64 bits. A page placed inside a container
// may stand at 0 or less; it is laid out at 1 like every other child, so the first row and
// column stay empty. A negative size counts as 0.
struct Placement {
  TCVVisibleComponent* child = nullptr;
  std::int64_t left = 0, top = 0, right = 0, bottom = 0;
};

Placement PlacementOf(TCVVisibleComponent& child) {
  Placement p;
  p.child = &child;
  p.left = std::max(child.Left(), 1);
  p.top = std::max(child.Top(), 1);
  p.right = p.left + std::max(child.Width(), 0);
  p.bottom = p.top + std::max(child.Height(), 0);
  return p;
}

// Sorts keys of `bits` significant bits: by radix for long lists, so the cost stays linear.
void SortKeys(std::vector<std::uint64_t>& keys, int bits) {
  if (keys.size() < 4096) {
    std::sort(keys.begin(), keys.end());
    return;
  }
  constexpr int kDigit = 12;
  std::vector<std::uint64_t> scratch(keys.size());
  std::vector<std::size_t> counts(std::size_t{1} << kDigit);
  for (int shift = 0; shift < bits; shift += kDigit) {
    std::fill(counts.begin(), counts.end(), 0);
    for (std::uint64_t k : keys) ++counts[(k >> shift) & ((1u << kDigit) - 1)];
    std::size_t sum = 0;
    for (std::size_t& c : counts) sum += std::exchange(c, sum);
    for (std::uint64_t k : keys) scratch[counts[(k >> shift) & ((1u << kDigit) - 1)]++] = k;
    keys.swap(scratch);
  }
}

// The grid lines along one axis. `extents` holds the width of every column (or height of
// every row); `startLine` and `endLine` the line numbers written into each child's grid
// fields: its first distinct child position is 1, the next 2, and so on, the container's own
// edges not counted. `byStart` lists the children by start position, ties by index.
struct AxisLines {
  std::vector<std::int64_t> extents;
  std::vector<std::int32_t> startLine;
  std::vector<std::int32_t> endLine;
  std::vector<std::int32_t> byStart;
};

AxisLines LayOutAxis(const std::vector<std::int64_t>& starts, const std::vector<std::int64_t>& ends,
                     std::int64_t containerEnd) {
  const std::size_t n = starts.size();
  // A key is position << idBits | id; ids 0 .. 2n - 1 are child edges (2k start, 2k + 1
  // end), 2n and 2n + 1 the container's edges at 0 and at its end.
  const std::uint64_t ids = 2 * static_cast<std::uint64_t>(n) + 2;
  const int idBits = std::bit_width(ids);
  std::int64_t maxPosition = containerEnd;
  for (std::size_t k = 0; k < n; ++k) maxPosition = std::max(maxPosition, ends[k]);
  const int positionBits = std::bit_width(static_cast<std::uint64_t>(maxPosition));
  if (idBits + positionBits > 64) throw std::length_error("Too many children to lay out");

  const auto startKey = [&](std::size_t k) { return static_cast<std::uint64_t>(starts[k]) << idBits | (2 * k); };
  const auto endKey = [&](std::size_t k) { return static_cast<std::uint64_t>(ends[k]) << idBits | (2 * k + 1); };
  const std::uint64_t containerStartKey = 2 * n; // at position 0, before every child edge
  const std::uint64_t containerEndKey = static_cast<std::uint64_t>(containerEnd) << idBits | (2 * n + 1);
  std::vector<std::uint64_t> keys;
  keys.reserve(ids);
  // Children placed in reading order often come with their starts and their ends each in
  // order: then the two lists only need merging. Otherwise they are sorted together.
  bool startsInOrder = true;
  bool endsInOrder = true;
  for (std::size_t k = 1; k < n; ++k) {
    startsInOrder = startsInOrder && starts[k - 1] <= starts[k];
    endsInOrder = endsInOrder && ends[k - 1] <= ends[k];
  }
  if (startsInOrder && endsInOrder) {
    std::vector<std::uint64_t> endKeys;
    endKeys.reserve(n + 1);
    for (std::size_t k = 0; k < n; ++k) endKeys.push_back(endKey(k));
    endKeys.insert(std::upper_bound(endKeys.begin(), endKeys.end(), containerEndKey), containerEndKey);
    keys.push_back(containerStartKey);
    std::size_t e = 0;
    for (std::size_t k = 0; k < n; ++k) {
      const std::uint64_t key = startKey(k);
      for (; e < endKeys.size() && endKeys[e] < key; ++e) keys.push_back(endKeys[e]);
      keys.push_back(key);
    }
    keys.insert(keys.end(), endKeys.begin() + static_cast<std::ptrdiff_t>(e), endKeys.end());
  } else {
    keys.push_back(containerStartKey);
    for (std::size_t k = 0; k < n; ++k) {
      keys.push_back(startKey(k));
      keys.push_back(endKey(k));
    }
    keys.push_back(containerEndKey);
    SortKeys(keys, idBits + positionBits);
  }

  AxisLines axis;
  axis.startLine.resize(n);
  axis.endLine.resize(n);
  axis.byStart.resize(n);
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
  return axis;
}

// A set of column numbers 0 .. size - 1 with next and previous lookups in a few word
// operations: a bit per column and, above it, a bit per non-empty word, up to one word.
class ColumnSet {
public:
  explicit ColumnSet(std::int32_t size) {
    std::size_t words = static_cast<std::size_t>(size);
    do {
      words = (words + 63) / 64;
      levels_.emplace_back(words, 0);
    } while (words > 1);
  }

  bool Contains(std::int32_t i) const { return (levels_[0][Word(i)] >> (i & 63)) & 1; }

  void Insert(std::int64_t i) {
    for (auto& level : levels_) {
      std::uint64_t& word = level[Word(i)];
      const bool wasEmpty = word == 0;
      word |= std::uint64_t{1} << (i & 63);
      if (!wasEmpty) return;
      i >>= 6;
    }
  }

  void Erase(std::int64_t i) {
    for (auto& level : levels_) {
      std::uint64_t& word = level[Word(i)];
      word &= ~(std::uint64_t{1} << (i & 63));
      if (word != 0) return;
      i >>= 6;
    }
  }

  // The smallest member at or after i, or -1.
  std::int32_t Next(std::int64_t i) const {
    for (std::size_t level = 0; level < levels_.size(); ++level) {
      const std::size_t word = Word(i);
      if (word >= levels_[level].size()) return -1;
      const std::uint64_t bits = levels_[level][word] & (~std::uint64_t{0} << (i & 63));
      if (bits != 0) {
        std::int64_t at = static_cast<std::int64_t>(word) << 6 | std::countr_zero(bits);
        while (level > 0) at = at << 6 | std::countr_zero(levels_[--level][static_cast<std::size_t>(at)]);
        return static_cast<std::int32_t>(at);
      }
      i = static_cast<std::int64_t>(word) + 1;
    }
    return -1;
  }

  // The largest member at or before i, or -1.
  std::int32_t Previous(std::int64_t i) const {
    for (std::size_t level = 0; level < levels_.size() && i >= 0; ++level) {
      const std::size_t word = Word(i);
      const int bit = static_cast<int>(i & 63);
      const std::uint64_t mask = bit == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (bit + 1)) - 1;
      const std::uint64_t bits = levels_[level][word] & mask;
      if (bits != 0) {
        std::int64_t at = static_cast<std::int64_t>(word) << 6 | (63 - std::countl_zero(bits));
        while (level > 0) at = at << 6 | (63 - std::countl_zero(levels_[--level][static_cast<std::size_t>(at)]));
        return static_cast<std::int32_t>(at);
      }
      i = static_cast<std::int64_t>(word) - 1;
    }
    return -1;
  }

private:
  static std::size_t Word(std::int64_t i) { return static_cast<std::size_t>(i >> 6); }
  std::vector<std::vector<std::uint64_t>> levels_;
};

// How many children cover each column, with range updates and a search for the runs of
// columns that no child covers. Columns past `size` count as covered.
class CoverageTree {
public:
  explicit CoverageTree(std::int32_t size) : size_(static_cast<std::int32_t>(std::bit_ceil(static_cast<std::uint32_t>(std::max(size, 1))))) {
    min_.assign(2 * static_cast<std::size_t>(size_), 0);
    max_.assign(2 * static_cast<std::size_t>(size_), 0);
    add_.assign(2 * static_cast<std::size_t>(size_), 0);
    for (std::int32_t x = size; x < size_; ++x) min_[size_ + x] = max_[size_ + x] = kCovered;
    for (std::int32_t node = size_ - 1; node >= 1; --node) Pull(node);
  }

  void Add(std::int32_t from, std::int32_t to, std::int32_t delta) {
    const std::int32_t first = from + size_;
    const std::int32_t last = to - 1 + size_;
    for (std::int32_t l = first, r = last + 1; l < r; l >>= 1, r >>= 1) {
      if (l & 1) Apply(l++, delta);
      if (r & 1) Apply(--r, delta);
    }
    for (std::int32_t node = first >> 1; node >= 1; node >>= 1) Pull(node);
    for (std::int32_t node = last >> 1; node >= 1; node >>= 1) Pull(node);
  }

  // Calls found(start, end) for every maximal run of uncovered columns inside [from, to),
  // left to right.
  template <class Found>
  void UncoveredRuns(std::int32_t from, std::int32_t to, Found&& found) {
    std::int32_t runStart = -1;
    std::int32_t runEnd = -1;
    auto take = [&](std::int32_t s, std::int32_t e) {
      if (s == runEnd) {
        runEnd = e;
        return;
      }
      if (runStart >= 0) found(runStart, runEnd);
      runStart = s;
      runEnd = e;
    };
    Visit(1, 0, size_, from, to, 0, take);
    if (runStart >= 0) found(runStart, runEnd);
  }

private:
  static constexpr std::int32_t kCovered = 1 << 29;

  void Pull(std::int32_t node) {
    min_[node] = std::min(min_[2 * node], min_[2 * node + 1]) + add_[node];
    max_[node] = std::max(max_[2 * node], max_[2 * node + 1]) + add_[node];
  }

  void Apply(std::int32_t node, std::int32_t delta) {
    min_[node] += delta;
    max_[node] += delta;
    add_[node] += delta;
  }

  template <class Take>
  void Visit(std::int32_t node, std::int32_t l, std::int32_t r, std::int32_t from, std::int32_t to, std::int32_t above,
             Take& take) {
    if (to <= l || r <= from || min_[node] + above > 0) return;
    if (from <= l && r <= to && max_[node] + above == 0) {
      take(l, r);
      return;
    }
    const std::int32_t m = l + (r - l) / 2;
    Visit(2 * node, l, m, from, to, above + add_[node], take);
    Visit(2 * node + 1, m, r, from, to, above + add_[node], take);
  }

  std::int32_t size_;
  std::vector<std::int32_t> min_;
  std::vector<std::int32_t> max_;
  std::vector<std::int32_t> add_;
};

// The child with the highest index among those covering a column in the current row: every
// covered column range is stored in the O(log C) nodes of a segment tree that make it up;
// each node keeps a heap of child numbers, and children whose rows have ended are dropped
// when they come to the top.
class OwnerTree {
public:
  OwnerTree(std::int32_t size, const std::vector<std::int32_t>& rowEnd) : size_(size), rowEnd_(rowEnd) {
    heapOf_.assign(2 * static_cast<std::size_t>(size), -1);
  }

  void Insert(std::int32_t from, std::int32_t to, std::int32_t child) {
    for (std::int32_t l = from + size_, r = to + size_; l < r; l >>= 1, r >>= 1) {
      if (l & 1) Push(l++, child);
      if (r & 1) Push(--r, child);
    }
  }

  // The highest-numbered child covering `column` in row `row`, or -1.
  std::int32_t Owner(std::int32_t column, std::int32_t row) {
    std::int32_t owner = -1;
    for (std::int32_t node = column + size_; node >= 1; node >>= 1) {
      if (heapOf_[node] < 0) continue;
      std::vector<std::int32_t>& heap = heaps_[static_cast<std::size_t>(heapOf_[node])];
      while (!heap.empty() && rowEnd_[static_cast<std::size_t>(heap.front())] <= row) {
        std::pop_heap(heap.begin(), heap.end());
        heap.pop_back();
      }
      if (!heap.empty()) owner = std::max(owner, heap.front());
    }
    return owner;
  }

private:
  void Push(std::int32_t node, std::int32_t child) {
    if (heapOf_[node] < 0) {
      heapOf_[node] = static_cast<std::int32_t>(heaps_.size());
      heaps_.emplace_back();
    }
    std::vector<std::int32_t>& heap = heaps_[static_cast<std::size_t>(heapOf_[node])];
    heap.push_back(child);
    std::push_heap(heap.begin(), heap.end());
  }

  std::int32_t size_;
  const std::vector<std::int32_t>& rowEnd_;
  std::vector<std::int32_t> heapOf_;
  std::vector<std::vector<std::int32_t>> heaps_;
};

// The shown children's cell rectangles: columns [colStart, colEnd), rows [rowStart, rowEnd).
struct Cells {
  std::vector<TCVVisibleComponent*> child;
  std::vector<std::int32_t> colStart, colEnd, rowStart, rowEnd;
};

// The runs of empty cells in columns 1 .. C - 1 of the current row (column 0 is never
// covered), kept as a set of run starts with each run's end.
class RowSweep {
public:
  RowSweep(const Cells& cells, std::int32_t columns)
      : cells_(cells), columns_(columns), starts_(columns + 1), ends_(static_cast<std::size_t>(columns) + 1, 0),
        active_(cells.child.size(), 0) {
    if (columns > 1) Reveal(1, columns);
  }

  // Applies the children that end and start at `row`.
  void EnterRow(std::span<const std::int32_t> ending, std::span<const std::int32_t> starting) {
    if (!overlapping_) {
      for (std::int32_t k : ending) {
        active_[k] = 0;
        Reveal(cells_.colStart[k], cells_.colEnd[k]);
      }
      for (std::int32_t k : starting) {
        if (!overlapping_ && !FitsInOneRun(cells_.colStart[k], cells_.colEnd[k])) StartCounting();
        if (overlapping_) {
          CoverCounted(k);
        } else {
          Cover(cells_.colStart[k], cells_.colEnd[k]);
          active_[k] = 1;
        }
      }
      return;
    }
    // Starts first, so that a run found empty after the ends is empty in this row.
    for (std::int32_t k : starting) CoverCounted(k);
    for (std::int32_t k : ending) {
      active_[k] = 0;
      coverage_->Add(cells_.colStart[k], cells_.colEnd[k], -1);
      coverage_->UncoveredRuns(cells_.colStart[k], cells_.colEnd[k],
                               [this](std::int32_t s, std::int32_t e) { Reveal(s, e); });
    }
  }

  // Whether the top-left cell of child k, which starts in `row`, is its own: no child with a
  // higher index covers it.
  bool OwnsFirstCell(std::int32_t k, std::int32_t row) {
    return !overlapping_ || owners_->Owner(cells_.colStart[k], row) == k;
  }

  // The first run at or after column `from`, or -1; a run ends at RunEnd.
  std::int32_t NextRun(std::int32_t from) const { return starts_.Next(from); }
  std::int32_t RunEnd(std::int32_t start) const { return ends_[static_cast<std::size_t>(start)]; }

private:
  bool FitsInOneRun(std::int32_t from, std::int32_t to) const {
    const std::int32_t s = starts_.Previous(from);
    return s >= 0 && RunEnd(s) >= to;
  }

  // The columns [from, to) become empty; they join the runs that touch them.
  void Reveal(std::int32_t from, std::int32_t to) {
    std::int32_t start = from;
    const std::int32_t before = starts_.Previous(from);
    if (before >= 0 && RunEnd(before) == from)
      start = before;
    else
      starts_.Insert(from);
    std::int32_t end = to;
    if (to < columns_ && starts_.Contains(to)) {
      end = RunEnd(to);
      starts_.Erase(to);
    }
    ends_[static_cast<std::size_t>(start)] = end;
  }

  // The columns [from, to) become covered; every run they touch is cut.
  void Cover(std::int32_t from, std::int32_t to) {
    const std::int32_t before = starts_.Previous(from);
    if (before >= 0 && RunEnd(before) > from) {
      const std::int32_t end = RunEnd(before);
      if (before < from)
        ends_[static_cast<std::size_t>(before)] = from;
      else
        starts_.Erase(before);
      if (end > to) {
        starts_.Insert(to);
        ends_[static_cast<std::size_t>(to)] = end;
        return;
      }
    }
    for (std::int32_t s = starts_.Next(from); s >= 0 && s < to; s = starts_.Next(from)) {
      const std::int32_t end = RunEnd(s);
      starts_.Erase(s);
      if (end > to) {
        starts_.Insert(to);
        ends_[static_cast<std::size_t>(to)] = end;
        return;
      }
    }
  }

  void CoverCounted(std::int32_t k) {
    active_[k] = 1;
    coverage_->Add(cells_.colStart[k], cells_.colEnd[k], 1);
    owners_->Insert(cells_.colStart[k], cells_.colEnd[k], k);
    Cover(cells_.colStart[k], cells_.colEnd[k]);
  }

  // The first overlap: from here on coverage is counted per column.
  void StartCounting() {
    overlapping_ = true;
    coverage_.emplace(columns_);
    owners_.emplace(columns_, cells_.rowEnd);
    for (std::size_t k = 0; k < active_.size(); ++k)
      if (active_[k]) {
        coverage_->Add(cells_.colStart[k], cells_.colEnd[k], 1);
        owners_->Insert(cells_.colStart[k], cells_.colEnd[k], static_cast<std::int32_t>(k));
      }
  }

  const Cells& cells_;
  std::int32_t columns_;
  ColumnSet starts_;
  std::vector<std::int32_t> ends_;
  std::vector<std::uint8_t> active_;
  bool overlapping_ = false;
  std::optional<CoverageTree> coverage_;
  std::optional<OwnerTree> owners_;
};

// Children grouped by a row number: the members of group r are items[first[r] .. first[r+1]).
struct RowGroups {
  std::vector<std::int32_t> first;
  std::vector<std::int32_t> items;
  std::span<const std::int32_t> Of(std::int32_t row) const {
    return std::span<const std::int32_t>(items).subspan(static_cast<std::size_t>(first[row]),
                                                       static_cast<std::size_t>(first[row + 1] - first[row]));
  }
};

// Groups `order` (kept in its order within a group) by `rowOf`, rows 0 .. rows.
RowGroups GroupByRow(const std::vector<std::int32_t>& order, const std::vector<std::int32_t>& rowOf, std::int32_t rows) {
  RowGroups groups;
  groups.first.assign(static_cast<std::size_t>(rows) + 2, 0);
  for (std::int32_t k : order) ++groups.first[static_cast<std::size_t>(rowOf[k]) + 1];
  for (std::size_t r = 1; r < groups.first.size(); ++r) groups.first[r] += groups.first[r - 1];
  groups.items.resize(order.size());
  std::vector<std::int32_t> next(groups.first.begin(), groups.first.end() - 1);
  for (std::int32_t k : order) groups.items[static_cast<std::size_t>(next[rowOf[k]]++)] = k;
  return groups;
}

inline void AppendRun(HtmlOut& out, std::int32_t run) {
  if (run >= 2) {
    out.Literal("<TD COLSPAN=");
    out.Number(run);
    out.Literal("></TD>");
  } else if (run == 1) {
    out.Literal("<TD></TD>");
  }
}

// The size of the box that holds a child's HTML in the fidelity profile: its cell's.
struct CellBox {
  bool used = false;
  std::int64_t width = 0, height = 0;
};

void AppendChildCell(HtmlOut& out, TCVVisibleComponent& child, const Digits& height, std::string& childHtml,
                     const CellBox& box = {}) {
  out.Literal("<TD HEIGHT=");
  out.Append(height);
  if (const std::int32_t span = child.CalcRowSpan(); span >= 2) {
    out.Literal(" ROWSPAN=");
    out.Number(span);
  } else {
    out.Literal(" ");
  }
  if (const std::int32_t span = child.CalcColSpan(); span >= 2) {
    out.Literal(" COLSPAN=");
    out.Number(span);
  } else {
    out.Literal(" ");
  }
  out.Literal(" ");
  if (!child.IsBackgroundTransparent()) {
    out.Literal("BGCOLOR=\"#");
    out.Color(child.GetBackGroundColor());
    out.Literal("\"");
  }
  out.Literal(" >");
  child.put(childHtml);
  if (box.used) {
    // Fidelity profile: content larger than its cell can neither widen the column nor
    // heighten the row; it is clipped, as the design-time likeness clips it.
    out.Literal("<DIV STYLE=\"width:");
    out.Number(box.width);
    out.Literal("px;height:");
    out.Number(box.height);
    out.Literal("px;overflow:hidden\">");
    out.Append(childHtml);
    out.Literal("</DIV>");
  } else {
    out.Append(childHtml);
  }
  out.Literal("</TD>");
}

constexpr char kRowTag[] = "<TR VALIGN=\"top\" ALIGN=\"left\">";

// Each container's table is written inside its parent's, one call deeper on the stack. Past a
// depth no page needs, a chain of containers would exhaust the stack; it is refused instead.
constexpr int kMaxNesting = 1000;
thread_local int nesting = 0;

struct NestingGuard {
  NestingGuard() {
    if (nesting >= kMaxNesting) throw std::length_error("Containers are nested more than 1000 deep");
    ++nesting;
  }
  ~NestingGuard() { --nesting; }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;
};

} // namespace

TCVCustomContainer::TCVCustomContainer() { SetContainer(true); }

int ScanListSort(const TCVScanListMember* first, const TCVScanListMember* second) {
  if (first->Position != second->Position) return first->Position < second->Position ? -1 : 1;
  if (first->CrossPosition != second->CrossPosition) return first->CrossPosition < second->CrossPosition ? -1 : 1;
  return 0;
}

void TCVCustomContainer::IterateChildren(const std::string& headHtml, const std::string& tailHtml, std::string& html) {
  std::string text;
  AppendTable(headHtml, tailHtml, text);
  html = std::move(text);
}

void TCVCustomContainer::AppendTable(const std::string& headHtml, const std::string& tailHtml, std::string& text) {
  const NestingGuard guard;
  // A negative container size counts as 0, so no grid line lies before the container's own.
  const std::int64_t width = std::max(Width(), 0);
  const std::int64_t height = std::max(Height(), 0);

  // Every child is a visible component: the placement check refuses anything else.
  std::vector<Placement> children;
  children.reserve(static_cast<std::size_t>(ControlCount()));
  // Children are mostly of one or a few classes: once a class is found to be a visible
  // component, its next children take the plain cast instead of the search of dynamic_cast.
  const std::type_info* visibleClass = nullptr;
  for (TControl* control : ControlList()) {
    if (control == nullptr) continue;
    const std::type_info& type = typeid(*control);
    TCVVisibleComponent* child = nullptr;
    if (visibleClass != nullptr && type == *visibleClass) {
      child = static_cast<TCVVisibleComponent*>(control);
    } else if ((child = dynamic_cast<TCVVisibleComponent*>(control)) != nullptr) {
      visibleClass = &type;
    }
    if (child != nullptr) children.push_back(PlacementOf(*child));
  }
  const std::size_t n = children.size();

  std::vector<std::int64_t> starts(n), ends(n);
  for (std::size_t k = 0; k < n; ++k) {
    starts[k] = children[k].left;
    ends[k] = children[k].right;
  }
  const AxisLines columns = LayOutAxis(starts, ends, width);
  for (std::size_t k = 0; k < n; ++k) {
    starts[k] = children[k].top;
    ends[k] = children[k].bottom;
  }
  const AxisLines rows = LayOutAxis(starts, ends, height);
  starts = {};
  ends = {};
  for (std::size_t k = 0; k < n; ++k) {
    TCVComponent& c = *children[k].child;
    c.GridColStart = columns.startLine[k];
    c.GridColEnd = columns.endLine[k];
    c.GridRowStart = rows.startLine[k];
    c.GridRowEnd = rows.endLine[k];
  }

  // A child with no area, or whose top-left corner lies beyond the container's right or
  // bottom edge, owns no cell: it is left out, and its cells stay free for the others. For
  // every other child the grid lines at its top-left corner are its first column and row.
  // The arrays are sized for every child and cut to the shown ones, written by index.
  Cells cells;
  for (auto* v : {&cells.colStart, &cells.colEnd, &cells.rowStart, &cells.rowEnd}) v->resize(n);
  cells.child.resize(n);
  std::vector<std::int32_t> shownOf(n, -1);
  std::size_t shown = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const Placement& p = children[k];
    if (p.right <= p.left || p.bottom <= p.top || p.left > width || p.top > height) continue;
    shownOf[k] = static_cast<std::int32_t>(shown);
    cells.child[shown] = p.child;
    cells.colStart[shown] = columns.startLine[k];
    cells.colEnd[shown] = columns.endLine[k];
    cells.rowStart[shown] = rows.startLine[k];
    cells.rowEnd[shown] = rows.endLine[k];
    ++shown;
  }
  for (auto* v : {&cells.colStart, &cells.colEnd, &cells.rowStart, &cells.rowEnd}) v->resize(shown);
  cells.child.resize(shown);
  const auto columnCount = static_cast<std::int32_t>(columns.extents.size());
  const auto rowCount = static_cast<std::int32_t>(rows.extents.size());

  std::vector<std::int32_t> leftToRight(shown); // shown children by first column, ties by index
  std::size_t placed = 0;
  for (std::int32_t k : columns.byStart)
    if (const std::int32_t s = shownOf[static_cast<std::size_t>(k)]; s >= 0) leftToRight[placed++] = s;
  const RowGroups startingIn = GroupByRow(leftToRight, cells.rowStart, rowCount);
  const RowGroups endingIn = GroupByRow(leftToRight, cells.rowEnd, rowCount);

  HtmlOut out(text);
  // At least row 0's cells, every row's tag and first cell, and each child's cell around its
  // HTML: one allocation for most tables instead of a growing series.
  out.Expect(headHtml.size() + tailHtml.size() + 96 + 36 * static_cast<std::size_t>(columnCount) +
             96 * static_cast<std::size_t>(rowCount) + 48 * cells.child.size());
  if (IsBackgroundTransparent()) {
    out.Literal("<TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=");
  } else {
    out.Literal("<TABLE BGCOLOR=\"#");
    out.Color(GetBackGroundColor());
    out.Literal("\" BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=");
  }
  // Fidelity profile: the table is as wide as its columns and keeps their widths whatever its
  // cells hold. The default profile's bytes do not change.
  const bool keepPositions = OutputProfileOf(*this) == TCVOutputProfile::opFidelity;
  if (keepPositions) {
    std::int64_t columnsWidth = 0;
    for (std::int64_t w : columns.extents) columnsWidth += w;
    out.Number(columnsWidth);
    out.Literal(" STYLE=\"table-layout:fixed\"");
  } else {
    out.Number(Width());
  }
  out.Literal(">");
  out.Append(headHtml);

  // Row 0 holds no child: every cell is written with its column's width.
  if (rowCount > 0) {
    out.Literal(kRowTag);
    const Digits firstHeight(rows.extents[0]);
    for (std::int64_t w : columns.extents) {
      out.Literal("<TD HEIGHT=");
      out.Append(firstHeight);
      out.Literal(" WIDTH=");
      out.Number(w);
      out.Literal(" ></TD>");
    }
    out.Literal("</TR>");
  }

  // Fidelity profile: each line's distance from the first, so a cell's size is one difference.
  std::vector<std::int64_t> columnLine;
  std::vector<std::int64_t> rowLine;
  if (keepPositions) {
    for (auto [extents, lines] : {std::pair{&columns.extents, &columnLine}, std::pair{&rows.extents, &rowLine}}) {
      lines->reserve(extents->size() + 1);
      lines->push_back(0);
      for (std::int64_t e : *extents) lines->push_back(lines->back() + e);
    }
  }

  RowSweep sweep(cells, columnCount);
  std::string childHtml;
  for (std::int32_t y = 1; y < rowCount; ++y) {
    const std::span<const std::int32_t> starting = startingIn.Of(y);
    sweep.EnterRow(endingIn.Of(y), starting);
    const Digits rowHeight(rows.extents[static_cast<std::size_t>(y)]);
    out.Literal(kRowTag);
    if (columnCount > 0) {
      // Column 0 is never covered; its cell carries the row's height.
      out.Literal("<TD HEIGHT=");
      out.Append(rowHeight);
      out.Literal(" ></TD>");
      std::int32_t run = sweep.NextRun(1);
      for (std::int32_t k : starting) {
        if (!sweep.OwnsFirstCell(k, y)) continue;
        const std::int32_t column = cells.colStart[static_cast<std::size_t>(k)];
        for (; run >= 0 && sweep.RunEnd(run) <= column; run = sweep.NextRun(sweep.RunEnd(run)))
          AppendRun(out, sweep.RunEnd(run) - run);
        CellBox box;
        if (keepPositions) {
          box.used = true;
          box.width = columnLine[static_cast<std::size_t>(cells.colEnd[static_cast<std::size_t>(k)])] -
                      columnLine[static_cast<std::size_t>(column)];
          box.height = rowLine[static_cast<std::size_t>(cells.rowEnd[static_cast<std::size_t>(k)])] -
                       rowLine[static_cast<std::size_t>(y)];
        }
        AppendChildCell(out, *cells.child[static_cast<std::size_t>(k)], rowHeight, childHtml, box);
      }
      for (; run >= 0; run = sweep.NextRun(sweep.RunEnd(run))) AppendRun(out, sweep.RunEnd(run) - run);
    }
    out.Literal("</TR>");
  }
  out.Append(tailHtml);
  out.Literal("</TABLE>");
  out.Finish();
}

const ClassInfo& TCVCustomContainer::StaticClassInfo() {
  static const ClassInfo info{"TCVCustomContainer", &TCVVisibleComponent::StaticClassInfo(), {}, nullptr};
  return info;
}

} // namespace corvane
