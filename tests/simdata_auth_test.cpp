// SIM authentication: the ISIM/USIM challenge, the SIM authentication
// request and the OEM form with prepared data.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "simdata.h"
#include "simdata_fixtures.h"
#include "test_util.h"

namespace {

using simdata_test::Encode;
using simdata_test::RequestWord;
using simdata_test::Text;

// RFC 4648 Base64 of the bytes 00 01 .. 1F (RAND 00..0F, AUTN 10..1F).
const char k32Bytes[] = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=";
// Holds 31 bytes, one short of a 16-byte RAND plus a 16-byte AUTN, so Parse refuses it and logs
// the decoded length, 31.
const char k31Bytes[] = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHg==";
// 00 .. 27: eight bytes after AUTN, ignored.
const char k40Bytes[] = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJw==";
// The type byte 81 followed by 00 .. 1F, and by 00 .. 1E.
const char kTyped33Bytes[] = "gQABAgMEBQYHCAkKCwwNDg8QERITFBUWFxgZGhscHR4f";
// The type byte counts towards the length that is logged: 1 + 31 gives the 32 in the expected
// line, although 32 bytes are enough for Parse, which takes no type byte.
const char kTyped32Bytes[] = "gQABAgMEBQYHCAkKCwwNDg8QERITFBUWFxgZGhscHR4=";

// 3GPP TS 31.102 7.1.2.1: L(RAND) RAND L(AUTN) AUTN, then the trailing 0.
std::vector<unsigned char> Prepared(unsigned char first) {
  // The result has 1 + 16 + 1 + 16 + 1 = 35 bytes, while m_nLength is 34, as the trailing 0 is
  // stored but not counted.
  std::vector<unsigned char> out;
  out.push_back(0x10);
  for (int i = 0; i < 16; i++) out.push_back(static_cast<unsigned char>(first + i));
  out.push_back(0x10);
  // The index runs on from 16, so with first = 0 the AUTN part is 10 .. 1F and a mix-up of the two
  // halves would show.
  for (int i = 16; i < 32; i++) out.push_back(static_cast<unsigned char>(first + i));
  out.push_back(0);
  return out;
}

// Copies one byte more than m_nLength to take in the trailing 0, so it relies on the object
// keeping that byte. An object without data gives an empty vector, which differs from a vector
// holding a single 0.
std::vector<unsigned char> Held(const IsimAuth& auth) {
  if (auth.m_pData == nullptr) return {};
  return std::vector<unsigned char>(auth.m_pData, auth.m_pData + auth.m_nLength + 1);
}

class SimAuthTest : public test_util::VerboseLogTest {};

// Runs both entry points over one table. Parse reads the text out of a StringRequestData and
// leaves the type at -1; ParseWithAuthType takes the text directly and splits off the first byte
// as the type.
TEST_F(SimAuthTest, ParseBuildsTheAuthenticateData) {
  struct Case {
    const char* text;
    bool withType;
    int rc;
    int authType;
    const char* line;  // the line that tells why, for a failure
  };
  const Case cases[] = {
      {k32Bytes, false, 1, -1, nullptr},
      {k40Bytes, false, 1, -1, nullptr},
      {k31Bytes, false, 0, -1, "IsimAuth::Parse() Decoding Data has invalid length (31)"},
      {"AAEC AwQF", false, 0, -1, "IsimAuth::Parse() pString is not base64 format"},
      // The request holds no string for an empty text.
      {"", false, 0, -1, "IsimAuth::Parse() pString is nullptr"},
      {"", true, 0, -1, "IsimAuth::ParseWithAuthType() pString is not base64 format"},
      {kTyped33Bytes, true, 1, 0x81, nullptr},
      {kTyped32Bytes, true, 0, -1,
       "IsimAuth::ParseWithAuthType() Decoding Data has invalid length (32)"},
      {"gQAB*gME", true, 0, -1, "IsimAuth::ParseWithAuthType() pString is not base64 format"},
  };
  for (const Case& c : cases) {
    // Two rows expect the same "not base64" line from ParseWithAuthType. Without clearing, the
    // line of the earlier row would satisfy the check of the later one.
    host_platform::ClearLogLines();
    IsimAuth auth;
    int rc;
    if (c.withType) {
      rc = auth.ParseWithAuthType(c.text);
    } else {
      StringRequestData request(RequestWord(HAL_VERSION_1_6), nullptr, REQ_TYPE_NONE);
      std::string text = c.text;
      // The payload of a string request is the char pointer itself, so the length passed is the
      // size of a pointer and not that of the text.
      ASSERT_EQ(0, request.encode(&text[0], sizeof(char*)));
      rc = auth.Parse(&request);
    }
    EXPECT_EQ(c.rc, rc) << c.text;
    EXPECT_EQ(c.authType, auth.m_nAuthType) << c.text;
    if (c.rc == 1) {
      EXPECT_EQ(34, auth.m_nLength);
      EXPECT_EQ(Prepared(0), Held(auth)) << c.text;
      const std::string func = c.withType ? "ParseWithAuthType" : "Parse";
      EXPECT_TRUE(test_util::Logged("IsimAuth::" + func + "() Length:34"));
      EXPECT_TRUE(test_util::Logged("IsimAuth::" + func + "() Input:" + c.text));
      // RAND and AUTN are public challenge values and are dumped.
      EXPECT_TRUE(test_util::AnyLineContains("PrintBufferDump() [RAND] 0000: 00 01 02"));
      // The dump begins with 10, the first AUTN byte, and not with the length byte stored in front
      // of it.
      EXPECT_TRUE(test_util::AnyLineContains("PrintBufferDump() [AUTN] 0000: 10 11 12"));
    } else {
      // These are the values of an object that has parsed nothing: a refused text leaves neither a
      // length nor a buffer behind.
      EXPECT_EQ(0, auth.m_nLength);
      EXPECT_EQ(nullptr, auth.m_pData);
      EXPECT_TRUE(test_util::Logged(c.line)) << c.line;
    }
  }
}

// Three ways of having no string: no request at all, a request that was never encoded, and a null
// text.
TEST_F(SimAuthTest, ParseWithoutAStringFails) {
  IsimAuth auth;
  EXPECT_EQ(0, auth.Parse(nullptr));
  StringRequestData empty(RequestWord(HAL_VERSION_1_6), nullptr, REQ_TYPE_NONE);
  EXPECT_EQ(0, auth.Parse(&empty));
  EXPECT_EQ(0, auth.ParseWithAuthType(nullptr));
  EXPECT_TRUE(test_util::Logged("IsimAuth::Parse() pString is nullptr"));
  EXPECT_TRUE(test_util::Logged("IsimAuth::ParseWithAuthType() pString is nullptr"));
}

// A challenge that is refused leaves the one the object holds.
TEST_F(SimAuthTest, RefusedChallengeKeepsTheHeldData) {
  IsimAuth auth;
  ASSERT_EQ(1, auth.ParseWithAuthType(kTyped33Bytes));
  // A copy by value, so it keeps the earlier bytes even if a refused call were to overwrite the
  // object's buffer in place.
  const std::vector<unsigned char> held = Held(auth);
  // k31Bytes starts with 00, so a type stored before the length check would replace 0x81.
  // kTyped32Bytes could not reveal that, because its type byte is 81 as well.
  const char* refused[] = {k31Bytes, "not base64!", "", nullptr, kTyped32Bytes};
  for (const char* text : refused) {
    EXPECT_EQ(0, auth.ParseWithAuthType(text));
    EXPECT_EQ(held, Held(auth));
    EXPECT_EQ(0x81, auth.m_nAuthType);
  }
}

TEST_F(SimAuthTest, EraseAndCopies) {
  IsimAuth auth;
  ASSERT_EQ(1, auth.ParseWithAuthType(kTyped33Bytes));
  IsimAuth copy(auth);
  // Different addresses with equal contents: each object has a buffer of its own, so Erase on one
  // leaves the other's data in place.
  EXPECT_NE(auth.m_pData, copy.m_pData);
  EXPECT_EQ(Held(auth), Held(copy));
  EXPECT_EQ(0x81, copy.m_nAuthType);

  IsimAuth assigned;
  // Declared first and assigned afterwards, so this runs the assignment operator; a declaration
  // with an initializer would run the copy constructor again.
  assigned = copy;
  EXPECT_NE(copy.m_pData, assigned.m_pData);
  EXPECT_EQ(Held(auth), Held(assigned));

  // No length is left beside the released data.
  auth.Erase();
  EXPECT_EQ(nullptr, auth.m_pData);
  EXPECT_EQ(0, auth.m_nLength);
  // The target holds a challenge at this point. Assigning an erased object has to drop it, not
  // keep the old buffer beside a length of 0.
  assigned = auth;
  EXPECT_EQ(nullptr, assigned.m_pData);
  EXPECT_EQ(0, assigned.m_nLength);
  EXPECT_EQ(Prepared(0), Held(copy));
}

// ---- SimAuthentication

TEST_F(SimAuthTest, SimAuthenticationReportsSuccessAsOne) {
  struct Case {
    const char* data;
    const char* aid;
    const char* wantData;
    const char* wantAid;
  };
  const Case cases[] = {
      {k32Bytes, "A0000000871004", k32Bytes, "A0000000871004"},
      {k32Bytes, "", k32Bytes, nullptr},
      {"", nullptr, nullptr, nullptr},
      {nullptr, "A0", nullptr, "A0"},
  };
  for (const Case& c : cases) {
    SimAuthentication auth(RequestWord(HAL_VERSION_1_6), nullptr, REQ_TYPE_NONE);
    // A null text gets an empty string as a placeholder; the pointers set below still tell null
    // from empty. Both end up as a null field in the object.
    std::string data = c.data != nullptr ? c.data : "", aid = c.aid != nullptr ? c.aid : "";
    RIL_SimAuthentication in = {0x81, c.data != nullptr ? &data[0] : nullptr,
                                c.aid != nullptr ? &aid[0] : nullptr};
    EXPECT_EQ(1, Encode(auth, in));
    // Overwrites the caller's buffers after encode. An object that had kept the pointers instead
    // of copying the texts would now show '#' characters.
    data.assign(data.size(), '#');
    aid.assign(aid.size(), '#');
    EXPECT_EQ(0x81, auth.m_nAuthContext);
    if (c.wantData != nullptr) {
      EXPECT_STREQ(c.wantData, auth.m_pAuthData);
    } else {
      EXPECT_EQ(nullptr, auth.m_pAuthData);
    }
    if (c.wantAid != nullptr) {
      EXPECT_STREQ(c.wantAid, auth.m_pAid);
    } else {
      EXPECT_EQ(nullptr, auth.m_pAid);
    }
  }
  SimAuthentication auth(RequestWord(HAL_VERSION_1_6), nullptr, REQ_TYPE_NONE);
  EXPECT_EQ(-1, auth.encode(nullptr, sizeof(RIL_SimAuthentication)));
  RIL_SimAuthentication in = {1, Text(k32Bytes), Text("A0")};
  // One byte short of the structure is refused before any field is stored: the context stays 0
  // although the input carries 1.
  EXPECT_EQ(-1, Encode(auth, in, sizeof(in) - 1));
  EXPECT_EQ(0, auth.m_nAuthContext);

  ASSERT_EQ(1, Encode(auth, in));
  SimAuthentication copy(auth);
  EXPECT_NE(auth.m_pAuthData, copy.m_pAuthData);
  EXPECT_STREQ(k32Bytes, copy.m_pAuthData);
  EXPECT_STREQ("A0", copy.m_pAid);
}

// ---- OemSimAuthRequest

TEST_F(SimAuthTest, OemAuthTakesThePreparedData) {
  RIL_OemSimAuthRequest good = {};
  good.type = 2;
  good.authLength = 34;
  // Bytes A0 .. C1, all different, so a shifted or shortened copy fails the memcmp below.
  for (int i = 0; i < 34; i++) good.authData[i] = static_cast<unsigned char>(0xA0 + i);

  OemSimAuthRequest oem(RequestWord(HAL_VERSION_1_6), nullptr, REQ_TYPE_NONE);
  ASSERT_EQ(0, Encode(oem, good));
  EXPECT_EQ(2, oem.m_nType);
  EXPECT_EQ(34, oem.m_nAuthLen);
  EXPECT_EQ(0, memcmp(good.authData, oem.m_authData, 34));

  // A datalen of 40 is the one that reaches the length byte check; 39 and 41 fail before it, with
  // a different line.
  struct Case {
    const char* name;
    unsigned char authLength;
    unsigned int datalen;
    const char* line;
  };
  const Case cases[] = {
      {"short", 34, 39, "encode : Parameter is invalid."},
      {"long", 34, 41, "encode : Parameter is invalid."},
      {"length 16", 16, 40, "encode : m_nAuthLen is invalid."},
      {"length 35", 35, 40, "encode : m_nAuthLen is invalid."},
  };
  for (const Case& c : cases) {
    host_platform::ClearLogLines();
    RIL_OemSimAuthRequest in = good;
    // The type and the first data byte differ from what oem holds (2 and A0), so a store made
    // ahead of the checks would be seen.
    in.type = 7;
    in.authLength = c.authLength;
    in.authData[0] = 0x55;
    std::vector<char> bytes(c.datalen);
    // For 41 bytes the copy stops at the end of the structure and the last byte stays 0; for 39 it
    // stops at the end of the buffer.
    memcpy(bytes.data(), &in, std::min<size_t>(c.datalen, sizeof(in)));
    // Refused before anything is stored, on a fresh object and on one
    // holding earlier data alike.
    OemSimAuthRequest fresh(RequestWord(HAL_VERSION_1_6), nullptr, REQ_TYPE_NONE);
    EXPECT_EQ(-1, fresh.encode(bytes.data(), c.datalen)) << c.name;
    EXPECT_EQ(0, fresh.m_nType) << c.name;
    EXPECT_EQ(0, fresh.m_nAuthLen) << c.name;
    EXPECT_EQ(-1, oem.encode(bytes.data(), c.datalen)) << c.name;
    EXPECT_EQ(2, oem.m_nType) << c.name;
    EXPECT_EQ(0, memcmp(good.authData, oem.m_authData, 34)) << c.name;
    EXPECT_TRUE(test_util::Logged(c.line)) << c.name;
  }
  EXPECT_EQ(-1, oem.encode(nullptr, 40));
}

}  // namespace
