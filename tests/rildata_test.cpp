#include "rildata.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace {

TEST(RilDataString, SetAndLength) {
  RilDataString s("abc");
  EXPECT_STREQ("abc", static_cast<char*>(s.GetData()));
  // Three characters plus the terminator.
  EXPECT_EQ(4, s.GetDataLength());
  // Starting from "before" shows that empty and null text clear an earlier value instead of
  // leaving it in place.
  for (const char* empty : {"", static_cast<const char*>(nullptr)}) {
    RilDataString t("before");
    EXPECT_TRUE(t.SetString(empty));
    EXPECT_EQ(nullptr, t.GetData());
    EXPECT_EQ(0, t.GetDataLength());
  }
  // The longest decimal an int can give: 11 characters with the sign, 12 with the terminator. It
  // also has no positive counterpart, so simply negating it would overflow.
  EXPECT_TRUE(s.SetString(INT_MIN));
  EXPECT_STREQ("-2147483648", s.GetString());
  EXPECT_EQ(12, s.GetDataLength());

  RilData* base = &s;
  std::unique_ptr<RilData> copy(base->Clone());
  EXPECT_STREQ("-2147483648", static_cast<char*>(copy->GetData()));
  EXPECT_NE(s.GetData(), copy->GetData());
  EXPECT_EQ(12, copy->GetDataLength());
  // An empty holder still clones to a real object, just one with null data.
  RilDataString none;
  std::unique_ptr<RilData> noneCopy(none.Clone());
  EXPECT_EQ(nullptr, noneCopy->GetData());
}

// A container set from what it holds keeps that value: the copy is made
// before the held storage goes.
TEST(RilData, SetFromWhatItHolds) {
  RilDataString s("abc");
  EXPECT_TRUE(s.SetString(s.GetString()));
  EXPECT_STREQ("abc", s.GetString());
  EXPECT_EQ(4, s.GetDataLength());

  RilDataStrings strings(1);
  strings.SetString(0, "abcdef");
  EXPECT_TRUE(strings.SetString(0, strings.GetString(0), 3));
  EXPECT_STREQ("abc", strings.GetString(0));

  const char bytes[] = {1, 2, 3};
  RilDataRaw raw(bytes, 3);
  EXPECT_TRUE(raw.SetData(static_cast<unsigned char*>(raw.GetData()) + 1, 2));
  ASSERT_EQ(2, raw.GetDataLength());
  EXPECT_EQ(0, memcmp(bytes + 1, raw.GetData(), 2));
}

TEST(RilDataStrings, IndexesAndLength) {
  RilDataStrings s(3);
  EXPECT_TRUE(s.SetString(1, "x"));
  // The length measures the pointer array, not the text: 3 slots make 24 bytes with 8-byte
  // pointers, even though two are null.
  EXPECT_EQ(3 * static_cast<int>(sizeof(char*)), s.GetDataLength());
  EXPECT_EQ(nullptr, s.GetString(0));
  EXPECT_STREQ("x", s.GetString(1));
  EXPECT_EQ(nullptr, s.GetString(2));
  EXPECT_EQ(nullptr, s.GetString(3));
  EXPECT_EQ(nullptr, s.GetString(-1));
  // The count is fixed at construction; setting outside it fails and does not grow the array.
  EXPECT_FALSE(s.SetString(3, "y"));
  EXPECT_FALSE(s.SetString(-1, "y"));

  // The third argument is an upper limit: 3 cuts "abcdef" to "abc", while 5 on "ab" stops at the
  // terminator.
  EXPECT_TRUE(s.SetString(0, "abcdef", 3));
  EXPECT_STREQ("abc", s.GetString(0));
  EXPECT_TRUE(s.SetString(0, "ab", 5));
  EXPECT_STREQ("ab", s.GetString(0));
  EXPECT_TRUE(s.SetString(0, "ab", INT_MAX));  // sized by the text, not by n
  EXPECT_STREQ("ab", s.GetString(0));
  // A limit of 0 leaves no text, so the slot becomes null just as it does for "".
  EXPECT_TRUE(s.SetString(0, "ab", 0));
  EXPECT_EQ(nullptr, s.GetString(0));
  EXPECT_TRUE(s.SetString(1, ""));
  EXPECT_EQ(nullptr, s.GetString(1));

  RilDataStrings one(1);
  EXPECT_TRUE(one.SetString(0, 123456789));
  EXPECT_STREQ("123456789", one.GetString(0));
  EXPECT_TRUE(one.SetString(0, INT_MIN));
  EXPECT_STREQ("-2147483648", one.GetString(0));

  // A negative count acts like zero, leaving no array and no valid slot.
  for (int count : {0, -1}) {
    RilDataStrings empty(count);
    EXPECT_EQ(nullptr, empty.GetData());
    EXPECT_EQ(0, empty.GetDataLength());
    EXPECT_FALSE(empty.SetString(0, "a"));
  }
}

TEST(RilDataStrings, Equality) {
  RilDataStrings a(2), b(2), c(3);
  a.SetString(1, "a");
  // Slot 0 was never set in a but is set to empty text in b; the two must still compare equal.
  b.SetString(0, "");
  b.SetString(1, "a");
  EXPECT_TRUE(a == b);  // null equals empty
  c.SetString(1, "a");
  EXPECT_FALSE(a == c);
  b.SetString(0, "z");
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(RilDataStrings() == RilDataStrings(0));
}

TEST(RilDataStrings, CopyMoveClone) {
  RilDataStrings src(2);
  src.SetString(0, "first");
  RilDataStrings copy(src);
  EXPECT_TRUE(copy == src);
  EXPECT_NE(src.GetString(0), copy.GetString(0));
  EXPECT_EQ(nullptr, copy.GetString(1));

  // The target starts larger and filled, so assignment has to replace the count as well as the
  // text: 5 slots become 2.
  RilDataStrings assigned(5);
  assigned.SetString(4, "old");
  assigned = src;
  EXPECT_EQ(2, assigned.GetCount());
  EXPECT_STREQ("first", assigned.GetString(0));
  // Source and target are now one object. Freeing the old text before copying would destroy the
  // very text to be copied.
  RilDataStrings& alias = assigned;
  assigned = alias;  // self-assignment keeps the content
  EXPECT_STREQ("first", assigned.GetString(0));

  RilDataStrings moved(std::move(copy));
  // A moved-from holder must be empty, or two destructors would free the same strings.
  EXPECT_EQ(0, copy.GetCount());
  EXPECT_EQ(nullptr, copy.GetData());
  EXPECT_STREQ("first", moved.GetString(0));
  RilDataStrings target(1);
  target.SetString(0, "gone");
  target = std::move(moved);
  EXPECT_EQ(0, moved.GetCount());
  EXPECT_STREQ("first", target.GetString(0));

  auto* heapSrc = new RilDataStrings(src);
  std::unique_ptr<RilData> clone(heapSrc->Clone());
  // Deleting the source through its base before reading the clone proves that neither the array
  // nor the text is shared.
  delete static_cast<RilData*>(heapSrc);
  auto* cs = static_cast<RilDataStrings*>(clone.get());
  EXPECT_STREQ("first", cs->GetString(0));
  EXPECT_EQ(2 * static_cast<int>(sizeof(char*)), clone->GetDataLength());
}

TEST(RilDataInts, Shapes) {
  RilDataInts none({});
  EXPECT_EQ(0, none.GetCount());
  EXPECT_EQ(0, none.GetDataLength());
  for (int count : {0, -1}) {
    RilDataInts empty(count);
    EXPECT_EQ(nullptr, empty.GetData());
    EXPECT_EQ(0, empty.GetDataLength());
    EXPECT_FALSE(empty.SetInt(0, 1));
  }
  RilDataInts zeros(3);
  // Ints created by count start at zero, unlike the marker value returned for a bad index.
  EXPECT_EQ(0, zeros.GetInt(2));
  EXPECT_TRUE(zeros.SetInt(2, -7));
  EXPECT_FALSE(zeros.SetInt(3, 1));
  EXPECT_EQ(0x7fffffff, zeros.GetInt(3));
  EXPECT_EQ(0x7fffffff, zeros.GetInt(-1));
  EXPECT_EQ(12, zeros.GetDataLength());

  RilDataInts values{4, 5, 6};
  std::unique_ptr<RilData> clone(values.Clone());
  auto* ci = static_cast<RilDataInts*>(clone.get());
  // Separate storage with equal bytes; the later change of the source to 99 must leave the clone's
  // 4 alone.
  EXPECT_NE(values.GetData(), ci->GetData());
  EXPECT_EQ(0, memcmp(values.GetData(), ci->GetData(), 12));
  values.SetInt(0, 99);
  EXPECT_EQ(4, ci->GetInt(0));
}

TEST(RilDataRaw, Shapes) {
  const char bytes[] = {1, 2, 3};
  // Either a null pointer or a zero length is enough to make the holder empty, whatever the other
  // argument says.
  RilDataRaw none(nullptr, 5), zero(bytes, 0);
  EXPECT_EQ(nullptr, none.GetData());
  EXPECT_EQ(0, none.GetDataLength());
  EXPECT_EQ(nullptr, zero.GetData());
  RilDataRaw raw(bytes, 3);
  EXPECT_EQ(3, raw.GetDataLength());
  std::unique_ptr<RilData> clone(raw.Clone());
  // Clears the source after cloning, so the checks on the clone rely on its own 3 bytes.
  EXPECT_TRUE(raw.SetData(nullptr, 0));
  EXPECT_EQ(nullptr, raw.GetData());
  EXPECT_EQ(0, raw.GetDataLength());
  ASSERT_EQ(3, clone->GetDataLength());
  EXPECT_EQ(0, memcmp(bytes, clone->GetData(), 3));
  RilData base;
  // The plain base has nothing to copy and returns null, so code cloning through a RilData pointer
  // must allow for that.
  EXPECT_EQ(nullptr, base.Clone());
}

}  // namespace
