#pragma once

// The parts of concatenated messages put back together (3GPP TS 23.040
// 9.2.3.24.1 and .8; 3GPP2 C.S0015 carries the same header): grouped by the
// kind of message, its address, reference (8- or 16-bit) and total.

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace cli {

struct ConcatKey {
  std::string kind;  // "sms", "cdma-sms"
  std::string address;
  int ref = 0;
  int refBits = 8;
  int total = 0;

  bool operator<(const ConcatKey& o) const;
  bool operator==(const ConcatKey& o) const;
};

// Where a part stood in the log.
struct ConcatPlace {
  size_t line = 0;
  std::string time;  // empty when the log gave none
  bool hasTime = false;
  std::string tag;
  bool hasTag = false;
};

struct ConcatPart {
  ConcatPlace place;
  bool hasText = false;
  std::string text;
};

struct ConcatGroup {
  ConcatKey key;
  std::map<int, ConcatPart> parts;  // by part number, 1 .. total
  struct Duplicate {
    int part;
    size_t line;
  };
  std::vector<Duplicate> duplicates;
  ConcatPlace last;  // of the part that came last
  size_t order = 0;  // when the group's first part came

  bool Complete() const { return static_cast<int>(parts.size()) == key.total; }
  // The parts' texts in order; false when a part has none (8-bit data).
  bool Text(std::string* out) const;
};

class ConcatAssembler {
 public:
  // What adding a part did.
  enum Result {
    kAdded,      // to a group still waiting for parts
    kCompleted,  // the group is whole: *done holds it
    kDuplicate,  // the part was there already, the same: *firstLine says where
  };
  Result Add(const ConcatKey& key, int part, const ConcatPart& value, ConcatGroup* done,
             size_t* firstLine);
  // Groups pushed out as incomplete since the last call (by newer ones, or
  // by a part of the same number and another text); the caller shows them at
  // once.
  std::vector<ConcatGroup> TakeEvicted();
  // The incomplete groups in the order their first parts came, and none
  // left; the groups completed are forgotten too.
  std::vector<ConcatGroup> TakeIncomplete();

 private:
  // A log can hold many partial messages; the oldest group goes out as
  // incomplete when this many wait.
  static const size_t kMaxOpenGroups = 4096;
  // Completed groups, remembered so that a repeated part of one is a
  // duplicate and not the start of a new message.
  static const size_t kMaxCompleted = 1024;

  std::map<ConcatKey, ConcatGroup> open_;
  std::map<size_t, ConcatKey> openByOrder_;  // the oldest open group first
  std::map<ConcatKey, ConcatGroup> completed_;
  std::deque<ConcatKey> completedOrder_;
  std::vector<ConcatGroup> evicted_;
  size_t next_ = 0;
};

}  // namespace cli
