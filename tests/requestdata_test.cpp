#include "requestdata.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "test_util.h"

namespace {

// What GetInt() returns when nothing is stored or the index is out of range. A real payload int
// with this value would look the same.
const int kNoValue = 0x7fffffff;
// Only compared, never dereferenced. It is non-null so that a dropped token differs from the
// default nullptr.
void* const kToken = reinterpret_cast<void*>(0x1234);
const ReqType kType = static_cast<ReqType>(7);

// Native-endian ints as the caller's payload bytes.
std::vector<char> Bytes(std::initializer_list<int> values) {
  std::vector<char> out;
  for (int v : values) {
    char b[sizeof(int)];
    memcpy(b, &v, sizeof(int));
    out.insert(out.end(), b, b + sizeof(int));
  }
  return out;
}

// Compares the header alone; payloads are left to the caller, since the base type has no getter
// for them.
void ExpectSameHeader(const RequestData& a, const RequestData& b) {
  EXPECT_EQ(a.GetHalVer(), b.GetHalVer());
  EXPECT_EQ(a.GetReqId(), b.GetReqId());
  EXPECT_EQ(a.GetToken(), b.GetToken());
  EXPECT_EQ(a.GetRequestType(), b.GetRequestType());
}

// The top 8 bits hold the version and the low 24 the request: 0x15000071 splits into 0x15 and
// 0x71.
TEST(RequestWord, SplitsVersionAndRequest) {
  struct Case {
    unsigned int word;
    int halVer;
    int req;
  } cases[] = {
      {0x15000071u, 0x15, 0x71},
      {0xff000000u, 0xff, 0},  // unsigned shift: not -1
      {0x16ffffffu, 0x16, 0xffffff},
      {0x00000001u, 0, 1},
  };
  for (const Case& c : cases) {
    RequestData r(static_cast<int>(c.word), kToken, kType);
    EXPECT_EQ(c.halVer, r.GetHalVer()) << std::hex << c.word;
    EXPECT_EQ(c.req, r.GetReqId()) << std::hex << c.word;
    EXPECT_EQ(kToken, r.GetToken());
    EXPECT_EQ(kType, r.GetRequestType());
  }
  // The reverse direction: 0x21 moves up 24 bits and 5 fills the low part, giving 0x21000005.
  EXPECT_EQ(static_cast<int>(0x21000005u), MakeRequestWord(0x21, 5));
}

TEST(RequestData, DefaultAndBase) {
  RequestData r;
  EXPECT_EQ(0x10, r.GetHalVer());
  // No packed word can yield -1, because its low 24 bits only give 0 to 0xffffff. The default
  // therefore stays distinct from real requests.
  EXPECT_EQ(-1, r.GetReqId());
  EXPECT_EQ(nullptr, r.GetToken());
  EXPECT_EQ(0, r.GetRequestType());
  char byte = 1;
  EXPECT_EQ(0, r.encode(&byte, 1));

  // Version 0xff sets the word's sign bit, so a copy that handled the word as signed would report
  // -1 instead of 255.
  std::unique_ptr<RequestData> base(new RequestData(MakeRequestWord(0xff, 9), kToken, kType));
  std::unique_ptr<RequestData> copy(base->Clone());
  ExpectSameHeader(*base, *copy);
  EXPECT_EQ(0xff, copy->GetHalVer());
}

TEST(IntRequestData, Encode) {
  IntRequestData r(MakeRequestWord(0x15, 1), kToken, kType);
  EXPECT_EQ(kNoValue, r.GetInt());
  std::vector<char> two = Bytes({5, 6});
  // Exactly one int is accepted: 8 bytes are refused as firmly as 3, rather than taking the first
  // int.
  EXPECT_EQ(-1, r.encode(two.data(), 8));
  EXPECT_EQ(-1, r.encode(nullptr, 4));
  EXPECT_EQ(-1, r.encode(two.data(), 3));
  // A refused encode leaves the stored value as it was.
  EXPECT_EQ(kNoValue, r.GetInt());
  std::vector<char> one = Bytes({-42});
  EXPECT_EQ(0, r.encode(one.data(), 4));
  EXPECT_EQ(-42, r.GetInt());

  std::unique_ptr<RequestData> copy(r.Clone());
  ExpectSameHeader(r, *copy);
  EXPECT_EQ(-42, static_cast<IntRequestData*>(copy.get())->GetInt());
}

TEST(IntsRequestData, RejectsBadLengths) {
  std::vector<char> payload = Bytes({1, 2});
  // The length must be a non-zero multiple of the int size. With 6 bytes the first int is
  // complete, yet the whole payload is refused and nothing is kept.
  for (unsigned int len : {0u, 1u, 3u, 6u, 7u}) {
    IntsRequestData r(0, nullptr, REQ_TYPE_NONE);
    EXPECT_EQ(-1, r.encode(payload.data(), len)) << len;
    EXPECT_EQ(0, r.GetIntCount());
    EXPECT_EQ(kNoValue, r.GetInt(0));
  }
  IntsRequestData r(0, nullptr, REQ_TYPE_NONE);
  EXPECT_EQ(-1, r.encode(nullptr, 8));
  EXPECT_EQ(0, r.GetIntCount());
}

TEST(IntsRequestData, CopiesAndIndexes) {
  auto payload = std::make_unique<std::vector<char>>(Bytes({10, 20, 30}));
  IntsRequestData r(MakeRequestWord(0x16, 3), kToken, kType);
  ASSERT_EQ(0, r.encode(payload->data(), 12));
  payload.reset();  // the caller's buffer may go at once
  EXPECT_EQ(3, r.GetIntCount());
  EXPECT_EQ(10, r.GetInt(0));
  EXPECT_EQ(30, r.GetInt(2));
  // 12 bytes make 3 ints, so the valid indexes are 0 to 2; both neighbours of that range give the
  // marker value.
  EXPECT_EQ(kNoValue, r.GetInt(3));
  EXPECT_EQ(kNoValue, r.GetInt(-1));

  std::unique_ptr<IntsRequestData> copy(static_cast<IntsRequestData*>(r.Clone()));
  ExpectSameHeader(r, *copy);
  ASSERT_EQ(3, copy->GetIntCount());
  // The clone needs its own array, or destroying one object would leave the other with a dangling
  // pointer.
  EXPECT_NE(r.m_pInts, copy->m_pInts);
  EXPECT_EQ(20, copy->GetInt(1));

  IntsRequestData empty(0, nullptr, REQ_TYPE_NONE);
  std::unique_ptr<IntsRequestData> emptyCopy(static_cast<IntsRequestData*>(empty.Clone()));
  EXPECT_EQ(0, emptyCopy->GetIntCount());
  EXPECT_EQ(kNoValue, emptyCopy->GetInt(0));
}

TEST(StringRequestData, EncodeAndClone) {
  StringRequestData r(MakeRequestWord(0x14, 2), kToken, kType);
  char empty[] = "";
  EXPECT_EQ(0, r.encode(empty, 1));
  EXPECT_EQ(nullptr, r.GetString());  // not an empty string
  // Null input counts as success here, unlike in the int holders, and leaves the string null.
  EXPECT_EQ(0, r.encode(nullptr, 4));
  EXPECT_EQ(nullptr, r.GetString());

  // The length comes from the terminator: the classic interface passes a
  // pointer's size as datalen.
  std::string text = "internet.example";
  std::vector<char> buf(text.begin(), text.end());
  buf.push_back('\0');
  // With 8-byte pointers the length passed is 8, but the text has 16 characters. Copying by length
  // would keep just "internet".
  EXPECT_EQ(0, r.encode(buf.data(), sizeof(char*)));
  // This overwrites the terminator too, so a holder that had kept the caller's pointer could not
  // pass the next check.
  std::fill(buf.begin(), buf.end(), 'x');
  EXPECT_STREQ("internet.example", r.GetString());

  std::unique_ptr<StringRequestData> copy(static_cast<StringRequestData*>(r.Clone()));
  ExpectSameHeader(r, *copy);
  EXPECT_STREQ(r.GetString(), copy->GetString());
  EXPECT_NE(r.GetString(), copy->GetString());
  copy.reset();
  EXPECT_STREQ("internet.example", r.GetString());
}

TEST(StringsRequestData, Counts) {
  char a[] = "alpha";
  char b[] = "beta";
  // The null in the middle must still count as an entry: three pointers give 3, not 2.
  char* arr[] = {a, nullptr, b};
  char* raw = reinterpret_cast<char*>(arr);
  const unsigned int p = sizeof(char*);

  struct Case {
    unsigned int datalen;
    int count;
  } cases[] = {
      {0, -1},         // nothing stored
      {2, 0},          // shorter than one pointer: empty but present
      {2 * p + 1, 2},  // a remainder is ignored
      {3 * p, 3},
  };
  // The count is datalen divided by the pointer size, rounded down: with 8-byte pointers, 17 bytes
  // give 2. Zero length is special and leaves the count at -1, the never-filled state.
  for (const Case& c : cases) {
    StringsRequestData r(0, nullptr, REQ_TYPE_NONE);
    EXPECT_EQ(0, r.encode(raw, c.datalen));
    EXPECT_EQ(c.count, r.GetStringCount()) << c.datalen;
    EXPECT_EQ(c.count > 0, r.GetString(0) != nullptr);
    // Probes the first index past the end, or index 0 when there are no entries.
    EXPECT_EQ(nullptr, r.GetString(c.count > 0 ? c.count : 0));
    EXPECT_EQ(nullptr, r.GetString(-1));
  }

  StringsRequestData r(0, nullptr, REQ_TYPE_NONE);
  EXPECT_EQ(0, r.encode(nullptr, 8));
  EXPECT_EQ(-1, r.GetStringCount());
}

TEST(StringsRequestData, NullEntriesAndDeepCopies) {
  std::string s0 = "one", s2 = "three";
  std::vector<char*> arr = {&s0[0], nullptr, &s2[0]};
  StringsRequestData r(MakeRequestWord(0x20, 0x71), kToken, kType);
  ASSERT_EQ(0, r.encode(reinterpret_cast<char*>(arr.data()),
                        static_cast<unsigned int>(arr.size() * sizeof(char*))));
  // Overwrites the text in place, then drops the pointer array. The reads below hold only if
  // encode() copied both levels.
  s0 = "XXX";
  arr.clear();
  ASSERT_EQ(3, r.GetStringCount());
  EXPECT_STREQ("one", r.GetString(0));
  EXPECT_EQ(nullptr, r.GetString(1));
  EXPECT_STREQ("three", r.GetString(2));

  // Cloning through the base pointer shows that the call is virtual; the downcast is valid only if
  // the result really is a StringsRequestData.
  RequestData* base = &r;
  std::unique_ptr<StringsRequestData> copy(static_cast<StringsRequestData*>(base->Clone()));
  ExpectSameHeader(r, *copy);
  ASSERT_EQ(3, copy->GetStringCount());
  EXPECT_NE(r.GetString(0), copy->GetString(0));
  EXPECT_STREQ("one", copy->GetString(0));
  EXPECT_EQ(nullptr, copy->GetString(1));
  EXPECT_STREQ("three", copy->GetString(2));
}

// Never filled (-1) and filled with no entries (0) are separate states, and a clone must not merge
// them.
TEST(StringsRequestData, CloneKeepsFillState) {
  StringsRequestData never(0, nullptr, REQ_TYPE_NONE);
  std::unique_ptr<StringsRequestData> c1(static_cast<StringsRequestData*>(never.Clone()));
  EXPECT_EQ(-1, c1->GetStringCount());

  char* arr[] = {nullptr};
  StringsRequestData empty(0, nullptr, REQ_TYPE_NONE);
  ASSERT_EQ(0, empty.encode(reinterpret_cast<char*>(arr), 2));
  std::unique_ptr<StringsRequestData> c2(static_cast<StringsRequestData*>(empty.Clone()));
  EXPECT_EQ(0, c2->GetStringCount());
  EXPECT_EQ(nullptr, c2->GetString(0));
}

TEST(RawRequestData, EncodeAndClone) {
  RawRequestData never(0, nullptr, REQ_TYPE_NONE);
  EXPECT_EQ(0, never.encode(nullptr, 5));
  // With length 0 a non-null pointer also stores nothing, so the result is null data rather than
  // an empty block.
  EXPECT_EQ(0, never.encode(reinterpret_cast<char*>(&never), 0));
  EXPECT_EQ(nullptr, never.GetRawData());
  EXPECT_EQ(0, never.GetRawDataLength());
  std::unique_ptr<RawRequestData> emptyCopy(static_cast<RawRequestData*>(never.Clone()));
  EXPECT_EQ(nullptr, emptyCopy->GetRawData());
  EXPECT_EQ(0, emptyCopy->GetRawDataLength());

  // The zero byte in the middle catches copying that stops at a terminator, which would keep 2 of
  // the 5 bytes.
  auto bytes = std::make_unique<std::vector<char>>(std::vector<char>{1, 2, 0, 4, 5});
  auto* r = new RawRequestData(MakeRequestWord(0x22, 0x10), kToken, kType);
  ASSERT_EQ(0, r->encode(bytes->data(), 5));
  bytes.reset();
  ASSERT_EQ(5, r->GetRawDataLength());
  EXPECT_EQ(0, memcmp(r->GetRawData(), "\x01\x02\x00\x04\x05", 5));

  RequestData* copy = r->Clone();
  ExpectSameHeader(*r, *copy);
  // Needs a virtual destructor in the base. The clone is read afterwards, so it may not share the
  // source's bytes.
  delete static_cast<RequestData*>(r);  // delete the source through the base
  auto* rawCopy = static_cast<RawRequestData*>(copy);
  ASSERT_EQ(5, rawCopy->GetRawDataLength());
  EXPECT_EQ(0, memcmp(rawCopy->GetRawData(), "\x01\x02\x00\x04\x05", 5));
  delete copy;
}

// A subclass without its own Clone yields the nearest base's copy.
class RawChild : public RawRequestData {
 public:
  using RawRequestData::RawRequestData;
  // Not carried into a clone, because the inherited Clone() builds a RawRequestData, which has no
  // such field.
  int extra = 9;
};
// Its nearest base is RequestData itself, so a clone holds the header and nothing else.
class BareChild : public RequestData {
 public:
  using RequestData::RequestData;
};

TEST(Clone, NearestBaseDecidesTheType) {
  char bytes[] = {7, 8};
  RawChild raw(MakeRequestWord(0x15, 4), kToken, kType);
  ASSERT_EQ(0, raw.encode(bytes, 2));
  std::unique_ptr<RequestData> c(raw.Clone());
  EXPECT_EQ(nullptr, test_util::As<RawChild>(c.get()));
  auto* rc = test_util::As<RawRequestData>(c.get());
  ASSERT_NE(nullptr, rc);
  EXPECT_EQ(2, rc->GetRawDataLength());

  BareChild bare(MakeRequestWord(0x15, 4), kToken, kType);
  std::unique_ptr<RequestData> b(bare.Clone());
  EXPECT_EQ(nullptr, test_util::As<BareChild>(b.get()));
  ExpectSameHeader(bare, *b);
}

}  // namespace
