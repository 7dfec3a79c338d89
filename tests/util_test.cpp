/*
 * Runs the text and byte conversion helpers on known input and compares result, output and log
 * lines. Output buffers are mostly one byte longer than the size the helper is told and prefilled
 * with kCanary, so a write past the limit shows up as a changed byte. Tests that look at log lines
 * build on LoggingTest, which empties the captured log before each test and reads it back through
 * Lines(). The GSM maps are shared by the whole process and filled on first use, so the test of
 * that first use depends on running before other decoding.
 */
#include "util.h"

#include <android/log.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "build.h"
#include "rillog.h"
#include "test_util.h"

namespace {

using Bytes = std::vector<unsigned char>;

using test_util::FromHex;

// Writes the high nibble first and in upper case, so the expected hex strings in the tables below
// must be upper case too.
std::string ToHex(const unsigned char* data, size_t len) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string s;
  for (size_t i = 0; i < len; i++) {
    s += kDigits[data[i] >> 4];
    s += kDigits[data[i] & 15];
  }
  return s;
}

Bytes Ascii(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Log lines of the radio buffer as (priority, text).
class LoggingTest : public testing::Test {
 protected:
  // The captured log is emptied last, so that a line written during the log setup cannot be
  // counted by a test.
  void SetUp() override {
    Build::IS_USER = false;
    CRilLog::InitRilLog();
    host_platform::ClearLogLines();
  }
  // Returns a copy, so lines logged or cleared later do not change a result already taken.
  static std::vector<std::pair<int, std::string>> Lines() {
    std::vector<std::pair<int, std::string>> out;
    for (const auto& l : host_platform::LogLines()) out.emplace_back(l.priority, l.text);
    return out;
  }
};

// Fill for output buffers before a call. A byte that no longer holds it has been written.
const unsigned char kCanary = 0xA5;

// ---- One-time filling of the GSM 03.38 maps. First in this file; the
// extra CTest run gives it a process whose maps are still empty.

TEST(Gsm0338Maps, FilledOnceUnderConcurrentFirstUse) {
  // Once the maps hold entries the race for the first fill can no longer be staged, so the test
  // skips instead of passing without having tried it.
  if (!Gsm0338DefMap.empty()) GTEST_SKIP() << "maps already filled in this process";
  const Bytes packed = FromHex("E8329BFD06");  // "hello"
  std::vector<std::thread> threads;
  // Sized before the threads start and not resized afterwards. Each thread assigns only its own
  // element, so the results need no lock.
  std::vector<std::string> results(8);
  for (size_t t = 0; t < results.size(); t++) {
    // The index is captured by value because the loop goes on changing t while the thread runs;
    // the rest is by reference and has to outlive the joins below.
    threads.emplace_back([&, t] {
      unsigned char out[32] = {};
      unsigned int n = DecodingUssd(0x0F, packed.data(), packed.size(), out, sizeof(out));
      results[t].assign(reinterpret_cast<char*>(out), n);
    });
  }
  for (auto& th : threads) th.join();
  for (const auto& r : results) EXPECT_EQ("hello", r);
  // One entry for each of the 128 septet values, and one for each of the ten extension codes that
  // follow an escape.
  EXPECT_EQ(128u, Gsm0338DefMap.size());
  EXPECT_EQ(10u, Gsm0338ExtMap.size());
  EXPECT_EQ(0x00A0, Gsm0338DefMap.at(0x1B));
  EXPECT_EQ(0x20AC, Gsm0338ExtMap.at(0x65));
}

// ---- Hex

TEST(Hex, BytesToText) {
  // 0xAB is negative where char is signed. It must still come out as the two digits "AB", with no
  // sign extension into further digits.
  const char bytes[] = {0x00, static_cast<char>(0xAB), 0x7F};
  char* text = ConvertToHexString(bytes, 3);
  ASSERT_NE(nullptr, text);
  EXPECT_STREQ("00AB7F", text);
  // The returned array belongs to the caller and is released with delete[].
  delete[] text;
  EXPECT_EQ(nullptr, ConvertToHexString(nullptr, 3));
  EXPECT_EQ(nullptr, ConvertToHexString(bytes, 0));

  char out[16];
  // The count is of digits without the terminator. Refused input gives -1 here, where the
  // allocating form gives a null pointer and the sized form 0.
  EXPECT_EQ(6, Value2HexString(out, reinterpret_cast<const unsigned char*>(bytes), 3));
  EXPECT_STREQ("00AB7F", out);
  EXPECT_EQ(-1, Value2HexString(out, reinterpret_cast<const unsigned char*>(bytes), 0));
  EXPECT_EQ(-1, Value2HexString(nullptr, reinterpret_cast<const unsigned char*>(bytes), 3));
  EXPECT_EQ(-1, Value2HexString(out, nullptr, 3));
}

TEST(Hex, BufferFormWritesOnlyWhenEverythingFits) {
  const unsigned char bytes[] = {0x00, 0xAB, 0x7F};
  // Three bytes need six digits and a terminator, so 7 is the smallest size that works. At 6 the
  // digits alone would fit, yet the call must return 0 and leave the buffer as it was.
  for (unsigned int size = 0; size <= 9; size++) {
    // The extra element keeps data() usable for size 0 and serves as the guard at out[size].
    std::vector<char> out(size + 1, static_cast<char>(kCanary));
    unsigned int n = ConvertToHexString(bytes, 3, out.data(), size);
    if (size >= 7) {
      EXPECT_EQ(6u, n);
      EXPECT_STREQ("00AB7F", out.data());
    } else {
      EXPECT_EQ(0u, n) << "outSize " << size;
      for (char c : out) EXPECT_EQ(static_cast<char>(kCanary), c) << "outSize " << size;
    }
    EXPECT_EQ(static_cast<char>(kCanary), out[size]) << "outSize " << size;
  }
  char out[8];
  EXPECT_EQ(0u, ConvertToHexString(nullptr, 3, out, 8));
  EXPECT_EQ(0u, ConvertToHexString(bytes, 0, out, 8));
  EXPECT_EQ(0u, ConvertToHexString(bytes, 3, nullptr, 8));
}

TEST(Hex, CharacterRules) {
  struct Case {
    char c;
    int toInt;    // HexCharToInt
    int toValue;  // HexChar2Value
  };
  // HexCharToInt answers 0 for a non-digit, which a caller cannot tell from '0', while
  // HexChar2Value answers -1. The characters '/', ':', '@', 'G' and 'g' sit right beside the valid
  // ranges and catch a bound that is off by one.
  const Case cases[] = {{'0', 0, 0},   {'9', 9, 9},  {'A', 10, 10}, {'F', 15, 15}, {'a', 10, 10},
                        {'f', 15, 15}, {'g', 0, -1}, {'G', 0, -1},  {'z', 0, -1},  {' ', 0, -1},
                        {'\0', 0, -1}, {'/', 0, -1}, {':', 0, -1},  {'@', 0, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.toInt, HexCharToInt(c.c)) << "'" << c.c << "'";
    EXPECT_EQ(c.toValue, HexChar2Value(c.c)) << "'" << c.c << "'";
  }
}

// This form is told no output size, so the caller must provide (length + 1) / 2 bytes. "ABC"
// returns 3 / 2 = 1 but also writes C0 into a second byte.
TEST(Hex, ConvertToRawUnchecked) {
  struct Case {
    const char* text;
    int result;
    const char* written;  // bytes written, the uncounted odd byte included
  };
  const Case cases[] = {
      {"0aFz", 2, "0AF0"},  // z counts 0
      {"ABC", 1, "ABC0"},   // the odd digit lands in one more, uncounted, byte
      {"", 0, ""},
      {"07917283010010F5", 8, "07917283010010F5"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    Bytes expected = FromHex(c.written);
    // Sized by the bytes written and not by the result, since an odd text writes one byte more
    // than it reports.
    std::vector<char> out(expected.size() + 1, static_cast<char>(kCanary));
    // An impossible length, so that a count of 0 is known to have been stored by the call.
    int outLen = -7;
    EXPECT_EQ(c.result, ConvertToRaw(&text[0], out.data(), &outLen)) << c.text;
    EXPECT_EQ(c.result, outLen) << c.text;
    EXPECT_EQ(c.written, ToHex(reinterpret_cast<unsigned char*>(out.data()), expected.size()));
    EXPECT_EQ(static_cast<char>(kCanary), out[expected.size()]) << c.text;
  }
  // A null text or buffer is refused instead of dereferenced.
  char text[] = "AB";
  char out[4];
  int outLen = -7;
  EXPECT_EQ(0, ConvertToRaw(nullptr, out, &outLen));
  EXPECT_EQ(0, outLen);
  EXPECT_EQ(0, ConvertToRaw(text, nullptr, &outLen));
  // The length pointer may be null; the count is then only returned. The cast names the overload
  // that takes a pointer and not the one that takes a size.
  EXPECT_EQ(1, ConvertToRaw(text, out, static_cast<int*>(nullptr)));
}

// With a size given, an odd text or one whose bytes do not all fit is refused before anything is
// written. "ABCD" needs exactly 2 bytes, because no terminator is added. A character that is not
// hex still counts as 0, as in the unchecked form.
TEST(Hex, ConvertToRawChecked) {
  struct Case {
    const char* text;
    int outSize;
    int result;
    const char* bytes;
  };
  const Case cases[] = {
      {"ABC", 4, 0, ""}, {"ABCD", 1, 0, ""}, {"ABCD", 2, 2, "ABCD"}, {"abcd", 3, 2, "ABCD"},
      {"", 4, 0, ""},    {"ABCD", 0, 0, ""}, {"ABCD", -1, 0, ""},    {"0G", 1, 1, "00"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    // A negative size would turn into a huge vector length when cast, so the vector uses 0. The
    // call itself still receives the negative value.
    size_t cap = c.outSize > 0 ? static_cast<size_t>(c.outSize) : 0;
    std::vector<char> out(cap + 1, static_cast<char>(kCanary));
    EXPECT_EQ(c.result, ConvertToRaw(&text[0], out.data(), c.outSize))
        << c.text << " " << c.outSize;
    size_t n = strlen(c.bytes) / 2;
    EXPECT_EQ(c.bytes, ToHex(reinterpret_cast<unsigned char*>(out.data()), n));
    // Starts right behind the converted bytes, so a refused text must leave the whole buffer
    // untouched.
    for (size_t i = n; i < out.size(); i++) EXPECT_EQ(static_cast<char>(kCanary), out[i]);
  }
  char out[4];
  EXPECT_EQ(0, ConvertToRaw(nullptr, out, 4));
  char text[] = "AB";
  EXPECT_EQ(0, ConvertToRaw(text, nullptr, 4));
}

// The rules differ from ConvertToRaw: "ABC" counts 2 bytes here and 1 there, a bad digit becomes F
// and not 0, and a text that is too long is cut to the buffer instead of refused.
TEST(Hex, HexString2Value) {
  struct Case {
    const char* text;
    int outSize;
    int result;
    const char* bytes;
  };
  const Case cases[] = {
      {"1G", 4, 1, "1F"},          // non-hex low nibble is F
      {"G1", 4, 1, "F1"},          // and so is a high one
      {"ABC", 4, 2, "ABC0"},       // a lone trailing digit is counted
      {"ABCDEF", 2, 2, "ABCD"},    // input beyond the buffer is ignored
      {"abcdef", 3, 3, "ABCDEF"},  // either case
      {"", 4, 0, ""},
      {"AB", 0, 0, ""},
  };
  for (const Case& c : cases) {
    size_t cap = c.outSize > 0 ? static_cast<size_t>(c.outSize) : 0;
    Bytes out(cap + 1, kCanary);
    EXPECT_EQ(c.result, HexString2Value(out.data(), c.outSize, c.text)) << c.text;
    size_t n = strlen(c.bytes) / 2;
    EXPECT_EQ(c.bytes, ToHex(out.data(), n)) << c.text;
    EXPECT_EQ(kCanary, out[cap]) << c.text;
  }
  unsigned char out[4];
  EXPECT_EQ(0, HexString2Value(out, 4, nullptr));
  EXPECT_EQ(0, HexString2Value(nullptr, 4, "AB"));
}

// ---- Base64

// IETF RFC 4648 section 10.
TEST(Base64, Rfc4648Vectors) {
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& v : vectors) {
    Bytes raw = Ascii(v.first);
    // For the empty vector data() may be null, yet the result must still be an allocated, empty
    // text.
    char* text = Base64_Encode(raw.data(), static_cast<int>(raw.size()));
    ASSERT_NE(nullptr, text);
    EXPECT_STREQ(v.second, text);
    delete[] text;

    unsigned char* out = nullptr;
    EXPECT_EQ(static_cast<int>(raw.size()), Base64_Decode(&out, v.second)) << v.second;
    ASSERT_NE(nullptr, out);
    // Reading the output as a C string works because the decoder puts a zero byte behind the data.
    // That byte is not part of the count it returns.
    EXPECT_EQ(v.first, std::string(reinterpret_cast<char*>(out)));
    delete[] out;
  }
}

TEST(Base64, RoundTripEveryLengthAndByte) {
  Bytes raw;
  for (int len = 0; len <= 300; len++) {
    char* text = Base64_Encode(raw.data(), len);
    ASSERT_NE(nullptr, text);
    // Each started group of three bytes takes four characters, and adding 2 before the division
    // rounds up: 4 bytes give 6 / 3 = 2 groups, so 8 characters.
    EXPECT_EQ(4 * ((len + 2) / 3), static_cast<int>(strlen(text)));
    unsigned char* out = nullptr;
    EXPECT_EQ(len, Base64_Decode(&out, text));
    ASSERT_NE(nullptr, out);
    EXPECT_EQ(Bytes(raw.begin(), raw.end()), Bytes(out, out + len)) << "length " << len;
    EXPECT_EQ(0, out[len]);
    delete[] out;
    delete[] text;
    // Keeps raw at exactly len bytes at the start of each pass. As 97 is odd, 256 steps in a row
    // visit all byte values: 13, 110, 207, then 304 - 256 = 48, and so on.
    raw.push_back(static_cast<unsigned char>(len * 97 + 13));
  }
}

// Two kinds of zero result are kept apart: refused text leaves a null pointer, while text that
// merely holds no whole byte gives an allocated array to be freed. In "=Zg=" the 'Z', value 25,
// stands at index 1, where a character supplies only its top two bits to the first byte: 25 >> 4
// is 01.
TEST(Base64, DecodeOddInput) {
  struct Case {
    const char* text;
    int result;
    const char* bytes;  // hex; null: *out is null
  };
  const Case cases[] = {
      {"Zm8=", 2, "666F"},
      {"Zm 8=", 0, nullptr},       // no white space
      {"Zm9v\nYmFy", 0, nullptr},  // no line breaks
      {"Zm9v*mFy", 0, nullptr},
      {"=", 0, nullptr},  // more padding than room: nothing allocated
      {"====", 0, nullptr},
      {"A=======", 0, nullptr},
      {"Zm9vYg", 3, "666F6F"},  // unpadded: the partial group is lost
      {"Zg", 0, ""},            // too short for a byte, but an array
      {"", 0, ""},
      {"=Zg=", 1, "01"},  // the index, not the count, picks the step
  };
  for (const Case& c : cases) {
    static unsigned char before;
    // Starting from a pointer that is not null shows that a refused text sets it to null and does
    // not just leave it alone.
    unsigned char* out = &before;  // not null on entry
    EXPECT_EQ(c.result, Base64_Decode(&out, c.text)) << c.text;
    if (c.bytes == nullptr) {
      EXPECT_EQ(nullptr, out) << c.text;
      continue;
    }
    // Stops the test here on null, because the lines that follow read through the pointer.
    ASSERT_NE(nullptr, out) << c.text;
    EXPECT_EQ(c.bytes, ToHex(out, static_cast<size_t>(c.result))) << c.text;
    EXPECT_EQ(0, out[c.result]);
    delete[] out;
  }
  unsigned char* out = nullptr;
  EXPECT_EQ(0, Base64_Decode(&out, nullptr));
  EXPECT_EQ(nullptr, out);
  EXPECT_EQ(0, Base64_Decode(nullptr, "Zm8="));
}

// ---- BCD

TEST(Bcd, Digits) {
  struct Case {
    const char* bcd;
    const char* digits;
    const char* swapped;
  };
  // The low nibble of a byte is the first digit, so 21 reads as "12". bcdToString leaves out a
  // high F, which bchToString keeps: the last byte F5 of the first row gives "5" from one and "5F"
  // from the other. In "2F" the low F ends bcdToString before the 2 is looked at.
  const Case cases[] = {
      {"2143F5", "12345", "12345F"},
      {"21F354", "12345", "123F45"},  // a filler is skipped and decoding goes on
      {"21A3", "123", "123A"},        // a high nibble A-E ends it
      {"2F", "", "F2"},               // a low nibble above 9 ends at once
      // An ICCID as EF ICCID stores it (ETSI TS 102 221 13.2).
      {"98101430121181157002", "89014103211118510720", "89014103211118510720"},
  };
  for (const Case& c : cases) {
    Bytes b = FromHex(c.bcd);
    EXPECT_EQ(c.digits, bcdToString(b.data(), static_cast<int>(b.size()))) << c.bcd;
    EXPECT_EQ(c.swapped, bchToString(b.data(), static_cast<int>(b.size()))) << c.bcd;
  }
  const unsigned char b = 0x21;
  EXPECT_EQ("", bcdToString(nullptr, 1));
  EXPECT_EQ("", bcdToString(&b, 0));
  EXPECT_EQ("", bchToString(nullptr, 1));
  EXPECT_EQ("", bchToString(&b, -1));
}

// A caller's length far past the digits: the result is sized by what is
// decoded, and no length makes the decoder throw.
TEST(Bcd, DigitsSizedByWhatIsDecoded) {
  // The length passed is far larger than this array, so only the low F of the third byte keeps the
  // decoder inside it.
  const unsigned char bcd[] = {0x21, 0x43, 0x0F};  // 1 2 3 4, then a low nibble F ends it
  std::string digits = bcdToString(bcd, INT_MAX);
  EXPECT_EQ("1234", digits);
  // A string reserved from the length argument would have a capacity near 2 * INT_MAX.
  EXPECT_LT(digits.capacity(), 64u);
}

// Where no string holds 2 * INT_MAX characters (a 32-bit build), such a
// length is answered with an empty string, not an exception, and nothing is
// read.
TEST(Bcd, SwappedLengthNoStringHolds) {
  // Halving max_size() avoids the product 2 * INT_MAX, which would overflow an int.
  if (std::string().max_size() / 2 >= static_cast<size_t>(INT_MAX)) {
    GTEST_SKIP() << "a string of 2 * INT_MAX characters can exist here";
  }
  const unsigned char bcd[] = {0x21};
  EXPECT_EQ("", bchToString(bcd, INT_MAX));
}

// ---- Dump

class DumpTest : public LoggingTest {};

TEST_F(DumpTest, RowsKeepTheirWidth) {
  Bytes data = Ascii("0123456789ABCDEF");
  // A control character has no printable form, so the text column of its row must show a dot.
  data.push_back(0x07);
  PrintBufferDump("In", data.data(), 16);
  // 16 bytes fill one row and the 17th starts a second, while a zero length or a null buffer logs
  // nothing. That makes 1 + 2 = 3 lines in all.
  PrintBufferDump("In", data.data(), 17);
  PrintBufferDump("In", data.data(), 0);
  PrintBufferDump("In", nullptr, 4);

  const std::string row0 = std::string("PrintBufferDump() [In] 0000: ") +
                           "30 31 32 33 34 35 36 37 " + "   " + "38 39 41 42 43 44 45 46 " + "   " +
                           "   " + "01234567 89ABCDEF";
  // Absent bytes are padded with three blanks each, 7 in the first half and 8 in the second. The
  // text column is 17 wide, 8 + 1 + 8, so one dot is followed by 16 blanks and the rows line up.
  const std::string row1 = "PrintBufferDump() [In] 0010: 07 " + std::string(7 * 3, ' ') + "   " +
                           std::string(8 * 3, ' ') + "   " + "   " + "." + std::string(16, ' ');
  auto lines = Lines();
  ASSERT_EQ(3u, lines.size());
  EXPECT_EQ(row0, lines[0].second);
  EXPECT_EQ(ANDROID_LOG_VERBOSE, lines[0].first);
  EXPECT_EQ(row0, lines[1].second);
  EXPECT_EQ(row1, lines[2].second);
  EXPECT_EQ(lines[1].second.size(), lines[2].second.size());
}

// ---- GSM 7-bit tables

TEST(Gsm7bitTables, CodeOrderAndChangedRows) {
  // Row i holds code i, so a septet can be used directly as an index, as the next loop does.
  for (int i = 0; i < 128; i++) EXPECT_EQ(i, Gsm7bitDefToUcs2[i][0]);
  // TS 23.038 6.2.1 rows this table keeps, and the two it changes.
  const std::pair<int, int> rows[] = {{0x00, 0x0040}, {0x01, 0x00A3}, {0x09, 0x00E7},
                                      {0x10, 0x0394}, {0x1B, 0x00A0}, {0x24, 0x00A4},
                                      {0x40, 0x00A1}, {0x41, 'A'},    {0x5F, 0x00A7},
                                      {0x60, 0x00BF}, {0x7F, 0x00E0}};
  for (const auto& r : rows) EXPECT_EQ(r.second, Gsm7bitDefToUcs2[r.first][1]) << r.first;
  const unsigned short ext[10][2] = {{0x0A, 0x0C}, {0x14, '^'},   {0x28, '{'}, {0x29, '}'},
                                     {0x2F, '\\'}, {0x3C, '['},   {0x3D, '~'}, {0x3E, ']'},
                                     {0x40, '|'},  {0x65, 0x20AC}};
  // Compares the raw bytes of the ten rows, so their order counts as well as their content.
  EXPECT_EQ(0, memcmp(ext, Gsm7bitExtToUcs2, sizeof(ext)));
}

// ---- ASCII to the GSM basic character set

class AsciiToGsmTest : public LoggingTest {};

TEST_F(AsciiToGsmTest, ConversionAndLimits) {
  struct Case {
    const char* src;
    unsigned int dstLen;
    unsigned int result;
    const char* written;  // hex
    const char* log;      // null: no line
  };
  const char* kCanExceed = "convertAsciiToGsm7bitBasicCharSet() index:[1] can exceeds dstLen:[3]";
  // A character of the extension table takes two bytes, ESC and its code, so "a{b" becomes 61, 1B
  // 28, 62. With a limit of 3 the pair at index 1 is left out whole and not split. The ten symbols
  // in the fifth row give 2 single codes and 8 pairs, 2 + 16 = 18 bytes.
  const Case cases[] = {
      {"a{b", 10, 4, "611B2862", nullptr},
      // Full at the last character: the count is what was written.
      {"a{b", 5, 4, "611B2862", "convertAsciiToGsm7bitBasicCharSet() index exceeds dstLen:[5]"},
      // Full before the end: the rest is dropped, the count still what was written.
      {"abcdef", 4, 3, "616263", "convertAsciiToGsm7bitBasicCharSet() index exceeds dstLen:[4]"},
      {"a{b", 3, 1, "61", kCanExceed},
      {"$@[\\]^{|}~", 30, 18, "02001B3C1B2F1B3E1B141B281B401B291B3D", nullptr},
      {"\x80z", 10, 2, "807A", nullptr},  // outside the alphabet: as it is
      {"ab", 1, 1, "61", "convertAsciiToGsm7bitBasicCharSet() index exceeds dstLen:[1]"},
      {"ab", 0, 0, "", "convertAsciiToGsm7bitBasicCharSet() index exceeds dstLen:[0]"},
      {"", 4, 0, "", nullptr},
  };
  for (const Case& c : cases) {
    host_platform::ClearLogLines();
    Bytes src = Ascii(c.src);
    Bytes dst(c.dstLen + 1, kCanary);
    EXPECT_EQ(c.result,
              convertAsciiToGsm7bitBasicCharSet(src.data(), src.size(), dst.data(), c.dstLen))
        << c.src << " " << c.dstLen;
    size_t n = strlen(c.written) / 2;
    EXPECT_EQ(c.written, ToHex(dst.data(), n)) << c.src;
    // Nothing behind the counted bytes may change, so the converter adds no terminator; a caller
    // has to go by the count.
    for (size_t i = n; i < dst.size(); i++) EXPECT_EQ(kCanary, dst[i]) << c.src;
    auto lines = Lines();
    if (c.log == nullptr) {
      EXPECT_TRUE(lines.empty()) << c.src;
    } else {
      // Exactly one line: the conversion ends at the first limit it meets.
      ASSERT_EQ(1u, lines.size()) << c.src;
      EXPECT_EQ(c.log, lines[0].second);
      EXPECT_EQ(ANDROID_LOG_ERROR, lines[0].first);
    }
  }
}

// ---- Packing

struct PackCase {
  const char* septets;  // ASCII letters and digits share their GSM codes
  const char* packed;
};
// TS 23.038 6.1.2.1.1 packing; 7 septets leave 7 spare bits that carry CR
// (6.1.2.3.1), 8 septets fill 7 octets exactly.
const PackCase kPackCases[] = {
    {"hellohello", "E8329BFD4697D9EC37"},
    {"hello", "E8329BFD06"},
    {"1234567", "31D98C56B3DD1A"},
    {"12345678", "31D98C56B3DD70"},
    {"A", "41"},
};

// Septets are packed from the low bits up. For "hello", h is 68 and e is 65: the first byte is 68
// plus the lowest bit of e moved to the top, E8, and the second starts with the other six bits of
// e, 32. Ten septets are 70 bits and so take 9 bytes.
TEST(Gsm7bitPacking, PublishedVectors) {
  for (const PackCase& c : kPackCases) {
    Bytes septets = Ascii(c.septets);
    Bytes expected = FromHex(c.packed);
    Bytes out(expected.size() + 1, kCanary);
    EXPECT_EQ(static_cast<int>(expected.size()),
              packing_gsm7bit(septets.data(), static_cast<int>(septets.size()), out.data()));
    EXPECT_EQ(c.packed, ToHex(out.data(), expected.size()));
    EXPECT_EQ(kCanary, out[expected.size()]) << c.septets;
  }
  unsigned char out[4];
  EXPECT_EQ(0, packing_gsm7bit(out, 0, out));
}

TEST(Gsm7bitPacking, UnpackPublishedVectors) {
  for (const PackCase& c : kPackCases) {
    Bytes packed = FromHex(c.packed);
    // Only whole septets count: 5 bytes are 40 bits, which hold 5 septets and leave 5 bits over.
    int count = static_cast<int>(packed.size() * 8 / 7);
    // Two elements more than the count: one that the leftover bits may land in and one as guard. A
    // caller's buffer needs the first of these too.
    Bytes out(count + 2, kCanary);
    // Only the first byte is cleared. The rest keep the canary, so a septet that was merged into
    // old content instead of being written whole would show.
    out[0] = 0;
    EXPECT_EQ(count, unpacking_gsm7bit(packed.data(), static_cast<int>(packed.size()), out.data()));
    std::string septets(out.begin(), out.begin() + count);
    // A CR that pads 7 septets comes back like any other septet.
    std::string expected = c.septets;
    // Seven packed bytes hold exactly 8 septets, so the unpacker cannot tell 7 characters and a CR
    // from 8 characters.
    if (expected.size() % 8 == 7) expected += '\r';
    EXPECT_EQ(expected, septets);
    // The leftover bits of the last byte land right after the septets.
    if (packed.size() % 7 != 0) {
      EXPECT_EQ(0, out[count]) << c.septets;
    }
    EXPECT_EQ(kCanary, out[count + 1]) << c.septets;
  }
  unsigned char out[4] = {};
  EXPECT_EQ(0, unpacking_gsm7bit(out, 0, out));
}

TEST(Gsm7bitPacking, RoundTrip) {
  for (int count = 1; count <= 40; count++) {
    Bytes septets(count);
    for (int i = 0; i < count; i++) septets[i] = (i * 37 + 5) & 0x7f;
    Bytes packed(count + 1);
    int len = packing_gsm7bit(septets.data(), count, packed.data());
    // Rounds up to whole bytes: 7 septets are 49 bits and 8 are 56, and both take 7 bytes.
    EXPECT_EQ((7 * count + 7) / 8, len);
    // Room for a CR that comes back as one more septet and for the leftover bits behind it.
    Bytes back(count + 3, 0);
    int n = unpacking_gsm7bit(packed.data(), len, back.data());
    EXPECT_EQ(count % 8 == 7 ? count + 1 : count, n);
    EXPECT_EQ(0, memcmp(septets.data(), back.data(), septets.size())) << "count " << count;
  }
}

// ---- USSD

class UssdTest : public LoggingTest {
 protected:
  // Runs one decoding and checks that the byte behind the limit is untouched. The result is built
  // from the returned count and does not stop at a zero, because 8-bit data may contain zero
  // bytes.
  static std::string Decode(unsigned char dcs, const Bytes& src, unsigned int dstLen = 512) {
    Bytes dst(dstLen + 1, kCanary);
    unsigned int n =
        DecodingUssd(dcs, src.data(), static_cast<unsigned int>(src.size()), dst.data(), dstLen);
    EXPECT_EQ(kCanary, dst[dstLen]) << "dcs " << int(dcs);
    return std::string(dst.begin(), dst.begin() + n);
  }
};

TEST_F(UssdTest, Decodings) {
  struct Case {
    unsigned char dcs;
    const char* src;  // hex
    const char* utf8;
  };
  // UCS2 input is big-endian. The packed rows can be checked by hand: ESC is 1B and e is 65, so
  // the first byte is 1B plus the low bit of 65 moved to the top, 9B, and the second is 65 >> 1 =
  // 32.
  const Case cases[] = {
      {0x0F, "E8329BFD06", "hello"},
      {0x48, "00410410", "A\xD0\x90"},
      {0x11, "00410410", "A\xD0\x90"},
      // A surrogate pair stays two units, three bytes each.
      {0x48, "D83DDE00", "\xED\xA0\xBD\xED\xB8\x80"},
      {0x0F, "31D98C56B3DD1A", "1234567\r"},  // CR padding is kept
      // Extension table: ESC e is the euro sign, ESC A (no entry) one space, a final
      // ESC is the no-break space.
      {0x0F, "9B32", "\xE2\x82\xAC"},
      {0x0F, "C14D10", "A "},
      {0x0F, "C10D", "A\xC2\xA0"},
      // 0x40 is inverted exclamation, 0x10 Delta: 2 bytes each.
      {0x00, "4008", "\xC2\xA1\xCE\x94"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::string(c.utf8), Decode(c.dcs, FromHex(c.src))) << int(c.dcs) << " " << c.src;
  }
  // The explicit length keeps the leading zero byte, which would otherwise end the expected string
  // at once.
  EXPECT_EQ(std::string("\x00\x41\x04\x10", 4), Decode(0x44, FromHex("00410410")));
  EXPECT_EQ(std::string("\xFF\x00", 2), Decode(0xF4, FromHex("FF00")));
  EXPECT_EQ("00AB", Decode(0xF0, FromHex("00AB")));
  EXPECT_EQ("00AB", Decode(0x94, FromHex("00AB")));
}

// Each DCS decodes as its group of TS 23.038 section 5 says.
TEST_F(UssdTest, EveryDcsPicksItsDecoding) {
  // The values index the expected array below, so both must stay in the same order.
  enum Kind { k7bit, kUcs2, k8bit, kHex, kRefused };
  auto kindOf = [](int dcs) {
    // Bits 2 and 3 select the alphabet in the groups that look at them: 1 is 8-bit data, 2 is
    // UCS2, and 0 and 3 are the 7-bit alphabet. For 0x48 they are 2.
    int bits32 = (dcs >> 2) & 3;
    // Has to come before the range test, as 0x11 lies in a range that is otherwise 7-bit.
    if (dcs == 0x11) return kUcs2;
    if (dcs < 0x40) return k7bit;
    if (dcs < 0x80) return bits32 == 1 ? k8bit : bits32 == 2 ? kUcs2 : k7bit;
    if (dcs < 0x90) return k7bit;
    // The alphabet bits are read as above, but 8-bit data is returned as hex text and not as raw
    // bytes.
    if (dcs < 0xA0) return bits32 == 1 ? kHex : bits32 == 2 ? kUcs2 : k7bit;
    if (dcs < 0xD0) return k7bit;
    if (dcs < 0xF0) return kRefused;
    return (dcs & 4) ? k8bit : kHex;
  };
  // Valid for each decoding, with a different result for each, so a wrong choice shows. As septets
  // the bytes give 00 and then (41 << 1) & 7F = 02, which are "@" and "$".
  const Bytes src = FromHex("0041");
  const std::string expected[] = {"@$",  // septets 0x00 0x02; the leftover bit is not a septet
                                  "A", std::string("\x00\x41", 2), "0041", ""};
  for (int dcs = 0; dcs < 256; dcs++) {
    host_platform::ClearLogLines();
    Kind kind = kindOf(dcs);
    EXPECT_EQ(expected[kind], Decode(static_cast<unsigned char>(dcs), src)) << "dcs " << dcs;
    auto lines = Lines();
    if (kind == kRefused) {
      ASSERT_EQ(1u, lines.size());
      EXPECT_EQ("[DecodingUssd] invalud DCS  : " + std::to_string(dcs), lines[0].second);
      EXPECT_EQ(ANDROID_LOG_WARN, lines[0].first);
    } else {
      EXPECT_TRUE(lines.empty()) << "dcs " << dcs;
    }
  }
}

TEST_F(UssdTest, BadInput) {
  // An odd byte count refuses the whole text; the two complete code units before the last byte are
  // not returned either.
  EXPECT_EQ("", Decode(0x48, FromHex("0041041000")));
  auto lines = Lines();
  ASSERT_EQ(1u, lines.size());
  EXPECT_EQ("[BeByteStream2LeUcs2] invalud UCS2 length : 5", lines[0].second);
  EXPECT_EQ(ANDROID_LOG_WARN, lines[0].first);

  unsigned char dst[8];
  const unsigned char src[] = {0x41};
  EXPECT_EQ(0u, DecodingUssd(0x0F, nullptr, 1, dst, 8));
  EXPECT_EQ(0u, DecodingUssd(0x0F, src, 1, nullptr, 8));
  // One DCS for each decoding that produces output: 7-bit, UCS2, raw bytes and hex text.
  for (unsigned char dcs : {0x0F, 0x48, 0x44, 0xF0})
    EXPECT_EQ(0u, DecodingUssd(dcs, src, 0, dst, 8));
  // 8-bit data and hex text need room for all of it.
  EXPECT_EQ("", Decode(0xF4, FromHex("0102"), 2));
  // Two bytes need a limit of 3 and four hex digits a limit of 5. Unlike text, which is cut at the
  // limit, this output is given whole or not at all.
  EXPECT_EQ(std::string("\x01\x02", 2), Decode(0xF4, FromHex("0102"), 3));
  EXPECT_EQ("", Decode(0xF0, FromHex("0102"), 4));
  EXPECT_EQ("0102", Decode(0xF0, FromHex("0102"), 5));
}

// No decoder writes past its limit; from 3 up it stops once L - 3 is reached.
TEST_F(UssdTest, Utf8Limit) {
  const Bytes euros = FromHex("20AC20AC20AC");  // UCS2, 3 UTF-8 bytes each
  const Bytes ascii = FromHex("E8329BFD06");    // "hello"
  struct Case {
    unsigned int limit;
    const char* euros;
    const char* ascii;
  };
  // A code unit takes at most three bytes, so one is only started while the count is below the
  // limit less 3. At limit 6 a euro sign brings the count to 3 and decoding stops; at 7 the bound
  // is 4, so a second one follows and the count ends at 6.
  const Case cases[] = {
      {0, "", ""},
      {1, "", ""},
      {2, "", ""},
      {3, "", ""},
      {4, "\xE2\x82\xAC", "h"},
      {6, "\xE2\x82\xAC", "hel"},
      {7, "\xE2\x82\xAC\xE2\x82\xAC", "hell"},
      {64, "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", "hello"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.euros, Decode(0x48, euros, c.limit)) << "limit " << c.limit;
    EXPECT_EQ(c.ascii, Decode(0x0F, ascii, c.limit)) << "limit " << c.limit;
  }
}

TEST_F(UssdTest, InputBeyondTheWorkBuffersIsCut) {
  // 200 packed bytes of "@" pairs: only the first 160 (182 septets) count.
  Bytes packed(200, 0);
  // 160 * 8 / 7 is 182 whole septets, and code 0 is "@". The output limit of 1024 is well above
  // that, so the cut comes from the input side.
  EXPECT_EQ(std::string(182, '@'), Decode(0x0F, packed, 1024));
  // 400 UCS2 bytes: 182 code units.
  Bytes ucs2;
  for (int i = 0; i < 200; i++) {
    ucs2.push_back(0x00);
    ucs2.push_back('a');
  }
  EXPECT_EQ(std::string(182, 'a'), Decode(0x48, ucs2, 1024));
}

// ---- SIM-stored names

class SimNameTest : public LoggingTest {};

TEST_F(SimNameTest, NetworkNameGsm7bit) {
  // 8 packed bytes hold 9 septets; the name has 8 characters.
  Bytes packed(8);
  // Nine septets are 63 bits and fit in 8 bytes, so the count of septets in the data can exceed
  // the length of the name. That is why the caller passes the character count separately.
  packing_gsm7bit(reinterpret_cast<const unsigned char*>("Operator!"), 9, packed.data());
  struct Case {
    int maxChars;
    unsigned char dstLen;
    int result;
    const char* name;
  };
  // The result is the smallest of the character limit, the septets present and dstLen - 1. With 20
  // characters allowed, 8 bytes still give only 9.
  const Case cases[] = {
      {8, 32, 8, "Operator"}, {9, 32, 9, "Operator!"}, {20, 32, 9, "Operator!"},
      {8, 5, 4, "Oper"},  // never more than dstLen, terminator included
      {8, 1, 0, ""},          {-1, 32, 0, ""},
  };
  for (const Case& c : cases) {
    Bytes dst(c.dstLen + 1u, kCanary);
    EXPECT_EQ(c.result,
              DecodingNetworkNameFromSIM(0, packed.data(), 8, c.maxChars, dst.data(), c.dstLen))
        << c.maxChars << " " << int(c.dstLen);
    EXPECT_EQ(c.name, std::string(dst.begin(), dst.begin() + c.result));
    // The terminator is written in each of these cases, the empty results for a limit of -1 and a
    // dstLen of 1 included.
    EXPECT_EQ(0, dst[c.result]);
    EXPECT_EQ(kCanary, dst[c.dstLen]);
  }
  unsigned char dst[4] = {kCanary};
  EXPECT_EQ(0, DecodingNetworkNameFromSIM(0, packed.data(), 8, 8, dst, 0));
  // With a length of 0 there is no room even for the terminator, so nothing may be written.
  EXPECT_EQ(kCanary, dst[0]);
  // Raw GSM codes: "$" stays 0x02.
  EXPECT_EQ(1, DecodingNetworkNameFromSIM(0, FromHex("02").data(), 1, 1, dst, 4));
  EXPECT_EQ(0x02, dst[0]);
}

TEST_F(SimNameTest, NetworkNameUcs2) {
  struct Case {
    const char* src;
    unsigned char dstLen;
    int result;
    const char* utf8;
  };
  // The result counts UTF-8 bytes, not characters: a euro sign and an "A" are 3 + 1 = 4. The
  // character limit is passed as 0 and does not shorten UCS2 names. The output bound works as for
  // USSD text, so a dstLen of 4 admits one euro sign and 3 nothing.
  const Case cases[] = {
      {"004F0070", 16, 2, "Op"},
      {"20AC0041", 16, 4,
       "\xE2\x82\xAC"
       "A"},
      {"20AC0041", 4, 3, "\xE2\x82\xAC"},
      {"20AC0041", 3, 0, ""},
      {"", 16, 0, ""},
  };
  for (const Case& c : cases) {
    Bytes src = FromHex(c.src);
    Bytes dst(c.dstLen + 1u, kCanary);
    EXPECT_EQ(c.result, DecodingNetworkNameFromSIM(1, src.data(), static_cast<int>(src.size()), 0,
                                                   dst.data(), c.dstLen))
        << c.src;
    EXPECT_EQ(c.utf8, std::string(dst.begin(), dst.begin() + c.result));
    EXPECT_EQ(kCanary, dst[c.dstLen]);
  }
  // Only the first 128 bytes (64 code units) are read.
  Bytes longName;
  for (int i = 0; i < 100; i++) {
    longName.push_back(0);
    longName.push_back('x');
  }
  Bytes dst(255, 0);
  // 100 code units are offered, and a limit of 255 would hold them all as single bytes, so the 64
  // comes from the input cut.
  EXPECT_EQ(64, DecodingNetworkNameFromSIM(1, longName.data(), 200, 0, dst.data(), 255));

  host_platform::ClearLogLines();
  EXPECT_EQ(0, DecodingNetworkNameFromSIM(1, longName.data(), 5, 0, dst.data(), 255));
  auto lines = Lines();
  ASSERT_EQ(1u, lines.size());
  EXPECT_EQ("[BeByteStream2LeUcs2] invalud UCS2 length : 5", lines[0].second);

  // A coding type other than 0 and 1, a negative length and a null pointer each give 0.
  EXPECT_EQ(0, DecodingNetworkNameFromSIM(2, longName.data(), 4, 4, dst.data(), 255));
  EXPECT_EQ(0, DecodingNetworkNameFromSIM(1, longName.data(), -2, 0, dst.data(), 255));
  EXPECT_EQ(0, DecodingNetworkNameFromSIM(1, nullptr, 2, 0, dst.data(), 255));
  EXPECT_EQ(0, DecodingNetworkNameFromSIM(1, longName.data(), 2, 0, nullptr, 255));
}

TEST_F(SimNameTest, PhonebookName) {
  struct Case {
    int type;
    const char* src;
    unsigned char dstLen;
    int result;
    const char* out;
  };
  // Type 3 is UCS2 with the low byte first, the reverse of the network name. Type 2 copies the
  // bytes as they are and may fill dst completely: a dstLen of 2 gives 2 bytes and leaves no room
  // for a terminator, so a caller must use the count. Type 1 yields nothing.
  const Case cases[] = {
      {3, "4F007000", 16, 2, "Op"},  // little-endian code units
      {3, "AC204100", 16, 4,
       "\xE2\x82\xAC"
       "A"},
      {3, "AC204100", 3, 0, ""},
      {3, "", 16, 0, ""},
      {2, "4F7065", 16, 3, "Ope"},
      {2, "4F7065", 2, 2, "Op"},
      {1, "4F7065", 16, 0, ""},
  };
  for (const Case& c : cases) {
    Bytes src = FromHex(c.src);
    Bytes dst(c.dstLen + 1u, kCanary);
    EXPECT_EQ(c.result, DecodingPbNameFromSIM(c.type, src.data(), static_cast<int>(src.size()),
                                              dst.data(), c.dstLen))
        << c.type << " " << c.src;
    EXPECT_EQ(c.out, std::string(dst.begin(), dst.begin() + c.result));
    EXPECT_EQ(kCanary, dst[c.dstLen]);
  }
  Bytes longName;
  for (int i = 0; i < 100; i++) {
    longName.push_back('y');
    longName.push_back(0);
  }
  Bytes dst(255, 0);
  // The same cut to 64 code units as for network names, whatever the byte order.
  EXPECT_EQ(64, DecodingPbNameFromSIM(3, longName.data(), 200, dst.data(), 255));

  host_platform::ClearLogLines();
  EXPECT_EQ(0, DecodingPbNameFromSIM(3, longName.data(), 3, dst.data(), 255));
  auto lines = Lines();
  ASSERT_EQ(1u, lines.size());
  // The odd length is reported under this function's own name, while the network name decoder
  // reports it from the shared big-endian conversion.
  EXPECT_EQ("[DecodingPbNameFromSIM] invalud UCS2 length : 3", lines[0].second);
  EXPECT_EQ(ANDROID_LOG_WARN, lines[0].first);
  EXPECT_EQ(0, DecodingPbNameFromSIM(2, longName.data(), -1, dst.data(), 255));
}

}  // namespace
