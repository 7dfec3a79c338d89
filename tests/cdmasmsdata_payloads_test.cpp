// The CDMA SMS request payloads: send, write to R-UIM and acknowledge.

#include <android/log.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "cdmasmsdata.h"
#include "test_util.h"

namespace {

// A WMT submit to 3 DTMF digits with a message identifier and 7-bit ASCII
// user data (3GPP2 C.S0015 4.5.1, 4.5.2).
RIL_CDMA_SMS_Message Submit() {
  // Zeroing first matters beyond the fields set below: service category 0 and an empty subaddress
  // add no parameters to the built message, and digit mode 0 means 4-bit digits.
  RIL_CDMA_SMS_Message m;
  memset(&m, 0, sizeof(m));
  m.uTeleserviceID = 4098;
  // The number is 310, because DTMF sends '0' as 10. Two mode bits, an 8-bit count of 3 and three
  // 4-bit digits make 22 bits. With 2 fill bits they give the 00 CC 68 in kSubmitTransport.
  m.sAddress.number_of_digits = 3;
  m.sAddress.digits[0] = 3;
  m.sAddress.digits[1] = 1;
  m.sAddress.digits[2] = 10;
  // The bytes 21 23 40 hold the type in their top 4 bits (2, submit), then the identifier 0x1234.
  // The submit type is what makes the address go out as parameter 04, destination, instead of 02,
  // originating.
  const unsigned char bearer[] = {0x00, 0x03, 0x21, 0x23, 0x40,  // submit, id 0x1234
                                  0x01, 0x06, 0x10, 0x2C, 0x8C, 0xBB, 0x36, 0x6F};  // "Hello"
  memcpy(m.aBearerData, bearer, sizeof(bearer));
  m.uBearerDataLen = sizeof(bearer);
  return m;
}

// What the modem gets for Submit().
const unsigned char kSubmitTransport[] = {
    0x00,                          // point-to-point
    0x00, 0x02, 0x10, 0x02,        // teleservice 4098
    0x04, 0x03, 0x00, 0xCC, 0x68,  // destination address, 3 DTMF digits
    0x06, 0x01, 0x00,              // bearer reply option, sequence 0
    0x08, 0x0D,                    // bearer data, 13 bytes
    0x00, 0x03, 0x21, 0x23, 0x40, 0x01, 0x06, 0x10, 0x2C, 0x8C, 0xBB, 0x36, 0x6F,
};

// A structure whose transport layer message would pass 348 bytes.
RIL_CDMA_SMS_Message TooLarge() {
  // The parts add up to 350 bytes: type 1, teleservice 4, service category 4, address 2 + 39,
  // subaddress 2 + 38, reply option 3 and bearer data 2 + 255. The margin is only 2 bytes, so
  // dropping the service category alone gives 346, which fits.
  RIL_CDMA_SMS_Message m = Submit();
  m.uServicecategory = 1;
  // 8-bit digits are needed for the size: 36 digits at 4 bits take 20 bytes instead of 39, and the
  // total of 331 would be accepted.
  m.sAddress.digit_mode = RIL_CDMA_SMS_DIGIT_MODE_8_BIT;
  m.sAddress.number_of_digits = 36;
  m.sSubAddress.number_of_digits = 36;
  m.uBearerDataLen = 255;
  return m;
}

// Copies the held bytes into a vector so that they compare by content. No message gives an empty
// vector, so a mismatch fails an expectation instead of reading through null. Tests that care
// about null check GetMessage themselves.
std::vector<unsigned char> Message(const CdmaSmsRequestData& r) {
  if (r.GetMessage() == nullptr) return {};
  return std::vector<unsigned char>(r.GetMessage(), r.GetMessage() + r.GetMessageLength());
}

const std::vector<unsigned char> kSubmit(std::begin(kSubmitTransport), std::end(kSubmitTransport));

using CdmaSmsPayloadTest = test_util::VerboseLogTest;

// Raw pointers are owned: the request objects copy deeply through Clone
// only.
static_assert(!std::is_copy_assignable<CdmaSmsRequestData>::value, "");
static_assert(!std::is_copy_assignable<CdmaSmsWriteToRuimRequestData>::value, "");

TEST_F(CdmaSmsPayloadTest, SendRequest) {
  RIL_CDMA_SMS_Message msg = Submit();
  // The caller's buffer is exactly as long as it says, so a read past it
  // shows.
  std::vector<char> exact(sizeof(msg) + 4);
  // The 4 bytes after the structure stay zero and serve as the surplus of the longer payload
  // below.
  memcpy(exact.data(), &msg, sizeof(msg));

  // The first argument of MakeRequestWord comes back from GetHalVer and the second from GetReqId,
  // as ClonesAreDeep checks.
  CdmaSmsRequestData req(MakeRequestWord(0x15, 87), nullptr, REQ_TYPE_NONE);
  EXPECT_EQ(nullptr, req.GetMessage());
  EXPECT_EQ(0, req.GetMessageLength());
  for (unsigned int len : {0u, 1u, 8u, static_cast<unsigned int>(sizeof(msg) - 1)}) {
    std::vector<char> shorter(exact.begin(), exact.begin() + len);
    // An empty vector may return null from data(), so length 0 borrows the full buffer. The
    // refusal then comes from the length and not from a null pointer.
    EXPECT_EQ(-1, req.encode(len > 0 ? shorter.data() : exact.data(), len)) << len;
    EXPECT_EQ(nullptr, req.GetMessage()) << len;
  }
  EXPECT_EQ(-1, req.encode(nullptr, sizeof(msg)));

  ASSERT_EQ(0, req.encode(exact.data(), sizeof(msg)));
  EXPECT_EQ(kSubmit, Message(req));
  // A longer payload is read as the structure at its start.
  CdmaSmsRequestData longer(MakeRequestWord(0x15, 87), nullptr, REQ_TYPE_NONE);
  ASSERT_EQ(0, longer.encode(exact.data(), static_cast<unsigned int>(exact.size())));
  EXPECT_EQ(kSubmit, Message(longer));
}

// A message that gives no transport layer bytes is an error, and neither it
// nor a short payload changes what the object held.
TEST_F(CdmaSmsPayloadTest, RefusedPayloadsKeepTheHeldMessage) {
  RIL_CDMA_SMS_Message big = TooLarge();
  CdmaSmsRequestData fresh(MakeRequestWord(0x15, 87), nullptr, REQ_TYPE_NONE);
  EXPECT_EQ(-1, fresh.encode(reinterpret_cast<char*>(&big), sizeof(big)));
  EXPECT_EQ(nullptr, fresh.GetMessage());
  // A CCdmaSmsMessage can exist without transport bytes when its structure is too large, so a null
  // GetMessage does not prove that nothing was kept. The field is checked directly for that
  // reason.
  EXPECT_EQ(nullptr, fresh.m_pCdmaSmsMsg);

  RIL_CDMA_SMS_Message msg = Submit();
  CdmaSmsRequestData req(MakeRequestWord(0x15, 87), nullptr, REQ_TYPE_NONE);
  // The object has to hold a good message first. Both refusals below, one for size and one for a
  // 2-byte payload, must then leave these bytes in place.
  ASSERT_EQ(0, req.encode(reinterpret_cast<char*>(&msg), sizeof(msg)));
  EXPECT_EQ(-1, req.encode(reinterpret_cast<char*>(&big), sizeof(big)));
  EXPECT_EQ(kSubmit, Message(req));
  EXPECT_EQ(-1, req.encode(reinterpret_cast<char*>(&msg), 2));
  EXPECT_EQ(kSubmit, Message(req));

  // Status 3 is a valid value that would be kept as it is, so the -1 read back below shows that a
  // refused message also keeps its status from being stored.
  RIL_CDMA_SMS_WriteArgs args = {3, big};
  CdmaSmsWriteToRuimRequestData ruim(MakeRequestWord(0x15, 96), nullptr, REQ_TYPE_NONE);
  EXPECT_EQ(-1, ruim.encode(reinterpret_cast<char*>(&args), sizeof(args)));
  EXPECT_EQ(-1, ruim.GetStatus());
  EXPECT_EQ(nullptr, ruim.GetMessage());
}

// Statuses 0 to 3 are kept. Anything else is logged and replaced by 0, but encode still succeeds
// and the message is built: 4 gives status 0, one log line and the usual bytes.
TEST_F(CdmaSmsPayloadTest, WriteToRuimStatus) {
  struct Case {
    int status;
    int kept;
    bool logged;
  };
  const Case cases[] = {
      {0, 0, false}, {1, 1, false}, {2, 2, false},         {3, 3, false},
      {4, 0, true},  {-1, 0, true}, {0x7fffffff, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    host_platform::ClearLogLines();
    RIL_CDMA_SMS_WriteArgs args = {c.status, Submit()};
    CdmaSmsWriteToRuimRequestData req(MakeRequestWord(0x15, 96), nullptr, REQ_TYPE_NONE);
    ASSERT_EQ(0, req.encode(reinterpret_cast<char*>(&args), sizeof(args)));
    EXPECT_EQ(c.kept, req.GetStatus());
    EXPECT_EQ(kSubmit, Message(req));
    EXPECT_EQ(c.logged,
              test_util::Logged("SMS status(" + std::to_string(c.status) + ") is wrong!!!"));
  }

  RIL_CDMA_SMS_WriteArgs args = {1, Submit()};
  CdmaSmsWriteToRuimRequestData req(MakeRequestWord(0x15, 96), nullptr, REQ_TYPE_NONE);
  EXPECT_EQ(-1, req.encode(reinterpret_cast<char*>(&args), sizeof(args) - 1));
  // This length is enough for a send request, but here the status precedes the message, so the
  // message would be cut short.
  EXPECT_EQ(-1, req.encode(reinterpret_cast<char*>(&args), sizeof(RIL_CDMA_SMS_Message)));
  EXPECT_EQ(-1, req.encode(nullptr, sizeof(args)));
  // -1 means no payload was accepted, which stays distinct from the 0 stored for an out-of-range
  // status.
  EXPECT_EQ(-1, req.GetStatus());
  EXPECT_EQ(nullptr, req.GetMessage());
}

TEST_F(CdmaSmsPayloadTest, Acknowledgement) {
  CdmaSmsAckRequestData ack(MakeRequestWord(0x15, 88), nullptr, REQ_TYPE_NONE);
  // The third byte is surplus: encode needs two bytes, the error class and then the cause, and
  // accepts more.
  char payload[3] = {2, 0x23, 0x55};  // error class 2 (temporary), cause 35
  EXPECT_EQ(-1, ack.encode(nullptr, 2));
  EXPECT_EQ(-1, ack.encode(payload, 0));
  EXPECT_EQ(-1, ack.encode(payload, 1));
  EXPECT_EQ(0, ack.GetErrorClass());
  EXPECT_EQ(0, ack.GetCauseCode());
  ASSERT_EQ(0, ack.encode(payload, 2));
  EXPECT_EQ(2, ack.GetErrorClass());
  EXPECT_EQ(0x23, ack.GetCauseCode());
  // Where char is signed this byte is -1. Reading back 0xFF shows that the cause is taken as
  // unsigned and not sign-extended.
  payload[1] = static_cast<char>(0xFF);
  ASSERT_EQ(0, ack.encode(payload, 3));
  EXPECT_EQ(0xFF, ack.GetCauseCode());
}

// A clone is a copy: the same header and its own copy of what the source
// holds, which outlives the source.
TEST_F(CdmaSmsPayloadTest, ClonesAreDeep) {
  int token = 0;
  RIL_CDMA_SMS_WriteArgs args = {2, Submit()};

  auto send =
      std::make_unique<CdmaSmsRequestData>(MakeRequestWord(0x16, 87), &token, REQ_TYPE_NONE);
  // A send request takes the bare message, while the R-UIM write below takes the whole argument
  // structure with its status.
  ASSERT_EQ(0, send->encode(reinterpret_cast<char*>(&args.message), sizeof(args.message)));
  auto ruim = std::make_unique<CdmaSmsWriteToRuimRequestData>(MakeRequestWord(0x16, 96), &token,
                                                              REQ_TYPE_NONE);
  ASSERT_EQ(0, ruim->encode(reinterpret_cast<char*>(&args), sizeof(args)));
  auto ack =
      std::make_unique<CdmaSmsAckRequestData>(MakeRequestWord(0x16, 88), &token, REQ_TYPE_NONE);
  char bytes[2] = {3, 7};
  ASSERT_EQ(0, ack->encode(bytes, 2));
  // Never encoded, so Clone has to cope with a source that holds no message.
  CdmaSmsRequestData empty(MakeRequestWord(0x16, 87), &token, REQ_TYPE_NONE);

  std::unique_ptr<RequestData> sendCopy(send->Clone());
  std::unique_ptr<RequestData> ruimCopy(ruim->Clone());
  std::unique_ptr<RequestData> ackCopy(ack->Clone());
  std::unique_ptr<RequestData> emptyCopy(empty.Clone());
  // Saved only to compare addresses. The clone's buffer was allocated while this one was still
  // alive, so the two can differ only if the copy is deep.
  const unsigned char* sendBytes = send->GetMessage();
  // The sources go before any clone is read, so a clone that shared their memory would be reading
  // freed bytes in the checks below.
  send.reset();
  ruim.reset();
  ack.reset();

  for (RequestData* copy : {sendCopy.get(), ruimCopy.get(), ackCopy.get(), emptyCopy.get()}) {
    EXPECT_EQ(0x16, copy->GetHalVer());
    EXPECT_EQ(&token, copy->GetToken());
  }
  auto* s = test_util::As<CdmaSmsRequestData>(sendCopy.get());
  ASSERT_NE(nullptr, s);
  EXPECT_EQ(87, s->GetReqId());
  EXPECT_NE(sendBytes, s->GetMessage());
  EXPECT_EQ(kSubmit, Message(*s));
  auto* r = test_util::As<CdmaSmsWriteToRuimRequestData>(ruimCopy.get());
  ASSERT_NE(nullptr, r);
  EXPECT_EQ(2, r->GetStatus());
  EXPECT_EQ(kSubmit, Message(*r));
  auto* a = test_util::As<CdmaSmsAckRequestData>(ackCopy.get());
  ASSERT_NE(nullptr, a);
  EXPECT_EQ(3, a->GetErrorClass());
  EXPECT_EQ(7, a->GetCauseCode());
  auto* e = test_util::As<CdmaSmsRequestData>(emptyCopy.get());
  ASSERT_NE(nullptr, e);
  EXPECT_EQ(nullptr, e->GetMessage());
}

}  // namespace
