#include <corvane/layout/CVGridLines.h>

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <utility>

namespace corvane::detail {

namespace {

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

} // namespace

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

} // namespace corvane::detail
