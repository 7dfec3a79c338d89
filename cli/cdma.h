#pragma once

// A 3GPP2 C.S0015 SMS transport layer message, parsed by the library into
// RIL_CDMA_SMS_Message, and its bearer data read subparameter by
// subparameter; shared by the cdma-sms and log commands.

#include <cstddef>
#include <string>
#include <vector>

#include "json.h"
#include "ril_sms.h"
#include "tpdu.h"

namespace cli {

// C.S0015 4.5.1: MESSAGE_TYPE, MESSAGE_ID, HEADER_IND.
struct CdmaMessageId {
  bool present = false;
  int type = 0;
  int id = 0;
  bool header = false;
};

// C.S0015 4.5.2: the user data, with the header that HEADER_IND announces.
struct CdmaUserData {
  bool present = false;
  int encoding = -1;
  int is91Type = -1;
  int fields = 0;
  bool hasUdh = false;
  UdhInfo udh;
  bool hasText = false;
  std::string text;
};

// C.S0015 4.5.15: the call-back number.
struct CdmaCallBack {
  bool present = false;
  int digitMode = 0;
  int numberType = 0;
  int numberPlan = 0;
  std::string digits;
};

struct CdmaSubparameter {
  int id = 0;
  size_t offset = 0;  // of the value in the bearer data
  size_t length = 0;
};

struct CdmaMessage {
  int transport = 0;
  RIL_CDMA_SMS_Message msg = {};  // the library's reading
  bool hasTeleservice = false;
  bool hasBearerData = false;
  std::vector<CdmaSubparameter> subs;
  CdmaMessageId id;
  CdmaUserData ud;
  std::string mcTime;  // 4.5.4, ISO 8601 local time; empty when absent or not a date
  CdmaCallBack callBack;
  int voiceMail = -1;  // 4.5.12, messages waiting; -1 when absent
  int priority = -1;   // 4.5.9
  int privacy = -1;    // 4.5.10
  int language = -1;   // 4.5.14
  std::vector<std::string> warnings;
};

// The message of `size` octets; false with the reason when a parameter or
// subparameter runs past its end, a length field claims more than its
// octets hold (the field named), or the user data cannot be read.
bool DecodeCdmaSmsOctets(const unsigned char* data, size_t size, CdmaMessage* m,
                         std::string* error);

// The address a concatenated message is grouped by, as digits.
std::string CdmaPeer(const CdmaMessage& m);

// The fields of `cdma-sms --json`, into an object the caller has opened.
void CdmaJsonFields(JsonWriter& w, const CdmaMessage& m);
void CdmaText(const CdmaMessage& m, std::string* out);

}  // namespace cli
