// CDMA SMS transport layer messages built from arbitrary RIL_CDMA_SMS_Message
// structures (every field as the framework may fill it: negative lengths,
// counts past the arrays, bits outside a field's width), directly and
// through the send, write-to-R-UIM and acknowledge payloads. The message
// must be built exactly when it fits in 348 bytes and read back as the
// structure says.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "cdmasms_model.h"
#include "cdmasmsdata.h"
#include "fuzz_input.h"
#include "platform_testing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  uint8_t flags = in.Byte();
  bool replyOption = (flags & 1) == 0;
  host_platform::SetProperty("persist.vendor.radio.cdma.no_brr_reply",
                             replyOption ? "false" : "true");
  RIL_CDMA_SMS_Message msg = in.Take<RIL_CDMA_SMS_Message>();
  fuzz::BuildAndCheck(msg, replyOption);

  // The payloads, each in a heap buffer of exactly the request length.
  unsigned int len = in.Byte() % (sizeof(RIL_CDMA_SMS_WriteArgs) + 8);
  std::unique_ptr<char[]> payload(new char[len > 0 ? len : 1]);
  RIL_CDMA_SMS_WriteArgs args;
  args.status = in.Int();
  args.message = msg;
  memcpy(payload.get(), &args, len < sizeof(args) ? len : sizeof(args));

  bool fits = fuzz::TransportLength(msg, replyOption) <= MAX_CDMA_SMS_MSG_SIZE;
  CdmaSmsWriteToRuimRequestData ruim(1, nullptr, REQ_TYPE_NONE);
  int r = ruim.encode(payload.get(), len);
  fuzz::Check(r == ((len >= sizeof(args) && fits) ? 0 : -1));
  if (r == 0) {
    fuzz::Check(ruim.GetStatus() >= 0 && ruim.GetStatus() <= 3);
    std::unique_ptr<RequestData> clone(ruim.Clone());
    fuzz::Check(static_cast<CdmaSmsRequestData*>(clone.get())->GetMessageLength() ==
                ruim.GetMessageLength());
  }

  // The send request reads the structure from the payload's start.
  memcpy(payload.get(), &msg, len < sizeof(msg) ? len : sizeof(msg));
  CdmaSmsRequestData send(1, nullptr, REQ_TYPE_NONE);
  int s = send.encode(payload.get(), len);
  fuzz::Check(s == ((len >= sizeof(msg) && fits) ? 0 : -1));
  fuzz::Check((send.GetMessage() != nullptr) == (s == 0));

  CdmaSmsAckRequestData ack(1, nullptr, REQ_TYPE_NONE);
  fuzz::Check(ack.encode(payload.get(), len) == (len >= 2 ? 0 : -1));
  return 0;
}
