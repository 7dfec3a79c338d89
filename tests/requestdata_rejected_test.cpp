// The request payload contract across the payload classes: a payload that
// encode refuses changes nothing, neither in a fresh object nor in one that
// holds an earlier payload; and a clone is a copy of the same class with the
// same fields, in storage of its own. Each row renders its object through the
// getters and the fields the daemon reads, so whatever a refused payload left
// behind, or a clone left out, shows as a changed rendering.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "apnsetting.h"
#include "psdata.h"
#include "psdata_fixtures.h"
#include "requestdata.h"
#include "smsdata.h"
#include "test_util.h"

namespace {

using android::hardware::radio::impl::data::V2_0::RIL_SetupDataCallInfo_V2_0;

using psdata_fixtures::Lit;
using psdata_fixtures::ProfileV15;

// encode takes its payload as a plain char pointer, so this gives the object's own memory under
// that type. Nothing is copied: the object has to stay alive and in place for as long as a Payload
// points at it.
template <typename T>
char* Bytes(T* p) {
  return reinterpret_cast<char*>(p);
}

// A text getter's answer, null told apart from the empty text.
std::string Q(const char* text) {
  return text != nullptr ? "\"" + std::string(text) + "\"" : "null";
}

// A fixed byte field, kept as bytes.
std::string B(const void* p, size_t n) { return std::string(static_cast<const char*>(p), n); }

// A non-owning view of bytes kept in the fixture. len goes to encode exactly as given and may
// deliberately differ from the real size of the data, as in the short, empty and overlong
// payloads.
struct Payload {
  const char* label;
  char* data;
  unsigned int len;
};

struct Row {
  const char* name;
  std::function<RequestData*()> make;
  std::function<std::string(RequestData*)> render;
  Payload good;
  std::vector<Payload> refused;
  // What the object leaves to its caller to release.
  std::function<void(RequestData*)> release;
  // The class's clone is built from part of the request only (the
  // setup-data-call clone: the profile and the strings, tested with it).
  bool partialClone = false;
};

// The version is captured by value and becomes part of the request word, so one class can be tried
// with several payload layouts. SetupDataCallRequestData, for example, is given the V1_5 structure
// at 0x15 and an array of strings at 0x10.
template <typename T>
std::function<RequestData*()> Make(int halVer) {
  return [halVer] { return new T(MakeRequestWord(halVer, 0x42), nullptr, REQ_TYPE_NONE); };
}

// Shared by the setup and deactivate rows. The count comes first, so a changed count shows even
// where no text follows it; an object holding "3" and "2" gives: strings 2: "3" "2".
std::string RenderStrings(const StringsRequestData* d) {
  std::ostringstream o;
  o << "strings " << d->GetStringCount() << ":";
  for (int i = 0; i < d->GetStringCount(); ++i) o << " " << Q(d->GetString(i));
  return o.str();
}

// Joins the string list, the getters' answers and the fields read directly, so a payload that was
// taken over in just one of these places still changes the text.
std::string RenderSetup(RequestData* r) {
  auto* d = static_cast<SetupDataCallRequestData*>(r);
  std::ostringstream o;
  o << RenderStrings(d) << " | apn " << Q(d->GetApn()) << " user " << Q(d->GetUsername())
    << " password " << Q(d->GetPassword()) << " profile " << d->GetDataProfileId() << " auth "
    << d->GetAuthType() << " protocols " << d->dataProfile.protocol << "/"
    << d->dataProfile.roamingProtocol << " types " << d->GetSupportedApnTypesBitmap() << " raf "
    << d->GetRadioAccessFamily() << " mtu " << d->GetMtuSize() << "/" << d->GetMtuV6Size()
    << " | addresses " << d->addressCount << ":";
  // A negative count makes this loop print nothing, but the count itself is already in the text,
  // so a -1 kept from a refused payload would still show.
  for (int i = 0; i < d->addressCount; ++i) o << " " << Q(d->addresses[i].address);
  // The cast makes sst print as a number even if its type is a character type. For the dnn the
  // size alone is printed, which is why the good and refused payloads give it different sizes, 1
  // and 3.
  o << " | pdu session " << d->GetPduSessionId() << " slice " << d->hasSliceInfo << "/"
    << static_cast<int>(d->sst) << "/" << d->sliceDifferentiator << " dnn "
    << d->trafficDescriptor.dnn.size() << " tag " << d->trafficDescriptor.tdTag << " option "
    << d->setupOption << " verify " << Q(d->verifyDescriptor.text1.c_str()) << " match all "
    << d->GetMatchedAllFlag() << " always on " << d->GetAlwaysOnPdu();
  return o.str();
}

// Used for the initial attach profile and for each entry of a profile list. The three flags are
// printed without separators, so enabled and persistent without preferred reads as 101.
std::string RenderProfile(const RIL_DataProfileInfo_V1_5& p) {
  std::ostringstream o;
  o << "apn " << Q(p.apn) << " user " << Q(p.user) << " password " << Q(p.password) << " id "
    << p.profileId << " protocols " << p.protocol << "/" << p.roamingProtocol << " auth "
    << p.authType << " types " << p.supportedApnTypesBitmap << " bearers " << p.bearerBitmap
    << " mtu " << p.mtuV4 << "/" << p.mtuV6 << " flags " << p.enabled << p.preferred
    << p.persistent;
  return o.str();
}

// The same profile field is read for the V1_5, V1_4 and legacy rows, so one rendering serves all
// three payload layouts.
std::string RenderInitialAttach(RequestData* r) {
  return RenderProfile(static_cast<SetInitialAttachApnRequestData*>(r)->profile);
}

// Each index below GetSize() must yield a non-null profile, since the pointer is dereferenced
// unchecked. A half-accepted list would show as a different count or as another profile's text.
std::string RenderDataProfiles(RequestData* r) {
  auto* d = static_cast<SetDataProfileRequestData*>(r);
  std::ostringstream o;
  o << "profiles " << d->GetSize() << ":";
  for (int i = 0; i < d->GetSize(); ++i)
    o << " [" << RenderProfile(*d->GetDataProfileInfo(i)) << "]";
  return o.str();
}

std::string RenderSms(RequestData* r) {
  auto* m = static_cast<GsmSmsMessage*>(r);
  std::ostringstream o;
  o << "length " << m->GetLength() << " smsc ";
  if (m->m_pSmsc != nullptr) {
    o << Q(m->m_pSmsc->ToHexString()) << " (" << m->m_pSmsc->m_nReserved << ")";
  } else {
    o << "none";
  }
  o << " tpdu " << (m->m_pPdu != nullptr ? Q(m->m_pPdu->ToHexString()) : "none") << " text "
    << Q(m->ToHexString()) << " daemon's " << m->m_nReserved << " " << m->m_nReserved0 << " "
    << m->m_nReserved1;
  return o.str();
}

// Builds a four-byte length, lowest byte first, followed by the text. The length covers the text
// but not the tail, so a tail becomes surplus bytes: "ntn.one" gives 07 00 00 00 and seven
// characters, 11 bytes in all.
std::string NtnStream(const std::string& text, const std::string& tail = "") {
  uint32_t n = static_cast<uint32_t>(text.size());
  std::string s;
  for (int i = 0; i < 4; ++i) s += static_cast<char>((n >> (8 * i)) & 0xff);
  return s + text + tail;
}

class RejectedPayload : public testing::Test {
 protected:
  // No builder reads what another one fills in, so this order decides just the order of the rows.
  // Within a builder the order does matter, because later structures copy earlier ones.
  void SetUp() override {
    BuildSetupDataCallRows();
    BuildDataProfileRows();
    BuildOtherDataRows();
    BuildGenericRows();
    BuildApnAndSmsRows();
  }

  // The structure forms: a good call, and the same call with another
  // profile whose address count cannot be held.
  void BuildSetupDataCallRows() {
    v15 = {};
    v15.accessNetwork = 3;
    v15.dataProfileInfo = ProfileV15("good.apn", "good-pw");
    v15.roamingAllowed = true;
    v15.reason = 1;
    v15.addressCount = 2;
    v15.addresses = links;
    v15.dnses = Lit("192.0.2.53");
    v15Negative = v15;
    v15Negative.accessNetwork = 6;
    v15Negative.dataProfileInfo = ProfileV15("refused.apn", "refused-pw");
    v15Negative.addressCount = -1;
    v15Missing = v15Negative;
    v15Missing.addressCount = 3;
    v15Missing.addresses = nullptr;

    static_cast<RIL_SetupDataCallInfo_V1_5&>(v16) = v15;
    v16.pduSessionId = 5;
    v16.hasSliceInfo = 1;
    v16.sst = RIL_SLICE_SERVICE_TYPE_URLLC;
    v16.sliceDifferentiator = 0x123;
    v16.trafficDescriptor.hasDnn = 1;
    v16.trafficDescriptor.dnn.resize(1);
    v16.trafficDescriptor.tdTag = 4;
    v16.setupOption = 9;
    v16.verifyDescriptor.text1 = "v1";
    v16.matchAllRuleAllowed = true;
    static_cast<RIL_SetupDataCallInfo_V1_5&>(v16Negative) = v15Negative;
    v16Negative.pduSessionId = 8;
    v16Negative.hasSliceInfo = 1;
    v16Negative.trafficDescriptor.hasDnn = 1;
    v16Negative.trafficDescriptor.dnn.resize(3);
    v16Negative.verifyDescriptor.text1 = "v2";

    static_cast<RIL_SetupDataCallInfo_V1_6&>(v20) = v16;
    static_cast<RIL_DataProfileInfo_V1_5&>(v20.dataProfile) = ProfileV15("hal2.apn", "hal2-pw");
    v20.alwaysOnPdu = true;
    static_cast<RIL_SetupDataCallInfo_V1_6&>(v20Negative) = v16Negative;
    static_cast<RIL_DataProfileInfo_V1_5&>(v20Negative.dataProfile) =
        ProfileV15("refused.apn", "refused-pw");
    v20Negative.alwaysOnPdu = false;

    const Payload four = {"legacy array of 4 strings", Bytes(fourStrings), sizeof(fourStrings)};
    const Payload null = {"null", nullptr, sizeof(RIL_SetupDataCallInfo_V1_5)};
    rows.push_back({"setup data call, HAL 1.5",
                    Make<SetupDataCallRequestData>(0x15),
                    RenderSetup,
                    {"V1_5", Bytes(&v15), sizeof(v15)},
                    {{"address count -1", Bytes(&v15Negative), sizeof(v15Negative)},
                     {"addresses missing", Bytes(&v15Missing), sizeof(v15Missing)},
                     four,
                     null},
                    nullptr,
                    true});
    rows.push_back({"setup data call, HAL 1.6",
                    Make<SetupDataCallRequestData>(0x16),
                    RenderSetup,
                    {"V1_6", Bytes(&v16), sizeof(v16)},
                    {{"address count -1", Bytes(&v16Negative), sizeof(v16Negative)}, four},
                    nullptr,
                    true});
    rows.push_back({"setup data call, HAL 2.x",
                    Make<SetupDataCallRequestData>(0x21),
                    RenderSetup,
                    {"V2_0", Bytes(&v20), sizeof(v20)},
                    {{"address count -1", Bytes(&v20Negative), sizeof(v20Negative)}, four},
                    nullptr,
                    true});
    rows.push_back({"setup data call, legacy strings",
                    Make<SetupDataCallRequestData>(0x10),
                    RenderSetup,
                    {"5 strings", Bytes(fiveStrings), sizeof(fiveStrings)},
                    {four, null},
                    nullptr,
                    true});
  }

  void BuildDataProfileRows() {
    attachV15 = ProfileV15("attach.apn", "attach-pw");
    attachLegacy = {};
    attachLegacy.apn = Lit("legacy.apn");
    attachLegacy.protocol = Lit("IPV6");
    attachLegacy.password = Lit("legacy-pw");
    attachLegacy.mtu = 1430;
    attachV14 = {};
    attachV14.apn = Lit("ims");
    attachV14.protocol = PDP_PROTOCOL_IPV6;
    attachV14.mtu = 1360;
    // The short and empty payloads point at the complete, valid structure and change the length
    // alone, so it is the length that must cause the refusal.
    rows.push_back({"initial attach, HAL 1.6",
                    Make<SetInitialAttachApnRequestData>(0x16),
                    RenderInitialAttach,
                    {"V1_5", Bytes(&attachV15), sizeof(attachV15)},
                    {{"short", Bytes(&attachV15), sizeof(attachV15) - 4},
                     {"empty", Bytes(&attachV15), 0},
                     {"null", nullptr, sizeof(attachV15)}},
                    nullptr});
    rows.push_back({"initial attach, HAL 1.4",
                    Make<SetInitialAttachApnRequestData>(0x14),
                    RenderInitialAttach,
                    {"V1_4", Bytes(&attachV14), sizeof(attachV14)},
                    {{"short", Bytes(&attachV14), sizeof(attachV14) - 1}},
                    nullptr});
    // The length claims 4 bytes more than the structure has. encode must refuse it by its size
    // without reading to the claimed end, which lies outside the object.
    rows.push_back({"initial attach, legacy",
                    Make<SetInitialAttachApnRequestData>(0x10),
                    RenderInitialAttach,
                    {"v15", Bytes(&attachLegacy), sizeof(attachLegacy)},
                    {{"long", Bytes(&attachLegacy), sizeof(attachLegacy) + 4}},
                    nullptr});

    profileA = ProfileV15("first.apn", "first-pw");
    profileB = ProfileV15("second.apn", "second-pw");
    profileC = ProfileV15("third.apn", "third-pw");
    goodProfiles[0] = &profileA;
    goodProfiles[1] = &profileB;
    // The first entry is valid and the null comes second. An encode that stored entries as it went
    // would already have taken "third.apn" before it met the null.
    halfProfiles[0] = &profileC;
    halfProfiles[1] = nullptr;
    // The payload is an array of pointers, so its length must be a whole, non-zero number of
    // pointers. With 8-byte pointers the good one is 16 bytes, while sizeof(void*) + 2 is 10 and
    // fits no count.
    rows.push_back({"set data profile",
                    Make<SetDataProfileRequestData>(0x15),
                    RenderDataProfiles,
                    {"2 profiles", Bytes(goodProfiles), sizeof(goodProfiles)},
                    {{"second profile null", Bytes(halfProfiles), sizeof(halfProfiles)},
                     {"not a pointer array", Bytes(halfProfiles), sizeof(void*) + 2},
                     {"empty", Bytes(halfProfiles), 0}},
                    nullptr});

    ntnGood = NtnStream("ntn.one");
    // The length field says 7 but 8 bytes follow it, so the stream must be used up exactly to be
    // accepted.
    ntnTrailing = NtnStream("ntn.two", "\x01");
    // "ntn.three" makes a 13-byte stream. Cutting it to 8 leaves the length field, which still
    // says 9, and just four characters of the text.
    ntnTruncated = NtnStream("ntn.three").substr(0, 8);
    rows.push_back(
        {"NTN data profile",
         Make<SetDataProfileNtnRequestData>(0x21),
         [](RequestData* r) { return static_cast<SetDataProfileNtnRequestData*>(r)->GetApn(); },
         {"stream", &ntnGood[0], static_cast<unsigned int>(ntnGood.size())},
         {{"trailing byte", &ntnTrailing[0], static_cast<unsigned int>(ntnTrailing.size())},
          {"truncated", &ntnTruncated[0], static_cast<unsigned int>(ntnTruncated.size())},
          {"null", nullptr, 8}},
         nullptr});
  }

  void BuildOtherDataRows() {
    // Exactly two strings are accepted; one, three and none are refused. The refused array begins
    // with "4" and "3" where the good one has "3" and "2", so a value taken from it would show.
    rows.push_back({"deactivate data call",
                    Make<DeactivateDataCallRequestData>(0x16),
                    [](RequestData* r) {
                      auto* d = static_cast<DeactivateDataCallRequestData*>(r);
                      return RenderStrings(d) + " cid " + std::to_string(d->GetCid()) + " reason " +
                             std::to_string(d->GetDisconnectReason());
                    },
                    {"cid and reason", Bytes(deactivate), sizeof(deactivate)},
                    {{"1 string", Bytes(threeStrings), sizeof(char*)},
                     {"3 strings", Bytes(threeStrings), sizeof(threeStrings)},
                     {"no strings", Bytes(threeStrings), 0},
                     {"null", nullptr, sizeof(deactivate)}},
                    nullptr});

    keepalive = {};
    keepalive.type = 0;
    // The size is given explicitly because the literal contains zero bytes, at which a string copy
    // would stop. The other bytes of the field stay zero from the reset above.
    memcpy(keepalive.sourceAddress, "\x0a\x00\x00\x01", 4);
    keepalive.sourcePort = 4500;
    keepalive.destinationPort = 4501;
    keepalive.maxKeepaliveIntervalMillis = 20000;
    keepalive.cid = 2;
    rows.push_back({"keepalive",
                    Make<KeepaliveRequestData>(0x16),
                    [](RequestData* r) {
                      auto* k = static_cast<KeepaliveRequestData*>(r);
                      std::ostringstream o;
                      // All 16 bytes of both addresses go into the text, zero bytes included, so a
                      // change in the unused tail of an address counts as a change too.
                      o << k->type << " " << B(k->sourceAddress, 16) << ":" << k->sourcePort << " "
                        << B(k->destinationAddress, 16) << ":" << k->destinationPort << " "
                        << k->maxKeepaliveIntervalMillis << " cid " << k->cid;
                      return o.str();
                    },
                    {"request", Bytes(&keepalive), sizeof(keepalive)},
                    {{"short", Bytes(&keepalive), sizeof(keepalive) - 1},
                     {"null", nullptr, sizeof(keepalive)}},
                    nullptr});

    pdnAddress = {};
    pdnAddress.pdnId = 7;
    pdnAddress.addressType = RIL_PDN_ADDRESS_IPV4;
    memcpy(pdnAddress.ipv4Address, "\xc0\x00\x02\x0a", 4);
    rows.push_back(
        {"PDN address",
         Make<SetPdnIpAddressRequestData>(0x16),
         [](RequestData* r) {
           // Both address fields are rendered whatever the address type says, so bytes left in the
           // field that the type does not use are noticed as well.
           auto* p = static_cast<SetPdnIpAddressRequestData*>(r);
           return std::to_string(p->pdnId) + " " + std::to_string(p->addressType) + " " +
                  B(p->ipv4Address, 16) + B(p->ipv6Address, 16);
         },
         {"IPv4", Bytes(&pdnAddress), sizeof(pdnAddress)},
         {{"short", Bytes(&pdnAddress), sizeof(pdnAddress) - 1}, {"empty", Bytes(&pdnAddress), 0}},
         nullptr});

    throttling = {};
    throttling.dataThrottlingAction = 2;
    // The value needs more than 32 bits; it prints as 4886718345 if it is kept whole.
    throttling.completionDurationMillis = 0x123456789LL;
    rows.push_back({"data throttling",
                    Make<DataThrottlingReqData>(0x16),
                    [](RequestData* r) {
                      auto* t = static_cast<DataThrottlingReqData*>(r);
                      return std::to_string(t->dataThrottlingAction) + " " +
                             std::to_string(t->completionDurationMillis);
                    },
                    {"action", Bytes(&throttling), sizeof(throttling)},
                    {{"short", Bytes(&throttling), sizeof(throttling) - 1},
                     {"null", nullptr, sizeof(throttling)}},
                    nullptr});
  }

  // The generic shapes that can refuse a payload; a string or string array
  // is never refused.
  void BuildGenericRows() {
    rows.push_back(
        {"int",
         Make<IntRequestData>(0x16),
         [](RequestData* r) { return std::to_string(static_cast<IntRequestData*>(r)->GetInt()); },
         {"one int", Bytes(ints), sizeof(int)},
         {{"two ints", Bytes(ints), 2 * sizeof(int)}, {"null", nullptr, sizeof(int)}},
         nullptr});
    // Any whole number of ints from one up fits this shape. With 4-byte ints, 6 bytes is one and a
    // half, and a length of 0 is refused rather than read as an empty list.
    rows.push_back({"ints",
                    Make<IntsRequestData>(0x16),
                    [](RequestData* r) {
                      auto* d = static_cast<IntsRequestData*>(r);
                      std::string out = std::to_string(d->GetIntCount()) + ":";
                      for (int i = 0; i < d->GetIntCount(); ++i)
                        out += " " + std::to_string(d->GetInt(i));
                      return out;
                    },
                    {"three ints", Bytes(ints), 3 * sizeof(int)},
                    {{"not whole ints", Bytes(ints), 6}, {"empty", Bytes(ints), 0}},
                    nullptr});
    rows.push_back({"raw",
                    Make<RawRequestData>(0x16),
                    [](RequestData* r) {
                      // The bytes are copied by length, not as text, since the ints contain zero
                      // bytes that would otherwise cut the rendering short.
                      auto* d = static_cast<RawRequestData*>(r);
                      return std::to_string(d->GetRawDataLength()) + " " +
                             (d->GetRawData() != nullptr ? B(d->GetRawData(), d->GetRawDataLength())
                                                         : "null");
                    },
                    {"bytes", Bytes(ints), sizeof(ints)},
                    // Refused on the length alone, before a byte is read.
                    {{"longer than an int counts", Bytes(ints), 0x80000000u}},
                    nullptr});
  }

  void BuildApnAndSmsRows() {
    apnSet = "AT+VZWAPNE=1,,ims,default,LTE,enabled,0\r";
    apnControl = "AT+VZWAPNE=2,x,ims\x1b,default\r";
    rows.push_back({"APN edit command",
                    Make<ApnSettingsData>(0x16),
                    [](RequestData* r) {
                      auto* d = static_cast<ApnSettingsData*>(r);
                      std::string out = "type " + std::to_string(d->GetReqType());
                      for (const auto& kv : d->values) out += " " + kv.first + "=" + kv.second;
                      return out;
                    },
                    {"set", &apnSet[0], static_cast<unsigned int>(apnSet.size())},
                    {{"control character in a field", &apnControl[0],
                      static_cast<unsigned int>(apnControl.size())},
                     {"empty", &apnSet[0], 0},
                     {"null", nullptr, 4}},
                    nullptr});

    smsParts[0] = Lit("07917283010010F5");
    smsParts[1] = Lit("040BC87238880900F10000993092516195800AE8329BFD4697D9EC37");
    rows.push_back(
        {"GSM SMS",
         Make<GsmSmsMessage>(0x16),
         RenderSms,
         {"SMSC and TPDU", Bytes(smsParts), sizeof(smsParts)},
         {{"one pointer", Bytes(smsParts), sizeof(char*)}, {"null", nullptr, sizeof(smsParts)}},
         nullptr});
    writeArgs = {1, smsParts[1], smsParts[0]};
    rows.push_back(
        {"SIM SMS",
         Make<SimSmsMessage>(0x16),
         [](RequestData* r) {
           auto* m = static_cast<SimSmsMessage*>(r);
           return RenderSms(r) + " status " + std::to_string(m->m_nStatus) + " " +
                  std::to_string(m->m_nReserved);
         },
         {"write arguments", Bytes(&writeArgs), sizeof(writeArgs)},
         {{"short", Bytes(&writeArgs), sizeof(writeArgs) - 1}, {"empty", Bytes(&writeArgs), 0}},
         nullptr});
    rows.push_back({"SMS acknowledgement",
                    Make<SmsAcknowledge>(0x16),
                    [](RequestData* r) {
                      auto* a = static_cast<SmsAcknowledge*>(r);
                      return std::to_string(a->m_nSuccess) + " " + std::to_string(a->m_nCause);
                    },
                    {"flag and cause", Bytes(ackValues), 2 * sizeof(int)},
                    {{"one int", Bytes(ackValues), sizeof(int)},
                     {"three ints", Bytes(ackValues), sizeof(ackValues)}},
                    nullptr});
    ackPdu[0] = Lit("1");
    ackPdu[1] = Lit("0000");
    rows.push_back(
        {"SMS acknowledgement with PDU",
         Make<SmsAcknowledgePdu>(0x16),
         [](RequestData* r) {
           auto* a = static_cast<SmsAcknowledgePdu*>(r);
           return std::to_string(a->m_nSuccess) + " " +
                  (a->m_pPdu != nullptr ? Q(a->m_pPdu->ToHexString()) : "no PDU");
         },
         {"flag and TPDU", Bytes(ackPdu), sizeof(ackPdu)},
         {{"one pointer", Bytes(ackPdu), sizeof(char*)}, {"null", nullptr, sizeof(ackPdu)}},
         // The PDU belongs to whoever takes it from the object.
         [](RequestData* r) { delete static_cast<SmsAcknowledgePdu*>(r)->m_pPdu; }});
  }

  // Filled in SetUp and not by an initialiser, because the members declared below, which the
  // payloads point at, are constructed after this one.
  std::vector<Row> rows;

  RIL_LinkAddress links[2] = {{Lit("10.0.0.2/32"), 1, 100, 200}, {Lit("2001:db8::2/64"), 0, 0, 0}};
  RIL_SetupDataCallInfo_V1_5 v15, v15Negative, v15Missing;
  RIL_SetupDataCallInfo_V1_6 v16, v16Negative;
  RIL_SetupDataCallInfo_V2_0 v20, v20Negative;
  const char* fourStrings[4] = {"16", "0", "refused", "8.8.8.8"};
  const char* fiveStrings[5] = {"16", "1", "reason", "192.0.2.53", "extra"};

  RIL_DataProfileInfo_V1_5 attachV15;
  RIL_InitialAttachApn_v15 attachLegacy;
  RIL_DataProfileInfo_V1_4 attachV14;
  RIL_DataProfileInfo_V1_5 profileA, profileB, profileC;
  RIL_DataProfileInfo_V1_5* goodProfiles[2];
  RIL_DataProfileInfo_V1_5* halfProfiles[2];
  std::string ntnGood, ntnTrailing, ntnTruncated;

  const char* deactivate[2] = {"3", "2"};
  // Longer than the two strings that are accepted, so the same array can be passed with a length
  // of one, three or no pointers.
  const char* threeStrings[3] = {"4", "3", "1"};
  RIL_KeepaliveRequest keepalive;
  RIL_PdnIpAddressInfo pdnAddress;
  RIL_DataThrottlingInfo throttling;

  // Shared by the int, ints and raw rows, which differ in the length they pass. The negative value
  // gives the signed getters something other than small positive numbers to return.
  int ints[3] = {7, -8, 9};

  std::string apnSet, apnControl;
  char* smsParts[2];
  RIL_SMS_WriteArgs writeArgs;
  int ackValues[3] = {1, 0xd3, 5};
  char* ackPdu[2];
};

// Both objects are built anew for every refused payload, so nothing left by one payload can hide
// or cause a failure in the next.
TEST_F(RejectedPayload, ChangesNothing) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    for (const Payload& bad : row.refused) {
      SCOPED_TRACE(bad.label);
      std::unique_ptr<RequestData> fresh(row.make());
      // The baseline is the object's own rendering before encode, not a fixed text, so new default
      // values in a payload class need no change here.
      const std::string initial = row.render(fresh.get());
      EXPECT_LT(fresh->encode(bad.data, bad.len), 0);
      EXPECT_EQ(initial, row.render(fresh.get()))
          << "a fresh object kept part of a refused payload";

      std::unique_ptr<RequestData> held(row.make());
      // An assertion that stops the test, because without an accepted payload the comparison below
      // would prove nothing. Acceptance is exactly 0, while a refusal is any negative value.
      ASSERT_EQ(0, held->encode(row.good.data, row.good.len)) << row.good.label;
      const std::string good = row.render(held.get());
      // Keeps the last comparison meaningful: if the good payload rendered like a fresh object, a
      // refusal that wiped the held payload back to its defaults would go unnoticed.
      EXPECT_NE(initial, good) << "the good payload must show in the rendering";
      EXPECT_LT(held->encode(bad.data, bad.len), 0);
      EXPECT_EQ(good, row.render(held.get())) << "a refused payload changed the one held";

      // A row given nullptr holds an empty function, and calling that would throw. The release has
      // to come after the last rendering, which still reads what is freed here, and before the
      // objects are destroyed at the end of the loop body.
      if (row.release) {
        row.release(fresh.get());
        row.release(held.get());
      }
    }
  }
}

// The same rows, cloned: the source is given a token and a type of its own,
// and its fields that the daemon sets are changed, so that a clone which
// builds them afresh shows.
class ClonedPayload : public RejectedPayload {};

TEST_F(ClonedPayload, IsACopyOfTheSameClassInStorageOfItsOwn) {
  int token = 0;
  for (const Row& row : rows) {
    if (row.partialClone) continue;
    SCOPED_TRACE(row.name);
    std::unique_ptr<RequestData> source(row.make());
    source->m_pToken = &token;
    source->m_eType = static_cast<ReqType>(3);
    ASSERT_EQ(0, source->encode(row.good.data, row.good.len)) << row.good.label;
    if (auto* sms = test_util::As<GsmSmsMessage>(source.get())) {
      sms->m_nReserved = 11;
      sms->m_nReserved1 = 12;
      if (sms->m_pSmsc != nullptr) sms->m_pSmsc->m_nReserved = 13;
    }
    if (auto* sim = test_util::As<SimSmsMessage>(source.get())) sim->m_nReserved = 14;
    const std::string rendered = row.render(source.get());

    std::unique_ptr<RequestData> clone(source->Clone());
    ASSERT_NE(nullptr, clone);
    const bool same = test_util::SameClass(*source, *clone);
    EXPECT_TRUE(same) << "the clone is of another class";
    EXPECT_EQ(source->GetHalVer(), clone->GetHalVer());
    EXPECT_EQ(source->GetReqId(), clone->GetReqId());
    EXPECT_EQ(&token, clone->GetToken());
    EXPECT_EQ(3, clone->GetRequestType());

    // The source goes first: whatever the clone shares with it is gone.
    if (row.release) row.release(source.get());
    source.reset();
    if (!same) continue;  // the rendering reads the row's class
    EXPECT_EQ(rendered, row.render(clone.get()));
    if (row.release) row.release(clone.get());
  }
}

}  // namespace
