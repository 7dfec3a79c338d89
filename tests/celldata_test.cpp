/*
 * Checks when two RIL cell identities, signal strengths or cell information values compare equal
 * with ==. A base value, usually built from the shared fixtures, goes to ExpectChanges with a
 * table of single changes; that helper copies the base, applies one change and compares in both
 * directions. Changes marked as equal pin down what the operators must ignore: bytes after a
 * terminator, array entries past their count, how far a count is out of range, and some time stamp
 * fields. Containers of an unknown type do not even equal themselves, so the last test compares
 * those directly.
 */
#include "celldata.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <initializer_list>
#include <memory>

#include "cell_fixtures.h"

namespace {

using namespace cell_fixtures;

// One change to a copy of a base value, and whether the copy still equals it.
template <typename T>
struct Change {
  const char* what;
  // A plain function pointer, so a lambda in a table must not capture; whatever the change needs
  // has to come from a static or a function such as OtherPlmns().
  void (*apply)(T&);
  // True marks a change the operator must ignore, false one it must notice.
  bool equal;
};

template <typename T>
void ExpectChanges(const T& base, std::initializer_list<Change<T>> changes) {
  // The base has to equal itself before its changes mean anything. This rules out a base whose
  // cellInfoType is unknown, since such a value is unequal even to itself.
  EXPECT_TRUE(base == base);
  for (const Change<T>& c : changes) {
    // A fresh copy per entry keeps changes from adding up. The copy is shallow, so additionalPlmns
    // still points at the base's list: a change must swap the pointer, because writing through it
    // would alter the base too.
    T other = base;
    c.apply(other);
    // Both directions are compared to catch an operator that trusts only one side's count. With
    // three bands against two, a loop bounded by the shorter side alone would find the first two
    // the same and miss the third.
    EXPECT_EQ(c.equal, base == other) << c.what;
    EXPECT_EQ(c.equal, other == base) << c.what;
  }
}

// The struct holds only a pointer to the list, so the texts and the array are static and outlive
// the call. They are writable arrays because the list type is char**, which a string literal does
// not convert to.
char** OtherPlmns() {
  static char a[] = "45006";
  static char b[] = "450009";
  static char* list[] = {a, b};
  return list;
}

// Holds the same kind of list with 45006 in second place, so a comparison that treated the PLMNs
// as a set would fail the order case.
char** SwappedPlmns() {
  static char a[] = "450008";
  static char b[] = "45006";
  static char* list[] = {a, b};
  return list;
}

TEST(CellData, GsmIdentityAndPlmnLists) {
  ExpectChanges<RIL_CellIdentityGsm_V1_5>(
      GsmId(),
      {
          {"mcc", [](RIL_CellIdentityGsm_V1_5& x) { x.mcc++; }, false},
          {"mnc digit count", [](RIL_CellIdentityGsm_V1_5& x) { x.mnc = 0x30000005; }, false},
          {"lac", [](RIL_CellIdentityGsm_V1_5& x) { x.lac++; }, false},
          {"cid", [](RIL_CellIdentityGsm_V1_5& x) { x.cid++; }, false},
          {"arfcn", [](RIL_CellIdentityGsm_V1_5& x) { x.arfcn++; }, false},
          {"bsic", [](RIL_CellIdentityGsm_V1_5& x) { x.bsic++; }, false},
          {"alphaLong", [](RIL_CellIdentityGsm_V1_5& x) { x.operatorNames.alphaLong[0]++; }, false},
          {"alphaShort cut", [](RIL_CellIdentityGsm_V1_5& x) { x.operatorNames.alphaShort[2] = 0; },
           false},
          {"bytes after the terminator",
           [](RIL_CellIdentityGsm_V1_5& x) {
             // Both writes land behind the end of the fixture's names, so the texts are unchanged.
             // A memcmp over the whole arrays would see a difference here; a comparison that stops
             // at the terminator does not.
             x.operatorNames.alphaLong[40] = 'x';
             x.operatorNames.alphaShort[63] = 'y';
           },
           true},
          {"one PLMN fewer", [](RIL_CellIdentityGsm_V1_5& x) { x.additionalPlmnsNumber = 1; },
           false},
          {"other PLMN text", [](RIL_CellIdentityGsm_V1_5& x) { x.additionalPlmns = OtherPlmns(); },
           false},
          {"PLMN order", [](RIL_CellIdentityGsm_V1_5& x) { x.additionalPlmns = SwappedPlmns(); },
           false},
          {"no PLMN array", [](RIL_CellIdentityGsm_V1_5& x) { x.additionalPlmns = nullptr; },
           false},
      });

  // Empty lists in every form are the same list.
  ExpectChanges<RIL_CellIdentityGsm_V1_5>(
      Zeroed<RIL_CellIdentityGsm_V1_5>(),
      {
          {"count 2, null array", [](RIL_CellIdentityGsm_V1_5& x) { x.additionalPlmnsNumber = 2; },
           true},
          {"negative count with an array",
           [](RIL_CellIdentityGsm_V1_5& x) {
             // The array is real and filled, so only the count can make this list empty. A
             // negative count has to act as 0 and must not be turned into a huge unsigned length.
             x.additionalPlmnsNumber = -3;
             x.additionalPlmns = Plmns();
           },
           true},
          {"count 0 with an array",
           [](RIL_CellIdentityGsm_V1_5& x) { x.additionalPlmns = Plmns(); }, true},
      });

  // A null entry reads as the empty text.
  static char empty[] = "";
  // Both lists share their first entry, which leaves the second one to decide: empty text here, a
  // null pointer in withNull.
  static char* withEmpty[] = {Plmns()[0], empty};
  static char* withNull[] = {Plmns()[0], nullptr};
  RIL_CellIdentityGsm_V1_5 a = GsmId(), b = GsmId();
  a.additionalPlmns = withEmpty;
  b.additionalPlmns = withNull;
  EXPECT_TRUE(a == b);
  // Against a list whose second entry has text, the empty one must differ. This shows that an
  // empty entry still takes part in the comparison instead of being skipped.
  b.additionalPlmns = Plmns();
  EXPECT_FALSE(a == b);
}

TEST(CellData, WcdmaTdscdmaAndCdmaIdentities) {
  // The CSG cases reach into a nested struct, so they also show that the identity's comparison
  // goes on into csgInfo. Setting csgIndication to 0 is a change only while the fixture keeps it
  // nonzero.
  ExpectChanges<RIL_CellIdentityWcdma_V1_5>(
      WcdmaId(),
      {
          {"psc", [](RIL_CellIdentityWcdma_V1_5& x) { x.psc++; }, false},
          {"uarfcn", [](RIL_CellIdentityWcdma_V1_5& x) { x.uarfcn++; }, false},
          {"csgIndication", [](RIL_CellIdentityWcdma_V1_5& x) { x.csgInfo.csgIndication = 0; },
           false},
          {"homeNodebName", [](RIL_CellIdentityWcdma_V1_5& x) { x.csgInfo.homeNodebName[0] = 'h'; },
           false},
          {"homeNodebName after the terminator",
           [](RIL_CellIdentityWcdma_V1_5& x) { x.csgInfo.homeNodebName[102] = 'z'; }, true},
          {"csgIdentity", [](RIL_CellIdentityWcdma_V1_5& x) { x.csgInfo.csgIdentity++; }, false},
          {"PLMNs", [](RIL_CellIdentityWcdma_V1_5& x) { x.additionalPlmnsNumber = 0; }, false},
      });
  ExpectChanges<RIL_CellIdentityTdscdma_V1_5>(
      TdscdmaId(),
      {
          {"cpid", [](RIL_CellIdentityTdscdma_V1_5& x) { x.cpid++; }, false},
          {"uarfcn", [](RIL_CellIdentityTdscdma_V1_5& x) { x.uarfcn++; }, false},
          {"csgIdentity", [](RIL_CellIdentityTdscdma_V1_5& x) { x.csgInfo.csgIdentity++; }, false},
      });
  // The coordinates and ids are stepped by one, so a swapped or forgotten field shows up under its
  // own label. Emptying alphaShort covers the operator names nested in this identity.
  ExpectChanges<RIL_CellIdentityCdma_V1_2>(
      CdmaId(),
      {
          {"networkId", [](RIL_CellIdentityCdma_V1_2& x) { x.networkId++; }, false},
          {"systemId", [](RIL_CellIdentityCdma_V1_2& x) { x.systemId++; }, false},
          {"basestationId", [](RIL_CellIdentityCdma_V1_2& x) { x.basestationId++; }, false},
          {"longitude", [](RIL_CellIdentityCdma_V1_2& x) { x.longitude++; }, false},
          {"latitude", [](RIL_CellIdentityCdma_V1_2& x) { x.latitude++; }, false},
          {"alphaShort", [](RIL_CellIdentityCdma_V1_2& x) { x.operatorNames.alphaShort[0] = 0; },
           false},
      });
}

TEST(CellData, BandsCountUpToTheirLength) {
  // With a count of 3, bands[0] to bands[2] are compared and bands[3] is not, so writing 41 there
  // changes nothing. Lowering the count to 2 makes the values differ although the two remaining
  // bands agree.
  ExpectChanges<RIL_CellIdentityLte_V1_5>(
      LteId(),  // three bands
      {
          {"ci", [](RIL_CellIdentityLte_V1_5& x) { x.ci++; }, false},
          {"pci", [](RIL_CellIdentityLte_V1_5& x) { x.pci++; }, false},
          {"tac", [](RIL_CellIdentityLte_V1_5& x) { x.tac++; }, false},
          {"earfcn", [](RIL_CellIdentityLte_V1_5& x) { x.earfcn++; }, false},
          {"bandwidth", [](RIL_CellIdentityLte_V1_5& x) { x.bandwidth++; }, false},
          {"csg", [](RIL_CellIdentityLte_V1_5& x) { x.csgInfo.csgIndication = 0; }, false},
          {"a counted band", [](RIL_CellIdentityLte_V1_5& x) { x.bands[2]++; }, false},
          {"a band past the count", [](RIL_CellIdentityLte_V1_5& x) { x.bands[3] = 41; }, true},
          {"one band fewer", [](RIL_CellIdentityLte_V1_5& x) { x.leng_bands = 2; }, false},
      });
  // Flipping bit 35 of nci leaves the low 32 bits alone, so a comparison that narrowed the value
  // to 32 bits would wrongly report equality. The band cases follow the LTE ones with a count of
  // 2: bands[1] counts, bands[2] does not.
  ExpectChanges<RIL_CellIdentityNr_V1_5>(
      NrId(),  // two bands
      {
          {"nci above 32 bits", [](RIL_CellIdentityNr_V1_5& x) { x.nci ^= 1ull << 35; }, false},
          {"pci", [](RIL_CellIdentityNr_V1_5& x) { x.pci++; }, false},
          {"tac", [](RIL_CellIdentityNr_V1_5& x) { x.tac++; }, false},
          {"nrarfcn", [](RIL_CellIdentityNr_V1_5& x) { x.nrarfcn++; }, false},
          {"alphaLong", [](RIL_CellIdentityNr_V1_5& x) { x.operatorNames.alphaLong[1] = 0; },
           false},
          {"PLMNs", [](RIL_CellIdentityNr_V1_5& x) { x.additionalPlmns = OtherPlmns(); }, false},
          {"a counted band", [](RIL_CellIdentityNr_V1_5& x) { x.bands[1]++; }, false},
          {"a band past the count", [](RIL_CellIdentityNr_V1_5& x) { x.bands[2] = 1; }, true},
      });

  // Counts outside 0-8 are held to the array: a full array equals any larger
  // count, no count equals any negative one.
  RIL_CellIdentityLte_V1_5 full = LteId();
  // Fills the array to capacity, so a count of 9 or INT_MAX has nothing further to read and must
  // be cut to 8. Without the cut, INT_MAX would send the loop far outside the struct.
  full.leng_bands = RIL_MAX_BANDS;
  // Bands 1 to 8 are all nonzero and distinct, so no entry can be mistaken for unused space when
  // the count drops to 7.
  for (int i = 0; i < RIL_MAX_BANDS; ++i) full.bands[i] = i + 1;
  ExpectChanges<RIL_CellIdentityLte_V1_5>(
      full,
      {
          {"count 9", [](RIL_CellIdentityLte_V1_5& x) { x.leng_bands = 9; }, true},
          {"count INT_MAX", [](RIL_CellIdentityLte_V1_5& x) { x.leng_bands = INT_MAX; }, true},
          {"count 7", [](RIL_CellIdentityLte_V1_5& x) { x.leng_bands = 7; }, false},
      });
  // The fixture's bands stay in the array while the count is 0, which proves that the count alone
  // makes the list empty. INT_MIN is included because negating it would overflow.
  RIL_CellIdentityNr_V1_5 none = NrId();
  none.leng_bands = 0;
  ExpectChanges<RIL_CellIdentityNr_V1_5>(
      none, {
                {"count -1", [](RIL_CellIdentityNr_V1_5& x) { x.leng_bands = -1; }, true},
                {"count INT_MIN", [](RIL_CellIdentityNr_V1_5& x) { x.leng_bands = INT_MIN; }, true},
            });
}

TEST(CellData, TextsWithoutTerminatorStopAtTheirArray) {
  // Both values end their heap blocks: a read past an array is caught.
  auto unterminated = [](char fill) {
    // The new object starts with indeterminate bytes; the two fills then cover both arrays
    // completely, so no zero byte is left to end either text.
    std::unique_ptr<RIL_CellIdentityOperatorNames> n(new RIL_CellIdentityOperatorNames);
    memset(n->alphaLong, 'L', sizeof(n->alphaLong));
    memset(n->alphaShort, fill, sizeof(n->alphaShort));
    return n;
  };
  // The temporaries live until the end of the full expression, so both dereferenced objects are
  // still there while == runs.
  EXPECT_TRUE(*unterminated('S') == *unterminated('S'));
  // The long names hold the same fill on both sides, so the short names have to decide the result.
  EXPECT_FALSE(*unterminated('S') == *unterminated('T'));

  RIL_OptionalCsgInfo a = Csg(), b = Csg();
  memset(a.homeNodebName, 'N', sizeof(a.homeNodebName));
  memset(b.homeNodebName, 'N', sizeof(b.homeNodebName));
  EXPECT_TRUE(a == b);
  // The difference sits at index 102, behind 102 equal characters, so a comparison that stopped
  // too early in a text without a terminator would miss it.
  b.homeNodebName[102] = 'M';
  EXPECT_FALSE(a == b);
}

TEST(CellData, SignalStrengths) {
  // Starts from zero and then sets the seven technologies, so a change to one of them is compared
  // while the other six are the same on both sides.
  RIL_SignalStrength_V1_6 base = Zeroed<RIL_SignalStrength_V1_6>();
  base.gsm = GsmSignal();
  base.cdma = CdmaSignal();
  base.evdo = EvdoSignal();
  base.lte = LteSignal();
  base.tdscdma = TdscdmaSignal();
  base.wcdma = WcdmaSignal();
  base.nr = NrSignalOf<RIL_NR_SignalStrength_V1_6>();  // three report values
  using S = RIL_SignalStrength_V1_6;
  // Unlike cell information, this struct has no type to select a member: a change in any of the
  // technologies listed must make the whole value differ. The report follows the rule for bands,
  // so with a count of 3 index 2 is compared and index 3 is ignored.
  ExpectChanges<S>(
      base, {
                {"gsm.timingAdvance", [](S& x) { x.gsm.timingAdvance++; }, false},
                {"cdma.ecio", [](S& x) { x.cdma.ecio++; }, false},
                {"evdo.signalNoiseRatio", [](S& x) { x.evdo.signalNoiseRatio++; }, false},
                {"lte.timingAdvance", [](S& x) { x.lte.timingAdvance++; }, false},
                {"lte.cqiTableIndex", [](S& x) { x.lte.cqiTableIndex++; }, false},
                {"tdscdma.rscp", [](S& x) { x.tdscdma.rscp++; }, false},
                {"wcdma.ecno", [](S& x) { x.wcdma.ecno++; }, false},
                {"nr.ssRsrp", [](S& x) { x.nr.ssRsrp++; }, false},
                {"nr.csiSinr", [](S& x) { x.nr.csiSinr++; }, false},
                {"nr.csiCqiTableIndex", [](S& x) { x.nr.csiCqiTableIndex++; }, false},
                {"a counted report value", [](S& x) { x.nr.csiCqiReport[2]++; }, false},
                {"a report value past the count", [](S& x) { x.nr.csiCqiReport[3] = 7; }, true},
                {"report count", [](S& x) { x.nr.csiCqiReportNumber = 2; }, false},
            });

  // Raising the count to capacity brings the entries after the first three into the comparison.
  // They still match because the copy carries the same bytes.
  RIL_NR_SignalStrength_V1_6 full = NrSignalOf<RIL_NR_SignalStrength_V1_6>();
  full.csiCqiReportNumber = RIL_MAX_CSI_CQI_REPORT;
  using N = RIL_NR_SignalStrength_V1_6;
  ExpectChanges<N>(full,
                   {
                       {"count above capacity",
                        [](N& x) { x.csiCqiReportNumber = RIL_MAX_CSI_CQI_REPORT + 1; }, true},
                       {"count INT_MAX", [](N& x) { x.csiCqiReportNumber = INT_MAX; }, true},
                   });
  // The three report values remain stored under a count of 0, so -4 equals it only if a negative
  // count is read as none.
  RIL_NR_SignalStrength_V1_6 empty = NrSignalOf<RIL_NR_SignalStrength_V1_6>();
  empty.csiCqiReportNumber = 0;
  ExpectChanges<N>(empty, {{"negative count", [](N& x) { x.csiCqiReportNumber = -4; }, true}});

  // The 1.4 NR signal has no table index or report.
  RIL_NR_SignalStrength_V1_4 nr14 = {1, 2, 3, 4, 5, 6};
  using N4 = RIL_NR_SignalStrength_V1_4;
  ExpectChanges<N4>(nr14, {{"csiRsrq", [](N4& x) { x.csiRsrq++; }, false}});
}

// A 1.5 cell information of `type`, from the same pieces as the fixtures.
RIL_CellInfo_V1_5 CellInfoV15(int type) {
  // Zeroing comes first so that a type the switch does not handle ends up with an empty CellInfo
  // instead of leftover bytes.
  RIL_CellInfo_V1_5 info = Zeroed<RIL_CellInfo_V1_5>();
  info.cellInfoType = type;
  info.registered = 1;
  info.timeStampType = 3;
  info.timeStamp = 1000;
  info.connectionStatus = 1;
  // The fixtures supply 1.6 signals, while the LTE and NR members of the 1.5 container take fewer
  // fields. These two are therefore copied field by field below, and the table index and report
  // values are dropped.
  RIL_LTE_SignalStrength_V1_6 lte = LteSignal();
  RIL_NR_SignalStrength_V1_6 nr = NrSignalOf<RIL_NR_SignalStrength_V1_6>();
  switch (type) {
    case RIL_CELL_INFO_TYPE_GSM:
      info.CellInfo.gsm = {GsmId(), GsmSignal()};
      break;
    case RIL_CELL_INFO_TYPE_CDMA:
      info.CellInfo.cdma = {CdmaId(), CdmaSignal(), EvdoSignal()};
      break;
    case RIL_CELL_INFO_TYPE_LTE:
      info.CellInfo.lte.cellIdentityLte = LteId();
      info.CellInfo.lte.signalStrengthLte = {lte.signalStrength, lte.rsrp, lte.rsrq,
                                             lte.rssnr,          lte.cqi,  lte.timingAdvance};
      // Must be nonzero: ExpectMembersTakePart clears this flag and expects a difference. The same
      // holds for registered above.
      info.CellInfo.lte.isEndcAvailable = 1;
      break;
    case RIL_CELL_INFO_TYPE_WCDMA:
      info.CellInfo.wcdma = {WcdmaId(), WcdmaSignal()};
      break;
    case RIL_CELL_INFO_TYPE_TD_SCDMA:
      info.CellInfo.tdscdma = {TdscdmaId(), TdscdmaSignal()};
      break;
    case RIL_CELL_INFO_TYPE_NR:
      info.CellInfo.nr.cellIdentityNr = NrId();
      info.CellInfo.nr.signalStrengthNr = {nr.ssRsrp,  nr.ssRsrq,  nr.ssSinr,
                                           nr.csiRsrp, nr.csiRsrq, nr.csiSinr};
      break;
    default:
      break;
  }
  return info;
}

// Per type: a change to the identity and one to the signal of that type.
template <typename Info>
void ExpectMembersTakePart(Info (*make)(int)) {
  using C = Change<Info>;
  // The changes in a row touch the CellInfo member that belongs to its type, so they make sense
  // only on a value made with that type. The lambdas use field names that both container versions
  // have, which lets one table serve 1.5 and 1.6.
  struct PerType {
    int type;
    // In the LTE row this is the isEndcAvailable flag, which sits beside the identity in the
    // container and would otherwise go unchecked.
    C identity;
    // In the CDMA row this is the EVDO half, the second of that member's two signals and the
    // easier one to forget.
    C signal;
  } rows[] = {
      {RIL_CELL_INFO_TYPE_GSM,
       {"gsm id", [](Info& x) { x.CellInfo.gsm.cellIdentityGsm.cid++; }, false},
       {"gsm signal", [](Info& x) { x.CellInfo.gsm.signalStrengthGsm.bitErrorRate++; }, false}},
      {RIL_CELL_INFO_TYPE_CDMA,
       {"cdma id", [](Info& x) { x.CellInfo.cdma.cellIdentityCdma.systemId++; }, false},
       {"evdo signal", [](Info& x) { x.CellInfo.cdma.signalStrengthEvdo.dbm++; }, false}},
      {RIL_CELL_INFO_TYPE_LTE,
       {"lte endc", [](Info& x) { x.CellInfo.lte.isEndcAvailable = 0; }, false},
       {"lte signal", [](Info& x) { x.CellInfo.lte.signalStrengthLte.rsrq++; }, false}},
      {RIL_CELL_INFO_TYPE_WCDMA,
       {"wcdma id", [](Info& x) { x.CellInfo.wcdma.cellIdentityWcdma.psc++; }, false},
       {"wcdma signal", [](Info& x) { x.CellInfo.wcdma.signalStrengthWcdma.rscp++; }, false}},
      {RIL_CELL_INFO_TYPE_TD_SCDMA,
       {"td id", [](Info& x) { x.CellInfo.tdscdma.cellIdentityTdscdma.cpid++; }, false},
       {"td signal", [](Info& x) { x.CellInfo.tdscdma.signalStrengthTdscdma.rscp++; }, false}},
      {RIL_CELL_INFO_TYPE_NR,
       {"nr id", [](Info& x) { x.CellInfo.nr.cellIdentityNr.nci++; }, false},
       {"nr signal", [](Info& x) { x.CellInfo.nr.signalStrengthNr.csiSinr++; }, false}},
  };
  for (const PerType& r : rows) {
    // Labels such as "registered" repeat for every row, so the trace is what tells which type
    // failed.
    SCOPED_TRACE(r.type);
    // The type case sets cellInfoType to 0 on one side only, so the values differ by type before
    // any member is looked at. Two values that both have type 0 are a separate case in the next
    // test.
    ExpectChanges<Info>(make(r.type),
                        {
                            r.identity,
                            r.signal,
                            {"registered", [](Info& x) { x.registered = 0; }, false},
                            {"connectionStatus", [](Info& x) { x.connectionStatus++; }, false},
                            {"type", [](Info& x) { x.cellInfoType = 0; }, false},
                        });
  }
}

TEST(CellData, CellInformationMembers) {
  ExpectMembersTakePart<RIL_CellInfo_V1_5>(CellInfoV15);
  ExpectMembersTakePart<RIL_CellInfo_V1_6>(CellInfoV16);
}

TEST(CellData, ContainerTypesAndTimeStamps) {
  using I15 = RIL_CellInfo_V1_5;
  // The stamp going from 1000 to 1005 is ignored, so the same cell measured later still compares
  // equal. The stamp's type does count in the 1.5 container.
  ExpectChanges<I15>(CellInfoV15(RIL_CELL_INFO_TYPE_GSM),
                     {
                         {"timeStamp", [](I15& x) { x.timeStamp += 5; }, true},
                         {"timeStampType", [](I15& x) { x.timeStampType++; }, false},
                     });
  using I16 = RIL_CellInfo_V1_6;
  // The 1.6 container ignores timeStampType, unlike 1.5, so the two operators cannot simply share
  // one list of common fields.
  ExpectChanges<I16>(CellInfoV16(RIL_CELL_INFO_TYPE_GSM),
                     {{"timeStampType", [](I16& x) { x.timeStampType++; }, true}});

  // Type 0 compares the common fields only; unknown types never compare.
  for (int type : {0, 7, -1, INT_MAX}) {
    SCOPED_TRACE(type);
    bool equal = type == 0;
    // Built as LTE first and relabelled afterwards, so the LTE member holds real data that the
    // operator must not consult under the new type.
    RIL_CellInfo_V1_5 a15 = CellInfoV15(RIL_CELL_INFO_TYPE_LTE);
    a15.cellInfoType = type;
    RIL_CellInfo_V1_5 b15 = a15;
    EXPECT_EQ(equal, a15 == b15);  // byte for byte the same
    // For type 0 the changed ci goes unnoticed and the values stay equal. For 7, -1 and INT_MAX
    // they were unequal already and remain so.
    b15.CellInfo.lte.cellIdentityLte.ci++;
    EXPECT_EQ(equal, a15 == b15);

    RIL_CellInfo_V1_6 a16 = CellInfoV16(RIL_CELL_INFO_TYPE_LTE);
    a16.cellInfoType = type;
    RIL_CellInfo_V1_6 b16 = a16;
    EXPECT_EQ(equal, a16 == b16);
    b16.CellInfo.lte.signalStrengthLte.cqi++;
    EXPECT_EQ(equal, a16 == b16);

    // The identity container follows the same rule, although it has no registration or time
    // fields: with type 0 nothing but the type is left to compare.
    RIL_CellIdentity_V1_5 id = Zeroed<RIL_CellIdentity_V1_5>();
    id.cellInfoType = type;
    id.cellIdentityLte = LteId();
    RIL_CellIdentity_V1_5 id2 = id;
    EXPECT_EQ(equal, id == id2);
    id2.cellIdentityLte.tac++;
    EXPECT_EQ(equal, id == id2);
  }

  // Identity containers compare the member of their type.
  struct Id {
    // Filling and changing are separate steps so that the loop can copy the filled value in
    // between and change only the copy.
    int type;
    void (*fill)(RIL_CellIdentity_V1_5&);
    void (*change)(RIL_CellIdentity_V1_5&);
  } ids[] = {
      {1, [](RIL_CellIdentity_V1_5& x) { x.cellIdentityGsm = GsmId(); },
       [](RIL_CellIdentity_V1_5& x) { x.cellIdentityGsm.bsic++; }},
      {2, [](RIL_CellIdentity_V1_5& x) { x.cellIdentityCdma = CdmaId(); },
       [](RIL_CellIdentity_V1_5& x) { x.cellIdentityCdma.latitude++; }},
      {3, [](RIL_CellIdentity_V1_5& x) { x.cellIdentityLte = LteId(); },
       [](RIL_CellIdentity_V1_5& x) { x.cellIdentityLte.bands[0]++; }},
      {4, [](RIL_CellIdentity_V1_5& x) { x.cellIdentityWcdma = WcdmaId(); },
       [](RIL_CellIdentity_V1_5& x) { x.cellIdentityWcdma.csgInfo.csgIdentity++; }},
      {5, [](RIL_CellIdentity_V1_5& x) { x.cellIdentityTdscdma = TdscdmaId(); },
       [](RIL_CellIdentity_V1_5& x) { x.cellIdentityTdscdma.uarfcn++; }},
      {6, [](RIL_CellIdentity_V1_5& x) { x.cellIdentityNr = NrId(); },
       [](RIL_CellIdentity_V1_5& x) { x.cellIdentityNr.pci++; }},
  };
  for (const Id& c : ids) {
    SCOPED_TRACE(c.type);
    RIL_CellIdentity_V1_5 a = Zeroed<RIL_CellIdentity_V1_5>();
    a.cellInfoType = c.type;
    c.fill(a);
    RIL_CellIdentity_V1_5 b = a;
    EXPECT_TRUE(a == b);
    c.change(b);
    EXPECT_FALSE(a == b);
    // Undoes the change first, so that the type is the only difference in the next comparison.
    b = a;
    // Picks the next known type and wraps at the end: 1 gives 2, 5 gives 6 and 6 gives 1. The
    // result is never 0 or an unknown type, so the inequality comes from the mismatch itself.
    b.cellInfoType = c.type % 6 + 1;
    EXPECT_FALSE(a == b);
  }
}

}  // namespace
