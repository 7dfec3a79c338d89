/*
 * Feeds byte streams written as hex text to a DataReader and checks what each parse call returns
 * and what the getters hold afterwards. The usual order is the same throughout: Hex builds the
 * bytes, a reader is constructed on them, a parse call moves through the stream, and the matching
 * getter gives the value it left. Numbers are little-endian, and strings and arrays are led by a
 * 32-bit length or count. Much of the checking is on failing input: short streams, huge lengths
 * and empty sources.
 */
#include "datareader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Blanks are skipped before a pair, so fields can be set apart: "0500000061 62" gives six bytes.
// The text must hold whole pairs and not end in two blanks, which would hand std::stoi an empty
// string and make it throw.
std::vector<uint8_t> Hex(const std::string& hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    while (i < hex.size() && hex[i] == ' ') i++;
    out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return out;
}

TEST(DataReader, Scalars) {
  // Least significant byte first: fe ff is 0xfffe, or -2 as an int16. The leading 7f puts each
  // later field at an odd offset in the buffer.
  auto bytes =
      Hex("7f"
          "feff"
          "78563412"
          "0100000000000080"
          "ffffffffffffffff");
  DataReader r(bytes.data(), static_cast<unsigned int>(bytes.size()));
  ASSERT_TRUE(r.parseUint8());
  EXPECT_EQ(0x7f, r.GetUint8());
  ASSERT_TRUE(r.parseInt16());
  EXPECT_EQ(-2, r.GetInt16());
  ASSERT_TRUE(r.parseInt32());
  EXPECT_EQ(0x12345678, r.GetInt32());
  ASSERT_TRUE(r.parseInt64());
  EXPECT_EQ(static_cast<int64_t>(0x8000000000000001ull), r.GetInt64());
  ASSERT_TRUE(r.parseUint64());
  EXPECT_EQ(0xffffffffffffffffull, r.GetUint64());
  EXPECT_TRUE(r.isEndOfData());
  EXPECT_FALSE(r.parseUint8());
  // The failed read resets the slot to 0; the 0x7f read earlier is gone.
  EXPECT_EQ(0, r.GetUint8());
}

TEST(DataReader, FixedReadsConsumeAllOrNothing) {
  auto bytes = Hex("010203");
  DataReader r(bytes.data(), 3);
  EXPECT_FALSE(r.parseInt32());
  EXPECT_EQ(0, r.GetInt32());
  EXPECT_FALSE(r.isValidLength(4));
  // A count of 0 succeeds without touching the stream, whose three bytes are all still unread.
  EXPECT_TRUE(r.parseUint8s(0u));
  EXPECT_TRUE(r.parseInt32s(0u));
  EXPECT_FALSE(r.parseInt32s(1u));
  EXPECT_FALSE(r.parseInt32s(0x40000001u));  // 4n wraps to 4 on 32 bits
  EXPECT_TRUE(r.GetInt32s().empty());
  ASSERT_TRUE(r.parseUint8s(2u));
  EXPECT_EQ((std::vector<uint8_t>{1, 2}), r.GetUint8s());
  // isValidLength also moves the position: one byte is left before this call and none after it.
  // Used as a mere check, it would skip data.
  EXPECT_TRUE(r.isValidLength(1));
  EXPECT_TRUE(r.isEndOfData());
}

TEST(DataReader, Strings) {
  struct Case {
    const char* hex;
    bool ok;
    std::string value;
    // Shows how much a failed parse consumed. In the last row four bytes follow a length of 3, so
    // 63 stays unread, and the zero byte is kept as text.
    bool atEnd;
  } cases[] = {
      {"03000000616263", true, "abc", true},
      {"0500000061 62", false, "", false},   // length consumed, text missing
      {"ffffffff616263", false, "", false},  // a huge length
      {"000000", false, "", false},          // no whole length field
      {"00000000", true, "", true},
      {"0300000061006263", true, std::string("a\0b", 3), false},
  };
  for (const Case& c : cases) {
    auto bytes = Hex(c.hex);
    DataReader r(bytes.data(), static_cast<unsigned int>(bytes.size()));
    EXPECT_EQ(c.ok, r.parseString()) << c.hex;
    EXPECT_EQ(c.value, r.GetString()) << c.hex;
    EXPECT_EQ(c.atEnd, r.isEndOfData()) << c.hex;
  }
  auto huge = Hex("ffffffff0102");
  DataReader r(huge.data(), static_cast<unsigned int>(huge.size()));
  EXPECT_FALSE(r.parseUint8s());
  EXPECT_TRUE(r.GetUint8s().empty());
  EXPECT_EQ(-1, r.GetInt32());  // the length read lands in the int32 slot
}

TEST(DataReader, Arrays) {
  auto ints = Hex("02000000 0a000000 f6ffffff");
  DataReader r(ints.data(), static_cast<unsigned int>(ints.size()));
  ASSERT_TRUE(r.parseInt32s());
  EXPECT_EQ((std::vector<int32_t>{10, -10}), r.GetInt32s());
  EXPECT_TRUE(r.isEndOfData());

  // A count far beyond the stream fails at the first missing value, and
  // nothing is reserved from it.
  auto lying = Hex("ffffff7f 01000000");
  DataReader l(lying.data(), static_cast<unsigned int>(lying.size()));
  EXPECT_FALSE(l.parseInt32s());
  EXPECT_TRUE(l.GetInt32s().empty());

  // Two strings are announced and one is present. The one already read is discarded, so a failed
  // parse gives no partial list.
  auto strs = Hex("02000000 01000000 78");
  DataReader s(strs.data(), static_cast<unsigned int>(strs.size()));
  EXPECT_FALSE(s.parseStrings());
  EXPECT_TRUE(s.GetStrings().empty());

  auto two = Hex("02000000 01000000 78 02000000 797a");
  DataReader t(two.data(), static_cast<unsigned int>(two.size()));
  ASSERT_TRUE(t.parseStrings());
  EXPECT_EQ((std::vector<std::string>{"x", "yz"}), t.GetStrings());
  // The elements pass through the single-string slot, which is left holding the last one.
  EXPECT_EQ("yz", t.GetString());

  auto bytes = Hex("03000000 010203");
  DataReader b(bytes.data(), static_cast<unsigned int>(bytes.size()));
  ASSERT_TRUE(b.parseUint8s());
  EXPECT_EQ((std::vector<uint8_t>{1, 2, 3}), b.GetUint8s());
}

TEST(DataReader, EmptyStreamAndPrivateCopy) {
  // A null source counts as empty, whatever size is stated with it.
  DataReader none(nullptr, 10);
  EXPECT_TRUE(none.isEndOfData());
  EXPECT_FALSE(none.parseUint8());
  EXPECT_FALSE(none.parseString());
  EXPECT_FALSE(none.parseStrings());
  EXPECT_FALSE(none.parseInt32s());
  uint8_t byte = 1;
  DataReader zero(&byte, 0);
  EXPECT_TRUE(zero.isEndOfData());

  auto bytes = Hex("2a000000");
  DataReader r(bytes.data(), 4);
  bytes.assign(4, 0xee);  // the caller's buffer changes afterwards
  ASSERT_TRUE(r.parseInt32());
  EXPECT_EQ(42, r.GetInt32());
}

// Every truncation of a valid stream fails cleanly, at the read whose bytes
// it cut: the two strings end at byte 17, the three ints at byte 33. Each
// prefix sits in a buffer of its own size, so a read past it is caught.
TEST(DataReader, EveryTruncatedPrefix) {
  // The strings take 4 + (4 + 3) + (4 + 2) = 17 bytes and the ints 4 + 3 * 4 = 16, 33 in all.
  auto full = Hex("02000000 03000000 616263 02000000 6465 03000000 01000000 02000000 03000000");
  const size_t kStringsEnd = 17;
  ASSERT_EQ(33u, full.size());
  for (size_t n = 0; n < full.size(); n++) {
    std::vector<uint8_t> prefix(full.begin(), full.begin() + n);
    DataReader r(prefix.data(), static_cast<unsigned int>(n));
    const bool strings = r.parseStrings();
    EXPECT_EQ(n >= kStringsEnd, strings) << n;
    if (strings) {
      EXPECT_EQ((std::vector<std::string>{"abc", "de"}), r.GetStrings()) << n;
    } else {
      EXPECT_TRUE(r.GetStrings().empty()) << n;
    }
    // The ints are tried only when the strings parsed. For n from 17 to 32 their count or a value
    // is cut, so the result is false either way.
    EXPECT_FALSE(strings && r.parseInt32s()) << n;
  }
  DataReader r(full.data(), static_cast<unsigned int>(full.size()));
  ASSERT_TRUE(r.parseStrings());
  ASSERT_TRUE(r.parseInt32s());
  EXPECT_EQ((std::vector<int32_t>{1, 2, 3}), r.GetInt32s());
  EXPECT_TRUE(r.isEndOfData());
}

}  // namespace
