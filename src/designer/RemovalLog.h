#pragma once
// The components a design session removed, with the revision each went at, so that a client
// that knows an earlier revision learns which of its components are gone.
//
//   log.Removed(9, 14);   // component 9 went at revision 14
//   log.After(13);        // {9}
//   log.Returned(9);      // an undone delete brought it back: After(13) is {}
//
// Kept in revision order, so a poll visits only the removals after its revision. The session
// cuts the oldest off once the log outgrows its tree (KeepNewest) and answers a client older
// than the cut in full, so the log is bounded by the tree, not by the session's history.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace corvane {

// A component's id in a design session; 0 is none.
using ComponentId = std::uint32_t;

class RemovalLog {
public:
  // `id` went at `revision`, which is no earlier than any revision logged before.
  void Removed(ComponentId id, std::uint64_t revision);
  // `id` is there again: a client learns of it as a component, not as removed.
  void Returned(ComponentId id);
  // The ids removed after `revision` and not back, ascending.
  std::vector<ComponentId> After(std::uint64_t revision) const;
  // Forgets every removal at or before `revision`.
  void ForgetUpTo(std::uint64_t revision);
  // Forgets the oldest removals until at most `keep` entries are left, whole revisions at a
  // time (a revision's removals are known all or not at all). Gives the last revision it
  // forgot, 0 when it forgot none: a client at an earlier one no longer learns what it missed.
  std::uint64_t KeepNewest(std::size_t keep);
  // The entries kept, removals of ids that came back since included.
  std::size_t Size() const noexcept { return entries_.size(); }

private:
  struct Entry {
    std::uint64_t revision;
    ComponentId id;
  };
  void Forget(std::size_t count);

  std::vector<Entry> entries_; // by revision
  // The ids removed and not back, with the revision of their last removal: an entry of an id
  // that came back, or went again later, is not its current one and is passed over.
  std::unordered_map<ComponentId, std::uint64_t> current_;
};

} // namespace corvane
