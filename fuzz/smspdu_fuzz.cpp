// SMS PDUs from the network and the framework: received PDUs split by
// PduParser, SMSC fields from raw bytes, and the hex texts of the send,
// write-to-SIM and acknowledgement payloads. A value or an error, never a
// read or write outside a buffer.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "smsdata.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Exactly the caller's bytes, so any overread is caught.
  std::unique_ptr<char[]> raw(new char[size]);
  if (size > 0) memcpy(raw.get(), data, size);
  int len = static_cast<int>(size > 4096 ? 4096 : size);

  Pdu received(raw.get(), len);
  PduParser parser(&received);
  (void)parser.GetSmsc();
  (void)parser.GetTpdu();
  (void)parser.ParseTpdu();

  SmsCenter smsc(raw.get(), len);
  (void)smsc.ToHexString();
  (void)smsc.UseRilSmsc();

  // The same bytes as the hex texts of a payload, split in two.
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string first = text.substr(0, size / 2).c_str();
  std::string second = text.substr(size / 2).c_str();
  char* texts[2] = {&first[0], &second[0]};

  GsmSmsMessage msg(1, nullptr, REQ_TYPE_NONE);
  if (msg.encode(reinterpret_cast<char*>(texts), sizeof(texts)) == 0) {
    (void)msg.ToHexString();
    (void)msg.GetRawByte();
    (void)msg.GetLength();
    GsmSmsMessage copy(&msg);
    (void)copy.ToHexString();
  }

  RIL_SMS_WriteArgs args = {static_cast<int>(size), &second[0], &first[0]};
  SimSmsMessage sim(1, nullptr, REQ_TYPE_NONE);
  if (sim.encode(reinterpret_cast<char*>(&args), sizeof(args)) == 0) (void)sim.ToHexString();

  SmsAcknowledgePdu ack(1, nullptr, REQ_TYPE_NONE);
  if (ack.encode(reinterpret_cast<char*>(texts), sizeof(texts)) == 0) {
    Pdu* pdu = ack.m_pPdu;
    (void)pdu->ToHexString();
    Pdu assigned;
    assigned = *pdu;
    (void)assigned.SetRawData(&first[0]);
    delete pdu;
  }
  return 0;
}
