#pragma once

#include "novalue.h"
#include "ril_layout.h"
#include "rilbase_export.h"

// Request payload objects: the daemon wraps every radio request it receives
// in one of these. The object validates the caller's payload, deep-copies it
// so the caller's buffer may go as soon as encode() returns, and offers typed
// getters. Objects are created with new and deleted through RequestData*.

// The daemon's request types; the library stores and copies the value and
// never interprets it.
enum ReqType : int {
  REQ_TYPE_NONE = 0,
};

// HAL version codes carried in the top byte of the request word, as
// major << 4 | minor. Payload classes compare them numerically.
enum HalVersionCode : int {
  HAL_VERSION_1_0 = 0x10,
  HAL_VERSION_1_4 = 0x14,
  HAL_VERSION_1_5 = 0x15,
  HAL_VERSION_1_6 = 0x16,
  HAL_VERSION_2_0 = 0x20,
  HAL_VERSION_2_1 = 0x21,
  HAL_VERSION_2_2 = 0x22,
};

// Packs a HAL version code and a request number into a request word.
constexpr int MakeRequestWord(int halVer, int req) {
  return static_cast<int>((static_cast<unsigned int>(halVer) << 24) |
                          (static_cast<unsigned int>(req) & 0xffffffu));
}

class RILBASE_EXPORT RequestData {
 public:
  RequestData();
  RequestData(int reqWord, void* token, ReqType type);

  // Virtual slots in this order: encode, the two destructors, Clone.
  virtual int encode(char* data, unsigned int datalen);
  virtual ~RequestData();
  virtual RequestData* Clone() const;

  int GetHalVer() const { return mHalVer; }
  int GetReqId() const { return m_nReq; }
  void* GetToken() const { return m_pToken; }
  ReqType GetRequestType() const { return m_eType; }

  // The request word that rebuilds this header.
  int GetRequestWord() const { return MakeRequestWord(mHalVer, m_nReq); }

  int mHalVer;
  int m_nReq;
  void* m_pToken;  // never dereferenced or freed here
  ReqType m_eType;

  static const int kNoValue = ril::kNoValue;

 protected:
  RequestData(const RequestData&) = default;
  RequestData& operator=(const RequestData&) = default;
};

class RILBASE_EXPORT IntRequestData : public RequestData {
 public:
  IntRequestData(int reqWord, void* token, ReqType type);
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;

  int GetInt() const { return m_nValue; }

  int m_nValue;
};

class RILBASE_EXPORT IntsRequestData : public RequestData {
 public:
  IntsRequestData(int reqWord, void* token, ReqType type);
  ~IntsRequestData() override;
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;

  int GetInt(int index) const;
  int GetIntCount() const { return m_nCount; }

  int* m_pInts;
  int m_nCount;

 private:
  IntsRequestData(const IntsRequestData&) = delete;
  IntsRequestData& operator=(const IntsRequestData&) = delete;
};

class RILBASE_EXPORT StringRequestData : public RequestData {
 public:
  StringRequestData(int reqWord, void* token, ReqType type);
  ~StringRequestData() override;
  // The string's length comes from its terminator, not from datalen: the
  // classic interface passes strings with datalen of a pointer's size.
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;

  char* GetString() const { return m_pString; }

  char* m_pString;

 private:
  StringRequestData(const StringRequestData&) = delete;
  StringRequestData& operator=(const StringRequestData&) = delete;
};

class RILBASE_EXPORT StringsRequestData : public RequestData {
 public:
  StringsRequestData(int reqWord, void* token, ReqType type);
  ~StringsRequestData() override;
  // `data` is an array of char*; count = datalen / sizeof(char*).
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;

  char* GetString(int index) const;
  int GetStringCount() const { return m_nCount; }

  int m_nCount;  // -1 until an encode with a payload
  char** m_ppStrings;

 protected:
  // Releases the strings and returns to the never-filled state.
  void ClearStrings();

 private:
  StringsRequestData(const StringsRequestData&) = delete;
  StringsRequestData& operator=(const StringsRequestData&) = delete;
};

class RILBASE_EXPORT RawRequestData : public RequestData {
 public:
  RawRequestData(int reqWord, void* token, ReqType type);
  ~RawRequestData() override;
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;

  unsigned char* GetRawData() const { return m_pData; }
  int GetRawDataLength() const { return m_nLength; }

  unsigned char* m_pData;
  int m_nLength;

 private:
  RawRequestData(const RawRequestData&) = delete;
  RawRequestData& operator=(const RawRequestData&) = delete;
};

// The daemon reads these objects directly: vtable pointer, then the fields.
RIL_ASSERT_SIZE(RequestData, 20);
RIL_ASSERT_OFFSET(RequestData, mHalVer, 4);
RIL_ASSERT_OFFSET(RequestData, m_nReq, 8);
RIL_ASSERT_OFFSET(RequestData, m_pToken, 12);
RIL_ASSERT_OFFSET(RequestData, m_eType, 16);
RIL_ASSERT_SIZE(IntRequestData, 24);
RIL_ASSERT_OFFSET(IntsRequestData, m_pInts, 20);
RIL_ASSERT_OFFSET(IntsRequestData, m_nCount, 24);
RIL_ASSERT_OFFSET(StringRequestData, m_pString, 20);
RIL_ASSERT_OFFSET(StringsRequestData, m_nCount, 20);
RIL_ASSERT_OFFSET(StringsRequestData, m_ppStrings, 24);
RIL_ASSERT_OFFSET(RawRequestData, m_pData, 20);
RIL_ASSERT_OFFSET(RawRequestData, m_nLength, 24);
