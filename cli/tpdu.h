#pragma once

// The fields of an SMS TPDU (3GPP TS 23.040 9.2): SMS-DELIVER, SMS-SUBMIT
// and SMS-STATUS-REPORT, read through a bounded cursor. The text of the user
// data is decoded with the library's GSM 7-bit and UCS2 decoders.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bytecursor.h"

namespace cli {

// Every TPDU field is read through the library's bounded cursor.
using Cursor = ril::ByteCursor;

// TP-MTI, 9.2.3.1, as the MS receives (deliver, status report) or sends
// (submit) it.
enum class TpduType { kDeliver, kSubmit, kStatusReport };
const char* TpduTypeName(TpduType type);

// An address field, 9.1.2.5 (TP-OA, TP-DA, TP-RA), or the SMSC address of
// TS 24.011 8.2.5.1.
struct Address {
  int toa = 0;         // type-of-address octet
  std::string number;  // digits with "+" when international, or the alphanumeric text
};

enum class Alphabet { kGsm7, k8bit, kUcs2 };
const char* AlphabetName(Alphabet a);

// TP-DCS, TS 23.038 4.
struct Dcs {
  int value = 0;
  const char* group = "";  // coding group
  Alphabet alphabet = Alphabet::kGsm7;
  int msgClass = -1;  // 0-3, -1 when the scheme gives none
  bool compressed = false;
  // Message waiting indication groups (1100-1110).
  bool mwi = false;
  bool mwiActive = false;
  const char* mwiKind = nullptr;
};
Dcs DecodeDcs(int value);

// A time stamp of 9.2.3.11 (TP-SCTS, TP-DT, absolute TP-VP).
struct TimeStamp {
  bool valid = false;
  char iso[32] = {};          // "1999-03-29T15:16:59+02:00"
  unsigned char raw[7] = {};  // the seven octets as received
};

// TP-VP, 9.2.3.12.
struct Validity {
  enum Format { kNone, kRelative, kEnhanced, kAbsolute } format = kNone;
  int relative = -1;     // the relative octet (also within the enhanced form)
  std::string duration;  // ISO 8601 duration, empty when not given
  TimeStamp absolute;    // kAbsolute
  std::string hex;       // the octets as received
};

struct UdhElement {
  int iei = 0;
  std::vector<unsigned char> data;
};

struct Concat {
  int ref = 0;
  int total = 0;
  int seq = 0;
  int refBits = 8;
};

struct Ports {
  int dest = 0;
  int src = 0;
  int bits = 8;
};

struct Tpdu {
  TpduType type = TpduType::kDeliver;
  int firstOctet = 0;
  int mr = -1;  // TP-MR (submit, status report)
  Address address;
  bool hasPid = false;
  int pid = 0;
  bool hasDcs = false;
  Dcs dcs;
  TimeStamp scts;   // deliver, status report
  Validity vp;      // submit
  TimeStamp dt;     // status report: discharge time
  int status = -1;  // status report: TP-ST
  int pi = -1;      // status report: TP-PI, -1 when absent

  bool hasUd = false;
  int udl = 0;                    // septets (GSM 7-bit) or octets
  std::vector<unsigned char> ud;  // the octets TP-UDL covers, header included
  bool hasUdh = false;
  int udhl = 0;
  std::vector<UdhElement> udh;
  bool hasConcat = false;
  Concat concat;
  bool hasPorts = false;
  Ports ports;
  bool hasText = false;  // false for 8-bit and compressed data
  std::string text;      // UTF-8
  size_t trailing = 0;   // octets after the user data, ignored

  // Back to the initial values, keeping what the texts and arrays have
  // allocated: one object serves a whole log.
  void Reset();
};

// Decodes a TPDU; false with the reason when a field is missing, a length
// passes the end or the user data cannot be read as its scheme says.
bool DecodeTpdu(const unsigned char* data, size_t size, Tpdu* out, std::string* error);

// The digits of an address field's semi-octets (9.1.2.3: "*", "#", "a",
// "b", "c" besides 0-9), low nibble first.
std::string SemiOctetDigits(const unsigned char* data, size_t digits);

// The SMSC address field of an RP message (TS 24.011 8.2.5.1): length
// octet, type of address, BCD digits. Null address for length 0.
bool DecodeSmscField(const unsigned char* data, size_t size, bool* present, Address* out,
                     std::string* error);

// TS 23.040 9.2.3.15 status: its meaning.
const char* StatusMeaning(int status);

}  // namespace cli
