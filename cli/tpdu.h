#pragma once

// The fields of an SMS TPDU (3GPP TS 23.040 9.2): SMS-DELIVER, SMS-SUBMIT
// and SMS-STATUS-REPORT, read through a bounded cursor. The text of the user
// data is decoded with the library's GSM 7-bit and UCS2 decoders.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bytecursor.h"
#include "gsm7.h"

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

// 9.2.3.24: the information element identifiers the tool reads.
enum Iei : unsigned char {
  kIeiConcat8 = 0x00,       // 9.2.3.24.1: concatenated message, 8-bit reference
  kIeiPorts8 = 0x04,        // 9.2.3.24.3: application ports, 8-bit addresses
  kIeiPorts16 = 0x05,       // 9.2.3.24.4: application ports, 16-bit addresses
  kIeiConcat16 = 0x08,      // 9.2.3.24.8: concatenated message, 16-bit reference
  kIeiSingleShift = 0x24,   // 9.2.3.24.15: national language single shift
  kIeiLockingShift = 0x25,  // 9.2.3.24.16: national language locking shift
};

// One information element: its identifier and where its data lies in the
// header's octets (UdhInfo::octets).
struct UdhElement {
  int iei = 0;
  size_t offset = 0;
  size_t length = 0;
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

// What a user data header (9.2.3.24) says: its elements, the concatenation,
// ports and national language tables it names, and what was wrong with it.
struct UdhInfo {
  int udhl = 0;
  std::vector<unsigned char> octets;  // the header after its length octet
  std::vector<UdhElement> elements;
  bool hasConcat = false;
  Concat concat;
  bool hasPorts = false;
  Ports ports;
  int singleShift = -1;  // language of 6.2.1.2.4, -1 when not named
  int lockingShift = -1;
  std::vector<std::string> warnings;

  void Reset();
  // The tables the text is written in.
  Gsm7Tables Tables() const;
};

// The header at the start of `ud` (its length octet first), as 9.2.3.24
// lays it out for SMS and 3GPP2 C.S0015 4.5.2 takes it over for CDMA. False
// when the header or an element runs past its end. A concatenation element
// of part 0, total 0 or a part above the total is a warning, and counts as
// none.
bool ReadUdh(const unsigned char* ud, size_t size, UdhInfo* out, std::string* error);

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
  UdhInfo udh;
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
// "b", "c" besides 0-9), low nibble first, appended to `out`.
void AppendSemiOctetDigits(const unsigned char* data, size_t digits, std::string* out);

// The SMSC address field of an RP message (TS 24.011 8.2.5.1): length
// octet, type of address, BCD digits; not present for length 0. `*used`
// is the octets of the field.
bool DecodeSmscField(const unsigned char* data, size_t size, bool* present, Address* out,
                     size_t* used, std::string* error);

// TS 23.040 9.2.3.15 status: its meaning.
const char* StatusMeaning(int status);

}  // namespace cli
