/*
 * Checks the table lookups, operator number parsing, property access and text renderings of
 * NetworkUtils, together with two RadioConvUtils lookups and the MCC and MNC decoders. Most tests
 * walk a table of literal rows and feed the same input to several functions, so one row also pins
 * how those functions agree or differ. An MNC travels as an integer that may carry its digit
 * count, and the parsing, PLMN comparison and rendering tests all depend on that form. Cell
 * structures come from the shared fixtures and are altered locally. Only the default data
 * subscription test touches the property store, and it clears its key before and after.
 */
#include "networkutils.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>

#include "cell_fixtures.h"
#include "radioconvutils.h"
#include "test_util.h"

namespace {

using namespace cell_fixtures;
using test_util::ScopedProperty;

// Stands for an unknown MCC or MNC. The fetch functions return it for text they cannot use, and
// the decoders turn it into an empty string.
const int kMax = 0x7fffffff;

// Each row sends one radio technology code through eight lookups. The codes just outside the
// table, -1 and 21, and both integer extremes must fall back to the unknown answers rather than
// index past an end.
TEST(NetworkUtils, RadioTechnologyTable) {
  struct Row {
    int rat;
    const char* name;
    // Uses the access network numbering of the next test: UMTS (3) gives 2, which is named UTRAN
    // there.
    int an;
    // A separate numbering from the access network one, and the two must not be swapped: UMTS is
    // access network 2 but cell type 4, while the CDMA technologies are access network 4 but cell
    // type 2. TD_SCDMA shares access network 2 with UMTS yet has its own cell type, 5.
    int cellInfoType;
    // LTE and LTE_CA form group 1, NR is group 2, and the older cellular technologies share group
    // 0. IWLAN and unknown codes get -1, so a caller must allow for a negative group.
    int group;
    // The flags are not exclusive. LTE (14) is both gsm and lte, and NR (20) and IWLAN (18) count
    // as gsm without being lte, so a true isGsm does not imply group 0.
    bool gsm, cdma, lte;
  } rows[] = {
      {-1, "UNKNOWN", 0, 0, -1, false, false, false},
      {0, "UNKNOWN", 0, 0, -1, false, false, false},
      {1, "GPRS", 1, 1, 0, true, false, false},
      {2, "EDGE", 1, 1, 0, true, false, false},
      {3, "UMTS", 2, 4, 0, true, false, false},
      {4, "IS95A", 4, 2, 0, false, true, false},
      {5, "IS95B", 4, 2, 0, false, true, false},
      {6, "1xRTT", 4, 2, 0, false, true, false},
      {7, "EVDO_0", 4, 2, 0, false, true, false},
      {8, "EVDO_A", 4, 2, 0, false, true, false},
      {9, "HSDPA", 2, 4, 0, true, false, false},
      {10, "HSUPA", 2, 4, 0, true, false, false},
      {11, "HSPA", 2, 4, 0, true, false, false},
      {12, "EVDO_B", 4, 2, 0, false, true, false},
      {13, "EHRPD", 4, 2, 0, false, true, false},
      {14, "LTE", 3, 3, 1, true, false, true},
      {15, "HSPAP", 2, 4, 0, true, false, false},
      {16, "GSM", 1, 1, 0, true, false, false},
      {17, "TD_SCDMA", 2, 5, 0, true, false, false},
      {18, "IWLAN", 5, 0, -1, true, false, false},
      {19, "LTE_CA", 3, 3, 1, true, false, true},
      {20, "NR", 6, 6, 2, true, false, false},
      {21, "UNKNOWN", 0, 0, -1, false, false, false},
      {INT_MIN, "UNKNOWN", 0, 0, -1, false, false, false},
      {INT_MAX, "UNKNOWN", 0, 0, -1, false, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.rat);
    EXPECT_STREQ(r.name, NetworkUtils::getRadioTechnologyString(r.rat));
    EXPECT_EQ(r.an, NetworkUtils::getRadioTechnologyToAccessNetworkType(r.rat));
    // Both classes offer this lookup, and the shared expected value keeps their answers from
    // drifting apart.
    EXPECT_EQ(r.an, RadioConvUtils::getRadioTechnologyToAccessNetworkType(r.rat));
    EXPECT_EQ(r.cellInfoType, RadioConvUtils::getCellInfoTypeRadioTechnology(r.rat));
    EXPECT_EQ(r.group, NetworkUtils::currentRatGroup(r.rat));
    EXPECT_EQ(r.gsm, NetworkUtils::isGsm(r.rat));
    EXPECT_EQ(r.cdma, NetworkUtils::isCdma(r.rat));
    EXPECT_EQ(r.lte, NetworkUtils::isLte(r.rat));
  }
}

// The same integer is read as three different kinds of code, which shows where the numberings
// part. Code 4 is CDMA2000 as an access network and gives technology 6, but as a radio access
// network it gives 20, which is NR.
TEST(NetworkUtils, AccessNetworksAndCellInfoTypes) {
  struct Row {
    int code;
    const char* anName;
    // The way back is lossy, as one technology stands for the whole network. HSPA (11) maps to
    // access network 2 in the table above, and 2 maps back to UMTS (3).
    int ratFromAn;
    int ratFromRan;
    // Just cell types 3 and 6 yield a technology here, 14 and 20. The GSM, CDMA, WCDMA and
    // TD-SCDMA cell types give 0.
    int ratFromCellType;
  } rows[] = {
      {-1, "UNKNOWN", 0, 0, 0}, {0, "UNKNOWN", 0, 0, 0},   {1, "GERAN", 1, 1, 0},
      {2, "UTRAN", 3, 3, 0},    {3, "EUTRAN", 14, 14, 14}, {4, "CDMA2000", 6, 20, 0},
      {5, "UNKNOWN", 0, 6, 0},  // IWLAN has no name and no radio technology here
      {6, "NGRAN", 20, 0, 20},  {7, "UNKNOWN", 0, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.code);
    EXPECT_STREQ(r.anName, NetworkUtils::getAccessNewtorkString(r.code));
    EXPECT_EQ(r.ratFromAn, NetworkUtils::getRadioTechnologyFromAccessNetwork(r.code));
    EXPECT_EQ(r.ratFromRan, NetworkUtils::getRadioTechnologyFromRadioAccessNetwork(r.code));
    EXPECT_EQ(r.ratFromCellType, NetworkUtils::getNetworkRatTypeFromCellInfoType(r.code));
  }
}

// The valid codes have gaps, so the rows include neighbours such as 4, 9, 11, 15, 19 and 21, which
// must read as unknown.
TEST(NetworkUtils, RegistrationStates) {
  struct Row {
    int state;
    const char* name;
    // No state sets both flags. Service means 1 or 5 exactly; 20 has REG in its name but counts as
    // emergency only, and a plain denial (3) is neither.
    bool inService, emergencyOnly;
  } rows[] = {
      {-1, "UNKNOWN", false, false},
      {0, "NOT_REG_AND_NOT_SEARCHING", false, false},
      {1, "REG_HOME", true, false},
      {2, "NOT_REG_AND_SEARCHING", false, false},
      {3, "REG_DENIED", false, false},
      {4, "UNKNOWN", false, false},
      {5, "REG_ROAMING", true, false},
      {6, "UNKNOWN", false, false},
      {9, "UNKNOWN", false, false},
      {10, "NOT_REG_AND_EMERGENCY_AVAILABLE_AND_NOT_SEARCHING", false, true},
      {11, "UNKNOWN", false, false},
      {12, "NOT_REG_AND_EMERGENCY_AVAILABLE_AND_SEARCHING", false, true},
      {13, "REG_DENIED_AND_EMERGENCY_AVAILABLE", false, true},
      {14, "UNKNOWN_AND_EMERGENCY_AVAILABLE", false, true},
      {15, "UNKNOWN", false, false},
      {19, "UNKNOWN", false, false},
      {20, "RIL_REG_AND_EMERGENCY_AVAILABLE", false, true},
      {21, "UNKNOWN", false, false},
      {INT_MAX, "UNKNOWN", false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.state);
    EXPECT_STREQ(r.name, NetworkUtils::getRegStateString(r.state));
    EXPECT_EQ(r.inService, NetworkUtils::isInService(r.state));
    EXPECT_EQ(r.emergencyOnly, NetworkUtils::isEmergencyOnly(r.state));
  }
}

// A stored MNC may hold its digit count in the top hexadecimal digit, which keeps leading zeros:
// 0x20000005 is "05" and 0x30000005 is "005". Without a count the number prints as it is, so 1
// gives "1", whereas an MCC is padded to three digits and gives "001". Values above 999, once the
// count is taken off, give an empty string in both decoders.
TEST(NetworkUtils, DecodeStoredMccAndMnc) {
  struct Case {
    // One integer goes to both decoders. A value carrying a digit count is far above 999, so as an
    // MCC it is empty.
    int stored;
    const char* mcc;
    const char* mnc;
  } cases[] = {
      {1, "001", "1"},
      {450, "450", "450"},
      {999, "999", "999"},
      {1000, "", ""},
      {-1, "", ""},
      {kMax, "", ""},
      {0x20000005, "", "05"},
      {0x30000005, "", "005"},
      {0x20000000 | 123, "", "23"},  // two digits of a three-digit value: the last two
      {0x30000000, "", "000"},
      {0x10000005, "", ""},  // a count of 1 is not a count
      {0x40000005, "", ""},
      {0x20000000 | 1000, "", ""},
      {0x7ffffffe, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(c.mcc, ril::util::mcc::decode(c.stored));
    EXPECT_EQ(c.mnc, ril::util::mnc::decode(c.stored));
  }
}

// The three fetch functions fail independently. The MCC is refused when anything in the text is
// wrong, as in "45005#", though its first three digits are good; the MNC readers look just at what
// follows the third character, so "45a05" still yields 5.
TEST(NetworkUtils, OperatorNumerics) {
  struct Case {
    const char* numeric;  // null: a null pointer
    int mcc;
    // Carries the digit count, so "45005" and "450005" stay distinct as 0x20000005 and 0x30000005.
    int mnc;
    // The bare number loses that distinction: both of those numerics give 5.
    int mncPlain;
    // True for five or six digits and nothing else, and in these rows it holds exactly when
    // fetchMcc succeeds.
    bool valid;
  } cases[] = {
      {"45005", 450, 0x20000005, 5, true},
      {"450005", 450, 0x30000005, 5, true},
      {"45005#", kMax, 0x30000005, 5, false},  // "#" ends the digits, count stays 3
      {"310410", 310, 0x30000000 | 410, 410, true},
      {"31041", 310, 0x20000000 | 41, 41, true},
      {"4500", kMax, kMax, kMax, false},  // one MNC digit
      {"4500#", kMax, kMax, kMax, false},
      {"4500051", kMax, kMax, 5, false},  // plain MNC reads three digits whatever follows
      {"45a05", kMax, 0x20000005, 5, false},
      {"4500a", kMax, kMax, kMax, false},
      {"450#5", kMax, kMax, kMax, false},
      {"450", kMax, kMax, kMax, false},
      {"31", kMax, kMax, kMax, false},
      {"", kMax, kMax, kMax, false},
      {nullptr, kMax, kMax, kMax, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.numeric ? c.numeric : "(null)");
    EXPECT_EQ(c.mcc, NetworkUtils::fetchMcc(c.numeric));
    EXPECT_EQ(c.mnc, NetworkUtils::fetchMnc(c.numeric));
    EXPECT_EQ(c.mncPlain, NetworkUtils::fetchMncNoEncoding(c.numeric));
    // The check is given a std::string, and building one from a null pointer is undefined, so the
    // null row stops at the three fetch functions.
    if (c.numeric) {
      EXPECT_EQ(c.valid, NetworkUtils::isValidOperatorNumeric(c.numeric));
    }
  }
  // Only the text up to the end of the std::string counts, NULs included.
  EXPECT_FALSE(NetworkUtils::isValidOperatorNumeric(std::string("450\0\0", 5)));
}

// Five characters is the shortest usable numeric, so these texts must all give the unknown value
// without the parser assuming that a fourth or fifth character exists.
TEST(NetworkUtils, ShortNumericsAreReadOnlyToTheirEnd) {
  // Exactly as long as the text: a read past the terminator is a fault.
  for (const char* text : {"", "3", "31", "310", "3104"}) {
    SCOPED_TRACE(text);
    // Counts the terminator, which leaves no spare byte: "3" gets a block of two.
    size_t n = strlen(text) + 1;
    // A literal may have other readable data behind it, which would hide an overrun. A heap block
    // of the exact size lets a memory checker report the first byte read too far.
    std::unique_ptr<char[]> heap(new char[n]);
    memcpy(heap.get(), text, n);
    EXPECT_EQ(kMax, NetworkUtils::fetchMcc(heap.get()));
    EXPECT_EQ(kMax, NetworkUtils::fetchMnc(heap.get()));
    EXPECT_EQ(kMax, NetworkUtils::fetchMncNoEncoding(heap.get()));
  }
}

// The comparison works on text: the decoded MCC and MNC are joined and matched against the
// numeric. That is why "450005" differs from a cell holding 450 and "05", although both MNCs have
// the value 5.
TEST(NetworkUtils, IsSamePlmn) {
  RIL_CellInfo_V1_6 gsm = CellInfoV16(RIL_CELL_INFO_TYPE_GSM);  // 450, "05"
  EXPECT_TRUE(NetworkUtils::isSamePlmn(gsm, "45005"));
  EXPECT_FALSE(NetworkUtils::isSamePlmn(gsm, "450005"));
  EXPECT_TRUE(NetworkUtils::isSamePlmn(CellInfoV16(RIL_CELL_INFO_TYPE_WCDMA), "310410"));
  EXPECT_TRUE(NetworkUtils::isSamePlmn(CellInfoV16(RIL_CELL_INFO_TYPE_TD_SCDMA), "46000"));
  EXPECT_TRUE(NetworkUtils::isSamePlmn(CellInfoV16(RIL_CELL_INFO_TYPE_LTE), "26201"));
  EXPECT_TRUE(NetworkUtils::isSamePlmn(CellInfoV16(RIL_CELL_INFO_TYPE_NR), "44010"));

  // CDMA and unknown types have no PLMN: only "" matches.
  for (int type : {2, 0, 7}) {  // CDMA, none, unknown
    RIL_CellInfo_V1_6 info = CellInfoV16(type);
    // Set explicitly so that isSamePlmn sees the types 0 and 7 whatever the fixture stored for
    // them.
    info.cellInfoType = type;
    EXPECT_TRUE(NetworkUtils::isSamePlmn(info, "")) << type;
    EXPECT_FALSE(NetworkUtils::isSamePlmn(info, "45005")) << type;
  }

  // An unknown MNC leaves the MCC alone.
  gsm.CellInfo.gsm.cellIdentityGsm.mnc = kMax;
  // The MCC decodes to "450" and the unknown MNC to "", so the joined text is "450". The cell was
  // changed for this, so the checks that need its real MNC have to come earlier.
  EXPECT_TRUE(NetworkUtils::isSamePlmn(gsm, "450"));
}

// A mark is "...1" or "...2" at the end of the operator name. Reading returns its digit, or 0 when
// there is none, and removal cuts those four characters or returns the name unchanged.
TEST(NetworkUtils, LteEnhancedMarks) {
  struct Case {
    const char* tag;
    int available;
    const char* removed;
  } cases[] = {
      {"Operator...1", 1, "Operator"},
      {"Operator...2", 2, "Operator"},
      {"Operator...3", 0, "Operator...3"},
      {"Op...1...2", 2, "Op...1"},  // one mark only
      {"...1", 1, ""},
      {"...", 0, "..."},
      {"..1", 0, "..1"},
      {"", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    EXPECT_EQ(c.available, NetworkUtils::isLteEnhancedAvailable(c.tag));
    EXPECT_EQ(c.removed, NetworkUtils::removeLteEnhancedAvailableFromAlphaTag(c.tag));
  }

  // Adding accepts any positive number, while zero and negative numbers leave the name alone.
  // Reading and removal know just 1 and 2, so a name marked with 3 would keep its mark.
  struct Add {
    int mark;
    const char* result;
  } adds[] = {
      {2, "Op...2"},
      {1, "Op...1"},
      {0, "Op"},
      {-5, "Op"},
      {123456, "Op...123456"},
      // Longer marks append whole: nothing is cut, nothing is overrun.
      {1234567, "Op...1234567"},
      {INT_MAX, "Op...2147483647"},
  };
  for (const Add& a : adds) {
    EXPECT_EQ(a.result, NetworkUtils::addLteEnhancedAvailableToAlphaTag("Op", a.mark)) << a.mark;
  }
  // Adding and then removing restores the name for a mark that removal recognises.
  EXPECT_EQ("Op", NetworkUtils::removeLteEnhancedAvailableFromAlphaTag(
                      NetworkUtils::addLteEnhancedAvailableToAlphaTag("Op", 2)));
  // The index is the mark minus one, so the order of the patterns matters to code that derives the
  // digit from the position.
  EXPECT_EQ("...1", NetworkUtils::toePattern[0]);
  EXPECT_EQ("...2", NetworkUtils::toePattern[1]);
}

// The setter and getter meet in one property, and -1 means that no subscription is chosen. An
// unset key, a stored -1 and unreadable text all come back as -1, so a caller cannot tell them
// apart.
TEST(NetworkUtils, DefaultDataSubscription) {
  const char* key = "persist.vendor.radio.dds";
  // A value left by an earlier test would defeat the unset case.
  host_platform::ClearProperty(key);
  EXPECT_EQ(-1, NetworkUtils::getDefaultDataSubscription());

  NetworkUtils::setDefaultDataSubscription(1);
  EXPECT_EQ(1, NetworkUtils::getDefaultDataSubscription());
  NetworkUtils::setDefaultDataSubscription(0);
  EXPECT_EQ(0, NetworkUtils::getDefaultDataSubscription());
  // "-1" is stored as text; strict decimal reading would make it the
  // integer maximum, which is no slot.
  NetworkUtils::setDefaultDataSubscription(-1);
  EXPECT_EQ(-1, NetworkUtils::getDefaultDataSubscription());

  // Letters, a leading blank, a hexadecimal prefix and a number too large for an int each have to
  // be refused whole; reading a valid part, such as the 1 in " 1", would select a real slot.
  for (const char* bad : {"abc", " 1", "0x1", "99999999999"}) {
    ScopedProperty p(key, bad);
    EXPECT_EQ(-1, NetworkUtils::getDefaultDataSubscription()) << bad;
  }
  // The property outlives the test body, so it is removed for whatever runs next in this process.
  host_platform::ClearProperty(key);
}

// The versions do not simply rise with the HAL number: 0x16 gives 3 but 0x17 and 0x1f drop back to
// 2. A test for "at least 0x16" would therefore be wrong.
TEST(NetworkUtils, DefaultStructureVersions) {
  struct Row {
    int hal;
    // The three are looked up separately because they part at 0x21, where information and signal
    // strength move to 5 and the identity stays at 4.
    int info, identity, signal;
  } rows[] = {
      {0x10, 2, 2, 2}, {0x14, 2, 2, 2}, {0x15, 2, 2, 2}, {0x16, 3, 3, 3}, {0x17, 2, 2, 2},
      {0x1f, 2, 2, 2}, {0x20, 4, 4, 4}, {0x21, 5, 4, 5}, {0x22, 5, 4, 5}, {-1, 2, 2, 2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.hal);
    EXPECT_EQ(r.info, NetworkUtils::getDefaultCellInfoVersion(r.hal));
    EXPECT_EQ(r.identity, NetworkUtils::getDefaultCellIdentityVersion(r.hal));
    EXPECT_EQ(r.signal, NetworkUtils::getDefaultCellSignalStrengthVersion(r.hal));
  }
}

// ---- Renderings

TEST(NetworkUtilsToString, Identities) {
  // Zeroing leaves both operator names empty, so they print as nothing after the "=" and the other
  // fields can be set one by one.
  RIL_CellIdentityGsm_V1_5 gsm = Zeroed<RIL_CellIdentityGsm_V1_5>();
  gsm.mcc = 450;
  // The leading 2 is the digit count, so the text shows "05" and not "5".
  gsm.mnc = 0x20000005;
  gsm.lac = 1;
  gsm.cid = 2;
  gsm.arfcn = 3;
  gsm.bsic = 4;
  EXPECT_EQ(
      "RIL_CellIdentityGsm_V1_5:{ mcc=450 mnc=05 lac=1 cid=2 arfcn=3 bsic=4 "
      "RIL_CellIdentityOperatorNames:{alphaLong= alphaShort=}}",
      NetworkUtils::toString(gsm));

  EXPECT_EQ(
      "RIL_CellIdentityWcdma_V1_5:{ mcc=310 mnc=410 lac=8705 cid=8706 psc=8707 uarfcn=8708 "
      "RIL_CellIdentityOperatorNames:{alphaLong=Wcdma Long alphaShort=WcS}}",
      NetworkUtils::toString(WcdmaId()));
  EXPECT_EQ(
      "RIL_CellIdentityTdscdma_V1_5:{ mcc=460 mnc=00 lac=13057 cid=13058 cpid=13059 "
      "uarfcn=13060 RIL_CellIdentityOperatorNames:{alphaLong=Td Long alphaShort=TdS}}",
      NetworkUtils::toString(TdscdmaId()));
  EXPECT_EQ(
      "RIL_CellIdentityLte_V1_5:{ mcc=262 mnc=01 ci=17409 pci=17410 tac=17411 earfcn=17412 "
      "RIL_CellIdentityOperatorNames:{alphaLong=Lte Long alphaShort=LteS} bandwidth=20000 "
      "leng_bands=3}",
      NetworkUtils::toString(LteId()));
  // These values test number widths. The nci is 2^36 - 1 and needs 64 bits, and the pci is 2^31 +
  // 1, which would turn negative if printed as a signed 32-bit integer.
  EXPECT_EQ(
      "RIL_CellIdentityNr_V1_5:{ mcc=440 mnc=10 nci=68719476735 pci=2147483649 tac=21763 "
      "nrarfcn=21764 RIL_CellIdentityOperatorNames:{alphaLong=Nr Long alphaShort=NrS} "
      "leng_bands=2}",
      NetworkUtils::toString(NrId()));
  // CDMA has no mcc or mnc to print. The negative longitude checks that coordinates keep their
  // sign.
  EXPECT_EQ(
      "RIL_CellIdentityCdma_V1_2:{ networkId=26113 systemId=26114 basestationId=26115 "
      "longitude=-26116 latitude=26117 RIL_CellIdentityOperatorNames:{alphaLong=Cdma Long "
      "alphaShort=CdS}}",
      NetworkUtils::toString(CdmaId()));

  // Unknown codes render as nothing after the "=", a bsic as a number.
  gsm.mcc = kMax;
  gsm.mnc = -1;
  // The largest byte value: 255 in the text shows that it is neither written as a character nor
  // read as signed.
  gsm.bsic = 0xff;
  EXPECT_EQ(
      "RIL_CellIdentityGsm_V1_5:{ mcc= mnc= lac=1 cid=2 arfcn=3 bsic=255 "
      "RIL_CellIdentityOperatorNames:{alphaLong= alphaShort=}}",
      NetworkUtils::toString(gsm));
}

// The count says how many array entries are in use, and the arrays hold 8. The printed count is
// clamped to 0 through 8, so 9 shows as 8 and -1 as 0.
TEST(NetworkUtilsToString, BandCountsAreHeldToTheArray) {
  struct Case {
    int count;
    const char* shown;
  } cases[] = {{0, "0"}, {8, "8"}, {9, "8"}, {INT_MAX, "8"}, {-1, "0"}, {INT_MIN, "0"}};
  for (const Case& c : cases) {
    RIL_CellIdentityLte_V1_5 lte = LteId();
    lte.leng_bands = c.count;
    RIL_CellIdentityNr_V1_5 nr = NrId();
    nr.leng_bands = c.count;
    // The field name in front and the brace behind pin the whole number, so a longer count
    // containing the expected digit cannot match.
    std::string tail = std::string(" leng_bands=") + c.shown + "}";
    EXPECT_NE(std::string::npos, NetworkUtils::toString(lte).find(tail)) << c.count;
    EXPECT_NE(std::string::npos, NetworkUtils::toString(nr).find(tail)) << c.count;
  }
}

TEST(NetworkUtilsToString, NamesWithoutTerminatorStopAtTheirArray) {
  // The names end the heap block: any read past alphaShort is caught.
  std::unique_ptr<RIL_CellIdentityOperatorNames> names(new RIL_CellIdentityOperatorNames);
  // Fills all 64 characters, leaving no terminator. A reader that relied on one would run on into
  // alphaShort and print its letters as part of the long name.
  memset(names->alphaLong, 'L', sizeof(names->alphaLong));
  memset(names->alphaShort, 'S', sizeof(names->alphaShort));
  EXPECT_EQ("RIL_CellIdentityOperatorNames:{alphaLong=" + std::string(64, 'L') +
                " alphaShort=" + std::string(64, 'S') + "}",
            NetworkUtils::toString(*names));
}

// The type decides which member of the cell union is rendered, and each row expects the matching
// structure name straight after the common fields. The beginning, the end and two absent strings
// are compared; the identity details are covered by the tests above.
TEST(NetworkUtilsToString, CellInformation) {
  std::string names = " RIL_CellIdentityOperatorNames:{";
  struct Case {
    int type;
    const char* prefix;  // after the common fields
  } cases[] = {
      {RIL_CELL_INFO_TYPE_GSM, " RIL_CellInfoGsm_V1_5:{ RIL_CellIdentityGsm_V1_5:{ mcc=450 "},
      {RIL_CELL_INFO_TYPE_CDMA, " RIL_CellInfoCdma_V1_2:{ RIL_CellIdentityCdma_V1_2:{ "},
      {RIL_CELL_INFO_TYPE_LTE, " RIL_CellInfoLte_V1_6:{ RIL_CellIdentityLte_V1_5:{ mcc=262 "},
      {RIL_CELL_INFO_TYPE_WCDMA, " RIL_CellInfoWcdma_V1_5:{ RIL_CellIdentityWcdma_V1_5:{ mcc=310 "},
      {RIL_CELL_INFO_TYPE_TD_SCDMA,
       " RIL_CellInfoTdscdma_V1_5:{ RIL_CellIdentityTdscdma_V1_5:{ mcc=460 "},
      {RIL_CELL_INFO_TYPE_NR, " RIL_CellInfoNr_V1_6:{ RIL_CellIdentityNr_V1_5:{ mcc=440 "},
  };
  const std::string head = "RIL_CellInfo_V1_6:{ registered=1 timeStampType=3 connectionStatus=1";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    RIL_CellInfo_V1_6 info = CellInfoV16(c.type);
    std::string text = NetworkUtils::toString(info);
    // Cuts the text to the length of the expected beginning, so a failure prints two comparable
    // strings.
    EXPECT_EQ(head + c.prefix, text.substr(0, head.size() + strlen(c.prefix)));
    EXPECT_EQ("}}}", text.substr(text.size() - 3));  // names, identity, info, container
    // Identities only: no signal values, PLMNs, CSG or bands.
    EXPECT_EQ(std::string::npos, text.find("45006"));
    EXPECT_EQ(std::string::npos, text.find("Home"));
  }

  // A registered cell of type 0 (and an unknown type) shows the common fields.
  RIL_CellInfo_V1_6 none = Zeroed<RIL_CellInfo_V1_6>();
  none.registered = 1;
  none.timeStampType = 1;
  none.connectionStatus = 2;
  EXPECT_EQ("RIL_CellInfo_V1_6:{ registered=1 timeStampType=1 connectionStatus=2}",
            NetworkUtils::toString(none));
  RIL_CellInfo_V1_6 odd = CellInfoV16(RIL_CELL_INFO_TYPE_GSM);
  // The structure still holds valid GSM data, so this shows that rendering goes by the type alone
  // and leaves the union unread when the type is unknown.
  odd.cellInfoType = 7;
  // The flag is normalised before printing: 0x80 appears as 1, not as 128.
  odd.registered = 0x80;  // any non-zero byte is registered
  EXPECT_EQ("RIL_CellInfo_V1_6:{ registered=1 timeStampType=3 connectionStatus=1}",
            NetworkUtils::toString(odd));
}

}  // namespace
