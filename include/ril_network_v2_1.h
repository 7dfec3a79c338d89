#pragma once

// The HAL 2.x forms of the radio network structures. The 2.1 cell, signal
// and registration forms share the layout of the HAL 1.6 forms in every
// field the conversions read; they are types of their own so that each
// conversion has its own overload. The request payloads of HAL 2.x carry
// standard library vectors: the daemon and this library share one C++
// runtime, and the 32-bit layout asserted is that of libc++.

#include <cstdint>
#include <vector>

#include "ril_layout.h"
#include "ril_network.h"

namespace android {
namespace hardware {
namespace radio {
namespace impl {
namespace network {

namespace V2_0 {

// One measurement's signal strength reporting criteria.
struct RIL_SignalThresholdInfo {
  int signalMeasurement;
  int hysteresisMs;
  int hysteresisDb;
  std::vector<int> thresholds;
  int isEnabled;
  int ran;  // access network
};
RIL_ASSERT_SIZE(RIL_SignalThresholdInfo, 32);
RIL_ASSERT_OFFSET(RIL_SignalThresholdInfo, thresholds, 12);
RIL_ASSERT_OFFSET(RIL_SignalThresholdInfo, isEnabled, 24);
RIL_ASSERT_OFFSET(RIL_SignalThresholdInfo, ran, 28);

}  // namespace V2_0

namespace V2_1 {

struct RIL_NR_SignalStrength {
  int ssRsrp;
  int ssRsrq;
  int ssSinr;
  int csiRsrp;
  int csiRsrq;
  int csiSinr;
  int csiCqiTableIndex;
  int csiCqiReportNumber;
  int csiCqiReport[RIL_MAX_CSI_CQI_REPORT];
};
RIL_ASSERT_SIZE(RIL_NR_SignalStrength, 160);
RIL_ASSERT_OFFSET(RIL_NR_SignalStrength, csiCqiReportNumber, 28);
RIL_ASSERT_OFFSET(RIL_NR_SignalStrength, csiCqiReport, 32);

struct RIL_SignalStrength {
  RIL_GSM_SignalStrength_v12 gsm;
  RIL_CDMA_SignalStrength cdma;
  RIL_EVDO_SignalStrength evdo;
  RIL_LTE_SignalStrength_V1_6 lte;
  RIL_TD_SCDMA_SignalStrength_V1_2 tdscdma;
  RIL_WCDMA_SignalStrength_V1_2 wcdma;
  RIL_NR_SignalStrength nr;
};
RIL_ASSERT_SIZE(RIL_SignalStrength, 248);
RIL_ASSERT_OFFSET(RIL_SignalStrength, cdma, 12);
RIL_ASSERT_OFFSET(RIL_SignalStrength, evdo, 20);
RIL_ASSERT_OFFSET(RIL_SignalStrength, lte, 32);
RIL_ASSERT_OFFSET(RIL_SignalStrength, tdscdma, 60);
RIL_ASSERT_OFFSET(RIL_SignalStrength, wcdma, 72);
RIL_ASSERT_OFFSET(RIL_SignalStrength, nr, 88);

struct RIL_CellInfoNr {
  RIL_CellIdentityNr_V1_5 cellIdentityNr;
  RIL_NR_SignalStrength signalStrengthNr;
};
RIL_ASSERT_SIZE(RIL_CellInfoNr, 360);
RIL_ASSERT_OFFSET(RIL_CellInfoNr, signalStrengthNr, 200);

struct RIL_CellInfo {
  int cellInfoType;
  uint8_t registered;
  int timeStampType;
  int connectionStatus;
  union {
    RIL_CellInfoGsm_V1_5 gsm;
    RIL_CellInfoCdma_V1_2 cdma;
    RIL_CellInfoLte_V1_6 lte;
    RIL_CellInfoWcdma_V1_5 wcdma;
    RIL_CellInfoTdscdma_V1_5 tdscdma;
    RIL_CellInfoNr nr;
  } CellInfo;
};
RIL_ASSERT_SIZE(RIL_CellInfo, 376);
RIL_ASSERT_OFFSET(RIL_CellInfo, registered, 4);
RIL_ASSERT_OFFSET(RIL_CellInfo, timeStampType, 8);
RIL_ASSERT_OFFSET(RIL_CellInfo, connectionStatus, 12);
RIL_ASSERT_OFFSET(RIL_CellInfo, CellInfo, 16);

struct RIL_RegStateResult_V2_1 {
  int regState;
  int rat;
  int reasonForDenial;
  RIL_CellIdentity_V1_5 cellIdentity;
  char registeredPlmn[7];
  union {
    RIL_CdmaRegistrationInfo cdmaInfo;
    RIL_LteRegistrationInfo lteInfo;
    RIL_NrRegistrationInfo_V1_6 nrInfo;
  } accessTechnologySpecificInfo;
};
RIL_ASSERT_SIZE(RIL_RegStateResult_V2_1, 360);
RIL_ASSERT_OFFSET(RIL_RegStateResult_V2_1, cellIdentity, 16);
RIL_ASSERT_OFFSET(RIL_RegStateResult_V2_1, registeredPlmn, 336);
RIL_ASSERT_OFFSET(RIL_RegStateResult_V2_1, accessTechnologySpecificInfo, 344);

// Emergency network scan trigger.
struct RIL_EmergencyNetworkScanTrigger {
  std::vector<int> accessNetwork;  // access network codes
  int scanType;
};
RIL_ASSERT_SIZE(RIL_EmergencyNetworkScanTrigger, 16);
RIL_ASSERT_OFFSET(RIL_EmergencyNetworkScanTrigger, scanType, 12);

}  // namespace V2_1
}  // namespace network
}  // namespace impl
}  // namespace radio
}  // namespace hardware
}  // namespace android
