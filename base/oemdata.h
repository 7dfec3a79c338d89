#pragma once

// Request payloads of the eMBMS session request, the modem's non-volatile
// (NV) item read and write requests, and the three OEM request forms: a
// structured OEM message, the raw OEM hook and the OEM string. Layouts of
// the caller's payloads are in ril_oem.h; the daemon reads the members of
// these objects directly.

#include <cstdint>

#include "requestdata.h"
#include "ril_layout.h"
#include "ril_oem.h"
#include "rilbase_export.h"

class RILBASE_EXPORT EmbmsSessionData : public RequestData {
 public:
  EmbmsSessionData(int reqWord, void* token, ReqType type);
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;

  int sessionParam;
  uint8_t sessionFlag;
  uint64_t tmgi;
  // The lists are taken only from a payload that binds information
  // (infoBindCount 1 or more); otherwise they keep what they held.
  int listACount;  // 0-64
  int listA[RIL_EMBMS_LIST_A_SLOTS];
  int listBCount;  // 0-8
  int listB[RIL_EMBMS_LIST_B_SLOTS];
  int infoBindCount;

 protected:
  EmbmsSessionData(const EmbmsSessionData& other);
  EmbmsSessionData& operator=(const EmbmsSessionData&) = delete;
};

RIL_ASSERT_SIZE(EmbmsSessionData, 344);
RIL_ASSERT_OFFSET(EmbmsSessionData, sessionParam, 20);
RIL_ASSERT_OFFSET(EmbmsSessionData, sessionFlag, 24);
RIL_ASSERT_OFFSET(EmbmsSessionData, tmgi, 32);
RIL_ASSERT_OFFSET(EmbmsSessionData, listACount, 40);
RIL_ASSERT_OFFSET(EmbmsSessionData, listA, 44);
RIL_ASSERT_OFFSET(EmbmsSessionData, listBCount, 300);
RIL_ASSERT_OFFSET(EmbmsSessionData, listB, 304);
RIL_ASSERT_OFFSET(EmbmsSessionData, infoBindCount, 336);

// Payload: the item id (an int).
class RILBASE_EXPORT NvReadItemRequestData : public RequestData {
 public:
  NvReadItemRequestData(int reqWord, void* token, ReqType type);
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;

  int GetNvItemID() const { return itemId; }

  int itemId;       // -1 until encoded
  int m_nReserved;  // 0; for the daemon

 protected:
  NvReadItemRequestData(const NvReadItemRequestData& other);
  NvReadItemRequestData& operator=(const NvReadItemRequestData&) = delete;
};

RIL_ASSERT_SIZE(NvReadItemRequestData, 28);
RIL_ASSERT_OFFSET(NvReadItemRequestData, itemId, 20);
RIL_ASSERT_OFFSET(NvReadItemRequestData, m_nReserved, 24);

// Payload: RIL_NvWriteItem. The value is kept as a terminated text of at
// most 128 characters.
class RILBASE_EXPORT NvWriteItemRequestData : public RequestData {
 public:
  static const int kMaxValueLength = 128;

  NvWriteItemRequestData(int reqWord, void* token, ReqType type);
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;

  int GetNvItemID() const { return itemId; }
  const char* GetValue() const { return value; }
  int GetValueLength() const;

  int itemId;  // -1 until encoded
  char value[256];
  int m_nReserved;  // 0; for the daemon

 protected:
  NvWriteItemRequestData(const NvWriteItemRequestData& other);
  NvWriteItemRequestData& operator=(const NvWriteItemRequestData&) = delete;
};

RIL_ASSERT_SIZE(NvWriteItemRequestData, 284);
RIL_ASSERT_OFFSET(NvWriteItemRequestData, itemId, 20);
RIL_ASSERT_OFFSET(NvWriteItemRequestData, value, 24);
RIL_ASSERT_OFFSET(NvWriteItemRequestData, m_nReserved, 280);

// Payload: RIL_OemMessageHead (big-endian id and length), then the data.
class RILBASE_EXPORT OemRequestData : public RequestData {
 public:
  OemRequestData(int reqWord, void* token, ReqType type);
  ~OemRequestData() override;
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;

  uint16_t messageId;
  uint16_t dataLength;  // 0 when there is no data
  uint8_t* data;        // owned, dataLength bytes; null when there is none

 private:
  OemRequestData(const OemRequestData&) = delete;
  OemRequestData& operator=(const OemRequestData&) = delete;
};

RIL_ASSERT_SIZE(OemRequestData, 28);
RIL_ASSERT_OFFSET(OemRequestData, messageId, 20);
RIL_ASSERT_OFFSET(OemRequestData, dataLength, 22);
RIL_ASSERT_OFFSET(OemRequestData, data, 24);

// Payload: RIL_OemHookRawHead, then the body. The hook carries its own
// request id, which becomes the request number of the object; the raw data
// of RawRequestData is the body.
class RILBASE_EXPORT OemHookRawRequestData : public RawRequestData {
 public:
  OemHookRawRequestData(int reqWord, void* token, ReqType type);
  ~OemHookRawRequestData() override;
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;

  uint8_t* payloadCopy;      // owned: the whole payload
  unsigned int payloadSize;  // its length

 private:
  OemHookRawRequestData(const OemHookRawRequestData&) = delete;
  OemHookRawRequestData& operator=(const OemHookRawRequestData&) = delete;
};

RIL_ASSERT_SIZE(OemHookRawRequestData, 36);
RIL_ASSERT_OFFSET(OemHookRawRequestData, payloadCopy, 28);
RIL_ASSERT_OFFSET(OemHookRawRequestData, payloadSize, 32);

// Payload: a text with its terminator within datalen.
class RILBASE_EXPORT OemStringRequestData : public StringRequestData {
 public:
  OemStringRequestData(int reqWord, void* token, ReqType type);
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;
};

RIL_ASSERT_SIZE(OemStringRequestData, 24);
