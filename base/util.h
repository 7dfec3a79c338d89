#pragma once

// Text encodings shared by the messaging and SIM payloads: hex, Base64 and
// BCD helpers, and the GSM 7-bit, UCS2, USSD and SIM-stored name forms of
// 3GPP TS 23.038. Free functions without state, safe on any thread; the one
// exception is the first filling of the GSM 03.38 maps, which is guarded.
// Beside them, the SIM operator numeric and name of each slot as the
// telephony framework publishes them in properties.

#include <map>
#include <string>

#include "rilbase_export.h"

// ---- Hex, Base64 and BCD helpers
//
// Each hex reader has its own rule for a character that is not a hex digit,
// and callers rely on it:
//   HexCharToInt and both ConvertToRaw   -> the value 0
//   HexChar2Value                        -> -1
//   HexString2Value                      -> the nibble 0xF
// Hex text produced here is always upper case.

// 2*len upper-case hex characters and a NUL in a new array (delete[]); null
// when data is null, len is 0 or the array cannot be allocated.
RILBASE_EXPORT char* ConvertToHexString(const char* data, unsigned int len);
// The same into the caller's buffer. Returns 2*len, or 0 with nothing
// written when a pointer is null, len or outSize is 0, or outSize < 2*len+1.
RILBASE_EXPORT unsigned int ConvertToHexString(const unsigned char* data, unsigned int len,
                                               char* out, unsigned int outSize);

RILBASE_EXPORT int HexCharToInt(char c);

// Unchecked: converts the whole NUL-terminated text and returns strlen/2
// (also stored in *outLen when outLen is not null). An odd text writes one
// byte more than it counts (last digit in the high nibble), so `out` must
// hold (strlen+1)/2 bytes. A null text or buffer gives 0.
RILBASE_EXPORT int ConvertToRaw(char* hex, char* out, int* outLen);
// Checked: 0 with nothing written when the text is null, empty or of odd
// length, when out is null, or when outSize < strlen/2.
RILBASE_EXPORT int ConvertToRaw(char* hex, char* out, int outSize);

// "%02X" per byte; out must hold 2*len+1 bytes. -1 for null or len < 1.
RILBASE_EXPORT int Value2HexString(char* out, const unsigned char* data, int len);
RILBASE_EXPORT int HexChar2Value(char c);
// Packs nibbles into out; input beyond 2*outSize characters is ignored and a
// trailing lone digit fills the high nibble of one more, counted, byte.
RILBASE_EXPORT int HexString2Value(unsigned char* out, int outSize, const char* hex);

// RFC 4648 section 4 alphabet, "=" padding, no line breaks. Returns a new
// NUL-terminated array (delete[]); null only when allocation fails.
RILBASE_EXPORT char* Base64_Encode(const unsigned char* data, int len);
// Decodes into a new array stored in *out (delete[]), NUL-terminated at the
// returned size. 0 with *out null for a character outside the alphabet,
// for more "=" than the text's size allows, or when allocation fails. A text
// too short to hold a byte also returns 0 but leaves a one-byte array.
RILBASE_EXPORT int Base64_Decode(unsigned char** out, const char* text);

// Telephony BCD (3GPP TS 24.008 10.5.4.7 digit order, low nibble first):
// a high nibble 0xF is a filler and skipped; a low nibble above 9 or a high
// nibble 0xA-0xE ends the digits. Neither decoder throws: a failure gives
// the empty string.
RILBASE_EXPORT std::string bcdToString(const unsigned char* bcd, int len);
// Each byte as two hex characters, low nibble first.
RILBASE_EXPORT std::string bchToString(const unsigned char* bcd, int len);

// Logs the bytes at the verbose level in rows of 16: offset, hex, text.
RILBASE_EXPORT void PrintBufferDump(const char* tag, const unsigned char* data, int len);

// ---- GSM 7-bit and UCS2 text (3GPP TS 23.038)

// Default alphabet, code order: {GSM code, Unicode code point}. Differs from
// TS 23.038 6.2.1 in two rows: 0x09 is U+00E7 and the escape 0x1B is U+00A0.
extern RILBASE_EXPORT const unsigned short Gsm7bitDefToUcs2[128][2];
// Extension table of TS 23.038 6.2.1.1 without its two control codes.
extern RILBASE_EXPORT const unsigned short Gsm7bitExtToUcs2[10][2];

// GSM code -> code point, filled from the tables above exactly once, on the
// first GSM 7-bit USSD decode; read-only afterwards.
extern RILBASE_EXPORT std::map<unsigned char, unsigned short> Gsm0338DefMap;
extern RILBASE_EXPORT std::map<unsigned char, unsigned short> Gsm0338ExtMap;

// ASCII to the GSM basic character set: "$" -> 0x02, "@" -> 0x00, the eight
// extension characters -> 0x1B and their code, anything else as it is. No
// terminator. Stops before an escape pair that would reach dstLen, and once
// the written bytes reach dstLen - 1; returns the bytes written.
RILBASE_EXPORT unsigned int convertAsciiToGsm7bitBasicCharSet(unsigned char* src,
                                                              unsigned int srcLen,
                                                              unsigned char* dst,
                                                              unsigned int dstLen);

// TS 23.038 6.1.2.1.1 packing; with 7 spare bits in the last byte they carry
// CR (6.1.2.3.1). Returns ceil(7*count/8) and writes only those bytes.
RILBASE_EXPORT int packing_gsm7bit(const unsigned char* septets, int count, unsigned char* dst);
// Returns floor(8*len/7) septets. dst must hold one byte more: the leftover
// high bits of the last input byte land after the last septet, uncounted.
RILBASE_EXPORT int unpacking_gsm7bit(const unsigned char* packed, int len, unsigned char* dst);

// USSD string by its data coding scheme (TS 23.038 5) into dst: UTF-8 for
// GSM 7-bit and UCS2, the bytes themselves for 8-bit data, hex text for the
// schemes read as binary. Input beyond 160 packed bytes (GSM 7-bit) or 364
// bytes (UCS2) is ignored. Returns the bytes written, 0 on failure.
//
// Every UTF-8 output here stops before a code unit once the bytes written
// reach dstLen - 3: at most dstLen - 1 bytes, no terminator, and nothing at
// all for a dstLen of 3 or less.
RILBASE_EXPORT unsigned int DecodingUssd(unsigned char dcs, const unsigned char* src,
                                         unsigned int srcLen, unsigned char* dst,
                                         unsigned int dstLen);

// Network name as stored on the SIM (TS 24.008 10.5.3.5a): coding 0 is
// packed GSM 7-bit, unpacked to raw GSM codes, at most maxChars of them and
// at most dstLen - 1, NUL-terminated; coding 1 is big-endian UCS2 (first 128
// bytes) to UTF-8. Returns the codes or bytes written, 0 on failure.
RILBASE_EXPORT int DecodingNetworkNameFromSIM(unsigned char coding, const unsigned char* src,
                                              int len, int maxChars, unsigned char* dst,
                                              unsigned char dstLen);

// Phonebook name: type 3 is little-endian UCS2 as the daemon prepares it
// (first 128 bytes) to UTF-8, type 2 is copied (at most dstLen bytes).
// Returns the bytes written, 0 on failure.
RILBASE_EXPORT int DecodingPbNameFromSIM(int type, const unsigned char* src, int len,
                                         unsigned char* dst, unsigned char dstLen);

// ---- SIM operator helpers
//
// "gsm.sim.operator.numeric" and "gsm.sim.operator.alpha" hold one item per
// SIM slot: slot 0's is the text before the first comma, slot 1's all the
// text after it (further commas included). Only slots 0 and 1 exist; any
// other slot, or an empty property, gives the empty string.

RILBASE_EXPORT std::string GetSimOperatorNumericGsm(int slot);
// The same as GetSimOperatorNumericGsm.
RILBASE_EXPORT std::string GetSimOperatorNum(int slot);
// Always empty: no CDMA operator numeric is published.
RILBASE_EXPORT std::string GetSimOperatorNumericCdma(int slot);
RILBASE_EXPORT std::string GetSimSpn(int slot);
// True when plmn equals the slot's numeric exactly (case-sensitive, no MNC
// length handling); false for a null plmn.
RILBASE_EXPORT bool IsPlmnMatchedSimPlmn(const char* plmn, int slot);
