#pragma once

// The request payload classes as the daemon drives them: for each kind (a
// class and a HAL version code it serves) the request bytes of a valid
// payload and of two malformed ones, built from the payload layouts
// written out here (not from the library's structure headers), and a check
// that reads every field back through the object and compares it with what
// was sent. Shared by the soak harness and the request benchmark.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class RequestData;

namespace soak {

// Which payload of a kind: the valid one, one cut short, and one whose
// length (the byte count given, or a count or length field inside it)
// disagrees with what it holds.
enum Path { kValid = 0, kShort = 1, kLying = 2, kPaths = 3 };

// What encode must answer for a path.
enum Expect {
  kAccept,  // success
  kReject,  // failure, and the object keeps nothing of it
  kEither,  // the class's own rule takes it either way; it must not read past it
};

// A payload ready for encode, owning the bytes and everything they point
// to. The top-level bytes have an allocation of exactly their length, so
// that a read past them is caught by AddressSanitizer.
struct Payload {
  char* data = nullptr;
  unsigned int length = 0;
  std::vector<std::shared_ptr<void>> keep;
};

// Counts the fields that differ; names the first.
class Checker {
 public:
  template <typename A, typename B>
  void Eq(const A& got, const B& want, const char* field) {
    if (!(got == want)) Fail(field);
  }
  // Texts: both null, or both present and equal.
  void Str(const char* got, const char* want, const char* field);
  void Mem(const void* got, const void* want, size_t n, const char* field);
  void Fail(const char* field) {
    if (count_++ == 0) first_ = field;
  }
  int count() const { return count_; }
  const char* first() const { return first_; }

 private:
  int count_ = 0;
  const char* first_ = "";
};

// The variants of each kind's valid payload (their values differ).
constexpr int kVariants = 3;

class Kind {
 public:
  // A kind serves one payload form; `hals` are the HAL version codes that
  // send it, taken in turn by the variants.
  Kind(std::string name, std::vector<int> hals, int request);
  virtual ~Kind() = default;

  const std::string& name() const { return name_; }
  int hal(int variant) const { return hals_[static_cast<size_t>(variant) % hals_.size()]; }
  // The request word of a variant, made once: the timed requests should
  // cost what the daemon's do.
  int word(int variant) const { return words_[variant % kVariants]; }

  // A new object of the kind's class for this kind's request word.
  virtual RequestData* Make(int variant) const = 0;
  virtual void Build(int variant, Path path, Payload* out) const = 0;
  virtual Expect Expected(Path path) const { return path == kValid ? kAccept : kReject; }
  // encode's answer for success (one class answers 1).
  virtual bool Succeeded(int rc) const { return rc == 0; }
  virtual int Encode(RequestData* request, Payload& payload) const;
  // Reads the object after a successful encode of the valid payload of
  // `variant`; `clone` when it is a clone (some classes copy less).
  virtual void Check(const RequestData& request, int variant, bool clone, Checker& c) const = 0;
  // A copy by the class's copy constructor, or by the copy form it has
  // instead; null when it has none. CheckCopy reads it.
  virtual RequestData* Copy(const RequestData& /*request*/) const { return nullptr; }
  virtual void CheckCopy(const RequestData& /*copy*/, int /*variant*/, Checker& /*c*/) const {}
  // What the daemon takes over from the object before deleting it.
  virtual void Release(RequestData* /*request*/) const {}
  // `count` requests made as the daemon makes them (construct, encode,
  // clone, delete both), without the comparisons: what the library costs.
  // The variants are taken in turn from `variant`, each with its payload
  // `payloads[variant]`; the answer is the variant that comes next. One call
  // for many requests, so that a timed loop does not also time the
  // harness's own dispatch.
  virtual int RunUnchecked(int variant, Payload* payloads, size_t count) const = 0;

 private:
  std::string name_;
  std::vector<int> hals_;
  int words_[kVariants];
};

const std::vector<std::unique_ptr<Kind>>& AllKinds();

// One request as the daemon handles it: construct, encode, read and
// compare, copy (where the class has a copy constructor) and clone, delete
// the original, read the copies again, delete them.
struct Outcome {
  int mismatches = 0;              // fields read back different from what was sent
  bool encodeFailed = false;       // a valid payload refused
  bool malformedAccepted = false;  // a malformed payload taken
  const char* field = "";
};
Outcome RunRequest(const Kind& kind, int variant, Path path, Payload& payload);

}  // namespace soak
