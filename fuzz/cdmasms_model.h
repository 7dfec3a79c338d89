#pragma once

// What a CDMA SMS transport layer message built from a structure must be,
// worked out apart from the library (3GPP2 C.S0015 3.4): the structure as
// it reads back, and the message's length. The two CDMA SMS fuzz targets
// hold the library to it.

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "cdmasmsdata.h"

namespace fuzz {

inline int ClampedBearerLength(const RIL_CDMA_SMS_Message& m) {
  return std::min(std::max(m.uBearerDataLen, 0), 255);
}

// Each field as its low bits, the optional ones only where the written
// modes call for them, counts capped at 36, nothing past the bearer data.
inline RIL_CDMA_SMS_Message ReadBack(const RIL_CDMA_SMS_Message& in) {
  RIL_CDMA_SMS_Message out;
  memset(&out, 0, sizeof(out));
  out.uTeleserviceID = in.uTeleserviceID & 0xFFFF;
  out.bIsServicePresent = in.uServicecategory != 0;
  out.uServicecategory = in.uServicecategory & 0xFFFF;
  const RIL_CDMA_SMS_Address& a = in.sAddress;
  int digitMode = a.digit_mode & 1;
  out.sAddress.digit_mode = digitMode;
  out.sAddress.number_mode = a.number_mode & 1;
  if (digitMode == 1) {
    out.sAddress.number_type = a.number_type & 7;
    if (out.sAddress.number_mode == 0) out.sAddress.number_plan = a.number_plan & 15;
  }
  out.sAddress.number_of_digits = std::min<unsigned char>(a.number_of_digits, 36);
  for (int i = 0; i < out.sAddress.number_of_digits; i++) {
    out.sAddress.digits[i] = digitMode == 1 ? a.digits[i] : a.digits[i] & 15;
  }
  const RIL_CDMA_SMS_Subaddress& s = in.sSubAddress;
  if (s.number_of_digits != 0) {
    out.sSubAddress.subaddressType = s.subaddressType & 7;
    out.sSubAddress.odd = s.odd & 1;
    out.sSubAddress.number_of_digits = std::min<unsigned char>(s.number_of_digits, 36);
    memcpy(out.sSubAddress.digits, s.digits, out.sSubAddress.number_of_digits);
  }
  out.uBearerDataLen = ClampedBearerLength(in);
  memcpy(out.aBearerData, in.aBearerData, static_cast<size_t>(out.uBearerDataLen));
  return out;
}

// Bytes of the whole message, whether or not they fit in 348.
inline int TransportLength(const RIL_CDMA_SMS_Message& in, bool replyOption) {
  RIL_CDMA_SMS_Message m = ReadBack(in);
  int n = 1 + 4;                         // message type, teleservice
  if (in.uServicecategory != 0) n += 4;  // service category
  int digits = m.sAddress.number_of_digits;
  int bits = 2 + 8 + digits * (m.sAddress.digit_mode == 1 ? 8 : 4);
  if (m.sAddress.digit_mode == 1) bits += m.sAddress.number_mode == 0 ? 7 : 3;
  n += 2 + (bits + 7) / 8;
  if (m.sSubAddress.number_of_digits != 0)
    n += 2 + (12 + 8 * m.sSubAddress.number_of_digits + 7) / 8;
  if (replyOption) n += 3;
  return n + 2 + m.uBearerDataLen;
}

// Field by field: the padding between the fields is not the structure's.
inline bool SameMessage(const RIL_CDMA_SMS_Message& a, const RIL_CDMA_SMS_Message& b) {
  const RIL_CDMA_SMS_Address& x = a.sAddress;
  const RIL_CDMA_SMS_Address& y = b.sAddress;
  const RIL_CDMA_SMS_Subaddress& s = a.sSubAddress;
  const RIL_CDMA_SMS_Subaddress& t = b.sSubAddress;
  return a.uTeleserviceID == b.uTeleserviceID && a.bIsServicePresent == b.bIsServicePresent &&
         a.uServicecategory == b.uServicecategory && x.digit_mode == y.digit_mode &&
         x.number_mode == y.number_mode && x.number_type == y.number_type &&
         x.number_plan == y.number_plan && x.number_of_digits == y.number_of_digits &&
         memcmp(x.digits, y.digits, sizeof(x.digits)) == 0 &&
         s.subaddressType == t.subaddressType && s.odd == t.odd &&
         s.number_of_digits == t.number_of_digits &&
         memcmp(s.digits, t.digits, sizeof(s.digits)) == 0 &&
         a.uBearerDataLen == b.uBearerDataLen &&
         memcmp(a.aBearerData, b.aBearerData, sizeof(a.aBearerData)) == 0;
}

inline void Check(bool ok) {
  if (!ok) abort();
}

// Builds the message from `in`, and holds the result to the model: built
// exactly when it fits, of the model's length, and reading back as the
// model's structure.
inline void BuildAndCheck(const RIL_CDMA_SMS_Message& in, bool replyOption) {
  RIL_CDMA_SMS_Message copy = in;
  CCdmaSmsMessage built(&copy);
  int length = TransportLength(in, replyOption);
  if (length > MAX_CDMA_SMS_MSG_SIZE) {
    Check(built.GetTransportLayerMsg() == nullptr);
    return;
  }
  Check(built.GetTransportLayerMsg() != nullptr);
  Check(built.GetTransportLayerMsgLength() == length);
  CCdmaSmsMessage back(built.GetTransportLayerMsg(), static_cast<short>(length));
  Check(back.GetRilCdmaSmsMsg() != nullptr);
  RIL_CDMA_SMS_Message expected = ReadBack(in);
  Check(SameMessage(expected, *back.GetRilCdmaSmsMsg()));
}

}  // namespace fuzz
