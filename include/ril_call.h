#pragma once

// Voice call payloads of the radio interface, as the daemon passes them by
// pointer: dial (with its user-to-user signalling block), emergency dial and
// call forwarding.

#include "ril_layout.h"

// User-to-user signalling service and type (3GPP TS 22.087, TS 24.008
// 10.5.4.25); stored and passed on, never interpreted here.
enum RIL_UUS_Type : int {
  RIL_UUS_TYPE1_IMPLICIT = 0,
  RIL_UUS_TYPE1_REQUIRED = 1,
  RIL_UUS_TYPE1_NOT_REQUIRED = 2,
  RIL_UUS_TYPE2_REQUIRED = 3,
  RIL_UUS_TYPE2_NOT_REQUIRED = 4,
  RIL_UUS_TYPE3_REQUIRED = 5,
  RIL_UUS_TYPE3_NOT_REQUIRED = 6,
};

// Protocol discriminator of the user-user information element.
enum RIL_UUS_DCS : int {
  RIL_UUS_DCS_USP = 0,
  RIL_UUS_DCS_OSIHLP = 1,
  RIL_UUS_DCS_X244 = 2,
  RIL_UUS_DCS_RMCF = 3,
  RIL_UUS_DCS_IA5c = 4,
};

struct RIL_UUS_Info {
  RIL_UUS_Type uusType;
  RIL_UUS_DCS uusDcs;
  int uusLength;  // bytes at uusData, as the caller declares it
  char* uusData;
};

RIL_ASSERT_SIZE(RIL_UUS_Info, 16);
RIL_ASSERT_OFFSET(RIL_UUS_Info, uusLength, 8);
RIL_ASSERT_OFFSET(RIL_UUS_Info, uusData, 12);

struct RIL_Dial {
  char* address;
  int clir;
  RIL_UUS_Info* uusInfo;  // null when the call carries none
};

RIL_ASSERT_SIZE(RIL_Dial, 12);
RIL_ASSERT_OFFSET(RIL_Dial, clir, 4);
RIL_ASSERT_OFFSET(RIL_Dial, uusInfo, 8);

// The longer dial payload: the same request followed by one word of the
// daemon's own.
struct RIL_DialExtra {
  RIL_Dial dial;
  int extra;
};

RIL_ASSERT_SIZE(RIL_DialExtra, 16);
RIL_ASSERT_OFFSET(RIL_DialExtra, extra, 12);

struct RIL_EmergencyDial {
  RIL_Dial dialInfo;
  int categories;
  char** urns;
  int urnsNumber;
  int routing;
  bool flag1;
  bool flag2;
};

RIL_ASSERT_SIZE(RIL_EmergencyDial, 32);
RIL_ASSERT_OFFSET(RIL_EmergencyDial, categories, 12);
RIL_ASSERT_OFFSET(RIL_EmergencyDial, urns, 16);
RIL_ASSERT_OFFSET(RIL_EmergencyDial, urnsNumber, 20);
RIL_ASSERT_OFFSET(RIL_EmergencyDial, routing, 24);
RIL_ASSERT_OFFSET(RIL_EmergencyDial, flag1, 28);
RIL_ASSERT_OFFSET(RIL_EmergencyDial, flag2, 29);

struct RIL_CallForwardInfo {
  int status;
  int reason;
  int serviceClass;
  int toa;  // type of address, TS 24.008 10.5.4.7
  char* number;
  int timeSeconds;
};

RIL_ASSERT_SIZE(RIL_CallForwardInfo, 24);
RIL_ASSERT_OFFSET(RIL_CallForwardInfo, toa, 12);
RIL_ASSERT_OFFSET(RIL_CallForwardInfo, number, 16);
RIL_ASSERT_OFFSET(RIL_CallForwardInfo, timeSeconds, 20);
