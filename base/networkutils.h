#pragma once

// The fixed knowledge about radio technologies, access networks, cell
// information types, registration states and operator codes, and the
// one-line renderings of the cell structures. Static members only; safe on
// any thread.
//
// Codes:
//   radio technology 0-20 (1 GPRS ... 14 LTE ... 18 IWLAN, 19 LTE_CA, 20 NR),
//   access network 1-6 (1 GERAN, 2 UTRAN, 3 EUTRAN, 4 CDMA2000, 5 IWLAN,
//   6 NGRAN), radio access network 1-5 (the numbering of radio access
//   specifiers: 1 GERAN, 2 UTRAN, 3 EUTRAN, 4 NGRAN, 5 CDMA2000),
//   cell information type 0-6, registration state 0-20.
//
// A stored MCC is its value 0-999. A stored MNC keeps its digit count in bits
// 28-30 (2 or 3; 0 when not recorded) over the value in bits 0-27, so "05"
// and "005" stay apart. 0x7fffffff is unknown for both.

#include <string>

#include "novalue.h"
#include "ril_network.h"
#include "rilbase_export.h"

// Families of the radio access family bitmap (RAF), in which bit n stands
// for the radio technology with code n. Bit 0, IS95B (5), IWLAN (18) and
// bits 21-31 belong to no family.
enum RafFamily : int {
  RAF_FAMILY_GSM = 0x10006,   // GPRS, EDGE, GSM
  RAF_FAMILY_WCDMA = 0x8E08,  // UMTS, HSDPA, HSUPA, HSPA, HSPAP
  RAF_FAMILY_CDMA = 0x50,     // IS95A, 1xRTT
  RAF_FAMILY_EVDO = 0x3180,   // EVDO_0, EVDO_A, EVDO_B, EHRPD
  RAF_FAMILY_LTE = 0x84000,   // LTE, LTE_CA
  RAF_FAMILY_TD_SCDMA = 0x20000,
  RAF_FAMILY_NR = 0x100000,
};

// Preferred network types: the radio HAL's numbers for fixed combinations
// of families. Type 3 names the combination of type 0 and has no RAF of its
// own.
enum PreferredNetworkType : int {
  NETWORK_TYPE_GSM_WCDMA = 0,
  NETWORK_TYPE_GSM_ONLY = 1,
  NETWORK_TYPE_WCDMA = 2,
  NETWORK_TYPE_GSM_WCDMA_AUTO = 3,
  NETWORK_TYPE_CDMA_EVDO_AUTO = 4,
  NETWORK_TYPE_CDMA_ONLY = 5,
  NETWORK_TYPE_EVDO_ONLY = 6,
  NETWORK_TYPE_GSM_WCDMA_CDMA_EVDO_AUTO = 7,
  NETWORK_TYPE_LTE_CDMA_EVDO = 8,
  NETWORK_TYPE_LTE_GSM_WCDMA = 9,
  NETWORK_TYPE_LTE_CDMA_EVDO_GSM_WCDMA = 10,
  NETWORK_TYPE_LTE_ONLY = 11,
  NETWORK_TYPE_LTE_WCDMA = 12,
  NETWORK_TYPE_TD_SCDMA_ONLY = 13,
  NETWORK_TYPE_TD_SCDMA_WCDMA = 14,
  NETWORK_TYPE_TD_SCDMA_LTE = 15,
  NETWORK_TYPE_TD_SCDMA_GSM = 16,
  NETWORK_TYPE_TD_SCDMA_GSM_LTE = 17,
  NETWORK_TYPE_TD_SCDMA_GSM_WCDMA = 18,
  NETWORK_TYPE_TD_SCDMA_WCDMA_LTE = 19,
  NETWORK_TYPE_TD_SCDMA_GSM_WCDMA_LTE = 20,
  NETWORK_TYPE_TD_SCDMA_GSM_WCDMA_CDMA_EVDO_AUTO = 21,
  NETWORK_TYPE_TD_SCDMA_LTE_CDMA_EVDO_GSM_WCDMA = 22,
  NETWORK_TYPE_NR_ONLY = 23,
  NETWORK_TYPE_NR_LTE = 24,
  NETWORK_TYPE_NR_LTE_CDMA_EVDO = 25,
  NETWORK_TYPE_NR_LTE_GSM_WCDMA = 26,
  NETWORK_TYPE_NR_LTE_CDMA_EVDO_GSM_WCDMA = 27,
  NETWORK_TYPE_NR_LTE_WCDMA = 28,
  NETWORK_TYPE_NR_LTE_TD_SCDMA = 29,
  NETWORK_TYPE_NR_LTE_TD_SCDMA_GSM = 30,
  NETWORK_TYPE_NR_LTE_TD_SCDMA_WCDMA = 31,
  NETWORK_TYPE_NR_LTE_TD_SCDMA_GSM_WCDMA = 32,
  NETWORK_TYPE_NR_LTE_TD_SCDMA_CDMA_EVDO_GSM_WCDMA = 33,
};

namespace ril {
namespace util {
namespace mcc {
// Three zero-padded digits, or "" for a value outside 0-999.
RILBASE_EXPORT std::string decode(int mcc);
}  // namespace mcc
namespace mnc {
// Two or three digits as the stored count says, plain decimal when no count
// is recorded, or "" for an unknown or malformed value.
RILBASE_EXPORT std::string decode(int mnc);
}  // namespace mnc
}  // namespace util
}  // namespace ril

class RILBASE_EXPORT NetworkUtils {
 public:
  // ---- Radio technologies. Codes outside 1-20 answer as "unknown".
  static const char* getRadioTechnologyString(int rat);
  static int getRadioTechnologyToAccessNetworkType(int rat);
  // 0 for 2G/3G (CDMA included), 1 for LTE and LTE_CA, 2 for NR, -1 else.
  static int currentRatGroup(int rat);
  // Every 3GPP-family code, IWLAN included.
  static bool isGsm(int rat);
  static bool isCdma(int rat);
  static bool isLte(int rat);

  // ---- Access networks and radio access networks.
  static int getRadioTechnologyFromAccessNetwork(int an);
  // IWLAN (5) has no name of its own here and answers "UNKNOWN".
  static const char* getAccessNewtorkString(int an);
  static int getRadioTechnologyFromRadioAccessNetwork(int ran);
  // LTE and NR cell information types only; 0 for the others.
  static int getNetworkRatTypeFromCellInfoType(int type);

  // ---- Registration states.
  static const char* getRegStateString(int state);
  static bool isInService(int state);
  static bool isEmergencyOnly(int state);

  // ---- Operator numerics (three MCC digits and two or three MNC digits).
  static int fetchMcc(const char* numeric);
  // A "#" in the sixth place ends the digits but still counts for three.
  static int fetchMnc(const char* numeric);
  static int fetchMncNoEncoding(const char* numeric);
  static bool isValidOperatorNumeric(const std::string& numeric);
  // The cell's MCC and MNC as text against `numeric`; CDMA cells have none
  // and match only "".
  static bool isSamePlmn(const RIL_CellInfo_V1_6& cellInfo, const std::string& numeric);

  // ---- The LTE-enhanced-available mark at the end of an alpha tag.
  static const std::string toePattern[2];  // "...1", "...2"
  // 1 or 2 by the mark the tag ends with, else 0.
  static int isLteEnhancedAvailable(std::string alphaTag);
  // Appends "..." and the mark when the mark is at least 1.
  static std::string addLteEnhancedAvailableToAlphaTag(std::string alphaTag, int mark);
  // Removes one mark, when there is one.
  static std::string removeLteEnhancedAvailableFromAlphaTag(std::string alphaTag);

  // ---- Default data subscription, kept in "persist.vendor.radio.dds".
  static void setDefaultDataSubscription(int slot);
  // The slot, or -1 when unset or not a plain non-negative number.
  static int getDefaultDataSubscription();

  // ---- Radio access families (the conversions to and from network types
  // are RadioConvUtils members).
  // Every technology but IWLAN, and NR only when
  // "persist.vendor.ril.support_nr" is 1.
  static int getDefaultRAF();
  // "persist.vendor.ril.test_raf" followed by the slot; -1 when unset, not
  // above 0, or not plain decimal.
  static int getTestRAF(int slot);
  // The RAF and its families, at the verbose level only.
  static void printRafDetail(int raf);

  // ---- Structure versions the daemon uses for a HAL version code.
  static int getDefaultCellInfoVersion(int halVersion);
  static int getDefaultCellIdentityVersion(int halVersion);
  static int getDefaultCellSignalStrengthVersion(int halVersion);

  // ---- One-line renderings for the log. Identities only: signal strengths,
  // additional PLMNs, CSG information and band values are not printed.
  static std::string toString(const RIL_CellIdentityOperatorNames& names);
  static std::string toString(const RIL_CellIdentityGsm_V1_5& id);
  static std::string toString(const RIL_CellIdentityWcdma_V1_5& id);
  static std::string toString(const RIL_CellIdentityTdscdma_V1_5& id);
  static std::string toString(const RIL_CellIdentityLte_V1_5& id);
  static std::string toString(const RIL_CellIdentityNr_V1_5& id);
  static std::string toString(const RIL_CellIdentityCdma_V1_2& id);
  static std::string toString(const RIL_CellInfoGsm_V1_5& info);
  static std::string toString(const RIL_CellInfoWcdma_V1_5& info);
  static std::string toString(const RIL_CellInfoLte_V1_6& info);
  static std::string toString(const RIL_CellInfoTdscdma_V1_5& info);
  static std::string toString(const RIL_CellInfoNr_V1_6& info);
  static std::string toString(const RIL_CellInfoCdma_V1_2& info);
  static std::string toString(const RIL_CellInfo_V1_6& info);

  static const int kInvalid = ril::kNoValue;
};
