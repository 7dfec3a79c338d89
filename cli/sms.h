#pragma once

// A GSM SMS PDU as the RIL carries it (an SMSC address field, TS 24.011
// 8.2.5.1, then a TPDU, TS 23.040 9.2), split by the library's PduParser and
// its TPDU read field by field; and its two renderings, shared by the sms
// and log commands.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "json.h"
#include "tpdu.h"

namespace cli {

struct SmsMessage {
  bool tpduOnly = false;  // the PDU came without an SMSC field
  bool smscPresent = false;
  Address smsc;
  Tpdu tpdu;
  // The library's reading: the octets it split off as the SMSC field and
  // as the TPDU (of `raw`, in that order), and the class it read.
  std::vector<unsigned char> raw;
  // The hex digits the PDU came from, two an octet, when the caller gives
  // them: hex fields are copied from them (upper-cased) rather than written
  // again from the octets.
  std::string_view digits;
  bool digitsUpper = false;  // none of them a-f: copied as they are
  size_t libSmscOctets = 0;
  size_t libTpduOctets = 0;
  int libClass = 0;
};

// The PDU of `size` octets; with `tpduOnly` a TPDU without SMSC field,
// which the library is shown behind an empty one. False with the reason
// when a field is missing or a length passes the end.
bool DecodeSmsPdu(const unsigned char* pdu, size_t size, bool tpduOnly, SmsMessage* m,
                  std::string* error);

// The fields of `sms --json`, into an object the caller has opened.
void SmsJsonFields(JsonWriter& w, const SmsMessage& m);
// The text block of `sms`, a line per field.
void SmsText(const SmsMessage& m, std::string* out);

// A user data header as sms shows it: its elements, the concatenation,
// ports and national language tables they name.
void UdhText(const UdhInfo& u, std::string* out);
// The same as the keys "udh", "concat" and "ports"; "udh" is null when
// `present` is false.
void UdhJson(JsonWriter& w, bool present, const UdhInfo& u);

// 9.2.3.24.1: the address a concatenated message is grouped by (the
// originator of a deliver, the recipient of a submit).
const Address& SmsPeer(const SmsMessage& m);

}  // namespace cli
