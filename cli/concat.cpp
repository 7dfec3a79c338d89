/*
 * Joins the parts of concatenated messages as they arrive. Add files a part under its key and
 * reports it as stored, as a repeat, or as the one that completes its group, which then moves to
 * the caller. Groups pushed out unfinished wait for TakeEvicted or TakeIncomplete. The open groups
 * and their index by order number must change together, as must the completed groups and their
 * queue.
 */
#include "concat.h"

#include <algorithm>
#include <tuple>

namespace cli {

bool ConcatKey::operator<(const ConcatKey& o) const {
  return std::tie(kind, address, refBits, ref, total) <
         std::tie(o.kind, o.address, o.refBits, o.ref, o.total);
}

bool ConcatKey::operator==(const ConcatKey& o) const {
  return kind == o.kind && address == o.address && refBits == o.refBits && ref == o.ref &&
         total == o.total;
}

// One part without text fails the whole; `out` may then hold the parts before it.
bool ConcatGroup::Text(std::string* out) const {
  out->clear();
  for (const auto& p : parts) {
    if (!p.second.hasText) return false;
    *out += p.second.text;
  }
  return true;
}

ConcatAssembler::Result ConcatAssembler::Add(const ConcatKey& key, int part,
                                             const ConcatPart& value, ConcatGroup* done,
                                             size_t* firstLine) {
  auto closed = completed_.find(key);
  // A part of a finished message that comes again with the same text is a duplicate and opens no
  // new group.
  if (closed != completed_.end()) {
    auto same = closed->second.parts.find(part);
    if (same != closed->second.parts.end() && same->second.hasText == value.hasText &&
        same->second.text == value.text) {
      *firstLine = same->second.place.line;
      return kDuplicate;
    }
    // Another message under a reference used before.
    completed_.erase(closed);
    // A key left here would be queued twice once completed again, and the older entry would drop
    // the newer group early.
    completedOrder_.erase(std::find(completedOrder_.begin(), completedOrder_.end(), key));
  }
  auto it = open_.find(key);
  if (it == open_.end()) {
    if (open_.size() >= kMaxOpenGroups) {
      // Later parts do not renew the order number, so the group opened first goes, even if it was
      // just added to.
      auto oldest = open_.find(openByOrder_.begin()->second);
      openByOrder_.erase(openByOrder_.begin());
      evicted_.push_back(std::move(oldest->second));
      open_.erase(oldest);
    }
    ConcatGroup g;
    g.key = key;
    g.order = next_++;
    openByOrder_.emplace(g.order, key);
    it = open_.emplace(key, std::move(g)).first;
  }
  auto have = it->second.parts.find(part);
  if (have != it->second.parts.end()) {
    if (have->second.hasText == value.hasText && have->second.text == value.text) {
      it->second.duplicates.push_back(ConcatGroup::Duplicate{part, value.place.line});
      *firstLine = have->second.place.line;
      return kDuplicate;
    }
    // Another text under the same reference: a new message, and the one
    // before goes out as it stands.
    openByOrder_.erase(it->second.order);
    evicted_.push_back(std::move(it->second));
    ConcatGroup g;
    g.key = key;
    g.order = next_++;
    openByOrder_.emplace(g.order, key);
    it->second = std::move(g);
  }
  ConcatGroup& g = it->second;
  g.parts.emplace(part, value);
  g.last = value.place;
  if (!g.Complete()) return kAdded;
  openByOrder_.erase(g.order);
  *done = std::move(g);
  // `g` refers into this entry, so it is moved out before the erase.
  open_.erase(it);
  // Remembered without its duplicates, which its record has shown.
  ConcatGroup kept = *done;
  kept.duplicates.clear();
  completed_[key] = std::move(kept);
  completedOrder_.push_back(key);
  if (completedOrder_.size() > kMaxCompleted) {
    completed_.erase(completedOrder_.front());
    completedOrder_.pop_front();
  }
  return kCompleted;
}

std::vector<ConcatGroup> ConcatAssembler::TakeEvicted() {
  std::vector<ConcatGroup> groups = std::move(evicted_);
  evicted_.clear();
  return groups;
}

std::vector<ConcatGroup> ConcatAssembler::TakeIncomplete() {
  std::vector<ConcatGroup> groups = std::move(evicted_);
  evicted_.clear();
  for (auto& g : open_) groups.push_back(std::move(g.second));
  open_.clear();
  openByOrder_.clear();
  completed_.clear();
  completedOrder_.clear();
  // Evicted groups were put ahead of the open ones; sorting restores the sequence in which they
  // were opened.
  std::stable_sort(groups.begin(), groups.end(),
                   [](const ConcatGroup& a, const ConcatGroup& b) { return a.order < b.order; });
  return groups;
}

}  // namespace cli
