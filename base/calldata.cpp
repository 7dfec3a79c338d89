#include "calldata.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "bytecursor.h"
#include "internal/copy.h"
#include "rillog.h"

namespace {

using ril::CopyToField;
using ril::ReadAt;

// A truth value from the caller's byte: a bool member of a copied structure
// could hold any byte, which is not a valid bool.
[[nodiscard]] bool ReadFlag(const char* data, unsigned int datalen, size_t offset, bool* out) {
  unsigned char byte = 0;
  if (!ReadAt(data, datalen, offset, &byte)) return false;
  *out = byte != 0;
  return true;
}

}  // namespace

// ---- UusInfo

UusInfo::UusInfo() { Clear(); }

UusInfo::UusInfo(RIL_UUS_Type type, RIL_UUS_DCS dcs, char* data, int len) {
  Clear();
  m_eType = type;
  m_eDcs = dcs;
  // A negative length from the caller counts as none, never as a huge copy.
  m_nLength = std::min(std::max(len, 0), kMaxData);
  // With len 200 m_nLength is 128 here, and with -5 it is 0 and nothing is copied. Bytes past the
  // length stay 0 from Clear.
  if (data != nullptr && m_nLength > 0) memcpy(m_data, data, static_cast<size_t>(m_nLength));
}

void UusInfo::Clear() {
  m_eType = RIL_UUS_TYPE1_IMPLICIT;
  m_eDcs = RIL_UUS_DCS_USP;
  m_nLength = 0;
  memset(m_data, 0, sizeof(m_data));
}

// ---- CallDialReqData

CallDialReqData::CallDialReqData(int reqWord, void* token, ReqType type)
    : RequestData(reqWord, token, type),
      m_szAddress(),
      m_nClir(0),
      m_uusInfo(),
      m_nExtra(0),
      m_nReserved(0) {}

CallDialReqData::CallDialReqData(const CallDialReqData& other) = default;

void CallDialReqData::TakeExtra(const char* data, unsigned int datalen) {
  // Reset first, so that a plain RIL_Dial does not keep the word of an earlier RIL_DialExtra. Only
  // the exact size of a RIL_DialExtra counts as one.
  m_nExtra = 0;
  if (datalen == sizeof(RIL_DialExtra)) {
    int extra = 0;
    if (ReadAt(data, datalen, offsetof(RIL_DialExtra, extra), &extra)) m_nExtra = extra;
  }
}

int CallDialReqData::encode(char* data, unsigned int datalen) {
  RIL_Dial dial;
  if (!ReadAt(data, datalen, 0, &dial)) return -1;
  CopyToField(m_szAddress, dial.address);
  m_nClir = dial.clir;
  if (dial.uusInfo != nullptr) {
    const RIL_UUS_Info& uus = *dial.uusInfo;
    m_uusInfo = UusInfo(uus.uusType, uus.uusDcs, uus.uusData, uus.uusLength);
  }
  TakeExtra(data, datalen);
  return 0;
}

int CallDialReqData::encodeCallNumber(char* data, unsigned int datalen) {
  char* address = nullptr;
  int clir = 0;
  if (!ReadAt(data, datalen, offsetof(RIL_Dial, address), &address) ||
      !ReadAt(data, datalen, offsetof(RIL_Dial, clir), &clir)) {
    return -1;
  }
  CopyToField(m_szAddress, address);
  m_nClir = clir;
  TakeExtra(data, datalen);
  return 0;
}

RequestData* CallDialReqData::Clone() const { return new CallDialReqData(*this); }

// ---- CallEmergencyDialReqData

CallEmergencyDialReqData::CallEmergencyDialReqData(int reqWord, void* token, ReqType type)
    : CallDialReqData(reqWord, token, type),
      m_nCategories(0),
      m_nUrnList(0),
      m_nUrnCount(0),
      m_bFlag1(false),
      m_nRouting(0),
      m_bFlag2(false) {}

CallEmergencyDialReqData::CallEmergencyDialReqData(const CallEmergencyDialReqData& other) = default;

int CallEmergencyDialReqData::encode(char* data, unsigned int datalen) {
  if (data == nullptr || datalen < sizeof(RIL_EmergencyDial)) return -1;
  int categories = 0;
  int routing = 0;
  bool flag2 = false;
  // Read into locals first, so a failure here or in the dial part below leaves the emergency
  // fields as they were.
  if (!ReadAt(data, datalen, offsetof(RIL_EmergencyDial, categories), &categories) ||
      !ReadAt(data, datalen, offsetof(RIL_EmergencyDial, routing), &routing) ||
      !ReadFlag(data, datalen, offsetof(RIL_EmergencyDial, flag2), &flag2)) {
    return -1;
  }
  // The dial part alone: the emergency form has no extra word.
  if (CallDialReqData::encode(data, sizeof(RIL_Dial)) != 0) return -1;
  m_nCategories = categories;
  m_nRouting = routing;
  m_bFlag2 = flag2;
  return 0;
}

RequestData* CallEmergencyDialReqData::Clone() const { return new CallEmergencyDialReqData(*this); }

// ---- CallForwardReqData

CallForwardReqData::CallForwardReqData(int reqWord, void* token, ReqType type)
    : RequestData(reqWord, token, type),
      m_nStatus(0),
      m_nReason(0),
      m_nServiceClass(0),
      m_nToa(0),
      m_szNumber(),
      m_nTimeSeconds(0),
      m_nReserved(0) {}

CallForwardReqData::CallForwardReqData(const CallForwardReqData& other) = default;

int CallForwardReqData::encode(char* data, unsigned int datalen) {
  RIL_CallForwardInfo in;
  if (!ReadAt(data, datalen, 0, &in)) return -1;
  m_nStatus = in.status;
  m_nReason = in.reason;
  m_nServiceClass = in.serviceClass;
  m_nToa = in.toa;
  // No number clears the field.
  CopyToField(m_szNumber, in.number != nullptr ? in.number : "");
  m_nTimeSeconds = in.timeSeconds;
  return 0;
}

RequestData* CallForwardReqData::Clone() const { return new CallForwardReqData(*this); }

// ---- DtmfInfo

DtmfInfo::DtmfInfo(int reqWord, void* token, ReqType type)
    : RequestData(reqWord, token, type), m_szDtmf() {}

DtmfInfo::DtmfInfo(int reqWord, void* token, char tone)
    : RequestData(reqWord, token, REQ_TYPE_NONE), m_szDtmf() {
  // The rest of the array is already zero, so the single tone is terminated.
  m_szDtmf[0] = tone;
}

DtmfInfo::DtmfInfo(int reqWord, void* token, const char* tones)
    : RequestData(reqWord, token, REQ_TYPE_NONE), m_szDtmf() {
  CopyToField(m_szDtmf, tones);
}

DtmfInfo::DtmfInfo(const DtmfInfo& other) = default;

RequestData* DtmfInfo::Clone() const { return new DtmfInfo(*this); }

// ---- SndMuteReqData

SndMuteReqData::SndMuteReqData(int reqWord, void* token, ReqType type)
    : RequestData(reqWord, token, type), m_nMute(0) {}

SndMuteReqData::SndMuteReqData(const SndMuteReqData& other) = default;

int SndMuteReqData::encode(char* data, unsigned int datalen) {
  int mute = 0;
  if (!ReadAt(data, datalen, 0, &mute)) return -1;
  m_nMute = mute;
  return 0;
}

RequestData* SndMuteReqData::Clone() const { return new SndMuteReqData(*this); }

// ---- CallInfo and CallList

CallInfo::CallInfo() : m_reserved() { Clear(); }

void CallInfo::Clear() {
  m_nValue0 = 0;
  m_nValue1 = -1;
  m_nValue2 = -1;
  memset(m_flags, 0, sizeof(m_flags));
  m_cFlag = 0;
  m_nValues[0] = 0;
  m_nValues[1] = 0;
  // Where char is signed this reads back as -1, so comparing the field with 0xFF directly would
  // fail there.
  m_cByte = static_cast<char>(0xFF);
  memset(m_szNumber, 0, sizeof(m_szNumber));
  memset(m_szName, 0, sizeof(m_szName));
  m_uusInfo.Clear();
  m_nLast = 0;
}

CallList::CallList() : m_calls(), m_nCount(0) {}

void CallList::Clear() {
  for (CallInfo& call : m_calls) call.Clear();
  m_nCount = 0;
}

// ---- CallId

CallId::CallId() { Init(); }

void CallId::Init() {
  for (Entry& e : m_entries) e = {kNone, 0};
}

int CallId::GetCpIndex(int callId) const {
  if (callId < 1 || callId > kMaxCallId) return kNone;
  return m_entries[callId - 1].cpIndex;
}

// Only the marks are reset; the CP indexes stay, so that AddCallId can find the ids calls already
// hold.
void CallId::SyncReady() {
  for (Entry& e : m_entries) e.seen = 0;
}

int CallId::AddCallId(int cpIndex) {
  // A free entry holds kNone, so a negative index would take one up without
  // being a call, or share it with the next new call.
  if (cpIndex < 0) return kNone;
  // Looks for the index before taking a free entry, which is what keeps ids stable. If CP indexes
  // 1 and 2 hold ids 1 and 2 and the next report has only 2, SyncDone frees id 1, call 2 keeps id
  // 2, and a new CP index 3 then gets id 1.
  for (int i = 0; i < kMaxCallId; i++) {
    if (m_entries[i].cpIndex == cpIndex) {
      m_entries[i].seen = 1;
      return i + 1;
    }
  }
  for (int i = 0; i < kMaxCallId; i++) {
    if (m_entries[i].cpIndex == kNone) {
      m_entries[i] = {cpIndex, 1};
      return i + 1;
    }
  }
  return kNone;
}

// Frees the ids not marked since SyncReady; a round without any AddCallId therefore frees them
// all. Each entry is logged before it is freed, so the log still shows the index of a call that is
// gone.
void CallId::SyncDone() {
  for (int i = 0; i < kMaxCallId; i++) {
    Entry& e = m_entries[i];
    RIL_LOGC(RIL_LOG_CAT_CALL, RIL_LOG_VERBOSE, "[%d]th Call ID : %d, state(%d)", i + 1, e.cpIndex,
             e.seen);
    if (e.seen == 0) e.cpIndex = kNone;
  }
}
