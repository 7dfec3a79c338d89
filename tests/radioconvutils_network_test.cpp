// The radio network conversions: every cell type through every HAL version,
// with what each step keeps and what it drops. Destinations start as canary
// bytes, so a field a conversion must not write shows as 0xA5.

#include <gtest/gtest.h>
#include <telephony/librilutils.h>

#include <climits>
#include <cstddef>
#include <cstring>
#include <list>

#include "cell_fixtures.h"
#include "celldata.h"
#include "networkutils.h"
#include "radioconvutils.h"

namespace {

using namespace cell_fixtures;

// Has to equal the byte that Canary fills with, because the checks for untouched fields compare
// against it. It must also differ from the 0x11 and 0x01 patterns used for copied bytes.
const unsigned char kCanary = 0xA5;

// Looks at raw bytes, so padding counts too. With n of 0 it returns true, which lets the checks
// below run when nothing is left over, as when a report count fills its whole array.
bool AllBytes(const void* p, size_t n, unsigned char value) {
  const unsigned char* b = static_cast<const unsigned char*>(p);
  for (size_t i = 0; i < n; ++i) {
    if (b[i] != value) return false;
  }
  return true;
}

// Bytes of a union past the member that was written.
template <typename Union, typename Member>
bool TailIs(const Union& u, const Member&, unsigned char value) {
  // The second argument serves for its type only. A union's members share its starting address, so
  // the tail begins sizeof(Member) bytes in, and it has length 0 when the member is as large as
  // the union.
  return AllBytes(reinterpret_cast<const unsigned char*>(&u) + sizeof(Member),
                  sizeof(Union) - sizeof(Member), value);
}

// Compares both arrays to their last byte, which is stricter than comparing texts.
// fillOperatorName clears what follows a terminator, so the source names must already be zero
// there for this to hold.
bool SameNames(const RIL_CellIdentityOperatorNames& a, const RIL_CellIdentityOperatorNames& b) {
  return memcmp(&a, &b, sizeof(a)) == 0;
}

// The fields each identity form shares with its newer forms.
template <typename A, typename B>
void ExpectGsmCore(const A& out, const B& in) {
  // Two type parameters let one function compare unrelated structs with the same field names, such
  // as a legacy identity with a 1.5 one. Names, PLMNs and other fields missing from the legacy
  // form are the caller's to check. The source gives the expected value.
  EXPECT_EQ(in.mcc, out.mcc);
  EXPECT_EQ(in.mnc, out.mnc);
  EXPECT_EQ(in.lac, out.lac);
  EXPECT_EQ(in.cid, out.cid);
  EXPECT_EQ(in.arfcn, out.arfcn);
  EXPECT_EQ(in.bsic, out.bsic);
}

template <typename A, typename B>
void ExpectWcdmaCore(const A& out, const B& in) {
  EXPECT_EQ(in.mcc, out.mcc);
  EXPECT_EQ(in.mnc, out.mnc);
  EXPECT_EQ(in.lac, out.lac);
  EXPECT_EQ(in.cid, out.cid);
  EXPECT_EQ(in.psc, out.psc);
  EXPECT_EQ(in.uarfcn, out.uarfcn);
}

template <typename A, typename B>
void ExpectTdscdmaCore(const A& out, const B& in) {  // the legacy form has no uarfcn
  EXPECT_EQ(in.mcc, out.mcc);
  EXPECT_EQ(in.mnc, out.mnc);
  EXPECT_EQ(in.lac, out.lac);
  EXPECT_EQ(in.cid, out.cid);
  EXPECT_EQ(in.cpid, out.cpid);
}

// bandwidth is left out because the legacy LTE identity has no such field; tests of the 1.2 form
// check it next to this call.
template <typename A, typename B>
void ExpectLteCore(const A& out, const B& in) {
  EXPECT_EQ(in.mcc, out.mcc);
  EXPECT_EQ(in.mnc, out.mnc);
  EXPECT_EQ(in.ci, out.ci);
  EXPECT_EQ(in.pci, out.pci);
  EXPECT_EQ(in.tac, out.tac);
  EXPECT_EQ(in.earfcn, out.earfcn);
}

template <typename A, typename B>
void ExpectNrCore(const A& out, const B& in) {
  EXPECT_EQ(in.mcc, out.mcc);
  EXPECT_EQ(in.mnc, out.mnc);
  EXPECT_EQ(in.nci, out.nci);
  EXPECT_EQ(in.pci, out.pci);
  EXPECT_EQ(in.tac, out.tac);
  EXPECT_EQ(in.nrarfcn, out.nrarfcn);
}

template <typename A, typename B>
void ExpectCdmaCore(const A& out, const B& in) {
  EXPECT_EQ(in.networkId, out.networkId);
  EXPECT_EQ(in.systemId, out.systemId);
  EXPECT_EQ(in.basestationId, out.basestationId);
  EXPECT_EQ(in.longitude, out.longitude);
  EXPECT_EQ(in.latitude, out.latitude);
}

// Covers the values that the LTE signal strength has in each version used here. The CQI table
// index of the 1.6 form is not compared, so the function also suits conversions that drop it.
template <typename A, typename B>
void ExpectLteSix(const A& out, const B& in) {
  EXPECT_EQ(in.signalStrength, out.signalStrength);
  EXPECT_EQ(in.rsrp, out.rsrp);
  EXPECT_EQ(in.rsrq, out.rsrq);
  EXPECT_EQ(in.rssnr, out.rssnr);
  EXPECT_EQ(in.cqi, out.cqi);
  EXPECT_EQ(in.timingAdvance, out.timingAdvance);
}

template <typename A, typename B>
void ExpectNrSix(const A& out, const B& in) {
  EXPECT_EQ(in.ssRsrp, out.ssRsrp);
  EXPECT_EQ(in.ssRsrq, out.ssRsrq);
  EXPECT_EQ(in.ssSinr, out.ssSinr);
  EXPECT_EQ(in.csiRsrp, out.csiRsrp);
  EXPECT_EQ(in.csiRsrq, out.csiRsrq);
  EXPECT_EQ(in.csiSinr, out.csiSinr);
}

TEST(RadioConvNetwork, TablesAndServicePredicate) {
  // Radio technology to access network: 1 GERAN, 2 UTRAN, 3 EUTRAN,
  // 4 CDMA2000, 5 IWLAN, 6 NGRAN, 0 for codes outside the table.
  const struct {
    // Plain ints, so codes outside the table can be passed. -1 and 21 sit just outside it, and
    // INT_MIN would expose an index used before the lower bound is tested. Code 0 gives 0 as well,
    // so a result of 0 does not tell whether the code was in the table.
    int rat;
    int an;
  } networks[] = {
      {INT_MIN, 0}, {-1, 0}, {0, 0},  {1, 1},  {2, 1},  {3, 2},  {4, 4},  {8, 4},  {9, 2},
      {13, 4},      {14, 3}, {15, 2}, {16, 1}, {17, 2}, {18, 5}, {19, 3}, {20, 6}, {21, 0},
  };
  for (const auto& n : networks) {
    EXPECT_EQ(n.an, RadioConvUtils::getRadioTechnologyToAccessNetworkType(n.rat)) << n.rat;
  }

  // Only an interrogation of a call forwarding service (unconditional to
  // all-conditional) is a forwarding query.
  const struct {
    // Both parts of the condition are varied on their own: SS_WAIT fails on the service although
    // the request is an interrogation, and SS_CFU with SS_ACTIVATION fails on the request. The
    // ints allow -1 and 5, which are cast to the enums at the call.
    int service;
    int request;
    bool query;
  } predicates[] = {
      {SS_CFU, SS_INTERROGATION, true},
      {SS_CF_BUSY, SS_INTERROGATION, true},
      {SS_CF_NOT_REACHABLE, SS_INTERROGATION, true},
      {SS_CF_ALL_CONDITIONAL, SS_INTERROGATION, true},
      {SS_CLIP, SS_INTERROGATION, false},  // just past the forwarding services
      {SS_WAIT, SS_INTERROGATION, false},
      {SS_INCOMING_BARRING, SS_INTERROGATION, false},
      {-1, SS_INTERROGATION, false},
      {SS_CFU, SS_ACTIVATION, false},
      {SS_CF_ALL, SS_DEACTIVATION, false},
      {SS_CF_BUSY, SS_REGISTRATION, false},
      {SS_CF_NO_REPLY, SS_ERASURE, false},
      {SS_CFU, -1, false},
      {SS_CFU, 5, false},
  };
  for (const auto& p : predicates) {
    EXPECT_EQ(p.query,
              RadioConvUtils::isServiceTypeCfQuery(static_cast<RIL_SsServiceType>(p.service),
                                                   static_cast<RIL_SsRequestType>(p.request)))
        << p.service << "/" << p.request;
  }
}

TEST(RadioConvNetwork, FillOperatorNameIsBoundedAndTerminated) {
  // The source has no zero byte, so an unbounded string copy would run past its 64-byte arrays.
  // The copy has to stop after 63 bytes and put the terminator at index 63.
  RIL_CellIdentityOperatorNames in = Canary<RIL_CellIdentityOperatorNames>();  // no terminators
  RIL_CellIdentityOperatorNames out = Canary<RIL_CellIdentityOperatorNames>();
  RadioConvUtils::fillOperatorName(out, in);
  EXPECT_TRUE(AllBytes(out.alphaLong, 63, kCanary));
  EXPECT_EQ(0, out.alphaLong[63]);
  EXPECT_TRUE(AllBytes(out.alphaShort, 63, kCanary));
  EXPECT_EQ(0, out.alphaShort[63]);

  // Empty names leave all 128 bytes clear; bytes after a terminator go.
  in = Names("Long", "");
  // "Long" ends at index 4, so the 'x' at index 10 lies behind the terminator and must not reach
  // out. The 60 bytes from index 4 are checked for zero, which together with the 4 letters makes
  // up the 64 of the array.
  in.alphaLong[10] = 'x';
  out = Canary<RIL_CellIdentityOperatorNames>();
  RadioConvUtils::fillOperatorName(out, in);
  EXPECT_STREQ("Long", out.alphaLong);
  EXPECT_TRUE(AllBytes(out.alphaLong + 4, 60, 0));
  EXPECT_TRUE(AllBytes(out.alphaShort, 64, 0));
}

// The first four blocks take three paths: 1.5 to 1.2, 1.5 to legacy, and 1.2 to legacy. The legacy
// results are compared with the original 1.5 source, so the two-step path has to give the same
// integers as the direct one. NR and CDMA have a single step here.
TEST(RadioConvNetwork, IdentitiesToOlderForms) {
  // 1.2 keeps names (and the LTE bandwidth); additional PLMNs, CSG and bands
  // have no place in it. The legacy forms keep the integers only.
  {
    RIL_CellIdentityGsm_V1_5 in = GsmId();
    RIL_CellIdentityGsm_V1_2 v12 = Canary<RIL_CellIdentityGsm_V1_2>();
    RadioConvUtils::convertCellIdentityGsm(v12, in);
    ExpectGsmCore(v12, in);
    EXPECT_TRUE(SameNames(in.operatorNames, v12.operatorNames));
    RIL_CellIdentityGsm_v12 legacy = Canary<RIL_CellIdentityGsm_v12>();
    RadioConvUtils::convertCellIdentityGsm(legacy, in);
    ExpectGsmCore(legacy, in);
    // Filled with canary bytes again; otherwise values left from the direct conversion could
    // satisfy the check on the two-step one.
    legacy = Canary<RIL_CellIdentityGsm_v12>();
    RadioConvUtils::convertCellIdentityGsm(legacy, v12);
    ExpectGsmCore(legacy, in);
  }
  {
    RIL_CellIdentityWcdma_V1_5 in = WcdmaId();
    RIL_CellIdentityWcdma_V1_2 v12 = Canary<RIL_CellIdentityWcdma_V1_2>();
    RadioConvUtils::convertCellIdentityWcdma(v12, in);
    ExpectWcdmaCore(v12, in);
    EXPECT_TRUE(SameNames(in.operatorNames, v12.operatorNames));
    RIL_CellIdentityWcdma_v12 legacy = Canary<RIL_CellIdentityWcdma_v12>();
    RadioConvUtils::convertCellIdentityWcdma(legacy, in);
    ExpectWcdmaCore(legacy, in);
    legacy = Canary<RIL_CellIdentityWcdma_v12>();
    RadioConvUtils::convertCellIdentityWcdma(legacy, v12);
    ExpectWcdmaCore(legacy, in);
  }
  {
    RIL_CellIdentityTdscdma_V1_5 in = TdscdmaId();
    RIL_CellIdentityTdscdma_V1_2 v12 = Canary<RIL_CellIdentityTdscdma_V1_2>();
    RadioConvUtils::convertCellIdentityTdscdma(v12, in);
    ExpectTdscdmaCore(v12, in);
    // Present in 1.2 but not in the legacy form, so it is checked here and not in
    // ExpectTdscdmaCore.
    EXPECT_EQ(in.uarfcn, v12.uarfcn);
    EXPECT_TRUE(SameNames(in.operatorNames, v12.operatorNames));
    RIL_CellIdentityTdscdma legacy = Canary<RIL_CellIdentityTdscdma>();
    RadioConvUtils::convertCellIdentityTdscdma(legacy, in);
    ExpectTdscdmaCore(legacy, in);
    legacy = Canary<RIL_CellIdentityTdscdma>();
    RadioConvUtils::convertCellIdentityTdscdma(legacy, v12);
    ExpectTdscdmaCore(legacy, in);
  }
  {
    RIL_CellIdentityLte_V1_5 in = LteId();
    RIL_CellIdentityLte_V1_2 v12 = Canary<RIL_CellIdentityLte_V1_2>();
    RadioConvUtils::convertCellIdentityLte(v12, in);
    ExpectLteCore(v12, in);
    EXPECT_EQ(in.bandwidth, v12.bandwidth);
    EXPECT_TRUE(SameNames(in.operatorNames, v12.operatorNames));
    RIL_CellIdentityLte_v12 legacy = Canary<RIL_CellIdentityLte_v12>();
    RadioConvUtils::convertCellIdentityLte(legacy, in);
    ExpectLteCore(legacy, in);
    legacy = Canary<RIL_CellIdentityLte_v12>();
    RadioConvUtils::convertCellIdentityLte(legacy, v12);
    ExpectLteCore(legacy, in);
  }
  {
    RIL_CellIdentityNr_V1_5 in = NrId();
    RIL_CellIdentityNr_V1_4 v14 = Canary<RIL_CellIdentityNr_V1_4>();
    RadioConvUtils::convertCellIdentityNr(v14, in);
    ExpectNrCore(v14, in);
    EXPECT_TRUE(SameNames(in.operatorNames, v14.operatorNames));
  }
  {
    RIL_CellIdentityCdma_V1_2 in = CdmaId();
    RIL_CellIdentityCdma legacy = Canary<RIL_CellIdentityCdma>();
    RadioConvUtils::convertCellIdentityCdma(legacy, in);
    ExpectCdmaCore(legacy, in);
  }
}

RIL_CellIdentity_V1_5 IdentityOf(int type) {
  // Zeroing first gives the types without a case, -1, 0 and 7 in the loop below, a defined union
  // of zero bytes. For 1 to 6 the member set has to match cellInfoType, since the conversions pick
  // the union member by that type.
  RIL_CellIdentity_V1_5 id = Zeroed<RIL_CellIdentity_V1_5>();
  id.cellInfoType = type;
  switch (type) {
    case 1:
      id.cellIdentityGsm = GsmId();
      break;
    case 2:
      id.cellIdentityCdma = CdmaId();
      break;
    case 3:
      id.cellIdentityLte = LteId();
      break;
    case 4:
      id.cellIdentityWcdma = WcdmaId();
      break;
    case 5:
      id.cellIdentityTdscdma = TdscdmaId();
      break;
    case 6:
      id.cellIdentityNr = NrId();
      break;
  }
  return id;
}

TEST(RadioConvNetwork, IdentityContainers) {
  for (int type = -1; type <= 7; ++type) {
    SCOPED_TRACE(type);
    RIL_CellIdentity_V1_5 in = IdentityOf(type);
    RIL_CellIdentity_V1_2 v12 = Canary<RIL_CellIdentity_V1_2>();
    RadioConvUtils::convertCellIdentity(v12, in);
    RIL_CellIdentity_v16 v16 = Canary<RIL_CellIdentity_v16>();
    RadioConvUtils::convertCellIdentity(v16, in);
    // Goes through v12, whose union still holds canary bytes for NR and unknown types. The type
    // has to be carried on regardless, and for types 1 to 5 the integers must match the source
    // just as in the direct conversion.
    RIL_CellIdentity_v16 v16From12 = Canary<RIL_CellIdentity_v16>();
    RadioConvUtils::convertCellIdentity(v16From12, v12);
    EXPECT_EQ(type, v12.cellInfoType);
    EXPECT_EQ(type, v16.cellInfoType);
    EXPECT_EQ(type, v16From12.cellInfoType);
    switch (type) {
      case 1:
        ExpectGsmCore(v12.cellIdentityGsm, in.cellIdentityGsm);
        EXPECT_TRUE(SameNames(in.cellIdentityGsm.operatorNames, v12.cellIdentityGsm.operatorNames));
        ExpectGsmCore(v16.cellIdentityGsm, in.cellIdentityGsm);
        ExpectGsmCore(v16From12.cellIdentityGsm, in.cellIdentityGsm);
        break;
      case 2:  // the whole 1.2 identity
        // A byte compare works as the 1.5 container holds CDMA in its 1.2 form, so the member is
        // the same type on both sides.
        EXPECT_EQ(0, memcmp(&v12.cellIdentityCdma, &in.cellIdentityCdma,
                            sizeof(RIL_CellIdentityCdma_V1_2)));
        ExpectCdmaCore(v16.cellIdentityCdma, in.cellIdentityCdma);
        ExpectCdmaCore(v16From12.cellIdentityCdma, in.cellIdentityCdma);
        break;
      case 3:
        ExpectLteCore(v12.cellIdentityLte, in.cellIdentityLte);
        EXPECT_EQ(in.cellIdentityLte.bandwidth, v12.cellIdentityLte.bandwidth);
        ExpectLteCore(v16.cellIdentityLte, in.cellIdentityLte);
        ExpectLteCore(v16From12.cellIdentityLte, in.cellIdentityLte);
        break;
      case 4:
        ExpectWcdmaCore(v12.cellIdentityWcdma, in.cellIdentityWcdma);
        ExpectWcdmaCore(v16.cellIdentityWcdma, in.cellIdentityWcdma);
        ExpectWcdmaCore(v16From12.cellIdentityWcdma, in.cellIdentityWcdma);
        break;
      case 5:
        ExpectTdscdmaCore(v12.cellIdentityTdscdma, in.cellIdentityTdscdma);
        ExpectTdscdmaCore(v16.cellIdentityTdscdma, in.cellIdentityTdscdma);
        ExpectTdscdmaCore(v16From12.cellIdentityTdscdma, in.cellIdentityTdscdma);
        break;
      default:  // none, NR (no older member) and unknown: the type only
        EXPECT_TRUE(AllBytes(&v12.cellIdentityGsm,
                             sizeof(v12) - offsetof(RIL_CellIdentity_V1_2, cellIdentityGsm),
                             kCanary));
        EXPECT_TRUE(AllBytes(&v16.cellIdentityGsm,
                             sizeof(v16) - offsetof(RIL_CellIdentity_v16, cellIdentityGsm),
                             kCanary));
        break;
    }
  }
}

// The 1.5 identity fields a 1.2 or 1.4 identity keeps.
void ExpectIdentityKept(int type, const RIL_CellInfo_V1_4& v14, const RIL_CellInfo_V1_6& src) {
  // Takes the 1.6 source and skips the 1.5 stage in between, so a loss in either step shows. A
  // type outside 1 to 6 passes with nothing checked.
  switch (type) {
    case 1:
      ExpectGsmCore(v14.CellInfo.gsm.cellIdentityGsm, src.CellInfo.gsm.cellIdentityGsm);
      break;
    case 2:
      // The CDMA structure keeps its form from 1.6 to 1.4, so identity and signal values can be
      // compared in one go.
      EXPECT_TRUE(v14.CellInfo.cdma == src.CellInfo.cdma);
      break;
    case 3:
      ExpectLteCore(v14.CellInfo.lte.cellIdentityLte, src.CellInfo.lte.cellIdentityLte);
      EXPECT_EQ(src.CellInfo.lte.cellIdentityLte.bandwidth,
                v14.CellInfo.lte.cellIdentityLte.bandwidth);
      break;
    case 4:
      ExpectWcdmaCore(v14.CellInfo.wcdma.cellIdentityWcdma, src.CellInfo.wcdma.cellIdentityWcdma);
      break;
    case 5:
      ExpectTdscdmaCore(v14.CellInfo.tdscdma.cellIdentityTdscdma,
                        src.CellInfo.tdscdma.cellIdentityTdscdma);
      EXPECT_EQ(src.CellInfo.tdscdma.cellIdentityTdscdma.uarfcn,
                v14.CellInfo.tdscdma.cellIdentityTdscdma.uarfcn);
      break;
    case 6:
      ExpectNrCore(v14.CellInfo.nr.cellIdentityNr, src.CellInfo.nr.cellIdentityNr);
      break;
  }
}

// The legacy member: integers and the signal values the legacy form has.
void ExpectLegacyKept(int type, const RIL_CellInfo_v12& v, const RIL_CellInfo_V1_6& src) {
  const auto& s = src.CellInfo;
  // There is no case for NR because the legacy union has no member for it; callers deal with type
  // 6 themselves. The source is the 1.6 form, however many steps lie between.
  switch (type) {
    case 1:
      ExpectGsmCore(v.CellInfo.gsm.cellIdentityGsm, s.gsm.cellIdentityGsm);
      EXPECT_TRUE(v.CellInfo.gsm.signalStrengthGsm == s.gsm.signalStrengthGsm);
      break;
    case 2:
      ExpectCdmaCore(v.CellInfo.cdma.cellIdentityCdma, s.cdma.cellIdentityCdma);
      EXPECT_TRUE(v.CellInfo.cdma.signalStrengthCdma == s.cdma.signalStrengthCdma);
      EXPECT_TRUE(v.CellInfo.cdma.signalStrengthEvdo == s.cdma.signalStrengthEvdo);
      break;
    case 3:
      ExpectLteCore(v.CellInfo.lte.cellIdentityLte, s.lte.cellIdentityLte);
      ExpectLteSix(v.CellInfo.lte.signalStrengthLte, s.lte.signalStrengthLte);
      break;
    case 4:  // rscp and ecno dropped
      ExpectWcdmaCore(v.CellInfo.wcdma.cellIdentityWcdma, s.wcdma.cellIdentityWcdma);
      EXPECT_EQ(s.wcdma.signalStrengthWcdma.signalStrength,
                v.CellInfo.wcdma.signalStrengthWcdma.signalStrength);
      EXPECT_EQ(s.wcdma.signalStrengthWcdma.bitErrorRate,
                v.CellInfo.wcdma.signalStrengthWcdma.bitErrorRate);
      break;
    case 5:  // uarfcn, signal strength and bit error rate dropped
      ExpectTdscdmaCore(v.CellInfo.tdscdma.cellIdentityTdscdma, s.tdscdma.cellIdentityTdscdma);
      EXPECT_EQ(s.tdscdma.signalStrengthTdscdma.rscp,
                v.CellInfo.tdscdma.signalStrengthTdscdma.rscp);
      break;
  }
}

// Each step feeds the next, from 2.1 down to the legacy form, so a field lost early stays lost,
// and later checks compare with an earlier stage. Destinations start as canary bytes, which
// separates a field that was written from one that was skipped.
TEST(RadioConvNetwork, CellInformationThroughEveryVersion) {
  for (int type = 1; type <= 6; ++type) {
    SCOPED_TRACE(type);
    // Built directly by the fixture and not by a conversion, which gives the later comparisons a
    // reference independent of the code under test.
    const RIL_CellInfo_V1_6 expect16 = CellInfoV16(type);

    // 2.1 -> 1.6: everything.
    RIL_CellInfo_V1_6 v16 = Canary<RIL_CellInfo_V1_6>();
    RadioConvUtils::convertCellInfo(v16, CellInfoV21(type));
    EXPECT_TRUE(v16 == expect16);
    EXPECT_EQ(expect16.timeStampType, v16.timeStampType);

    // 1.6 -> 1.5: the identity whole (the PLMN array shared), a time stamp;
    // the LTE CQI table index and the NR CSI CQI fields dropped.
    uint64_t before = ril_nano_time();
    RIL_CellInfo_V1_5 v15 = Canary<RIL_CellInfo_V1_5>();
    RadioConvUtils::convertCellInfo(v15, v16);
    uint64_t after = ril_nano_time();
    EXPECT_EQ(type, v15.cellInfoType);
    EXPECT_EQ(1, v15.registered);
    EXPECT_EQ(3, v15.timeStampType);
    EXPECT_EQ(1, v15.connectionStatus);
    EXPECT_LE(before, v15.timeStamp);
    EXPECT_GE(after, v15.timeStamp);
    switch (type) {
      case 1:
        EXPECT_TRUE(v15.CellInfo.gsm == v16.CellInfo.gsm);
        // Equal addresses show that the PLMN array is shared and not duplicated. The owner of the
        // source array has to keep it alive while the converted cell is in use.
        EXPECT_EQ(Plmns(), v15.CellInfo.gsm.cellIdentityGsm.additionalPlmns);
        break;
      case 2:
        EXPECT_TRUE(v15.CellInfo.cdma == v16.CellInfo.cdma);
        break;
      case 3:
        EXPECT_TRUE(v15.CellInfo.lte.cellIdentityLte == v16.CellInfo.lte.cellIdentityLte);
        ExpectLteSix(v15.CellInfo.lte.signalStrengthLte, v16.CellInfo.lte.signalStrengthLte);
        EXPECT_EQ(1, v15.CellInfo.lte.isEndcAvailable);
        break;
      case 4:
        EXPECT_TRUE(v15.CellInfo.wcdma == v16.CellInfo.wcdma);
        break;
      case 5:
        EXPECT_TRUE(v15.CellInfo.tdscdma == v16.CellInfo.tdscdma);
        break;
      case 6:
        EXPECT_TRUE(v15.CellInfo.nr.cellIdentityNr == v16.CellInfo.nr.cellIdentityNr);
        ExpectNrSix(v15.CellInfo.nr.signalStrengthNr, v16.CellInfo.nr.signalStrengthNr);
        break;
    }
    // The 2.1 form converts the same way.
    RIL_CellInfo_V1_5 v15From21 = Canary<RIL_CellInfo_V1_5>();
    RadioConvUtils::convertCellInfo(v15From21, CellInfoV21(type));
    // The two cells were stamped at different times, yet compare equal because the time stamp is
    // left out of the comparison.
    EXPECT_TRUE(v15From21 == v15);

    // 1.5 -> 1.4: names and the LTE bandwidth stay; PLMNs, CSG, bands go.
    RIL_CellInfo_V1_4 v14 = Canary<RIL_CellInfo_V1_4>();
    RadioConvUtils::convertCellInfo(v14, v15);
    EXPECT_EQ(type, v14.cellInfoType);
    EXPECT_EQ(1, v14.registered);  // widened to an int
    // This step passes the stamp on and does not take a new one; the checks on v12 and fromV14
    // expect the same.
    EXPECT_EQ(v15.timeStamp, v14.timeStamp);
    EXPECT_EQ(1, v14.connectionStatus);
    ExpectIdentityKept(type, v14, v16);
    if (type == 3) {
      EXPECT_TRUE(v14.CellInfo.lte.signalStrengthLte == v15.CellInfo.lte.signalStrengthLte);
      EXPECT_EQ(1, v14.CellInfo.lte.isEndcAvailable);
      EXPECT_TRUE(SameNames(v16.CellInfo.lte.cellIdentityLte.operatorNames,
                            v14.CellInfo.lte.cellIdentityLte.operatorNames));
    }
    if (type == 6) {
      EXPECT_TRUE(v14.CellInfo.nr.signalStrengthNr == v15.CellInfo.nr.signalStrengthNr);
    }

    // 1.4 -> 1.2: the member bytes; NR has none. connectionStatus is not
    // written.
    RIL_CellInfo_V1_2 v12 = Canary<RIL_CellInfo_V1_2>();
    RadioConvUtils::convertCellInfo(v12, v14);
    EXPECT_EQ(type, v12.cellInfoType);
    EXPECT_EQ(v14.timeStamp, v12.timeStamp);
    // Left for the caller to set. A single conversion leaves the canary bytes here, whereas
    // convertCellInfoList delivers 0.
    EXPECT_TRUE(AllBytes(&v12.connectionStatus, sizeof(int), kCanary));
    switch (type) {
      case 1:
        EXPECT_EQ(0, memcmp(&v12.CellInfo.gsm, &v14.CellInfo.gsm, sizeof(RIL_CellInfoGsm_V1_2)));
        break;
      case 2:
        EXPECT_EQ(0, memcmp(&v12.CellInfo.cdma, &v14.CellInfo.cdma, sizeof(RIL_CellInfoCdma_V1_2)));
        break;
      case 3:  // isEndcAvailable dropped
        // Only as many bytes as the 1.2 member has are compared, so the 1.4 LTE member must begin
        // with the same layout as the 1.2 one.
        EXPECT_EQ(0, memcmp(&v12.CellInfo.lte, &v14.CellInfo.lte, sizeof(RIL_CellInfoLte_V1_2)));
        break;
      case 4:
        EXPECT_EQ(0,
                  memcmp(&v12.CellInfo.wcdma, &v14.CellInfo.wcdma, sizeof(RIL_CellInfoWcdma_V1_2)));
        break;
      case 5:
        EXPECT_EQ(0, memcmp(&v12.CellInfo.tdscdma, &v14.CellInfo.tdscdma,
                            sizeof(RIL_CellInfoTdscdma_V1_2)));
        break;
      case 6:
        EXPECT_TRUE(AllBytes(&v12.CellInfo, sizeof(v12.CellInfo), kCanary));
        break;
    }

    // 1.2 and 1.4 -> legacy. From 1.2 an NR cell becomes type 0; from 1.4 it
    // stays 6 and its union is not written.
    RIL_CellInfo_v12 fromV12 = Canary<RIL_CellInfo_v12>();
    RadioConvUtils::convertCellInfo(fromV12, v12);
    RIL_CellInfo_v12 fromV14 = Canary<RIL_CellInfo_v12>();
    RadioConvUtils::convertCellInfo(fromV14, v14);
    EXPECT_EQ(type == 6 ? 0 : type, fromV12.cellInfoType);
    EXPECT_EQ(type, fromV14.cellInfoType);
    EXPECT_EQ(1, fromV14.registered);
    EXPECT_EQ(3, fromV14.timeStampType);
    EXPECT_EQ(v14.timeStamp, fromV14.timeStamp);
    if (type == 6) {
      EXPECT_TRUE(AllBytes(&fromV14.CellInfo, sizeof(fromV14.CellInfo), kCanary));
    } else {
      ExpectLegacyKept(type, fromV12, expect16);
      ExpectLegacyKept(type, fromV14, expect16);
    }
  }
}

TEST(RadioConvNetwork, EachConversionStampsItsOwnTime) {
  RIL_CellInfo_V1_6 in = CellInfoV16(RIL_CELL_INFO_TYPE_LTE);
  // Starting at zero, a stamp that was not written would remain 0 and fail the check below.
  RIL_CellInfo_V1_5 a = Zeroed<RIL_CellInfo_V1_5>(), b = Zeroed<RIL_CellInfo_V1_5>();
  RadioConvUtils::convertCellInfo(a, in);
  RadioConvUtils::convertCellInfo(b, in);
  EXPECT_NE(0u, a.timeStamp);
  // Not a strict comparison, since two quick readings of the clock may be equal.
  EXPECT_LE(a.timeStamp, b.timeStamp);
  EXPECT_TRUE(a == b);  // the time stamp does not take part in equality
}

std::list<RIL_CellInfo_V1_4> V14ListOfEveryType() {
  std::list<RIL_CellInfo_V1_4> list;
  for (int type = 0; type <= 7; ++type) {
    RIL_CellInfo_V1_5 v15 = Zeroed<RIL_CellInfo_V1_5>();
    // Type 7 is made from a GSM cell and relabelled at the end. Its union then holds real data
    // under an unknown type, which a list conversion must not pass on.
    RadioConvUtils::convertCellInfo(v15, CellInfoV16(type == 7 ? 1 : type));
    RIL_CellInfo_V1_4 v14 = Canary<RIL_CellInfo_V1_4>();  // stale bytes in the union
    RadioConvUtils::convertCellInfo(v14, v15);
    // Has to follow the conversion, which writes cellInfoType itself.
    v14.cellInfoType = type;
    list.push_back(v14);
  }
  return list;
}

TEST(RadioConvNetwork, CellInformationLists) {
  std::list<RIL_CellInfo_V1_4> in = V14ListOfEveryType();

  // Three stale elements to start with: the result must have 8 and not 11.
  std::list<RIL_CellInfo_v12> legacy(3, Canary<RIL_CellInfo_v12>());  // emptied first
  RadioConvUtils::convertCellInfoList(legacy, in);
  ASSERT_EQ(in.size(), legacy.size());
  // src moves in step with the loop, so the test also requires that the order of the list is kept.
  // It advances at the end of the body.
  auto src = in.begin();
  for (const RIL_CellInfo_v12& e : legacy) {
    int type = src->cellInfoType;
    SCOPED_TRACE(type);
    EXPECT_EQ(type, e.cellInfoType);  // NR keeps 6
    EXPECT_EQ(src->registered, e.registered);
    EXPECT_EQ(src->timeStamp, e.timeStamp);
    // The end of timeStampType. Padding between it and timeStamp must be zero, so no stale memory
    // goes out with the struct. Where there is no padding the length is 0 and the check passes.
    const size_t pad = offsetof(RIL_CellInfo_v12, timeStampType) + sizeof(int);
    EXPECT_TRUE(AllBytes(reinterpret_cast<const char*>(&e) + pad,
                         offsetof(RIL_CellInfo_v12, timeStamp) - pad, 0));
    const auto& u = e.CellInfo;
    switch (type) {
      case 1:
        // The source unions had canary bytes behind the member, so zeros here show that just the
        // member was copied into a cleared element.
        EXPECT_TRUE(TailIs(u, u.gsm, 0));
        break;
      case 2:
        EXPECT_TRUE(TailIs(u, u.cdma, 0));
        break;
      case 3:
        EXPECT_TRUE(TailIs(u, u.lte, 0));
        break;
      case 4:
        EXPECT_TRUE(TailIs(u, u.wcdma, 0));
        break;
      case 5:
        EXPECT_TRUE(TailIs(u, u.tdscdma, 0));
        break;
      default:
        // Types 0, 6 and 7 come here. For 7 the source union held a GSM cell, which is not copied
        // because the choice goes by type.
        EXPECT_TRUE(AllBytes(&u, sizeof(u), 0));
        break;
    }
    // The list was built from the same fixture, so a new cell of that type can serve as reference.
    // Type 7 is excluded, since its union has to be empty.
    if (type >= 1 && type <= 5) {
      ExpectLegacyKept(type, e, CellInfoV16(type));
    }
    ++src;
  }

  std::list<RIL_CellInfo_V1_2> v12(2, Canary<RIL_CellInfo_V1_2>());
  RadioConvUtils::convertCellInfoList(v12, in);
  ASSERT_EQ(in.size(), v12.size());
  src = in.begin();
  for (const RIL_CellInfo_V1_2& e : v12) {
    int type = src->cellInfoType;
    SCOPED_TRACE(type);
    EXPECT_EQ(type, e.cellInfoType);
    // Cleared, unlike in a single conversion, where the canary bytes stay: the list function has
    // no caller's value to keep.
    EXPECT_EQ(0, e.connectionStatus);
    const auto& u = e.CellInfo;
    switch (type) {
      case 1:
        EXPECT_EQ(0, memcmp(&u.gsm, &src->CellInfo.gsm, sizeof(u.gsm)));
        EXPECT_TRUE(TailIs(u, u.gsm, 0));
        break;
      case 2:
        EXPECT_EQ(0, memcmp(&u.cdma, &src->CellInfo.cdma, sizeof(u.cdma)));
        EXPECT_TRUE(TailIs(u, u.cdma, 0));
        break;
      case 3:
        EXPECT_EQ(0, memcmp(&u.lte, &src->CellInfo.lte, sizeof(u.lte)));
        break;
      case 4:
        EXPECT_EQ(0, memcmp(&u.wcdma, &src->CellInfo.wcdma, sizeof(u.wcdma)));
        break;
      case 5:
        EXPECT_EQ(0, memcmp(&u.tdscdma, &src->CellInfo.tdscdma, sizeof(u.tdscdma)));
        break;
      default:  // none, NR, unknown
        EXPECT_TRUE(AllBytes(&u, sizeof(u), 0));
        break;
    }
    ++src;
  }

  // An empty source still has to clear the destination, which holds eight cells from above.
  std::list<RIL_CellInfo_V1_4> none;
  RadioConvUtils::convertCellInfoList(legacy, none);
  EXPECT_TRUE(legacy.empty());
}

TEST(RadioConvNetwork, CsiCqiReportCountsAreHeld) {
  struct Case {
    // The count may be off in both directions. Above RIL_MAX_CSI_CQI_REPORT it is cut to that
    // maximum, below 0 it becomes 0, so the stored count can be used as a loop bound on
    // csiCqiReport.
    int count;
    int stored;
  } cases[] = {
      {3, 3},
      {RIL_MAX_CSI_CQI_REPORT, RIL_MAX_CSI_CQI_REPORT},
      {RIL_MAX_CSI_CQI_REPORT + 1, RIL_MAX_CSI_CQI_REPORT},
      {INT_MAX, RIL_MAX_CSI_CQI_REPORT},
      {0, 0},
      {-1, 0},
      {INT_MIN, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    V2_1::RIL_CellInfo in = CellInfoV21(RIL_CELL_INFO_TYPE_NR);
    V2_1::RIL_NR_SignalStrength& nr = in.CellInfo.nr.signalStrengthNr;
    // Fills every slot whatever the count, so that copying too many entries would put these values
    // where canary bytes are expected.
    for (int i = 0; i < RIL_MAX_CSI_CQI_REPORT; ++i) nr.csiCqiReport[i] = 100 + i;
    // nr refers to the member inside in, so this also sets the count that the cell information
    // conversion reads.
    nr.csiCqiReportNumber = c.count;

    // Shared by three ways to convert an NR signal: inside a cell, by itself and inside a signal
    // strength result. They must hold the count alike. For a count of 3 the slots 0 to 2 read 100
    // to 102 and the rest keep the canary; for -1 no slot is written.
    auto expectReport = [&](const RIL_NR_SignalStrength_V1_6& out) {
      ExpectNrSix(out, nr);
      EXPECT_EQ(nr.csiCqiTableIndex, out.csiCqiTableIndex);
      EXPECT_EQ(c.stored, out.csiCqiReportNumber);
      for (int i = 0; i < c.stored; ++i) EXPECT_EQ(100 + i, out.csiCqiReport[i]);
      EXPECT_TRUE(AllBytes(out.csiCqiReport + c.stored,
                           sizeof(int) * (RIL_MAX_CSI_CQI_REPORT - c.stored), kCanary));
    };

    RIL_CellInfo_V1_6 info = Canary<RIL_CellInfo_V1_6>();
    RadioConvUtils::convertCellInfo(info, in);
    expectReport(info.CellInfo.nr.signalStrengthNr);

    RIL_NR_SignalStrength_V1_6 single = Canary<RIL_NR_SignalStrength_V1_6>();
    RadioConvUtils::convertSignalStrengthNr(single, nr);
    expectReport(single);

    V2_1::RIL_SignalStrength all = Zeroed<V2_1::RIL_SignalStrength>();
    all.nr = nr;
    RIL_SignalStrength_V1_6 out = Canary<RIL_SignalStrength_V1_6>();
    RadioConvUtils::convertSignalStrengthResult(out, all);
    expectReport(out.nr);
  }
}

TEST(RadioConvNetwork, SignalStrengths) {
  // The legacy GSM/WCDMA pair: the WCDMA value while it is in range.
  struct Pick {
    // The first pair is the WCDMA input, the second the expected legacy pair. 0 with 0 and 31 with
    // 7 are still taken from WCDMA; 32 with 8 and -1 with -1 lie outside the range, and then both
    // values come from GSM, 20 and 3.
    int wcdmaSs, wcdmaBer, ss, ber;
  } picks[] = {
      {99, 99, 20, 3},  // WCDMA unknown: GSM values
      {15, 2, 15, 2},  {0, 0, 0, 0}, {31, 7, 31, 7}, {32, 8, 20, 3}, {-1, -1, 20, 3},
  };
  for (const Pick& p : picks) {
    SCOPED_TRACE(p.wcdmaSs);
    RIL_SignalStrength_V1_2 s12 = Zeroed<RIL_SignalStrength_V1_2>();
    s12.gsm = GsmSignal();  // 20, 3
    s12.wcdma = {p.wcdmaSs, p.wcdmaBer, 40, 30};
    s12.cdma = CdmaSignal();
    s12.evdo = EvdoSignal();
    s12.lte = {1, 2, 3, 4, 5, 6};
    s12.tdscdma.rscp = 77;
    RIL_SignalStrength_v10 v10 = Canary<RIL_SignalStrength_v10>();
    RadioConvUtils::convertSignalStrengthResult(v10, s12);
    EXPECT_EQ(p.ss, v10.GW_SignalStrength.signalStrength);
    EXPECT_EQ(p.ber, v10.GW_SignalStrength.bitErrorRate);
    EXPECT_TRUE(v10.CDMA_SignalStrength == s12.cdma);
    EXPECT_TRUE(v10.EVDO_SignalStrength == s12.evdo);
    EXPECT_TRUE(v10.LTE_SignalStrength == s12.lte);
    EXPECT_EQ(77, v10.TD_SCDMA_SignalStrength.rscp);

    RIL_SignalStrength_V1_4 s14 = Zeroed<RIL_SignalStrength_V1_4>();
    s14.gsm = s12.gsm;
    s14.wcdma = s12.wcdma;
    s14.tdscdma = TdscdmaSignal();  // rscp 50
    v10 = Canary<RIL_SignalStrength_v10>();
    RadioConvUtils::convertSignalStrengthResult(v10, s14);
    EXPECT_EQ(p.ss, v10.GW_SignalStrength.signalStrength);
    EXPECT_EQ(p.ber, v10.GW_SignalStrength.bitErrorRate);
    EXPECT_EQ(50, v10.TD_SCDMA_SignalStrength.rscp);
  }

  // 2.1 -> 1.6 -> 1.4 -> 1.2: LTE loses its CQI table index, NR its CSI CQI
  // fields, TD-SCDMA all but RSCP, then NR goes.
  V2_1::RIL_SignalStrength s21 = Zeroed<V2_1::RIL_SignalStrength>();
  s21.gsm = GsmSignal();
  s21.cdma = CdmaSignal();
  s21.evdo = EvdoSignal();
  s21.lte = LteSignal();
  s21.tdscdma = TdscdmaSignal();
  s21.wcdma = WcdmaSignal();
  s21.nr = NrSignalOf<V2_1::RIL_NR_SignalStrength>();
  RIL_SignalStrength_V1_6 s16 = Canary<RIL_SignalStrength_V1_6>();
  RadioConvUtils::convertSignalStrengthResult(s16, s21);
  EXPECT_TRUE(s16.gsm == s21.gsm && s16.cdma == s21.cdma && s16.evdo == s21.evdo);
  EXPECT_TRUE(s16.lte == s21.lte && s16.tdscdma == s21.tdscdma && s16.wcdma == s21.wcdma);
  // The 2.1 and 1.6 NR types differ, so the fixture makes the same signal in the 1.6 form to
  // compare with.
  EXPECT_TRUE(s16.nr == NrSignalOf<RIL_NR_SignalStrength_V1_6>());

  // 1.4 can be reached from 2.1 directly or by way of 1.6. Both results are compared with s16,
  // which makes the two routes agree.
  for (bool from21 : {false, true}) {
    SCOPED_TRACE(from21);
    RIL_SignalStrength_V1_4 s14 = Canary<RIL_SignalStrength_V1_4>();
    if (from21) {
      RadioConvUtils::convertSignalStrengthResult(s14, s21);
    } else {
      RadioConvUtils::convertSignalStrengthResult(s14, s16);
    }
    EXPECT_TRUE(s14.gsm == s16.gsm && s14.cdma == s16.cdma && s14.evdo == s16.evdo);
    EXPECT_TRUE(s14.tdscdma == s16.tdscdma && s14.wcdma == s16.wcdma);
    ExpectLteSix(s14.lte, s16.lte);
    ExpectNrSix(s14.nr, s16.nr);

    RIL_SignalStrength_V1_2 s12 = Canary<RIL_SignalStrength_V1_2>();
    RadioConvUtils::convertSignalStrengthResult(s12, s14);
    EXPECT_TRUE(s12.gsm == s14.gsm && s12.cdma == s14.cdma && s12.evdo == s14.evdo);
    EXPECT_TRUE(s12.lte == s14.lte && s12.wcdma == s14.wcdma);
    EXPECT_EQ(s14.tdscdma.rscp, s12.tdscdma.rscp);
  }

  RIL_LTE_SignalStrength_v8 lte = Canary<RIL_LTE_SignalStrength_v8>();
  RadioConvUtils::convertSignalStrengthLte(lte, s16.lte);
  ExpectLteSix(lte, s16.lte);
  RIL_NR_SignalStrength_V1_4 nr = Canary<RIL_NR_SignalStrength_V1_4>();
  RadioConvUtils::convertSignalStrengthNr(nr, s16.nr);
  ExpectNrSix(nr, s16.nr);
  nr = Canary<RIL_NR_SignalStrength_V1_4>();
  RadioConvUtils::convertSignalStrengthNr(nr, s21.nr);
  ExpectNrSix(nr, s21.nr);
}

// ---- Registration results

V2_1::RIL_RegStateResult_V2_1 RegResult21(int rat) {
  // Zeroed first so that equality and byte compares do not depend on leftovers. The union is not
  // given the member that belongs to rat: most checks look at how many bytes get copied, not at
  // their meaning, and a test that needs real values sets the member itself.
  V2_1::RIL_RegStateResult_V2_1 r = Zeroed<V2_1::RIL_RegStateResult_V2_1>();
  r.regState = 1;
  r.rat = rat;
  r.reasonForDenial = 9;
  r.cellIdentity = IdentityOf(RIL_CELL_INFO_TYPE_LTE);
  SetText(r.registeredPlmn, "26201");
  // Every byte of the union set, so a member copy shows its own size.
  memset(&r.accessTechnologySpecificInfo, 0x11, sizeof(r.accessTechnologySpecificInfo));
  return r;
}

TEST(RadioConvNetwork, RegistrationResultUnionFollowsRat) {
  struct Case {
    int rat;
    // Size of the member chosen by rat, or 0 where none is copied. After a conversion the first
    // copied bytes must be 0x11 and the remaining ones 0xA5, so both too short and too long a copy
    // are noticed.
    size_t copied;  // bytes of the union written, from its start
  } cases[] = {
      {3, 0},  // UMTS: untouched
      {4, sizeof(RIL_CdmaRegistrationInfo)},
      {13, sizeof(RIL_CdmaRegistrationInfo)},
      {14, sizeof(RIL_LteRegistrationInfo)},
      {19, sizeof(RIL_LteRegistrationInfo)},
      {20, sizeof(RIL_NrRegistrationInfo_V1_6)},
      {18, 0},
      {21, 0},
      {-1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rat);
    V2_1::RIL_RegStateResult_V2_1 in = RegResult21(c.rat);
    RIL_RegStateResult_V1_6 out = Canary<RIL_RegStateResult_V1_6>();
    RadioConvUtils::convertRegistrationStateResult(out, in);
    EXPECT_EQ(1, out.regState);
    EXPECT_EQ(c.rat, out.rat);
    EXPECT_EQ(9, out.reasonForDenial);
    EXPECT_TRUE(out.cellIdentity == in.cellIdentity);
    // Seven bytes are compared, so the bytes after "26201" have to be zero and not canary.
    EXPECT_EQ(0, memcmp("26201\0\0", out.registeredPlmn, 7));
    const unsigned char* u =
        reinterpret_cast<const unsigned char*>(&out.accessTechnologySpecificInfo);
    EXPECT_TRUE(AllBytes(u, c.copied, 0x11));
    EXPECT_TRUE(
        AllBytes(u + c.copied, sizeof(out.accessTechnologySpecificInfo) - c.copied, kCanary));
  }
}

TEST(RadioConvNetwork, RegisteredPlmnIsCutAndTerminated) {
  struct Case {
    const char* plmn;  // up to 7 bytes, maybe without a terminator
    size_t len;
    // Room for six digits and the terminator. "4500512" fills the source's seven bytes with no
    // zero, so its last digit gives way and the result is "450051".
    const char expect[7];
  } cases[] = {
      {"4500512", 7, {'4', '5', '0', '0', '5', '1', 0}},
      {"450051", 7, {'4', '5', '0', '0', '5', '1', 0}},
      {"45005", 6, {'4', '5', '0', '0', '5', 0, 0}},
      {"", 1, {0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plmn);
    V2_1::RIL_RegStateResult_V2_1 in = RegResult21(14);
    memset(in.registeredPlmn, 0, sizeof(in.registeredPlmn));
    // len says how much of the literal goes in: 7 for "4500512" leaves out its terminator, while 6
    // for "45005" includes it.
    memcpy(in.registeredPlmn, c.plmn, c.len);
    RIL_RegStateResult_V1_6 out = Canary<RIL_RegStateResult_V1_6>();
    RadioConvUtils::convertRegistrationStateResult(out, in);
    EXPECT_EQ(0, memcmp(c.expect, out.registeredPlmn, 7));
  }
}

TEST(RadioConvNetwork, RegistrationResultsToTheOlderForms) {
  // NR: the older result has two flags, set from values above 0.
  V2_1::RIL_RegStateResult_V2_1 nr21 = RegResult21(20);
  // 2 is above 0 and gives vopsSupported 1; 0 gives emcSupported 0. The 5 has no flag in the older
  // result.
  nr21.accessTechnologySpecificInfo.nrInfo = {2, 0, 5};
  RIL_RegStateResult_V1_6 nr16 = Zeroed<RIL_RegStateResult_V1_6>();
  RadioConvUtils::convertRegistrationStateResult(nr16, nr21);
  for (bool from21 : {false, true}) {
    RIL_RegStateResult old = Canary<RIL_RegStateResult>();
    if (from21) {
      RadioConvUtils::convertDataRegistrationStateResult(old, nr21);
    } else {
      RadioConvUtils::convertDataRegistrationStateResult(old, nr16);
    }
    EXPECT_EQ(1, old.accessTechnologySpecificInfo.nrInfo.vopsSupported);
    EXPECT_EQ(0, old.accessTechnologySpecificInfo.nrInfo.emcSupported);
    // The older NR member is two bytes long, so the third byte of the union has to be left as it
    // was.
    EXPECT_EQ(kCanary, reinterpret_cast<unsigned char*>(&old.accessTechnologySpecificInfo)[2]);
    EXPECT_TRUE(old.cellIdentity == nr21.cellIdentity);
    EXPECT_STREQ("26201", old.registeredPlmn);
  }

  // CDMA and LTE members copy; voice results carry only the CDMA member.
  for (int rat : {6, 14, 20}) {
    SCOPED_TRACE(rat);
    V2_1::RIL_RegStateResult_V2_1 in = RegResult21(rat);
    RIL_RegStateResult data = Canary<RIL_RegStateResult>();
    RadioConvUtils::convertDataRegistrationStateResult(data, in);
    RIL_RegStateResult voice = Canary<RIL_RegStateResult>();
    RadioConvUtils::convertVoiceRegistrationStateResult(voice, in);
    RIL_RegStateResult_V1_6 in16 = Zeroed<RIL_RegStateResult_V1_6>();
    RadioConvUtils::convertRegistrationStateResult(in16, in);
    RIL_RegStateResult voice16 = Canary<RIL_RegStateResult>();
    RadioConvUtils::convertVoiceRegistrationStateResult(voice16, in16);
    // Both results began as the same canary bytes, so a compare of the whole struct works even for
    // padding and unwritten members. It shows that voice results from 2.1 and 1.6 are identical.
    EXPECT_EQ(0, memcmp(&voice, &voice16, sizeof(voice)));
    EXPECT_EQ(rat, voice.rat);
    EXPECT_TRUE(voice.cellIdentity == in.cellIdentity);
    const unsigned char* v =
        reinterpret_cast<const unsigned char*>(&voice.accessTechnologySpecificInfo);
    const unsigned char* d =
        reinterpret_cast<const unsigned char*>(&data.accessTechnologySpecificInfo);
    if (rat == 6) {
      EXPECT_TRUE(AllBytes(v, sizeof(RIL_CdmaRegistrationInfo), 0x11));
      EXPECT_TRUE(AllBytes(d, sizeof(RIL_CdmaRegistrationInfo), 0x11));
    } else {
      // For LTE and NR the voice result leaves the union alone, so a reader must not look into it
      // unless rat is a CDMA one.
      EXPECT_TRUE(AllBytes(v, sizeof(voice.accessTechnologySpecificInfo), kCanary));
    }
    if (rat == 14) {
      EXPECT_TRUE(AllBytes(d, sizeof(RIL_LteRegistrationInfo), 0x11));
    }
  }
}

RIL_RegStateResult LegacyResult(int rat) {
  RIL_RegStateResult r = Zeroed<RIL_RegStateResult>();
  r.regState = 5;
  r.rat = rat;
  r.reasonForDenial = 7;
  r.cellIdentity = IdentityOf(RIL_CELL_INFO_TYPE_LTE);
  // Every byte is 1, so a flag read from the wrong place in the union would give 1. This is what
  // makes the zeros expected for NR meaningful.
  memset(&r.accessTechnologySpecificInfo, 0x01, sizeof(r.accessTechnologySpecificInfo));
  return r;
}

TEST(RadioConvNetwork, DataRegistrationResponses) {
  struct Case {
    int rat;
    bool written;
    // In the order of got below, from isVopsSupported to isNrAvailable. written says whether they
    // are expected at all; for 3 and 6 the conversion leaves them, and the caller has to give them
    // a value beforehand.
    uint8_t flags[5];
  } cases[] = {
      {14, true, {1, 1, 1, 1, 1}},
      {19, true, {1, 1, 1, 1, 1}},
      // NR defines VoPS and EMC only: the EN-DC flags are 0, whatever bytes
      // follow the NR member.
      {20, true, {1, 1, 0, 0, 0}},
      {3, false, {}},
      {6, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rat);
    RIL_RegStateResult in = LegacyResult(c.rat);
    RIL_DataRegistrationStateResponse_V1_4 v14 = Canary<RIL_DataRegistrationStateResponse_V1_4>();
    RadioConvUtils::convertDataRegistrationStateResult(v14, in);
    EXPECT_EQ(5, v14.regState);
    EXPECT_EQ(c.rat, v14.rat);
    EXPECT_EQ(7, v14.reasonDataDenied);
    EXPECT_EQ(0, v14.maxDataCalls);
    EXPECT_EQ(RIL_CELL_INFO_TYPE_LTE, v14.cellIdentity.cellInfoType);
    ExpectLteCore(v14.cellIdentity.cellIdentityLte, in.cellIdentity.cellIdentityLte);
    EXPECT_EQ(in.cellIdentity.cellIdentityLte.bandwidth,
              v14.cellIdentity.cellIdentityLte.bandwidth);
    const uint8_t got[5] = {v14.isVopsSupported, v14.isEmcBearerSupported, v14.isEndcAvailable,
                            v14.isDcNrRestricted, v14.isNrAvailable};
    if (c.written) {
      EXPECT_EQ(0, memcmp(c.flags, got, 5));
    } else {
      EXPECT_TRUE(AllBytes(got, 5, kCanary));
    }

    RIL_DataRegistrationStateResponse_V1_2 v12 = Canary<RIL_DataRegistrationStateResponse_V1_2>();
    // A value other than 0 in the source shows that the next conversion writes 0 and does not copy
    // the field. The same is done with v12 before the legacy step.
    v14.maxDataCalls = 3;
    RadioConvUtils::convertDataRegistrationStateResult(v12, v14);
    EXPECT_EQ(5, v12.regState);
    EXPECT_EQ(c.rat, v12.rat);
    EXPECT_EQ(7, v12.reasonDataDenied);
    EXPECT_EQ(0, v12.maxDataCalls);
    EXPECT_EQ(0, memcmp(&v12.cellIdentity, &v14.cellIdentity, sizeof(v12.cellIdentity)));

    RIL_DataRegistrationStateResponse legacy = Canary<RIL_DataRegistrationStateResponse>();
    v12.maxDataCalls = 3;
    RadioConvUtils::convertDataRegistrationStateResult(legacy, v12);
    EXPECT_EQ(5, legacy.regState);
    EXPECT_EQ(0, legacy.maxDataCalls);
    EXPECT_EQ(RIL_CELL_INFO_TYPE_LTE, legacy.cellIdentity.cellInfoType);
    ExpectLteCore(legacy.cellIdentity.cellIdentityLte, in.cellIdentity.cellIdentityLte);
  }
}

TEST(RadioConvNetwork, VoiceRegistrationResponses) {
  for (int rat : {6, 13, 14, 20}) {
    SCOPED_TRACE(rat);
    RIL_RegStateResult in = LegacyResult(rat);
    // Four different numbers replace the 0x01 bytes, so the order of the CDMA fields is checked.
    // For rats 14 and 20 they are present as well, yet must not reach the response.
    in.accessTechnologySpecificInfo.cdmaInfo = {1, 2, 3, 4};
    RIL_VoiceRegistrationStateResponse_V1_2 v12 = Canary<RIL_VoiceRegistrationStateResponse_V1_2>();
    RadioConvUtils::convertVoiceRegistrationStateResult(v12, in);
    EXPECT_EQ(5, v12.regState);
    EXPECT_EQ(rat, v12.rat);
    EXPECT_EQ(7, v12.reasonForDenial);
    ExpectLteCore(v12.cellIdentity.cellIdentityLte, in.cellIdentity.cellIdentityLte);
    const int cdma[4] = {v12.cssSupported, v12.roamingIndicator, v12.systemIsInPrl,
                         v12.defaultRoamingIndicator};
    if (rat < 14) {
      const int expect[4] = {1, 2, 3, 4};  // cssSupported widened to an int
      EXPECT_EQ(0, memcmp(expect, cdma, sizeof(cdma)));
    } else {
      EXPECT_TRUE(AllBytes(cdma, sizeof(cdma), kCanary));
    }

    // The legacy response takes the seven integers; its cell identity is
    // left to the caller.
    RIL_VoiceRegistrationStateResponse legacy = Canary<RIL_VoiceRegistrationStateResponse>();
    RadioConvUtils::convertVoiceRegistrationStateResult(legacy, v12);
    // The seven integers lie in the same order at the front of both structs, which is what a
    // compare up to cellIdentity relies on. For 14 and 20 this includes the four canary values
    // passed on from v12.
    EXPECT_EQ(0, memcmp(&legacy, &v12, offsetof(RIL_VoiceRegistrationStateResponse, cellIdentity)));
    EXPECT_TRUE(AllBytes(&legacy.cellIdentity, sizeof(legacy.cellIdentity), kCanary));
  }
}

// ---- Physical channel configurations

TEST(RadioConvNetwork, PhysicalChannelConfigs) {
  int ids[3] = {5, 6, 7};
  // Of these, 6300 becomes rfInfoValue with rfInfoType 2, and 10000 the downlink bandwidth. The
  // values 24300, 5000 and 28 are not looked for in the 1.4 form.
  RIL_PhysicalChannelConfig_V1_6 in = {1, 20, 6300, 24300, 10000, 5000, 3, ids, 321, 28};
  RIL_PhysicalChannelConfig_V1_4 v14 = Canary<RIL_PhysicalChannelConfig_V1_4>();
  RadioConvUtils::convertPhysicalChannelConfig(v14, in);
  EXPECT_EQ(1, v14.status);
  EXPECT_EQ(20, v14.rat);
  EXPECT_EQ(10000, v14.cellBandwidthDownlink);
  EXPECT_EQ(2, v14.rfInfoType);
  EXPECT_EQ(6300, v14.rfInfoValue);
  EXPECT_EQ(321, v14.physicalCellId);
  ASSERT_EQ(3, v14.contextIdsLength);
  ASSERT_NE(ids, v14.contextIds);  // its own array
  EXPECT_EQ(0, memcmp(ids, v14.contextIds, sizeof(ids)));

  RIL_PhysicalChannelConfig legacy = {-1, -1};
  RadioConvUtils::convertPhysicalChannelConfig(legacy, v14);
  EXPECT_EQ(1, legacy.status);
  EXPECT_EQ(10000, legacy.cellBandwidthDownlink);

  RIL_PhysicalChannelConfig_V1_4 dup = Canary<RIL_PhysicalChannelConfig_V1_4>();
  RadioConvUtils::dupPhysicalChannelConfig(dup, v14);
  ASSERT_NE(v14.contextIds, dup.contextIds);
  EXPECT_EQ(0, memcmp(ids, dup.contextIds, sizeof(ids)));
  RadioConvUtils::freePhysicalChannelConfig(dup);
  EXPECT_EQ(nullptr, dup.contextIds);
  RadioConvUtils::freePhysicalChannelConfig(dup);  // a second free is harmless
  RadioConvUtils::freePhysicalChannelConfig(v14);
  EXPECT_EQ(nullptr, v14.contextIds);

  // No usable array: length 0 and no array.
  for (int len : {3, 0, -1}) {
    // bad shares ids with in, so for 0 and -1 a valid array is at hand and still no pointer may be
    // passed on. For 3 the array is missing and the length has to fall to 0.
    RIL_PhysicalChannelConfig_V1_6 bad = in;
    bad.contextIdsLength = len;
    if (len == 3) bad.contextIds = nullptr;
    RIL_PhysicalChannelConfig_V1_4 out = Canary<RIL_PhysicalChannelConfig_V1_4>();
    RadioConvUtils::convertPhysicalChannelConfig(out, bad);
    EXPECT_EQ(0, out.contextIdsLength) << len;
    EXPECT_EQ(nullptr, out.contextIds) << len;
  }

  // The 1.6 duplicate shares the array.
  RIL_PhysicalChannelConfig_V1_6 dup16 = Canary<RIL_PhysicalChannelConfig_V1_6>();
  RadioConvUtils::dupPhysicalChannelConfig(dup16, in);
  // Equal bytes include the pointer, so dup16 does not own its array. Here it is ids on the stack,
  // which must not be freed.
  EXPECT_EQ(0, memcmp(&dup16, &in, sizeof(in)));
}

TEST(RadioConvNetwork, ShortContextIdListsShareAndAreNeverFreed) {
  // A duplicate of a length below 1 shares the source's pointer; freeing it
  // must leave the owner's array alone (the sanitizer reports a double free
  // or a use after free otherwise).
  for (int len : {0, -2}) {
    SCOPED_TRACE(len);
    // The array really has two elements while the length says 0 or -2. freePhysicalChannelConfig
    // goes by the length, so it releases neither dup's nor src's pointer, and the test stays the
    // owner.
    int* owned = new int[2]{8, 9};
    RIL_PhysicalChannelConfig_V1_4 src = {1, 2, 3, 2, 4, len, owned, 5};
    RIL_PhysicalChannelConfig_V1_4 dup = Canary<RIL_PhysicalChannelConfig_V1_4>();
    RadioConvUtils::dupPhysicalChannelConfig(dup, src);
    EXPECT_EQ(owned, dup.contextIds);
    RadioConvUtils::freePhysicalChannelConfig(dup);
    RadioConvUtils::freePhysicalChannelConfig(src);
    EXPECT_EQ(8, owned[0]);
    delete[] owned;
  }
}

// ---- Radio access specifiers

TEST(RadioConvNetwork, RadioAccessSpecifiers) {
  // The stored band count always counts copied bands, whatever the network.
  struct Case {
    int ran;
    int bands, channels;          // lengths in the source
    // A count is cut to the size of its array, 8 bands or 32 channels, and a negative one becomes
    // 0. Bands and channels are treated apart: with 9 and 0 the result is 8 and 0.
    int keptBands, keptChannels;  // lengths stored and entries copied
  } cases[] = {
      {1, 2, 3, 2, 3},
      {2, 8, 32, 8, 32},
      {3, 9, 33, 8, 32},  // held to the arrays
      {3, INT_MAX, INT_MAX, 8, 32},
      {4, 2, 1, 2, 1},  // NGRAN
      {4, 9, 0, 8, 0},
      {5, 3, 2, 3, 2},  // CDMA2000
      {0, 2, 2, 2, 2},  // no network named: carried as it came
      {2, -1, -5, 0, 0},
      {1, INT_MIN, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ran << " " << c.bands << " " << c.channels);
    RIL_RadioAccessSpecifier in = Zeroed<RIL_RadioAccessSpecifier>();
    in.radio_access_network = c.ran;
    in.bands_length = c.bands;
    in.channels_length = c.channels;
    // Fills the whole arrays whatever the lengths say, so a copy that goes beyond the kept count
    // shows up as 10 + i or 1000 + i instead of canary bytes.
    for (int i = 0; i < RIL_MAX_BANDS; ++i) in.bands[i] = 10 + i;
    for (int i = 0; i < RIL_MAX_CHANNELS; ++i) in.channels[i] = 1000 + i;
    RIL_RadioAccessSpecifier_V1_5 out = Canary<RIL_RadioAccessSpecifier_V1_5>();
    RadioConvUtils::convertRadioAccessSpecifiers(out, in);
    EXPECT_EQ(c.ran, out.radio_access_network);
    EXPECT_EQ(c.keptBands, out.bands_length);
    EXPECT_EQ(c.keptChannels, out.channels_length);
    for (int i = 0; i < c.keptBands; ++i) EXPECT_EQ(10 + i, out.bands[i]);
    EXPECT_TRUE(
        AllBytes(out.bands + c.keptBands, sizeof(int) * (RIL_MAX_BANDS - c.keptBands), kCanary));
    for (int i = 0; i < c.keptChannels; ++i) EXPECT_EQ(1000 + i, out.channels[i]);
    EXPECT_TRUE(AllBytes(out.channels + c.keptChannels,
                         sizeof(int) * (RIL_MAX_CHANNELS - c.keptChannels), kCanary));
  }
}

}  // namespace
