// The generic payload shapes and the packet data payloads.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "apnsetting.h"
#include "kind_def.h"
#include "psdata.h"
#include "requestdata.h"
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
// Equal size alone does not prove equal layout, since two fields could have changed places.
// SAME_AT compares the position of single fields for that reason.
#define SAME_LAYOUT(A, B) static_assert(sizeof(A) == sizeof(B), #A " has the size of " #B)
// offsetof is only conditionally supported for types that are not standard layout, which is why
// the warning about it is off around these lines.
#define SAME_AT(A, B, f) \
  static_assert(offsetof(A, f) == offsetof(B, f), #A "." #f " is where " #B " has it")
// The embedded types are compared before the forms that hold them. A field that moves in here also
// moves what stands behind it in the outer forms, so the first failure to look at is the innermost
// one.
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
// The same template is compared with itself, once with the library's descriptors and once with the
// mirror's. Any difference therefore comes from the embedded types.
SAME_LAYOUT(wirelib::ProfileV2, wire::ProfileV2);
SAME_AT(wirelib::ProfileV2, wire::ProfileV2, trafficDescriptor);
SAME_LAYOUT(wirelib::SetupV1_6, wire::SetupV1_6);
SAME_AT(wirelib::SetupV1_6, wire::SetupV1_6, trafficDescriptor);
SAME_AT(wirelib::SetupV1_6, wire::SetupV1_6, verifyDescriptor);
SAME_LAYOUT(wirelib::SetupV2_0, wire::SetupV2_0);
// SetupV2_0 is filled through a reference to SetupV1_6 further down, so it builds on that form,
// and a change in size there moves these two fields.
SAME_AT(wirelib::SetupV2_0, wire::SetupV2_0, dataProfile);
SAME_AT(wirelib::SetupV2_0, wire::SetupV2_0, alwaysOnPdu);
#if defined(__clang__)
#pragma clang diagnostic pop
#else
#pragma GCC diagnostic pop
#endif

namespace soak {

// ---- request payload objects (generic shapes)

void AddGeneric() {
  Add<IntRequestData>(
      "IntRequestData", {0x10},
      [](int v, Path path, Builder& b) {
        // The -3 of variant 0 checks that the sign survives. The 5 behind it must never be seen as
        // the value; it gives the lying length of eight bytes something real to name.
        int values[2] = {v ? 7 : -3, 5};
        b.Top(values, path == kShort ? 3 : path == kLying ? 8 : 4);
      },
      [](const IntRequestData& o, int v, bool, Checker& c) {
        c.Eq(o.GetInt(), v ? 7 : -3, "GetInt");
      });

  Add<IntsRequestData>(
      "IntsRequestData", {0x10},
      [](int v, Path path, Builder& b) {
        // The last value is one below 0x7fffffff, which GetInt(3) must give for an index past the
        // end, so a real value and the out-of-range answer stay distinct.
        int values[3] = {1 + v, -2, 0x7ffffffe};
        // Neither 11 nor 6 is a multiple of four: the one cuts the last int short, the other names
        // one and a half ints.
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
        // Clearing the text leaves a payload of one byte, the terminator. The line after next adds
        // 1 to the size for it.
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
        // The null in the middle must come back as null and still be counted: three strings are
        // expected, not a list that ends at the first gap.
        char* strings[3] = {b.Str(V("first", v)), nullptr, b.Str("third")};
        // Two pointers and one byte are not a whole number of pointers, so the last byte belongs
        // to no string. The lying path states no length at all for three real pointers.
        b.Top(strings, path == kShort   ? 2 * sizeof(char*) + 1
                       : path == kLying ? 0
                                        : sizeof(strings));
      },
      [](const StringsRequestData& o, int v, bool, Checker& c) {
        c.Eq(o.GetStringCount(), 3, "GetStringCount");
        c.Str(o.GetString(0), V("first", v).c_str(), "GetString(0)");
        c.Str(o.GetString(1), nullptr, "GetString(1)");
        c.Str(o.GetString(2), "third", "GetString(2)");
        // An index past the end gives null, the same answer as the empty place at 1. Only the
        // count tells the two apart.
        c.Str(o.GetString(3), nullptr, "GetString(3)");
      })
      ->Expects(kEither, kEither);

  Add<RawRequestData>(
      "RawRequestData", {0x10},
      [](int v, Path path, Builder& b) {
        unsigned char bytes[16];
        // The steps of 17 spread the bytes from 0 to 255 in variant 0. With variant 1 the last one
        // is 256 and wraps to 0, so zero bytes turn up at either end and must not stop the copy.
        for (int i = 0; i < 16; i++) bytes[i] = static_cast<unsigned char>(i * 17 + v);
        b.Top(bytes, path == kShort ? 5 : path == kLying ? 0 : 16);
      },
      [](const RawRequestData& o, int v, bool, Checker& c) {
        c.Eq(o.GetRawDataLength(), 16, "GetRawDataLength");
        unsigned char bytes[16];
        for (int i = 0; i < 16; i++) bytes[i] = static_cast<unsigned char>(i * 17 + v);
        // The comparison below reads 16 bytes, so it may run only when the block is there and has
        // that length.
        if (o.GetRawData() == nullptr || o.GetRawDataLength() != 16) {
          c.Fail("GetRawData");
        } else {
          c.Mem(o.GetRawData(), bytes, 16, "GetRawData");
        }
      })
      ->Expects(kEither, kEither);
}

// ---- packet data

namespace {

// The values of one data profile, by variant and position in a list.
struct ProfileValues {
  // One set of values serves all the wire forms. The protocols are numbers here, even for the form
  // that sends them as text, because the held profile is compared by number.
  int profileId, protocol, roamingProtocol, authType, type, maxConnsTime, maxConns, waitTime;
  bool enabled;
  // The two MTUs differ, 1400 and 1280 for variant 0, so the checks can tell a form that carries
  // both from one that carries a single value.
  int apnTypes, bearers, mtuV4, mtuV6;
  bool preferred, persistent;
  std::string apn, user, password;
};
// Both v and i go into the numbers and texts, so a profile mixed up with its neighbour or with
// another variant fails the comparison. Variant 1 at place 1 has the profile id 12 and the APN
// internet.v1.p1.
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
  // The sum v + i stays far below 0x4000, so the or leaves that bit set and changes only the low
  // ones.
  p.bearers = 0x4000 | (v + i);
  p.mtuV4 = 1400 + v + i;
  p.mtuV6 = 1280 + v;
  // The two flags are opposite in variants 0 and 1, which shows a swap, and both false in variant
  // 2.
  p.preferred = v == 1;
  p.persistent = v == 0;
  p.apn = V("internet.v", v) + (i ? V(".p", i) : "");
  p.user = V("user", v);
  p.password = V("secret", v);
  return p;
}

// P is any wire profile with these field names and numeric protocols. The texts go to the builder
// and the profile holds pointers to them. Fields not named here, such as alwaysOn and the traffic
// descriptor of the V2 form, are left as they are, so a caller that needs them sets them itself.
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
  // The branches name different members, so the one that does not fit P must be dropped at compile
  // time; a plain if would have to compile both.
  if constexpr (std::is_same_v<P, wire::ProfileV1_4>) {
    out.mtu = p.mtuV4;
  } else {
    out.mtuV4 = p.mtuV4;
    out.mtuV6 = p.mtuV6;
  }
  out.preferred = p.preferred;
  out.persistent = p.persistent;
}

// The same values in the legacy form, with the protocols spelled out. A protocol of 1 gives "IPV6"
// and any other "IPV4V6"; a roaming protocol of 2 gives "IPV4V6" and any other "IP". That fits the
// numbers from MakeValues and no wider range: a new number there needs a new case here.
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
  // The one MTU takes the IPv4 value, and the check then expects it for both families. Nothing is
  // set here for preferred or persistent, for which the check has fixed answers.
  out.mtu = p.mtuV4;
  out.mvnoType = b.Str("spn");
  out.mvnoMatchData = b.Str("Example");
}

// The checks compare with values made once: a request costs what the
// library does, not what building the expectation would.
const ProfileValues& Values(int v, int i = 0) {
  // Two entries for each variant: entry k belongs to variant k / 2 and place k % 2, so variant 2
  // at place 1 is entry 5. The static table is built on the first call, and only once even when
  // several threads make that call together.
  static const std::vector<ProfileValues> table = [] {
    std::vector<ProfileValues> t;
    for (int k = 0; k < 2 * kVariants; k++) t.push_back(MakeValues(k / 2, k % 2));
    return t;
  }();
  // The index is not checked. v must be below kVariants and i must be 0 or 1: a place of 2 would
  // give the first profile of the next variant.
  return table[static_cast<size_t>(v * 2 + i)];
}

// A profile as held: from a V1_5 or V2 source as it was, from a V1_4 or
// legacy one with the one MTU for both.
enum class From { kV15, kV1_4, kV1_5 };
// The held type is left open, so the same comparison serves the setup, attach and profile list
// requests. Where the profile came from matters for the last three fields only; the others must
// match the values whatever the form.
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
  // With variant 0 a V1_5 source must give 1280 here, and the other two must give 1400, the IPv4
  // value.
  c.Eq(got.mtuV6, from == From::kV1_5 ? p.mtuV6 : p.mtuV4, "mtuV6");
  // The legacy form says nothing about these two flags, so fixed answers are expected whatever the
  // values hold: not preferred, but persistent.
  c.Eq(got.preferred, from == From::kV15 ? false : p.preferred, "preferred");
  c.Eq(got.persistent, from == From::kV15 ? true : p.persistent, "persistent");
}

// Turns a protocol number into the text that the getters are expected to return. A number without
// its own case, 0 among them, gives "IP".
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
  // The two extra bytes of the lying form are real zeros in the buffer, so the odd length does not
  // run past its end. The pointers are copied in as bytes because such a length fits no array of
  // pointers.
  std::vector<char> bytes(sizeof(strings) + (lying ? 2 : 0), 0);
  memcpy(bytes.data(), strings, sizeof(strings));
  b.Top(bytes.data(), bytes.size());
}

std::string MakeAddress(int v, int i) {
  return "10.0." + std::to_string(i) + "." + std::to_string(2 + v) + "/32";
}
// Two servers, one of each family, stand in one text with a space between them. GetDnses must give
// that text back whole.
std::string MakeDnses(int v) { return "8.8.8." + std::to_string(v) + " 2001:db8::53"; }
// Laid out as in Values, at v * 2 + i. The reference points into a static table, so the pointer
// from c_str() stays good after the call.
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

// Fills what the forms from V1_5 on have in common. FillSetupV1_6 calls it with a larger object
// and then adds its own fields.
void FillSetupV1_5(wire::SetupV1_5& s, int v, Builder& b) {
  // GetRadioTech must answer 14 for this network, the same as for the legacy string "16", which is
  // the technology plus 2.
  s.accessNetwork = 3;  // EUTRAN
  FillProfile(s.dataProfileInfo, Values(v), b);
  s.roamingAllowed = v == 0;
  s.reason = 1 + v;
  // The count must match the array made below it. A caller that wants a lying payload overwrites
  // the count afterwards and leaves the array alone.
  s.addressCount = 2;
  s.addresses = b.Array<wire::LinkAddress>(2);
  for (int i = 0; i < 2; i++) {
    s.addresses[i].address = b.Str(Address(v, i));
    s.addresses[i].properties = i + v;
    // Both times need more than 32 bits. For the first address of variant 0 they are 0x100000000
    // and 0x200000000, which would both become 0 if cut to 32 bits.
    s.addresses[i].deprecationTime = 0x100000000LL * (i + 1) + v;
    s.addresses[i].expirationTime = 0x200000000LL * (i + 1) + v;
  }
  s.dnses = b.Str(Dnses(v));
}

// The descriptors inside s are library classes with vectors and strings, so s must be a
// constructed object and not just zeroed memory. The callers get theirs from b.Obj. A SetupV2_0
// can be passed too, and then gets its remaining fields from the caller.
void FillSetupV1_6(wirelib::SetupV1_6& s, int v, Builder& b) {
  FillSetupV1_5(s, v, b);
  s.pduSessionId = 5 + v;
  s.hasSliceInfo = 1;
  s.sst = static_cast<uint8_t>(1 + v);
  s.sliceDifferentiator = 0x123456 + v;
  s.mappedHplmnSst = 2;
  // The two differentiators move in opposite directions with v: variant 1 has 0x123457 above and
  // 0x654320 here, so a mix-up does not go unseen.
  s.mappedHplmnSd = 0x654321 - v;
  s.sliceStatus = 1;
  RIL_TrafficDescriptor& td = s.trafficDescriptor;
  // An optional part is a flag together with a vector, and both have to be set. BuildProfileList
  // below shows the other case, a filled vector whose flag is off and which must not be taken.
  td.hasDnn = 1;
  td.dnn.resize(1);
  // The size passed is that of the fixed array, so the text is cut and still terminated if it
  // should ever grow too long.
  snprintf(td.dnn[0].value, sizeof(td.dnn[0].value), "ims.v%d", v);
  td.hasOsAppId = 1;
  td.osAppId.resize(1);
  // Only 16 bytes of the id are written. The check compares 272 and expects the other 256 to be
  // zero.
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
  // True for variant 1 alone, the one without the other components, so the flag is also seen to
  // arrive when the lists before it are empty.
  td.tdFlag = v == 1;
  s.matchAllRuleAllowed = v == 0;
  s.setupOption = 3 + v;
  s.verifyDescriptor.text1 = V("verify-one-", v);
  s.verifyDescriptor.text2 = "verify-two";
}

// For the structure forms only. The library is expected to show them as four strings too, so the
// string getters answer whatever the form was; the legacy array keeps its own count of 6 and has
// its own check. All of this must hold for a copy as well, so there is no clone argument.
void CheckSetupStrings(const SetupDataCallRequestData& o, int v, Checker& c) {
  c.Eq(o.GetStringCount(), 4, "GetStringCount");
  c.Eq(o.GetRadioTech(), 14, "GetRadioTech");
  c.Str(o.IsDataRoamingAllowed(), v == 0 ? "1" : "0", "IsDataRoamingAllowed");
  c.Eq(o.IsRoamingAllowed(), v == 0, "IsRoamingAllowed");
  c.Str(o.GetReason(), std::to_string(1 + v).c_str(), "GetReason");
  c.Str(o.GetDnses(), Dnses(v).c_str(), "GetDnses");
}

// Looks at the profile twice, in the stored field and through the getters. A getter that returns
// the wrong field is found even when the stored profile is right.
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
  // A single MTU getter stands for two held values, and it must give the IPv4 one.
  c.Eq(o.GetMtuSize(), p.mtuV4, "GetMtuSize");
}

void CheckSetupAddresses(const SetupDataCallRequestData& o, int v, bool clone, Checker& c) {
  if (clone) {
    // A copy carries the profile and the strings, not the link addresses.
    c.Eq(o.GetAddresses() == nullptr, true, "GetAddresses of a copy");
    return;
  }
  c.Eq(o.addressCount, 2, "addressCount");
  // The loop below reads two entries, so the check ends here when the pointer is null or the count
  // is another.
  if (o.addresses == nullptr || o.addressCount != 2) {
    c.Fail("addresses");
    return;
  }
  // Two addresses are held, but this getter must give the first one alone.
  c.Str(o.GetAddresses(), Address(v, 0).c_str(), "GetAddresses");
  for (int i = 0; i < 2; i++) {
    c.Str(o.addresses[i].address, Address(v, i).c_str(), "addresses[].address");
    c.Eq(o.addresses[i].properties, i + v, "addresses[].properties");
    c.Eq(o.addresses[i].deprecationTime, 0x100000000LL * (i + 1) + v,
         "addresses[].deprecationTime");
    c.Eq(o.addresses[i].expirationTime, 0x200000000LL * (i + 1) + v, "addresses[].expirationTime");
  }
}

// Covers the fields that the 1.6 form adds. For a copy only the session id is looked at, which
// must be 0 and not the 5 + v of the original; the slice and descriptor fields are not compared
// there.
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
  // The whole 101-byte array is compared, not just the text, so anything left over behind the
  // terminator in the held value fails.
  char dnn[101] = {};
  snprintf(dnn, sizeof(dnn), "ims.v%d", v);
  c.Eq(td.dnn.size(), 1u, "trafficDescriptor.dnn");
  // The size is tested once more because the comparison above is no guard: without the if, an
  // empty vector would be indexed.
  if (td.dnn.size() == 1) c.Mem(td.dnn[0].value, dnn, sizeof(dnn), "trafficDescriptor.dnn[0]");
  c.Eq(td.hasOsAppId, 1, "trafficDescriptor.hasOsAppId");
  c.Eq(td.osAppId.size(), 1u, "trafficDescriptor.osAppId");
  if (td.osAppId.size() == 1) {
    // Zeroed in full before the first 16 bytes are set, so the comparison also covers the unused
    // part of the fixed array.
    uint8_t id[272] = {};
    for (int i = 0; i < 16; i++) id[i] = static_cast<uint8_t>(0xa0 + i + v);
    c.Mem(td.osAppId[0].value, id, sizeof(id), "trafficDescriptor.osAppId[0]");
  }
  c.Eq(td.tdTag, 7 + v, "trafficDescriptor.tdTag");
  if (v == 1) {
    // The four flags are added up, so one comparison with 0 covers them all.
    c.Eq(
        td.hasIpDescriptor + td.hasIp3Tuple + td.hasDomainDescriptor + td.hasConnectionCapabilities,
        0, "trafficDescriptor components of a DNN-only request");
    // It is not enough for the flags to be off: the lists behind them have to be empty too.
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
  // No builder here sets this flag, so it must still be 0 after the request has taken over the
  // descriptor.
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

// One entry for each variant. Building it calls Values, whose own table is made first if nothing
// has asked for it yet.
const ProfileValues& V2Profile(int v) {
  static const std::vector<ProfileValues> table = [] {
    std::vector<ProfileValues> t;
    for (int k = 0; k < kVariants; k++) t.push_back(MakeV2Profile(k));
    return t;
  }();
  return table[static_cast<size_t>(v)];
}

}  // namespace

// One class is registered several times, because its payload changes with the HAL version. The
// versions are passed twice, to At for the name and to Add itself, and the two lists must be kept
// the same.
void AddSetupDataCall() {
  const char* cls = "SetupDataCallRequestData";
  // The legacy string array: radio technology + 2, roaming, reason, DNS,
  // and the fields the daemon reads itself.
  Add<SetupDataCallRequestData>(
      At(cls, {0x10}), {0x10},
      [](int v, Path path, Builder& b) {
        if (path != kValid) return SetupStringsShort(b, path == kLying);
        // The null in the last place still counts: six strings are expected, and GetString(5) must
        // give null. The "16" in the first place must come out as 14 from GetRadioTech.
        char* strings[6] = {
            b.Str("16"),     b.Str(v == 0 ? "1" : "0"), b.Str(std::to_string(1 + v)),
            b.Str(Dnses(v)), b.Str(V("internet.v", v)), nullptr};
        b.Top(strings, sizeof(strings));
      },
      [](const SetupDataCallRequestData& o, int v, bool clone, Checker& c) {
        // The string form holds no profile, so the APN getter gives null although the APN text is
        // there as string 4. A copy is not held to this.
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
        // Both damaged paths send the cut string array in place of the structure, so the structure
        // below is only ever built whole.
        if (path != kValid) return SetupStringsShort(b, path == kLying);
        wire::SetupV1_4 s = {};
        s.accessNetwork = 3;
        FillProfile(s.dataProfileInfo, Values(v), b);
        s.roamingAllowed = v == 0;
        s.reason = 1 + v;
        // This form has one address text where later ones have a counted array, and the check
        // wants an addressCount of 1 for it.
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
        // This has to come after the fill, which writes 2 into the same field. The addresses
        // themselves stay in place, so only the count is wrong.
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
          // The object is made by the builder and handed over with TopObject, not as a local
          // passed with its size: it holds vectors and strings, which must not be copied as plain
          // bytes.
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
          // This form has no always-on field to fill, so false is expected from the original and
          // from a copy.
          c.Eq(o.GetAlwaysOnPdu(), false, "GetAlwaysOnPdu");
        });
  }

  {
    Add<SetupDataCallRequestData>(
        At(cls, {0x20, 0x21, 0x22}), {0x20, 0x21, 0x22},
        [](int v, Path path, Builder& b) {
          if (path == kShort) return SetupStringsShort(b, false);
          auto* s = b.Obj<wirelib::SetupV2_0>();
          // This also fills the older profile slot, with good values that differ from those set
          // next. A request that read the wrong slot would look sound but fail the comparison.
          FillSetupV1_6(*s, v, b);
          // The HAL 2.x profile is the one that counts, not the slot at 4.
          FillProfile(s->dataProfile, V2Profile(v), b);
          // The flag in the profile and the one in the request are opposite in variants 0 and 1.
          // GetAlwaysOnPdu must follow the one in the request, so taking the other is noticed.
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

namespace {

// Shared by all attach forms. IsPersist is left to the callers, which each compare it with a value
// of their own.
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
  // Compared with the held field and not with p, as CheckProfile has already compared that field
  // with the expected value.
  c.Eq(o.IsPrefferred(), o.profile.preferred, "IsPrefferred");
  // The two getters must agree. The legacy builder sends modemCognitive as 1 and its check still
  // wants IsPersist to be false, so this getter does not hand back that wire field.
  c.Eq(o.GetModemCognitive(), o.IsPersist(), "GetModemCognitive");
}

}  // namespace

void AddInitialAttach() {
  const char* cls = "SetInitialAttachApnRequestData";
  Add<SetInitialAttachApnRequestData>(
      At(cls, {0x10}), {0x10},
      [](int v, Path path, Builder& b) {
        ProfileValues p = Values(v);
        wire::InitialAttachV15 a = {};
        a.apn = b.Str(p.apn);
        a.protocol = b.Str(ProtocolText(p.protocol));
        // Variant 0 sends "NON-IP" and must be held as 0. The number 4, which ProtocolText spells
        // that way, is not what this form gives.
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
        // The array is four bytes longer than the structure, so the lying length names real zero
        // bytes.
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
            // This form has no place for these four numbers, so they must be held as 0 and not as
            // leftovers.
            p.type = p.maxConnsTime = p.maxConns = p.waitTime = 0;
            p.roamingProtocol = k ? 2 : 0;
            p.preferred = p.persistent = false;
            t.push_back(p);
          }
          return t;
        }();
        // From::kV1_4 is given here for its MTU rule. kV15 has the same one but would want
        // persistent to be true, while this form must give false.
        CheckAttach(o, legacy[static_cast<size_t>(v)], From::kV1_4, c);
        c.Eq(o.IsPersist(), false, "IsPersist");
      });

  Add<SetInitialAttachApnRequestData>(
      At(cls, {0x14}), {0x14},
      [](int v, Path path, Builder& b) {
        wire::ProfileV1_4 p = {};
        FillProfile(p, Values(v), b);
        // The short length misses the structure by a single byte, so a size test that is off by
        // one shows up here.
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
          // The V1_5 profile also serves the 2.x versions here, unlike in the setup and profile
          // list requests, which have a V2 form for them.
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

namespace {

// Two profiles behind an array of pointers; the short payload is not whole
// pointers, the lying one names a third profile that is not there.
template <typename P>
void BuildProfileList(int v, Path path, Builder& b) {
  // The third place stays null. The lying length takes it in, so what it names is a null pointer
  // and not stray memory.
  P* profiles[3] = {};
  for (int i = 0; i < 2; i++) {
    P* p = b.Obj<P>();
    // The legacy form needs its own fill function, since its protocols are texts. Neither function
    // compiles for the types of the other, hence the choice at compile time.
    if constexpr (std::is_same_v<P, wire::ProfileV15>) {
      FillProfileV15(*p, Values(v, i), b);
    } else {
      FillProfile(*p, Values(v, i), b);
    }
    if constexpr (std::is_same_v<P, wirelib::ProfileV2>) {
      // Only the second profile is always on, and extra is 40 and 41 for variant 0, so the two
      // entries cannot be exchanged unnoticed.
      p->alwaysOn = i == 1;
      p->extra = 40 + i + v;
      p->trafficDescriptor.hasDnn = 1;
      p->trafficDescriptor.dnn.resize(1);
      snprintf(p->trafficDescriptor.dnn[0].value, sizeof(p->trafficDescriptor.dnn[0].value),
               "dnn%d.%d", v, i);
      // Not taken: the flag is off.
      p->trafficDescriptor.hasOsAppId = 0;
      // The check wants this list to be empty in the held profile, so the flag has to decide and
      // not the size of the vector.
      p->trafficDescriptor.osAppId.resize(1);
    }
    profiles[i] = p;
  }
  // With pointers of eight bytes these are 19 bytes for the short path, 24 for the lying one and
  // 16 for the valid one.
  size_t length = path == kShort   ? 2 * sizeof(P*) + 3
                  : path == kLying ? 3 * sizeof(P*)
                                   : 2 * sizeof(P*);
  b.Top(profiles, length);
}

// P is the wire form the list was built from, not the type that is held. It has one use here, to
// turn on the checks for fields that only the V2 form carries.
template <typename P>
void CheckProfileList(const SetDataProfileRequestData& o, int v, From from, Checker& c) {
  c.Eq(o.GetSize(), 2, "GetSize");
  // Place 2 is the first one past the end and must give null.
  c.Eq(o.GetDataProfileInfo(2) == nullptr, true, "GetDataProfileInfo(2)");
  for (int i = 0; i < 2; i++) {
    const auto* p = o.GetDataProfileInfo(i);
    // A missing profile is noted and the loop goes on, so the second one is still compared when
    // the first is absent.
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

}  // namespace

void AddSetDataProfile() {
  const char* cls = "SetDataProfileRequestData";
  // The wire type of the builder, that of the check and the From value must belong together. Here
  // kV15 wants preferred to be false and persistent true, which the other forms do not promise.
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
    // The V2 form is checked as kV1_5, because it also carries both MTUs and both flags. The type
    // given to the check brings in what is new in it.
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
        // For ntn.example.v0 the count is 14, and 19 in the lying path, with no more than the 14
        // bytes behind it.
        PutLe32(bytes, static_cast<uint32_t>(apn.size() + (path == kLying ? 5 : 0)));
        PutText(bytes, apn);
        // The bytes come off the end of the text while the count in front still names its full
        // length.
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
        // Variant 0 reads AT+VZWAPNE=1,,internet.v0,default,LTE,Enabled,0 and a carriage return.
        // The second field is empty and must still appear in the result, with an empty value.
        std::string text = V("AT+VZWAPNE=", 1 + v) + ",,internet.v" + std::to_string(v) +
                           ",default,LTE,Enabled," + std::to_string(v) + "\r";
        if (path == kShort)
          text.resize(text.size() - 1);  // no line end: the last field is not kept
        // The length leaves out the string's own terminator; the carriage return is what ends the
        // command.
        b.Top(text.data(), text.size());
        if (path == kLying) b.Length(0);
      },
      [](const ApnSettingsData& o, int v, bool, Checker& c) {
        c.Eq(o.reqType, static_cast<int>(ApnSettingsData::REQ_SET), "reqType");
        const std::map<std::string, std::string> want = {
            {"wapn", std::to_string(1 + v)}, {"apncl", ""},   {"apnni", V("internet.v", v)},
            {"apntype", "default"},          {"apnb", "LTE"}, {"apned", "Enabled"},
            {"apntime", std::to_string(v)}};
        // The map is compared as a whole, so a key too many fails just as a missing one does.
        c.Eq(o.values, want, "values");
      })
      ->Expects(kEither, kReject);

  // Reasons are mapped from HAL 1.2 on: 2 gives 1, 3 gives 6.
  for (int hal : {0x10, 0x16}) {
    Add<DeactivateDataCallRequestData>(
        At("DeactivateDataCallRequestData", {hal}), {hal},
        [](int v, Path path, Builder& b) {
          // Three strings are prepared but two make the valid form, the call id and the reason.
          // The short path drops the reason and the lying one takes in the "9".
          char* strings[3] = {b.Str(std::to_string(3 + v)), b.Str(std::to_string(2 + v)),
                              b.Str("9")};
          b.Top(strings, (path == kShort ? 1 : path == kLying ? 3 : 2) * sizeof(char*));
        },
        [hal](const DeactivateDataCallRequestData& o, int v, bool, Checker& c) {
          c.Eq(o.GetStringCount(), 2, "GetStringCount");
          c.Eq(o.GetCid(), 3 + v, "GetCid");
          const int mapped[3] = {1, 6, 2};  // reasons 2, 3 and 4
          // Variant 2 sends the reason 4: version 0x10 must give back 4 and version 0x16 must give
          // 2. hal is captured by value, as the loop variable is gone by the time a later check
          // runs.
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
        // Variant 0 has type 2 and the others type 1, but both addresses are sent in every case.
        // For type 1 the request itself must leave the IPv4 one out.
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
        // All zero to begin with, which is the expected result for type 1: the field must be
        // cleared, not merely ignored.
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
        // The duration needs more than 32 bits: 0x123456789 would be cut to 0x23456789 in an int.
        t.completionDurationMillis = 0x123456789LL + v;
        // Where the duration is aligned to eight bytes, twelve bytes end in its middle, after the
        // action, the padding and the first four of its bytes.
        b.Top(&t, path == kShort ? 12 : sizeof(t));
        if (path == kLying) b.Length(0);
      },
      [](const DataThrottlingReqData& o, int v, bool, Checker& c) {
        c.Eq(o.dataThrottlingAction, 1 + v, "dataThrottlingAction");
        c.Eq(o.completionDurationMillis, 0x123456789LL + v, "completionDurationMillis");
      });
}

}  // namespace soak
