#pragma once

// The HAL 2.x forms of the data profile and the setup-data-call information.

#include <cstdint>

#include "ril_data.h"
#include "ril_layout.h"

namespace android {
namespace hardware {
namespace radio {
namespace impl {
namespace data {
namespace V2_0 {

// Begins with a whole RIL_DataProfileInfo_V1_5 (its tail padding included),
// so the first 68 bytes may be read as one.
struct RIL_DataProfileInfo : RIL_DataProfileInfo_V1_5 {
  // Every field 0, false or null, except the two protocols: unknown.
  RIL_DataProfileInfo() : RIL_DataProfileInfo_V1_5() {
    protocol = PDP_PROTOCOL_UNKNOWN;
    roamingProtocol = PDP_PROTOCOL_UNKNOWN;
  }

  bool alwaysOn = false;
  int extra = 0;  // carried with the profile, not interpreted
  RIL_TrafficDescriptor trafficDescriptor;
};

// The HAL 1.6 form followed by a HAL 2.x profile; that profile is the one
// that counts, the HAL 1.5 profile slot at offset 4 is not used.
struct RIL_SetupDataCallInfo_V2_0 : RIL_SetupDataCallInfo_V1_6 {
  RIL_DataProfileInfo dataProfile;
  bool alwaysOnPdu = false;
};

RIL_ASSERT_SIZE(RIL_DataProfileInfo, 428);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo, apn, 4);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo, protocol, 8);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo, roamingProtocol, 12);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo, authType, 16);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo, user, 20);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo, password, 24);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo, type, 28);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo, maxConnsTime, 32);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo, maxConns, 36);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo, waitTime, 40);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo, enabled, 44);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo, supportedApnTypesBitmap, 48);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo, bearerBitmap, 52);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo, mtuV4, 56);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo, mtuV6, 60);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo, preferred, 64);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo, persistent, 65);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo, alwaysOn, 68);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo, extra, 72);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo, trafficDescriptor, 76);

RIL_ASSERT_SIZE(RIL_SetupDataCallInfo_V2_0, 944);
RIL_ASSERT_OFFSET(RIL_SetupDataCallInfo_V2_0, dataProfile, 512);
RIL_ASSERT_OFFSET(RIL_SetupDataCallInfo_V2_0, alwaysOnPdu, 940);

}  // namespace V2_0
}  // namespace data
}  // namespace impl
}  // namespace radio
}  // namespace hardware
}  // namespace android
