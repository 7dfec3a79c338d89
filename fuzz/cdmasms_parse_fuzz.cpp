// CDMA SMS transport layer messages as the modem hands them over (3GPP2
// C.S0015 3.4): parsed, searched for every bearer data subparameter,
// copied, and built again from what was parsed. A value or an error, never
// a read outside a buffer; what is rebuilt must read back as parsed.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "cdmasms_model.h"
#include "cdmasmsdata.h"
#include "platform_testing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Exactly the input's bytes, so any overread is caught. The length is a
  // short; past 348 bytes the message is cut anyway.
  size_t n = size > 1024 ? 1024 : size;
  std::unique_ptr<unsigned char[]> raw(new unsigned char[n > 0 ? n : 1]);
  if (n > 0) memcpy(raw.get(), data, n);
  CCdmaSmsMessage msg(raw.get(), static_cast<short>(n));

  const RIL_CDMA_SMS_Message* parsed = msg.GetRilCdmaSmsMsg();
  if (parsed == nullptr) return 0;
  fuzz::Check(parsed->sAddress.number_of_digits <= 36);
  fuzz::Check(parsed->sSubAddress.number_of_digits <= 36);
  fuzz::Check(parsed->uBearerDataLen >= 0 && parsed->uBearerDataLen <= 255);

  int bearerLen = parsed->uBearerDataLen;
  for (int id = 0; id < 256; id++) {
    unsigned char len = 0;
    unsigned char* value =
        msg.GetSubparameterDataFromBearerData(static_cast<unsigned char>(id), &len);
    if (value == nullptr) continue;
    fuzz::Check(value >= parsed->aBearerData + 2);
    fuzz::Check(value + len <= parsed->aBearerData + bearerLen);
  }

  CCdmaSmsMessage copy(msg);
  fuzz::Check(copy.GetTransportLayerMsgLength() == msg.GetTransportLayerMsgLength());

  // What was parsed, built again (with and without the reply option).
  bool replyOption = (n > 0 && (data[n - 1] & 1) != 0);
  host_platform::SetProperty("persist.vendor.radio.cdma.no_brr_reply",
                             replyOption ? "false" : "true");
  fuzz::BuildAndCheck(*parsed, replyOption);
  return 0;
}
