#pragma once

// Response payload containers: a finished response in owned storage until it
// has been delivered, in one of the classic shapes. Every setter copies; a
// container never keeps a pointer it was given.

#include <initializer_list>

#include "ril_layout.h"
#include "rilbase_export.h"

class RILBASE_EXPORT RilData {
 public:
  RilData();
  virtual ~RilData();
  virtual void* GetData() const;
  virtual int GetDataLength() const;
  // A new container owned by the caller; the base has nothing to copy.
  virtual RilData* Clone() const;

  unsigned char* m_pData;  // owned, for subclasses that keep their payload here
  int m_nLength;

 private:
  RilData(const RilData&) = delete;
  RilData& operator=(const RilData&) = delete;
};

class RILBASE_EXPORT RilDataString : public RilData {
 public:
  RilDataString();
  explicit RilDataString(char const* s);
  ~RilDataString() override;
  void* GetData() const override { return m_pString; }
  // The base length: strlen + 1 (the terminator counts), 0 without a string.
  RilData* Clone() const override;

  bool SetString(char const* s);
  bool SetString(int value);
  char* GetString() const { return m_pString; }

  char* m_pString;
};

class RILBASE_EXPORT RilDataStrings : public RilData {
 public:
  RilDataStrings();
  explicit RilDataStrings(int count);
  RilDataStrings(RilDataStrings const& other);
  RilDataStrings& operator=(RilDataStrings const& other);
  RilDataStrings(RilDataStrings&& other) noexcept;
  RilDataStrings& operator=(RilDataStrings&& other) noexcept;
  ~RilDataStrings() override;

  void* GetData() const override { return m_ppStrings; }
  // The byte size of the pointer array.
  int GetDataLength() const override;
  RilData* Clone() const override;

  bool SetString(int index, char const* s);
  // At most the first n characters of s; null or empty s clears the entry.
  bool SetString(int index, char const* s, int n);
  bool SetString(int index, int value);
  char* GetString(int index);
  const char* GetString(int index) const;
  int GetCount() const { return m_nCount; }
  void Clear();

  // Entry by entry, a null entry equal to an empty one.
  bool operator==(RilDataStrings const& other) const;

  char** m_ppStrings;
  int m_nCount;

 private:
  void CopyFrom(RilDataStrings const& other);
};

class RILBASE_EXPORT RilDataInts : public RilData {
 public:
  explicit RilDataInts(int count);
  RilDataInts(std::initializer_list<int> values);
  ~RilDataInts() override;

  void* GetData() const override { return m_pInts; }
  int GetDataLength() const override;
  RilData* Clone() const override;

  bool SetInt(int index, int value);
  // 0x7fffffff for an index outside the array.
  int GetInt(int index) const;
  int GetCount() const { return m_nCount; }

  int* m_pInts;
  int m_nCount;
};

class RILBASE_EXPORT RilDataRaw : public RilData {
 public:
  RilDataRaw();
  RilDataRaw(void const* p, int n);
  ~RilDataRaw() override;

  void* GetData() const override { return m_pRaw; }
  int GetDataLength() const override { return m_nRawLength; }
  RilData* Clone() const override;

  bool SetData(void const* p, int n);

  unsigned char* m_pRaw;
  int m_nRawLength;
};

RIL_ASSERT_SIZE(RilData, 12);
RIL_ASSERT_OFFSET(RilData, m_pData, 4);
RIL_ASSERT_OFFSET(RilData, m_nLength, 8);
RIL_ASSERT_OFFSET(RilDataString, m_pString, 12);
RIL_ASSERT_OFFSET(RilDataStrings, m_ppStrings, 12);
RIL_ASSERT_OFFSET(RilDataStrings, m_nCount, 16);
RIL_ASSERT_OFFSET(RilDataInts, m_pInts, 12);
RIL_ASSERT_OFFSET(RilDataInts, m_nCount, 16);
RIL_ASSERT_OFFSET(RilDataRaw, m_pRaw, 12);
RIL_ASSERT_OFFSET(RilDataRaw, m_nRawLength, 16);
