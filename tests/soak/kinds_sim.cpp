// The SIM and UICC payloads.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kind_def.h"
#include "simdata.h"
#include "wire.h"

namespace soak {

// ---- SIM and UICC

namespace {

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

}  // namespace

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

}  // namespace soak
