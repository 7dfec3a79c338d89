#include "request_kinds.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <type_traits>

#include "apnsetting.h"
#include "calldata.h"
#include "cdmasmsdata.h"
#include "networkdata.h"
#include "oemdata.h"
#include "psdata.h"
#include "requestdata.h"
#include "satellitedata.h"
#include "simdata.h"
#include "smsdata.h"
#include "wire.h"

// The payloads that embed descriptors hold the library's classes (see
// wire.h); their layout must be the mirror's, field for field.
namespace wirelib {
using ProfileV2 = wire::ProfileV2T<RIL_TrafficDescriptor>;
using SetupV1_6 = wire::SetupV1_6T<RIL_TrafficDescriptor, RIL_VerifyDescriptor>;
using SetupV2_0 = wire::SetupV2_0T<RIL_TrafficDescriptor, RIL_VerifyDescriptor>;
}  // namespace wirelib

#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winvalid-offsetof"
#else
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
#endif
#define SAME_LAYOUT(A, B) static_assert(sizeof(A) == sizeof(B), #A " has the size of " #B)
#define SAME_AT(A, B, f) \
  static_assert(offsetof(A, f) == offsetof(B, f), #A "." #f " is where " #B " has it")
SAME_LAYOUT(RIL_TrafficDescriptor, wire::TrafficDescriptor);
SAME_AT(RIL_TrafficDescriptor, wire::TrafficDescriptor, hasDnn);
SAME_AT(RIL_TrafficDescriptor, wire::TrafficDescriptor, dnn);
SAME_AT(RIL_TrafficDescriptor, wire::TrafficDescriptor, osAppId);
SAME_AT(RIL_TrafficDescriptor, wire::TrafficDescriptor, tdTag);
SAME_AT(RIL_TrafficDescriptor, wire::TrafficDescriptor, ipDescriptor);
SAME_AT(RIL_TrafficDescriptor, wire::TrafficDescriptor, ip3Tuples);
SAME_AT(RIL_TrafficDescriptor, wire::TrafficDescriptor, domainDescriptors);
SAME_AT(RIL_TrafficDescriptor, wire::TrafficDescriptor, connectionCapabilities);
SAME_AT(RIL_TrafficDescriptor, wire::TrafficDescriptor, spis);
SAME_AT(RIL_TrafficDescriptor, wire::TrafficDescriptor, flowLabels);
SAME_AT(RIL_TrafficDescriptor, wire::TrafficDescriptor, ethertypes);
SAME_AT(RIL_TrafficDescriptor, wire::TrafficDescriptor, tdFlag);
SAME_LAYOUT(RIL_IpDescriptors, wire::IpDescriptors);
SAME_AT(RIL_IpDescriptors, wire::IpDescriptors, ipv4Addresses);
SAME_AT(RIL_IpDescriptors, wire::IpDescriptors, remotePortRangeHighs);
SAME_LAYOUT(RIL_DomainDescriptors, wire::DomainDescriptors);
SAME_AT(RIL_DomainDescriptors, wire::DomainDescriptors, domain);
SAME_LAYOUT(RIL_VerifyDescriptor, wire::VerifyDescriptor);
SAME_AT(RIL_VerifyDescriptor, wire::VerifyDescriptor, text1);
SAME_AT(RIL_VerifyDescriptor, wire::VerifyDescriptor, text2);
SAME_LAYOUT(wirelib::ProfileV2, wire::ProfileV2);
SAME_AT(wirelib::ProfileV2, wire::ProfileV2, trafficDescriptor);
SAME_LAYOUT(wirelib::SetupV1_6, wire::SetupV1_6);
SAME_AT(wirelib::SetupV1_6, wire::SetupV1_6, trafficDescriptor);
SAME_AT(wirelib::SetupV1_6, wire::SetupV1_6, verifyDescriptor);
SAME_LAYOUT(wirelib::SetupV2_0, wire::SetupV2_0);
SAME_AT(wirelib::SetupV2_0, wire::SetupV2_0, dataProfile);
SAME_AT(wirelib::SetupV2_0, wire::SetupV2_0, alwaysOnPdu);
#if defined(__clang__)
#pragma clang diagnostic pop
#else
#pragma GCC diagnostic pop
#endif

namespace soak {

void Checker::Str(const char* got, const char* want, const char* field) {
  if (got == nullptr || want == nullptr) {
    if (got != want) Fail(field);
  } else if (strcmp(got, want) != 0) {
    Fail(field);
  }
}

void Checker::Mem(const void* got, const void* want, size_t n, const char* field) {
  if (memcmp(got, want, n) != 0) Fail(field);
}

int Kind::word(int variant) const { return MakeRequestWord(hal(variant), req_); }

int Kind::Encode(RequestData* request, Payload& payload) const {
  return request->encode(payload.data, payload.length);
}

namespace {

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

void PutLe32(std::vector<unsigned char>& out, uint32_t v) {
  for (int i = 0; i < 4; i++) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void PutText(std::vector<unsigned char>& out, const std::string& text) {
  out.insert(out.end(), text.begin(), text.end());
}

std::string V(const char* base, int variant) { return std::string(base) + std::to_string(variant); }

void* TokenOf(const Kind* kind) { return const_cast<Kind*>(kind); }

// ---- telling classes apart

// The library is built as Android builds it, without RTTI, and so is this
// program where it is built as the daemon is: a class is told by its virtual
// table. Under the Itanium C++ ABI of both toolchains, a polymorphic
// object's first word points into the one table of its class.
const void* VtableOf(const void* object) {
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

// ---- one kind per class and HAL version code, from lambdas

template <typename T>
class Def : public Kind {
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
    if constexpr (std::is_copy_constructible<T>::value) {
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

std::vector<std::unique_ptr<Kind>>* gKinds = nullptr;
int gNextRequest = 1;

template <typename T>
Def<T>* Add(std::string name, std::vector<int> hals, typename Def<T>::BuildFn build,
            typename Def<T>::CheckFn check) {
  auto* def = new Def<T>(std::move(name), std::move(hals), gNextRequest++, std::move(build),
                         std::move(check));
  gKinds->emplace_back(def);
  return def;
}

const char* HalName(int hal) {
  switch (hal) {
    case 0x10:
      return "1.0";
    case 0x14:
      return "1.4";
    case 0x15:
      return "1.5";
    case 0x16:
      return "1.6";
    case 0x20:
      return "2.0";
    case 0x21:
      return "2.1";
    case 0x22:
      return "2.2";
  }
  return "?";
}
std::string At(const char* cls, const std::vector<int>& hals) {
  std::string name = std::string(cls) + "@";
  for (size_t i = 0; i < hals.size(); i++) name += (i ? "/" : "") + std::string(HalName(hals[i]));
  return name;
}

// ---- request payload objects (generic shapes)

void AddGeneric() {
  Add<IntRequestData>(
      "IntRequestData", {0x10},
      [](int v, Path path, Builder& b) {
        int values[2] = {v ? 7 : -3, 5};
        b.Top(values, path == kShort ? 3 : path == kLying ? 8 : 4);
      },
      [](const IntRequestData& o, int v, bool, Checker& c) {
        c.Eq(o.GetInt(), v ? 7 : -3, "GetInt");
      });

  Add<IntsRequestData>(
      "IntsRequestData", {0x10},
      [](int v, Path path, Builder& b) {
        int values[3] = {1 + v, -2, 0x7ffffffe};
        b.Top(values, path == kShort ? 11 : path == kLying ? 6 : 12);
      },
      [](const IntsRequestData& o, int v, bool, Checker& c) {
        c.Eq(o.GetIntCount(), 3, "GetIntCount");
        c.Eq(o.GetInt(0), 1 + v, "GetInt(0)");
        c.Eq(o.GetInt(1), -2, "GetInt(1)");
        c.Eq(o.GetInt(2), 0x7ffffffe, "GetInt(2)");
        c.Eq(o.GetInt(3), 0x7fffffff, "GetInt(3)");
      });

  // A text's length comes from its terminator: a short or empty payload is
  // an empty request, never an error.
  Add<StringRequestData>(
      "StringRequestData", {0x10},
      [](int v, Path path, Builder& b) {
        std::string text = V("AT+CGDCONT=1,\"IP\",\"internet.v", v) + "\"";
        if (path == kShort) text.clear();
        b.Top(text.c_str(), text.size() + 1);
        if (path == kLying) b.Length(0);
      },
      [](const StringRequestData& o, int v, bool, Checker& c) {
        c.Str(o.GetString(), (V("AT+CGDCONT=1,\"IP\",\"internet.v", v) + "\"").c_str(),
              "GetString");
      })
      ->Expects(kEither, kEither);

  Add<StringsRequestData>(
      "StringsRequestData", {0x10},
      [](int v, Path path, Builder& b) {
        char* strings[3] = {b.Str(V("first", v)), nullptr, b.Str("third")};
        b.Top(strings, path == kShort   ? 2 * sizeof(char*) + 1
                       : path == kLying ? 0
                                        : sizeof(strings));
      },
      [](const StringsRequestData& o, int v, bool, Checker& c) {
        c.Eq(o.GetStringCount(), 3, "GetStringCount");
        c.Str(o.GetString(0), V("first", v).c_str(), "GetString(0)");
        c.Str(o.GetString(1), nullptr, "GetString(1)");
        c.Str(o.GetString(2), "third", "GetString(2)");
        c.Str(o.GetString(3), nullptr, "GetString(3)");
      })
      ->Expects(kEither, kEither);

  Add<RawRequestData>(
      "RawRequestData", {0x10},
      [](int v, Path path, Builder& b) {
        unsigned char bytes[16];
        for (int i = 0; i < 16; i++) bytes[i] = static_cast<unsigned char>(i * 17 + v);
        b.Top(bytes, path == kShort ? 5 : path == kLying ? 0 : 16);
      },
      [](const RawRequestData& o, int v, bool, Checker& c) {
        c.Eq(o.GetRawDataLength(), 16, "GetRawDataLength");
        unsigned char bytes[16];
        for (int i = 0; i < 16; i++) bytes[i] = static_cast<unsigned char>(i * 17 + v);
        if (o.GetRawData() == nullptr || o.GetRawDataLength() != 16) {
          c.Fail("GetRawData");
        } else {
          c.Mem(o.GetRawData(), bytes, 16, "GetRawData");
        }
      })
      ->Expects(kEither, kEither);
}

// ---- packet data

// The values of one data profile, by variant and position in a list.
struct ProfileValues {
  int profileId, protocol, roamingProtocol, authType, type, maxConnsTime, maxConns, waitTime;
  bool enabled;
  int apnTypes, bearers, mtuV4, mtuV6;
  bool preferred, persistent;
  std::string apn, user, password;
};
ProfileValues MakeValues(int v, int i) {
  ProfileValues p;
  p.profileId = 1 + v + 10 * i;
  p.protocol = v ? 1 : 2;
  p.roamingProtocol = v ? 2 : 0;
  p.authType = 1 + v;
  p.type = 1;
  p.maxConnsTime = 300 + i;
  p.maxConns = 20;
  p.waitTime = 5 + v;
  p.enabled = true;
  p.apnTypes = 0x11 + v + i;
  p.bearers = 0x4000 | (v + i);
  p.mtuV4 = 1400 + v + i;
  p.mtuV6 = 1280 + v;
  p.preferred = v == 1;
  p.persistent = v == 0;
  p.apn = V("internet.v", v) + (i ? V(".p", i) : "");
  p.user = V("user", v);
  p.password = V("secret", v);
  return p;
}

template <typename P>
void FillProfile(P& out, const ProfileValues& p, Builder& b) {
  out.profileId = p.profileId;
  out.apn = b.Str(p.apn);
  out.protocol = p.protocol;
  out.roamingProtocol = p.roamingProtocol;
  out.authType = p.authType;
  out.user = b.Str(p.user);
  out.password = b.Str(p.password);
  out.type = p.type;
  out.maxConnsTime = p.maxConnsTime;
  out.maxConns = p.maxConns;
  out.waitTime = p.waitTime;
  out.enabled = p.enabled;
  out.supportedApnTypesBitmap = p.apnTypes;
  out.bearerBitmap = p.bearers;
  if constexpr (std::is_same_v<P, wire::ProfileV1_4>) {
    out.mtu = p.mtuV4;
  } else {
    out.mtuV4 = p.mtuV4;
    out.mtuV6 = p.mtuV6;
  }
  out.preferred = p.preferred;
  out.persistent = p.persistent;
}

void FillProfileV15(wire::ProfileV15& out, const ProfileValues& p, Builder& b) {
  out.profileId = p.profileId;
  out.apn = b.Str(p.apn);
  out.protocol = b.Str(p.protocol == 1 ? "IPV6" : "IPV4V6");
  out.roamingProtocol = b.Str(p.roamingProtocol == 2 ? "IPV4V6" : "IP");
  out.authType = p.authType;
  out.user = b.Str(p.user);
  out.password = b.Str(p.password);
  out.type = p.type;
  out.maxConnsTime = p.maxConnsTime;
  out.maxConns = p.maxConns;
  out.waitTime = p.waitTime;
  out.enabled = 5;  // any non-zero value is enabled
  out.supportedTypesBitmask = p.apnTypes;
  out.bearerBitmask = p.bearers;
  out.mtu = p.mtuV4;
  out.mvnoType = b.Str("spn");
  out.mvnoMatchData = b.Str("Example");
}

// The checks compare with values made once: a request costs what the
// library does, not what building the expectation would.
const ProfileValues& Values(int v, int i = 0) {
  static const std::vector<ProfileValues> table = [] {
    std::vector<ProfileValues> t;
    for (int k = 0; k < 2 * kVariants; k++) t.push_back(MakeValues(k / 2, k % 2));
    return t;
  }();
  return table[static_cast<size_t>(v * 2 + i)];
}

// A profile as held: from a V1_5 or V2 source as it was, from a V1_4 or
// legacy one with the one MTU for both.
enum class From { kV15, kV1_4, kV1_5 };
template <typename P>
void CheckProfile(const P& got, const ProfileValues& p, From from, Checker& c) {
  c.Eq(got.profileId, p.profileId, "profileId");
  c.Str(got.apn, p.apn.c_str(), "apn");
  c.Eq(got.protocol, p.protocol, "protocol");
  c.Eq(got.roamingProtocol, p.roamingProtocol, "roamingProtocol");
  c.Eq(got.authType, p.authType, "authType");
  c.Str(got.user, p.user.c_str(), "user");
  c.Str(got.password, p.password.c_str(), "password");
  c.Eq(got.type, p.type, "type");
  c.Eq(got.maxConnsTime, p.maxConnsTime, "maxConnsTime");
  c.Eq(got.maxConns, p.maxConns, "maxConns");
  c.Eq(got.waitTime, p.waitTime, "waitTime");
  c.Eq(got.enabled, p.enabled, "enabled");
  c.Eq(got.supportedApnTypesBitmap, p.apnTypes, "supportedApnTypesBitmap");
  c.Eq(got.bearerBitmap, p.bearers, "bearerBitmap");
  c.Eq(got.mtuV4, p.mtuV4, "mtuV4");
  c.Eq(got.mtuV6, from == From::kV1_5 ? p.mtuV6 : p.mtuV4, "mtuV6");
  c.Eq(got.preferred, from == From::kV15 ? false : p.preferred, "preferred");
  c.Eq(got.persistent, from == From::kV15 ? true : p.persistent, "persistent");
}

const char* ProtocolText(int protocol) {
  switch (protocol) {
    case 1:
      return "IPV6";
    case 2:
      return "IPV4V6";
    case 4:
      return "NON-IP";
  }
  return "IP";
}

// The setup-data-call string array cut below its five strings, and the
// same with a byte count that is not whole pointers.
void SetupStringsShort(Builder& b, bool lying) {
  char* strings[4] = {b.Str("16"), b.Str("1"), b.Str("0"), b.Str("8.8.8.8")};
  std::vector<char> bytes(sizeof(strings) + (lying ? 2 : 0), 0);
  memcpy(bytes.data(), strings, sizeof(strings));
  b.Top(bytes.data(), bytes.size());
}

std::string MakeAddress(int v, int i) {
  return "10.0." + std::to_string(i) + "." + std::to_string(2 + v) + "/32";
}
std::string MakeDnses(int v) { return "8.8.8." + std::to_string(v) + " 2001:db8::53"; }
const std::string& Address(int v, int i) {
  static const std::vector<std::string> table = [] {
    std::vector<std::string> t;
    for (int k = 0; k < 2 * kVariants; k++) t.push_back(MakeAddress(k / 2, k % 2));
    return t;
  }();
  return table[static_cast<size_t>(v * 2 + i)];
}
const std::string& Dnses(int v) {
  static const std::vector<std::string> table = [] {
    std::vector<std::string> t;
    for (int k = 0; k < kVariants; k++) t.push_back(MakeDnses(k));
    return t;
  }();
  return table[static_cast<size_t>(v)];
}

void FillSetupV1_5(wire::SetupV1_5& s, int v, Builder& b) {
  s.accessNetwork = 3;  // EUTRAN
  FillProfile(s.dataProfileInfo, Values(v), b);
  s.roamingAllowed = v == 0;
  s.reason = 1 + v;
  s.addressCount = 2;
  s.addresses = b.Array<wire::LinkAddress>(2);
  for (int i = 0; i < 2; i++) {
    s.addresses[i].address = b.Str(Address(v, i));
    s.addresses[i].properties = i + v;
    s.addresses[i].deprecationTime = 0x100000000LL * (i + 1) + v;
    s.addresses[i].expirationTime = 0x200000000LL * (i + 1) + v;
  }
  s.dnses = b.Str(Dnses(v));
}

void FillSetupV1_6(wirelib::SetupV1_6& s, int v, Builder& b) {
  FillSetupV1_5(s, v, b);
  s.pduSessionId = 5 + v;
  s.hasSliceInfo = 1;
  s.sst = static_cast<uint8_t>(1 + v);
  s.sliceDifferentiator = 0x123456 + v;
  s.mappedHplmnSst = 2;
  s.mappedHplmnSd = 0x654321 - v;
  s.sliceStatus = 1;
  RIL_TrafficDescriptor& td = s.trafficDescriptor;
  td.hasDnn = 1;
  td.dnn.resize(1);
  snprintf(td.dnn[0].value, sizeof(td.dnn[0].value), "ims.v%d", v);
  td.hasOsAppId = 1;
  td.osAppId.resize(1);
  for (int i = 0; i < 16; i++) td.osAppId[0].value[i] = static_cast<uint8_t>(0xa0 + i + v);
  td.tdTag = 7 + v;
  // Variant 1 carries only the DNN and OS app id: the other components
  // and their log lines stay away.
  if (v != 1) {
    td.hasIpDescriptor = 1;
    td.ipDescriptor.ipv4Addresses = {"192.0.2.1", "192.0.2." + std::to_string(9 + v)};
    td.ipDescriptor.protocolIds = {6, 17};
    td.hasIp3Tuple = 1;
    td.ip3Tuples.resize(1);
    td.ip3Tuples[0].ipv4Addresses = {"198.51.100." + std::to_string(v)};
    td.ip3Tuples[0].singleRemotePorts = {443};
    td.hasDomainDescriptor = 1;
    td.domainDescriptors.resize(1);
    td.domainDescriptors[0].domain = V("example", v) + ".com";
    td.hasConnectionCapabilities = 1;
    td.connectionCapabilities.resize(1);
    td.connectionCapabilities[0].value = "ims";
  }
  td.tdFlag = v == 1;
  s.matchAllRuleAllowed = v == 0;
  s.setupOption = 3 + v;
  s.verifyDescriptor.text1 = V("verify-one-", v);
  s.verifyDescriptor.text2 = "verify-two";
}

void CheckSetupStrings(const SetupDataCallRequestData& o, int v, Checker& c) {
  c.Eq(o.GetStringCount(), 4, "GetStringCount");
  c.Eq(o.GetRadioTech(), 14, "GetRadioTech");
  c.Str(o.IsDataRoamingAllowed(), v == 0 ? "1" : "0", "IsDataRoamingAllowed");
  c.Eq(o.IsRoamingAllowed(), v == 0, "IsRoamingAllowed");
  c.Str(o.GetReason(), std::to_string(1 + v).c_str(), "GetReason");
  c.Str(o.GetDnses(), Dnses(v).c_str(), "GetDnses");
}

void CheckSetupProfile(const SetupDataCallRequestData& o, const ProfileValues& p, From from,
                       Checker& c) {
  CheckProfile(o.dataProfile, p, from, c);
  c.Eq(o.GetDataProfileId(), p.profileId, "GetDataProfileId");
  c.Str(o.GetApn(), p.apn.c_str(), "GetApn");
  c.Str(o.GetUsername(), p.user.c_str(), "GetUsername");
  c.Str(o.GetPassword(), p.password.c_str(), "GetPassword");
  c.Eq(o.GetAuthType(), p.authType, "GetAuthType");
  c.Str(o.GetProtocol(), ProtocolText(p.protocol), "GetProtocol");
  c.Str(o.GetRoamingProtocol(), ProtocolText(p.roamingProtocol), "GetRoamingProtocol");
  c.Eq(o.GetSupportedApnTypesBitmap(), p.apnTypes, "GetSupportedApnTypesBitmap");
  c.Eq(o.GetRadioAccessFamily(), p.bearers, "GetRadioAccessFamily");
  c.Eq(o.GetAPNSettingStatus(), p.enabled, "GetAPNSettingStatus");
  c.Eq(o.GetMtuSize(), p.mtuV4, "GetMtuSize");
}

void CheckSetupAddresses(const SetupDataCallRequestData& o, int v, bool clone, Checker& c) {
  if (clone) {
    // A copy carries the profile and the strings, not the link addresses.
    c.Eq(o.GetAddresses() == nullptr, true, "GetAddresses of a copy");
    return;
  }
  c.Eq(o.addressCount, 2, "addressCount");
  if (o.addresses == nullptr || o.addressCount != 2) {
    c.Fail("addresses");
    return;
  }
  c.Str(o.GetAddresses(), Address(v, 0).c_str(), "GetAddresses");
  for (int i = 0; i < 2; i++) {
    c.Str(o.addresses[i].address, Address(v, i).c_str(), "addresses[].address");
    c.Eq(o.addresses[i].properties, i + v, "addresses[].properties");
    c.Eq(o.addresses[i].deprecationTime, 0x100000000LL * (i + 1) + v,
         "addresses[].deprecationTime");
    c.Eq(o.addresses[i].expirationTime, 0x200000000LL * (i + 1) + v, "addresses[].expirationTime");
  }
}

void CheckSetupV1_6(const SetupDataCallRequestData& o, int v, bool clone, Checker& c) {
  if (clone) {
    c.Eq(o.GetPduSessionId(), 0, "GetPduSessionId of a copy");
    return;
  }
  c.Eq(o.GetPduSessionId(), 5 + v, "GetPduSessionId");
  c.Eq(o.hasSliceInfo, 1, "hasSliceInfo");
  c.Eq(static_cast<int>(o.sst), 1 + v, "sst");
  c.Eq(o.sliceDifferentiator, 0x123456 + v, "sliceDifferentiator");
  c.Eq(static_cast<int>(o.mappedHplmnSst), 2, "mappedHplmnSst");
  c.Eq(o.mappedHplmnSd, 0x654321 - v, "mappedHplmnSd");
  c.Eq(o.sliceStatus, 1, "sliceStatus");
  const auto& td = o.trafficDescriptor;
  c.Eq(td.hasDnn, 1, "trafficDescriptor.hasDnn");
  char dnn[101] = {};
  snprintf(dnn, sizeof(dnn), "ims.v%d", v);
  c.Eq(td.dnn.size(), 1u, "trafficDescriptor.dnn");
  if (td.dnn.size() == 1) c.Mem(td.dnn[0].value, dnn, sizeof(dnn), "trafficDescriptor.dnn[0]");
  c.Eq(td.hasOsAppId, 1, "trafficDescriptor.hasOsAppId");
  c.Eq(td.osAppId.size(), 1u, "trafficDescriptor.osAppId");
  if (td.osAppId.size() == 1) {
    uint8_t id[272] = {};
    for (int i = 0; i < 16; i++) id[i] = static_cast<uint8_t>(0xa0 + i + v);
    c.Mem(td.osAppId[0].value, id, sizeof(id), "trafficDescriptor.osAppId[0]");
  }
  c.Eq(td.tdTag, 7 + v, "trafficDescriptor.tdTag");
  if (v == 1) {
    c.Eq(
        td.hasIpDescriptor + td.hasIp3Tuple + td.hasDomainDescriptor + td.hasConnectionCapabilities,
        0, "trafficDescriptor components of a DNN-only request");
    c.Eq(td.ip3Tuples.size() + td.domainDescriptors.size() + td.connectionCapabilities.size(), 0u,
         "trafficDescriptor lists of a DNN-only request");
  } else {
    c.Eq(td.hasIpDescriptor, 1, "trafficDescriptor.hasIpDescriptor");
    c.Eq(td.ipDescriptor.ipv4Addresses,
         std::vector<std::string>{"192.0.2.1", "192.0.2." + std::to_string(9 + v)},
         "trafficDescriptor.ipDescriptor.ipv4Addresses");
    c.Eq(td.ipDescriptor.protocolIds, std::vector<int>{6, 17},
         "trafficDescriptor.ipDescriptor.protocolIds");
    c.Eq(td.hasIp3Tuple, 1, "trafficDescriptor.hasIp3Tuple");
    c.Eq(td.ip3Tuples.size(), 1u, "trafficDescriptor.ip3Tuples");
    if (td.ip3Tuples.size() == 1) {
      c.Eq(td.ip3Tuples[0].ipv4Addresses,
           std::vector<std::string>{"198.51.100." + std::to_string(v)},
           "trafficDescriptor.ip3Tuples[0].ipv4Addresses");
      c.Eq(td.ip3Tuples[0].singleRemotePorts, std::vector<int>{443},
           "trafficDescriptor.ip3Tuples[0].singleRemotePorts");
    }
    c.Eq(td.hasDomainDescriptor, 1, "trafficDescriptor.hasDomainDescriptor");
    c.Eq(td.domainDescriptors.size(), 1u, "trafficDescriptor.domainDescriptors");
    if (td.domainDescriptors.size() == 1) {
      c.Eq(td.domainDescriptors[0].domain, V("example", v) + ".com",
           "trafficDescriptor.domainDescriptors[0]");
    }
    c.Eq(td.hasConnectionCapabilities, 1, "trafficDescriptor.hasConnectionCapabilities");
    c.Eq(td.connectionCapabilities.size(), 1u, "trafficDescriptor.connectionCapabilities");
    if (td.connectionCapabilities.size() == 1) {
      c.Eq(td.connectionCapabilities[0].value, std::string("ims"),
           "trafficDescriptor.connectionCapabilities[0]");
    }
  }
  c.Eq(td.tdFlag, v == 1, "trafficDescriptor.tdFlag");
  c.Eq(td.hasSpi, 0, "trafficDescriptor.hasSpi");
  c.Eq(o.GetMatchedAllFlag(), v == 0, "GetMatchedAllFlag");
  c.Eq(o.setupOption, 3 + v, "setupOption");
  c.Eq(o.verifyDescriptor.text1, V("verify-one-", v), "verifyDescriptor.text1");
  c.Eq(o.verifyDescriptor.text2, std::string("verify-two"), "verifyDescriptor.text2");
}

ProfileValues MakeV2Profile(int v) {
  ProfileValues p = Values(v, 1);
  p.apn = V("v2.internet.v", v);
  return p;
}

const ProfileValues& V2Profile(int v) {
  static const std::vector<ProfileValues> table = [] {
    std::vector<ProfileValues> t;
    for (int k = 0; k < kVariants; k++) t.push_back(MakeV2Profile(k));
    return t;
  }();
  return table[static_cast<size_t>(v)];
}

void AddSetupDataCall() {
  const char* cls = "SetupDataCallRequestData";
  // The legacy string array: radio technology + 2, roaming, reason, DNS,
  // and the fields the daemon reads itself.
  Add<SetupDataCallRequestData>(
      At(cls, {0x10}), {0x10},
      [](int v, Path path, Builder& b) {
        if (path != kValid) return SetupStringsShort(b, path == kLying);
        char* strings[6] = {
            b.Str("16"),     b.Str(v == 0 ? "1" : "0"), b.Str(std::to_string(1 + v)),
            b.Str(Dnses(v)), b.Str(V("internet.v", v)), nullptr};
        b.Top(strings, sizeof(strings));
      },
      [](const SetupDataCallRequestData& o, int v, bool clone, Checker& c) {
        if (!clone) c.Eq(o.GetApn() == nullptr, true, "GetApn of the string form");
        c.Eq(o.GetStringCount(), 6, "GetStringCount");
        c.Eq(o.GetRadioTech(), 14, "GetRadioTech");
        c.Str(o.IsDataRoamingAllowed(), v == 0 ? "1" : "0", "IsDataRoamingAllowed");
        c.Str(o.GetReason(), std::to_string(1 + v).c_str(), "GetReason");
        c.Str(o.GetDnses(), Dnses(v).c_str(), "GetDnses");
        c.Str(o.GetString(4), V("internet.v", v).c_str(), "GetString(4)");
        c.Str(o.GetString(5), nullptr, "GetString(5)");
      });

  Add<SetupDataCallRequestData>(
      At(cls, {0x14}), {0x14},
      [](int v, Path path, Builder& b) {
        if (path != kValid) return SetupStringsShort(b, path == kLying);
        wire::SetupV1_4 s = {};
        s.accessNetwork = 3;
        FillProfile(s.dataProfileInfo, Values(v), b);
        s.roamingAllowed = v == 0;
        s.reason = 1 + v;
        s.addresses = b.Str(Address(v, 0));
        s.dnses = b.Str(Dnses(v));
        b.Top(&s, sizeof(s));
      },
      [](const SetupDataCallRequestData& o, int v, bool clone, Checker& c) {
        CheckSetupStrings(o, v, c);
        CheckSetupProfile(o, Values(v), From::kV1_4, c);
        if (clone) {
          c.Eq(o.GetAddresses() == nullptr, true, "GetAddresses of a copy");
        } else {
          c.Eq(o.addressCount, 1, "addressCount");
          c.Str(o.GetAddresses(), Address(v, 0).c_str(), "GetAddresses");
        }
      });

  // The structure forms' lying length: a negative address count.
  Add<SetupDataCallRequestData>(
      At(cls, {0x15}), {0x15},
      [](int v, Path path, Builder& b) {
        if (path == kShort) return SetupStringsShort(b, false);
        wire::SetupV1_5 s = {};
        FillSetupV1_5(s, v, b);
        if (path == kLying) s.addressCount = -1;
        b.Top(&s, sizeof(s));
      },
      [](const SetupDataCallRequestData& o, int v, bool clone, Checker& c) {
        CheckSetupStrings(o, v, c);
        CheckSetupProfile(o, Values(v), From::kV1_5, c);
        CheckSetupAddresses(o, v, clone, c);
      });

  {
    Add<SetupDataCallRequestData>(
        At(cls, {0x16}), {0x16},
        [](int v, Path path, Builder& b) {
          if (path == kShort) return SetupStringsShort(b, false);
          auto* s = b.Obj<wirelib::SetupV1_6>();
          FillSetupV1_6(*s, v, b);
          if (path == kLying) s->addressCount = -1;
          b.TopObject(s);
        },
        [](const SetupDataCallRequestData& o, int v, bool clone, Checker& c) {
          CheckSetupStrings(o, v, c);
          CheckSetupProfile(o, Values(v), From::kV1_5, c);
          CheckSetupAddresses(o, v, clone, c);
          CheckSetupV1_6(o, v, clone, c);
          c.Eq(o.GetAlwaysOnPdu(), false, "GetAlwaysOnPdu");
        });
  }

  {
    Add<SetupDataCallRequestData>(
        At(cls, {0x20, 0x21, 0x22}), {0x20, 0x21, 0x22},
        [](int v, Path path, Builder& b) {
          if (path == kShort) return SetupStringsShort(b, false);
          auto* s = b.Obj<wirelib::SetupV2_0>();
          FillSetupV1_6(*s, v, b);
          // The HAL 2.x profile is the one that counts, not the slot at 4.
          FillProfile(s->dataProfile, V2Profile(v), b);
          s->dataProfile.alwaysOn = v == 1;
          s->alwaysOnPdu = v == 0;
          if (path == kLying) s->addressCount = -1;
          b.TopObject(s);
        },
        [](const SetupDataCallRequestData& o, int v, bool clone, Checker& c) {
          CheckSetupStrings(o, v, c);
          CheckSetupProfile(o, V2Profile(v), From::kV1_5, c);
          CheckSetupAddresses(o, v, clone, c);
          CheckSetupV1_6(o, v, clone, c);
          if (!clone) c.Eq(o.GetAlwaysOnPdu(), v == 0, "GetAlwaysOnPdu");
        });
  }
}

void CheckAttach(const SetInitialAttachApnRequestData& o, const ProfileValues& p, From from,
                 Checker& c) {
  CheckProfile(o.profile, p, from, c);
  c.Eq(o.GetProfileID(), p.profileId, "GetProfileID");
  c.Str(o.GetApn(), p.apn.c_str(), "GetApn");
  c.Str(o.GetUsername(), p.user.c_str(), "GetUsername");
  c.Str(o.GetPassword(), p.password.c_str(), "GetPassword");
  c.Str(o.GetProtocol(), ProtocolText(p.protocol), "GetProtocol");
  c.Str(o.GetRoamingProtocol(), ProtocolText(p.roamingProtocol), "GetRoamingProtocol");
  c.Eq(o.GetPdpProtocolType(), p.protocol, "GetPdpProtocolType");
  c.Eq(o.GetPdpRoamingProtocolType(), p.roamingProtocol, "GetPdpRoamingProtocolType");
  c.Eq(o.GetAuthType(), p.authType, "GetAuthType");
  c.Eq(o.GetSupportedApnTypesBitmap(), p.apnTypes, "GetSupportedApnTypesBitmap");
  c.Eq(o.GetBearerBitmap(), p.bearers, "GetBearerBitmap");
  c.Eq(o.GetMtu(), p.mtuV4, "GetMtu");
  c.Eq(o.IsEnabled(), p.enabled, "IsEnabled");
  c.Eq(o.IsPrefferred(), o.profile.preferred, "IsPrefferred");
  c.Eq(o.GetModemCognitive(), o.IsPersist(), "GetModemCognitive");
}

void AddInitialAttach() {
  const char* cls = "SetInitialAttachApnRequestData";
  Add<SetInitialAttachApnRequestData>(
      At(cls, {0x10}), {0x10},
      [](int v, Path path, Builder& b) {
        ProfileValues p = Values(v);
        wire::InitialAttachV15 a = {};
        a.apn = b.Str(p.apn);
        a.protocol = b.Str(ProtocolText(p.protocol));
        a.roamingProtocol = b.Str(v ? "IPV4V6" : "NON-IP");
        a.authtype = p.authType;
        a.username = b.Str(p.user);
        a.password = b.Str(p.password);
        a.supportedTypesBitmask = p.apnTypes;
        a.bearerBitmask = p.bearers;
        a.modemCognitive = 1;
        a.mtu = p.mtuV4;
        a.mvnoType = b.Str("imsi");
        a.mvnoMatchData = b.Str("00101");
        char bytes[sizeof(a) + 4] = {};
        memcpy(bytes, &a, sizeof(a));
        b.Top(bytes, path == kShort ? sizeof(a) - 1 : path == kLying ? sizeof(bytes) : sizeof(a));
      },
      [](const SetInitialAttachApnRequestData& o, int v, bool, Checker& c) {
        // The legacy form: no profile id, enabled, the one MTU twice, and
        // "NON-IP" read as IP.
        static const std::vector<ProfileValues> legacy = [] {
          std::vector<ProfileValues> t;
          for (int k = 0; k < kVariants; k++) {
            ProfileValues p = Values(k);
            p.profileId = 0;
            p.type = p.maxConnsTime = p.maxConns = p.waitTime = 0;
            p.roamingProtocol = k ? 2 : 0;
            p.preferred = p.persistent = false;
            t.push_back(p);
          }
          return t;
        }();
        CheckAttach(o, legacy[static_cast<size_t>(v)], From::kV1_4, c);
        c.Eq(o.IsPersist(), false, "IsPersist");
      });

  Add<SetInitialAttachApnRequestData>(
      At(cls, {0x14}), {0x14},
      [](int v, Path path, Builder& b) {
        wire::ProfileV1_4 p = {};
        FillProfile(p, Values(v), b);
        b.Top(&p, path == kShort ? sizeof(p) - 1 : sizeof(p));
        if (path == kLying) b.Length(0);
      },
      [](const SetInitialAttachApnRequestData& o, int v, bool, Checker& c) {
        CheckAttach(o, Values(v), From::kV1_4, c);
        c.Eq(o.IsPersist(), Values(v).persistent, "IsPersist");
      });

  {
    Add<SetInitialAttachApnRequestData>(
        At(cls, {0x15, 0x16, 0x20, 0x21, 0x22}), {0x15, 0x16, 0x20, 0x21, 0x22},
        [](int v, Path path, Builder& b) {
          wire::ProfileV1_5 p = {};
          FillProfile(p, Values(v), b);
          char bytes[sizeof(p) + 4] = {};
          memcpy(bytes, &p, sizeof(p));
          b.Top(bytes, path == kShort ? sizeof(p) - 1 : path == kLying ? sizeof(bytes) : sizeof(p));
        },
        [](const SetInitialAttachApnRequestData& o, int v, bool, Checker& c) {
          CheckAttach(o, Values(v), From::kV1_5, c);
          c.Eq(o.IsPersist(), Values(v).persistent, "IsPersist");
        });
  }
}

// Two profiles behind an array of pointers; the short payload is not whole
// pointers, the lying one names a third profile that is not there.
template <typename P>
void BuildProfileList(int v, Path path, Builder& b) {
  P* profiles[3] = {};
  for (int i = 0; i < 2; i++) {
    P* p = b.Obj<P>();
    if constexpr (std::is_same_v<P, wire::ProfileV15>) {
      FillProfileV15(*p, Values(v, i), b);
    } else {
      FillProfile(*p, Values(v, i), b);
    }
    if constexpr (std::is_same_v<P, wirelib::ProfileV2>) {
      p->alwaysOn = i == 1;
      p->extra = 40 + i + v;
      p->trafficDescriptor.hasDnn = 1;
      p->trafficDescriptor.dnn.resize(1);
      snprintf(p->trafficDescriptor.dnn[0].value, sizeof(p->trafficDescriptor.dnn[0].value),
               "dnn%d.%d", v, i);
      // Not taken: the flag is off.
      p->trafficDescriptor.hasOsAppId = 0;
      p->trafficDescriptor.osAppId.resize(1);
    }
    profiles[i] = p;
  }
  size_t length = path == kShort   ? 2 * sizeof(P*) + 3
                  : path == kLying ? 3 * sizeof(P*)
                                   : 2 * sizeof(P*);
  b.Top(profiles, length);
}

template <typename P>
void CheckProfileList(const SetDataProfileRequestData& o, int v, From from, Checker& c) {
  c.Eq(o.GetSize(), 2, "GetSize");
  c.Eq(o.GetDataProfileInfo(2) == nullptr, true, "GetDataProfileInfo(2)");
  for (int i = 0; i < 2; i++) {
    const auto* p = o.GetDataProfileInfo(i);
    if (p == nullptr) {
      c.Fail("GetDataProfileInfo");
      continue;
    }
    CheckProfile(*p, Values(v, i), from, c);
    if constexpr (std::is_same_v<P, wirelib::ProfileV2>) {
      c.Eq(p->alwaysOn, i == 1, "alwaysOn");
      c.Eq(p->extra, 40 + i + v, "extra");
      c.Eq(p->trafficDescriptor.hasDnn, 1, "trafficDescriptor.hasDnn");
      char dnn[101] = {};
      snprintf(dnn, sizeof(dnn), "dnn%d.%d", v, i);
      c.Eq(p->trafficDescriptor.dnn.size(), 1u, "trafficDescriptor.dnn");
      if (p->trafficDescriptor.dnn.size() == 1) {
        c.Mem(p->trafficDescriptor.dnn[0].value, dnn, sizeof(dnn), "trafficDescriptor.dnn[0]");
      }
      c.Eq(p->trafficDescriptor.osAppId.size(), 0u, "trafficDescriptor.osAppId");
    }
  }
}

void AddSetDataProfile() {
  const char* cls = "SetDataProfileRequestData";
  Add<SetDataProfileRequestData>(At(cls, {0x10}), {0x10}, BuildProfileList<wire::ProfileV15>,
                                 [](const SetDataProfileRequestData& o, int v, bool, Checker& c) {
                                   CheckProfileList<wire::ProfileV15>(o, v, From::kV15, c);
                                 });
  Add<SetDataProfileRequestData>(At(cls, {0x14}), {0x14}, BuildProfileList<wire::ProfileV1_4>,
                                 [](const SetDataProfileRequestData& o, int v, bool, Checker& c) {
                                   CheckProfileList<wire::ProfileV1_4>(o, v, From::kV1_4, c);
                                 });
  {
    Add<SetDataProfileRequestData>(At(cls, {0x15, 0x16}), {0x15, 0x16},
                                   BuildProfileList<wire::ProfileV1_5>,
                                   [](const SetDataProfileRequestData& o, int v, bool, Checker& c) {
                                     CheckProfileList<wire::ProfileV1_5>(o, v, From::kV1_5, c);
                                   });
  }
  {
    Add<SetDataProfileRequestData>(At(cls, {0x20, 0x21, 0x22}), {0x20, 0x21, 0x22},
                                   BuildProfileList<wirelib::ProfileV2>,
                                   [](const SetDataProfileRequestData& o, int v, bool, Checker& c) {
                                     CheckProfileList<wirelib::ProfileV2>(o, v, From::kV1_5, c);
                                   });
  }
}

void AddOtherData() {
  // A length-prefixed APN text.
  Add<SetDataProfileNtnRequestData>(
      "SetDataProfileNtnRequestData", {0x16},
      [](int v, Path path, Builder& b) {
        std::vector<unsigned char> bytes;
        std::string apn = V("ntn.example.v", v);
        PutLe32(bytes, static_cast<uint32_t>(apn.size() + (path == kLying ? 5 : 0)));
        PutText(bytes, apn);
        if (path == kShort) bytes.resize(bytes.size() - 3);
        b.Top(bytes.data(), bytes.size());
      },
      [](const SetDataProfileNtnRequestData& o, int v, bool, Checker& c) {
        c.Eq(o.GetApn(), V("ntn.example.v", v), "GetApn");
      });

  // The carrier APN-edit command, set form with all seven fields.
  Add<ApnSettingsData>(
      "ApnSettingsData", {0x16},
      [](int v, Path path, Builder& b) {
        std::string text = V("AT+VZWAPNE=", 1 + v) + ",,internet.v" + std::to_string(v) +
                           ",default,LTE,Enabled," + std::to_string(v) + "\r";
        if (path == kShort)
          text.resize(text.size() - 1);  // no line end: the last field is not kept
        b.Top(text.data(), text.size());
        if (path == kLying) b.Length(0);
      },
      [](const ApnSettingsData& o, int v, bool, Checker& c) {
        c.Eq(o.reqType, static_cast<int>(ApnSettingsData::REQ_SET), "reqType");
        const std::map<std::string, std::string> want = {
            {"wapn", std::to_string(1 + v)}, {"apncl", ""},   {"apnni", V("internet.v", v)},
            {"apntype", "default"},          {"apnb", "LTE"}, {"apned", "Enabled"},
            {"apntime", std::to_string(v)}};
        c.Eq(o.values, want, "values");
      })
      ->Expects(kEither, kReject);

  // Reasons are mapped from HAL 1.2 on: 2 gives 1, 3 gives 6.
  for (int hal : {0x10, 0x16}) {
    Add<DeactivateDataCallRequestData>(
        At("DeactivateDataCallRequestData", {hal}), {hal},
        [](int v, Path path, Builder& b) {
          char* strings[3] = {b.Str(std::to_string(3 + v)), b.Str(std::to_string(2 + v)),
                              b.Str("9")};
          b.Top(strings, (path == kShort ? 1 : path == kLying ? 3 : 2) * sizeof(char*));
        },
        [hal](const DeactivateDataCallRequestData& o, int v, bool, Checker& c) {
          c.Eq(o.GetStringCount(), 2, "GetStringCount");
          c.Eq(o.GetCid(), 3 + v, "GetCid");
          const int mapped[3] = {1, 6, 2};  // reasons 2, 3 and 4
          c.Eq(o.GetDisconnectReason(), hal < 0x12 ? 2 + v : mapped[v], "GetDisconnectReason");
        });
  }

  Add<KeepaliveRequestData>(
      "KeepaliveRequestData", {0x16},
      [](int v, Path path, Builder& b) {
        wire::Keepalive k = {};
        k.type = 1 + v;
        for (int i = 0; i < 16; i++) k.sourceAddress[i] = static_cast<char>(0x20 + i + v);
        k.sourcePort = 4500 + v;
        const char dst[4] = {10, 0, 0, static_cast<char>(1 + v)};  // zero bytes inside
        memcpy(k.destinationAddress, dst, 4);
        k.destinationPort = 4500;
        k.maxKeepaliveIntervalMillis = 20000 + v;
        k.cid = 1 + v;
        b.Top(&k, path == kShort ? sizeof(k) - 4 : sizeof(k));
        if (path == kLying) b.Length(0);
      },
      [](const KeepaliveRequestData& o, int v, bool, Checker& c) {
        c.Eq(o.type, 1 + v, "type");
        char src[16];
        for (int i = 0; i < 16; i++) src[i] = static_cast<char>(0x20 + i + v);
        c.Mem(o.sourceAddress, src, 16, "sourceAddress");
        c.Eq(o.sourcePort, 4500 + v, "sourcePort");
        const char dst[16] = {10, 0, 0, static_cast<char>(1 + v)};
        c.Mem(o.destinationAddress, dst, 16, "destinationAddress");
        c.Eq(o.destinationPort, 4500, "destinationPort");
        c.Eq(o.maxKeepaliveIntervalMillis, 20000 + v, "maxKeepaliveIntervalMillis");
        c.Eq(o.cid, 1 + v, "cid");
      });

  // IPv6 (type 1) takes the IPv6 address only; IPv4 and IPv6 (type 2) takes
  // both, as a dual-stack PDN keeps both families.
  Add<SetPdnIpAddressRequestData>(
      "SetPdnIpAddressRequestData", {0x16},
      [](int v, Path path, Builder& b) {
        wire::PdnIpAddress a = {};
        a.pdnId = 2 + v;
        a.addressType = v ? 1 : 2;
        const char v4[4] = {10, 1, 2, 3};
        memcpy(a.ipv4Address, v4, 4);
        for (int i = 0; i < 16; i++) a.ipv6Address[i] = static_cast<char>(0x20 + i);
        b.Top(&a, path == kShort ? 40 : sizeof(a));
        if (path == kLying) b.Length(0);
      },
      [](const SetPdnIpAddressRequestData& o, int v, bool, Checker& c) {
        c.Eq(o.pdnId, 2 + v, "pdnId");
        c.Eq(o.addressType, v ? 1 : 2, "addressType");
        char v4[16] = {};
        if (v == 0) {
          v4[0] = 10;
          v4[1] = 1;
          v4[2] = 2;
          v4[3] = 3;
        }
        c.Mem(o.ipv4Address, v4, 16, "ipv4Address");
        char v6[16];
        for (int i = 0; i < 16; i++) v6[i] = static_cast<char>(0x20 + i);
        c.Mem(o.ipv6Address, v6, 16, "ipv6Address");
      });

  Add<DataThrottlingReqData>(
      "DataThrottlingReqData", {0x16},
      [](int v, Path path, Builder& b) {
        wire::DataThrottling t = {};
        t.action = 1 + v;
        t.completionDurationMillis = 0x123456789LL + v;
        b.Top(&t, path == kShort ? 12 : sizeof(t));
        if (path == kLying) b.Length(0);
      },
      [](const DataThrottlingReqData& o, int v, bool, Checker& c) {
        c.Eq(o.dataThrottlingAction, 1 + v, "dataThrottlingAction");
        c.Eq(o.completionDurationMillis, 0x123456789LL + v, "completionDurationMillis");
      });
}

// ---- radio network

void FillSpecifier(wire::AccessSpecifier& s, int ran, int v) {
  s.radioAccessNetwork = ran;
  s.bandsLength = 2;
  s.bands[0] = 3 + v;
  s.bands[1] = 7;
  s.channelsLength = 3;
  for (int i = 0; i < 3; i++) s.channels[i] = 1850 + 100 * i + v;
}
void CheckSpecifier(const RIL_RadioAccessSpecifier_V1_5& got, int ran, int v, bool bandsKept,
                    Checker& c) {
  c.Eq(got.radio_access_network, ran, "specifiers[].radio_access_network");
  c.Eq(got.bands_length, 2, "specifiers[].bands_length");
  if (bandsKept) {
    c.Eq(got.bands[0], 3 + v, "specifiers[].bands[0]");
    c.Eq(got.bands[1], 7, "specifiers[].bands[1]");
  }
  c.Eq(got.channels_length, 3, "specifiers[].channels_length");
  for (int i = 0; i < 3; i++) c.Eq(got.channels[i], 1850 + 100 * i + v, "specifiers[].channels");
}

void AddNetwork() {
  // The basic request (specifiers up to 1388 bytes) and the extras after it.
  for (int hal : {0x14, 0x15, 0x16}) {
    Add<NetworkScanReqData>(
        At("NetworkScanReqData", {hal}), {hal},
        [](int v, Path path, Builder& b) {
          wire::NetworkScan s = {};
          s.type = v;
          s.interval = 10 + v;
          s.specifiersLength = 2;
          FillSpecifier(s.specifiers[0], 3, v);  // EUTRAN
          FillSpecifier(s.specifiers[1], 6, v);  // NGRAN: bands survive only unconverted
          s.maxSearchTime = 60 + v;
          s.incrementalResults = 1;
          s.incrementalResultsPeriodicity = 3;
          s.mccMncsLength = 2;
          s.mccMncs = b.Array<char*>(2);
          s.mccMncs[0] = b.Str(V("00101", v));  // seven characters: kept as six
          s.mccMncs[1] = b.Str("310260");
          if (path == kLying) s.specifiersLength = 9;
          b.Top(&s, path == kShort ? 1388 : sizeof(s));
        },
        [hal](const NetworkScanReqData& o, int v, bool, Checker& c) {
          c.Eq(o.type, v, "type");
          c.Eq(o.interval, 10 + v, "interval");
          c.Eq(o.specifiers_length, 2, "specifiers_length");
          CheckSpecifier(o.specifiers[0], 3, v, true, c);
          CheckSpecifier(o.specifiers[1], 6, v, hal == 0x15, c);
          c.Eq(o.noExtraParams, 0, "noExtraParams");
          c.Eq(o.maxSearchTime, 60 + v, "maxSearchTime");
          c.Eq(o.incrementalResults, 1, "incrementalResults");
          c.Eq(o.incrementalResultsPeriodicity, 3, "incrementalResultsPeriodicity");
          c.Eq(o.mccMncs_length, 2, "mccMncs_length");
          if (o.mccMncs == nullptr || o.mccMncs_length != 2) {
            c.Fail("mccMncs");
          } else {
            c.Str(o.mccMncs[0], V("00101", v).substr(0, 6).c_str(), "mccMncs[0]");
            c.Str(o.mccMncs[1], "310260", "mccMncs[1]");
          }
        })
        ->Expects(kEither, kEither)
        // Clone takes the whole request; a copy is always the basic one.
        ->CopyHolds([hal](const NetworkScanReqData& o, int v, Checker& c) {
          c.Eq(o.type, v, "type of the copy");
          c.Eq(o.interval, 10 + v, "interval of the copy");
          c.Eq(o.specifiers_length, 2, "specifiers_length of the copy");
          CheckSpecifier(o.specifiers[0], 3, v, true, c);
          CheckSpecifier(o.specifiers[1], 6, v, hal == 0x15, c);
          const RIL_RadioAccessSpecifier_V1_5 none = {};
          c.Mem(&o.specifiers[2], &none, sizeof(none), "specifiers[2] of the copy");
          c.Eq(o.noExtraParams, 1, "noExtraParams of the copy");
          c.Eq(o.maxSearchTime, 0, "maxSearchTime of the copy");
          c.Eq(o.incrementalResults, 0, "incrementalResults of the copy");
          c.Eq(o.incrementalResultsPeriodicity, 0, "incrementalResultsPeriodicity of the copy");
          c.Eq(o.mccMncs_length, 0, "mccMncs_length of the copy");
          c.Eq(o.mccMncs == nullptr, true, "mccMncs of the copy");
        });
  }

  Add<SignalStrengthReportingCriteria>(
      At("SignalStrengthReportingCriteria", {0x14}), {0x14},
      [](int v, Path path, Builder& b) {
        wire::SignalCriteriaV1_4 s = {};
        s.hysteresisMs = 3000 + v;
        s.hysteresisDb = 2;
        s.thresholdsLength = path == kLying ? -1 : 3;
        s.thresholds = b.Array<int>(3);
        s.thresholds[0] = -110;
        s.thresholds[1] = -100 + v;
        s.thresholds[2] = -90;
        s.accessNetwork = 3;
        b.Top(&s, path == kShort ? 12 : sizeof(s));
      },
      [](const SignalStrengthReportingCriteria& o, int v, bool, Checker& c) {
        c.Eq(o.hysteresisMs, 3000 + v, "hysteresisMs");
        c.Eq(o.hysteresisDb, 2, "hysteresisDb");
        c.Eq(o.thresholdsLength, 3, "thresholdsLength");
        if (o.thresholds == nullptr) {
          c.Fail("thresholds");
        } else {
          c.Eq(o.thresholds[0], -110, "thresholds[0]");
          c.Eq(o.thresholds[1], -100 + v, "thresholds[1]");
          c.Eq(o.thresholds[2], -90, "thresholds[2]");
        }
        c.Eq(o.accessNetwork, 3, "accessNetwork");
        c.Eq(o.isEnabled, 1, "isEnabled");
        c.Eq(o.signalMeasurement, 0, "signalMeasurement");
        c.Eq(o.isValidArguement(), true, "isValidArguement");
      })
      ->Expects(kReject, kEither);

  Add<SignalStrengthReportingCriteria>(
      At("SignalStrengthReportingCriteria", {0x16}), {0x16},
      [](int v, Path path, Builder& b) {
        wire::SignalCriteriaV1_5 s = {};
        s.accessNetwork = 3;
        s.signalMeasurement = 2 + v;
        s.hysteresisMs = 3000;
        s.hysteresisDb = 3 + v;
        s.thresholdsLength = path == kLying ? -1 : 2;
        s.thresholds = b.Array<int>(2);
        s.thresholds[0] = -120;
        s.thresholds[1] = -100;
        s.isEnabled = 1;
        b.Top(&s, path == kShort ? 20 : sizeof(s));
      },
      [](const SignalStrengthReportingCriteria& o, int v, bool, Checker& c) {
        c.Eq(o.accessNetwork, 3, "accessNetwork");
        c.Eq(o.signalMeasurement, 2 + v, "signalMeasurement");
        c.Eq(o.hysteresisMs, 3000, "hysteresisMs");
        c.Eq(o.hysteresisDb, 3 + v, "hysteresisDb");
        c.Eq(o.thresholdsLength, 2, "thresholdsLength");
        if (o.thresholds == nullptr) {
          c.Fail("thresholds");
        } else {
          c.Eq(o.thresholds[0], -120, "thresholds[0]");
          c.Eq(o.thresholds[1], -100, "thresholds[1]");
        }
        c.Eq(o.isEnabled, 1, "isEnabled");
      })
      ->Expects(kReject, kEither);

  Add<SignalStrengthReportingCriteria_V2_0>(
      "SignalStrengthReportingCriteria_V2_0", {0x20},
      [](int v, Path path, Builder& b) {
        auto* infos = b.Array<wire::SignalThresholdInfo>(2);
        for (int i = 0; i < 2; i++) {
          infos[i].signalMeasurement = 1 + i;
          infos[i].hysteresisMs = 1000 * (i + 1);
          infos[i].hysteresisDb = 2 + v;
          infos[i].thresholds = {-120, -110 + i, -90};
          infos[i].isEnabled = 1;
          infos[i].ran = 3 + i;
        }
        Payload* unused = nullptr;
        (void)unused;
        if (path == kValid) {
          b.Top(infos, 2 * sizeof(wire::SignalThresholdInfo));
        } else {
          // One whole element and part of another: only whole ones count.
          b.Top(infos, sizeof(wire::SignalThresholdInfo) + (path == kShort ? 7 : 0));
        }
      },
      [](const SignalStrengthReportingCriteria_V2_0& o, int v, bool, Checker& c) {
        auto& m = const_cast<SignalStrengthReportingCriteria_V2_0&>(o);
        c.Eq(m.GetSignalThresholdInfoNum(), 2, "GetSignalThresholdInfoNum");
        for (int i = 0; i < 2 && i < m.GetSignalThresholdInfoNum(); i++) {
          const auto* info = o.at(i);
          if (info == nullptr) {
            c.Fail("at");
            continue;
          }
          c.Eq(info->signalMeasurement, 1 + i, "signalMeasurement");
          c.Eq(info->hysteresisMs, 1000 * (i + 1), "hysteresisMs");
          c.Eq(info->hysteresisDb, 2 + v, "hysteresisDb");
          c.Eq(info->thresholds, std::vector<int>{-120, -110 + i, -90}, "thresholds");
          c.Eq(info->isEnabled, 1, "isEnabled");
          c.Eq(info->ran, 3 + i, "ran");
        }
        c.Eq(o.isValidArguements(), true, "isValidArguements");
      })
      ->Expects(kEither, kEither);

  Add<LinkCapacityReportingCriteria>(
      "LinkCapacityReportingCriteria", {0x16},
      [](int v, Path path, Builder& b) {
        wire::LinkCapacityCriteria l = {};
        l.hysteresisMs = 3000 + v;
        l.hysteresisDlKbps = 50;
        l.hysteresisUlKbps = 20 + v;
        l.downlinkLength = 3;
        l.downlink = b.Array<int>(3);
        for (int i = 0; i < 3; i++) l.downlink[i] = 1000 * (i + 1) + v;
        l.uplinkLength = path == kLying ? -4 : 2;
        l.uplink = b.Array<int>(2);
        l.uplink[0] = 100;
        l.uplink[1] = 500 + v;
        l.accessNetwork = 3;
        b.Top(&l, path == kShort ? 16 : sizeof(l));
      },
      [](const LinkCapacityReportingCriteria& o, int v, bool, Checker& c) {
        c.Eq(o.hysteresisMs, 3000 + v, "hysteresisMs");
        c.Eq(o.hysteresisDlKbps, 50, "hysteresisDlKbps");
        c.Eq(o.hysteresisUlKbps, 20 + v, "hysteresisUlKbps");
        c.Eq(o.thresholdsDownlinkKbpsLength, 3, "thresholdsDownlinkKbpsLength");
        if (o.thresholdsDownlinkKbps == nullptr) {
          c.Fail("thresholdsDownlinkKbps");
        } else {
          for (int i = 0; i < 3; i++) {
            c.Eq(o.thresholdsDownlinkKbps[i], 1000 * (i + 1) + v, "thresholdsDownlinkKbps");
          }
        }
        c.Eq(o.thresholdsUplinkKbpsLength, 2, "thresholdsUplinkKbpsLength");
        if (o.thresholdsUplinkKbps == nullptr) {
          c.Fail("thresholdsUplinkKbps");
        } else {
          c.Eq(o.thresholdsUplinkKbps[0], 100, "thresholdsUplinkKbps[0]");
          c.Eq(o.thresholdsUplinkKbps[1], 500 + v, "thresholdsUplinkKbps[1]");
        }
        c.Eq(o.accessNetwork, 3, "accessNetwork");
      })
      ->Expects(kReject, kEither);

  Add<UiccSubscription>(
      "UiccSubscription", {0x16},
      [](int v, Path path, Builder& b) {
        int sub[5] = {v, 1 + v, 1, 1, 0};
        b.Top(sub, path == kShort ? 12 : path == kLying ? 20 : 16);
      },
      [](const UiccSubscription& o, int v, bool, Checker& c) {
        c.Eq(o.slot, v, "slot");
        c.Eq(o.appIndex, 1 + v, "appIndex");
        c.Eq(o.subscriptionType, 1, "subscriptionType");
        c.Eq(o.activationStatus, 1, "activationStatus");
      })
      // Assignment takes the four fields and leaves the target's header.
      ->CopiedBy(
          [](const UiccSubscription& o) {
            auto* target = new UiccSubscription(MakeRequestWord(0x10, 0), nullptr, REQ_TYPE_NONE);
            *target = o;
            return target;
          },
          [](const UiccSubscription& o, int v, Checker& c) {
            c.Eq(o.GetHalVer(), 0x10, "mHalVer of the target");
            c.Eq(o.GetReqId(), 0, "m_nReq of the target");
            c.Eq(o.GetToken(), static_cast<void*>(nullptr), "token of the target");
            c.Eq(o.slot, v, "slot");
            c.Eq(o.appIndex, 1 + v, "appIndex");
            c.Eq(o.subscriptionType, 1, "subscriptionType");
            c.Eq(o.activationStatus, 1, "activationStatus");
          });

  Add<NetRCData>(
      "NetRCData", {0x16},
      [](int v, Path path, Builder& b) {
        wire::RadioCapability r = {};
        r.version = 1;
        r.session = 100 + v;
        r.phase = 2;
        r.rat = 0x4000 | v;
        snprintf(r.logicalModemUuid, sizeof(r.logicalModemUuid), "modem%d", v);
        r.status = 1;
        b.Top(&r, path == kShort ? 80 : sizeof(r));
        if (path == kLying) b.Length(0);
      },
      [](const NetRCData& o, int v, bool, Checker& c) {
        c.Eq(o.version, 1, "version");
        c.Eq(o.session, 100 + v, "session");
        c.Eq(o.phase, 2, "phase");
        c.Eq(o.rat, 0x4000 | v, "rat");
        char uuid[64] = {};
        snprintf(uuid, sizeof(uuid), "modem%d", v);
        c.Mem(o.logicalModemUuid, uuid, sizeof(uuid), "logicalModemUuid");
        c.Eq(o.status, 1, "status");
      });

  Add<SystemSelectionChannelsReqData>(
      "SystemSelectionChannelsReqData", {0x16},
      [](int v, Path path, Builder& b) {
        wire::SystemSelection s = {};
        s.specifyChannels = 1;
        s.specifiersLength = path == kLying ? 8 : 2;
        FillSpecifier(s.specifiers[0], 3, v);
        FillSpecifier(s.specifiers[1], 6, v);
        b.Top(&s, path == kShort ? 8 + 172 : sizeof(s));
      },
      [](const SystemSelectionChannelsReqData& o, int v, bool, Checker& c) {
        c.Eq(o.specifyChannels, 1, "specifyChannels");
        c.Eq(o.specifiers_length, 2, "specifiers_length");
        CheckSpecifier(o.specifiers[0], 3, v, true, c);
        CheckSpecifier(o.specifiers[1], 6, v, true, c);
      })
      ->Expects(kReject, kEither);

  Add<EmergencyNetworkScanTriggerData>(
      "EmergencyNetworkScanTriggerData", {0x21},
      [](int v, Path path, Builder& b) {
        auto* t = b.Obj<wire::EmergencyScanTrigger>();
        t->accessNetworks = {1, 2, 3, 4, 5, 6, 7};  // six are kept
        t->scanType = 1 + v;
        if (path == kValid) return b.TopObject(t);
        // Cut short, or with four bytes more than the structure.
        std::vector<char> bytes(sizeof(*t) + 4, 0);
        memcpy(bytes.data(), static_cast<void*>(t), sizeof(*t));
        b.Top(bytes.data(), path == kShort ? sizeof(*t) - 4 : bytes.size());
      },
      [](const EmergencyNetworkScanTriggerData& o, int v, bool, Checker& c) {
        c.Eq(o.accessNetworks, std::vector<int>{1, 2, 3, 4, 5, 6}, "accessNetworks");
        c.Eq(o.scanType, 1 + v, "scanType");
      });
}

// ---- messaging

// An SMS-SUBMIT TPDU to 123456789 with "hi" (3GPP TS 23.040 9.2.2.2), as hex.
const char kTpdu[] = "0100098121436587F9000002E834";

// The SMSC field and TPDU of a GSM message, whatever made it.
void CheckGsmParts(const GsmSmsMessage& o, int v, Checker& c) {
  if (o.m_pSmsc == nullptr || o.m_pPdu == nullptr) {
    c.Fail("SMSC and TPDU");
    return;
  }
  c.Eq(o.m_pSmsc->m_nLength, v ? 8 : 1, "SMSC length");
  c.Eq(o.m_pSmsc->UseRilSmsc(), v == 0, "UseRilSmsc");
  c.Eq(o.m_pPdu->m_nLength, static_cast<int>(sizeof(kTpdu) - 1) / 2, "TPDU length");
  const unsigned char head[4] = {0x01, 0x00, 0x09, 0x81};
  c.Mem(o.m_pPdu->m_data, head, 4, "TPDU bytes");
  c.Eq(o.GetLength(), (v ? 8 : 1) + static_cast<int>(sizeof(kTpdu) - 1) / 2, "GetLength");
  std::string hex = std::string(v ? "07911326040000F0" : "00") + kTpdu;
  c.Str(const_cast<GsmSmsMessage&>(o).ToHexString(), hex.c_str(), "ToHexString");
  c.Eq(o.m_nReserved, 65535, "m_nReserved");
}

void AddSms() {
  // The copy from a pointer is a request of its own (word -1, no token)
  // holding copies of the SMSC field and the TPDU.
  Add<GsmSmsMessage>(
      "GsmSmsMessage", {0x16},
      [](int v, Path path, Builder& b) {
        char* texts[3] = {b.Str(v ? "07911326040000F0" : "00"), b.Str(kTpdu), nullptr};
        b.Top(texts, path == kShort   ? sizeof(char*)
                     : path == kLying ? 3 * sizeof(char*)
                                      : 2 * sizeof(char*));
      },
      [](const GsmSmsMessage& o, int v, bool, Checker& c) {
        CheckGsmParts(o, v, c);
        c.Eq(o.m_nReserved0, -1, "m_nReserved0");
        c.Eq(o.m_nReserved1, -1, "m_nReserved1");
      })
      ->CopiedBy(
          [](const GsmSmsMessage& o) { return new GsmSmsMessage(const_cast<GsmSmsMessage*>(&o)); },
          [](const GsmSmsMessage& o, int v, Checker& c) {
            c.Eq(o.GetHalVer(), 0xff, "mHalVer of the copy");
            c.Eq(o.GetReqId(), 0xffffff, "m_nReq of the copy");
            c.Eq(o.GetToken(), static_cast<void*>(nullptr), "token of the copy");
            CheckGsmParts(o, v, c);
            c.Eq(o.m_nReserved0, -1, "m_nReserved0");
            c.Eq(o.m_nReserved1, -1, "m_nReserved1");
          });

  Add<SimSmsMessage>(
      "SimSmsMessage", {0x16},
      [](int v, Path path, Builder& b) {
        wire::SmsWriteArgs w = {};
        w.status = 1 + v;
        w.pdu = b.Str(kTpdu);
        w.smsc = v ? b.Str("07911326040000F0") : nullptr;
        b.Top(&w, path == kShort ? 8 : sizeof(w));
        if (path == kLying) b.Length(0);
      },
      [](const SimSmsMessage& o, int v, bool, Checker& c) {
        c.Eq(o.m_nStatus, 1 + v, "m_nStatus");
        c.Eq(o.m_nReserved, -1, "m_nReserved");
        CheckGsmParts(o, v, c);
        c.Eq(o.m_nReserved0, 0, "m_nReserved0");
        c.Eq(o.m_nReserved1, -1, "m_nReserved1");
      });

  Add<SmsAcknowledge>(
      "SmsAcknowledge", {0x16},
      [](int v, Path path, Builder& b) {
        int ack[3] = {1 - v, v ? 0xd3 : 0, 0};
        b.Top(ack, path == kShort ? 4 : path == kLying ? 12 : 8);
      },
      [](const SmsAcknowledge& o, int v, bool, Checker& c) {
        c.Eq(o.m_nSuccess, 1 - v, "m_nSuccess");
        c.Eq(o.m_nCause, v ? 0xd3 : 0, "m_nCause");
      });

  Add<SmsAcknowledgePdu>(
      "SmsAcknowledgePdu", {0x16},
      [](int v, Path path, Builder& b) {
        char* texts[3] = {b.Str(v ? "0" : "1"), b.Str("0000"), nullptr};
        b.Top(texts, path == kShort   ? sizeof(char*)
                     : path == kLying ? 3 * sizeof(char*)
                                      : 2 * sizeof(char*));
      },
      [](const SmsAcknowledgePdu& o, int v, bool, Checker& c) {
        c.Eq(o.m_nSuccess, v ? '0' : '1', "m_nSuccess");
        c.Eq(o.m_pPdu != nullptr && o.m_pPdu->m_nLength == 2, true, "acknowledgement TPDU");
      })
      // The acknowledgement TPDU, the source's and the clone's, is the
      // daemon's once taken.
      ->Releaser([](SmsAcknowledgePdu* o) {
        delete o->m_pPdu;
        o->m_pPdu = nullptr;
      });

  // CDMA submit to three DTMF digits with a message identifier, and the
  // transport layer message it becomes (3GPP2 C.S0015-B 3.4).
  struct CdmaForm {
    static void Fill(wire::CdmaSms& m, int v) {
      m.teleserviceId = 4098;
      m.address.digitMode = 0;
      m.address.numberMode = 0;
      m.address.numberOfDigits = 3;
      m.address.digits[0] = 1;
      m.address.digits[1] = 2;
      m.address.digits[2] = static_cast<unsigned char>(3 + v);
      const unsigned char bearer[5] = {0x00, 0x03, 0x20, 0x00,
                                       static_cast<unsigned char>(0x10 + v)};
      m.bearerDataLength = 5;
      memcpy(m.bearerData, bearer, 5);
    }
    static std::vector<unsigned char> Transport(int v) {
      return {0x00,  // point-to-point
              0x00,
              0x02,
              0x10,
              0x02,  // teleservice 4098
              0x04,
              0x03,
              0x00,
              0xC4,
              static_cast<unsigned char>(0x80 | ((3 + v) << 2)),  // destination
              0x06,
              0x01,
              0x00,  // bearer reply option
              0x08,
              0x05,
              0x00,
              0x03,
              0x20,
              0x00,
              static_cast<unsigned char>(0x10 + v)};
    }
    static void Check(const CdmaSmsRequestData& o, int v, Checker& c) {
      std::vector<unsigned char> want = Transport(v);
      c.Eq(o.GetMessageLength(), static_cast<int>(want.size()), "GetMessageLength");
      if (o.GetMessage() == nullptr || o.GetMessageLength() != static_cast<int>(want.size())) {
        c.Fail("GetMessage");
      } else {
        c.Mem(o.GetMessage(), want.data(), want.size(), "GetMessage");
      }
    }
  };

  Add<CdmaSmsRequestData>(
      "CdmaSmsRequestData", {0x16},
      [](int v, Path path, Builder& b) {
        wire::CdmaSms m = {};
        CdmaForm::Fill(m, v);
        b.Top(&m, path == kShort ? sizeof(m) - 1 : sizeof(m));
        if (path == kLying) b.Length(0);
      },
      [](const CdmaSmsRequestData& o, int v, bool, Checker& c) { CdmaForm::Check(o, v, c); });

  Add<CdmaSmsWriteToRuimRequestData>(
      "CdmaSmsWriteToRuimRequestData", {0x16},
      [](int v, Path path, Builder& b) {
        wire::CdmaSmsWrite w = {};
        w.status = 1 + v;
        CdmaForm::Fill(w.message, v);
        b.Top(&w, path == kShort ? sizeof(w) - 1 : sizeof(w));
        if (path == kLying) b.Length(0);
      },
      [](const CdmaSmsWriteToRuimRequestData& o, int v, bool, Checker& c) {
        c.Eq(o.GetStatus(), 1 + v, "GetStatus");
        CdmaForm::Check(o, v, c);
      });

  Add<CdmaSmsAckRequestData>(
      "CdmaSmsAckRequestData", {0x16},
      [](int v, Path path, Builder& b) {
        const unsigned char ack[2] = {static_cast<unsigned char>(2 * v),
                                      static_cast<unsigned char>(v ? 35 : 0)};
        b.Top(ack, path == kShort ? 1 : 2);
        if (path == kLying) b.Length(0);
      },
      [](const CdmaSmsAckRequestData& o, int v, bool, Checker& c) {
        c.Eq(o.GetErrorClass(), 2 * v, "GetErrorClass");
        c.Eq(o.GetCauseCode(), v ? 35 : 0, "GetCauseCode");
      });

  // Broadcast configurations: pointers to entries; the lying payload names
  // a null entry.
  Add<BroadcastSmsConfigsRequestData>(
      "BroadcastSmsConfigsRequestData", {0x16},
      [](int v, Path path, Builder& b) {
        wire::GsmBroadcast* entries[3] = {};
        for (int i = 0; i < 3; i++) {
          entries[i] = b.Obj<wire::GsmBroadcast>();
          *entries[i] = {4352 + i, 4354 + i + v, 0, 255, static_cast<unsigned char>(i & 1)};
        }
        if (path == kLying) entries[1] = nullptr;
        b.Top(entries, sizeof(entries));
        if (path == kShort) b.Length(0);
      },
      [](const BroadcastSmsConfigsRequestData& o, int v, bool, Checker& c) {
        c.Eq(o.GetConfigsNumber(), 3, "GetConfigsNumber");
        const RIL_GSM_BroadcastSmsConfigInfo* got = o.GetConfigsInfo();
        if (got == nullptr || o.GetConfigsNumber() != 3) return c.Fail("GetConfigsInfo");
        for (int i = 0; i < 3; i++) {
          c.Eq(got[i].fromServiceId, 4352 + i, "fromServiceId");
          c.Eq(got[i].toServiceId, 4354 + i + v, "toServiceId");
          c.Eq(got[i].fromCodeScheme, 0, "fromCodeScheme");
          c.Eq(got[i].toCodeScheme, 255, "toCodeScheme");
          c.Eq(got[i].selected, i & 1, "selected");
        }
      });

  Add<CdmaBroadcastSmsConfigsRequestData>(
      "CdmaBroadcastSmsConfigsRequestData", {0x16},
      [](int v, Path path, Builder& b) {
        wire::CdmaBroadcast* entries[2] = {};
        for (int i = 0; i < 2; i++) {
          entries[i] = b.Obj<wire::CdmaBroadcast>();
          *entries[i] = {0x1000 + i + v, 1, static_cast<unsigned char>(1 - i)};
        }
        if (path == kLying) entries[1] = nullptr;
        b.Top(entries, sizeof(entries));
        if (path == kShort) b.Length(0);
      },
      [](const CdmaBroadcastSmsConfigsRequestData& o, int v, bool, Checker& c) {
        c.Eq(o.GetConfigsNumber(), 2, "GetConfigsNumber");
        const RIL_CDMA_BroadcastSmsConfigInfo* got = o.GetConfigsInfo();
        if (got == nullptr || o.GetConfigsNumber() != 2) return c.Fail("GetConfigsInfo");
        for (int i = 0; i < 2; i++) {
          c.Eq(got[i].service_category, 0x1000 + i + v, "service_category");
          c.Eq(got[i].language, 1, "language");
          c.Eq(got[i].selected, 1 - i, "selected");
        }
      });
}

// ---- SIM and UICC

std::string Base64(const std::vector<unsigned char>& in) {
  static const char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < in.size(); i += 3) {
    uint32_t n = static_cast<uint32_t>(in[i]) << 16;
    if (i + 1 < in.size()) n |= static_cast<uint32_t>(in[i + 1]) << 8;
    if (i + 2 < in.size()) n |= in[i + 2];
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += i + 1 < in.size() ? kAlphabet[(n >> 6) & 63] : '=';
    out += i + 2 < in.size() ? kAlphabet[n & 63] : '=';
  }
  return out;
}

std::vector<unsigned char> MakeChallenge(int v) {
  std::vector<unsigned char> randAutn(32);
  for (int i = 0; i < 32; i++) randAutn[i] = static_cast<unsigned char>(0x11 * i + v);
  return randAutn;
}

std::string MakeHex(int v, int bytes) {
  std::string out;
  char two[3];
  for (int i = 0; i < bytes; i++) {
    snprintf(two, sizeof(two), "%02X", (0x31 * i + v) & 0xff);
    out += two;
  }
  return out;
}

const std::vector<unsigned char>& Challenge(int v) {
  static const std::vector<std::vector<unsigned char>> table = [] {
    std::vector<std::vector<unsigned char>> t;
    for (int k = 0; k < kVariants; k++) t.push_back(MakeChallenge(k));
    return t;
  }();
  return table[static_cast<size_t>(v)];
}
const std::string& ChallengeText(int v) {
  static const std::vector<std::string> table = [] {
    std::vector<std::string> t;
    for (int k = 0; k < kVariants; k++) t.push_back(Base64(MakeChallenge(k)));
    return t;
  }();
  return table[static_cast<size_t>(v)];
}
// Hex text of `bytes` bytes (the sizes the payloads use are made once).
const std::string& Hex(int v, int bytes) {
  static const int kSizes[] = {5, 10, 300};
  static const std::vector<std::string> table = [] {
    std::vector<std::string> t;
    for (int size : kSizes) {
      for (int k = 0; k < kVariants; k++) t.push_back(MakeHex(k, size));
    }
    return t;
  }();
  for (size_t i = 0; i < 3; i++) {
    if (kSizes[i] == bytes) return table[i * kVariants + static_cast<size_t>(v)];
  }
  static const std::string none;
  return none;
}

void Copy(Builder& b, const std::string& text, Path path) {
  // A text request: the string with its terminator.
  b.Top(text.c_str(), text.size() + 1);
  if (path != kValid) b.Length(0);
}

void AddSim() {
  Add<SimIoData>(
      "SimIoData", {0x16},
      [](int v, Path path, Builder& b) {
        wire::SimIo io = {};
        io.command = 0xb0;  // READ BINARY
        io.fileId = 0x6f07 + v;
        io.path = b.Str("3F007FFF");
        io.p1 = 0;
        io.p2 = v;
        io.p3 = 9;
        io.data = b.Str(Hex(v, 300));  // 600 characters: 512 are kept
        io.pin2 = b.Str(V("5678", v));
        io.aid = b.Str("A0000000871002FF");
        b.Top(&io, sizeof(io));
        if (path == kShort) b.Top(&io, 20);
        if (path == kLying) b.Length(0);
      },
      [](const SimIoData& o, int v, bool, Checker& c) {
        c.Eq(o.m_nCommand, 0xb0, "m_nCommand");
        c.Eq(o.m_nFileId, 0x6f07 + v, "m_nFileId");
        c.Str(o.m_szPath, "3F007FFF", "m_szPath");
        c.Eq(o.m_nP1, 0, "m_nP1");
        c.Eq(o.m_nP2, v, "m_nP2");
        c.Eq(o.m_nP3, 9, "m_nP3");
        c.Eq(strlen(o.m_szData) == 512 && memcmp(o.m_szData, Hex(v, 300).data(), 512) == 0, true,
             "m_szData");
        c.Eq(o.m_nDataLength, 512, "m_nDataLength");
        c.Str(o.m_szPin2, V("5678", v).c_str(), "m_szPin2");
        c.Str(o.m_szAid, "A0000000871002FF", "m_szAid");
        c.Eq(o.m_pRawData == nullptr, true, "m_pRawData");
      })
      ->Expects(kReject, kReject);

  Add<SimAPDU>(
      "SimAPDU", {0x16},
      [](int v, Path path, Builder& b) {
        wire::SimApdu a = {1 + v, 0x80, 0xf2, 0, 0x0c, 0, b.Str(Hex(v, 5))};
        b.Top(&a, path == kShort ? 24 : sizeof(a));
        if (path == kLying) b.Length(0);
      },
      [](const SimAPDU& o, int v, bool, Checker& c) {
        c.Eq(o.m_nSessionId, 1 + v, "m_nSessionId");
        c.Eq(o.m_nCla, 0x80, "m_nCla");
        c.Eq(o.m_nInstruction, 0xf2, "m_nInstruction");
        c.Eq(o.m_nP1, 0, "m_nP1");
        c.Eq(o.m_nP2, 0x0c, "m_nP2");
        c.Eq(o.m_nP3, 0, "m_nP3");
        c.Eq(o.m_nDataLength, 10, "m_nDataLength");
        c.Str(o.m_pData, Hex(v, 5).c_str(), "m_pData");
      });

  Add<SimOpenChannel>(
      "SimOpenChannel", {0x16},
      [](int v, Path path, Builder& b) {
        wire::OpenChannel ch = {b.Str(V("A00000015141434C0", v)), 4 * v};
        b.Top(&ch, path == kShort ? 4 : path == kLying ? 0 : sizeof(ch));
      },
      [](const SimOpenChannel& o, int v, bool, Checker& c) {
        c.Str(o.m_pAid, V("A00000015141434C0", v).c_str(), "m_pAid");
        c.Eq(o.m_nAidLength, 18, "m_nAidLength");
        c.Eq(o.m_nP2, 4 * v, "m_nP2");
      });

  // The AID field holds 16 characters without a terminator; 17 are refused.
  Add<SimOpenChannelWithP2>(
      "SimOpenChannelWithP2", {0x16},
      [](int v, Path path, Builder& b) {
        wire::OpenChannel ch = {b.Str(path == kLying ? "A0000001514143"
                                                       "4C0"
                                                     : V("A00000015141434", v)),
                                4};
        b.Top(&ch, path == kShort ? 0 : sizeof(ch));
      },
      [](const SimOpenChannelWithP2& o, int v, bool, Checker& c) {
        c.Eq(o.m_nP2, 4, "m_nP2");
        c.Eq(o.m_nAidLength, 16, "m_nAidLength");
        c.Mem(o.m_aid, V("A00000015141434", v).data(), 16, "m_aid");
      });

  for (int hal : {0x16, 0x21}) {
    Add<SessionInfo>(
        At("SessionInfo", {hal}), {hal},
        [hal](int v, Path path, Builder& b) {
          int session[3] = {3 + v, 9, 0};
          unsigned int length = hal >= 0x21 ? 8 : 4;
          b.Top(session, path == kShort ? length - 1 : path == kLying ? length + 4 : length);
        },
        [hal](const SessionInfo& o, int v, bool, Checker& c) {
          c.Eq(o.m_nSessionId, 3 + v, "m_nSessionId");
          c.Eq(o.m_nValue, hal >= 0x21 ? 9 : 0, "m_nValue");
        });
  }

  // The ISIM challenge of a string request: Base64 of RAND and AUTN.
  Add<StringRequestData>(
      "IsimAuth", {0x16}, [](int v, Path path, Builder& b) { Copy(b, ChallengeText(v), path); },
      [](const StringRequestData& o, int v, bool clone, Checker& c) {
        if (clone) return c.Str(o.GetString(), ChallengeText(v).c_str(), "GetString");
        IsimAuth auth;
        c.Eq(auth.Parse(const_cast<StringRequestData*>(&o)), 1, "Parse");
        c.Eq(auth.m_nLength, 34, "m_nLength");
        if (auth.m_pData == nullptr || auth.m_nLength != 34) return c.Fail("m_pData");
        std::vector<unsigned char> ch = Challenge(v);
        unsigned char want[34];
        want[0] = 0x10;
        memcpy(want + 1, ch.data(), 16);
        want[17] = 0x10;
        memcpy(want + 18, ch.data() + 16, 16);
        c.Mem(auth.m_pData, want, 34, "m_pData");
      })
      ->Expects(kEither, kEither);

  Add<SimAuthentication>(
      "SimAuthentication", {0x16},
      [](int v, Path path, Builder& b) {
        wire::SimAuth a = {0x81 + v, b.Str(ChallengeText(v)), b.Str("A0000000871004FF")};
        b.Top(&a, path == kShort ? 8 : sizeof(a));
        if (path == kLying) b.Length(0);
      },
      [](const SimAuthentication& o, int v, bool, Checker& c) {
        c.Eq(o.m_nAuthContext, 0x81 + v, "m_nAuthContext");
        c.Str(o.m_pAuthData, ChallengeText(v).c_str(), "m_pAuthData");
        c.Str(o.m_pAid, "A0000000871004FF", "m_pAid");
      })
      ->SuccessIs(1);

  Add<OemSimAuthRequest>(
      "OemSimAuthRequest", {0x16},
      [](int v, Path path, Builder& b) {
        wire::OemSimAuth a = {};
        a.type = static_cast<uint8_t>(1 + v);
        a.length = path == kLying ? 16 : 34;
        for (int i = 0; i < 34; i++) a.data[i] = static_cast<uint8_t>(i + v);
        b.Top(&a, path == kShort ? sizeof(a) - 1 : sizeof(a));
      },
      [](const OemSimAuthRequest& o, int v, bool, Checker& c) {
        c.Eq(o.m_nType, 1 + v, "m_nType");
        c.Eq(o.m_nAuthLen, 34, "m_nAuthLen");
        uint8_t want[34];
        for (int i = 0; i < 34; i++) want[i] = static_cast<uint8_t>(i + v);
        c.Mem(o.m_authData, want, 34, "m_authData");
      });

  // Set (five strings) and query (four strings) forms of the facility lock.
  for (int form = 0; form < 2; form++) {
    Add<StringsRequestData>(
        form == 0 ? "FacilityLock/set" : "FacilityLock/query", {0x16},
        [form](int v, Path path, Builder& b) {
          std::vector<char*> s;
          s.push_back(b.Str("SC"));
          if (form == 0) s.push_back(b.Str(std::to_string(1 - v)));
          s.push_back(b.Str(V("1234", v)));
          s.push_back(b.Str(std::to_string(7 + v)));
          s.push_back(b.Str("A0000000871002FF"));
          if (path == kShort) s.pop_back();
          if (path == kLying) s.push_back(nullptr);
          b.Top(s.data(), s.size() * sizeof(char*));
        },
        [form](const StringsRequestData& o, int v, bool clone, Checker& c) {
          if (clone) return c.Eq(o.GetStringCount(), form == 0 ? 5 : 4, "GetStringCount");
          FacilityLock lock;
          c.Eq(lock.Parse(const_cast<StringsRequestData&>(o)), true, "Parse");
          c.Str(lock.m_szFacility, "SC", "m_szFacility");
          c.Eq(lock.m_nLockState, form == 0 ? 1 - v : 0, "m_nLockState");
          c.Str(lock.m_szPassword, V("1234", v).c_str(), "m_szPassword");
          c.Eq(lock.m_nServiceClass, 7 + v, "m_nServiceClass");
          c.Str(lock.m_szAid, "A0000000871002FF", "m_szAid");
        })
        ->Expects(kEither, kEither);
  }

  Add<SimUpdatePbEntry>(
      "SimUpdatePbEntry", {0x16},
      [](int v, Path path, Builder& b) {
        auto* entries = b.Array<wire::PbEntry>(2);
        for (int i = 0; i < 2; i++) {
          int n = 10 * (i + 1);
          entries[i].firstCode = 0x80 + i;
          entries[i].dataLength = n;
          entries[i].secondCode = 1 + v;
          entries[i].data =
              reinterpret_cast<unsigned char*>(b.Array<char>(path == kLying ? 797 : n));
          for (int k = 0; k < n; k++) entries[i].data[k] = static_cast<unsigned char>(k + i + v);
        }
        if (path == kLying) entries[1].dataLength = 797;
        wire::PbUpdate u = {1, 9, 3 + v, 0, 2, entries};
        b.Top(&u, sizeof(u));
        if (path == kShort) b.Length(0);
      },
      [](const SimUpdatePbEntry& o, int v, bool, Checker& c) {
        c.Eq(o.m_nMode, 1, "m_nMode");
        c.Eq(o.m_nType, 9, "m_nType");
        c.Eq(o.m_nRecordId, 3 + v, "m_nRecordId");
        c.Eq(o.m_nLength, 38, "m_nLength");
        std::vector<unsigned char> want;
        for (int i = 0; i < 2; i++) {
          int n = 10 * (i + 1);
          want.push_back(static_cast<unsigned char>(0x80 + i));
          want.push_back(static_cast<unsigned char>(n));
          want.push_back(0);
          want.push_back(static_cast<unsigned char>(1 + v));
          for (int k = 0; k < n; k++) want.push_back(static_cast<unsigned char>(k + i + v));
        }
        c.Mem(o.m_data, want.data(), want.size(), "m_data");
      });

  struct Carriers {
    static void Fill(wire::CarrierRestrictionsV1_4& r, int v, Builder& b) {
      r.allowedCount = 2;
      r.excludedCount = 1;
      r.allowed = b.Array<wire::Carrier>(2);
      r.excluded = b.Array<wire::Carrier>(1);
      r.allowed[0] = {b.Str("310"), b.Str("260"), 1, b.Str(V("spn-", v))};
      r.allowed[1] = {b.Str("001"), b.Str("01"), 2, b.Str(std::string(40, 'x'))};  // 32 kept
      r.excluded[0] = {b.Str("262"), b.Str("01"), 0, b.Str("")};
      r.prioritized = v == 0;
      r.multiSimPolicy = 1 + v;
    }
    static void Check(const CarrierRestrictionsData& o, int v, Checker& c) {
      c.Eq(o.m_nAllowedCount, 2, "m_nAllowedCount");
      c.Eq(o.m_nExcludedCount, 1, "m_nExcludedCount");
      if (o.m_pAllowedCarriers == nullptr || o.m_pExcludedCarriers == nullptr)
        return c.Fail("carriers");
      c.Str(o.m_pAllowedCarriers[0].mcc, "310", "allowed[0].mcc");
      c.Str(o.m_pAllowedCarriers[0].mnc, "260", "allowed[0].mnc");
      c.Eq(o.m_pAllowedCarriers[0].matchType, 1, "allowed[0].matchType");
      c.Str(o.m_pAllowedCarriers[0].matchData, V("spn-", v).c_str(), "allowed[0].matchData");
      c.Str(o.m_pAllowedCarriers[1].matchData, std::string(32, 'x').c_str(),
            "allowed[1].matchData");
      c.Str(o.m_pExcludedCarriers[0].mcc, "262", "excluded[0].mcc");
      c.Eq(o.m_bAllowedCarriersPrioritized, v == 0, "m_bAllowedCarriersPrioritized");
      c.Eq(o.m_nMultiSimPolicy, 1 + v, "m_nMultiSimPolicy");
    }
  };
  Add<CarrierRestrictionsData>(
      At("CarrierRestrictionsData", {0x16}), {0x16},
      [](int v, Path path, Builder& b) {
        wire::CarrierRestrictionsV1_4 r = {};
        Carriers::Fill(r, v, b);
        char bytes[sizeof(r) + 2] = {};
        memcpy(bytes, &r, sizeof(r));
        b.Top(bytes, path == kShort ? sizeof(r) - 4 : path == kLying ? sizeof(bytes) : sizeof(r));
      },
      [](const CarrierRestrictionsData& o, int v, bool, Checker& c) { Carriers::Check(o, v, c); });
  Add<CarrierRestrictionsData>(
      At("CarrierRestrictionsData", {0x21}), {0x21},
      [](int v, Path path, Builder& b) {
        wire::CarrierRestrictionsV2_1 r = {};
        Carriers::Fill(r, v, b);
        r.status = 2 - v;
        char bytes[sizeof(r) + 2] = {};
        memcpy(bytes, &r, sizeof(r));
        // Cut by two bytes: four fewer would be the 1.4 form, which is taken.
        b.Top(bytes, path == kShort ? sizeof(r) - 2 : path == kLying ? sizeof(bytes) : sizeof(r));
      },
      [](const CarrierRestrictionsData& o, int v, bool, Checker& c) {
        Carriers::Check(o, v, c);
        c.Eq(o.m_nCarrierRestrictionStatus, 2 - v, "m_nCarrierRestrictionStatus");
      });
  Add<CarrierRestrictionsData>(
      At("CarrierRestrictionsData", {0x22}), {0x22},
      [](int v, Path path, Builder& b) {
        auto* r = b.Obj<wire::CarrierRestrictionsV2_2>();
        r->firstWord = 1 + v;
        r->secondWord = 2;
        r->allowed.resize(2);
        r->allowed[0].mcc = "310";
        r->allowed[0].mnc = V("26", v);
        r->allowed[0].spn = "Example";
        r->allowed[0].ehplmn = std::vector<wire::Plmn>{{"310", "260"}, {"310", "200"}};
        r->allowed[1].mcc = "001";
        r->allowed[1].mnc = "01";
        r->allowed[1].iccid = "8901";
        r->excluded.resize(1);
        r->excluded[0].mcc = "262";
        r->excluded[0].mnc = "02";
        r->excluded[0].gid1 = "ff";
        r->lastWord = 7 - v;
        if (path == kValid) return b.TopObject(r);
        std::vector<char> bytes(sizeof(*r) + 2, 0);
        memcpy(bytes.data(), static_cast<void*>(r), sizeof(*r));
        b.Top(bytes.data(), path == kShort ? sizeof(*r) - 4 : bytes.size());
      },
      [](const CarrierRestrictionsData& o, int v, bool, Checker& c) {
        c.Eq(o.m_nFirstWord, 1 + v, "m_nFirstWord");
        c.Eq(o.m_nSecondWord, 2, "m_nSecondWord");
        c.Eq(o.m_nLastWord, 7 - v, "m_nLastWord");
        c.Eq(o.m_allowedCarrierInfo.size(), 2u, "m_allowedCarrierInfo");
        c.Eq(o.m_excludedCarrierInfo.size(), 1u, "m_excludedCarrierInfo");
        if (o.m_allowedCarrierInfo.size() != 2 || o.m_excludedCarrierInfo.size() != 1) return;
        const auto& a = o.m_allowedCarrierInfo[0];
        c.Eq(a.mcc, std::string("310"), "allowed[0].mcc");
        c.Eq(a.mnc, V("26", v), "allowed[0].mnc");
        c.Eq(a.spn.value_or(""), std::string("Example"), "allowed[0].spn");
        c.Eq(a.gid1.has_value(), false, "allowed[0].gid1");
        c.Eq(a.ehplmn.has_value() && a.ehplmn->size() == 2 && (*a.ehplmn)[1].mnc == "200", true,
             "allowed[0].ehplmn");
        c.Eq(o.m_allowedCarrierInfo[1].iccid.value_or(""), std::string("8901"), "allowed[1].iccid");
        c.Eq(o.m_excludedCarrierInfo[0].gid1.value_or(""), std::string("ff"), "excluded[0].gid1");
      });

  Add<SlotPortMapping>(
      At("SlotPortMapping", {0x16}), {0x16},
      [](int v, Path path, Builder& b) {
        int slots[2] = {1 - v, v};
        b.Top(slots, path == kShort ? 2 : sizeof(slots));
        if (path == kLying) b.Length(0);
      },
      [](const SlotPortMapping& o, int v, bool, Checker& c) {
        c.Eq(o.m_nLogicalSlotCount, 2, "m_nLogicalSlotCount");
        c.Eq(o.m_physicalSlotIds[0], 1 - v, "m_physicalSlotIds[0]");
        c.Eq(o.m_physicalSlotIds[1], v, "m_physicalSlotIds[1]");
      });
  Add<SlotPortMapping>(
      At("SlotPortMapping", {0x20}), {0x20},
      [](int v, Path path, Builder& b) {
        int words[5] = {2, 1 - v, 0, v, 1};
        if (path == kLying) words[0] = 3;  // a third entry that is not there
        b.Top(words, path == kShort ? 8 : sizeof(words));
      },
      [](const SlotPortMapping& o, int v, bool, Checker& c) {
        c.Eq(o.m_nMappingCount, 2, "m_nMappingCount");
        c.Eq(o.m_physicalSlotIds[0], 1 - v, "m_physicalSlotIds[0]");
        c.Eq(o.m_portIds[0], 0, "m_portIds[0]");
        c.Eq(o.m_physicalSlotIds[1], v, "m_physicalSlotIds[1]");
        c.Eq(o.m_portIds[1], 1, "m_portIds[1]");
      });

  for (int hal : {0x15, 0x16}) {
    Add<CarrierInfoForImsiEncryptionData>(
        At("CarrierInfoForImsiEncryptionData", {hal}), {hal},
        [hal](int v, Path path, Builder& b) {
          wire::ImsiEncryptionV1_6 k = {};
          k.mcc = b.Str("310");
          k.mnc = b.Str("260");
          k.key = reinterpret_cast<unsigned char*>(b.Array<char>(64));
          for (int i = 0; i < 64; i++) k.key[i] = static_cast<unsigned char>(0x30 + i + v);
          k.keyLength = 64;
          k.keyIdentifier = b.Str(V("key-id-", v));
          k.expirationTime = 1700000000000LL + v;
          k.keyType = 2;
          size_t length = hal >= 0x16 ? sizeof(k) : sizeof(wire::ImsiEncryption);
          b.Top(&k, path == kShort ? length - 8 : length);
          if (path == kLying) b.Length(0);
        },
        [hal](const CarrierInfoForImsiEncryptionData& o, int v, bool, Checker& c) {
          c.Str(o.m_szMcc, "310", "m_szMcc");
          c.Str(o.m_szMnc, "260", "m_szMnc");
          c.Eq(o.m_nKeyLength, 64, "m_nKeyLength");
          unsigned char key[64];
          for (int i = 0; i < 64; i++) key[i] = static_cast<unsigned char>(0x30 + i + v);
          if (o.m_pKey == nullptr || o.m_nKeyLength != 64) return c.Fail("m_pKey");
          c.Mem(o.m_pKey, key, 64, "m_pKey");
          c.Str(o.m_pKeyId, V("key-id-", v).c_str(), "m_pKeyId");
          c.Eq(o.m_nKeyIdLength, 8, "m_nKeyIdLength");
          c.Eq(o.m_nExpirationTime, 1700000000000LL + v, "m_nExpirationTime");
          c.Eq(o.m_nKeyType, hal >= 0x16 ? 2 : 0, "m_nKeyType");
        });
  }

  // A SIM toolkit envelope as hex text.
  Add<StringRequestData>(
      "StkData", {0x16}, [](int v, Path path, Builder& b) { Copy(b, "D00A" + Hex(v, 10), path); },
      [](const StringRequestData& o, int v, bool clone, Checker& c) {
        if (clone) return c.Str(o.GetString(), ("D00A" + Hex(v, 10)).c_str(), "GetString");
        StkData stk;
        c.Eq(stk.Parse(const_cast<StringRequestData*>(&o)), 1, "Parse");
        c.Eq(stk.m_nLength, 12, "m_nLength");
        if (stk.m_pData == nullptr || stk.m_nLength != 12) return c.Fail("m_pData");
        unsigned char want[12] = {0xD0, 0x0A};
        for (int i = 0; i < 10; i++)
          want[2 + i] = static_cast<unsigned char>((0x31 * i + v) & 0xff);
        c.Mem(stk.m_pData, want, 12, "m_pData");
      })
      ->Expects(kEither, kEither);

  Add<VsimOperationData>(
      "VsimOperationData", {0x16},
      [](int v, Path path, Builder& b) {
        wire::VsimEvent e = {100 + v, 2, 0, 10, b.Str(Hex(v, 5))};
        b.Top(&e, path == kShort ? 16 : sizeof(e));
        if (path == kLying) b.Length(0);
      },
      [](const VsimOperationData& o, int v, bool, Checker& c) {
        c.Eq(o.m_nTransactionId, 100 + v, "m_nTransactionId");
        c.Eq(o.m_nEventId, 2, "m_nEventId");
        c.Eq(o.m_nResult, 0, "m_nResult");
        c.Eq(o.m_nDataLength, 10, "m_nDataLength");
        c.Str(o.m_pData, Hex(v, 5).c_str(), "m_pData");
      });

  Add<VsimOperationDataExt>(
      "VsimOperationDataExt", {0x16},
      [](int v, Path path, Builder& b) {
        std::vector<unsigned char> bytes;
        for (int w : {200 + v, 3, 1, 12}) PutLe32(bytes, static_cast<uint32_t>(w));
        for (int i = 0; i < 12; i++) bytes.push_back(static_cast<unsigned char>('a' + i + v));
        if (path == kLying) bytes[12] = 13;  // one byte more than follows
        b.Top(bytes.data(), path == kShort ? 15 : bytes.size());
      },
      [](const VsimOperationDataExt& o, int v, bool, Checker& c) {
        c.Eq(o.m_nTransactionId, 200 + v, "m_nTransactionId");
        c.Eq(o.m_nEventId, 3, "m_nEventId");
        c.Eq(o.m_nResult, 1, "m_nResult");
        c.Eq(o.m_nDataLength, 12, "m_nDataLength");
        std::string want;
        for (int i = 0; i < 12; i++) want += static_cast<char>('a' + i + v);
        c.Str(o.m_pData, want.c_str(), "m_pData");
      })
      ->Expects(kReject, kEither);
}

// ---- voice calls

void AddCalls() {
  // Variant 1 is the 16-byte form with the extra word.
  Add<CallDialReqData>(
      "CallDialReqData", {0x16},
      [](int v, Path path, Builder& b) {
        auto* uus = b.Obj<wire::UusInfo>();
        *uus = {1, 4, 200, b.Array<char>(200)};  // 128 bytes are kept
        for (int i = 0; i < 200; i++) uus->data[i] = static_cast<char>(i + v);
        wire::DialExtra d = {{b.Str(std::string(100, static_cast<char>('1' + v))), 1 + v, uus}, 77};
        b.Top(&d, v ? sizeof(d) : sizeof(d.dial));
        if (path == kShort) b.Length(0);
        if (path == kLying) b.Top(&d, sizeof(char*));
      },
      [](const CallDialReqData& o, int v, bool, Checker& c) {
        c.Str(o.m_szAddress, std::string(82, static_cast<char>('1' + v)).c_str(), "m_szAddress");
        c.Eq(o.m_nClir, 1 + v, "m_nClir");
        c.Eq(static_cast<int>(o.m_uusInfo.m_eType), 1, "m_uusInfo.m_eType");
        c.Eq(static_cast<int>(o.m_uusInfo.m_eDcs), 4, "m_uusInfo.m_eDcs");
        c.Eq(o.m_uusInfo.m_nLength, 128, "m_uusInfo.m_nLength");
        char data[128];
        for (int i = 0; i < 128; i++) data[i] = static_cast<char>(i + v);
        c.Mem(o.m_uusInfo.m_data, data, 128, "m_uusInfo.m_data");
        c.Eq(o.m_nExtra, v ? 77 : 0, "m_nExtra");
      })
      ->Expects(kReject, kEither);

  Add<CallEmergencyDialReqData>(
      "CallEmergencyDialReqData", {0x16},
      [](int v, Path path, Builder& b) {
        wire::EmergencyDial e = {};
        e.dial = {b.Str(V("11", 2 + v)), 0, nullptr};
        e.categories = 1 + v;
        char** urns = b.Array<char*>(1);
        urns[0] = b.Str("urn:service:sos");
        e.urns = urns;
        e.urnsCount = 1;
        e.routing = 2 - v;
        e.flag1 = true;
        e.flag2 = v == 0;
        b.Top(&e, path == kShort ? sizeof(e) - 1 : sizeof(e));
        if (path == kLying) b.Length(0);
      },
      [](const CallEmergencyDialReqData& o, int v, bool, Checker& c) {
        c.Str(o.m_szAddress, V("11", 2 + v).c_str(), "m_szAddress");
        c.Eq(o.m_nClir, 0, "m_nClir");
        c.Eq(o.m_uusInfo.m_nLength, 0, "m_uusInfo.m_nLength");
        c.Eq(o.m_nExtra, 0, "m_nExtra");
        c.Eq(o.m_nCategories, 1 + v, "m_nCategories");
        c.Eq(o.m_nRouting, 2 - v, "m_nRouting");
        c.Eq(o.m_bFlag2, v == 0, "m_bFlag2");
      });

  Add<CallForwardReqData>(
      "CallForwardReqData", {0x16},
      [](int v, Path path, Builder& b) {
        wire::CallForward f = {3, v, 1, 145, b.Str(V("+4915112345", v)), 20 + v};
        b.Top(&f, path == kShort ? 16 : sizeof(f));
        if (path == kLying) b.Length(0);
      },
      [](const CallForwardReqData& o, int v, bool, Checker& c) {
        c.Eq(o.m_nStatus, 3, "m_nStatus");
        c.Eq(o.m_nReason, v, "m_nReason");
        c.Eq(o.m_nServiceClass, 1, "m_nServiceClass");
        c.Eq(o.m_nToa, 145, "m_nToa");
        c.Str(o.m_szNumber, V("+4915112345", v).c_str(), "m_szNumber");
        c.Eq(o.m_nTimeSeconds, 20 + v, "m_nTimeSeconds");
      })
      ->Expects(kEither, kEither);

  // Tones come with the constructor; encode of the base takes nothing.
  Add<DtmfInfo>(
      "DtmfInfo", {0x16}, [](int, Path, Builder& b) { b.Top("", 1); },
      [](const DtmfInfo& o, int v, bool, Checker& c) {
        c.Str(o.m_szDtmf, V("12#*", v).c_str(), "m_szDtmf");
      })
      ->Maker([](int word, void* token, int v) {
        return new DtmfInfo(word, token, V("12#*", v).c_str());
      })
      ->Expects(kEither, kEither);

  Add<SndMuteReqData>(
      "SndMuteReqData", {0x16},
      [](int v, Path path, Builder& b) {
        int mute[2] = {1 - v, 0};
        b.Top(mute, path == kShort ? 2 : 4);
        if (path == kLying) b.Length(0);
      },
      [](const SndMuteReqData& o, int v, bool, Checker& c) { c.Eq(o.m_nMute, 1 - v, "m_nMute"); })
      ->Expects(kEither, kEither);
}

// ---- satellite, eMBMS, NV and OEM

void AddSatellite() {
  Add<SatelliteUePositionInfoData>(
      "SatelliteUePositionInfoData", {0x21},
      [](int v, Path path, Builder& b) {
        int position[6] = {37 + v, -122, 30, 1, 2 + v, 0};
        b.Top(position, path == kShort ? 16 : path == kLying ? 24 : 20);
      },
      [](const SatelliteUePositionInfoData& o, int v, bool, Checker& c) {
        unsigned char want[45] = {};
        int values[5] = {37 + v, -122, 30, 1, 2 + v};
        const int at[5] = {0, 4, 8, 20, 24};
        for (int i = 0; i < 5; i++) {
          for (int k = 0; k < 4; k++) {
            want[at[i] + k] =
                static_cast<unsigned char>(static_cast<uint32_t>(values[i]) >> (8 * k));
          }
        }
        c.Eq(o.GetRawDataLength(), 45, "GetRawDataLength");
        if (o.GetRawData() == nullptr || o.GetRawDataLength() != 45) return c.Fail("GetRawData");
        c.Mem(o.GetRawData(), want, 45, "GetRawData");
      });

  Add<SendDatagramsData>(
      "SendDatagramsData", {0x21},
      [](int v, Path path, Builder& b) {
        std::vector<unsigned char> bytes;
        for (int i = 0; i < 9; i++) bytes.push_back(static_cast<unsigned char>(0xf0 + i + v));
        bytes.insert(bytes.end(), {static_cast<unsigned char>(v), 0, 0, 0});
        b.Top(bytes.data(), bytes.size());
        if (path != kValid) b.Length(0);
      },
      [](const SendDatagramsData& o, int v, bool, Checker& c) {
        std::vector<int> want;
        for (int i = 0; i < 9; i++) want.push_back(0xf0 + i + v);
        c.Eq(o.datagram, want, "datagram");
        c.Eq(o.flag, v != 0, "flag");
      });

  Add<SetProvisionServiceData>(
      "SetProvisionServiceData", {0x21},
      [](int v, Path path, Builder& b) {
        std::vector<unsigned char> bytes;
        std::string text = V("provision-", v);
        PutLe32(bytes, static_cast<uint32_t>(path == kLying ? 100 : text.size()));
        PutText(bytes, text);
        bytes.insert(bytes.end(), {1, static_cast<unsigned char>(2 + v), 3});
        b.Top(bytes.data(), path == kShort ? 2 : bytes.size());
      },
      [](const SetProvisionServiceData& o, int v, bool, Checker& c) {
        c.Eq(o.text, V("provision-", v), "text");
        c.Eq(o.values, std::vector<int>{1, 2 + v, 3}, "values");
      });

  Add<SetSatelliteConfigurationData>(
      "SetSatelliteConfigurationData", {0x21},
      [](int v, Path path, Builder& b) {
        std::vector<unsigned char> bytes;
        PutLe32(bytes, static_cast<uint32_t>(5 + v));
        PutLe32(bytes, 6);
        for (int i = 0; i < 10; i++)
          PutLe32(bytes, static_cast<uint32_t>(i < 3 ? 100 + i + v : -1));
        for (int i = 0; i < 4; i++) PutLe32(bytes, static_cast<uint32_t>(i < 1 ? 9 : -1));
        PutLe32(bytes, 7);
        std::string text = V("cfg", v);
        PutLe32(bytes, static_cast<uint32_t>(text.size() + (path == kLying ? 1 : 0)));
        PutText(bytes, text);
        b.Top(bytes.data(), path == kShort ? bytes.size() - 1 : bytes.size());
      },
      [](const SetSatelliteConfigurationData& o, int v, bool, Checker& c) {
        c.Eq(o.firstValue, 5 + v, "firstValue");
        c.Eq(o.secondValue, 6, "secondValue");
        c.Eq(o.thirdValue, 7, "thirdValue");
        c.Eq(o.firstList, std::vector<int>{100 + v, 101 + v, 102 + v}, "firstList");
        c.Eq(o.secondList, std::vector<int>{9}, "secondList");
        c.Eq(o.text, V("cfg", v), "text");
      });

  Add<SetSatelliteSetPlmnList>(
      "SetSatelliteSetPlmnList", {0x21},
      [](int v, Path path, Builder& b) {
        std::vector<unsigned char> bytes;
        // One group: two PLMNs, then one.
        PutLe32(bytes, 2);
        for (const std::string& plmn : {V("00101", v), std::string("310260")}) {
          PutLe32(bytes, static_cast<uint32_t>(plmn.size()));
          PutText(bytes, plmn);
        }
        PutLe32(bytes, 1);
        PutLe32(bytes, static_cast<uint32_t>(path == kLying ? 10 : 5));
        PutText(bytes, "26202");
        b.Top(bytes.data(), path == kShort ? bytes.size() - 2 : bytes.size());
      },
      [](const SetSatelliteSetPlmnList& o, int v, bool, Checker& c) {
        c.Eq(o.firstPlmnList, std::vector<std::string>{V("00101", v), "310260"}, "firstPlmnList");
        c.Eq(o.secondPlmnList, std::vector<std::string>{"26202"}, "secondPlmnList");
      });
}

void AddOem() {
  Add<EmbmsSessionData>(
      "EmbmsSessionData", {0x16},
      [](int v, Path path, Builder& b) {
        std::vector<unsigned char> bytes;
        PutLe32(bytes, static_cast<uint32_t>(3 + v));
        bytes.push_back(1);
        const uint64_t tmgi = 0x0000123456789aULL + v;
        for (int i = 0; i < 8; i++) bytes.push_back(static_cast<unsigned char>(tmgi >> (8 * i)));
        PutLe32(bytes, 3);
        for (int i = 0; i < 64; i++) PutLe32(bytes, static_cast<uint32_t>(i < 3 ? 40 + i : 0));
        PutLe32(bytes, 2);
        for (int i = 0; i < 8; i++) PutLe32(bytes, static_cast<uint32_t>(i < 2 ? 70 + i + v : 0));
        PutLe32(bytes, 1);
        b.Top(bytes.data(), path == kShort ? bytes.size() - 1 : bytes.size());
        if (path == kLying) {
          bytes.push_back(0);
          b.Top(bytes.data(), bytes.size());
        }
      },
      [](const EmbmsSessionData& o, int v, bool, Checker& c) {
        c.Eq(o.sessionParam, 3 + v, "sessionParam");
        c.Eq(o.sessionFlag, 1, "sessionFlag");
        c.Eq(o.tmgi, 0x0000123456789aULL + v, "tmgi");
        c.Eq(o.listACount, 3, "listACount");
        for (int i = 0; i < 3; i++) c.Eq(o.listA[i], 40 + i, "listA");
        c.Eq(o.listBCount, 2, "listBCount");
        for (int i = 0; i < 2; i++) c.Eq(o.listB[i], 70 + i + v, "listB");
        c.Eq(o.infoBindCount, 1, "infoBindCount");
      });

  Add<NvReadItemRequestData>(
      "NvReadItemRequestData", {0x16},
      [](int v, Path path, Builder& b) {
        int item[2] = {1000 + v, 0};
        b.Top(item, path == kShort ? 3 : path == kLying ? 8 : 4);
      },
      [](const NvReadItemRequestData& o, int v, bool, Checker& c) {
        c.Eq(o.GetNvItemID(), 1000 + v, "GetNvItemID");
      });

  Add<NvWriteItemRequestData>(
      "NvWriteItemRequestData", {0x16},
      [](int v, Path path, Builder& b) {
        wire::NvWrite w = {2000 + v, b.Str(std::string(200, static_cast<char>('a' + v)))};
        char bytes[sizeof(w) + 4] = {};
        memcpy(bytes, &w, sizeof(w));
        b.Top(bytes, path == kShort ? sizeof(w) - 1 : path == kLying ? sizeof(bytes) : sizeof(w));
      },
      [](const NvWriteItemRequestData& o, int v, bool, Checker& c) {
        c.Eq(o.GetNvItemID(), 2000 + v, "GetNvItemID");
        c.Str(o.GetValue(), std::string(128, static_cast<char>('a' + v)).c_str(), "GetValue");
        c.Eq(o.GetValueLength(), 128, "GetValueLength");
      });

  Add<OemRequestData>(
      "OemRequestData", {0x16},
      [](int v, Path path, Builder& b) {
        std::vector<unsigned char> bytes = {
            0x00, static_cast<unsigned char>(5 + v),   0x00, 0x03, 0xaa,
            0xbb, static_cast<unsigned char>(0xcc + v)};
        if (path == kLying) bytes[3] = 0x09;  // nine bytes named, three there
        b.Top(bytes.data(), path == kShort ? 3 : bytes.size());
      },
      [](const OemRequestData& o, int v, bool, Checker& c) {
        c.Eq(o.messageId, 5 + v, "messageId");
        c.Eq(o.dataLength, 3, "dataLength");
        const unsigned char want[3] = {0xaa, 0xbb, static_cast<unsigned char>(0xcc + v)};
        if (o.data == nullptr || o.dataLength != 3) return c.Fail("data");
        c.Mem(o.data, want, 3, "data");
      });

  // The OEM hook carries its own request id.
  Add<OemHookRawRequestData>(
      "OemHookRawRequestData", {0x16},
      [](int v, Path path, Builder& b) {
        std::vector<unsigned char> bytes;
        PutLe32(bytes, static_cast<uint32_t>(0x80001 + v));
        PutLe32(bytes, static_cast<uint32_t>(path == kLying ? 9 : 6));
        for (int i = 0; i < 6; i++) bytes.push_back(static_cast<unsigned char>(0x40 + i + v));
        b.Top(bytes.data(), path == kShort ? 3 : bytes.size());
      },
      [](const OemHookRawRequestData& o, int v, bool, Checker& c) {
        c.Eq(o.payloadSize, 14u, "payloadSize");
        c.Eq(o.GetRawDataLength(), 6, "GetRawDataLength");
        unsigned char want[6];
        for (int i = 0; i < 6; i++) want[i] = static_cast<unsigned char>(0x40 + i + v);
        if (o.GetRawData() == nullptr || o.GetRawDataLength() != 6) return c.Fail("GetRawData");
        c.Mem(o.GetRawData(), want, 6, "GetRawData");
      })
      ->RequestIdIs([](int v) { return 0x80001 + v; });

  Add<OemStringRequestData>(
      "OemStringRequestData", {0x16},
      [](int v, Path path, Builder& b) {
        std::string text = V("AT+EOEM=", v);
        b.Top(text.c_str(), path == kShort ? text.size() : text.size() + 1);
        if (path == kLying) b.Length(0);
      },
      [](const OemStringRequestData& o, int v, bool, Checker& c) {
        c.Str(o.GetString(), V("AT+EOEM=", v).c_str(), "GetString");
      });
}

}  // namespace

const std::vector<std::unique_ptr<Kind>>& AllKinds() {
  static const std::vector<std::unique_ptr<Kind>>* kinds = [] {
    auto* all = new std::vector<std::unique_ptr<Kind>>();
    gKinds = all;
    AddGeneric();
    AddSetupDataCall();
    AddInitialAttach();
    AddSetDataProfile();
    AddOtherData();
    AddNetwork();
    AddSms();
    AddSim();
    AddCalls();
    AddSatellite();
    AddOem();
    gKinds = nullptr;
    return all;
  }();
  return *kinds;
}

void RunRequestUnchecked(const Kind& kind, int variant, Payload& payload) {
  RequestData* request = kind.Make(variant);
  kind.Encode(request, payload);
  RequestData* copy = request->Clone();
  kind.Release(request);
  delete request;
  kind.Release(copy);
  delete copy;
}

Outcome RunRequest(const Kind& kind, int variant, Path path, Payload& payload) {
  Outcome out;
  RequestData* request = kind.Make(variant);
  const int rc = kind.Encode(request, payload);
  const bool ok = kind.Succeeded(rc);
  if (path == kValid) {
    if (!ok) {
      out.encodeFailed = true;
    } else {
      Checker c;
      kind.Check(*request, variant, false, c);
      // The copies must stand on their own: read again after their source
      // is gone.
      RequestData* copy = kind.Copy(*request);
      RequestData* clone = request->Clone();
      kind.Release(request);
      delete request;
      request = nullptr;
      if (clone == nullptr) {
        c.Fail("Clone");
      } else {
        kind.Check(*clone, variant, true, c);
        kind.Release(clone);
        delete clone;
      }
      if (copy != nullptr) {
        kind.CheckCopy(*copy, variant, c);
        kind.Release(copy);
        delete copy;
      }
      out.mismatches = c.count();
      out.field = c.first();
    }
  } else if (ok && kind.Expected(path) == kReject) {
    out.malformedAccepted = true;
  }
  if (request != nullptr) {
    kind.Release(request);
    delete request;
  }
  return out;
}

}  // namespace soak
