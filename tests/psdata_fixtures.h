#pragma once

// A HAL 1.5 data profile with a distinct value in the fields that the data
// payloads copy, shared by the tests that build setup-data-call and
// initial-attach requests.

#include "ril_data.h"

namespace psdata_fixtures {

// The caller's structures take char*; the tests' texts are literals.
inline char* Lit(const char* s) { return const_cast<char*>(s); }

inline RIL_DataProfileInfo_V1_5 ProfileV15(const char* apn, const char* password) {
  RIL_DataProfileInfo_V1_5 p = {};
  p.profileId = 3;
  p.apn = Lit(apn);
  p.protocol = PDP_PROTOCOL_IPV4V6;
  p.roamingProtocol = PDP_PROTOCOL_IPV6;
  p.authType = 2;
  p.user = Lit("user");
  p.password = Lit(password);
  p.supportedApnTypesBitmap = 0x11;
  p.bearerBitmap = 0x4000;
  p.mtuV4 = 1400;
  p.mtuV6 = 1280;
  p.enabled = true;
  return p;
}

}  // namespace psdata_fixtures
