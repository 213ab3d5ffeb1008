/*
 * Logs removals in a list sorted by revision, beside a map from id to latest removal; an entry
 * counts only while the map still holds its revision, so a return need not search the list.
 */
#include <corvane/designer/RemovalLog.h>

#include <algorithm>

namespace corvane {

void RemovalLog::Removed(ComponentId id, std::uint64_t revision) {
  entries_.push_back({revision, id});
  current_[id] = revision;
}

void RemovalLog::Returned(ComponentId id) { current_.erase(id); }

std::vector<ComponentId> RemovalLog::After(std::uint64_t revision) const {
  std::vector<ComponentId> ids;
  for (auto e = entries_.rbegin(); e != entries_.rend() && e->revision > revision; ++e)
    if (auto it = current_.find(e->id); it != current_.end() && it->second == e->revision) ids.push_back(e->id);
  std::sort(ids.begin(), ids.end());
  return ids;
}

void RemovalLog::ForgetUpTo(std::uint64_t revision) {
  const auto end = std::partition_point(entries_.begin(), entries_.end(),
                                        [&](const Entry& e) { return e.revision <= revision; });
  Forget(static_cast<std::size_t>(end - entries_.begin()));
}

std::uint64_t RemovalLog::KeepNewest(std::size_t keep) {
  if (entries_.size() <= keep) return 0;
  // With revisions 3, 5, 5, 7 and `keep` 2, this picks index 1, revision 5; both 5s go and one
  // entry stays.
  const std::uint64_t last = entries_[entries_.size() - keep - 1].revision;
  ForgetUpTo(last);
  return last;
}

void RemovalLog::Forget(std::size_t count) {
  // Must run before the erase below; an id removed again later keeps its newer revision in the
  // map.
  for (std::size_t i = 0; i < count; ++i)
    if (auto it = current_.find(entries_[i].id); it != current_.end() && it->second == entries_[i].revision)
      current_.erase(it);
  entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(count));
}

} // namespace corvane
