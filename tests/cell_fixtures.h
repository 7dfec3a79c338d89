/*
 * Builds RIL cell structures by value, from the inside out: text, operator names and CSG info go
 * into the identities, and CellInfoOf joins an identity with its signal values in one cell
 * information record. The identity and cell information builders start from Zeroed, so a field
 * they do not set reads as 0. The one piece of shared state is the PLMN list behind Plmns(), which
 * identities point to and do not own.
 */
#pragma once

// Representative cells of every type, with a distinct value in every field so
// that a dropped, swapped or stale field shows in a comparison.

#include <cstring>

#include "ril_network.h"
#include "ril_network_v2_1.h"

namespace cell_fixtures {

namespace V2_1 = android::hardware::radio::impl::network::V2_1;

// All bytes 0, padding and the unused part of unions included.
template <typename T>
T Zeroed() {
  // T must be trivially copyable, since memset overwrites its raw bytes and no constructor result
  // would survive.
  T t;
  memset(&t, 0, sizeof(t));
  return t;
}

// All bytes 0xA5: what a conversion does not write stays this.
template <typename T>
T Canary() {
  // An untouched 32-bit field reads 0xA5A5A5A5, which no fixture uses. A pointer field holds the
  // same pattern, so it must not be followed before it is written.
  T t;
  memset(&t, 0xA5, sizeof(t));
  return t;
}

template <size_t N>
void SetText(char (&dst)[N], const char* text) {
  // The copy stops at N - 1 characters, so this clear supplies the final terminator: text of N or
  // more characters is cut, not left unterminated. N comes from the array type, so a plain pointer
  // does not compile as dst.
  memset(dst, 0, N);
  strncpy(dst, text, N - 1);
}

inline RIL_CellIdentityOperatorNames Names(const char* alphaLong, const char* alphaShort) {
  RIL_CellIdentityOperatorNames n = Zeroed<RIL_CellIdentityOperatorNames>();
  SetText(n.alphaLong, alphaLong);
  SetText(n.alphaShort, alphaShort);
  return n;
}

// Operator numerics of the additional PLMN lists; the fixtures share them.
inline char** Plmns() {
  // Static storage keeps the list valid after an identity is returned or copied. Nobody may free
  // it, and a write through it changes every fixture. It has two entries, of five and six digits,
  // so additionalPlmnsNumber must not exceed 2.
  static char a[] = "45006";
  static char b[] = "450008";
  static char* list[] = {a, b};
  return list;
}

inline RIL_OptionalCsgInfo Csg() {
  RIL_OptionalCsgInfo c = Zeroed<RIL_OptionalCsgInfo>();
  c.csgIndication = 1;
  SetText(c.homeNodebName, "Home");
  c.csgIdentity = 0x5a5;
  return c;
}

inline RIL_CellIdentityGsm_V1_5 GsmId() {
  RIL_CellIdentityGsm_V1_5 id = Zeroed<RIL_CellIdentityGsm_V1_5>();
  id.mcc = 450;
  id.mnc = 0x20000000 | 5;
  id.lac = 0x1101;
  id.cid = 0x1102;
  id.arfcn = 0x1103;
  id.bsic = 0x3c;
  id.operatorNames = Names("Gsm Long", "GsmS");
  id.additionalPlmnsNumber = 2;
  id.additionalPlmns = Plmns();
  return id;
}

inline RIL_CellIdentityWcdma_V1_5 WcdmaId() {
  RIL_CellIdentityWcdma_V1_5 id = Zeroed<RIL_CellIdentityWcdma_V1_5>();
  id.mcc = 310;
  id.mnc = 0x30000000 | 410;
  id.lac = 0x2201;
  id.cid = 0x2202;
  id.psc = 0x2203;
  id.uarfcn = 0x2204;
  id.operatorNames = Names("Wcdma Long", "WcS");
  id.additionalPlmnsNumber = 2;
  id.additionalPlmns = Plmns();
  id.csgInfo = Csg();
  return id;
}

inline RIL_CellIdentityTdscdma_V1_5 TdscdmaId() {
  RIL_CellIdentityTdscdma_V1_5 id = Zeroed<RIL_CellIdentityTdscdma_V1_5>();
  id.mcc = 460;
  // The low part is 0, yet the field holds 0x20000000, so a lost mnc still differs from a zeroed
  // one.
  id.mnc = 0x20000000 | 0;
  id.lac = 0x3301;
  id.cid = 0x3302;
  id.cpid = 0x3303;
  id.uarfcn = 0x3304;
  id.operatorNames = Names("Td Long", "TdS");
  // One less than the list holds: only "45006" counts, so code that ignores the number and reads
  // both entries shows up.
  id.additionalPlmnsNumber = 1;
  id.additionalPlmns = Plmns();
  id.csgInfo = Csg();
  return id;
}

inline RIL_CellIdentityLte_V1_5 LteId() {
  RIL_CellIdentityLte_V1_5 id = Zeroed<RIL_CellIdentityLte_V1_5>();
  id.mcc = 262;
  id.mnc = 0x20000000 | 1;
  id.ci = 0x4401;
  id.pci = 0x4402;
  id.tac = 0x4403;
  id.earfcn = 0x4404;
  id.operatorNames = Names("Lte Long", "LteS");
  id.bandwidth = 20000;
  id.additionalPlmnsNumber = 2;
  id.additionalPlmns = Plmns();
  id.csgInfo = Csg();
  // Must match the entries filled below; the rest of the array stays 0.
  id.leng_bands = 3;
  id.bands[0] = 3;
  id.bands[1] = 7;
  id.bands[2] = 20;
  return id;
}

inline RIL_CellIdentityNr_V1_5 NrId() {
  RIL_CellIdentityNr_V1_5 id = Zeroed<RIL_CellIdentityNr_V1_5>();
  id.mcc = 440;
  id.mnc = 0x20000000 | 10;
  id.nci = 0xFFFFFFFFFull;  // 36 bits: above any 32-bit value
  id.pci = 0x80000001u;     // above INT_MAX: renders unsigned
  id.tac = 0x5503;
  id.nrarfcn = 0x5504;
  id.operatorNames = Names("Nr Long", "NrS");
  id.additionalPlmnsNumber = 2;
  id.additionalPlmns = Plmns();
  id.leng_bands = 2;
  id.bands[0] = 78;
  id.bands[1] = 257;
  return id;
}

inline RIL_CellIdentityCdma_V1_2 CdmaId() {
  RIL_CellIdentityCdma_V1_2 id = Zeroed<RIL_CellIdentityCdma_V1_2>();
  id.networkId = 0x6601;
  id.systemId = 0x6602;
  id.basestationId = 0x6603;
  // Negative, so that a lost sign shows; latitude is positive.
  id.longitude = -0x6604;
  id.latitude = 0x6605;
  id.operatorNames = Names("Cdma Long", "CdS");
  return id;
}

// These signal initialisers are positional: values follow the member order of each struct, so
// reordered members would silently take each other's values.
inline RIL_GSM_SignalStrength_v12 GsmSignal() { return {20, 3, 7}; }
inline RIL_WCDMA_SignalStrength_V1_2 WcdmaSignal() { return {15, 2, 40, 30}; }
inline RIL_TD_SCDMA_SignalStrength_V1_2 TdscdmaSignal() { return {12, 1, 50}; }
inline RIL_CDMA_SignalStrength CdmaSignal() { return {80, 90}; }
inline RIL_EVDO_SignalStrength EvdoSignal() { return {75, 85, 6}; }
inline RIL_LTE_SignalStrength_V1_6 LteSignal() { return {25, 100, 10, 150, 9, 4, 2}; }

template <typename NrSignal>
NrSignal NrSignalOf() {
  NrSignal s = Zeroed<NrSignal>();
  s.ssRsrp = 101;
  s.ssRsrq = 11;
  s.ssSinr = 21;
  s.csiRsrp = 102;
  s.csiRsrq = 12;
  s.csiSinr = 22;
  s.csiCqiTableIndex = 3;
  // Counts the three reports set below; change them together.
  s.csiCqiReportNumber = 3;
  s.csiCqiReport[0] = 15;
  s.csiCqiReport[1] = 9;
  s.csiCqiReport[2] = 4;
  return s;
}

// A 1.6 or 2.1 cell information of `type` (the two share their layout).
template <typename Info, typename NrSignal>
Info CellInfoOf(int type) {
  Info info = Zeroed<Info>();
  info.cellInfoType = type;
  info.registered = 1;
  info.timeStampType = 3;
  info.connectionStatus = 1;
  // Only the union member selected by `type` is written, so the bytes it does not cover stay 0.
  switch (type) {
    case RIL_CELL_INFO_TYPE_GSM:
      info.CellInfo.gsm.cellIdentityGsm = GsmId();
      info.CellInfo.gsm.signalStrengthGsm = GsmSignal();
      break;
    case RIL_CELL_INFO_TYPE_CDMA:
      info.CellInfo.cdma.cellIdentityCdma = CdmaId();
      info.CellInfo.cdma.signalStrengthCdma = CdmaSignal();
      info.CellInfo.cdma.signalStrengthEvdo = EvdoSignal();
      break;
    case RIL_CELL_INFO_TYPE_LTE:
      info.CellInfo.lte.cellIdentityLte = LteId();
      info.CellInfo.lte.signalStrengthLte = LteSignal();
      info.CellInfo.lte.isEndcAvailable = 1;
      break;
    case RIL_CELL_INFO_TYPE_WCDMA:
      info.CellInfo.wcdma.cellIdentityWcdma = WcdmaId();
      info.CellInfo.wcdma.signalStrengthWcdma = WcdmaSignal();
      break;
    case RIL_CELL_INFO_TYPE_TD_SCDMA:
      info.CellInfo.tdscdma.cellIdentityTdscdma = TdscdmaId();
      info.CellInfo.tdscdma.signalStrengthTdscdma = TdscdmaSignal();
      break;
    case RIL_CELL_INFO_TYPE_NR:
      info.CellInfo.nr.cellIdentityNr = NrId();
      info.CellInfo.nr.signalStrengthNr = NrSignalOf<NrSignal>();
      break;
    // An unknown type keeps its number in cellInfoType and the common fields above, with an
    // all-zero union.
    default:
      break;
  }
  return info;
}

inline RIL_CellInfo_V1_6 CellInfoV16(int type) {
  return CellInfoOf<RIL_CellInfo_V1_6, RIL_NR_SignalStrength_V1_6>(type);
}

// The same `type` gives the same field values as CellInfoV16, down to the shared PLMN pointer, so
// one can be the expected result of converting the other.
inline V2_1::RIL_CellInfo CellInfoV21(int type) {
  return CellInfoOf<V2_1::RIL_CellInfo, V2_1::RIL_NR_SignalStrength>(type);
}

}  // namespace cell_fixtures
