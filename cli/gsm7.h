#pragma once

// The GSM 7-bit alphabets of 3GPP TS 23.038: the default alphabet and its
// extension table (6.2.1, 6.2.1.1) and the national language locking and
// single shift tables of Annex A, to and from UTF-8, and the septet packing
// of 6.1.2.1.1 at any bit offset.
//
// The library decodes the default alphabet only, and an escape to a code the
// extension table lacks as a space; these tables follow 23.038 instead (the
// character of the locking table, 6.2.1.1), so the tool keeps its own.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// 6.2.1.2.4: national language identifiers; 0 stands for the default
// alphabet and extension table.
const int kGsm7Default = 0;
const int kGsm7LastLanguage = 13;  // Urdu

// The language's name ("turkish"), or null for an identifier 23.038 does not
// define.
const char* Gsm7LanguageName(int language);
// An identifier from a name or a number ("turkish", "1"); -1 when neither.
int Gsm7LanguageFromText(std::string_view text);
// Spanish has a single shift table and no locking shift table (A.3).
bool Gsm7HasLockingShift(int language);

// The tables a text is written in: the locking shift table stands for the
// default alphabet, the single shift table for the extension table.
struct Gsm7Tables {
  int locking = kGsm7Default;
  int single = kGsm7Default;
};

const unsigned char kGsm7Escape = 0x1B;
const unsigned char kGsm7Cr = 0x0D;

// Septet codes (0-127 each) as UTF-8, appended to `out`. An escape takes the
// next code from the single shift table; a code that table lacks gives the
// character of the locking table (6.2.1.1), an escape to an escape or at the
// very end a space. A code no table defines gives U+FFFD.
void Gsm7CodesToUtf8(const unsigned char* codes, size_t count, const Gsm7Tables& tables,
                     std::string* out);

// Septets `first` .. `first + count` of packed data (6.1.2.1.1: septet i at
// bits 7i .. 7i+6, least significant bit first) as codes into `codes`, which
// holds `count`. False when the octets hold fewer septets.
bool Gsm7Unpack(const unsigned char* packed, size_t len, size_t first, size_t count,
                unsigned char* codes);
// Septets `first` .. `first + count` of packed data as UTF-8 into `out`
// (replaced). False when the octets hold fewer septets.
bool Gsm7PackedToUtf8(const unsigned char* packed, size_t len, size_t first, size_t count,
                      const Gsm7Tables& tables, std::string* out);
// The septets `octets` octets hold.
inline size_t Gsm7SeptetsIn(size_t octets) { return octets * 8 / 7; }

// UTF-8 text as septet codes of the tables (a character of the locking table
// as its code, one of the single shift table as an escape and its code);
// false with the byte offset of the first character neither holds. U+00E7
// (small c with cedilla) is taken for the default alphabet's 0x09, which
// 23.038 draws as a capital.
bool Utf8ToGsm7Codes(std::string_view text, const Gsm7Tables& tables,
                     std::vector<unsigned char>* codes, size_t* badOffset);

}  // namespace cli
