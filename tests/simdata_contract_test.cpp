// The request payload contract across the SIM payload classes: a payload
// that encode refuses changes nothing, in a fresh object or in one holding an
// earlier payload; no prefix of a fixed-size payload is read as the whole;
// and a clone is a copy of the same class with the same fields, in storage of
// its own. Each row renders its object through the fields the daemon reads.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "simdata.h"
#include "simdata_fixtures.h"
#include "test_util.h"

namespace {

using simdata_test::HeapPayload;
using simdata_test::RequestWord;
using simdata_test::Text;

namespace V2_1 = android::hardware::radio::impl::sim::V2_1;
namespace V2_2 = android::hardware::radio::impl::sim::V2_2;

// A text field or pointer, null told apart from the empty text.
std::string QuotedOrNull(const char* text) {
  // The quotes separate a null pointer from a text that happens to read "null".
  return text != nullptr ? "\"" + std::string(text) + "\"" : "null";
}
// Takes exactly n bytes, zeros included, so the caller must know that many are there. For a null
// pointer the size is not used.
std::string BytesOrNull(const void* p, size_t n) {
  return p != nullptr ? std::string(static_cast<const char*>(p), n) : "null";
}

// Deliver looks at inPlace first, then at null, and otherwise uses the heap buffer. In the first
// two cases the size of bytes serves purely as the datalen.
struct Payload {
  std::string label;
  std::vector<char> bytes;  // handed over in a heap buffer of exactly this size
  int len = -1;             // a datalen other than the buffer's size
  bool null = false;        // a null pointer with datalen = the bytes' size
  // Not owned by the payload: the object has to outlive each copy of it, and there are many, as
  // rows are copied.
  char* inPlace = nullptr;  // an object handed over as it is (it holds vectors)
};

// A smaller n gives the beginning of the structure. A larger n adds zero bytes after it, as in the
// payloads that are one byte too long.
template <typename T>
Payload PayloadOf(const std::string& label, const T& value, size_t n = sizeof(T)) {
  Payload p;
  p.label = label;
  p.bytes.resize(n);
  // Bounded on both sides: no more than the buffer holds and no more than the value has.
  memcpy(p.bytes.data(), &value, std::min(n, sizeof(T)));
  return p;
}

Payload NullPayload(unsigned int len) {
  Payload p;
  p.label = "null data";
  p.bytes.resize(len);
  p.null = true;
  return p;
}

// The pointer leads to four real bytes while the length says none, so a refusal here rests on the
// length and not on a null check.
Payload ZeroLengthPayload() {
  Payload p;
  p.label = "datalen 0";
  p.bytes.resize(4);
  p.len = 0;
  return p;
}

// Hands the payload over in the way its fields ask for and returns the result of encode, which is
// negative for a refusal.
int Deliver(RequestData* r, const Payload& p) {
  if (p.inPlace != nullptr) return r->encode(p.inPlace, static_cast<unsigned int>(p.bytes.size()));
  if (p.null) return r->encode(nullptr, static_cast<unsigned int>(p.bytes.size()));
  // The buffer belongs to this call alone. An object that kept a pointer into it would be left
  // with a dangling one when it is rendered afterwards.
  HeapPayload heap(p.bytes);
  return r->encode(heap.data(), p.len >= 0 ? static_cast<unsigned int>(p.len) : heap.size());
}

// One class at one HAL version, with the payloads the three tests at the end feed it. A class
// whose form depends on the version has a row for each form.
struct Row {
  std::string name;
  std::function<RequestData*()> make;
  std::function<std::string(RequestData*)> render;
  Payload good;
  Payload other;  // a second good payload that differs in every field
  // These carry values unlike those of `good` where possible, so that a field stored before the
  // refusal shows up in the rendering.
  std::vector<Payload> refused;
  // Prefixes of `other` (shorter than all of it) that are whole payloads.
  std::set<size_t> acceptedPrefixes;
  // Off for the 2.2 carrier row. Its payload is a live object, and cut to the 1.4 size its words
  // would be read as counts and array addresses.
  bool sweepPrefixes = true;
};

// The id 0x42 and the version form the header that the clone test compares; the token starts out
// null.
template <typename T>
std::function<RequestData*()> ObjectMaker(int halVer) {
  return [halVer] { return new T(MakeRequestWord(halVer, 0x42), nullptr, REQ_TYPE_NONE); };
}

// The cast is not checked, so make and render of a row have to fit the same class. The clone test
// therefore compares the classes before it renders a clone.
template <typename T>
std::function<std::string(RequestData*)> Renderer(std::function<std::string(const T&)> f) {
  return [f](RequestData* r) { return f(*static_cast<T*>(r)); };
}

// ---- Renderings

std::string RenderIo(const SimIoData& d) {
  std::ostringstream o;
  // The raw data appears as present or absent. Its address would differ between an object and its
  // clone, and equal renderings are what the clone test looks for.
  o << d.m_nCommand << " " << d.m_nFileId << " " << QuotedOrNull(d.m_szPath) << " " << d.m_nP1
    << " " << d.m_nP2 << " " << d.m_nP3 << " " << d.m_nDataLength << " " << QuotedOrNull(d.m_szData)
    << " " << QuotedOrNull(d.m_szPin2) << " " << QuotedOrNull(d.m_szAid) << " "
    << (d.m_pRawData != nullptr);
  return o.str();
}

std::string RenderApdu(const SimAPDU& d) {
  std::ostringstream o;
  o << d.m_nSessionId << " " << d.m_nCla << " " << d.m_nInstruction << " " << d.m_nP1 << " "
    << d.m_nP2 << " " << d.m_nP3 << " " << d.m_nDataLength << " " << QuotedOrNull(d.m_pData);
  return o.str();
}

std::string RenderOpen(const SimOpenChannel& d) {
  return QuotedOrNull(d.m_pAid) + " " + std::to_string(d.m_nAidLength) + " " +
         std::to_string(d.m_nP2);
}

// Renders the whole fixed array, including the bytes behind the AID, so leftovers of an earlier
// payload or an incomplete copy are visible.
std::string RenderOpenP2(const SimOpenChannelWithP2& d) {
  return std::to_string(d.m_nP2) + " " + std::to_string(d.m_nAidLength) + " " +
         BytesOrNull(d.m_aid, sizeof(d.m_aid));
}

std::string RenderSession(const SessionInfo& d) {
  return std::to_string(d.m_nSessionId) + " " + std::to_string(d.m_nValue);
}

std::string RenderAuth(const SimAuthentication& d) {
  return std::to_string(d.m_nAuthContext) + " " + QuotedOrNull(d.m_pAuthData) + " " +
         QuotedOrNull(d.m_pAid);
}

// The full data array goes in beside the length byte, so a change to the data alone also changes
// the text.
std::string RenderOem(const OemSimAuthRequest& d) {
  return std::to_string(d.m_nType) + " " + std::to_string(d.m_nAuthLen) + " " +
         BytesOrNull(d.m_authData, sizeof(d.m_authData));
}

std::string RenderPb(const SimUpdatePbEntry& d) {
  std::ostringstream o;
  o << d.m_nMode << " " << d.m_nType << " " << d.m_nRecordId << " " << d.m_nLength << " "
    << BytesOrNull(d.m_data, sizeof(d.m_data));
  return o.str();
}

// The count is printed even without an array, so a count left beside a null pointer is visible.
std::string RenderCarriers(const CarrierInfo* list, int count) {
  std::string out = std::to_string(count) + ":";
  for (int i = 0; list != nullptr && i < count; i++) {
    out += " " + std::string(list[i].mcc) + "/" + list[i].mnc + "/" +
           std::to_string(list[i].matchType) + "/" + list[i].matchData;
  }
  return out;
}

// An absent optional field shows as "-" and an empty one as nothing, so a copy that turns one into
// the other is noticed.
std::string RenderInfo(const std::vector<V2_2::RIL_CarrierInfo>& list) {
  std::string out = std::to_string(list.size()) + ":";
  for (const auto& c : list) {
    out += " " + c.mcc + "/" + c.mnc + "/" + c.spn.value_or("-") + "/" + c.gid1.value_or("-") +
           "/" + c.gid2.value_or("-") + "/" + c.imsiPrefix.value_or("-") + "/" +
           c.iccid.value_or("-") + "/" + c.impi.value_or("-");
    if (c.ehplmn) {
      for (const auto& p : *c.ehplmn) out += "/" + p.mcc + p.mnc;
    }
  }
  return out;
}

// Covers the fields of the 1.4, 2.1 and 2.2 forms together, so a refused payload of one form that
// touched the fields of another would be noticed too.
std::string RenderCarrier(const CarrierRestrictionsData& d) {
  std::ostringstream o;
  o << RenderCarriers(d.m_pAllowedCarriers, d.m_nAllowedCount) << " | "
    << RenderCarriers(d.m_pExcludedCarriers, d.m_nExcludedCount) << " | "
    << d.m_bAllowedCarriersPrioritized << " " << d.m_nMultiSimPolicy << " "
    << d.m_nCarrierRestrictionStatus << " | " << d.m_nFirstWord << " " << d.m_nSecondWord << " "
    << RenderInfo(d.m_allowedCarrierInfo) << " " << RenderInfo(d.m_excludedCarrierInfo) << " "
    << d.m_nLastWord;
  return o.str();
}

std::string RenderSlots(const SlotPortMapping& d) {
  std::ostringstream o;
  o << d.m_nLogicalSlotCount << " " << d.m_nMappingCount;
  // Goes through every slot and not just the counted ones, so a change behind the count does not
  // go unseen.
  for (int i = 0; i < SlotPortMapping::kMaxSlots; i++) {
    o << " " << d.m_physicalSlotIds[i] << "/" << d.m_portIds[i];
  }
  return o.str();
}

std::string RenderImsi(const CarrierInfoForImsiEncryptionData& d) {
  std::ostringstream o;
  // The key is rendered with one byte more than its length, which takes in the trailing 0. The
  // length is used just when there is a key; otherwise the size passed is 0.
  o << QuotedOrNull(d.m_szMcc) << " " << QuotedOrNull(d.m_szMnc) << " " << d.m_nKeyLength << " "
    << BytesOrNull(d.m_pKey, d.m_pKey != nullptr ? static_cast<size_t>(d.m_nKeyLength) + 1 : 0)
    << " " << d.m_nKeyIdLength << " " << QuotedOrNull(d.m_pKeyId) << " " << d.m_nExpirationTime
    << " " << d.m_nKeyType;
  return o.str();
}

std::string RenderVsim(const VsimOperationData& d) {
  std::ostringstream o;
  // As with the encryption key, the data includes the 0 stored behind it. A copy that dropped that
  // byte would render differently or be read past its end.
  o << d.m_nTransactionId << " " << d.m_nEventId << " " << d.m_nResult << " " << d.m_nDataLength
    << " "
    << BytesOrNull(d.m_pData, d.m_pData != nullptr ? static_cast<size_t>(d.m_nDataLength) + 1 : 0);
  return o.str();
}

// ---- Payloads

RIL_Carrier kCarriersA[] = {{"310", "260", 1, "Carrier"}, {"311", "480", 2, "GID"}};
// One carrier against two in the first set, so the second payload has to replace the count as well
// as the contents.
RIL_Carrier kCarriersB[] = {{"234", "15", 3, "IMSI"}};
unsigned char kKeyA[] = {0x30, 0x82, 0x01, 0x22};
unsigned char kKeyB[] = {0x30, 0x59, 0x30, 0x13, 0x06, 0x07};
unsigned char kPbA[] = {'a', 'l', 'i', 'c', 'e'};
unsigned char kPbB[] = {0x00, 0x42, 0x00, 0x4F, 0x00, 0x42};
RIL_SimPbEntry kEntriesA[] = {{0x80, 5, 1, kPbA}};
// The second entry has length 0 and no data pointer. That is a valid entry, so a null pointer is
// not a reason for refusal when there is nothing to copy.
RIL_SimPbEntry kEntriesB[] = {{0x81, 6, 2, kPbB}, {0x82, 0, 3, nullptr}};
// Claims 797 bytes while the array behind it holds 5. The length must be refused before any byte
// is copied.
RIL_SimPbEntry kTooBig[] = {{0x80, 797, 1, kPbA}};

// Lays the words out as they lie in memory, in the machine's own byte order, which is how a caller
// in the same process would pass them.
std::vector<char> IntBytes(std::vector<int> words) {
  std::vector<char> out(words.size() * sizeof(int));
  memcpy(out.data(), words.data(), out.size());
  return out;
}

Payload BytesPayload(const std::string& label, std::vector<char> bytes) {
  Payload p;
  p.label = label;
  p.bytes = std::move(bytes);
  return p;
}

// The HAL 2.2 carrier restrictions are objects with vectors, handed over in place.
V2_2::RIL_CarrierRestrictions* Restrictions22(int first, const std::string& mcc) {
  auto* r = new V2_2::RIL_CarrierRestrictions();
  // The three words are consecutive: 1, 2, 3 for the first object and 5, 6, 7 for the second. No
  // two are equal, so swapped fields would be seen.
  r->firstWord = first;
  r->secondWord = first + 1;
  V2_2::RIL_CarrierInfo info;
  info.mcc = mcc;
  info.mnc = "01";
  info.gid1 = "BA";
  info.ehplmn = std::vector<V2_2::RIL_Plmn>{{mcc, "02"}};
  r->allowedCarrierInfoList = {info};
  // Two excluded carriers against one allowed one, so exchanged lists would not render alike.
  r->excludedCarrierInfoList = {info, info};
  r->lastWord = first + 2;
  return r;
}

// The bytes are zeros that are not handed over; their number supplies the datalen, while the
// pointer leads to the real object.
Payload InPlacePayload(const std::string& label, V2_2::RIL_CarrierRestrictions* r) {
  Payload p;
  p.label = label;
  p.bytes.resize(sizeof(*r));
  p.inPlace = reinterpret_cast<char*>(r);
  return p;
}

// Builds the table anew on each call, once per test. The initializers follow the order of Row:
// name, make, render, good, other, refused, accepted prefixes, sweep.
std::vector<Row> Rows() {
  std::vector<Row> rows;

  RIL_SIM_IO_v6 ioA = {0xB0, 0x6F07,     Text("3F007FFF"), 0,         0,
                       9,    Text("00"), Text("1234"),     Text("A0")};
  // Every field differs from ioA, so a field that the second encode fails to replace would still
  // show the first value.
  RIL_SIM_IO_v6 ioB = {0xDC, 0x6F3A,     Text("3F007F10"), 1,         4,
                       28,   Text("FF"), Text("5678"),     Text("B1")};
  rows.push_back({"SimIoData",
                  ObjectMaker<SimIoData>(HAL_VERSION_1_6),
                  Renderer<SimIoData>(RenderIo),
                  PayloadOf("a", ioA),
                  PayloadOf("b", ioB),
                  {NullPayload(sizeof(ioA)), ZeroLengthPayload()},
                  {}});

  RIL_SIM_APDU apduA = {0, 0x00, 0xA4, 0x04, 0x00, 2, Text("3F00")};
  RIL_SIM_APDU apduB = {1, 0x80, 0xCA, 0x9F, 0x7F, 0, Text("0102")};
  rows.push_back({"SimAPDU",
                  ObjectMaker<SimAPDU>(HAL_VERSION_1_6),
                  Renderer<SimAPDU>(RenderApdu),
                  PayloadOf("a", apduA),
                  PayloadOf("b", apduB),
                  {NullPayload(sizeof(apduA)), ZeroLengthPayload()},
                  {}});

  RIL_OpenChannelParams openA = {Text("A0000000871002"), 4};
  RIL_OpenChannelParams openB = {Text("A0000000041010"), 0};
  rows.push_back({"SimOpenChannel",
                  ObjectMaker<SimOpenChannel>(HAL_VERSION_1_6),
                  Renderer<SimOpenChannel>(RenderOpen),
                  PayloadOf("a", openA),
                  PayloadOf("b", openB),
                  {NullPayload(sizeof(openA)), ZeroLengthPayload(),
                   PayloadOf("long", openA, sizeof(openA) + 1)},
                  {}});

  // The text has 17 characters. SimOpenChannelWithP2 refuses it, and it keeps the AID in an array
  // of fixed size; the texts of 14 characters in openA and openB are accepted.
  RIL_OpenChannelParams overlong = {Text("A0000000871002FF0"), 4};
  rows.push_back(
      {"SimOpenChannelWithP2",
       ObjectMaker<SimOpenChannelWithP2>(HAL_VERSION_1_6),
       Renderer<SimOpenChannelWithP2>(RenderOpenP2),
       PayloadOf("a", openA),
       PayloadOf("b", openB),
       {NullPayload(sizeof(openA)), ZeroLengthPayload(), PayloadOf("17-character AID", overlong)},
       {}});

  // The sizes of the two session forms are not interchangeable: an object at HAL 1.6 refuses the
  // two-word form, and one at HAL 2.1 refuses the single word.
  RIL_SimSessionInfo sessionA = {3};
  RIL_SimSessionInfo sessionB = {4};
  rows.push_back({"SessionInfo 1.6",
                  ObjectMaker<SessionInfo>(HAL_VERSION_1_6),
                  Renderer<SessionInfo>(RenderSession),
                  PayloadOf("a", sessionA),
                  PayloadOf("b", sessionB),
                  {NullPayload(4), ZeroLengthPayload(), BytesPayload("2.1 form", IntBytes({5, 6}))},
                  {}});
  RIL_SimSessionInfo_V2_1 session21A = {3, 30};
  RIL_SimSessionInfo_V2_1 session21B = {4, 40};
  rows.push_back({"SessionInfo 2.1",
                  ObjectMaker<SessionInfo>(HAL_VERSION_2_1),
                  Renderer<SessionInfo>(RenderSession),
                  PayloadOf("a", session21A),
                  PayloadOf("b", session21B),
                  {NullPayload(8), ZeroLengthPayload(), BytesPayload("1.6 form", IntBytes({5}))},
                  {}});

  RIL_SimAuthentication authA = {0x81, Text("AAECAw=="), Text("A0")};
  RIL_SimAuthentication authB = {0x82, Text("BAUG"), Text("B1")};
  rows.push_back({"SimAuthentication",
                  ObjectMaker<SimAuthentication>(HAL_VERSION_1_6),
                  Renderer<SimAuthentication>(RenderAuth),
                  PayloadOf("a", authA),
                  PayloadOf("b", authB),
                  {NullPayload(sizeof(authA)), ZeroLengthPayload()},
                  {}});

  RIL_OemSimAuthRequest oemA = {};
  oemA.type = 1;
  oemA.authLength = 34;
  memset(oemA.authData, 0x11, sizeof(oemA.authData));
  // Starts as a copy, so authLength stays at the accepted 34 while the type and the data change.
  RIL_OemSimAuthRequest oemB = oemA;
  oemB.type = 2;
  memset(oemB.authData, 0x22, sizeof(oemB.authData));
  // Equal to oemB except for the length byte, so that byte alone is the reason for refusal. Its
  // type 2 and data 22 would give away an early store.
  RIL_OemSimAuthRequest oemBadLength = oemB;
  oemBadLength.authLength = 16;
  rows.push_back({"OemSimAuthRequest",
                  ObjectMaker<OemSimAuthRequest>(HAL_VERSION_1_6),
                  Renderer<OemSimAuthRequest>(RenderOem),
                  PayloadOf("a", oemA),
                  PayloadOf("b", oemB),
                  {NullPayload(40), ZeroLengthPayload(), PayloadOf("length byte 16", oemBadLength),
                   PayloadOf("41 bytes", oemB, 41)},
                  {}});

  RIL_SimUpdatePbEntry pbA = {1, SIM_PB_TYPE_PACKED, 3, 40, 1, kEntriesA};
  RIL_SimUpdatePbEntry pbB = {5, SIM_PB_TYPE_PACKED, 4, 41, 2, kEntriesB};
  // Differs from the accepted pbB in the mode alone, which shows that this mode is what gets the
  // payload refused.
  RIL_SimUpdatePbEntry pbDeleteAll = pbB;
  pbDeleteAll.mode = SIM_PB_MODE_DELETE_ALL;
  RIL_SimUpdatePbEntry pbTooBig = {6, SIM_PB_TYPE_PACKED, 5, 42, 1, kTooBig};
  // Two entries are counted and no array is given. This class refuses that, whereas
  // CarrierRestrictionsData takes a count without an array as 0.
  RIL_SimUpdatePbEntry pbNoArray = {6, SIM_PB_TYPE_PACKED, 5, 42, 2, nullptr};
  rows.push_back(
      {"SimUpdatePbEntry",
       ObjectMaker<SimUpdatePbEntry>(HAL_VERSION_1_6),
       Renderer<SimUpdatePbEntry>(RenderPb),
       PayloadOf("a", pbA),
       PayloadOf("b", pbB),
       {NullPayload(sizeof(pbA)), ZeroLengthPayload(), PayloadOf("delete all", pbDeleteAll),
        PayloadOf("too big", pbTooBig), PayloadOf("no array", pbNoArray)},
       {}});

  // The excluded side is empty here and filled in crB, so the object goes from no excluded array
  // to holding one.
  RIL_CarrierRestrictions_V1_4 crA = {2, 0, kCarriersA, nullptr, true, 1};
  RIL_CarrierRestrictions_V1_4 crB = {1, 1, kCarriersB, kCarriersB, false, 2};
  rows.push_back({"CarrierRestrictionsData 1.4",
                  ObjectMaker<CarrierRestrictionsData>(HAL_VERSION_1_4),
                  Renderer<CarrierRestrictionsData>(RenderCarrier),
                  PayloadOf("a", crA),
                  PayloadOf("b", crB),
                  {NullPayload(sizeof(crA)), ZeroLengthPayload(),
                   PayloadOf("one byte more", crA, sizeof(crA) + 1)},
                  {}});
  V2_1::RIL_CarrierRestrictions cr21A;
  // Copies the 1.4 part through the base class; the status added by the 2.1 structure is set
  // separately.
  static_cast<RIL_CarrierRestrictions_V1_4&>(cr21A) = crA;
  cr21A.carrierRestrictionStatus = 1;
  V2_1::RIL_CarrierRestrictions cr21B;
  static_cast<RIL_CarrierRestrictions_V1_4&>(cr21B) = crB;
  cr21B.carrierRestrictionStatus = 2;
  // Static, so the objects are created on the first call and shared by later ones. The payloads
  // hold plain pointers to them, which remain valid after this function returns.
  static V2_2::RIL_CarrierRestrictions* cr22A = Restrictions22(1, "001");
  static V2_2::RIL_CarrierRestrictions* cr22B = Restrictions22(5, "999");
  // The 1.4 form is a whole payload at HAL 2.1 too; the 2.2 size below HAL
  // 2.2 is read as no form at all.
  rows.push_back(
      {"CarrierRestrictionsData 2.1",
       ObjectMaker<CarrierRestrictionsData>(HAL_VERSION_2_1),
       Renderer<CarrierRestrictionsData>(RenderCarrier),
       PayloadOf("a", cr21A),
       PayloadOf("b", cr21B),
       {NullPayload(sizeof(cr21A)), ZeroLengthPayload(), InPlacePayload("2.2 object", cr22A)},
       {sizeof(RIL_CarrierRestrictions_V1_4)}});
  // The last refused size lies 4 bytes below the 2.2 form and matches none of the forms. The final
  // false turns the prefix sweep off for this row.
  rows.push_back(
      {"CarrierRestrictionsData 2.2",
       ObjectMaker<CarrierRestrictionsData>(HAL_VERSION_2_2),
       Renderer<CarrierRestrictionsData>(RenderCarrier),
       InPlacePayload("a", cr22A),
       InPlacePayload("b", cr22B),
       {NullPayload(sizeof(*cr22A)), ZeroLengthPayload(),
        PayloadOf("between the forms", cr21A, sizeof(V2_2::RIL_CarrierRestrictions) - 4)},
       {},
       false});
  // Here a shorter payload is simply one with fewer slots: 7 bytes hold one whole id and 11 bytes
  // hold two. Just the prefixes of 1 to 3 bytes are refused.
  rows.push_back({"SlotPortMapping 1.6",
                  ObjectMaker<SlotPortMapping>(HAL_VERSION_1_6),
                  Renderer<SlotPortMapping>(RenderSlots),
                  BytesPayload("a", IntBytes({1, 0})),
                  BytesPayload("b", IntBytes({2, 3, 4})),
                  {NullPayload(8), ZeroLengthPayload(), BytesPayload("3 bytes", {1, 0, 0})},
                  // One slot id per whole int the payload holds.
                  {4, 5, 6, 7, 8, 9, 10, 11}});
  // The count states how much must follow. A count of 3 needs 1 + 3 * 2 = 7 words and five are
  // there, so it is refused; the payload "b" with a count of 2 needs exactly its five.
  rows.push_back(
      {"SlotPortMapping 2.0",
       ObjectMaker<SlotPortMapping>(HAL_VERSION_2_0),
       Renderer<SlotPortMapping>(RenderSlots),
       BytesPayload("a", IntBytes({1, 0, 1})),
       BytesPayload("b", IntBytes({2, 1, 0, 0, 1})),
       {NullPayload(12), ZeroLengthPayload(), BytesPayload("negative count", IntBytes({-1, 1, 1})),
        BytesPayload("count past the payload", IntBytes({3, 1, 0, 0, 1}))},
       {}});

  RIL_CarrierInfoForImsiEncryption_V1_6 imsiA;
  imsiA.mcc = Text("310");
  imsiA.mnc = Text("260");
  imsiA.carrierKey = kKeyA;
  imsiA.carrierKeyLength = sizeof(kKeyA);
  imsiA.keyIdentifier = Text("key-a");
  imsiA.expirationTime = 1000;
  imsiA.keyType = 1;
  RIL_CarrierInfoForImsiEncryption_V1_6 imsiB;
  imsiB.mcc = Text("234");
  imsiB.mnc = Text("15");
  imsiB.carrierKey = kKeyB;
  imsiB.carrierKeyLength = sizeof(kKeyB);
  imsiB.keyIdentifier = Text("key-b");
  imsiB.expirationTime = 2000;
  imsiB.keyType = 2;
  // The size of the form without a key type. The 1.5 row cuts its payloads here, while the 1.6 row
  // sweeps over this same size and expects a refusal.
  const size_t imsiBase = sizeof(RIL_CarrierInfoForImsiEncryption);
  rows.push_back({"CarrierInfoForImsiEncryptionData 1.5",
                  ObjectMaker<CarrierInfoForImsiEncryptionData>(HAL_VERSION_1_5),
                  Renderer<CarrierInfoForImsiEncryptionData>(RenderImsi),
                  PayloadOf("a", imsiA, imsiBase),
                  PayloadOf("b", imsiB, imsiBase),
                  {NullPayload(imsiBase), ZeroLengthPayload()},
                  {}});
  rows.push_back({"CarrierInfoForImsiEncryptionData 1.6",
                  ObjectMaker<CarrierInfoForImsiEncryptionData>(HAL_VERSION_1_6),
                  Renderer<CarrierInfoForImsiEncryptionData>(RenderImsi),
                  PayloadOf("a", imsiA),
                  PayloadOf("b", imsiB),
                  {NullPayload(sizeof(imsiA)), ZeroLengthPayload()},
                  {}});

  // The fourth value is the number of characters in the text, 4 for "ABCD" and 2 for "EF".
  RIL_VsimOperationEvent vsimA = {1, 2, 0, 4, Text("ABCD")};
  RIL_VsimOperationEvent vsimB = {3, 4, 1, 2, Text("EF")};
  rows.push_back({"VsimOperationData",
                  ObjectMaker<VsimOperationData>(HAL_VERSION_1_6),
                  Renderer<VsimOperationData>(RenderVsim),
                  PayloadOf("a", vsimA),
                  PayloadOf("b", vsimB),
                  {NullPayload(sizeof(vsimA)), ZeroLengthPayload()},
                  {}});

  // In this form the data follows the four header words directly instead of being reached through
  // a pointer. The 0 between 'x' and 'y' shows that the length, 3, decides how much is kept and
  // not a terminator.
  std::vector<char> extA = IntBytes({1, 2, 0, 3});
  extA.insert(extA.end(), {'x', 0, 'y'});
  std::vector<char> extB = IntBytes({4, 5, 1, 2});
  extB.insert(extB.end(), {0, 'z'});
  // With 16 header bytes and 2 data bytes, extB has 18. Cut to 16 or 17 it is still accepted, so
  // those two prefixes are left out of the sweep.
  rows.push_back({"VsimOperationDataExt",
                  ObjectMaker<VsimOperationDataExt>(HAL_VERSION_1_6),
                  Renderer<VsimOperationData>(RenderVsim),
                  BytesPayload("a", extA),
                  BytesPayload("b", extB),
                  {NullPayload(20), ZeroLengthPayload()},
                  // The header alone: the data is not kept, the header is.
                  {sizeof(RIL_VsimOperationEventExt), sizeof(RIL_VsimOperationEventExt) + 1}});
  return rows;
}

// Runs the refused payloads twice: against an untouched object, which must go on rendering as it
// did when new, and against one that already holds a payload.
TEST(SimPayloadContract, RefusedPayloadsChangeNothing) {
  for (const Row& row : Rows()) {
    std::unique_ptr<RequestData> fresh(row.make());
    const std::string initial = row.render(fresh.get());
    for (const Payload& p : row.refused) {
      EXPECT_LT(Deliver(fresh.get(), p), 0) << row.name << ": " << p.label;
      EXPECT_EQ(initial, row.render(fresh.get())) << row.name << ": " << p.label;
    }

    std::unique_ptr<RequestData> held(row.make());
    // Success is tested as not negative because SimAuthentication returns 1 where other classes
    // return 0.
    ASSERT_GE(Deliver(held.get(), row.good), 0) << row.name;
    const std::string good = row.render(held.get());
    // Makes the comparisons meaningful: if a good payload rendered like an empty object, an
    // unchanged rendering would prove nothing.
    EXPECT_NE(initial, good) << row.name;
    for (const Payload& p : row.refused) {
      EXPECT_LT(Deliver(held.get(), p), 0) << row.name << ": " << p.label;
      EXPECT_EQ(good, row.render(held.get())) << row.name << ": " << p.label;
    }
    // After all the refusals the object must still take a valid payload, and the rendering must
    // show that it replaced the held one.
    ASSERT_GE(Deliver(held.get(), row.other), 0) << row.name;
    EXPECT_NE(good, row.render(held.get())) << row.name;
  }
}

// Every prefix of a payload, in a buffer of exactly its size: refused and
// nothing read past it, unless the prefix is a whole payload of its own.
TEST(SimPayloadContract, PrefixesAreNotReadAsTheWhole) {
  for (const Row& row : Rows()) {
    if (!row.sweepPrefixes) continue;
    std::unique_ptr<RequestData> held(row.make());
    ASSERT_GE(Deliver(held.get(), row.good), 0) << row.name;
    const std::string good = row.render(held.get());
    // Starts at 1 because a datalen of 0 is among the refused payloads of each row. The full size
    // is left out, as that payload is valid.
    for (size_t n = 1; n < row.other.bytes.size(); n++) {
      if (row.acceptedPrefixes.count(n) != 0) continue;
      Payload prefix = row.other;
      // Shortens a copy, so the row keeps its full payload for the next length. A cut may fall
      // inside a pointer field, whose remaining bytes are then not in the buffer.
      prefix.bytes.resize(n);
      EXPECT_LT(Deliver(held.get(), prefix), 0) << row.name << ": " << n << " bytes";
      EXPECT_EQ(good, row.render(held.get())) << row.name << ": " << n << " bytes";
    }
  }
}

// The inherited clone would give a bare RequestData: the header without the
// payload.
TEST(SimPayloadContract, ClonesAreCopies) {
  for (const Row& row : Rows()) {
    std::unique_ptr<RequestData> source(row.make());
    // Some address that is not null, used just to see that the clone carries the same token;
    // nothing here reads through it.
    source->m_pToken = &source;
    ASSERT_GE(Deliver(source.get(), row.good), 0) << row.name;
    const std::string rendered = row.render(source.get());

    std::unique_ptr<RequestData> clone(source->Clone());
    ASSERT_NE(nullptr, clone) << row.name;
    const RequestData& original = *source;
    const RequestData& copy = *clone;
    if (!test_util::SameClass(original, copy)) {
      // The renderer's cast would not be valid for an object of another class, so the row is
      // reported and left before the clone is rendered.
      ADD_FAILURE() << row.name << ": the clone is of another class";
      continue;
    }
    EXPECT_EQ(source->GetHalVer(), clone->GetHalVer()) << row.name;
    EXPECT_EQ(source->GetReqId(), clone->GetReqId()) << row.name;
    EXPECT_EQ(source->GetToken(), clone->GetToken()) << row.name;
    EXPECT_EQ(rendered, row.render(clone.get())) << row.name;

    // Storage of its own: the source may change or go first.
    ASSERT_GE(Deliver(source.get(), row.other), 0) << row.name;
    // With the source overwritten and then destroyed, a clone that shared any buffer with it would
    // render differently or read released memory.
    source.reset();
    EXPECT_EQ(rendered, row.render(clone.get())) << row.name;
  }
}

}  // namespace
