#include "oemdata.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "internal/copy.h"
#include "rillog.h"

namespace {

// A request number is the low 24 bits of the request word; an OEM hook id
// outside them would not survive the header of a copy.
const int32_t kMaxRequestNumber = 0xffffff;

// A list count of the eMBMS session, taken unsigned (a negative count is
// the cap) and capped at the number of slots.
int CappedCount(int32_t count, int slots) {
  return static_cast<int>(std::min(static_cast<uint32_t>(count), static_cast<uint32_t>(slots)));
}

}  // namespace

// ---- EmbmsSessionData

EmbmsSessionData::EmbmsSessionData(int reqWord, void* token, ReqType type)
    : RequestData(reqWord, token, type),
      sessionParam(0),
      sessionFlag(0),
      tmgi(0),
      listACount(0),
      listA(),
      listBCount(0),
      listB(),
      infoBindCount(0) {}

EmbmsSessionData::EmbmsSessionData(const EmbmsSessionData& other) = default;

int EmbmsSessionData::encode(char* data, unsigned int datalen) {
  if (data == nullptr || datalen != sizeof(RIL_EmbmsSessionInfo)) {
    RIL_LOGC(RIL_LOG_CAT_EMBMS, RIL_LOG_ERROR, "EmbmsSessionData::%s() Invalid length (%u)",
             "encode", datalen);
    return -1;
  }
  // A fixed, packed structure: one copy, then every member read by value
  // (the compiler reads the unaligned ones bytewise).
  RIL_EmbmsSessionInfo in;
  memcpy(&in, data, sizeof(in));
  sessionParam = in.sessionParam;
  sessionFlag = in.sessionFlag;
  tmgi = in.tmgi;
  infoBindCount = in.infoBindCount;
  // Without bound information the lists keep what they held.
  if (infoBindCount >= 1) {
    listACount = CappedCount(in.listACount, RIL_EMBMS_LIST_A_SLOTS);
    for (int i = 0; i < listACount; i++) listA[i] = in.listA[i];
    listBCount = CappedCount(in.listBCount, RIL_EMBMS_LIST_B_SLOTS);
    for (int i = 0; i < listBCount; i++) listB[i] = in.listB[i];
  }
  // uint64_t is unsigned long on a 64-bit host: the cast matches %llX there.
  RIL_LOGC(RIL_LOG_CAT_EMBMS, RIL_LOG_VERBOSE,
           "EmbmsSessionData::%s() tmgi(%012llX), infobindcount(%d)", "encode",
           static_cast<unsigned long long>(tmgi), infoBindCount);
  return 0;
}

RequestData* EmbmsSessionData::Clone() const { return new EmbmsSessionData(*this); }

// ---- NvReadItemRequestData

NvReadItemRequestData::NvReadItemRequestData(int reqWord, void* token, ReqType type)
    : RequestData(reqWord, token, type), itemId(-1), m_nReserved(0) {}

NvReadItemRequestData::NvReadItemRequestData(const NvReadItemRequestData& other) = default;

int NvReadItemRequestData::encode(char* data, unsigned int datalen) {
  if (data == nullptr || datalen != sizeof(itemId)) return -1;
  memcpy(&itemId, data, sizeof(itemId));
  return 0;
}

RequestData* NvReadItemRequestData::Clone() const { return new NvReadItemRequestData(*this); }

// ---- NvWriteItemRequestData

NvWriteItemRequestData::NvWriteItemRequestData(int reqWord, void* token, ReqType type)
    : RequestData(reqWord, token, type), itemId(-1), value(), m_nReserved(0) {}

NvWriteItemRequestData::NvWriteItemRequestData(const NvWriteItemRequestData& other) = default;

int NvWriteItemRequestData::encode(char* data, unsigned int datalen) {
  if (data == nullptr || datalen != sizeof(RIL_NvWriteItem)) return -1;
  RIL_NvWriteItem in;
  memcpy(&in, data, sizeof(in));
  itemId = in.itemId;
  // Never more than 128 characters of the caller's text are read; no text
  // clears the value.
  ril::CopyToField(value, in.value != nullptr ? in.value : "", kMaxValueLength);
  return 0;
}

RequestData* NvWriteItemRequestData::Clone() const { return new NvWriteItemRequestData(*this); }

int NvWriteItemRequestData::GetValueLength() const {
  return static_cast<int>(strnlen(value, sizeof(value)));
}

// ---- OemRequestData

OemRequestData::OemRequestData(int reqWord, void* token, ReqType type)
    : RequestData(reqWord, token, type), messageId(0), dataLength(0), data(nullptr) {}

OemRequestData::~OemRequestData() { ril::ReleaseArray(data); }

int OemRequestData::encode(char* payload, unsigned int datalen) {
  if (payload == nullptr || datalen < sizeof(RIL_OemMessageHead)) return -1;
  RIL_OemMessageHead head;
  memcpy(&head, payload, sizeof(head));
  const uint16_t id = static_cast<uint16_t>(head.messageId[0] << 8 | head.messageId[1]);
  uint16_t length = static_cast<uint16_t>(head.dataLength[0] << 8 | head.dataLength[1]);
  // A length below 1 as a signed 16-bit number means no data, and then the
  // object says so with a length of 0.
  if (static_cast<int16_t>(length) < 1) length = 0;
  if (length > datalen - sizeof(head)) return -1;
  uint8_t* copy = nullptr;
  if (length > 0) {
    copy = ril::CopyBytes(payload + sizeof(head), length);
    if (copy == nullptr) return -1;
  }
  ril::ReplaceArray(data, copy);
  messageId = id;
  dataLength = length;
  return 0;
}

RequestData* OemRequestData::Clone() const {
  OemRequestData* copy = new (std::nothrow) OemRequestData(GetRequestWord(), m_pToken, m_eType);
  if (copy == nullptr) return nullptr;
  copy->messageId = messageId;
  if (data != nullptr && dataLength > 0) {
    copy->data = ril::CopyBytes(data, dataLength);
    copy->dataLength = copy->data != nullptr ? dataLength : 0;
  }
  return copy;
}

// ---- OemHookRawRequestData

OemHookRawRequestData::OemHookRawRequestData(int reqWord, void* token, ReqType type)
    : RawRequestData(reqWord, token, type), payloadCopy(nullptr), payloadSize(0) {}

OemHookRawRequestData::~OemHookRawRequestData() { ril::ReleaseArray(payloadCopy); }

int OemHookRawRequestData::encode(char* payload, unsigned int datalen) {
  if (payload == nullptr || datalen < sizeof(int32_t)) return -1;
  RIL_OemHookRawHead head = {};
  memcpy(&head, payload, std::min<size_t>(datalen, sizeof(head)));
  if (head.requestId < 0 || head.requestId > kMaxRequestNumber) {
    RIL_LOGC(RIL_LOG_CAT_OEM, RIL_LOG_WARNING,
             "[OemHookRawRequestData::encode] invalid OEM_HOOK request id %d", head.requestId);
    return -1;
  }
  // Below eight bytes there is no body.
  unsigned int bodyLength = 0;
  if (datalen >= sizeof(head)) {
    bodyLength = static_cast<uint32_t>(head.bodyLength);
    if (bodyLength > datalen - sizeof(head)) {
      RIL_LOGC(RIL_LOG_CAT_OEM, RIL_LOG_WARNING,
               "[OemHookRawRequestData::encode] invalid OEM_HOOK payload length");
      return -1;
    }
  }
  uint8_t* copy = ril::CopyBytes(payload, datalen);
  if (copy == nullptr) return -1;
  // The body replaces the one held, an empty body included.
  if (bodyLength > 0) {
    if (RawRequestData::encode(payload + sizeof(head), bodyLength) != 0) {
      delete[] copy;
      return -1;
    }
  } else {
    ril::ReleaseArray(m_pData);
    m_nLength = 0;
  }
  ril::ReplaceArray(payloadCopy, copy);
  payloadSize = datalen;
  // An OEM hook request carries its own request id.
  m_nReq = head.requestId;
  return 0;
}

RequestData* OemHookRawRequestData::Clone() const {
  OemHookRawRequestData* copy =
      new (std::nothrow) OemHookRawRequestData(GetRequestWord(), m_pToken, m_eType);
  if (copy == nullptr) return nullptr;
  copy->RawRequestData::encode(reinterpret_cast<char*>(m_pData),
                               static_cast<unsigned int>(m_nLength));
  if (payloadCopy != nullptr) {
    copy->payloadCopy = ril::CopyBytes(payloadCopy, payloadSize);
    if (copy->payloadCopy != nullptr) copy->payloadSize = payloadSize;
  }
  return copy;
}

// ---- OemStringRequestData

OemStringRequestData::OemStringRequestData(int reqWord, void* token, ReqType type)
    : StringRequestData(reqWord, token, type) {}

int OemStringRequestData::encode(char* data, unsigned int datalen) {
  if (data == nullptr || datalen == 0) return -1;
  // The text must end within the payload: nothing past datalen is read.
  if (memchr(data, '\0', datalen) == nullptr) return -1;
  return StringRequestData::encode(data, datalen);
}

RequestData* OemStringRequestData::Clone() const {
  OemStringRequestData* copy =
      new (std::nothrow) OemStringRequestData(GetRequestWord(), m_pToken, m_eType);
  if (copy != nullptr && m_pString != nullptr) {
    copy->encode(m_pString, static_cast<unsigned int>(strlen(m_pString)) + 1);
  }
  return copy;
}
