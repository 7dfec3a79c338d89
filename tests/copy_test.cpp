// The library's owned copies: a size that cannot be held is a null answer,
// never an abort or a wrapped allocation, an empty copy is a copy, and a
// fixed field takes a text whole, cut, or from its own storage.

#include "internal/copy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// An element large enough that a 32-bit count of them wraps a 32-bit size.
struct Record {
  char bytes[48];
};

// The counts come from callers; none of these reaches the allocator.
TEST(OwnedCopies, SizesThatCannotBeHeldAnswerNull) {
  const size_t tooMany = SIZE_MAX / 2 / sizeof(Record) + 1;
  EXPECT_FALSE(ril::FitsArray<Record>(tooMany));
  EXPECT_TRUE(ril::FitsArray<Record>(tooMany - 1));
  EXPECT_EQ(nullptr, ril::NewArray<Record>(tooMany));
  EXPECT_EQ(nullptr, ril::NewArray<char*>(SIZE_MAX / 2));
  // The source is not read when the copy cannot be had.
  EXPECT_EQ(nullptr, ril::CopyArray(static_cast<const Record*>(nullptr), tooMany));
  EXPECT_EQ(nullptr, ril::CopyTerminated("x", SIZE_MAX));
  EXPECT_EQ(nullptr, ril::CallocTerminated("x", SIZE_MAX));
}

// An empty copy is an array of its own: "present but empty" stays apart
// from "none".
TEST(OwnedCopies, EmptyCopiesAreArrays) {
  std::unique_ptr<int[]> none(ril::NewArray<int>(0));
  EXPECT_NE(nullptr, none);
  const int ints[] = {7};
  std::unique_ptr<int[]> noInts(ril::CopyArray(ints, 0));
  EXPECT_NE(nullptr, noInts);
  std::unique_ptr<unsigned char[]> noBytes(ril::CopyBytes(nullptr, 0));
  EXPECT_NE(nullptr, noBytes);
  std::unique_ptr<char[]> empty(ril::CopyTerminated(nullptr, 0));
  ASSERT_NE(nullptr, empty);
  EXPECT_EQ('\0', empty[0]);
}

TEST(OwnedCopies, TextsAndTerminatedBytes) {
  std::unique_ptr<char[]> text(ril::CopyText("abcdef"));
  EXPECT_STREQ("abcdef", text.get());
  std::unique_ptr<char[]> cut(ril::CopyText("abcdef", 3));
  EXPECT_STREQ("abc", cut.get());
  std::unique_ptr<char[]> shorter(ril::CopyText("ab", 100));  // sized by the text
  EXPECT_STREQ("ab", shorter.get());
  EXPECT_EQ(nullptr, ril::CopyText(nullptr));

  // Bytes may hold NULs; the terminator comes after all of them.
  const char bytes[] = {'a', '\0', 'b'};
  std::unique_ptr<unsigned char[]> held(ril::CopyTerminated<unsigned char>(bytes, 3));
  ASSERT_NE(nullptr, held);
  EXPECT_EQ(0, memcmp("a\0b\0", held.get(), 4));
  char* freed = ril::CallocTerminated(bytes, 3);
  ASSERT_NE(nullptr, freed);
  EXPECT_EQ(0, memcmp("a\0b\0", freed, 4));
  free(freed);

  int* ids = ril::CallocArray<int>(4);
  ASSERT_NE(nullptr, ids);
  EXPECT_EQ(0, ids[0] | ids[1] | ids[2] | ids[3]);
  free(ids);
}

TEST(OwnedCopies, FixedFields) {
  struct Case {
    const char* name;
    const char* text;
    size_t max;
    std::string held;  // all eight bytes of the field
  };
  const std::string before("old-text", 8);
  const Case cases[] = {
      {"fits", "abc", 7, std::string("abc\0\0\0\0\0", 8)},
      {"cut to the field", "abcdefghij", 7, std::string("abcdefg\0", 8)},
      {"cut to max", "abcdef", 2, std::string("ab\0\0\0\0\0\0", 8)},
      {"max above the field", "abcdefghij", 100, std::string("abcdefg\0", 8)},
      {"empty", "", 7, std::string(8, '\0')},
      {"null leaves the field", nullptr, 7, before},
  };
  for (const Case& c : cases) {
    char field[8];
    memcpy(field, before.data(), sizeof(field));
    ril::CopyToField(field, c.text, c.max);
    EXPECT_EQ(c.held, std::string(field, sizeof(field))) << c.name;
  }
  // A text inside the field itself is moved in before the rest is cleared.
  char field[8] = "abcdef";
  ril::CopyToField(field, field + 2);
  EXPECT_EQ(std::string("cdef\0\0\0\0", 8), std::string(field, sizeof(field)));
}

TEST(OwnedCopies, ReplaceAndReleaseArrays) {
  char* held = ril::CopyText("first");
  ril::ReplaceArray(held, ril::CopyText("second"));
  EXPECT_STREQ("second", held);
  ril::ReleaseArray(held);
  EXPECT_EQ(nullptr, held);
  ril::ReleaseArray(held);  // releasing none is nothing
  EXPECT_EQ(nullptr, held);
}

}  // namespace
