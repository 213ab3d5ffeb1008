#include <corvane/layout/CVScanList.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include <corvane/platform/Exception.h>

namespace corvane {

TCVScanList::~TCVScanList() {
  for (int i = Count() - 1; i >= 0; --i) delete Items(i);
}

int TCVScanList::Add(std::unique_ptr<TCVScanListMember> member) { return Base::Add(member.release()); }

void TCVScanList::SortByPosition() {
  std::vector<TCVScanListMember*> items(begin(), end());
  std::sort(items.begin(), items.end(), [](const TCVScanListMember* a, const TCVScanListMember* b) {
    return a->Position != b->Position ? a->Position < b->Position : a->CrossPosition < b->CrossPosition;
  });
  Base::Clear();
  Base::Reserve(static_cast<int>(items.size()));
  for (TCVScanListMember* m : items) Base::Add(m);
}

std::int32_t TCVScanList::GetElementPosition(const TCVComponent* component) const {
  std::int32_t index = -1;
  std::int64_t last = -1;
  for (const TCVScanListMember* m : *this) {
    if (m->Position > last) {
      ++index;
      last = m->Position;
    }
    if (m->Component == component) return index;
  }
  return -1;
}

int TCVScanList::FindElementStart(const TCVComponent* component) const {
  // Runs into the list's index check past the end, as a search that never stops would.
  for (int i = 0;; ++i)
    if (Items(i)->Component == component) return i;
}

std::int32_t TCVScanList::CalculateSize() const {
  std::int32_t count = 0;
  std::int64_t previous = -1;
  for (const TCVScanListMember* m : *this) {
    if (m->Position != previous) ++count;
    previous = m->Position;
  }
  return count;
}

void TCVScanList::NotifyComponents() const {
  std::int32_t counter = 0;
  std::int64_t last = -1;
  for (const TCVScanListMember* m : *this) {
    if (m->Component == nullptr) continue;
    if (m->Position > last) {
      ++counter;
      last = m->Position;
    }
    TCVComponent& c = *m->Component;
    if (ListType == XLISTTYPE)
      (m->IsStart ? c.GridColStart : c.GridColEnd) = counter;
    else
      (m->IsStart ? c.GridRowStart : c.GridRowEnd) = counter;
  }
}

void TCVScanList::CalculateSpanValues() {
  // The steps from member i to a later member j are the position changes at indices i+1..j,
  // so one prefix count answers every pair. Each start member is matched with the next
  // member of the same component (for the container's start edge, the next member without
  // one), found by a walk from the end. Linear, and the same result as walking on from every
  // start member.
  const int n = Count();
  std::vector<std::int32_t> changes(static_cast<std::size_t>(n), 0);
  for (int k = 1; k < n; ++k)
    changes[k] = changes[k - 1] + (Items(k)->Position != Items(k - 1)->Position ? 1 : 0);
  std::unordered_map<const TCVComponent*, int> next;
  next.reserve(static_cast<std::size_t>(n));
  for (int i = n - 1; i >= 0; --i) {
    TCVScanListMember* m = Items(i);
    if (m->IsStart) {
      auto found = next.find(m->Component);
      if (found != next.end()) m->Span = changes[found->second] - changes[i];
    }
    next[m->Component] = i;
  }
}

} // namespace corvane
