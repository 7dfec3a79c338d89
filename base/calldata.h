#pragma once

// Voice calls: the dial, emergency dial, call forwarding, DTMF and mute
// request payloads, the call records the daemon fills from the modem's
// current-calls report, and the stable call ids reported to the framework.
// Every object keeps its own copy of the caller's data in fixed fields, so
// the daemon may hold it after the request structure is gone.

#include "requestdata.h"
#include "ril_call.h"
#include "ril_layout.h"
#include "rilbase_export.h"

// User-to-user signalling block (3GPP TS 24.008 10.5.4.25). Plain data.
class RILBASE_EXPORT UusInfo {
 public:
  static constexpr int kMaxData = 128;

  UusInfo();
  // The length is clamped to 0..128 and kept even when data is null; that
  // many bytes are copied when data is not null.
  UusInfo(RIL_UUS_Type type, RIL_UUS_DCS dcs, char* data, int len);
  void Clear();

  RIL_UUS_Type m_eType;
  RIL_UUS_DCS m_eDcs;
  int m_nLength;  // 0-128
  char m_data[kMaxData];
};

RIL_ASSERT_SIZE(UusInfo, 140);
RIL_ASSERT_OFFSET(UusInfo, m_nLength, 8);
RIL_ASSERT_OFFSET(UusInfo, m_data, 12);

// Dial request: a RIL_Dial, or a RIL_DialExtra with the daemon's own word.
class RILBASE_EXPORT CallDialReqData : public RequestData {
 public:
  static constexpr int kMaxAddress = 82;

  CallDialReqData(int reqWord, void* token, ReqType type);
  CallDialReqData(const CallDialReqData& other);
  CallDialReqData& operator=(const CallDialReqData&) = delete;

  // -1 for a payload shorter than a RIL_Dial. The address is cut at 82
  // characters and kept when the caller's pointer is null; the UUS block is
  // replaced only when the caller passes one.
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;

  // Only the number and CLIR of a dial payload (at least those two words);
  // the UUS block stays as it is.
  int encodeCallNumber(char* data, unsigned int datalen);

  char m_szAddress[kMaxAddress + 1];
  int m_nClir;
  UusInfo m_uusInfo;  // all zero when none was given
  int m_nExtra;       // the word of a RIL_DialExtra, else 0; not interpreted
  int m_nReserved;    // 0; not used here

 private:
  void TakeExtra(const char* data, unsigned int datalen);
};

RIL_ASSERT_SIZE(CallDialReqData, 256);
RIL_ASSERT_OFFSET(CallDialReqData, m_szAddress, 20);
RIL_ASSERT_OFFSET(CallDialReqData, m_nClir, 104);
RIL_ASSERT_OFFSET(CallDialReqData, m_uusInfo, 108);
RIL_ASSERT_OFFSET(CallDialReqData, m_nExtra, 248);
RIL_ASSERT_OFFSET(CallDialReqData, m_nReserved, 252);

// Emergency dial request: a RIL_EmergencyDial. The fields after the dial
// part mirror the payload; the URN list, its count and the first flag are
// not taken and stay 0.
class RILBASE_EXPORT CallEmergencyDialReqData : public CallDialReqData {
 public:
  CallEmergencyDialReqData(int reqWord, void* token, ReqType type);
  CallEmergencyDialReqData(const CallEmergencyDialReqData& other);
  CallEmergencyDialReqData& operator=(const CallEmergencyDialReqData&) = delete;

  // -1 for a payload shorter than a RIL_EmergencyDial. The dial part is
  // taken as a plain RIL_Dial, so m_nExtra is 0.
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;

  int m_nCategories;
  int m_nUrnList;
  int m_nUrnCount;
  bool m_bFlag1;
  int m_nRouting;
  bool m_bFlag2;
};

RIL_ASSERT_SIZE(CallEmergencyDialReqData, 280);
RIL_ASSERT_OFFSET(CallEmergencyDialReqData, m_nCategories, 256);
RIL_ASSERT_OFFSET(CallEmergencyDialReqData, m_nUrnList, 260);
RIL_ASSERT_OFFSET(CallEmergencyDialReqData, m_nUrnCount, 264);
RIL_ASSERT_OFFSET(CallEmergencyDialReqData, m_bFlag1, 268);
RIL_ASSERT_OFFSET(CallEmergencyDialReqData, m_nRouting, 272);
RIL_ASSERT_OFFSET(CallEmergencyDialReqData, m_bFlag2, 276);

// Set-call-forwarding request: a RIL_CallForwardInfo.
class RILBASE_EXPORT CallForwardReqData : public RequestData {
 public:
  static constexpr int kMaxNumber = 82;

  CallForwardReqData(int reqWord, void* token, ReqType type);
  CallForwardReqData(const CallForwardReqData& other);
  CallForwardReqData& operator=(const CallForwardReqData&) = delete;

  // -1 for a payload shorter than a RIL_CallForwardInfo. A null number
  // leaves the number empty, whatever an earlier payload stored.
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;

  int m_nStatus;
  int m_nReason;
  int m_nServiceClass;
  int m_nToa;
  char m_szNumber[kMaxNumber + 1];
  int m_nTimeSeconds;
  int m_nReserved;  // 0; not used here
};

RIL_ASSERT_SIZE(CallForwardReqData, 128);
RIL_ASSERT_OFFSET(CallForwardReqData, m_nStatus, 20);
RIL_ASSERT_OFFSET(CallForwardReqData, m_nToa, 32);
RIL_ASSERT_OFFSET(CallForwardReqData, m_szNumber, 36);
RIL_ASSERT_OFFSET(CallForwardReqData, m_nTimeSeconds, 120);
RIL_ASSERT_OFFSET(CallForwardReqData, m_nReserved, 124);

// DTMF tones. The text comes with the constructor; encode is the base's.
class RILBASE_EXPORT DtmfInfo : public RequestData {
 public:
  static constexpr int kMaxTones = 82;

  DtmfInfo(int reqWord, void* token, ReqType type);
  DtmfInfo(int reqWord, void* token, char tone);
  // Cut at 82 characters; null leaves the text empty.
  DtmfInfo(int reqWord, void* token, const char* tones);
  DtmfInfo(const DtmfInfo& other);
  DtmfInfo& operator=(const DtmfInfo&) = delete;

  RequestData* Clone() const override;

  char m_szDtmf[kMaxTones + 1];
};

RIL_ASSERT_SIZE(DtmfInfo, 104);
RIL_ASSERT_OFFSET(DtmfInfo, m_szDtmf, 20);

// Mute request: one int.
class RILBASE_EXPORT SndMuteReqData : public RequestData {
 public:
  SndMuteReqData(int reqWord, void* token, ReqType type);
  SndMuteReqData(const SndMuteReqData& other);
  SndMuteReqData& operator=(const SndMuteReqData&) = delete;

  // -1 for a payload shorter than an int.
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;

  int m_nMute;
};

RIL_ASSERT_SIZE(SndMuteReqData, 24);
RIL_ASSERT_OFFSET(SndMuteReqData, m_nMute, 20);

// One call record. The daemon fills and reads the fields; this library
// only sets the initial values.
class RILBASE_EXPORT CallInfo {
 public:
  static constexpr int kMaxText = 82;
  static constexpr int kReservedSize = 36;

  // The initial values, and the reserved bytes zeroed.
  CallInfo();
  // The initial values again; the reserved bytes stay as they are.
  void Clear();

  int m_nValue0;     // 0
  int m_nValue1;     // -1
  int m_nValue2;     // -1
  char m_flags[4];   // 0
  char m_cFlag;      // 0
  int m_nValues[2];  // 0
  char m_cByte;      // 0xFF
  char m_szNumber[kMaxText + 1];
  char m_szName[kMaxText + 1];
  UusInfo m_uusInfo;  // all zero
  int m_nLast;        // 0
  unsigned char m_reserved[kReservedSize];
};

RIL_ASSERT_SIZE(CallInfo, 376);
RIL_ASSERT_OFFSET(CallInfo, m_flags, 12);
RIL_ASSERT_OFFSET(CallInfo, m_cFlag, 16);
RIL_ASSERT_OFFSET(CallInfo, m_nValues, 20);
RIL_ASSERT_OFFSET(CallInfo, m_cByte, 28);
RIL_ASSERT_OFFSET(CallInfo, m_szNumber, 29);
RIL_ASSERT_OFFSET(CallInfo, m_szName, 112);
RIL_ASSERT_OFFSET(CallInfo, m_uusInfo, 196);
RIL_ASSERT_OFFSET(CallInfo, m_nLast, 336);
RIL_ASSERT_OFFSET(CallInfo, m_reserved, 340);

class RILBASE_EXPORT CallList {
 public:
  static constexpr int kMaxCalls = 9;

  CallList();
  // Every record cleared and the count 0.
  void Clear();

  CallInfo m_calls[kMaxCalls];
  int m_nCount;  // valid records
};

RIL_ASSERT_SIZE(CallList, 3388);
RIL_ASSERT_OFFSET(CallList, m_nCount, 3384);

// Stable call ids 1-9 for the calls the modem knows by its own call index
// (the CP index). Per current-calls report: SyncReady, AddCallId for each
// call, SyncDone; ids of calls that are gone are freed, and a new call
// takes the lowest free id.
class RILBASE_EXPORT CallId {
 public:
  static constexpr int kMaxCallId = 9;
  static constexpr int kNone = -1;  // a free entry's CP index; no call id

  struct Entry {
    int cpIndex;  // kNone when free
    int seen;     // 1 when reported since SyncReady
  };

  CallId();
  void Init();

  // kNone outside call ids 1-9.
  int GetCpIndex(int callId) const;
  void SyncReady();
  // The call id held or newly taken for cpIndex, marked seen; kNone for a
  // negative CP index or when every id is taken.
  int AddCallId(int cpIndex);
  void SyncDone();

  Entry m_entries[kMaxCallId];  // call id n is entry n - 1
};

RIL_ASSERT_SIZE(CallId, 72);
