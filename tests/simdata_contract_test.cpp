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
using simdata_test::Lit;
using simdata_test::Word;

namespace V2_1 = android::hardware::radio::impl::sim::V2_1;
namespace V2_2 = android::hardware::radio::impl::sim::V2_2;

// A text field or pointer, null told apart from the empty text.
std::string Q(const char* text) {
  return text != nullptr ? "\"" + std::string(text) + "\"" : "null";
}
std::string B(const void* p, size_t n) {
  return p != nullptr ? std::string(static_cast<const char*>(p), n) : "null";
}

struct Payload {
  std::string label;
  std::vector<char> bytes;  // handed over in a heap buffer of exactly this size
  int len = -1;             // a datalen other than the buffer's size
  bool null = false;        // a null pointer with datalen = the bytes' size
  char* inPlace = nullptr;  // an object handed over as it is (it holds vectors)
};

template <typename T>
Payload Of(const std::string& label, const T& value, size_t n = sizeof(T)) {
  Payload p;
  p.label = label;
  p.bytes.resize(n);
  memcpy(p.bytes.data(), &value, std::min(n, sizeof(T)));
  return p;
}

Payload Null(unsigned int len) {
  Payload p;
  p.label = "null data";
  p.bytes.resize(len);
  p.null = true;
  return p;
}

Payload Empty() {
  Payload p;
  p.label = "datalen 0";
  p.bytes.resize(4);
  p.len = 0;
  return p;
}

int Deliver(RequestData* r, const Payload& p) {
  if (p.inPlace != nullptr) return r->encode(p.inPlace, static_cast<unsigned int>(p.bytes.size()));
  if (p.null) return r->encode(nullptr, static_cast<unsigned int>(p.bytes.size()));
  HeapPayload heap(p.bytes);
  return r->encode(heap.data(), p.len >= 0 ? static_cast<unsigned int>(p.len) : heap.size());
}

struct Row {
  std::string name;
  std::function<RequestData*()> make;
  std::function<std::string(RequestData*)> render;
  Payload good;
  Payload other;  // a second good payload that differs in every field
  std::vector<Payload> refused;
  // Prefixes of `other` (shorter than all of it) that are whole payloads.
  std::set<size_t> acceptedPrefixes;
  bool sweepPrefixes = true;
};

template <typename T>
std::function<RequestData*()> Make(int halVer) {
  return [halVer] { return new T(MakeRequestWord(halVer, 0x42), nullptr, REQ_TYPE_NONE); };
}

template <typename T>
std::function<std::string(RequestData*)> Render(std::function<std::string(const T&)> f) {
  return [f](RequestData* r) { return f(*static_cast<T*>(r)); };
}

// ---- Renderings

std::string RenderIo(const SimIoData& d) {
  std::ostringstream o;
  o << d.m_nCommand << " " << d.m_nFileId << " " << Q(d.m_szPath) << " " << d.m_nP1 << " "
    << d.m_nP2 << " " << d.m_nP3 << " " << d.m_nDataLength << " " << Q(d.m_szData) << " "
    << Q(d.m_szPin2) << " " << Q(d.m_szAid) << " " << (d.m_pRawData != nullptr);
  return o.str();
}

std::string RenderApdu(const SimAPDU& d) {
  std::ostringstream o;
  o << d.m_nSessionId << " " << d.m_nCla << " " << d.m_nInstruction << " " << d.m_nP1 << " "
    << d.m_nP2 << " " << d.m_nP3 << " " << d.m_nDataLength << " " << Q(d.m_pData);
  return o.str();
}

std::string RenderOpen(const SimOpenChannel& d) {
  return Q(d.m_pAid) + " " + std::to_string(d.m_nAidLength) + " " + std::to_string(d.m_nP2);
}

std::string RenderOpenP2(const SimOpenChannelWithP2& d) {
  return std::to_string(d.m_nP2) + " " + std::to_string(d.m_nAidLength) + " " +
         B(d.m_aid, sizeof(d.m_aid));
}

std::string RenderSession(const SessionInfo& d) {
  return std::to_string(d.m_nSessionId) + " " + std::to_string(d.m_nValue);
}

std::string RenderAuth(const SimAuthentication& d) {
  return std::to_string(d.m_nAuthContext) + " " + Q(d.m_pAuthData) + " " + Q(d.m_pAid);
}

std::string RenderOem(const OemSimAuthRequest& d) {
  return std::to_string(d.m_nType) + " " + std::to_string(d.m_nAuthLen) + " " +
         B(d.m_authData, sizeof(d.m_authData));
}

std::string RenderPb(const SimUpdatePbEntry& d) {
  std::ostringstream o;
  o << d.m_nMode << " " << d.m_nType << " " << d.m_nRecordId << " " << d.m_nLength << " "
    << B(d.m_data, sizeof(d.m_data));
  return o.str();
}

std::string RenderCarriers(const CarrierInfo* list, int count) {
  std::string out = std::to_string(count) + ":";
  for (int i = 0; list != nullptr && i < count; i++) {
    out += " " + std::string(list[i].mcc) + "/" + list[i].mnc + "/" +
           std::to_string(list[i].matchType) + "/" + list[i].matchData;
  }
  return out;
}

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
  for (int i = 0; i < SlotPortMapping::kMaxSlots; i++) {
    o << " " << d.m_physicalSlotIds[i] << "/" << d.m_portIds[i];
  }
  return o.str();
}

std::string RenderImsi(const CarrierInfoForImsiEncryptionData& d) {
  std::ostringstream o;
  o << Q(d.m_szMcc) << " " << Q(d.m_szMnc) << " " << d.m_nKeyLength << " "
    << B(d.m_pKey, d.m_pKey != nullptr ? static_cast<size_t>(d.m_nKeyLength) + 1 : 0) << " "
    << d.m_nKeyIdLength << " " << Q(d.m_pKeyId) << " " << d.m_nExpirationTime << " "
    << d.m_nKeyType;
  return o.str();
}

std::string RenderVsim(const VsimOperationData& d) {
  std::ostringstream o;
  o << d.m_nTransactionId << " " << d.m_nEventId << " " << d.m_nResult << " " << d.m_nDataLength
    << " " << B(d.m_pData, d.m_pData != nullptr ? static_cast<size_t>(d.m_nDataLength) + 1 : 0);
  return o.str();
}

// ---- Payloads

RIL_Carrier kCarriersA[] = {{"310", "260", 1, "Carrier"}, {"311", "480", 2, "GID"}};
RIL_Carrier kCarriersB[] = {{"234", "15", 3, "IMSI"}};
unsigned char kKeyA[] = {0x30, 0x82, 0x01, 0x22};
unsigned char kKeyB[] = {0x30, 0x59, 0x30, 0x13, 0x06, 0x07};
unsigned char kPbA[] = {'a', 'l', 'i', 'c', 'e'};
unsigned char kPbB[] = {0x00, 0x42, 0x00, 0x4F, 0x00, 0x42};
RIL_SimPbEntry kEntriesA[] = {{0x80, 5, 1, kPbA}};
RIL_SimPbEntry kEntriesB[] = {{0x81, 6, 2, kPbB}, {0x82, 0, 3, nullptr}};
RIL_SimPbEntry kTooBig[] = {{0x80, 797, 1, kPbA}};

std::vector<char> Words(std::vector<int> words) {
  std::vector<char> out(words.size() * sizeof(int));
  memcpy(out.data(), words.data(), out.size());
  return out;
}

Payload Bytes(const std::string& label, std::vector<char> bytes) {
  Payload p;
  p.label = label;
  p.bytes = std::move(bytes);
  return p;
}

// The HAL 2.2 carrier restrictions are objects with vectors, handed over in place.
V2_2::RIL_CarrierRestrictions* Restrictions22(int first, const std::string& mcc) {
  auto* r = new V2_2::RIL_CarrierRestrictions();
  r->firstWord = first;
  r->secondWord = first + 1;
  V2_2::RIL_CarrierInfo info;
  info.mcc = mcc;
  info.mnc = "01";
  info.gid1 = "BA";
  info.ehplmn = std::vector<V2_2::RIL_Plmn>{{mcc, "02"}};
  r->allowedCarrierInfoList = {info};
  r->excludedCarrierInfoList = {info, info};
  r->lastWord = first + 2;
  return r;
}

Payload InPlace(const std::string& label, V2_2::RIL_CarrierRestrictions* r) {
  Payload p;
  p.label = label;
  p.bytes.resize(sizeof(*r));
  p.inPlace = reinterpret_cast<char*>(r);
  return p;
}

std::vector<Row> Rows() {
  std::vector<Row> rows;

  RIL_SIM_IO_v6 ioA = {0xB0, 0x6F07, Lit("3F007FFF"), 0, 0, 9, Lit("00"), Lit("1234"), Lit("A0")};
  RIL_SIM_IO_v6 ioB = {0xDC, 0x6F3A, Lit("3F007F10"), 1, 4, 28, Lit("FF"), Lit("5678"), Lit("B1")};
  rows.push_back({"SimIoData",
                  Make<SimIoData>(0x16),
                  Render<SimIoData>(RenderIo),
                  Of("a", ioA),
                  Of("b", ioB),
                  {Null(sizeof(ioA)), Empty()},
                  {}});

  RIL_SIM_APDU apduA = {0, 0x00, 0xA4, 0x04, 0x00, 2, Lit("3F00")};
  RIL_SIM_APDU apduB = {1, 0x80, 0xCA, 0x9F, 0x7F, 0, Lit("0102")};
  rows.push_back({"SimAPDU",
                  Make<SimAPDU>(0x16),
                  Render<SimAPDU>(RenderApdu),
                  Of("a", apduA),
                  Of("b", apduB),
                  {Null(sizeof(apduA)), Empty()},
                  {}});

  RIL_OpenChannelParams openA = {Lit("A0000000871002"), 4};
  RIL_OpenChannelParams openB = {Lit("A0000000041010"), 0};
  rows.push_back({"SimOpenChannel",
                  Make<SimOpenChannel>(0x16),
                  Render<SimOpenChannel>(RenderOpen),
                  Of("a", openA),
                  Of("b", openB),
                  {Null(sizeof(openA)), Empty(), Of("long", openA, sizeof(openA) + 1)},
                  {}});

  RIL_OpenChannelParams overlong = {Lit("A0000000871002FF0"), 4};
  rows.push_back({"SimOpenChannelWithP2",
                  Make<SimOpenChannelWithP2>(0x16),
                  Render<SimOpenChannelWithP2>(RenderOpenP2),
                  Of("a", openA),
                  Of("b", openB),
                  {Null(sizeof(openA)), Empty(), Of("17-character AID", overlong)},
                  {}});

  RIL_SimSessionInfo sessionA = {3};
  RIL_SimSessionInfo sessionB = {4};
  rows.push_back({"SessionInfo 1.6",
                  Make<SessionInfo>(0x16),
                  Render<SessionInfo>(RenderSession),
                  Of("a", sessionA),
                  Of("b", sessionB),
                  {Null(4), Empty(), Bytes("2.1 form", Words({5, 6}))},
                  {}});
  RIL_SimSessionInfo_V2_1 session21A = {3, 30};
  RIL_SimSessionInfo_V2_1 session21B = {4, 40};
  rows.push_back({"SessionInfo 2.1",
                  Make<SessionInfo>(0x21),
                  Render<SessionInfo>(RenderSession),
                  Of("a", session21A),
                  Of("b", session21B),
                  {Null(8), Empty(), Bytes("1.6 form", Words({5}))},
                  {}});

  RIL_SimAuthentication authA = {0x81, Lit("AAECAw=="), Lit("A0")};
  RIL_SimAuthentication authB = {0x82, Lit("BAUG"), Lit("B1")};
  rows.push_back({"SimAuthentication",
                  Make<SimAuthentication>(0x16),
                  Render<SimAuthentication>(RenderAuth),
                  Of("a", authA),
                  Of("b", authB),
                  {Null(sizeof(authA)), Empty()},
                  {}});

  RIL_OemSimAuthRequest oemA = {};
  oemA.type = 1;
  oemA.authLength = 34;
  memset(oemA.authData, 0x11, sizeof(oemA.authData));
  RIL_OemSimAuthRequest oemB = oemA;
  oemB.type = 2;
  memset(oemB.authData, 0x22, sizeof(oemB.authData));
  RIL_OemSimAuthRequest oemBadLength = oemB;
  oemBadLength.authLength = 16;
  rows.push_back({"OemSimAuthRequest",
                  Make<OemSimAuthRequest>(0x16),
                  Render<OemSimAuthRequest>(RenderOem),
                  Of("a", oemA),
                  Of("b", oemB),
                  {Null(40), Empty(), Of("length byte 16", oemBadLength), Of("41 bytes", oemB, 41)},
                  {}});

  RIL_SimUpdatePbEntry pbA = {1, SIM_PB_TYPE_PACKED, 3, 40, 1, kEntriesA};
  RIL_SimUpdatePbEntry pbB = {5, SIM_PB_TYPE_PACKED, 4, 41, 2, kEntriesB};
  RIL_SimUpdatePbEntry pbDeleteAll = pbB;
  pbDeleteAll.mode = SIM_PB_MODE_DELETE_ALL;
  RIL_SimUpdatePbEntry pbTooBig = {6, SIM_PB_TYPE_PACKED, 5, 42, 1, kTooBig};
  RIL_SimUpdatePbEntry pbNoArray = {6, SIM_PB_TYPE_PACKED, 5, 42, 2, nullptr};
  rows.push_back({"SimUpdatePbEntry",
                  Make<SimUpdatePbEntry>(0x16),
                  Render<SimUpdatePbEntry>(RenderPb),
                  Of("a", pbA),
                  Of("b", pbB),
                  {Null(sizeof(pbA)), Empty(), Of("delete all", pbDeleteAll),
                   Of("too big", pbTooBig), Of("no array", pbNoArray)},
                  {}});

  RIL_CarrierRestrictions_V1_4 crA = {2, 0, kCarriersA, nullptr, true, 1};
  RIL_CarrierRestrictions_V1_4 crB = {1, 1, kCarriersB, kCarriersB, false, 2};
  rows.push_back({"CarrierRestrictionsData 1.4",
                  Make<CarrierRestrictionsData>(0x14),
                  Render<CarrierRestrictionsData>(RenderCarrier),
                  Of("a", crA),
                  Of("b", crB),
                  {Null(sizeof(crA)), Empty(), Of("one byte more", crA, sizeof(crA) + 1)},
                  {}});
  V2_1::RIL_CarrierRestrictions cr21A;
  static_cast<RIL_CarrierRestrictions_V1_4&>(cr21A) = crA;
  cr21A.carrierRestrictionStatus = 1;
  V2_1::RIL_CarrierRestrictions cr21B;
  static_cast<RIL_CarrierRestrictions_V1_4&>(cr21B) = crB;
  cr21B.carrierRestrictionStatus = 2;
  static V2_2::RIL_CarrierRestrictions* cr22A = Restrictions22(1, "001");
  static V2_2::RIL_CarrierRestrictions* cr22B = Restrictions22(5, "999");
  // The 1.4 form is a whole payload at HAL 2.1 too; the 2.2 size below HAL
  // 2.2 is read as no form at all.
  rows.push_back({"CarrierRestrictionsData 2.1",
                  Make<CarrierRestrictionsData>(0x21),
                  Render<CarrierRestrictionsData>(RenderCarrier),
                  Of("a", cr21A),
                  Of("b", cr21B),
                  {Null(sizeof(cr21A)), Empty(), InPlace("2.2 object", cr22A)},
                  {sizeof(RIL_CarrierRestrictions_V1_4)}});
  rows.push_back({"CarrierRestrictionsData 2.2",
                  Make<CarrierRestrictionsData>(0x22),
                  Render<CarrierRestrictionsData>(RenderCarrier),
                  InPlace("a", cr22A),
                  InPlace("b", cr22B),
                  {Null(sizeof(*cr22A)), Empty(),
                   Of("between the forms", cr21A, sizeof(V2_2::RIL_CarrierRestrictions) - 4)},
                  {},
                  false});
  rows.push_back({"SlotPortMapping 1.6",
                  Make<SlotPortMapping>(0x16),
                  Render<SlotPortMapping>(RenderSlots),
                  Bytes("a", Words({1, 0})),
                  Bytes("b", Words({2, 3, 4})),
                  {Null(8), Empty(), Bytes("3 bytes", {1, 0, 0})},
                  // One slot id per whole int the payload holds.
                  {4, 5, 6, 7, 8, 9, 10, 11}});
  rows.push_back({"SlotPortMapping 2.0",
                  Make<SlotPortMapping>(0x20),
                  Render<SlotPortMapping>(RenderSlots),
                  Bytes("a", Words({1, 0, 1})),
                  Bytes("b", Words({2, 1, 0, 0, 1})),
                  {Null(12), Empty(), Bytes("negative count", Words({-1, 1, 1})),
                   Bytes("count past the payload", Words({3, 1, 0, 0, 1}))},
                  {}});

  RIL_CarrierInfoForImsiEncryption_V1_6 imsiA;
  imsiA.mcc = Lit("310");
  imsiA.mnc = Lit("260");
  imsiA.carrierKey = kKeyA;
  imsiA.carrierKeyLength = sizeof(kKeyA);
  imsiA.keyIdentifier = Lit("key-a");
  imsiA.expirationTime = 1000;
  imsiA.keyType = 1;
  RIL_CarrierInfoForImsiEncryption_V1_6 imsiB;
  imsiB.mcc = Lit("234");
  imsiB.mnc = Lit("15");
  imsiB.carrierKey = kKeyB;
  imsiB.carrierKeyLength = sizeof(kKeyB);
  imsiB.keyIdentifier = Lit("key-b");
  imsiB.expirationTime = 2000;
  imsiB.keyType = 2;
  const size_t imsiBase = sizeof(RIL_CarrierInfoForImsiEncryption);
  rows.push_back({"CarrierInfoForImsiEncryptionData 1.5",
                  Make<CarrierInfoForImsiEncryptionData>(0x15),
                  Render<CarrierInfoForImsiEncryptionData>(RenderImsi),
                  Of("a", imsiA, imsiBase),
                  Of("b", imsiB, imsiBase),
                  {Null(imsiBase), Empty()},
                  {}});
  rows.push_back({"CarrierInfoForImsiEncryptionData 1.6",
                  Make<CarrierInfoForImsiEncryptionData>(0x16),
                  Render<CarrierInfoForImsiEncryptionData>(RenderImsi),
                  Of("a", imsiA),
                  Of("b", imsiB),
                  {Null(sizeof(imsiA)), Empty()},
                  {}});

  RIL_VsimOperationEvent vsimA = {1, 2, 0, 4, Lit("ABCD")};
  RIL_VsimOperationEvent vsimB = {3, 4, 1, 2, Lit("EF")};
  rows.push_back({"VsimOperationData",
                  Make<VsimOperationData>(0x16),
                  Render<VsimOperationData>(RenderVsim),
                  Of("a", vsimA),
                  Of("b", vsimB),
                  {Null(sizeof(vsimA)), Empty()},
                  {}});

  std::vector<char> extA = Words({1, 2, 0, 3});
  extA.insert(extA.end(), {'x', 0, 'y'});
  std::vector<char> extB = Words({4, 5, 1, 2});
  extB.insert(extB.end(), {0, 'z'});
  rows.push_back({"VsimOperationDataExt",
                  Make<VsimOperationDataExt>(0x16),
                  Render<VsimOperationData>(RenderVsim),
                  Bytes("a", extA),
                  Bytes("b", extB),
                  {Null(20), Empty()},
                  // The header alone: the data is not kept, the header is.
                  {sizeof(RIL_VsimOperationEventExt), sizeof(RIL_VsimOperationEventExt) + 1}});
  return rows;
}

TEST(SimPayloadContract, RefusedPayloadsChangeNothing) {
  for (const Row& row : Rows()) {
    std::unique_ptr<RequestData> fresh(row.make());
    const std::string initial = row.render(fresh.get());
    for (const Payload& p : row.refused) {
      EXPECT_LT(Deliver(fresh.get(), p), 0) << row.name << ": " << p.label;
      EXPECT_EQ(initial, row.render(fresh.get())) << row.name << ": " << p.label;
    }

    std::unique_ptr<RequestData> held(row.make());
    ASSERT_GE(Deliver(held.get(), row.good), 0) << row.name;
    const std::string good = row.render(held.get());
    EXPECT_NE(initial, good) << row.name;
    for (const Payload& p : row.refused) {
      EXPECT_LT(Deliver(held.get(), p), 0) << row.name << ": " << p.label;
      EXPECT_EQ(good, row.render(held.get())) << row.name << ": " << p.label;
    }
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
    for (size_t n = 1; n < row.other.bytes.size(); n++) {
      if (row.acceptedPrefixes.count(n) != 0) continue;
      Payload prefix = row.other;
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
    source->m_pToken = &source;
    ASSERT_GE(Deliver(source.get(), row.good), 0) << row.name;
    const std::string rendered = row.render(source.get());

    std::unique_ptr<RequestData> clone(source->Clone());
    ASSERT_NE(nullptr, clone) << row.name;
    const RequestData& original = *source;
    const RequestData& copy = *clone;
    if (!test_util::SameClass(original, copy)) {
      ADD_FAILURE() << row.name << ": the clone is of another class";
      continue;
    }
    EXPECT_EQ(source->GetHalVer(), clone->GetHalVer()) << row.name;
    EXPECT_EQ(source->GetReqId(), clone->GetReqId()) << row.name;
    EXPECT_EQ(source->GetToken(), clone->GetToken()) << row.name;
    EXPECT_EQ(rendered, row.render(clone.get())) << row.name;

    // Storage of its own: the source may change or go first.
    ASSERT_GE(Deliver(source.get(), row.other), 0) << row.name;
    source.reset();
    EXPECT_EQ(rendered, row.render(clone.get())) << row.name;
  }
}

}  // namespace
