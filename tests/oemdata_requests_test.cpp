// The NV item read and write payloads and the three OEM request forms: the
// structured OEM message (big-endian head), the raw OEM hook (its own
// request id, then a body) and the OEM string. Payloads sit in heap blocks
// of their exact size, so a read past the caller's bytes fails the run.

#include <android/log.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "oemdata.h"
#include "payload_stream.h"
#include "test_util.h"

namespace {

using payload_stream::Payload;
using payload_stream::Stream;
using Bytes = std::vector<uint8_t>;

// GetReqId reports 0x3b until an accepted hook payload supplies its own number, so the hook tests
// read 0x3b as the sign that nothing was taken.
const int kWord = MakeRequestWord(HAL_VERSION_2_0, 0x3b);
// Serves as a recognisable pointer value that clones must carry over; these tests compare it and
// never dereference it.
void* const kToken = reinterpret_cast<void*>(0x5150);

// Clones through the RequestData interface, checks that version, request number and token match
// the source, then narrows the result to T. A null result means the clone could not be taken as a
// T, so callers assert on it before use.
template <typename T>
std::unique_ptr<T> CloneOf(const T& source) {
  std::unique_ptr<RequestData> copy(source.Clone());
  EXPECT_EQ(source.GetHalVer(), copy->GetHalVer());
  EXPECT_EQ(source.GetReqId(), copy->GetReqId());
  EXPECT_EQ(source.GetToken(), copy->GetToken());
  T* typed = test_util::As<T>(copy.get());
  // Ownership moves to the returned pointer only when the cast succeeded. Without the release both
  // smart pointers would delete the same object; on a failed cast the base pointer still frees it.
  if (typed != nullptr) copy.release();
  return std::unique_ptr<T>(typed);
}

// A null pointer gives an empty vector whatever n says, so a missing buffer and a zero-length one
// compare equal here. Tests that need to tell them apart check the pointer itself.
Bytes Held(const uint8_t* p, size_t n) { return p != nullptr ? Bytes(p, p + n) : Bytes(); }

// ---- NV items

TEST(NvItem, ReadTakesExactlyTheItemId) {
  NvReadItemRequestData d(kWord, kToken, REQ_TYPE_NONE);
  // -1 marks an object that has taken no item yet, and each refused payload below must leave it
  // there.
  EXPECT_EQ(-1, d.GetNvItemID());
  // Five bytes, 34 12 00 00 09. A cut at 3 lacks the top byte of the id; all 5 hold a complete id
  // plus one more byte, so that refusal shows a longer payload is not simply truncated.
  const Bytes good = Stream().I32(0x1234).U8(9).bytes();
  for (size_t len : {0, 3, 5}) {
    Payload p(good, len);
    EXPECT_EQ(-1, d.encode(p.data(), p.len())) << len;
    EXPECT_EQ(-1, d.GetNvItemID());
  }
  // The length is the right one here, so the null pointer alone must cause the refusal.
  EXPECT_EQ(-1, d.encode(nullptr, 4));
  Payload p(Stream().I32(0x1234));
  ASSERT_EQ(0, d.encode(p.data(), p.len()));
  EXPECT_EQ(0x1234, d.GetNvItemID());
  EXPECT_EQ(0, d.m_nReserved);

  std::unique_ptr<NvReadItemRequestData> copy = CloneOf(d);
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ(0x1234, copy->GetNvItemID());
}

// The value text is the caller's pointer: at most 128 of its characters
// are read, so a value without a terminator in reach is still safe.
TEST(NvItem, WriteValueCutAt128) {
  struct Case {
    const char* name;
    std::string value;  // the caller's bytes, no terminator after them
    bool terminated;
    std::string stored;
  } cases[] = {
      {"short", "abc", true, "abc"},
      {"empty", "", true, ""},
      {"128 characters", std::string(128, 'v'), true, std::string(128, 'v')},
      {"200 characters", std::string(200, 'w'), true, std::string(128, 'w')},
      {"128 without terminator", std::string(128, 'x'), false, std::string(128, 'x')},
      {"stops at a NUL", std::string("ab\0cd", 5), true, "ab"},
  };
  for (const Case& c : cases) {
    // The text in a block of exactly its size (plus the terminator if any).
    const size_t n = c.value.size() + (c.terminated ? 1 : 0);
    // With no terminator the block is exactly 128 bytes, so reading a 129th character to look for
    // one would run past the heap block. The "empty" case still gets one byte, for its terminator.
    std::unique_ptr<char[]> text(new char[n]);
    memcpy(text.get(), c.value.data(), c.value.size());
    if (c.terminated) text[n - 1] = '\0';
    // The payload is this struct, not the text: encode reaches the text through in.value, so the
    // text block has to stay alive until encode returns.
    RIL_NvWriteItem in = {};
    in.itemId = 77;
    in.value = text.get();

    NvWriteItemRequestData d(kWord, kToken, REQ_TYPE_NONE);
    ASSERT_EQ(0, d.encode(reinterpret_cast<char*>(&in), sizeof(in))) << c.name;
    EXPECT_EQ(77, d.GetNvItemID());
    // Building a string from GetValue stops at the first NUL, so the 128-character cases also need
    // a terminator behind the stored text. For "ab\0cd" the result is "ab" and the length 2.
    EXPECT_EQ(c.stored, std::string(d.GetValue())) << c.name;
    EXPECT_EQ(static_cast<int>(c.stored.size()), d.GetValueLength()) << c.name;
    // The object must hold its own copy, because the caller's block is freed at the end of each
    // pass.
    EXPECT_NE(text.get(), d.GetValue());
  }
}

TEST(NvItem, WriteNullValueAndRefusals) {
  NvWriteItemRequestData d(kWord, kToken, REQ_TYPE_NONE);
  EXPECT_EQ(-1, d.GetNvItemID());
  EXPECT_EQ(0, d.GetValueLength());

  // The long text goes in first so that the shorter one that follows has something to leave
  // behind.
  char longText[] = "a value that fills more than the next one";
  RIL_NvWriteItem in = {};
  in.itemId = 5;
  in.value = longText;
  ASSERT_EQ(0, d.encode(reinterpret_cast<char*>(&in), sizeof(in)));
  char shortText[] = "xy";
  in.value = shortText;
  ASSERT_EQ(0, d.encode(reinterpret_cast<char*>(&in), sizeof(in)));
  EXPECT_STREQ("xy", d.GetValue());
  // "xy" fills indexes 0 and 1; from index 2 to the end the buffer must be zero, or the tail of
  // the longer text would still sit behind the terminator.
  for (size_t i = 2; i < sizeof(d.value); i++) ASSERT_EQ('\0', d.value[i]) << i;

  std::unique_ptr<NvWriteItemRequestData> copy = CloneOf(d);
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ(5, copy->GetNvItemID());
  EXPECT_STREQ("xy", copy->GetValue());
  EXPECT_EQ(2, copy->GetValueLength());

  // A null value is not an error: the item id is taken and the text becomes empty, replacing the
  // "xy" held before.
  in.itemId = 6;
  in.value = nullptr;
  ASSERT_EQ(0, d.encode(reinterpret_cast<char*>(&in), sizeof(in)));
  EXPECT_EQ(6, d.GetNvItemID());
  EXPECT_STREQ("", d.GetValue());

  // The input now differs from what is held in both id and text, so an id still at 6 after the
  // three refusals shows that none of them stored item 9.
  in.value = shortText;
  in.itemId = 9;
  EXPECT_EQ(-1, d.encode(nullptr, sizeof(in)));
  EXPECT_EQ(-1, d.encode(reinterpret_cast<char*>(&in), sizeof(in) - 1));
  EXPECT_EQ(-1, d.encode(reinterpret_cast<char*>(&in), sizeof(int)));
  EXPECT_EQ(6, d.GetNvItemID());
}

// ---- OEM message

struct OemCase {
  const char* name;
  const char* hex;
  // Every case encodes into a new object, so a refused row expects the initial state: message id
  // 0, length 0 and no data.
  int rc;
  int messageId;
  int dataLength;
  const char* dataHex;  // null: no data
};

// In 00050003aabbcc the head gives id 5 and length 3, and three bytes follow. 00017fffaabb
// declares 32767 bytes but carries two and is refused, whereas 00018000aa has the top bit of the
// length set and is accepted with length 0, its trailing byte ignored.
TEST(OemRequest, HeadAndData) {
  // Big-endian message id (2 bytes) and data length (2 bytes), then data.
  const OemCase cases[] = {
      {"three bytes", "00050003aabbcc", 0, 5, 3, "aabbcc"},
      {"bytes past the declared length", "01020002aabbcc", 0, 0x102, 2, "aabb"},
      {"no data", "ffff0000", 0, 0xffff, 0, nullptr},
      // a length negative as a 16-bit number means no data, and no length
      {"length 8000", "00018000aa", 0, 1, 0, nullptr},
      {"length ffff", "0001ffff", 0, 1, 0, nullptr},
      {"length 7fff short", "00017fffaabb", -1, 0, 0, nullptr},
      {"one byte short", "00050003aabb", -1, 0, 0, nullptr},
      {"head cut", "000500", -1, 0, 0, nullptr},
      {"one byte", "00", -1, 0, 0, nullptr},
      {"empty", "", -1, 0, 0, nullptr},
  };
  for (const OemCase& c : cases) {
    Payload p(test_util::FromHex(c.hex));
    OemRequestData d(kWord, kToken, REQ_TYPE_NONE);
    EXPECT_EQ(c.rc, d.encode(p.data(), p.len())) << c.name;
    EXPECT_EQ(c.messageId, d.messageId) << c.name;
    EXPECT_EQ(c.dataLength, d.dataLength) << c.name;
    if (c.dataHex == nullptr) {
      // The pointer is checked directly, since Held would turn a non-null pointer of length 0 into
      // the same empty vector as null.
      EXPECT_EQ(nullptr, d.data) << c.name;
    } else {
      EXPECT_EQ(test_util::FromHex(c.dataHex), Held(d.data, d.dataLength)) << c.name;
    }
  }
  OemRequestData d(kWord, kToken, REQ_TYPE_NONE);
  EXPECT_EQ(-1, d.encode(nullptr, 8));
}

// A refused payload leaves the message held; an accepted one replaces it.
TEST(OemRequest, RefusedKeepsAcceptedReplaces) {
  OemRequestData d(kWord, kToken, REQ_TYPE_NONE);
  Payload first(test_util::FromHex("00050003aabbcc"));
  ASSERT_EQ(0, d.encode(first.data(), first.len()));
  // Runs over lengths 0 to 6 of a seven-byte message. From 4 on the head is complete and reads id
  // 9 and length 3, but at most two data bytes are there, so encode must check the length before
  // it stores the new id or drops the old data.
  for (size_t len = 0; len < first.len(); len++) {
    Payload p(test_util::FromHex("00090003112233"), len);
    EXPECT_EQ(-1, d.encode(p.data(), p.len())) << len;
    EXPECT_EQ(5, d.messageId) << len;
    EXPECT_EQ(test_util::FromHex("aabbcc"), Held(d.data, d.dataLength)) << len;
  }
  std::unique_ptr<OemRequestData> copy = CloneOf(d);
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ(5, copy->messageId);
  EXPECT_EQ(3, copy->dataLength);
  EXPECT_NE(d.data, copy->data);
  EXPECT_EQ(test_util::FromHex("aabbcc"), Held(copy->data, copy->dataLength));

  // An accepted message without data must also clear the old buffer: the pointer becomes null and
  // the length 0, not the earlier three bytes under a new id.
  Payload second(test_util::FromHex("00060000"));
  ASSERT_EQ(0, d.encode(second.data(), second.len()));
  EXPECT_EQ(6, d.messageId);
  EXPECT_EQ(0, d.dataLength);
  EXPECT_EQ(nullptr, d.data);
  // Read again after the source has replaced its message, so a clone that shared the source's
  // buffer would show up here.
  EXPECT_EQ(test_util::FromHex("aabbcc"), Held(copy->data, copy->dataLength));

  // Cloning before any encode must cope with there being no data to copy.
  OemRequestData fresh(kWord, kToken, REQ_TYPE_NONE);
  std::unique_ptr<OemRequestData> blank = CloneOf(fresh);
  ASSERT_NE(nullptr, blank);
  EXPECT_EQ(nullptr, blank->data);
  EXPECT_EQ(0, blank->dataLength);
}

// ---- OEM hook

class OemHookTest : public test_util::VerboseLogTest {};

// Lays out the id at offset 0, the body length at 4 and the body from 8. bodyLength is written as
// given and not derived from body, which lets the tests declare more or fewer bytes than they
// supply.
Stream Hook(int32_t id, int32_t bodyLength, const Bytes& body) {
  Stream s;
  s.I32(id).I32(bodyLength);
  for (uint8_t b : body) s.U8(b);
  return s;
}

// A payload of 4 to 7 bytes has a request id but no complete body length, and is accepted with an
// empty body: 0c 00 00 00 05 00 gives request 12 and the stray 05 00 is not read as a length.
TEST_F(OemHookTest, RequestIdAndBody) {
  struct Case {
    const char* name;
    Bytes payload;
    int req;
    Bytes body;
  } cases[] = {
      {"empty body", Hook(7, 0, {}).bytes(), 7, {}},
      {"three bytes", Hook(0x1234, 3, {1, 2, 3}).bytes(), 0x1234, {1, 2, 3}},
      {"bytes past the body", Hook(9, 2, {1, 2, 3}).bytes(), 9, {1, 2}},
      {"request id alone", Stream().I32(11).bytes(), 11, {}},
      {"body length cut", Stream().I32(12).U8(5).U8(0).bytes(), 12, {}},
      {"largest request number", Hook(0xffffff, 1, {0xee}).bytes(), 0xffffff, {0xee}},
      {"request number 0", Hook(0, 0, {}).bytes(), 0, {}},
  };
  for (const Case& c : cases) {
    Payload p(c.payload);
    OemHookRawRequestData d(kWord, kToken, REQ_TYPE_NONE);
    ASSERT_EQ(0, d.encode(p.data(), p.len())) << c.name;
    EXPECT_EQ(c.req, d.GetReqId()) << c.name;
    // Only the request number comes from the payload; the HAL version set at construction has to
    // survive the change.
    EXPECT_EQ(HAL_VERSION_2_0, d.GetHalVer()) << c.name;
    EXPECT_EQ(c.body, Held(d.GetRawData(), d.GetRawDataLength())) << c.name;
    // The whole payload is retained, not just the declared part: "bytes past the body" keeps all
    // 11 bytes although its body is 2 long.
    EXPECT_EQ(c.payload.size(), d.payloadSize) << c.name;
    EXPECT_EQ(c.payload, Held(d.payloadCopy, d.payloadSize)) << c.name;
    EXPECT_NE(reinterpret_cast<uint8_t*>(p.data()), d.payloadCopy);
  }
}

// Refused: too short for a request id, a request id that is no request
// number, a body longer than the payload. Nothing changes, the request
// number included.
TEST_F(OemHookTest, RefusedPayloadChangesNothing) {
  struct Case {
    const char* name;
    Bytes payload;
    // The warning belongs to a body that does not fit, as with 8 + 5 = 13 bytes needed and 12
    // given. A missing, cut or out-of-range request id is refused without that line.
    bool logged;
  } cases[] = {
      {"no request id", {}, false},
      {"request id cut", {7, 0, 0}, false},
      {"body length 5 in 12 bytes", Hook(7, 5, {1, 2, 3, 4}).bytes(), true},
      {"body one byte short", Hook(7, 3, {1, 2}).bytes(), true},
      {"huge body length", Hook(7, -1, {1, 2}).bytes(), true},
      {"request id past 24 bits", Hook(0x1000000, 0, {}).bytes(), false},
      {"request id with a HAL version byte", Hook(0x16000007, 0, {}).bytes(), false},
      {"negative request id", Hook(-1, 0, {}).bytes(), false},
      {"smallest request id", Hook(INT_MIN, 0, {}).bytes(), false},
  };
  for (const Case& c : cases) {
    OemHookRawRequestData d(kWord, kToken, REQ_TYPE_NONE);
    Payload held(Hook(0x21, 2, {0xa, 0xb}));
    ASSERT_EQ(0, d.encode(held.data(), held.len()));
    Payload p(c.payload);
    // Cleared after the held payload went in, so that the check below sees only what the refused
    // payload logged.
    host_platform::ClearLogLines();
    EXPECT_EQ(-1, d.encode(p.data(), p.len())) << c.name;
    EXPECT_EQ(c.logged,
              test_util::Logged("[OemHookRawRequestData::encode] invalid OEM_HOOK payload length"))
        << c.name;
    EXPECT_EQ(0x21, d.GetReqId()) << c.name;
    EXPECT_EQ(HAL_VERSION_2_0, d.GetHalVer()) << c.name;
    EXPECT_EQ((Bytes{0xa, 0xb}), Held(d.GetRawData(), d.GetRawDataLength())) << c.name;
    EXPECT_EQ(Hook(0x21, 2, {0xa, 0xb}).bytes(), Held(d.payloadCopy, d.payloadSize)) << c.name;
  }
  // The same refusals on an object that never accepted a payload: it keeps the request number it
  // was built with and holds no payload copy.
  OemHookRawRequestData fresh(kWord, kToken, REQ_TYPE_NONE);
  EXPECT_EQ(-1, fresh.encode(nullptr, 8));
  Payload cut(Hook(7, 5, {1, 2, 3, 4}));
  EXPECT_EQ(-1, fresh.encode(cut.data(), cut.len()));
  EXPECT_EQ(0x3b, fresh.GetReqId());
  EXPECT_EQ(nullptr, fresh.payloadCopy);
  EXPECT_EQ(0u, fresh.payloadSize);
}

TEST_F(OemHookTest, LogLineIsAWarning) {
  OemHookRawRequestData d(kWord, kToken, REQ_TYPE_NONE);
  Payload p(Hook(7, 5, {1, 2, 3, 4}));
  EXPECT_EQ(-1, d.encode(p.data(), p.len()));
  auto lines = host_platform::LogLines();
  ASSERT_EQ(1u, lines.size());
  EXPECT_EQ("[OemHookRawRequestData::encode] invalid OEM_HOOK payload length", lines[0].text);
  EXPECT_EQ(ANDROID_LOG_WARN, lines[0].priority);
}

// Every prefix of a hook with a four-byte body.
TEST_F(OemHookTest, EveryPrefix) {
  const Bytes full = Hook(0x42, 4, {1, 2, 3, 4}).bytes();
  for (size_t len = 0; len <= full.size(); len++) {
    Payload p(full, len);
    OemHookRawRequestData d(kWord, kToken, REQ_TYPE_NONE);
    const int rc = d.encode(p.data(), p.len());
    // Acceptance does not simply grow with length. At 0 to 3 bytes the id is cut; at 4 to 7 there
    // is an id and no full body length, which passes; at 8 to 11 the length says 4 but fewer body
    // bytes follow, which fails; at 12 the hook is complete.
    const bool ok = (len >= 4 && len < 8) || len == full.size();
    EXPECT_EQ(ok ? 0 : -1, rc) << len;
    EXPECT_EQ(ok ? 0x42 : 0x3b, d.GetReqId()) << len;
    // Empty is expected for two reasons: the 4 to 7 byte prefixes carry no body, and the refused
    // ones leave the new object as it was.
    EXPECT_EQ(len == full.size() ? (Bytes{1, 2, 3, 4}) : Bytes(),
              Held(d.GetRawData(), d.GetRawDataLength()))
        << len;
  }
}

// A clone is an OEM hook object with the request number of its payload,
// the same HAL version, and copies of the payload and the body.
TEST_F(OemHookTest, CloneIsACopy) {
  // Version 2.2 differs from the 2.0 in kWord and 0x3b from the id in the payload, so the checks
  // below can tell a carried-over version and an updated request number from the defaults.
  OemHookRawRequestData d(MakeRequestWord(HAL_VERSION_2_2, 0x3b), kToken, REQ_TYPE_NONE);
  Payload p(Hook(0xabcdef, 3, {7, 8, 9}));
  ASSERT_EQ(0, d.encode(p.data(), p.len()));
  std::unique_ptr<OemHookRawRequestData> copy = CloneOf(d);
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ(HAL_VERSION_2_2, copy->GetHalVer());
  EXPECT_EQ(0xabcdef, copy->GetReqId());
  EXPECT_EQ((Bytes{7, 8, 9}), Held(copy->GetRawData(), copy->GetRawDataLength()));
  // Both objects are alive here, so different addresses mean separate storage for the body, and
  // likewise for the payload copy below.
  EXPECT_NE(d.GetRawData(), copy->GetRawData());
  EXPECT_EQ(Hook(0xabcdef, 3, {7, 8, 9}).bytes(), Held(copy->payloadCopy, copy->payloadSize));
  EXPECT_NE(d.payloadCopy, copy->payloadCopy);

  OemHookRawRequestData fresh(kWord, kToken, REQ_TYPE_NONE);
  std::unique_ptr<OemHookRawRequestData> blank = CloneOf(fresh);
  ASSERT_NE(nullptr, blank);
  EXPECT_EQ(nullptr, blank->payloadCopy);
  EXPECT_EQ(0u, blank->payloadSize);
  EXPECT_EQ(nullptr, blank->GetRawData());
}

// ---- OEM string

TEST(OemString, TerminatorWithinTheLength) {
  // Success does not imply a string: a block holding a single NUL returns 0 but leaves GetString
  // null, so users of the result need a null check even after encode succeeds.
  struct Case {
    const char* name;
    // Entries with a NUL inside are built with an explicit count, because constructing from the
    // literal alone would stop at the first NUL.
    std::string bytes;  // the whole block
    int rc;
    const char* text;  // null: no string held
  } cases[] = {
      {"two characters", std::string("hi\0", 3), 0, "hi"},
      {"five characters, no terminator", "abcde", -1, nullptr},
      {"empty text", std::string("\0", 1), 0, nullptr},
      {"text before a NUL", std::string("ab\0cd", 5), 0, "ab"},
      {"empty", "", -1, nullptr},
  };
  for (const Case& c : cases) {
    Payload p(Bytes(c.bytes.begin(), c.bytes.end()));
    OemStringRequestData d(kWord, kToken, REQ_TYPE_NONE);
    EXPECT_EQ(c.rc, d.encode(p.data(), p.len())) << c.name;
    if (c.text == nullptr) {
      EXPECT_EQ(nullptr, d.GetString()) << c.name;
    } else {
      EXPECT_STREQ(c.text, d.GetString()) << c.name;
    }
  }
  OemStringRequestData d(kWord, kToken, REQ_TYPE_NONE);
  EXPECT_EQ(-1, d.encode(nullptr, 4));
}

TEST(OemString, CloneIsACopy) {
  OemStringRequestData d(kWord, kToken, REQ_TYPE_NONE);
  Payload p(Bytes{'o', 'e', 'm', 0});
  ASSERT_EQ(0, d.encode(p.data(), p.len()));
  std::unique_ptr<OemStringRequestData> copy = CloneOf(d);
  ASSERT_NE(nullptr, copy);
  EXPECT_STREQ("oem", copy->GetString());
  EXPECT_NE(d.GetString(), copy->GetString());
  // The source must still hold its own text once the clone exists, so cloning copies the string
  // and does not take it over.
  EXPECT_STREQ("oem", d.GetString());

  // With no string held, the clone must carry the null over without trying to copy from it.
  OemStringRequestData fresh(kWord, kToken, REQ_TYPE_NONE);
  std::unique_ptr<OemStringRequestData> blank = CloneOf(fresh);
  ASSERT_NE(nullptr, blank);
  EXPECT_EQ(nullptr, blank->GetString());
}

}  // namespace
