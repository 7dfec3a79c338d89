#pragma once

// Request payloads of the satellite (non-terrestrial network) requests: the
// device's position, datagrams to send, service provisioning, satellite
// configuration and PLMN lists. The daemon builds the payloads as packed
// little-endian streams (ril_satellite.h) and reads the decoded members of
// these objects directly; there are no getters.

#include <cstdint>
#include <string>
#include <vector>

#include "requestdata.h"
#include "ril_layout.h"
#include "ril_satellite.h"
#include "rilbase_export.h"

// Holds the 45-byte position record built from the five ints of the
// request, as its raw data.
class RILBASE_EXPORT SatelliteUePositionInfoData : public RawRequestData {
 public:
  SatelliteUePositionInfoData(int reqWord, void* token, ReqType type);
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;
};

RIL_ASSERT_SIZE(SatelliteUePositionInfoData, 28);

class RILBASE_EXPORT SendDatagramsData : public RequestData {
 public:
  SendDatagramsData(int reqWord, void* token, ReqType type);
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;

  uint8_t flag;               // 1 when the flag byte is non-zero
  std::vector<int> datagram;  // one element per byte, 0-255

 protected:
  SendDatagramsData(const SendDatagramsData& other);
  SendDatagramsData& operator=(const SendDatagramsData&) = delete;
};

RIL_ASSERT_SIZE(SendDatagramsData, 36);
RIL_ASSERT_OFFSET(SendDatagramsData, flag, 20);
RIL_ASSERT_OFFSET(SendDatagramsData, datagram, 24);

class RILBASE_EXPORT SetProvisionServiceData : public RequestData {
 public:
  SetProvisionServiceData(int reqWord, void* token, ReqType type);
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;

  std::string text;         // up to the first NUL of the declared text
  std::vector<int> values;  // the bytes after the text, 0-255 each

 protected:
  SetProvisionServiceData(const SetProvisionServiceData& other);
  SetProvisionServiceData& operator=(const SetProvisionServiceData&) = delete;
};

RIL_ASSERT_SIZE(SetProvisionServiceData, 44);
RIL_ASSERT_OFFSET(SetProvisionServiceData, text, 20);
RIL_ASSERT_OFFSET(SetProvisionServiceData, values, 32);

class RILBASE_EXPORT SetSatelliteConfigurationData : public RequestData {
 public:
  SetSatelliteConfigurationData(int reqWord, void* token, ReqType type);
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;

  int firstValue;               // -1 until encoded
  int secondValue;              // 0
  int thirdValue;               // 0
  std::vector<int> firstList;   // up to 10 values
  std::vector<int> secondList;  // up to 4 values
  std::string text;             // kept as it was when the text length is 0

 protected:
  SetSatelliteConfigurationData(const SetSatelliteConfigurationData& other);
  SetSatelliteConfigurationData& operator=(const SetSatelliteConfigurationData&) = delete;
};

RIL_ASSERT_SIZE(SetSatelliteConfigurationData, 68);
RIL_ASSERT_OFFSET(SetSatelliteConfigurationData, firstValue, 20);
RIL_ASSERT_OFFSET(SetSatelliteConfigurationData, secondValue, 24);
RIL_ASSERT_OFFSET(SetSatelliteConfigurationData, thirdValue, 28);
RIL_ASSERT_OFFSET(SetSatelliteConfigurationData, firstList, 32);
RIL_ASSERT_OFFSET(SetSatelliteConfigurationData, secondList, 44);
RIL_ASSERT_OFFSET(SetSatelliteConfigurationData, text, 56);

class RILBASE_EXPORT SetSatelliteSetPlmnList : public RequestData {
 public:
  SetSatelliteSetPlmnList(int reqWord, void* token, ReqType type);
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;

  // The first and the second list of every group, in stream order.
  std::vector<std::string> firstPlmnList;
  std::vector<std::string> secondPlmnList;

 protected:
  SetSatelliteSetPlmnList(const SetSatelliteSetPlmnList& other);
  SetSatelliteSetPlmnList& operator=(const SetSatelliteSetPlmnList&) = delete;
};

RIL_ASSERT_SIZE(SetSatelliteSetPlmnList, 44);
RIL_ASSERT_OFFSET(SetSatelliteSetPlmnList, firstPlmnList, 20);
RIL_ASSERT_OFFSET(SetSatelliteSetPlmnList, secondPlmnList, 32);
