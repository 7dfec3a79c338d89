/*
 * Checks the APN record ApnSetting and the request payload ApnSettingsData, which parses the
 * AT+VZWAPNE command. Records are built through Make and read field by field, since texts are cut
 * and protocols canonicalised as they are stored. Commands go through the fixture's Encode into
 * encode, and the outcome is read from the return code, GetReqType and the values map. What encode
 * logs is read back from the in-memory radio buffer and the HalDebug lines. Both of these, like
 * the properties and Build::IS_USER, are shared by the whole process, so the fixture resets them
 * before each test that uses it.
 */
#include "apnsetting.h"

#include <android/log.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "build.h"
#include "rillog.h"
#include "test_util.h"

namespace {

using Values = std::map<std::string, std::string>;

// NewInstance hands back a raw pointer that the caller owns; wrapping it at once lets a test use a
// record as a temporary, as the authType checks do, without a delete of its own.
std::unique_ptr<ApnSetting> Make(const char* numeric, const char* apn, int types, const char* user,
                                 const char* password, const char* protocol, const char* roaming,
                                 int auth) {
  return std::unique_ptr<ApnSetting>(
      ApnSetting::NewInstance(numeric, apn, types, user, password, protocol, roaming, auth));
}

TEST(ApnSetting, InitialValues) {
  ApnSetting s;
  EXPECT_EQ(-1, s._id);
  EXPECT_STREQ("", s.numeric);
  EXPECT_STREQ("", s.apn);
  EXPECT_STREQ("", s.types);
  EXPECT_STREQ("IP", s.protocol);
  EXPECT_STREQ("IP", s.roamingProtocol);
  EXPECT_EQ(0, s.authType);
  EXPECT_EQ(0, s.supportedTypesBitmask);
}

// Bit n of the mask selects the n-th type name, and only bits 0 to 9 are stored. 0x241 is bits 0,
// 6 and 9, hence "default,ims,emergency". All ten bits together read "*", while 0x3fe, one bit
// short of that, is spelled out. 0x400 is bit 10 alone, so nothing is left and the text is empty.
TEST(ApnSetting, SupportedTypesBitmask) {
  struct Case {
    int mask;
    int stored;
    const char* types;
  } cases[] = {
      {0x241, 0x241, "default,ims,emergency"},
      {0x3ff, 0x3ff, "*"},
      {0x7fff, 0x3ff, "*"},  // only ten bits are kept
      {0x400, 0, ""},
      {0x1fe, 0x1fe, "mms,supl,dun,hipri,fota,ims,cbs,ia"},
      {0x3fe, 0x3fe, "mms,supl,dun,hipri,fota,ims,cbs,ia,emergency"},
      {-1, 0x3ff, "*"},
  };
  for (const Case& c : cases) {
    ApnSetting s;
    // A first mask is set so that the second call must replace both the bits and the text. If it
    // only added to them, the 0x400 case would still show 0x3 and "default,mms".
    s.SetSupportedTypesBitmask(0x3);
    s.SetSupportedTypesBitmask(c.mask);
    EXPECT_EQ(c.stored, s.supportedTypesBitmask) << std::hex << c.mask;
    EXPECT_STREQ(c.types, s.types) << std::hex << c.mask;
  }
}

// Protocol names match without regard to case and are stored in upper case. Anything else, null
// and the empty text included, becomes "IP"; "IPV4" is not a known name and ends there too. The
// roaming protocol follows the same rule.
TEST(ApnSetting, NewInstanceCanonicalisesAndCuts) {
  struct Case {
    const char* protocol;
    const char* expected;
  } cases[] = {{"ipv4v6", "IPV4V6"}, {"IPv6", "IPV6"}, {"non-ip", "NON-IP"}, {"IP", "IP"},
               {"PPP", "IP"},        {nullptr, "IP"},  {"", "IP"},           {"IPV4", "IP"}};
  for (const Case& c : cases) {
    auto s = Make("310260", "ims", 0x40, "", "", c.protocol, c.protocol, 0);
    EXPECT_STREQ(c.expected, s->protocol) << (c.protocol ? c.protocol : "null");
    EXPECT_STREQ(c.expected, s->roamingProtocol);
  }

  // Only 0 to 3 are kept as an authentication type. Values on either side fall back to 0 rather
  // than to the nearest limit, so 4 gives 0 and not 3.
  for (int auth : {-1, 4, 7, 0x7fffffff}) {
    EXPECT_EQ(0, Make("", "", 0, "", "", "IP", "IP", auth)->authType) << auth;
  }
  EXPECT_EQ(3, Make("", "", 0, "", "", "IP", "IP", 3)->authType);

  // Each text is longer than its field: 120 characters are cut to 100 for the APN, 60 to 49 for
  // user and password, and seven digits to six for the numeric. The cut is silent, and NewInstance
  // still returns a record.
  std::string longApn(120, 'a'), longUser(60, 'u'), longNumeric = "3102601";
  auto s = Make(longNumeric.c_str(), longApn.c_str(), 0x1, longUser.c_str(), longUser.c_str(), "IP",
                "IP", 1);
  EXPECT_EQ(std::string(100, 'a'), s->apn);
  EXPECT_EQ(std::string(49, 'u'), s->username);
  EXPECT_EQ(std::string(49, 'u'), s->password);
  EXPECT_STREQ("310260", s->numeric);
  EXPECT_EQ(-1, s->_id);
  EXPECT_STREQ("default", s->types);

  // Null texts are accepted and stored as empty ones, so readers of a record need no null check on
  // these fields.
  auto n = Make(nullptr, nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0);
  EXPECT_STREQ("", n->apn);
  EXPECT_STREQ("", n->username);
}

// Two records are equal when APN, user, password, both protocols and authentication type agree.
// The second row differs in numeric and type mask and writes "ipv6" in lower case, yet is equal
// because the protocol was canonicalised when stored. The APN itself is compared with case, so
// "IMS" is not "ims".
TEST(ApnSetting, EqualsIgnoresNumericTypesAndId) {
  auto base = Make("310260", "ims", 0x40, "u", "p", "IPV6", "IP", 1);
  struct Case {
    std::unique_ptr<ApnSetting> other;
    bool equal;
  } cases[] = {
      {Make("310260", "ims", 0x40, "u", "p", "IPV6", "IP", 1), true},
      {Make("45005", "ims", 0x1, "u", "p", "ipv6", "IP", 1), true},
      {Make("310260", "ims", 0x40, "u", "p", "IPV6", "IPV6", 1), false},
      {Make("310260", "IMS", 0x40, "u", "p", "IPV6", "IP", 1), false},
      {Make("310260", "ims", 0x40, "v", "p", "IPV6", "IP", 1), false},
      {Make("310260", "ims", 0x40, "u", "q", "IPV6", "IP", 1), false},
      {Make("310260", "ims", 0x40, "u", "p", "IP", "IP", 1), false},
      {Make("310260", "ims", 0x40, "u", "p", "IPV6", "IP", 2), false},
  };
  for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
    // The base keeps its initial id of -1, so an id of 7 on the other side proves that ids do not
    // count, even in the rows expected to be equal.
    cases[i].other->_id = 7;
    EXPECT_EQ(cases[i].equal, base->Equals(cases[i].other.get())) << i;
  }
  EXPECT_FALSE(base->Equals(nullptr));

  // Equals skips the numeric and the type mask, so those two are checked on the clone separately.
  // The protocol check compares addresses, not characters.
  std::unique_ptr<ApnSetting> clone(base->Clone());
  EXPECT_TRUE(base->Equals(clone.get()));
  EXPECT_STREQ("310260", clone->numeric);
  EXPECT_EQ(base->protocol, clone->protocol);  // the static text is shared
  EXPECT_EQ(0x40, clone->supportedTypesBitmask);
}

// 0x240 is bits 6 and 9, IMS and emergency without default. The P-CSCF predicate needs the default
// type first: here it is false even for the carrier id that asks for P-CSCF on the default PDN.
TEST(ApnSetting, TypePredicates) {
  auto s = Make("310260", "ims", 0x240, "", "", "IP", "IP", 0);
  EXPECT_TRUE(s->CanHandleType(APN_TYPE_IMS));
  EXPECT_FALSE(s->CanHandleType(APN_TYPE_DEFAULT));
  EXPECT_TRUE(s->IsImsOrEmergencyHandled());
  EXPECT_FALSE(s->isPcscfRequiredForDefaultPDN());
  EXPECT_FALSE(s->isPcscfRequiredForDefaultPDN(KAL_RIL_CARRIER_ID_PCSCF_ON_DEFAULT_PDN));

  // Only the type mask changes; the numeric stays 310260. With the default type present, the form
  // without an argument now depends on the numeric, true for 310260 and false for 310410 below,
  // while the other form depends on the carrier id passed in.
  s->SetSupportedTypesBitmask(APN_TYPE_DEFAULT);
  EXPECT_FALSE(s->IsImsOrEmergencyHandled());
  EXPECT_TRUE(s->isPcscfRequiredForDefaultPDN());
  EXPECT_TRUE(s->isPcscfRequiredForDefaultPDN(KAL_RIL_CARRIER_ID_PCSCF_ON_DEFAULT_PDN));
  EXPECT_FALSE(s->isPcscfRequiredForDefaultPDN(KAL_RIL_CARRIER_ID_NONE));
  EXPECT_FALSE(Make("310410", "", 0x1, "", "", "IP", "IP", 0)->isPcscfRequiredForDefaultPDN());
}

TEST(ApnSetting, ProtocolUpdatesAndText) {
  auto s = Make("310260", "fast.net", 0x3, "alice", "s3cret", "ipv4v6", "ipv6", 2);
  s->_id = 5;
  // The type list is printed with its own comma, so "type=default,mms" is one field and the text
  // cannot be split at commas. The password is left out of the text.
  EXPECT_EQ(
      "ApnSetting{_id=5,apn=fast.net,type=default,mms,authtype=2,protocol=IPV4V6,"
      "username=alice,m_roaming_protocol=IPV6}",
      s->ToString());

  // An unknown name does not leave the earlier protocol in place: "bogus" turns NON-IP into IP.
  // SetProtocol applies the same mapping to whichever protocol field is passed as its first
  // argument.
  s->UpdateProtocol("non-ip");
  EXPECT_STREQ("NON-IP", s->protocol);
  s->UpdateProtocol("bogus");
  EXPECT_STREQ("IP", s->protocol);
  const char* in = "ipv6";
  ApnSetting::SetProtocol(s->roamingProtocol, in);
  EXPECT_STREQ("IPV6", s->roamingProtocol);
}

// ---- ApnSettingsData

class ApnSettingsDataTest : public testing::Test {
 protected:
  // The buffers are cleared last, after InitRilLog, so that lines logged during set-up do not
  // enter the exact line counts the tests make.
  void SetUp() override {
    host_platform::ClearAllProperties();
    savedIsUser_ = Build::IS_USER;
    Build::IS_USER = false;
    CRilLog::InitRilLog();
    host_platform::ClearLogLines();
    host_platform::ClearHalDebugLines();
  }
  // Both values are static and would otherwise leak into whichever test runs next in this process.
  void TearDown() override {
    Build::IS_USER = savedIsUser_;
    CRilLog::m_bInitialized = false;
  }

  // The command in a buffer of exactly its length: no terminator to lean on.
  static int Encode(ApnSettingsData& d, const std::string& cmd) {
    // An empty command is passed as a null pointer with length 0.
    std::vector<char> buf(cmd.begin(), cmd.end());
    return d.encode(buf.empty() ? nullptr : buf.data(), static_cast<unsigned int>(buf.size()));
  }
  // Gives the texts alone, oldest first, so that a whole log can be compared with one vector.
  static std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (const auto& l : host_platform::LogLines()) out.push_back(l.text);
    return out;
  }

  bool savedIsUser_ = false;
};

// Request type 0 is a query, 1 a set and 2 the plain command. Text that is not this command, such
// as a dial string or a cut-off name, is not an error: encode returns 0 and the type stays 0. Set
// fields go by position to wapn, apncl, apnni, apntype, apnb, apned and apntime.
TEST_F(ApnSettingsDataTest, CommandForms) {
  const Values kSeven = {{"wapn", "1"},          {"apncl", ""},   {"apnni", "IMSAPN"},
                         {"apntype", "default"}, {"apnb", "LTE"}, {"apned", "enabled"},
                         {"apntime", "0"}};
  // A field is stored only once a comma or line end closes it. Without CR or LF the seventh field
  // stays open, so apntime gets no entry. The NUL row works the same way: "1" is closed by its
  // comma, "2" is not.
  Values six = kSeven;
  six.erase("apntime");
  struct Case {
    const char* name;
    std::string cmd;
    int reqType;
    Values values;
  } cases[] = {
      {"query", "AT+VZWAPNE?", 0, {}},
      {"query, lower case", "at+vzwapne?\r", 0, {}},
      {"plain", "AT+VZWAPNE", 2, {}},
      {"plain with CR", "AT+VZWAPNE\r", 2, {}},
      {"dial string", "ATD5551234;", 0, {}},
      {"short", "AT+VZW", 0, {}},
      {"set without fields", "AT+VZWAPNE=", 1, {}},
      {"set with CR", "AT+VZWAPNE=1,,IMSAPN,default,LTE,enabled,0\r", 1, kSeven},
      {"set with LF", "AT+VZWAPNE=1,,IMSAPN,default,LTE,enabled,0\n", 1, kSeven},
      {"set, no line end", "AT+VZWAPNE=1,,IMSAPN,default,LTE,enabled,0", 1, six},
      {"nine fields", "AT+VZWAPNE=1,,IMSAPN,default,LTE,enabled,0,8,9\r", 1, kSeven},
      {"empty first field", "AT+VZWAPNE=,x\r", 1, {{"wapn", ""}, {"apncl", "x"}}},
      {"stops at NUL", std::string("AT+VZWAPNE=1,2\0,3\r", 18), 1, {{"wapn", "1"}}},
  };
  for (const Case& c : cases) {
    ApnSettingsData d(MakeRequestWord(0x16, 1), nullptr, REQ_TYPE_NONE);
    EXPECT_EQ(0, Encode(d, c.cmd)) << c.name;
    EXPECT_EQ(c.reqType, d.GetReqType()) << c.name;
    EXPECT_EQ(c.values, d.values) << c.name;
  }

  ApnSettingsData d(MakeRequestWord(0x16, 1), nullptr, REQ_TYPE_NONE);
  // A null buffer with a length and a buffer with length 0 are both refused.
  EXPECT_EQ(-1, d.encode(nullptr, 4));
  char one = 'A';
  EXPECT_EQ(-1, d.encode(&one, 0));
  EXPECT_EQ("", d.GetApnValues(nullptr));
  char wapn[] = "wapn";
  EXPECT_EQ("", d.GetApnValues(wapn));
  EXPECT_EQ(1u, d.values.count("wapn"));  // an empty entry is made
  // The 0x100 bit does not survive: 0x102 reads back as 2.
  d.SetReqType(0x102);
  EXPECT_EQ(2, d.GetReqType());
}

// Values build up over commands on one object. The second command has only a first field, so wapn
// becomes "4" while apncl keeps "a" from the first. The request type follows the latest command.
// Code that reuses an object must expect fields of earlier commands in it.
TEST_F(ApnSettingsDataTest, LaterCommandsOnOneObject) {
  ApnSettingsData d(MakeRequestWord(0x16, 1), nullptr, REQ_TYPE_NONE);
  EXPECT_EQ(0, Encode(d, "AT+VZWAPNE=3,a\r"));
  EXPECT_EQ(0, Encode(d, "AT+VZWAPNE=4\r"));  // a later value replaces the earlier one
  char wapn[] = "wapn", apncl[] = "apncl";
  EXPECT_EQ("4", d.GetApnValues(wapn));
  EXPECT_EQ("a", d.GetApnValues(apncl));
  EXPECT_EQ(0, Encode(d, "AT+VZWAPNE?"));
  EXPECT_EQ(0, d.GetReqType());
  EXPECT_EQ(0, Encode(d, "AT+VZWAPNE"));
  EXPECT_EQ(2, d.GetReqType());
}

// A set field carries no control character: it would reach the AT command
// line the daemon builds from the fields. The whole command is refused and
// what the object held stays.
TEST_F(ApnSettingsDataTest, ControlCharacterRefusesTheSetCommand) {
  // The accepted command must stay last, since the loop tells refused from accepted by index. Its
  // explicit length of 15 carries the NUL and the "x" after it into the string; built from the
  // literal alone, it would end at the NUL.
  const std::string commands[] = {
      "AT+VZWAPNE=1,\x1b[2J,ims\r",                  // an escape sequence
      "AT+VZWAPNE=1,a\tb\r",                         // a tab
      "AT+VZWAPNE=\x01\r",                           // in the first field
      "AT+VZWAPNE=1,2,3,4,5,6,\b\r",                 // in the last field
      "AT+VZWAPNE=1,ims\x7f\r",                      // DEL
      "AT+VZWAPNE=1,ims\x1a",                        // without a line end
      std::string("AT+VZWAPNE=1,\x00x", 15) + "\r",  // a NUL ends the text, not refused
  };
  for (size_t i = 0; i < sizeof(commands) / sizeof(commands[0]); ++i) {
    const std::string& cmd = commands[i];
    const bool refused = i + 1 < sizeof(commands) / sizeof(commands[0]);
    SCOPED_TRACE(i);
    ApnSettingsData fresh(MakeRequestWord(0x16, 1), nullptr, REQ_TYPE_NONE);
    EXPECT_EQ(refused ? -1 : 0, Encode(fresh, cmd));
    if (refused) {
      EXPECT_EQ(ApnSettingsData::REQ_QUERY, fresh.GetReqType());
      EXPECT_TRUE(fresh.values.empty());
    }

    ApnSettingsData held(MakeRequestWord(0x16, 1), nullptr, REQ_TYPE_NONE);
    ASSERT_EQ(0, Encode(held, "AT+VZWAPNE=9,keep\r"));
    // The set command before this left the type at REQ_SET, which a refused set command could
    // write again unseen. Moving it to REQ_PLAIN makes such a write visible.
    held.SetReqType(ApnSettingsData::REQ_PLAIN);
    EXPECT_EQ(refused ? -1 : 0, Encode(held, cmd));
    if (refused) {
      EXPECT_EQ(ApnSettingsData::REQ_PLAIN, held.GetReqType());
      EXPECT_EQ((Values{{"wapn", "9"}, {"apncl", "keep"}}), held.values);
    }
  }
  // Past the seventh field nothing is read, and past the line end nothing
  // belongs to the command.
  ApnSettingsData d(MakeRequestWord(0x16, 1), nullptr, REQ_TYPE_NONE);
  EXPECT_EQ(0, Encode(d, "AT+VZWAPNE=1,2,3,4,5,6,7,\x01\r"));
  EXPECT_EQ(0, Encode(d, "AT+VZWAPNE=1\r\x01"));
}

TEST_F(ApnSettingsDataTest, LongFieldIsCut) {
  ApnSettingsData d(MakeRequestWord(0x16, 1), nullptr, REQ_TYPE_NONE);
  std::string big(5000, 'x');
  // The rest of an overlong field is skipped up to its comma and does not spill into the next one,
  // so "y" still lands in apncl.
  EXPECT_EQ(0, Encode(d, "AT+VZWAPNE=" + big + ",y\r"));
  EXPECT_EQ(std::string(ApnSettingsData::kMaxValueLength, 'x'), d.values["wapn"]);
  EXPECT_EQ("y", d.values["apncl"]);
}

TEST_F(ApnSettingsDataTest, OnlyTheApnCommandIsLoggedAsText) {
  ApnSettingsData d(MakeRequestWord(0x16, 1), nullptr, REQ_TYPE_NONE);
  // Other commands can carry a PIN or password, so only their length is logged. This one counts 22
  // bytes with its CR. The line goes out as an error, which HalDebug receives too, so both places
  // are searched.
  EXPECT_EQ(0, Encode(d, "AT+CLCK=\"SC\",0,\"1234\"\r"));
  std::vector<std::string> lines = Texts();
  ASSERT_EQ(1u, lines.size());
  EXPECT_EQ(std::string::npos, lines[0].find("1234"));
  EXPECT_NE(std::string::npos, lines[0].find("22 bytes"));
  for (const auto& h : host_platform::HalDebugLines()) {
    EXPECT_EQ(std::string::npos, h.text.find("1234"));
  }

  host_platform::ClearLogLines();
  EXPECT_EQ(0, Encode(d, "AT+VZWAPNE=1,,ims\r\n"));
  EXPECT_EQ(std::vector<std::string>{"AT+VZWAPNE=1,,ims<CR><LF>"}, Texts());
  EXPECT_EQ(ANDROID_LOG_ERROR, host_platform::LogLines()[0].priority);
}

TEST_F(ApnSettingsDataTest, LongCommandIsLoggedInPieces) {
  ApnSettingsData d(MakeRequestWord(0x16, 1), nullptr, REQ_TYPE_NONE);
  std::string cmd = "AT+VZWAPNE=" + std::string(3000, 'z') + "\r";
  // The command has 3012 characters. The first piece takes 2044, the first count above 2043; the
  // second holds the remaining 967 and the CR, written as "<CR>".
  d.ToString(&cmd[0], static_cast<unsigned int>(cmd.size()));
  std::vector<std::string> lines = Texts();
  ASSERT_EQ(2u, lines.size());
  EXPECT_EQ(2044u, lines[0].size());  // a piece ends once it passes 2043 characters
  EXPECT_EQ(cmd.substr(0, 2044), lines[0]);
  EXPECT_EQ(cmd.substr(2044, cmd.size() - 2045) + "<CR>", lines[1]);

  // A line end that crosses the limit goes whole into the piece.
  host_platform::ClearLogLines();
  // 11 + 2031 gives 2042 characters, still within the limit, so the CR is added to this piece. Its
  // four-character form brings the piece to 2046 and closes it, leaving "<LF>" as a line of its
  // own.
  std::string crlf = "AT+VZWAPNE=" + std::string(2031, 'a') + "\r\n";
  d.ToString(&crlf[0], static_cast<unsigned int>(crlf.size()));
  lines = Texts();
  ASSERT_EQ(2u, lines.size());
  EXPECT_EQ(crlf.substr(0, 2042) + "<CR>", lines[0]);
  EXPECT_EQ("<LF>", lines[1]);
}

// The command is logged up to its line end (CR, LF or CR LF) and nothing
// after it: a second command in the same buffer, here one carrying a PIN,
// reaches neither the radio log nor HalDebug.
TEST_F(ApnSettingsDataTest, LogStopsAtTheLineEnd) {
  const std::string pin = "AT+CPIN=\"1234\"";
  struct Case {
    std::string cmd;
    std::string logged;
  } cases[] = {
      {"AT+VZWAPNE?\r\n" + pin, "AT+VZWAPNE?<CR><LF>"},
      {"AT+VZWAPNE?\r" + pin + "\r", "AT+VZWAPNE?<CR>"},
      {"AT+VZWAPNE=1,,ims\n" + pin, "AT+VZWAPNE=1,,ims<LF>"},
      {"AT+VZWAPNE\r\n\r\n" + pin, "AT+VZWAPNE<CR><LF>"},
      {std::string("AT+VZWAPNE?\0", 12) + pin, "AT+VZWAPNE?"},
  };
  for (const Case& c : cases) {
    // ToString is also called directly, so it must find the end of the command by itself and not
    // rely on a check made in encode.
    for (bool direct : {false, true}) {
      SCOPED_TRACE(c.logged + (direct ? " (ToString)" : " (encode)"));
      host_platform::ClearLogLines();
      host_platform::ClearHalDebugLines();
      ApnSettingsData d(MakeRequestWord(0x16, 1), nullptr, REQ_TYPE_NONE);
      std::vector<char> buf(c.cmd.begin(), c.cmd.end());
      if (direct) {
        d.ToString(buf.data(), static_cast<unsigned int>(buf.size()));
      } else {
        EXPECT_EQ(0, d.encode(buf.data(), static_cast<unsigned int>(buf.size())));
      }
      EXPECT_EQ(std::vector<std::string>{c.logged}, Texts());
      for (const auto& h : host_platform::HalDebugLines()) {
        EXPECT_EQ(std::string::npos, h.text.find("1234")) << h.text;
      }
    }
  }

  // Another command handed to the rendering directly is shown by length.
  host_platform::ClearLogLines();
  host_platform::ClearHalDebugLines();
  ApnSettingsData d(MakeRequestWord(0x16, 1), nullptr, REQ_TYPE_NONE);
  std::string other = pin + "\r";
  d.ToString(&other[0], static_cast<unsigned int>(other.size()));
  ASSERT_EQ(1u, Texts().size());
  EXPECT_EQ(std::string::npos, Texts()[0].find("1234"));
  for (const auto& h : host_platform::HalDebugLines()) {
    EXPECT_EQ(std::string::npos, h.text.find("1234")) << h.text;
  }
}

// A clone is a copy: a pending command kept as a clone reads as its source.
TEST_F(ApnSettingsDataTest, CloneCopiesTheCommand) {
  int token = 0;
  auto d =
      std::make_unique<ApnSettingsData>(MakeRequestWord(0x16, 7), &token, static_cast<ReqType>(3));
  EXPECT_EQ(0, Encode(*d, "AT+VZWAPNE=1,,ims\r"));
  std::unique_ptr<RequestData> c(d->Clone());
  // The source is destroyed before the clone is read, so values shared with it instead of copied
  // would show up.
  d.reset();
  auto* copy = test_util::As<ApnSettingsData>(c.get());
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ(7, copy->GetReqId());
  EXPECT_EQ(0x16, copy->GetHalVer());
  EXPECT_EQ(&token, copy->GetToken());
  EXPECT_EQ(3, copy->GetRequestType());
  EXPECT_EQ(ApnSettingsData::REQ_SET, copy->GetReqType());
  EXPECT_EQ((Values{{"wapn", "1"}, {"apncl", ""}, {"apnni", "ims"}}), copy->values);

  // A clone must also carry a type set by hand with no command parsed, and must not gain entries
  // in the values map.
  ApnSettingsData fresh(MakeRequestWord(0x16, 8), nullptr, REQ_TYPE_NONE);
  fresh.SetReqType(ApnSettingsData::REQ_PLAIN);
  std::unique_ptr<RequestData> c2(fresh.Clone());
  auto* copy2 = test_util::As<ApnSettingsData>(c2.get());
  ASSERT_NE(nullptr, copy2);
  EXPECT_EQ(ApnSettingsData::REQ_PLAIN, copy2->GetReqType());
  EXPECT_TRUE(copy2->values.empty());
}

}  // namespace
