// Call request payloads: dial, emergency dial, call forwarding, DTMF and
// mute. Payloads are built in heap buffers of exactly the length handed to
// encode and released before the object is read, so a read past the payload
// or a pointer kept into the caller's storage shows under ASan.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "calldata.h"
#include "ril_call.h"
#include "test_util.h"

namespace {

// Packs the HAL version and the request id into one int; GetReqId gives the 0x24 back.
const int kWord = MakeRequestWord(HAL_VERSION_1_6, 0x24);

// The first len bytes of a structure, alone in a heap buffer.
template <typename T>
std::vector<char> Bytes(const T& value, size_t len) {
  // A length beyond the structure is filled with zeros, so sizeof(RIL_DialExtra) + 4 gives the
  // whole structure and four zero bytes. A shorter length cuts the structure, through the middle
  // of a field if need be. Pointers inside it are copied as they are, so what they point to must
  // live until encode returns.
  std::vector<char> out(len);
  if (len > 0) memcpy(out.data(), &value, len < sizeof(value) ? len : sizeof(value));
  return out;
}

// A heap copy of a text, so that reading past its terminator shows.
std::unique_ptr<char[]> Text(const std::string& s) {
  std::unique_ptr<char[]> out(new char[s.size() + 1]);
  memcpy(out.get(), s.c_str(), s.size() + 1);
  return out;
}

// Bytes 0, 1, 2, ... of a UUS data block.
std::unique_ptr<char[]> Counting(size_t n) {
  // At least one byte is allocated, so that a length of 0 still comes with a valid pointer and
  // differs from the null data cases. At most 128 bytes are compared, so the pattern is only
  // checked for 0 to 127, which a signed char holds as well.
  std::unique_ptr<char[]> out(new char[n == 0 ? 1 : n]);
  for (size_t i = 0; i < n; i++) out[i] = static_cast<char>(i);
  return out;
}

// Prints the whole data field, not just the m_nLength bytes in use, so that leftovers behind the
// counted part make two renderings differ.
std::string Uus(const UusInfo& u) {
  std::ostringstream o;
  o << "uus " << u.m_eType << "/" << u.m_eDcs << "/" << u.m_nLength << ":";
  for (int i = 0; i < UusInfo::kMaxData; i++) o << " " << static_cast<int>(u.m_data[i]);
  return o.str();
}

// The token is printed as an address and never followed. With version, id and request type it
// forms the part that all request classes here share.
std::string Header(const RequestData& r) {
  std::ostringstream o;
  o << r.mHalVer << "/" << r.m_nReq << "/" << r.m_pToken << "/" << r.m_eType;
  return o.str();
}

// The address is taken at the full size of its array, terminator and tail included. Two objects
// therefore render alike only if the bytes behind the text agree too, which is what lets the tests
// claim that a refused payload changed nothing.
std::string Render(const CallDialReqData& d) {
  std::ostringstream o;
  o << Header(d) << " address \"" << std::string(d.m_szAddress, sizeof(d.m_szAddress)) << "\" clir "
    << d.m_nClir << " " << Uus(d.m_uusInfo) << " extra " << d.m_nExtra << "/" << d.m_nReserved;
  return o.str();
}

std::string Render(const CallEmergencyDialReqData& d) {
  std::ostringstream o;
  // The cast picks the overload for the dial part. Without it the call would choose this same
  // function again and never end.
  o << Render(static_cast<const CallDialReqData&>(d)) << " | " << d.m_nCategories << " "
    << d.m_nUrnList << " " << d.m_nUrnCount << " " << d.m_bFlag1 << " " << d.m_nRouting << " "
    << d.m_bFlag2;
  return o.str();
}

// As with the dial address, the number is rendered at its full array size, so a tail left from a
// longer number shows.
std::string Render(const CallForwardReqData& d) {
  std::ostringstream o;
  o << Header(d) << " " << d.m_nStatus << " " << d.m_nReason << " " << d.m_nServiceClass << " "
    << d.m_nToa << " \"" << std::string(d.m_szNumber, sizeof(d.m_szNumber)) << "\" "
    << d.m_nTimeSeconds << " " << d.m_nReserved;
  return o.str();
}

std::string Render(const DtmfInfo& d) {
  return Header(d) + " \"" + std::string(d.m_szDtmf, sizeof(d.m_szDtmf)) + "\"";
}

std::string Render(const SndMuteReqData& d) { return Header(d) + " " + std::to_string(d.m_nMute); }

// ---- UusInfo

TEST(UusInfo, ConstructorClampsTheLengthAndCopiesWhatItCounts) {
  // The stored length is held within 0 to 128, and that many bytes are copied: 200 stores 128,
  // while -1 and INT32_MIN store 0. Null data is the exception, since the length of 10 stays
  // although nothing is copied. Readers must not take m_nLength as proof that data was given.
  struct Case {
    const char* name;
    int len;
    bool withData;
    int storedLength;
    int copied;  // leading bytes of the counting pattern, the rest zero
  } cases[] = {
      {"within the field", 5, true, 5, 5},
      {"exactly the field", 128, true, 128, 128},
      {"longer than the field", 200, true, 128, 128},
      {"zero", 0, true, 0, 0},
      {"negative", -1, true, 0, 0},
      {"most negative", INT32_MIN, true, 0, 0},
      {"null data keeps the length", 10, false, 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The caller's buffer holds what the length says (nothing when negative).
    std::unique_ptr<char[]> data = Counting(c.len > 0 ? static_cast<size_t>(c.len) : 0);
    UusInfo u(RIL_UUS_TYPE3_REQUIRED, RIL_UUS_DCS_IA5c, c.withData ? data.get() : nullptr, c.len);
    EXPECT_EQ(u.m_eType, RIL_UUS_TYPE3_REQUIRED);
    EXPECT_EQ(u.m_eDcs, RIL_UUS_DCS_IA5c);
    EXPECT_EQ(u.m_nLength, c.storedLength);
    for (int i = 0; i < UusInfo::kMaxData; i++) {
      ASSERT_EQ(u.m_data[i], i < c.copied ? static_cast<char>(i) : 0) << "byte " << i;
    }
    // Clear must bring back type, coding, length and every data byte, since the rendering covers
    // them all.
    u.Clear();
    EXPECT_EQ(Uus(u), Uus(UusInfo()));
  }
}

// ---- Dial

// A dial payload whose texts and UUS data live only as long as it does.
struct DialPayload {
  // The structure in dial holds plain pointers into the members here, so the payload must outlive
  // the encode call that reads it. It must also stay where it was built: after WithUus, dial
  // points at this object's own uus, and a moved payload would still point at the old one.
  std::unique_ptr<char[]> address;
  std::unique_ptr<char[]> uusData;
  RIL_UUS_Info uus = {};
  RIL_DialExtra dial = {};

  // The text is copied, so the argument may be a temporary that ends with the constructor call. A
  // null address stays a null pointer in the structure instead of becoming an empty text.
  DialPayload(const char* addr, int clir) {
    if (addr != nullptr) address = Text(addr);
    dial.dial.address = address.get();
    dial.dial.clir = clir;
  }
  // A negative length is written into the structure unchanged, with a one-byte buffer behind it.
  // Without withData the pointer is null while the length stays, which gives the case of a count
  // without data.
  DialPayload& WithUus(int len, bool withData) {
    uusData = Counting(len > 0 ? static_cast<size_t>(len) : 0);
    uus = {RIL_UUS_TYPE1_REQUIRED, RIL_UUS_DCS_X244, len, withData ? uusData.get() : nullptr};
    dial.dial.uusInfo = &uus;
    return *this;
  }
  DialPayload& WithExtra(int extra) {
    dial.extra = extra;
    return *this;
  }
};

TEST(CallDialReqData, EncodeCopiesAddressClirUusAndExtra) {
  // The address field takes 82 characters. Lengths of 100 and exactly 82 test both sides of the
  // cut; either way the text must end at its terminator, or the comparison as a C string would
  // read on.
  const std::string longAddress(100, '7');
  const std::string exact = longAddress.substr(0, 82);
  struct Case {
    const char* name;
    const char* address;
    bool uus;
    int uusLength;
    bool uusData;
    size_t datalen;
    std::string wantAddress;
    int wantUusLength;
    int wantUusCopied;
    int wantExtra;
  } cases[] = {
      {"plain dial", "+15551234", false, 0, false, sizeof(RIL_Dial), "+15551234", 0, 0, 0},
      {"address cut at 82", longAddress.c_str(), false, 0, false, sizeof(RIL_Dial),
       longAddress.substr(0, 82), 0, 0, 0},
      {"address of exactly 82", exact.c_str(), false, 0, false, sizeof(RIL_Dial), exact, 0, 0, 0},
      {"null address", nullptr, false, 0, false, sizeof(RIL_Dial), "", 0, 0, 0},
      {"uus within the field", "1", true, 20, true, sizeof(RIL_Dial), "1", 20, 20, 0},
      {"uus of exactly 128", "1", true, 128, true, sizeof(RIL_Dial), "1", 128, 128, 0},
      {"uus of 200 stores 128", "1", true, 200, true, sizeof(RIL_Dial), "1", 128, 128, 0},
      {"negative uus length is none", "1", true, -1, true, sizeof(RIL_Dial), "1", 0, 0, 0},
      {"most negative uus length", "1", true, INT32_MIN, true, sizeof(RIL_Dial), "1", 0, 0, 0},
      {"uus without data keeps the length", "1", true, 9, false, sizeof(RIL_Dial), "1", 9, 0, 0},
      {"fourth word taken at its size", "1", false, 0, false, sizeof(RIL_DialExtra), "1", 0, 0,
       0x5a5a},
      {"fourth word not taken past its size", "1", false, 0, false, sizeof(RIL_DialExtra) + 4, "1",
       0, 0, 0},
      {"no fourth word below its size", "1", false, 0, false, sizeof(RIL_DialExtra) - 1, "1", 0, 0,
       0},
  };
  // The payload length alone decides about the fourth word, which is read only when the length
  // equals sizeof(RIL_DialExtra). One byte less or four bytes more still encodes the dial part but
  // leaves m_nExtra at 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CallDialReqData d(kWord, &d, REQ_TYPE_NONE);
    {
      DialPayload p(c.address, 2);
      if (c.uus) p.WithUus(c.uusLength, c.uusData);
      // The word is set in all cases, so that reading it at a wrong length gives 0x5a5a and not a
      // zero that looks right.
      p.WithExtra(0x5a5a);
      std::vector<char> bytes = Bytes(p.dial, c.datalen);
      ASSERT_EQ(d.encode(bytes.data(), static_cast<unsigned int>(bytes.size())), 0);
    }
    EXPECT_EQ(std::string(d.m_szAddress), c.wantAddress);
    EXPECT_EQ(d.m_nClir, 2);
    EXPECT_EQ(d.m_uusInfo.m_nLength, c.wantUusLength);
    if (c.uus) {
      EXPECT_EQ(d.m_uusInfo.m_eType, RIL_UUS_TYPE1_REQUIRED);
      EXPECT_EQ(d.m_uusInfo.m_eDcs, RIL_UUS_DCS_X244);
    }
    // Bytes behind the copied part must be zero. For "uus without data" that means the whole
    // field, although the length says 9.
    for (int i = 0; i < UusInfo::kMaxData; i++) {
      ASSERT_EQ(d.m_uusInfo.m_data[i], i < c.wantUusCopied ? static_cast<char>(i) : 0)
          << "byte " << i;
    }
    EXPECT_EQ(d.m_nExtra, c.wantExtra);
    EXPECT_EQ(d.m_nReserved, 0);
  }
}

// Every prefix shorter than a RIL_Dial is refused and changes nothing, in a
// fresh object and in one that holds an earlier dial.
TEST(CallDialReqData, ShortPayloadsAreRefused) {
  DialPayload p("+15551234", 1);
  p.WithUus(4, true);
  std::vector<char> full = Bytes(p.dial, sizeof(RIL_Dial));
  // Runs through all lengths from 0 up. At 0 the vector is empty and its data() may be null, and
  // the result must be the same -1.
  for (size_t len = 0; len < sizeof(RIL_Dial); len++) {
    SCOPED_TRACE(len);
    std::vector<char> prefix(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(len));
    CallDialReqData fresh(kWord, nullptr, REQ_TYPE_NONE);
    const std::string before = Render(fresh);
    EXPECT_EQ(fresh.encode(prefix.data(), static_cast<unsigned int>(len)), -1);
    EXPECT_EQ(Render(fresh), before);

    // An object with an address and UUS data shows a partial overwrite that a fresh one could hide
    // behind its zeros. The refusal is repeated to show that the first one left no state that
    // changes the next.
    CallDialReqData held(kWord, nullptr, REQ_TYPE_NONE);
    ASSERT_EQ(held.encode(full.data(), static_cast<unsigned int>(full.size())), 0);
    const std::string heldBefore = Render(held);
    EXPECT_EQ(held.encode(prefix.data(), static_cast<unsigned int>(len)), -1);
    EXPECT_EQ(held.encode(prefix.data(), static_cast<unsigned int>(len)), -1);
    EXPECT_EQ(Render(held), heldBefore);
  }
  CallDialReqData d(kWord, nullptr, REQ_TYPE_NONE);
  EXPECT_EQ(d.encode(nullptr, sizeof(RIL_Dial)), -1);
}

TEST(CallDialReqData, EncodeCallNumberLeavesTheUusBlock) {
  CallDialReqData d(kWord, nullptr, REQ_TYPE_NONE);
  {
    // Fills the UUS block with six bytes first, so there is something that the later
    // encodeCallNumber calls could disturb.
    DialPayload first("111", 1);
    first.WithUus(6, true);
    std::vector<char> bytes = Bytes(first.dial, sizeof(RIL_Dial));
    ASSERT_EQ(d.encode(bytes.data(), static_cast<unsigned int>(bytes.size())), 0);
  }
  const std::string uus = Uus(d.m_uusInfo);

  struct Case {
    const char* name;
    size_t datalen;
    int wantExtra;
  } cases[] = {
      {"number and clir only", offsetof(RIL_Dial, clir) + sizeof(int), 0},
      {"plain dial", sizeof(RIL_Dial), 0},
      {"with the fourth word", sizeof(RIL_DialExtra), 77},
  };
  // All cases run on the same object, so address and clir are overwritten each time while the UUS
  // block from the first encode must last. encodeCallNumber needs less than encode: a payload that
  // ends right after clir is enough. The fourth word again depends on the exact length.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // The UUS pointer of this payload is never followed.
      DialPayload second(std::string(90, '9').c_str(), 3);
      second.WithExtra(77);
      // A small invalid address makes a wrong access fault at once; a null pointer could be
      // skipped by a check and prove nothing.
      second.dial.dial.uusInfo = reinterpret_cast<RIL_UUS_Info*>(0x10);
      std::vector<char> bytes = Bytes(second.dial, c.datalen);
      ASSERT_EQ(d.encodeCallNumber(bytes.data(), static_cast<unsigned int>(bytes.size())), 0);
    }
    EXPECT_EQ(std::string(d.m_szAddress), std::string(82, '9'));
    EXPECT_EQ(d.m_nClir, 3);
    EXPECT_EQ(Uus(d.m_uusInfo), uus);
    EXPECT_EQ(d.m_nExtra, c.wantExtra);
  }

  DialPayload p("222", 4);
  std::vector<char> full = Bytes(p.dial, sizeof(RIL_Dial));
  const std::string before = Render(d);
  // One byte short of the end of clir is still too little. The object holds the values of the last
  // case, 77 in m_nExtra included, and must keep them through all refusals.
  for (size_t len = 0; len < offsetof(RIL_Dial, clir) + sizeof(int); len++) {
    SCOPED_TRACE(len);
    std::vector<char> prefix(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(len));
    EXPECT_EQ(d.encodeCallNumber(prefix.data(), static_cast<unsigned int>(len)), -1);
    EXPECT_EQ(Render(d), before);
  }
  EXPECT_EQ(d.encodeCallNumber(nullptr, sizeof(RIL_Dial)), -1);
}

// ---- Emergency dial

struct EmergencyPayload {
  // ecc receives a copy of the dial structure, pointers included, so they lead into this member.
  // It must be filled before the copy is made, which is why WithUus comes first in the
  // constructor.
  DialPayload dial;
  RIL_EmergencyDial ecc = {};
  // The structure wants writable strings, hence the cast. The literal must not be written to.
  char* urns[1] = {const_cast<char*>("urn:service:sos")};

  EmergencyPayload() : dial("112", 1) {
    dial.WithUus(3, true);
    ecc.dialInfo = dial.dial.dial;
    ecc.categories = 0x1f;
    ecc.urns = urns;
    ecc.urnsNumber = 1;
    ecc.routing = 2;
  }
  // The flags as raw bytes: the caller's bool may hold any byte.
  std::vector<char> Bytes(size_t len, unsigned char flag1, unsigned char flag2) const {
    // The qualified name is needed: inside this struct, Bytes means the member, which hides the
    // template of the same name.
    std::vector<char> out = ::Bytes(ecc, len);
    // The flags are patched into the copied bytes because a bool could not hold a value such as
    // 0x80. A flag that lies beyond the chosen length is left out, which keeps the write inside
    // the buffer.
    if (len > offsetof(RIL_EmergencyDial, flag1)) out[offsetof(RIL_EmergencyDial, flag1)] = flag1;
    if (len > offsetof(RIL_EmergencyDial, flag2)) out[offsetof(RIL_EmergencyDial, flag2)] = flag2;
    return out;
  }
};

TEST(CallEmergencyDialReqData, TakesCategoriesRoutingAndTheSecondFlag) {
  struct Case {
    const char* name;
    size_t datalen;
    unsigned char flag1, flag2;
    bool wantFlag2;
  } cases[] = {
      {"flag set", sizeof(RIL_EmergencyDial), 1, 1, true},
      {"flag clear", sizeof(RIL_EmergencyDial), 1, 0, false},
      {"any non-zero byte is set", sizeof(RIL_EmergencyDial), 0, 0x80, true},
      {"longer payload", sizeof(RIL_EmergencyDial) + 8, 1, 1, true},
  };
  // Unlike the fourth word of a plain dial, the emergency fields are also taken from a payload
  // longer than its structure, here by eight bytes. The second flag is reduced to true or false,
  // so 0x80 reads as true.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CallEmergencyDialReqData d(kWord, nullptr, REQ_TYPE_NONE);
    {
      EmergencyPayload p;
      std::vector<char> bytes = p.Bytes(c.datalen, c.flag1, c.flag2);
      ASSERT_EQ(d.encode(bytes.data(), static_cast<unsigned int>(bytes.size())), 0);
    }
    EXPECT_EQ(std::string(d.m_szAddress), "112");
    EXPECT_EQ(d.m_nClir, 1);
    EXPECT_EQ(d.m_uusInfo.m_nLength, 3);
    // The word after the dial part is the categories, never the extra word.
    EXPECT_EQ(d.m_nExtra, 0);
    EXPECT_EQ(d.m_nCategories, 0x1f);
    EXPECT_EQ(d.m_nRouting, 2);
    EXPECT_EQ(d.m_bFlag2, c.wantFlag2);
    // The payload carries one URN, and three of the four rows set the first flag, yet none of this
    // is stored. Code that uses the object cannot tell from it that a URN was given.
    EXPECT_EQ(d.m_nUrnList, 0);
    EXPECT_EQ(d.m_nUrnCount, 0);
    EXPECT_FALSE(d.m_bFlag1);
  }
}

TEST(CallEmergencyDialReqData, ShortPayloadsAreRefused) {
  EmergencyPayload p;
  std::vector<char> full = p.Bytes(sizeof(RIL_EmergencyDial), 1, 1);
  CallEmergencyDialReqData held(kWord, nullptr, REQ_TYPE_NONE);
  ASSERT_EQ(held.encode(full.data(), static_cast<unsigned int>(full.size())), 0);
  const std::string heldBefore = Render(held);
  // The whole emergency structure is required. A prefix long enough for a complete RIL_Dial is
  // refused as well, and its dial part must not be stored before the refusal, or the fresh object
  // would render differently.
  for (size_t len = 0; len < sizeof(RIL_EmergencyDial); len++) {
    SCOPED_TRACE(len);
    std::vector<char> prefix(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(len));
    CallEmergencyDialReqData fresh(kWord, nullptr, REQ_TYPE_NONE);
    const std::string before = Render(fresh);
    EXPECT_EQ(fresh.encode(prefix.data(), static_cast<unsigned int>(len)), -1);
    EXPECT_EQ(Render(fresh), before);
    EXPECT_EQ(held.encode(prefix.data(), static_cast<unsigned int>(len)), -1);
    EXPECT_EQ(Render(held), heldBefore);
  }
  EXPECT_EQ(held.encode(nullptr, sizeof(RIL_EmergencyDial)), -1);
}

// ---- Call forwarding

RIL_CallForwardInfo Forward(char* number) { return {1, 2, 1, 145, number, 20}; }

// A null number and an empty one read the same afterwards, as "". The number follows the
// 82-character limit of the dial address, and m_nReserved stays 0 because no payload field feeds
// it.
TEST(CallForwardReqData, EncodeCopiesTheFields) {
  const std::string longNumber(100, '5');
  struct Case {
    const char* name;
    const char* number;
    std::string want;
  } cases[] = {
      {"number", "+15550000", "+15550000"},
      {"number cut at 82", longNumber.c_str(), longNumber.substr(0, 82)},
      {"null number", nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CallForwardReqData d(kWord, nullptr, REQ_TYPE_NONE);
    {
      std::unique_ptr<char[]> number = c.number != nullptr ? Text(c.number) : nullptr;
      std::vector<char> bytes = Bytes(Forward(number.get()), sizeof(RIL_CallForwardInfo));
      ASSERT_EQ(d.encode(bytes.data(), static_cast<unsigned int>(bytes.size())), 0);
    }
    EXPECT_EQ(d.m_nStatus, 1);
    EXPECT_EQ(d.m_nReason, 2);
    EXPECT_EQ(d.m_nServiceClass, 1);
    EXPECT_EQ(d.m_nToa, 145);
    EXPECT_EQ(std::string(d.m_szNumber), c.want);
    EXPECT_EQ(d.m_nTimeSeconds, 20);
    EXPECT_EQ(d.m_nReserved, 0);
  }
}

TEST(CallForwardReqData, NullNumberEmptiesAnEarlierOne) {
  CallForwardReqData d(kWord, nullptr, REQ_TYPE_NONE);
  std::unique_ptr<char[]> number = Text(std::string(82, '8'));
  std::vector<char> first = Bytes(Forward(number.get()), sizeof(RIL_CallForwardInfo));
  ASSERT_EQ(d.encode(first.data(), static_cast<unsigned int>(first.size())), 0);
  std::vector<char> second = Bytes(Forward(nullptr), sizeof(RIL_CallForwardInfo));
  ASSERT_EQ(d.encode(second.data(), static_cast<unsigned int>(second.size())), 0);
  // The whole array must be zero, not only its first byte. The earlier number filled all 82
  // places, so ending the text at the front would leave the rest of it behind.
  EXPECT_EQ(std::string(d.m_szNumber, sizeof(d.m_szNumber)), std::string(sizeof(d.m_szNumber), 0));
}

TEST(CallForwardReqData, ShortPayloadsAreRefused) {
  std::unique_ptr<char[]> number = Text("+15550000");
  std::vector<char> full = Bytes(Forward(number.get()), sizeof(RIL_CallForwardInfo));
  CallForwardReqData held(kWord, nullptr, REQ_TYPE_NONE);
  ASSERT_EQ(held.encode(full.data(), static_cast<unsigned int>(full.size())), 0);
  const std::string before = Render(held);
  // The object already holds a number and a time, so a field written before the length check would
  // change its rendering.
  for (size_t len = 0; len < sizeof(RIL_CallForwardInfo); len++) {
    SCOPED_TRACE(len);
    std::vector<char> prefix(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(len));
    EXPECT_EQ(held.encode(prefix.data(), static_cast<unsigned int>(len)), -1);
    EXPECT_EQ(Render(held), before);
  }
  EXPECT_EQ(held.encode(nullptr, sizeof(RIL_CallForwardInfo)), -1);
}

// ---- DTMF and mute

TEST(DtmfInfo, ConstructorsSetTheText) {
  // Only the constructor that takes a request type stores one; those that take a tone or a text
  // leave it at 0. The casts in the table choose between the overloads. A null text is accepted
  // and gives an empty one.
  int token = 0;
  const std::string longTones(100, '#');
  std::unique_ptr<char[]> tones = Text(longTones);
  struct Case {
    const char* name;
    DtmfInfo d;
    std::string want;
    int wantType;
  } cases[] = {
      {"no text", DtmfInfo(kWord, &token, static_cast<ReqType>(3)), "", 3},
      {"one tone", DtmfInfo(kWord, &token, '5'), "5", 0},
      {"tones", DtmfInfo(kWord, &token, "12*#"), "12*#", 0},
      {"tones cut at 82", DtmfInfo(kWord, &token, const_cast<const char*>(tones.get())),
       longTones.substr(0, 82), 0},
      {"null tones", DtmfInfo(kWord, &token, static_cast<const char*>(nullptr)), "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(std::string(c.d.m_szDtmf), c.want);
    // The terminator has its own place behind the last tone, so 100 tones cut to 82 still form a
    // proper C string.
    EXPECT_EQ(c.d.m_szDtmf[DtmfInfo::kMaxTones], '\0');
    EXPECT_EQ(c.d.GetRequestType(), c.wantType);
    EXPECT_EQ(c.d.GetToken(), &token);
    EXPECT_EQ(c.d.GetReqId(), 0x24);
  }
}

TEST(SndMuteReqData, EncodeTakesOneInt) {
  SndMuteReqData d(kWord, nullptr, REQ_TYPE_NONE);
  const int mute = 1;
  std::vector<char> full = Bytes(mute, sizeof(mute));
  ASSERT_EQ(d.encode(full.data(), sizeof(mute)), 0);
  EXPECT_EQ(d.m_nMute, 1);
  // The refused payloads are cut from a 0 while the object holds 1, so copying even some of the
  // bytes could not pass for the old value.
  for (size_t len = 0; len < sizeof(int); len++) {
    SCOPED_TRACE(len);
    const int other = 0;
    std::vector<char> prefix = Bytes(other, len);
    EXPECT_EQ(d.encode(prefix.data(), static_cast<unsigned int>(len)), -1);
    EXPECT_EQ(d.m_nMute, 1);
  }
  EXPECT_EQ(d.encode(nullptr, sizeof(int)), -1);
}

// ---- Clones

// Each class's Clone gives an object of that very class with the same
// header and fields, which outlives its source.
template <typename T>
void ExpectCloneCopies(T* src) {
  // Takes ownership of src. Its rendering is taken first because src is deleted before the copy is
  // read, so a pointer shared between the two would lead to freed memory. Clone is called through
  // the base class, as a holder of a RequestData would do, and the class check has to pass before
  // the downcast.
  const std::string want = Render(*src);
  std::unique_ptr<RequestData> copy(static_cast<RequestData*>(src)->Clone());
  delete src;
  ASSERT_NE(copy, nullptr);
  const RequestData& ref = *copy;
  ASSERT_TRUE(test_util::IsA<T>(ref));
  EXPECT_EQ(Render(static_cast<const T&>(ref)), want);
}

TEST(CallRequestClone, CloneCopiesThePayload) {
  // The version, id, token and request type all differ from zero or null, so a header field that
  // Clone forgets cannot match by chance.
  int token = 0;
  const int word = MakeRequestWord(HAL_VERSION_2_1, 0x1234);
  const ReqType type = static_cast<ReqType>(5);
  {
    SCOPED_TRACE("dial");
    auto* src = new CallDialReqData(word, &token, type);
    DialPayload p("+15551234", 1);
    // The length of 200 is stored as 128, so the clone has to carry a full data field. The extra
    // word is included as well, since the bytes are taken at sizeof(RIL_DialExtra).
    p.WithUus(200, true).WithExtra(9);
    std::vector<char> bytes = Bytes(p.dial, sizeof(RIL_DialExtra));
    ASSERT_EQ(src->encode(bytes.data(), static_cast<unsigned int>(bytes.size())), 0);
    ExpectCloneCopies(src);
  }
  {
    SCOPED_TRACE("emergency dial");
    auto* src = new CallEmergencyDialReqData(word, &token, type);
    EmergencyPayload p;
    std::vector<char> bytes = p.Bytes(sizeof(RIL_EmergencyDial), 1, 1);
    ASSERT_EQ(src->encode(bytes.data(), static_cast<unsigned int>(bytes.size())), 0);
    ExpectCloneCopies(src);
  }
  {
    SCOPED_TRACE("call forward");
    auto* src = new CallForwardReqData(word, &token, type);
    std::unique_ptr<char[]> number = Text("+15550000");
    std::vector<char> bytes = Bytes(Forward(number.get()), sizeof(RIL_CallForwardInfo));
    ASSERT_EQ(src->encode(bytes.data(), static_cast<unsigned int>(bytes.size())), 0);
    ExpectCloneCopies(src);
  }
  {
    SCOPED_TRACE("dtmf");
    // The tones come in through the constructor, so this object is ready to clone without an
    // encode call.
    ExpectCloneCopies(new DtmfInfo(word, &token, "123"));
  }
  {
    SCOPED_TRACE("mute");
    auto* src = new SndMuteReqData(word, &token, type);
    std::vector<char> bytes = Bytes(1, sizeof(int));
    ASSERT_EQ(src->encode(bytes.data(), sizeof(int)), 0);
    ExpectCloneCopies(src);
  }
}

}  // namespace
