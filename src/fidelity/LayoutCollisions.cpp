#include <corvane/fidelity/LayoutCollisions.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <functional>
#include <numeric>

// A sweep over the rows, top to bottom, keeps the rectangles that reach into the current row
// as intervals of columns, in a structure that gives, for a range of columns, the best id
// (the highest, or the lowest) among the intervals that overlap it. An interval [a, b)
// overlaps [from, to) when it starts inside the range, or starts before it and covers its
// first column; the structure answers the two parts separately.

namespace corvane {

namespace {

std::size_t Index(int value) { return static_cast<std::size_t>(value); }

template <class Better>
class ActiveIntervals {
public:
  ActiveIntervals(std::size_t columns, std::size_t ids)
      : size_(std::bit_ceil(std::max<std::size_t>(columns, 1))), alive_(ids, 0), start_(ids, 0),
        startHeap_(2 * size_, -1), bestStarting_(2 * size_, -1), coverHeap_(2 * size_, -1) {}

  void Insert(int id, int from, int to) {
    alive_[Index(id)] = 1;
    start_[Index(id)] = from;
    Push(startHeap_[size_ + Index(from)], id);
    Refresh(size_ + Index(from));
    for (std::size_t l = size_ + Index(from), r = size_ + Index(to); l < r; l >>= 1, r >>= 1) {
      if (l & 1) Push(coverHeap_[l++], id);
      if (r & 1) Push(coverHeap_[--r], id);
    }
  }

  // Dead ids are dropped from the heaps as they come to light.
  void Remove(int id) { alive_[Index(id)] = 0; }

  // The best live id among the intervals that overlap [from, to), or -1.
  int Best(int from, int to) {
    int best = -1;
    for (std::size_t node = size_ + Index(from); node >= 1; node >>= 1) Take(best, Top(coverHeap_[node]));
    for (;;) {
      int starting = -1;
      for (std::size_t l = size_ + Index(from), r = size_ + Index(to); l < r; l >>= 1, r >>= 1) {
        if (l & 1) Take(starting, bestStarting_[l++]);
        if (r & 1) Take(starting, bestStarting_[--r]);
      }
      if (starting < 0 || alive_[Index(starting)]) {
        Take(best, starting);
        return best;
      }
      // A dead id still counted where it starts: cleared out there, then asked again.
      Refresh(size_ + Index(start_[Index(starting)]));
    }
  }

private:
  static bool Before(int a, int b) { return Better()(a, b); }
  void Take(int& best, int candidate) const {
    if (candidate >= 0 && (best < 0 || Before(candidate, best))) best = candidate;
  }

  // Heaps are kept only for the nodes that use one; `slot` is the node's entry, -1 for none.
  void Push(int& slot, int id) {
    if (slot < 0) {
      slot = static_cast<int>(heaps_.size());
      heaps_.emplace_back();
    }
    std::vector<int>& heap = heaps_[Index(slot)];
    heap.push_back(id);
    std::push_heap(heap.begin(), heap.end(), Worse);
  }
  static bool Worse(int a, int b) { return Before(b, a); }
  // The heap's best live id, dropping the dead ones on top.
  int Top(int slot) {
    if (slot < 0) return -1;
    std::vector<int>& heap = heaps_[Index(slot)];
    while (!heap.empty() && !alive_[Index(heap.front())]) {
      std::pop_heap(heap.begin(), heap.end(), Worse);
      heap.pop_back();
    }
    return heap.empty() ? -1 : heap.front();
  }
  // The best starting id at a leaf and above it, after the leaf's heap changed.
  void Refresh(std::size_t leaf) {
    bestStarting_[leaf] = Top(startHeap_[leaf]);
    for (std::size_t node = leaf >> 1; node >= 1; node >>= 1) {
      int best = -1;
      Take(best, bestStarting_[2 * node]);
      Take(best, bestStarting_[2 * node + 1]);
      bestStarting_[node] = best;
    }
  }

  std::size_t size_;
  std::vector<std::uint8_t> alive_;
  std::vector<int> start_;
  std::vector<int> startHeap_;    // per leaf: the ids that start there
  std::vector<int> bestStarting_; // per node: the best id starting below it (maybe dead)
  std::vector<int> coverHeap_;    // per node: the ids whose interval covers the node exactly
  std::vector<std::vector<int>> heaps_;
};

// The rows of the sweep: the rectangles by top and by bottom, each in order of index within
// the same pixel row. `visit(y, starting)` is called for every top, after the rectangles that
// end at or above it were passed to `ending`.
template <class Ending, class Starting>
void SweepRows(std::span<const ChildRect> rects, const std::vector<int>& ids, Ending&& ending, Starting&& starting) {
  std::vector<int> byTop(ids), byBottom(ids);
  const auto at = [&](int id) -> const ChildRect& { return rects[static_cast<std::size_t>(id)]; };
  std::stable_sort(byTop.begin(), byTop.end(), [&](int a, int b) { return at(a).top < at(b).top; });
  std::stable_sort(byBottom.begin(), byBottom.end(), [&](int a, int b) { return at(a).bottom < at(b).bottom; });
  std::size_t ended = 0;
  for (std::size_t first = 0; first < byTop.size();) {
    const std::int64_t y = at(byTop[first]).top;
    for (; ended < byBottom.size() && at(byBottom[ended]).bottom <= y; ++ended) ending(byBottom[ended]);
    std::size_t last = first;
    while (last < byTop.size() && at(byTop[last]).top == y) ++last;
    starting(std::span<const int>(byTop).subspan(first, last - first));
    first = last;
  }
}

} // namespace

std::vector<Collision> FindCollisions(std::span<const ChildRect> rects) {
  const std::size_t n = rects.size();
  std::vector<Collision> result(n);
  // Columns: the distinct left and right edges, numbered.
  std::vector<std::int64_t> edges;
  edges.reserve(2 * n);
  for (const ChildRect& r : rects) {
    edges.push_back(r.left);
    edges.push_back(r.right);
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  const auto column = [&](std::int64_t x) {
    return static_cast<int>(std::lower_bound(edges.begin(), edges.end(), x) - edges.begin());
  };
  std::vector<int> from(n), to(n);
  for (std::size_t k = 0; k < n; ++k) {
    from[k] = column(rects[k].left);
    to[k] = column(rects[k].right);
  }
  std::vector<int> all(n);
  std::iota(all.begin(), all.end(), 0);

  // Who holds each top-left corner: the highest id covering its cell, rows started so far.
  {
    ActiveIntervals<std::greater<int>> covering(edges.size(), n);
    SweepRows(
        rects, all, [&](int id) { covering.Remove(id); },
        [&](std::span<const int> starting) {
          for (int k : starting) covering.Insert(k, from[Index(k)], to[Index(k)]);
          for (int k : starting)
            if (const int h = covering.Best(from[Index(k)], from[Index(k)] + 1); h > k) result[Index(k)].holder = h;
        });
  }

  // Among the written rectangles, each one's earlier partner: found when the later of the two
  // to start in the sweep meets the other still active.
  std::vector<int> written;
  for (std::size_t k = 0; k < n; ++k)
    if (result[k].holder < 0) written.push_back(static_cast<int>(k));
  ActiveIntervals<std::less<int>> lowest(edges.size(), n);
  ActiveIntervals<std::greater<int>> unpaired(edges.size(), n);
  SweepRows(
      rects, written,
      [&](int id) {
        lowest.Remove(id);
        unpaired.Remove(id);
      },
      [&](std::span<const int> starting) {
        for (int k : starting) {
          const int a = from[Index(k)];
          const int b = to[Index(k)];
          if (const int low = lowest.Best(a, b); low >= 0 && low < k) result[Index(k)].partner = low;
          for (int later = unpaired.Best(a, b); later > k; later = unpaired.Best(a, b)) {
            result[Index(later)].partner = k;
            unpaired.Remove(later);
          }
          lowest.Insert(k, a, b);
          if (result[Index(k)].partner < 0) unpaired.Insert(k, a, b);
        }
      });
  return result;
}

} // namespace corvane
