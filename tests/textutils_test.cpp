/*
 * Checks null-tolerant string helpers and size-checked copy routines, mostly by running a table of
 * inputs and expected results through one loop. The TextUtils tests call the pointer and
 * std::string forms side by side, because the two differ on null, on embedded NUL bytes and on
 * very long text. The SECURELIB tests write into a buffer that carries a canary byte just past its
 * end, so a write one byte too far shows up along with a wrong result. No state passes from one
 * test to the next.
 */
#include "textutils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "securelib.h"

namespace {

// The largest 32-bit int is what ParseInt gives for rejected text as well as for saturated
// numbers. A caller cannot tell "2147483647" from "abc" by the value alone and needs IsDigitsOnly
// for that.
const int kMax = 0x7fffffff;

TEST(TextUtils, EmptyAndEquals) {
  EXPECT_TRUE(TextUtils::IsEmpty(static_cast<const char*>(nullptr)));
  EXPECT_TRUE(TextUtils::IsEmpty(""));
  EXPECT_FALSE(TextUtils::IsEmpty("a"));
  EXPECT_TRUE(TextUtils::IsEmpty(std::string()));
  EXPECT_FALSE(TextUtils::IsEmpty(std::string(1, '\0')));

  // Null and "" count as the same text in either position, while null against real text is
  // unequal.
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {
      {nullptr, nullptr, true}, {nullptr, "", true},   {"", nullptr, true}, {"", "", true},
      {nullptr, "a", false},    {"a", nullptr, false}, {"a", "", false},    {"abc", "abc", true},
      {"abc", "abd", false},    {"abc", "ab", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.equal, TextUtils::Equals(c.a, c.b))
        << (c.a ? c.a : "(null)") << " vs " << (c.b ? c.b : "(null)");
  }
}

// Both strings are 65536 characters long and differ only in the last one, at index 65535. The
// pointer form stops just before it and reports equality; the std::string form sees the
// difference.
TEST(TextUtils, EqualsComparesOnly65535Characters) {
  std::string a(65535, 'x'), b(65535, 'x');
  a += "1";
  b += "2";
  EXPECT_TRUE(TextUtils::Equals(a.c_str(), b.c_str()));
  EXPECT_FALSE(TextUtils::Equals(a, b));
  // Embedded NUL bytes take part in the std::string form.
  EXPECT_FALSE(TextUtils::Equals(std::string("a\0b", 3), std::string("a\0c", 3)));
  EXPECT_FALSE(TextUtils::Equals(std::string("a\0", 2), std::string("a")));
}

// Signs, blanks and a hex prefix all make the text non-numeric, so "-1" yields kMax and not a
// negative number. Leading zeros are accepted and stay decimal: "0123" is 123.
TEST(TextUtils, DigitsAndParse) {
  struct Case {
    const char* text;
    bool digits;
    int value;
  } cases[] = {
      {"0123", true, 123},
      {"42", true, 42},
      {"0", true, 0},
      {"2147483647", true, kMax},
      {"2147483646", true, 2147483646},
      {"2147483648", true, kMax},   // saturates
      {"99999999999", true, kMax},  // eleven digits
      {"99999999999999999999999", true, kMax},
      {"", false, kMax},
      {"-1", false, kMax},
      {"-5", false, kMax},
      {"+5", false, kMax},
      {" 5", false, kMax},
      {"12 ", false, kMax},
      {"0x10", false, kMax},
      {"abc", false, kMax},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.digits, TextUtils::IsDigitsOnly(c.text)) << c.text;
    EXPECT_EQ(c.digits, TextUtils::IsDigitsOnly(std::string(c.text))) << c.text;
    EXPECT_EQ(c.value, TextUtils::ParseInt(c.text)) << c.text;
    EXPECT_EQ(c.value, TextUtils::ParseInt(std::string(c.text))) << c.text;
  }
  EXPECT_FALSE(TextUtils::IsDigitsOnly(static_cast<const char*>(nullptr)));
  EXPECT_EQ(kMax, TextUtils::ParseInt(static_cast<const char*>(nullptr)));
  // The std::string forms stop at the first NUL.
  EXPECT_TRUE(TextUtils::IsDigitsOnly(std::string("12\0ab", 5)));
  EXPECT_EQ(12, TextUtils::ParseInt(std::string("12\0ab", 5)));
  // The literal is split in two because "\012" would be read as a single octal escape, one newline
  // character. As written it holds three bytes, NUL, '1' and '2', and the text before the first
  // NUL is empty, hence not digits.
  EXPECT_FALSE(
      TextUtils::IsDigitsOnly(std::string("\0"
                                          "12",
                                          3)));
}

// The last argument decides what an absent source means: true yields a newly allocated empty
// string, false makes the call fail. The caller owns the result and must free it with delete[].
TEST(TextUtils, DupString) {
  char* p = nullptr;
  ASSERT_TRUE(TextUtils::DupString(&p, nullptr, true));
  ASSERT_NE(nullptr, p);
  EXPECT_STREQ("", p);
  delete[] p;

  // A recognisable pointer value that is never dereferenced. It shows that a failed call leaves
  // the output pointer as it was.
  char* untouched = reinterpret_cast<char*>(0x1);
  EXPECT_FALSE(TextUtils::DupString(&untouched, "", false));
  EXPECT_FALSE(TextUtils::DupString(&untouched, nullptr, false));
  EXPECT_EQ(reinterpret_cast<char*>(0x1), untouched);
  EXPECT_FALSE(TextUtils::DupString(nullptr, "x", true));

  const char src[] = "apn.example";
  ASSERT_TRUE(TextUtils::DupString(&p, src, false));
  EXPECT_NE(src, p);
  EXPECT_STREQ(src, p);
  delete[] p;
}

// A destination with a canary byte after it: writes must stay inside.
struct Guarded {
  explicit Guarded(size_t size) : size(size), buf(new char[size + 1]) {
    // The fill contains no NUL, so an untouched buffer is also an unterminated one. Reading it as
    // a C string would run past the end.
    memset(buf.get(), '#', size);
    buf[size] = '!';
  }
  bool CanaryIntact() const { return buf[size] == '!'; }
  size_t size;
  std::unique_ptr<char[]> buf;
};

// A source that does not fit with its NUL is refused whole instead of cut: "abcd" needs 5 bytes
// and leaves a 4-byte buffer alone. With maxlen 2 only "ab" and a NUL are needed, so that copy
// succeeds.
TEST(SecureLib, Strncpy) {
  struct Case {
    const char* src;
    unsigned int dstSize;
    unsigned int maxlen;
    const char* expect;  // null: destination untouched
  } cases[] = {
      {"abc", 4, 100, "abc"}, {"abcd", 4, 100, nullptr}, {"abcd", 4, 2, "ab"},
      {"", 4, 100, ""},       {"abc", 0, 100, nullptr},  {"abc", 4, 0, nullptr},
  };
  for (const Case& c : cases) {
    Guarded g(c.dstSize);
    char* r = SECURELIB::strncpy(g.buf.get(), c.dstSize, c.src, c.maxlen);
    EXPECT_EQ(g.buf.get(), r);
    EXPECT_TRUE(g.CanaryIntact());
    if (c.expect) {
      EXPECT_STREQ(c.expect, g.buf.get()) << c.src;
    } else {
      EXPECT_EQ(std::string(c.dstSize, '#'), std::string(g.buf.get(), c.dstSize)) << c.src;
    }
  }
  char dst[4] = "xy";
  EXPECT_EQ(dst, SECURELIB::strncpy(dst, 4, nullptr, 3));
  EXPECT_STREQ("xy", dst);
  EXPECT_EQ(nullptr, SECURELIB::strncpy(nullptr, 4, "a", 3));
}

TEST(SecureLib, MemcpyAndStrlen) {
  // Lengths 1 to 4 copy, while 0 and 5 leave the first byte as '#'. Five bytes into four is
  // rejected outright, not shortened to four.
  for (unsigned int n = 0; n <= 5; ++n) {
    Guarded g(4);
    SECURELIB::memcpy(g.buf.get(), 4, "12345", n);
    EXPECT_TRUE(g.CanaryIntact());
    bool copied = n >= 1 && n <= 4;
    EXPECT_EQ(copied, g.buf[0] == '1') << n;
  }
  char d[2] = {'a', 'b'};
  EXPECT_EQ(d, SECURELIB::memcpy(d, 2, nullptr, 1));

  EXPECT_EQ(0u, SECURELIB::strlen(nullptr));
  EXPECT_EQ(0u, SECURELIB::strlen(""));
  EXPECT_EQ(5u, SECURELIB::strlen("rmnet"));
  EXPECT_EQ(3u, SECURELIB::strlen("rmnet", 3));
  EXPECT_EQ(0u, SECURELIB::strlen(nullptr, 3));
}

TEST(SecureLib, Strncat) {
  struct Case {
    const char* dst;
    unsigned int dstSize;
    const char* src;
    unsigned int maxlen;
    const char* expect;
  } cases[] = {
      {"abc", 6, "de", 10, "abcde"}, {"abc", 5, "de", 10, "abc"},  // would not fit with its NUL
      {"abc", 5, "de", 1, "abcd"},   {"", 3, "ab", 10, "ab"},     {"abc", 6, "", 10, "abc"},
  };
  // The NUL counts towards the size: "abc" plus "de" takes 6 bytes, so size 5 leaves "abc"
  // unchanged. Limiting the append to one character needs exactly 5 and gives "abcd".
  for (const Case& c : cases) {
    Guarded g(c.dstSize);
    strcpy(g.buf.get(), c.dst);
    SECURELIB::strncat(g.buf.get(), c.dstSize, c.src, c.maxlen);
    EXPECT_TRUE(g.CanaryIntact());
    EXPECT_STREQ(c.expect, g.buf.get());
  }
  // No NUL within the destination's size: never appended to.
  Guarded full(4);
  SECURELIB::strncat(full.buf.get(), 4, "x", 1);
  EXPECT_EQ(std::string(4, '#'), std::string(full.buf.get(), 4));
  EXPECT_TRUE(full.CanaryIntact());
}

}  // namespace
