// SIM toolkit data, the elementary file id list and the virtual SIM payloads.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "simdata.h"
#include "simdata_fixtures.h"
#include "test_util.h"

namespace {

using simdata_test::Encode;
using simdata_test::HeapPayload;
using simdata_test::RequestWord;
using simdata_test::Text;

// Checks that toolkit hex text becomes bytes, that the file id list keeps to its bounds, and that
// virtual SIM payloads store a length their data can back. Input goes through encode() or Parse(),
// and the results are read from public members. StkData reports missing input with 0 and keeps
// what it held, while the virtual SIM encoders can succeed and still hold no data. Copies are
// compared by content and, in several places, by address, because the objects must not share a
// buffer.
class SimStkTest : public test_util::VerboseLogTest {};

std::vector<unsigned char> Held(const StkData& stk) {
  // Null data gives an empty vector, the same as a length of 0, so tests that care about the
  // difference check m_pData themselves.
  if (stk.m_pData == nullptr) return {};
  return std::vector<unsigned char>(stk.m_pData, stk.m_pData + stk.m_nLength);
}

// ---- StkData

TEST_F(SimStkTest, HexTextBecomesBytes) {
  struct Case {
    const char* text;
    std::vector<unsigned char> bytes;
  };
  const Case cases[] = {
      // A BER-TLV head (tag D0, length 0A) and eight more bytes.
      {"D00A8202810190040102", {0xD0, 0x0A, 0x82, 0x02, 0x81, 0x01, 0x90, 0x04, 0x01, 0x02}},
      {"d00a8", {0xD0, 0x0A}},  // the odd trailing digit is dropped
      {"1G", {0x1F}},           // a non-hex character is the nibble F
      {"zz00", {0xFF, 0x00}},
      {"7", {}},  // one digit makes no byte
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    StringRequestData request(RequestWord(HAL_VERSION_1_6), nullptr, REQ_TYPE_NONE);
    ASSERT_EQ(0, request.encode(&text[0], sizeof(char*)));
    std::vector<char*> one = {&text[0]};
    StringsRequestData strings(RequestWord(HAL_VERSION_1_6), nullptr, REQ_TYPE_NONE);
    ASSERT_EQ(0, strings.encode(reinterpret_cast<char*>(one.data()), sizeof(char*)));

    host_platform::ClearLogLines();
    StkData a, b;
    EXPECT_EQ(1, a.Parse(&request)) << c.text;
    EXPECT_EQ(1, b.Parse(&strings)) << c.text;
    EXPECT_EQ(c.bytes, Held(a)) << c.text;
    EXPECT_EQ(c.bytes, Held(b)) << c.text;
    EXPECT_TRUE(
        test_util::Logged("StkData::Parse(), HexValue Length:" + std::to_string(c.bytes.size())));
  }
}

TEST_F(SimStkTest, MissingInputKeepsTheData) {
  StkData stk;
  const unsigned char bytes[] = {0x81, 0x03, 0x01};
  ASSERT_EQ(1, stk.Parse(bytes, 3));
  const std::vector<unsigned char> held = Held(stk);

  StringRequestData noString(RequestWord(HAL_VERSION_1_6), nullptr, REQ_TYPE_NONE);
  StringsRequestData noStrings(RequestWord(HAL_VERSION_1_6), nullptr, REQ_TYPE_NONE);
  std::vector<char*> emptyFirst = {Text(""), Text("D0")};
  StringsRequestData empty(RequestWord(HAL_VERSION_1_6), nullptr, REQ_TYPE_NONE);
  ASSERT_EQ(0, empty.encode(reinterpret_cast<char*>(emptyFirst.data()), 2 * sizeof(char*)));
  std::vector<char*> nullFirst = {nullptr};
  StringsRequestData null(RequestWord(HAL_VERSION_1_6), nullptr, REQ_TYPE_NONE);
  ASSERT_EQ(0, null.encode(reinterpret_cast<char*>(nullFirst.data()), sizeof(char*)));

  EXPECT_EQ(0, stk.Parse(static_cast<StringRequestData*>(nullptr)));
  EXPECT_EQ(0, stk.Parse(&noString));
  EXPECT_EQ(0, stk.Parse(static_cast<StringsRequestData*>(nullptr)));
  EXPECT_EQ(0, stk.Parse(&noStrings));
  EXPECT_EQ(0, stk.Parse(&empty));
  EXPECT_EQ(0, stk.Parse(&null));
  EXPECT_EQ(0, stk.Parse(nullptr, 3));
  EXPECT_EQ(0, stk.Parse(bytes, 0));
  EXPECT_EQ(0, stk.Parse(bytes, -1));  // a negative length is no data
  EXPECT_EQ(held, Held(stk));
}

TEST_F(SimStkTest, EraseAndCopies) {
  StkData stk;
  const unsigned char bytes[] = {0xD3, 0x07, 0x82, 0x02, 0x83, 0x81, 0x8E};
  ASSERT_EQ(1, stk.Parse(bytes, sizeof(bytes)));
  StkData copy(stk);
  // Different addresses show that the copy has a buffer of its own; a shared one would be released
  // twice.
  EXPECT_NE(stk.m_pData, copy.m_pData);
  EXPECT_EQ(Held(stk), Held(copy));
  StkData assigned;
  assigned = copy;
  EXPECT_EQ(Held(stk), Held(assigned));

  // No length stays beside the released data.
  stk.Erase();
  EXPECT_EQ(nullptr, stk.m_pData);
  EXPECT_EQ(0, stk.m_nLength);
  // The target still holds seven bytes here, so assigning from an erased object has to drop them
  // and their length.
  assigned = stk;
  EXPECT_EQ(0, assigned.m_nLength);
  // The source was erased earlier, so these bytes survive only in a buffer the copy owns.
  EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + sizeof(bytes)), Held(copy));
}

// ---- StkEfidList

TEST_F(SimStkTest, EfidListBounds) {
  // A capacity of 3 allows the indexes 0 to 2, so 3 and -1 are the nearest ones that must be
  // refused.
  StkEfidList list(3);
  // Ids never set read 0 (the array would otherwise hold whatever the heap had).
  for (int i = 0; i < 3; i++) EXPECT_EQ(0u, list.GetAt(i)) << i;
  EXPECT_TRUE(list.Insert(0, 0x6F07));
  EXPECT_TRUE(list.Insert(2, 0x6F46));
  EXPECT_FALSE(list.Insert(3, 0x6FAD));
  EXPECT_FALSE(list.Insert(-1, 0x6FAD));
  EXPECT_EQ(0x6F07u, list.GetAt(0));
  // An unset slot and an index out of range both read 0, so the value alone does not tell a caller
  // which it was.
  EXPECT_EQ(0u, list.GetAt(1));
  EXPECT_EQ(0x6F46u, list.GetAt(2));
  EXPECT_EQ(0u, list.GetAt(3));
  EXPECT_EQ(0u, list.GetAt(-1));

  StkEfidList copy(list);
  EXPECT_NE(list.m_pEfids, copy.m_pEfids);
  EXPECT_EQ(0x6F46u, copy.GetAt(2));
  // Starts smaller than its source. Assignment has to take over the capacity of 3 along with the
  // ids, or the one at index 2 would have no place.
  StkEfidList assigned(1);
  assigned = copy;
  EXPECT_EQ(3, assigned.m_nCapacity);
  EXPECT_EQ(0x6F07u, assigned.GetAt(0));

  // A negative capacity becomes 0, which leaves no valid index, not even 0.
  StkEfidList none(-5);
  EXPECT_EQ(0, none.m_nCapacity);
  EXPECT_FALSE(none.Insert(0, 1));
  EXPECT_EQ(0u, none.GetAt(0));
}

// ---- VsimOperationData

TEST_F(SimStkTest, VsimKeepsTheDataText) {
  struct Case {
    const char* name;
    const char* text;
    int dataLength;
    int wantLength;
  };
  const Case cases[] = {
      {"counted", "0A0B0C", 6, 6},
      {"counts less", "0A0B0C", 4, 4},
      // The stored length never runs past the text it came with.
      {"counts more", "0A0B0C", 100, 6},
      {"negative", "0A0B0C", -2, 0},
      {"no text", nullptr, 12, 0},
      {"empty text", "", 12, 0},
  };
  for (const Case& c : cases) {
    host_platform::ClearLogLines();
    VsimOperationData vsim(RequestWord(HAL_VERSION_1_6), nullptr, REQ_TYPE_NONE);
    std::string text = c.text != nullptr ? c.text : "";
    RIL_VsimOperationEvent in = {5, 2, -1, c.dataLength, c.text != nullptr ? &text[0] : nullptr};
    ASSERT_EQ(0, Encode(vsim, in)) << c.name;
    text.assign(text.size(), '#');
    EXPECT_EQ(5, vsim.m_nTransactionId);
    EXPECT_EQ(2, vsim.m_nEventId);
    EXPECT_EQ(-1, vsim.m_nResult);
    EXPECT_EQ(c.wantLength, vsim.m_nDataLength) << c.name;
    if (c.text != nullptr) {
      EXPECT_STREQ(c.text, vsim.m_pData) << c.name;
    } else {
      EXPECT_EQ(nullptr, vsim.m_pData) << c.name;
    }
    EXPECT_TRUE(
        test_util::Logged("VsimOperationData::encode() tid(5), eventid(2), result(-1), "
                          "datalen(" +
                          std::to_string(c.dataLength) + ")"))
        << c.name;
  }
}

// The extended form keeps its bytes only when the header counts exactly
// what follows; otherwise it holds no data and says so with length 0.
TEST_F(SimStkTest, VsimExtTakesTheBytesAfterItsHeader) {
  struct Case {
    int dataLength;
    size_t extra;  // bytes after the header
    bool kept;
  };
  const Case cases[] = {
      {10, 10, true}, {10, 9, false}, {10, 11, false}, {0, 0, false}, {-1, 0, false}, {1, 1, true},
  };
  for (const Case& c : cases) {
    RIL_VsimOperationEventExt header = {9, 3, 0, c.dataLength};
    std::vector<char> bytes(sizeof(header) + c.extra);
    memcpy(bytes.data(), &header, sizeof(header));
    for (size_t i = 0; i < c.extra; i++) bytes[sizeof(header) + i] = static_cast<char>(i);
    HeapPayload payload(bytes);
    VsimOperationDataExt vsim(RequestWord(HAL_VERSION_1_6), nullptr, REQ_TYPE_NONE);
    const std::string label = std::to_string(c.dataLength) + "/" + std::to_string(c.extra);
    ASSERT_EQ(0, vsim.encode(payload.data(), payload.size())) << label;
    EXPECT_EQ(9, vsim.m_nTransactionId);
    EXPECT_EQ(3, vsim.m_nEventId);
    if (c.kept) {
      EXPECT_EQ(c.dataLength, vsim.m_nDataLength) << label;
      ASSERT_NE(nullptr, vsim.m_pData) << label;
      EXPECT_EQ(0, memcmp(bytes.data() + sizeof(header), vsim.m_pData, c.extra)) << label;
      EXPECT_EQ(0, vsim.m_pData[c.extra]) << label;  // NUL-terminated
    } else {
      EXPECT_EQ(0, vsim.m_nDataLength) << label;
      EXPECT_EQ(nullptr, vsim.m_pData) << label;
    }
  }
  VsimOperationDataExt vsim(RequestWord(HAL_VERSION_1_6), nullptr, REQ_TYPE_NONE);
  RIL_VsimOperationEventExt header = {1, 1, 1, 0};
  EXPECT_EQ(-1, Encode(vsim, header, sizeof(header) - 1));
  EXPECT_EQ(-1, vsim.encode(nullptr, 16));
}

TEST_F(SimStkTest, VsimClonesKeepTheirForm) {
  VsimOperationDataExt ext(MakeRequestWord(0x16, 0x7a), nullptr, REQ_TYPE_NONE);
  std::vector<char> bytes(sizeof(RIL_VsimOperationEventExt) + 4);
  RIL_VsimOperationEventExt header = {1, 2, 3, 4};
  memcpy(bytes.data(), &header, sizeof(header));
  const char data[4] = {'a', 0, 'b', 0};  // bytes, NULs included
  memcpy(bytes.data() + sizeof(header), data, 4);
  HeapPayload payload(bytes);
  ASSERT_EQ(0, ext.encode(payload.data(), payload.size()));

  std::unique_ptr<RequestData> clone(ext.Clone());
  auto* copy = test_util::As<VsimOperationDataExt>(clone.get());
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ(0x7a, copy->GetReqId());
  EXPECT_EQ(4, copy->m_nDataLength);
  ASSERT_NE(nullptr, copy->m_pData);
  EXPECT_NE(ext.m_pData, copy->m_pData);
  EXPECT_EQ(0, memcmp(data, copy->m_pData, 4));

  VsimOperationData text(RequestWord(HAL_VERSION_1_6), nullptr, REQ_TYPE_NONE);
  RIL_VsimOperationEvent in = {1, 1, 1, 2, Text("ABCDEF")};
  ASSERT_EQ(0, Encode(text, in));
  VsimOperationData textCopy(text);
  EXPECT_STREQ("ABCDEF", textCopy.m_pData);  // the whole text, not what is counted
  EXPECT_EQ(2, textCopy.m_nDataLength);
  VsimOperationData assigned(RequestWord(HAL_VERSION_1_4), nullptr, REQ_TYPE_NONE);
  assigned = *copy;
  EXPECT_EQ(0, memcmp(data, assigned.m_pData, 4));
  EXPECT_EQ(4, assigned.m_nDataLength);
}

}  // namespace
