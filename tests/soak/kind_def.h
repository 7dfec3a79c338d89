#pragma once

// How the kinds of request_kinds.h are written: a payload builder, and one
// Kind per class and HAL version code made from lambdas. Each family of
// kinds lives in a source file of its own (kinds_*.cpp), so that they
// compile side by side.

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "request_kinds.h"
#include "requestdata.h"

namespace soak {

// ---- building payloads

class Builder {
 public:
  explicit Builder(Payload* out) : out_(out) {}

  char* Str(const std::string& text) {
    char* copy = Array<char>(text.size() + 1);
    memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
  }
  template <typename T>
  T* Obj() {
    auto obj = std::make_shared<T>();
    out_->keep.push_back(obj);
    return obj.get();
  }
  // An array of exactly n value-initialised elements.
  template <typename T>
  T* Array(size_t n) {
    auto array = std::make_shared<std::vector<T>>(n);
    out_->keep.push_back(array);
    return array->data();
  }
  // The payload: a copy of the first `length` bytes at `bytes`, in an
  // allocation of exactly that size.
  void Top(const void* bytes, size_t length) {
    char* top = Array<char>(length > 0 ? length : 1);
    if (length > 0) memcpy(top, bytes, length);
    out_->data = top;
    out_->length = static_cast<unsigned int>(length);
  }
  // The payload is `obj` itself (a class object with containers).
  template <typename T>
  void TopObject(T* obj) {
    out_->data = reinterpret_cast<char*>(obj);
    out_->length = sizeof(T);
  }
  void Length(unsigned int length) { out_->length = length; }

 private:
  Payload* out_;
};

inline void PutLe32(std::vector<unsigned char>& out, uint32_t v) {
  for (int i = 0; i < 4; i++) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
inline void PutText(std::vector<unsigned char>& out, const std::string& text) {
  // resize and memcpy rather than insert: GCC 12 at -O3 warns falsely of an
  // overflow in the inlined range insert.
  const size_t at = out.size();
  out.resize(at + text.size());
  if (!text.empty()) memcpy(out.data() + at, text.data(), text.size());
}

inline std::string V(const char* base, int variant) {
  return std::string(base) + std::to_string(variant);
}

inline void* TokenOf(const Kind* kind) { return const_cast<Kind*>(kind); }

// ---- telling classes apart

// The library is built as Android builds it, without RTTI, and so is this
// program where it is built as the daemon is: a class is told by its virtual
// table. Under the Itanium C++ ABI of both toolchains, a polymorphic
// object's first word points into the one table of its class.
inline const void* VtableOf(const void* object) {
  const void* table;
  memcpy(&table, object, sizeof(table));
  return table;
}

// The table of T, from an object built for the purpose.
template <typename T>
const void* VtableOfClass() {
  alignas(T) unsigned char storage[sizeof(T)];
  T* probe = new (storage) T(0, nullptr, REQ_TYPE_NONE);
  const void* table = VtableOf(probe);
  probe->~T();
  return table;
}

// A class whose copies are made by assignment alone (its user-declared
// assignment makes the implicit copy constructor deprecated) says so with a
// specialization, and gets no default copy.
template <typename T>
struct CopiesByAssignment : std::false_type {};

// ---- one kind per class and HAL version code, from lambdas

template <typename T>
class Def final : public Kind {
 public:
  using BuildFn = std::function<void(int variant, Path path, Builder& b)>;
  using CheckFn = std::function<void(const T& o, int variant, bool clone, Checker& c)>;
  using MakeFn = std::function<T*(int word, void* token, int variant)>;
  using EncodeFn = std::function<int(T* o, Payload& p)>;
  using CopyFn = std::function<T*(const T& o)>;
  using CopyCheckFn = std::function<void(const T& o, int variant, Checker& c)>;

  Def(std::string name, std::vector<int> hals, int request, BuildFn build, CheckFn check)
      : Kind(std::move(name), std::move(hals), request),
        build_(std::move(build)),
        check_(std::move(check)),
        vtable_(VtableOfClass<T>()) {
    // The copy constructor, where the class has one, copies as Clone does
    // unless the kind says otherwise.
    if constexpr (std::is_copy_constructible<T>::value && !CopiesByAssignment<T>::value) {
      copy_ = [](const T& o) { return new T(o); };
    }
  }

  Def* Expects(Expect shortPath, Expect lyingPath) {
    expect_[kShort] = shortPath;
    expect_[kLying] = lyingPath;
    return this;
  }
  Def* Maker(MakeFn make) {
    make_ = std::move(make);
    return this;
  }
  Def* Encoder(EncodeFn encode) {
    encode_ = std::move(encode);
    return this;
  }
  Def* SuccessIs(int rc) {
    success_ = rc;
    return this;
  }
  // The request number is the payload's own.
  Def* RequestIdIs(std::function<int(int variant)> id) {
    reqId_ = std::move(id);
    return this;
  }
  // The copy constructor copies less than Clone: what a copy holds.
  Def* CopyHolds(CopyCheckFn check) {
    copyCheck_ = std::move(check);
    return this;
  }
  // The class copies in a form of its own (from a pointer, by assignment)
  // that builds its own header: `check` reads the copy, header included.
  Def* CopiedBy(CopyFn copy, CopyCheckFn check) {
    copy_ = std::move(copy);
    copyCheck_ = std::move(check);
    copyOwnHeader_ = true;
    return this;
  }
  Def* Releaser(std::function<void(T*)> release) {
    release_ = std::move(release);
    return this;
  }
  void Release(RequestData* request) const override {
    if (release_ && VtableOf(request) == vtable_) release_(static_cast<T*>(request));
  }
  int RunUnchecked(int variant, Payload* payloads, size_t count) const override {
    for (size_t i = 0; i < count; i++) {
      RequestData* request = Make(variant);
      if (encode_) {
        encode_(static_cast<T*>(request), payloads[variant]);
      } else {
        request->encode(payloads[variant].data, payloads[variant].length);
      }
      RequestData* copy = request->Clone();
      Release(request);
      delete request;
      if (copy != nullptr) Release(copy);
      delete copy;
      variant = variant + 1 < kVariants ? variant + 1 : 0;
    }
    return variant;
  }

  RequestData* Make(int variant) const override {
    if (make_) return make_(word(variant), TokenOf(this), variant);
    return new T(word(variant), TokenOf(this), REQ_TYPE_NONE);
  }
  void Build(int variant, Path path, Payload* out) const override {
    Builder b(out);
    build_(variant, path, b);
  }
  Expect Expected(Path path) const override { return expect_[path]; }
  bool Succeeded(int rc) const override { return rc == success_; }
  int Encode(RequestData* request, Payload& payload) const override {
    if (encode_) return encode_(static_cast<T*>(request), payload);
    return Kind::Encode(request, payload);
  }
  void Check(const RequestData& request, int variant, bool clone, Checker& c) const override {
    CheckHeader(request, variant, c);
    if (const T* typed = Typed(request, c)) check_(*typed, variant, clone, c);
  }
  RequestData* Copy(const RequestData& request) const override {
    return copy_ ? copy_(static_cast<const T&>(request)) : nullptr;
  }
  void CheckCopy(const RequestData& copy, int variant, Checker& c) const override {
    if (!copyOwnHeader_) CheckHeader(copy, variant, c);
    const T* typed = Typed(copy, c);
    if (typed == nullptr) return;
    if (copyCheck_) {
      copyCheck_(*typed, variant, c);
    } else {
      check_(*typed, variant, true, c);
    }
  }

 private:
  void CheckHeader(const RequestData& request, int variant, Checker& c) const {
    c.Eq(request.GetHalVer(), hal(variant), "mHalVer");
    c.Eq(request.GetReqId(), reqId_ ? reqId_(variant) : word(variant) & 0xffffff, "m_nReq");
    c.Eq(request.GetToken(), TokenOf(this), "token");
  }
  // The object as a T when it is one (not a base, not a class derived
  // from it).
  const T* Typed(const RequestData& request, Checker& c) const {
    if (VtableOf(&request) == vtable_) return static_cast<const T*>(&request);
    c.Fail("class of the copy");
    return nullptr;
  }

  BuildFn build_;
  CheckFn check_;
  const void* vtable_;
  MakeFn make_;
  EncodeFn encode_;
  Expect expect_[kPaths] = {kAccept, kReject, kReject};
  int success_ = 0;
  std::function<int(int)> reqId_;
  CopyFn copy_;
  CopyCheckFn copyCheck_;
  bool copyOwnHeader_ = false;
  std::function<void(T*)> release_;
};

// The kinds being made, in the order AllKinds lists them; each is given the
// next request number.
extern std::vector<std::unique_ptr<Kind>>* gKinds;
extern int gNextRequest;

template <typename T>
Def<T>* Add(std::string name, std::vector<int> hals, typename Def<T>::BuildFn build,
            typename Def<T>::CheckFn check) {
  auto* def = new Def<T>(std::move(name), std::move(hals), gNextRequest++, std::move(build),
                         std::move(check));
  gKinds->emplace_back(def);
  return def;
}

// "Class@1.5/1.6": a kind's name from its class and HAL version codes.
std::string At(const char* cls, const std::vector<int>& hals);

// The families, each adding its kinds.
void AddGeneric();
void AddSetupDataCall();
void AddInitialAttach();
void AddSetDataProfile();
void AddOtherData();
void AddNetwork();
void AddSms();
void AddSim();
void AddCalls();
void AddSatellite();
void AddOem();

}  // namespace soak
