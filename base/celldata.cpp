/*
 * Compares radio network structures field by field, from small parts up to whole cell reports. The
 * larger operators call the operators of the parts they hold, so the rules for texts, PLMN lists
 * and counted arrays sit in a few helpers and reach the containers above them. Containers with a
 * type must agree on a known type before the member it selects is compared; the other members are
 * not read. No state is kept between calls. A field added to a structure has to be added to its
 * operator by hand, or two values that differ in it still compare equal.
 */
#include "celldata.h"

#include "textutils.h"

namespace {

using ril::cell::ClampCount;

template <size_t N>
bool SameText(const char (&a)[N], const char (&b)[N]) {
  // strnlen stops at the end of the array, so a name that fills it without a terminator is still
  // measured. Bytes behind a terminator stay out of the result: "AB\0x" and "AB\0y" both measure 2
  // and are equal, where a memcmp of the whole arrays would tell them apart.
  size_t la = strnlen(a, N);
  // The lengths are tested first, so la bytes lie within both texts when memcmp runs, and a prefix
  // such as "AB" against "ABC" already fails at 2 against 3.
  return la == strnlen(b, N) && memcmp(a, b, la) == 0;
}

// The additional PLMN lists as ordered lists of texts.
bool SamePlmns(int countA, char* const* a, int countB, char* const* b) {
  // A null array with count 2 and a valid array with count -1 both become 0 entries and so are
  // equal. There is no upper limit as in SameInts, because a bare pointer carries no capacity: a
  // positive count must not exceed the entries the array really has.
  int na = a != nullptr && countA > 0 ? countA : 0;
  int nb = b != nullptr && countB > 0 ? countB : 0;
  if (na != nb) return false;
  // Position matters: {"00101", "00102"} and the same two texts in reverse order differ at i = 0.
  for (int i = 0; i < na; ++i) {
    if (!TextUtils::Equals(a[i], b[i])) return false;  // null reads as ""
  }
  return true;
}

// Clamping comes before the counts are compared, so for an array of 8 the counts 9 and 12 both
// become 8 and can still be equal. Entries past the count are ignored: with count 2, {1, 3, 7}
// equals {1, 3, 9}. Both sides share the capacity N, which keeps the loop inside both arrays.
template <size_t N>
bool SameInts(int countA, const int (&a)[N], int countB, const int (&b)[N]) {
  int na = ClampCount(countA, static_cast<int>(N));
  int nb = ClampCount(countB, static_cast<int>(N));
  if (na != nb) return false;
  for (int i = 0; i < na; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// Relies on the type constants being contiguous from NONE to NR. A type added beyond NR has to
// extend this range and both switches that select a member; until then a container holding it is
// unequal even to itself.
bool KnownType(int type) {
  return type >= RIL_CELL_INFO_TYPE_NONE && type <= RIL_CELL_INFO_TYPE_NR;
}

// The union member of `type` (1-6) of a cell information container.
template <typename Info>
bool SameCellInfoMember(int type, const Info& a, const Info& b) {
  // One template serves both cell information versions: the member names are the same, and the
  // member's own type picks the operator that runs. The caller must have checked that both sides
  // have this type, since one value selects the member on both.
  switch (type) {
    case RIL_CELL_INFO_TYPE_NONE:
      return true;
    case RIL_CELL_INFO_TYPE_GSM:
      return a.CellInfo.gsm == b.CellInfo.gsm;
    case RIL_CELL_INFO_TYPE_CDMA:
      return a.CellInfo.cdma == b.CellInfo.cdma;
    case RIL_CELL_INFO_TYPE_LTE:
      return a.CellInfo.lte == b.CellInfo.lte;
    case RIL_CELL_INFO_TYPE_WCDMA:
      return a.CellInfo.wcdma == b.CellInfo.wcdma;
    case RIL_CELL_INFO_TYPE_TD_SCDMA:
      return a.CellInfo.tdscdma == b.CellInfo.tdscdma;
    case RIL_CELL_INFO_TYPE_NR:
      return a.CellInfo.nr == b.CellInfo.nr;
    // Both callers test KnownType first, so this answer only backs them up for a type outside 0-6.
    default:
      return false;
  }
}

}  // namespace

// ---- Operator names and CSG

bool operator==(const RIL_CellIdentityOperatorNames& a, const RIL_CellIdentityOperatorNames& b) {
  return SameText(a.alphaLong, b.alphaLong) && SameText(a.alphaShort, b.alphaShort);
}

// csgIdentity and homeNodebName count whatever csgIndication says, so two values that agree on the
// indication can still differ.
bool operator==(const RIL_OptionalCsgInfo& a, const RIL_OptionalCsgInfo& b) {
  return a.csgIndication == b.csgIndication && SameText(a.homeNodebName, b.homeNodebName) &&
         a.csgIdentity == b.csgIdentity;
}

// ---- Cell identities

bool operator==(const RIL_CellIdentityGsm_V1_5& a, const RIL_CellIdentityGsm_V1_5& b) {
  // The && chain stops at the first difference, so the PLMN pointers are followed only when the
  // fields before them match.
  return a.mcc == b.mcc && a.mnc == b.mnc && a.lac == b.lac && a.cid == b.cid &&
         a.arfcn == b.arfcn && a.bsic == b.bsic && a.operatorNames == b.operatorNames &&
         SamePlmns(a.additionalPlmnsNumber, a.additionalPlmns, b.additionalPlmnsNumber,
                   b.additionalPlmns);
}

bool operator==(const RIL_CellIdentityWcdma_V1_5& a, const RIL_CellIdentityWcdma_V1_5& b) {
  return a.mcc == b.mcc && a.mnc == b.mnc && a.lac == b.lac && a.cid == b.cid && a.psc == b.psc &&
         a.uarfcn == b.uarfcn && a.operatorNames == b.operatorNames &&
         SamePlmns(a.additionalPlmnsNumber, a.additionalPlmns, b.additionalPlmnsNumber,
                   b.additionalPlmns) &&
         a.csgInfo == b.csgInfo;
}

bool operator==(const RIL_CellIdentityTdscdma_V1_5& a, const RIL_CellIdentityTdscdma_V1_5& b) {
  return a.mcc == b.mcc && a.mnc == b.mnc && a.lac == b.lac && a.cid == b.cid && a.cpid == b.cpid &&
         a.uarfcn == b.uarfcn && a.operatorNames == b.operatorNames &&
         SamePlmns(a.additionalPlmnsNumber, a.additionalPlmns, b.additionalPlmnsNumber,
                   b.additionalPlmns) &&
         a.csgInfo == b.csgInfo;
}

// The band list is compared in order and under the count clamp: bands {1, 3} and {3, 1} are
// unequal though they name the same bands.
bool operator==(const RIL_CellIdentityLte_V1_5& a, const RIL_CellIdentityLte_V1_5& b) {
  return a.mcc == b.mcc && a.mnc == b.mnc && a.ci == b.ci && a.pci == b.pci && a.tac == b.tac &&
         a.earfcn == b.earfcn && a.operatorNames == b.operatorNames && a.bandwidth == b.bandwidth &&
         SamePlmns(a.additionalPlmnsNumber, a.additionalPlmns, b.additionalPlmnsNumber,
                   b.additionalPlmns) &&
         a.csgInfo == b.csgInfo && SameInts(a.leng_bands, a.bands, b.leng_bands, b.bands);
}

bool operator==(const RIL_CellIdentityNr_V1_5& a, const RIL_CellIdentityNr_V1_5& b) {
  return a.mcc == b.mcc && a.mnc == b.mnc && a.nci == b.nci && a.pci == b.pci && a.tac == b.tac &&
         a.nrarfcn == b.nrarfcn && a.operatorNames == b.operatorNames &&
         SamePlmns(a.additionalPlmnsNumber, a.additionalPlmns, b.additionalPlmnsNumber,
                   b.additionalPlmns) &&
         SameInts(a.leng_bands, a.bands, b.leng_bands, b.bands);
}

// No list takes part here, so this comparison follows no pointer array and needs no count.
bool operator==(const RIL_CellIdentityCdma_V1_2& a, const RIL_CellIdentityCdma_V1_2& b) {
  return a.networkId == b.networkId && a.systemId == b.systemId &&
         a.basestationId == b.basestationId && a.longitude == b.longitude &&
         a.latitude == b.latitude && a.operatorNames == b.operatorNames;
}

bool operator==(const RIL_CellIdentity_V1_5& a, const RIL_CellIdentity_V1_5& b) {
  // The KnownType test must stay ahead of the switch, whose default answers true. Two containers
  // of type 7 stop here with false; without the test they would reach that default and count as
  // equal whatever they hold.
  if (a.cellInfoType != b.cellInfoType || !KnownType(a.cellInfoType)) return false;
  switch (a.cellInfoType) {
    case RIL_CELL_INFO_TYPE_GSM:
      return a.cellIdentityGsm == b.cellIdentityGsm;
    case RIL_CELL_INFO_TYPE_CDMA:
      return a.cellIdentityCdma == b.cellIdentityCdma;
    case RIL_CELL_INFO_TYPE_LTE:
      return a.cellIdentityLte == b.cellIdentityLte;
    case RIL_CELL_INFO_TYPE_WCDMA:
      return a.cellIdentityWcdma == b.cellIdentityWcdma;
    case RIL_CELL_INFO_TYPE_TD_SCDMA:
      return a.cellIdentityTdscdma == b.cellIdentityTdscdma;
    case RIL_CELL_INFO_TYPE_NR:
      return a.cellIdentityNr == b.cellIdentityNr;
    default:
      return true;  // type 0
  }
}

// ---- Signal strengths

bool operator==(const RIL_GSM_SignalStrength_v12& a, const RIL_GSM_SignalStrength_v12& b) {
  // Values are compared exactly, with no tolerance, here and in the other signal operators: a
  // signalStrength of 20 against 21 makes the reports differ.
  return a.signalStrength == b.signalStrength && a.bitErrorRate == b.bitErrorRate &&
         a.timingAdvance == b.timingAdvance;
}

bool operator==(const RIL_CDMA_SignalStrength& a, const RIL_CDMA_SignalStrength& b) {
  return a.dbm == b.dbm && a.ecio == b.ecio;
}

bool operator==(const RIL_EVDO_SignalStrength& a, const RIL_EVDO_SignalStrength& b) {
  return a.dbm == b.dbm && a.ecio == b.ecio && a.signalNoiseRatio == b.signalNoiseRatio;
}

bool operator==(const RIL_LTE_SignalStrength_v8& a, const RIL_LTE_SignalStrength_v8& b) {
  return a.signalStrength == b.signalStrength && a.rsrp == b.rsrp && a.rsrq == b.rsrq &&
         a.rssnr == b.rssnr && a.cqi == b.cqi && a.timingAdvance == b.timingAdvance;
}

// Takes the six values compared for the v8 structure and adds cqiTableIndex, so a change in that
// index alone makes two values unequal.
bool operator==(const RIL_LTE_SignalStrength_V1_6& a, const RIL_LTE_SignalStrength_V1_6& b) {
  return a.signalStrength == b.signalStrength && a.rsrp == b.rsrp && a.rsrq == b.rsrq &&
         a.rssnr == b.rssnr && a.cqi == b.cqi && a.timingAdvance == b.timingAdvance &&
         a.cqiTableIndex == b.cqiTableIndex;
}

bool operator==(const RIL_TD_SCDMA_SignalStrength_V1_2& a,
                const RIL_TD_SCDMA_SignalStrength_V1_2& b) {
  return a.signalStrength == b.signalStrength && a.bitErrorRate == b.bitErrorRate &&
         a.rscp == b.rscp;
}

bool operator==(const RIL_WCDMA_SignalStrength_V1_2& a, const RIL_WCDMA_SignalStrength_V1_2& b) {
  return a.signalStrength == b.signalStrength && a.bitErrorRate == b.bitErrorRate &&
         a.rscp == b.rscp && a.ecno == b.ecno;
}

bool operator==(const RIL_NR_SignalStrength_V1_4& a, const RIL_NR_SignalStrength_V1_4& b) {
  return a.ssRsrp == b.ssRsrp && a.ssRsrq == b.ssRsrq && a.ssSinr == b.ssSinr &&
         a.csiRsrp == b.csiRsrp && a.csiRsrq == b.csiRsrq && a.csiSinr == b.csiSinr;
}

// The CQI report counts only up to csiCqiReportNumber, so leftovers behind it do not matter: with
// number 2, {5, 7, 9} equals {5, 7, 0}.
bool operator==(const RIL_NR_SignalStrength_V1_6& a, const RIL_NR_SignalStrength_V1_6& b) {
  return a.ssRsrp == b.ssRsrp && a.ssRsrq == b.ssRsrq && a.ssSinr == b.ssSinr &&
         a.csiRsrp == b.csiRsrp && a.csiRsrq == b.csiRsrq && a.csiSinr == b.csiSinr &&
         a.csiCqiTableIndex == b.csiCqiTableIndex &&
         SameInts(a.csiCqiReportNumber, a.csiCqiReport, b.csiCqiReportNumber, b.csiCqiReport);
}

// No type selects a part here. All seven radio technologies count, so a change in one that is not
// in use still makes the whole unequal.
bool operator==(const RIL_SignalStrength_V1_6& a, const RIL_SignalStrength_V1_6& b) {
  return a.gsm == b.gsm && a.cdma == b.cdma && a.evdo == b.evdo && a.lte == b.lte &&
         a.tdscdma == b.tdscdma && a.wcdma == b.wcdma && a.nr == b.nr;
}

// ---- Cell information

bool operator==(const RIL_CellInfoGsm_V1_5& a, const RIL_CellInfoGsm_V1_5& b) {
  return a.cellIdentityGsm == b.cellIdentityGsm && a.signalStrengthGsm == b.signalStrengthGsm;
}

bool operator==(const RIL_CellInfoWcdma_V1_5& a, const RIL_CellInfoWcdma_V1_5& b) {
  return a.cellIdentityWcdma == b.cellIdentityWcdma &&
         a.signalStrengthWcdma == b.signalStrengthWcdma;
}

bool operator==(const RIL_CellInfoTdscdma_V1_5& a, const RIL_CellInfoTdscdma_V1_5& b) {
  return a.cellIdentityTdscdma == b.cellIdentityTdscdma &&
         a.signalStrengthTdscdma == b.signalStrengthTdscdma;
}

bool operator==(const RIL_CellInfoLte_V1_5& a, const RIL_CellInfoLte_V1_5& b) {
  return a.cellIdentityLte == b.cellIdentityLte && a.signalStrengthLte == b.signalStrengthLte &&
         a.isEndcAvailable == b.isEndcAvailable;
}

// Reads like the V1_5 operator, but the type of signalStrengthLte in this structure decides which
// LTE signal comparison is called.
bool operator==(const RIL_CellInfoLte_V1_6& a, const RIL_CellInfoLte_V1_6& b) {
  return a.cellIdentityLte == b.cellIdentityLte && a.signalStrengthLte == b.signalStrengthLte &&
         a.isEndcAvailable == b.isEndcAvailable;
}

bool operator==(const RIL_CellInfoNr_V1_5& a, const RIL_CellInfoNr_V1_5& b) {
  return a.cellIdentityNr == b.cellIdentityNr && a.signalStrengthNr == b.signalStrengthNr;
}

bool operator==(const RIL_CellInfoNr_V1_6& a, const RIL_CellInfoNr_V1_6& b) {
  return a.cellIdentityNr == b.cellIdentityNr && a.signalStrengthNr == b.signalStrengthNr;
}

// The CDMA and EVDO signals are separate parts and both must match, along with the identity.
bool operator==(const RIL_CellInfoCdma_V1_2& a, const RIL_CellInfoCdma_V1_2& b) {
  return a.cellIdentityCdma == b.cellIdentityCdma && a.signalStrengthCdma == b.signalStrengthCdma &&
         a.signalStrengthEvdo == b.signalStrengthEvdo;
}

// The types are known to be equal by the time SameCellInfoMember runs, so passing the type of a is
// right for b too. For type 0 no member is read, and the common fields alone decide.
bool operator==(const RIL_CellInfo_V1_5& a, const RIL_CellInfo_V1_5& b) {
  // timeStamp is when the report was taken, not what it says.
  return a.cellInfoType == b.cellInfoType && a.registered == b.registered &&
         a.timeStampType == b.timeStampType && a.connectionStatus == b.connectionStatus &&
         KnownType(a.cellInfoType) && SameCellInfoMember(a.cellInfoType, a, b);
}

// KnownType again stands before the member comparison; a type outside 0-6 gives false even when a
// and b are the same object.
bool operator==(const RIL_CellInfo_V1_6& a, const RIL_CellInfo_V1_6& b) {
  return a.cellInfoType == b.cellInfoType && a.registered == b.registered &&
         a.connectionStatus == b.connectionStatus && KnownType(a.cellInfoType) &&
         SameCellInfoMember(a.cellInfoType, a, b);
}
