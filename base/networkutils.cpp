#include "networkutils.h"

#include <log/log.h>

#include <cstdio>
#include <cstring>
#include <locale>
#include <sstream>

#include "celldata.h"
#include "internal/radiotech.h"
#include "radioconvutils.h"
#include "rillog.h"
#include "systemproperty.h"
#include "textutils.h"

namespace {

const char* const kDdsProperty = "persist.vendor.radio.dds";
const char* const kSupportNrProperty = "persist.vendor.ril.support_nr";
// A prefix: getTestRAF appends the slot number, so slot 0 reads "persist.vendor.ril.test_raf0".
const char* const kTestRafProperty = "persist.vendor.ril.test_raf";
const char kConvTag[] = "RadioConvUtils";

// One row answers four lookups, so a new technology needs all its columns right: the name, access
// network, cell info type and group functions each return a field of the same row.
struct RatRow {
  const char* name;
  int accessNetwork;
  int cellInfoType;
  // 0 for the GSM, UMTS and CDMA generations, 1 for LTE and LTE_CA, 2 for NR, and -1 for IWLAN and
  // unknown codes.
  int group;
};

// Indexed by radio technology - 1; the last row answers for every code
// outside 1-20.
const RatRow kRatTable[] = {
    {"GPRS", 1, 1, 0},     {"EDGE", 1, 1, 0},   {"UMTS", 2, 4, 0},   {"IS95A", 4, 2, 0},
    {"IS95B", 4, 2, 0},    {"1xRTT", 4, 2, 0},  {"EVDO_0", 4, 2, 0}, {"EVDO_A", 4, 2, 0},
    {"HSDPA", 2, 4, 0},    {"HSUPA", 2, 4, 0},  {"HSPA", 2, 4, 0},   {"EVDO_B", 4, 2, 0},
    {"EHRPD", 4, 2, 0},    {"LTE", 3, 3, 1},    {"HSPAP", 2, 4, 0},  {"GSM", 1, 1, 0},
    {"TD_SCDMA", 2, 5, 0}, {"IWLAN", 5, 0, -1}, {"LTE_CA", 3, 3, 1}, {"NR", 6, 6, 2},
    {"UNKNOWN", 0, 0, -1},
};
const int kRatCount = static_cast<int>(sizeof(kRatTable) / sizeof(kRatTable[0])) - 1;
static_assert(kRatCount == RAT_NR, "one row per radio technology, then the unknown one");

// Never fails: code 14 reads index 13, LTE, while 0, -1 or 21 all get the UNKNOWN row. The
// reference is to static data, so callers may keep the name pointer.
const RatRow& RatRowOf(int rat) {
  if (rat < 1 || rat > kRatCount) return kRatTable[kRatCount];
  return kRatTable[rat - 1];
}

struct AccessNetworkRow {
  const char* name;
  int rat;
};

// Indexed by access network - 1 (1 GERAN, 2 UTRAN, 3 EUTRAN, 4 CDMA2000,
// 5 IWLAN, 6 NGRAN); IWLAN has no name or technology of its own here. The
// last row answers for every code outside 1-6.
const AccessNetworkRow kAccessNetworks[] = {
    {"GERAN", RAT_GPRS},      {"UTRAN", RAT_UMTS},      {"EUTRAN", RAT_LTE},
    {"CDMA2000", RAT_1XRTT},  {"UNKNOWN", RAT_UNKNOWN}, {"NGRAN", RAT_NR},
    {"UNKNOWN", RAT_UNKNOWN},
};
const int kAccessNetworkCount =
    static_cast<int>(sizeof(kAccessNetworks) / sizeof(kAccessNetworks[0])) - 1;

const AccessNetworkRow& AccessNetworkRowOf(int an) {
  if (an < 1 || an > kAccessNetworkCount) return kAccessNetworks[kAccessNetworkCount];
  return kAccessNetworks[an - 1];
}

// The radio access specifiers number the networks otherwise: 1 GERAN,
// 2 UTRAN, 3 EUTRAN, 4 NGRAN, 5 CDMA2000.
const int kRatByRadioAccessNetwork[] = {RAT_UNKNOWN, RAT_GPRS, RAT_UMTS,
                                        RAT_LTE,     RAT_NR,   RAT_1XRTT};

// Indexed directly by registration state. The UNKNOWN entries between named states are padding
// that keeps codes such as 10, 12 and 20 at their own positions; removing one would shift every
// later name.
const char* const kRegStateNames[] = {
    "NOT_REG_AND_NOT_SEARCHING",
    "REG_HOME",
    "NOT_REG_AND_SEARCHING",
    "REG_DENIED",
    "UNKNOWN",
    "REG_ROAMING",
    "UNKNOWN",
    "UNKNOWN",
    "UNKNOWN",
    "UNKNOWN",
    "NOT_REG_AND_EMERGENCY_AVAILABLE_AND_NOT_SEARCHING",
    "UNKNOWN",
    "NOT_REG_AND_EMERGENCY_AVAILABLE_AND_SEARCHING",
    "REG_DENIED_AND_EMERGENCY_AVAILABLE",
    "UNKNOWN_AND_EMERGENCY_AVAILABLE",
    "UNKNOWN",
    "UNKNOWN",
    "UNKNOWN",
    "UNKNOWN",
    "UNKNOWN",
    "RIL_REG_AND_EMERGENCY_AVAILABLE",
};

// A plain range test, so the answer doesn't depend on the locale and a negative char is simply not
// a digit.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The size test must come first: with a text shorter than the suffix, the unsigned subtraction
// would wrap round.
bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Integers in plain decimal whatever the process locale says.
class Line {
 public:
  // Set before anything is written. Under a locale that groups digits, a cell id of 12345 could
  // otherwise come out as "12,345".
  Line() { out_.imbue(std::locale::classic()); }
  // Returns the Line rather than the stream, so a chain of insertions ends in an object whose str
  // can be read. Byte-sized integers still print as characters, so callers cast them first.
  template <typename T>
  Line& operator<<(const T& v) {
    out_ << v;
    return *this;
  }
  std::string str() const { return out_.str(); }

 private:
  std::ostringstream out_;
};

}  // namespace

// ---- MCC and MNC text

namespace ril {
namespace util {
namespace mcc {
std::string decode(int mcc) {
  // The cast turns a negative code into a very large one, so a single comparison refuses both
  // ends. Accepted values are padded: 1 becomes "001".
  if (static_cast<unsigned int>(mcc) >= 1000u) return std::string();
  char buf[8];
  snprintf(buf, sizeof(buf), "%03d", mcc);
  return buf;
}
}  // namespace mcc

namespace mnc {
// Reverses the packing of fetchMnc: the top four bits hold the digit count and the lower 28 the
// value. The count is what tells "26" from "026", which have the same value.
std::string decode(int mnc) {
  unsigned int stored = static_cast<unsigned int>(mnc);
  // Unknown, or negative.
  if (stored >= static_cast<unsigned int>(ril::kNoValue)) return std::string();
  unsigned int value = stored & 0x0fffffffu;
  if (value >= 1000u) return std::string();
  char buf[16];
  switch (stored >> 28) {
    case 3:
      snprintf(buf, sizeof(buf), "%03u", value);
      return buf;
    case 2:
      // Padded to three digits and then stripped of the first, which keeps a leading zero:
      // 0x20000005 becomes "005" and then "05".
      snprintf(buf, sizeof(buf), "%03u", value);
      return std::string(buf + 1);
    // A value without a digit count, such as one from fetchMncNoEncoding, can't have its leading
    // zeros restored, so 5 prints as "5".
    case 0:
      snprintf(buf, sizeof(buf), "%u", value);
      return buf;
    default:
      return std::string();
  }
}
}  // namespace mnc
}  // namespace util
}  // namespace ril

// ---- Radio technologies

const char* NetworkUtils::getRadioTechnologyString(int rat) { return RatRowOf(rat).name; }

int NetworkUtils::getRadioTechnologyToAccessNetworkType(int rat) {
  return RatRowOf(rat).accessNetwork;
}

// Two technologies are of one generation group when their results match, as for LTE and LTE_CA.
// The -1 is shared by IWLAN and unknown codes, so equal results of -1 don't show a common group.
int NetworkUtils::currentRatGroup(int rat) { return RatRowOf(rat).group; }

// Declared with the conversions; defined here beside its table.
int RadioConvUtils::getCellInfoTypeRadioTechnology(int rat) { return RatRowOf(rat).cellInfoType; }

bool NetworkUtils::isGsm(int rat) {
  return (rat >= RAT_GPRS && rat <= RAT_UMTS) || (rat >= RAT_HSDPA && rat <= RAT_HSPA) ||
         (rat >= RAT_LTE && rat <= RAT_NR);
}

bool NetworkUtils::isCdma(int rat) {
  return (rat >= RAT_IS95A && rat <= RAT_EVDO_A) || rat == RAT_EVDO_B || rat == RAT_EHRPD;
}

bool NetworkUtils::isLte(int rat) { return rat == RAT_LTE || rat == RAT_LTE_CA; }

// ---- Access networks

int NetworkUtils::getRadioTechnologyFromAccessNetwork(int an) { return AccessNetworkRowOf(an).rat; }

const char* NetworkUtils::getAccessNewtorkString(int an) { return AccessNetworkRowOf(an).name; }

int NetworkUtils::getRadioTechnologyFromRadioAccessNetwork(int ran) {
  const int count = static_cast<int>(sizeof(kRatByRadioAccessNetwork) / sizeof(int));
  return ran >= 1 && ran < count ? kRatByRadioAccessNetwork[ran] : RAT_UNKNOWN;
}

int NetworkUtils::getNetworkRatTypeFromCellInfoType(int type) {
  if (type == RIL_CELL_INFO_TYPE_LTE) return RAT_LTE;
  if (type == RIL_CELL_INFO_TYPE_NR) return RAT_NR;
  return RAT_UNKNOWN;
}

// ---- Registration states

const char* NetworkUtils::getRegStateString(int state) {
  const int count = static_cast<int>(sizeof(kRegStateNames) / sizeof(kRegStateNames[0]));
  if (state < 0 || state >= count) return "UNKNOWN";
  return kRegStateNames[state];
}

// Home (1) and roaming (5). State 20 has a registration in its name but counts as emergency only,
// so no state satisfies both this test and isEmergencyOnly.
bool NetworkUtils::isInService(int state) { return state == 1 || state == 5; }

bool NetworkUtils::isEmergencyOnly(int state) {
  return state == 10 || state == 12 || state == 13 || state == 14 || state == 20;
}

// ---- Operator numerics

int NetworkUtils::fetchMcc(const char* numeric) {
  if (numeric == nullptr) return kInvalid;
  // Reads at most seven bytes: a longer text yields 7 and is refused without being scanned to its
  // end.
  size_t len = strnlen(numeric, 7);
  if (len != 5 && len != 6) return kInvalid;
  for (size_t i = 0; i < len; ++i) {
    if (!IsDigit(numeric[i])) return kInvalid;
  }
  // The length and digit checks above make these three reads valid: "310260" gives 310. The MNC
  // digits are checked too, so a bad MNC also fails the MCC.
  return (numeric[0] - '0') * 100 + (numeric[1] - '0') * 10 + (numeric[2] - '0');
}

int NetworkUtils::fetchMnc(const char* numeric) {
  if (numeric == nullptr) return kInvalid;
  size_t len = strnlen(numeric, 7);
  if (len != 5 && len != 6) return kInvalid;
  int value = 0;
  for (size_t i = 3; i < len; ++i) {
    if (i == 5 && numeric[i] == '#') break;
    if (!IsDigit(numeric[i])) return kInvalid;
    value = value * 10 + (numeric[i] - '0');
  }
  if (value >= 1000) return kInvalid;
  // The digit count goes above bit 27, clear of any three-digit value. "310260" gives 260 with
  // count 3, 0x30000104; "31026" gives 26 with count 2, 0x2000001A. Don't compare the result with
  // a plain MNC number.
  return value + (static_cast<int>(len - 3) << 28);
}

// The bare number, for callers that don't need the digit count: "31026" and "310026" both give 26.
// Characters after the sixth are not looked at, so a longer text is accepted here though fetchMnc
// refuses it.
int NetworkUtils::fetchMncNoEncoding(const char* numeric) {
  // Three characters before the terminator are needed so that index 3 can be read at all; from
  // there the loop stops at the terminator.
  if (numeric == nullptr || strnlen(numeric, 3) < 3) return kInvalid;
  int value = 0;
  int digits = 0;
  for (size_t i = 3; i < 6 && numeric[i] != '\0'; ++i) {
    // A '#' in the sixth place ends a two-digit MNC: "31026#" gives 26.
    if (i == 5 && numeric[i] == '#') break;
    if (!IsDigit(numeric[i])) return kInvalid;
    value = value * 10 + (numeric[i] - '0');
    ++digits;
  }
  // An MNC has at least two digits, so "3102" is refused even though its one digit parsed.
  return digits >= 2 ? value : kInvalid;
}

// Stricter than the fetch functions: no '#' is allowed and the length is that of the whole string,
// so an embedded null character fails as a non-digit.
bool NetworkUtils::isValidOperatorNumeric(const std::string& numeric) {
  if (numeric.size() != 5 && numeric.size() != 6) return false;
  for (char c : numeric) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

// Compares text rather than numbers, because 310-26 and 310-026 are different operators with equal
// MNC values. The cell's codes must be in the packed form for the digit count to survive.
bool NetworkUtils::isSamePlmn(const RIL_CellInfo_V1_6& cellInfo, const std::string& numeric) {
  int mcc = 0;
  int mnc = 0;
  bool has = true;
  // The type selects which member of the union holds valid data; reading another would take
  // unrelated bytes for the codes.
  switch (cellInfo.cellInfoType) {
    case RIL_CELL_INFO_TYPE_GSM:
      mcc = cellInfo.CellInfo.gsm.cellIdentityGsm.mcc;
      mnc = cellInfo.CellInfo.gsm.cellIdentityGsm.mnc;
      break;
    case RIL_CELL_INFO_TYPE_LTE:
      mcc = cellInfo.CellInfo.lte.cellIdentityLte.mcc;
      mnc = cellInfo.CellInfo.lte.cellIdentityLte.mnc;
      break;
    case RIL_CELL_INFO_TYPE_WCDMA:
      mcc = cellInfo.CellInfo.wcdma.cellIdentityWcdma.mcc;
      mnc = cellInfo.CellInfo.wcdma.cellIdentityWcdma.mnc;
      break;
    case RIL_CELL_INFO_TYPE_TD_SCDMA:
      mcc = cellInfo.CellInfo.tdscdma.cellIdentityTdscdma.mcc;
      mnc = cellInfo.CellInfo.tdscdma.cellIdentityTdscdma.mnc;
      break;
    case RIL_CELL_INFO_TYPE_NR:
      mcc = cellInfo.CellInfo.nr.cellIdentityNr.mcc;
      mnc = cellInfo.CellInfo.nr.cellIdentityNr.mnc;
      break;
    default:
      has = false;  // CDMA cells carry no PLMN
      break;
  }
  std::string plmn;
  // MCC 310 with MNC 0x2000001A becomes "31026". An unknown code decodes to an empty text, which
  // leaves only the other part. For a cell without a PLMN the text stays empty.
  if (has) plmn = ril::util::mcc::decode(mcc) + ril::util::mnc::decode(mnc);
  return TextUtils::Equals(plmn, numeric);
}

// ---- LTE-enhanced marks

const std::string NetworkUtils::toePattern[2] = {"...1", "...2"};

// Returns the mark itself, 1 or 2, or 0 for none. Marks above 2, which
// addLteEnhancedAvailableToAlphaTag can append, are not recognized.
int NetworkUtils::isLteEnhancedAvailable(std::string alphaTag) {
  if (EndsWith(alphaTag, toePattern[0])) return 1;
  if (EndsWith(alphaTag, toePattern[1])) return 2;
  return 0;
}

// A mark below 1 returns the tag unchanged. An existing mark isn't replaced: "Net...1" with mark 2
// becomes "Net...1...2", so remove the old one first.
std::string NetworkUtils::addLteEnhancedAvailableToAlphaTag(std::string alphaTag, int mark) {
  // Built as a string: a mark of any size appends whole, nothing is cut.
  if (mark >= 1) alphaTag += "..." + std::to_string(mark);
  return alphaTag;
}

std::string NetworkUtils::removeLteEnhancedAvailableFromAlphaTag(std::string alphaTag) {
  if (EndsWith(alphaTag, toePattern[0]) || EndsWith(alphaTag, toePattern[1])) {
    // Both patterns are four characters long, so the size of the first serves for either; a
    // pattern of another length would need its own cut. One mark goes per call.
    alphaTag.resize(alphaTag.size() - toePattern[0].size());
  }
  return alphaTag;
}

// ---- Default data subscription

void NetworkUtils::setDefaultDataSubscription(int slot) { SystemProperty::Set(kDdsProperty, slot); }

int NetworkUtils::getDefaultDataSubscription() {
  int slot = SystemProperty::GetInt(kDdsProperty, -1);
  // GetInt answers the integer maximum for anything but plain digits ("-1"
  // included); no caller may take that for a slot index.
  return slot == TextUtils::kInvalidInt ? -1 : slot;
}

// ---- Radio access families and network types

namespace {

const int kGsm = RAF_FAMILY_GSM;
const int kWcdma = RAF_FAMILY_WCDMA;
const int kCdma = RAF_FAMILY_CDMA;
const int kEvdo = RAF_FAMILY_EVDO;
const int kLte = RAF_FAMILY_LTE;
const int kTds = RAF_FAMILY_TD_SCDMA;
const int kNr = RAF_FAMILY_NR;

struct NetworkTypeRow {
  // Null from the NR rows on, so a name may be printed only for an index below kNamedNetworkTypes.
  const char* name;  // printed for types 0-22 only
  int raf;
};

// Indexed by network type. Row 3 carries the RAF of type 0 for the
// printout only: type 3 has no RAF and is never the answer of a lookup.
const NetworkTypeRow kNetworkTypes[] = {
    {"NETWORK_TYPE_BITMAP_GSM_WCDMA", kGsm | kWcdma},
    {"NETWORK_TYPE_BITMAP_GSM_ONLY", kGsm},
    {"NETWORK_TYPE_BITMAP_WCDMA", kWcdma},
    {"NETWORK_TYPE_BITMAP_GSM_WCDMA_AUTO", kGsm | kWcdma},
    {"NETWORK_TYPE_BITMAP_CDMA_EVDO_AUTO", kCdma | kEvdo},
    {"NETWORK_TYPE_BITMAP_CDMA_ONLY", kCdma},
    {"NETWORK_TYPE_BITMAP_EVDO_ONLY", kEvdo},
    {"NETWORK_TYPE_BITMAP_GSM_WCDMA_CDMA_EVDO_AUTO", kGsm | kWcdma | kCdma | kEvdo},
    {"NETWORK_TYPE_BITMAP_LTE_CDMA_EVDO", kLte | kCdma | kEvdo},
    {"NETWORK_TYPE_BITMAP_LTE_GSM_WCDMA", kLte | kGsm | kWcdma},
    // "CMDA" is how the daemon's logs have always spelled it.
    {"NETWORK_TYPE_BITMAP_LTE_CMDA_EVDO_GSM_WCDMA", kLte | kCdma | kEvdo | kGsm | kWcdma},
    {"NETWORK_TYPE_BITMAP_LTE_ONLY", kLte},
    {"NETWORK_TYPE_BITMAP_LTE_WCDMA", kLte | kWcdma},
    {"NETWORK_TYPE_BITMAP_TD_SCDMA_ONLY", kTds},
    {"NETWORK_TYPE_BITMAP_TD_SCDMA_WCDMA", kTds | kWcdma},
    {"NETWORK_TYPE_BITMAP_TD_SCDMA_LTE", kTds | kLte},
    {"NETWORK_TYPE_BITMAP_TD_SCDMA_GSM", kTds | kGsm},
    {"NETWORK_TYPE_BITMAP_TD_SCDMA_GSM_LTE", kTds | kGsm | kLte},
    {"NETWORK_TYPE_BITMAP_TD_SCDMA_GSM_WCDMA", kTds | kGsm | kWcdma},
    {"NETWORK_TYPE_BITMAP_TD_SCDMA_WCDMA_LTE", kTds | kWcdma | kLte},
    {"NETWORK_TYPE_BITMAP_TD_SCDMA_GSM_WCDMA_LTE", kTds | kGsm | kWcdma | kLte},
    {"NETWORK_TYPE_BITMAP_TD_SCDMA_GSM_WCDMA_CDMA_EVDO_AUTO", kTds | kGsm | kWcdma | kCdma | kEvdo},
    {"NETWORK_TYPE_BITMAP_TD_SCDMA_LTE_CDMA_EVDO_GSM_WCDMA",
     kTds | kLte | kCdma | kEvdo | kGsm | kWcdma},
    {nullptr, kNr},
    {nullptr, kNr | kLte},
    {nullptr, kNr | kLte | kCdma | kEvdo},
    {nullptr, kNr | kLte | kGsm | kWcdma},
    {nullptr, kNr | kLte | kCdma | kEvdo | kGsm | kWcdma},
    {nullptr, kNr | kLte | kWcdma},
    {nullptr, kNr | kLte | kTds},
    {nullptr, kNr | kLte | kTds | kGsm},
    {nullptr, kNr | kLte | kTds | kWcdma},
    {nullptr, kNr | kLte | kTds | kGsm | kWcdma},
    {nullptr, kNr | kLte | kTds | kCdma | kEvdo | kGsm | kWcdma},
};
const size_t kNetworkTypeCount = sizeof(kNetworkTypes) / sizeof(kNetworkTypes[0]);
// The last named type plus one, 23. It bounds the printout, which would otherwise hand null names
// to a "%s" format.
const size_t kNamedNetworkTypes = NETWORK_TYPE_TD_SCDMA_LTE_CDMA_EVDO_GSM_WCDMA + 1;
// Catches a missing or extra row, since the index is the network type. It checks the count only:
// two swapped rows would still compile.
static_assert(kNetworkTypeCount == NETWORK_TYPE_NR_LTE_TD_SCDMA_CDMA_EVDO_GSM_WCDMA + 1,
              "one row per network type");

// Every technology but IWLAN and NR (bits 1-17 and 19, IS95B included), and
// the same with NR.
const int kDefaultRaf = 0xBFFFE;
const int kDefaultRafWithNr = kDefaultRaf | kNr;

struct FamilyLine {
  const char* name;
  int mask;
};

const FamilyLine kRafDetailLines[] = {
    {"GSM", kGsm}, {"WCDMA", kWcdma}, {"CDMA", kCdma},    {"EVDO", kEvdo},
    {"LTE", kLte}, {"NR", kNr},       {"TDS_CDMA", kTds},
};

}  // namespace

// Widens the value to whole families: one bit of the GSM, WCDMA, CDMA, EVDO or LTE family sets all
// of that family. Without this, a partial mask would not equal any row built from full families.
// Bits outside the seven families are dropped.
int RadioConvUtils::getAdjustedRaf(int raf) {
  int adjusted = 0;
  for (int family : {kGsm, kWcdma, kCdma, kEvdo, kLte}) {
    if ((raf & family) != 0) adjusted |= family;
  }
  // TD-SCDMA and NR bits pass through as given, without widening.
  return adjusted | (raf & (kTds | kNr));
}

// Looks for an exact match with the widened value; LTE with WCDMA finds type 12. LTE with GSM
// alone has no row, so the table is logged and LTE_GSM_WCDMA returned, which adds WCDMA. The
// result doesn't tell a fallback from a real match.
int RadioConvUtils::getNetworkTypeFromRaf(int raf) {
  const int adjusted = getAdjustedRaf(raf);
  if (adjusted != raf) {
    __android_log_buf_print(LOG_ID_RADIO, ANDROID_LOG_DEBUG, kConvTag,
                            "adjust RAF from 0x%08X to 0x%08X.", static_cast<unsigned int>(raf),
                            static_cast<unsigned int>(adjusted));
  }
  for (size_t type = 0; type < kNetworkTypeCount; ++type) {
    // Row 0 has the same RAF and comes first anyway; the skip keeps type 3 from being returned
    // whatever the row order.
    if (type == NETWORK_TYPE_GSM_WCDMA_AUTO) continue;
    if (kNetworkTypes[type].raf == adjusted) return static_cast<int>(type);
  }
  printSupportedNetworkTypeBitmap();
  return NETWORK_TYPE_LTE_GSM_WCDMA;
}

int RadioConvUtils::getRafFromNetworkType(int type) {
  // As unsigned, a negative type becomes larger than any index, so the one bound check covers it.
  const unsigned int index = static_cast<unsigned int>(type);
  if (index >= kNetworkTypeCount || index == NETWORK_TYPE_GSM_WCDMA_AUTO) return -1;
  return kNetworkTypes[index].raf;
}

void RadioConvUtils::printSupportedNetworkTypeBitmap() {
  __android_log_buf_print(LOG_ID_RADIO, ANDROID_LOG_DEBUG, kConvTag, "%s",
                          "###########printSupportedNetworkTypeBitmap###########");
  for (size_t i = 0; i < kNamedNetworkTypes; ++i) {
    __android_log_buf_print(LOG_ID_RADIO, ANDROID_LOG_DEBUG, kConvTag, "[%zu] %s(0x%08X)", i,
                            kNetworkTypes[i].name, static_cast<unsigned int>(kNetworkTypes[i].raf));
  }
  __android_log_buf_print(LOG_ID_RADIO, ANDROID_LOG_DEBUG, kConvTag, "%s",
                          "######################################################");
}

int NetworkUtils::getDefaultRAF() {
  // Only the exact value 1 adds NR; an unreadable setting, which GetInt reports as the integer
  // maximum, leaves it out.
  return SystemProperty::GetInt(kSupportNrProperty, 0) == 1 ? kDefaultRafWithNr : kDefaultRaf;
}

int NetworkUtils::getTestRAF(int slot) {
  int raf = SystemProperty::GetInt(std::string(kTestRafProperty) + std::to_string(slot), 0);
  // Anything but plain digits ("-5" included) reads as the integer maximum,
  // which would pass for a family of every bit.
  if (raf <= 0 || raf == TextUtils::kInvalidInt) return -1;
  return raf;
}

void NetworkUtils::printRafDetail(int raf) {
  // Leaves before the loop, so nothing is formatted when verbose logging is off.
  if (!RIL_LOG_ENABLED(RIL_LOG_VERBOSE)) return;
  RIL_LOG(RIL_LOG_VERBOSE, "RAF=%d(%08X)", raf, static_cast<unsigned int>(raf));
  for (const FamilyLine& line : kRafDetailLines) {
    // True when at least one bit of the family is set, the same test getAdjustedRaf widens on, so
    // a partial family shows as true.
    RIL_LOG(RIL_LOG_VERBOSE, "  NETWORK_TYPE_BITMAP_%s: %s", line.name,
            (raf & line.mask) != 0 ? "true" : "false");
  }
}

// ---- Structure versions

int NetworkUtils::getDefaultCellInfoVersion(int halVersion) {
  // The HAL version carries its major number in the high hex digit: 0x16 is 1.6 and 0x20 is 2.0.
  // Everything below 2.0 other than 1.6 gets 2, and 0x21 gets 5.
  if (halVersion == 0x16) return 3;
  if (halVersion == 0x20) return 4;
  if (halVersion > 0x20) return 5;
  return 2;
}

int NetworkUtils::getDefaultCellIdentityVersion(int halVersion) {
  // Unlike the cell info version, this stays at 4 above 0x20, so for 0x21 a cell info of version 5
  // carries an identity of version 4.
  if (halVersion == 0x16) return 3;
  if (halVersion >= 0x20) return 4;
  return 2;
}

int NetworkUtils::getDefaultCellSignalStrengthVersion(int halVersion) {
  return getDefaultCellInfoVersion(halVersion);
}

// ---- Renderings

std::string NetworkUtils::toString(const RIL_CellIdentityOperatorNames& names) {
  Line s;
  s << "RIL_CellIdentityOperatorNames:{"
    << "alphaLong=" << ril::cell::Text(names.alphaLong)
    << " alphaShort=" << ril::cell::Text(names.alphaShort) << "}";
  return s.str();
}

std::string NetworkUtils::toString(const RIL_CellIdentityGsm_V1_5& id) {
  Line s;
  // The MCC and MNC are printed as decoded text and appear empty when unknown. The bsic is cast to
  // int so that it prints as a number, not a character.
  s << "RIL_CellIdentityGsm_V1_5:{"
    << " mcc=" << ril::util::mcc::decode(id.mcc) << " mnc=" << ril::util::mnc::decode(id.mnc)
    << " lac=" << id.lac << " cid=" << id.cid << " arfcn=" << id.arfcn
    << " bsic=" << static_cast<int>(id.bsic) << " " << toString(id.operatorNames) << "}";
  return s.str();
}

std::string NetworkUtils::toString(const RIL_CellIdentityWcdma_V1_5& id) {
  Line s;
  s << "RIL_CellIdentityWcdma_V1_5:{"
    << " mcc=" << ril::util::mcc::decode(id.mcc) << " mnc=" << ril::util::mnc::decode(id.mnc)
    << " lac=" << id.lac << " cid=" << id.cid << " psc=" << id.psc << " uarfcn=" << id.uarfcn << " "
    << toString(id.operatorNames) << "}";
  return s.str();
}

std::string NetworkUtils::toString(const RIL_CellIdentityTdscdma_V1_5& id) {
  Line s;
  s << "RIL_CellIdentityTdscdma_V1_5:{"
    << " mcc=" << ril::util::mcc::decode(id.mcc) << " mnc=" << ril::util::mnc::decode(id.mnc)
    << " lac=" << id.lac << " cid=" << id.cid << " cpid=" << id.cpid << " uarfcn=" << id.uarfcn
    << " " << toString(id.operatorNames) << "}";
  return s.str();
}

std::string NetworkUtils::toString(const RIL_CellIdentityLte_V1_5& id) {
  Line s;
  // Only the number of bands is printed, held to the range of the array so that a bad count
  // doesn't reach the log; the bands themselves are left out.
  s << "RIL_CellIdentityLte_V1_5:{"
    << " mcc=" << ril::util::mcc::decode(id.mcc) << " mnc=" << ril::util::mnc::decode(id.mnc)
    << " ci=" << id.ci << " pci=" << id.pci << " tac=" << id.tac << " earfcn=" << id.earfcn << " "
    << toString(id.operatorNames) << " bandwidth=" << id.bandwidth
    << " leng_bands=" << ril::cell::ClampCount(id.leng_bands, RIL_MAX_BANDS) << "}";
  return s.str();
}

std::string NetworkUtils::toString(const RIL_CellIdentityNr_V1_5& id) {
  Line s;
  // The casts fix how the cell id and pci print: the id as a full 64-bit unsigned number, the pci
  // as a number whatever its width.
  s << "RIL_CellIdentityNr_V1_5:{"
    << " mcc=" << ril::util::mcc::decode(id.mcc) << " mnc=" << ril::util::mnc::decode(id.mnc)
    << " nci=" << static_cast<unsigned long long>(id.nci)
    << " pci=" << static_cast<unsigned int>(id.pci) << " tac=" << id.tac
    << " nrarfcn=" << id.nrarfcn << " " << toString(id.operatorNames)
    << " leng_bands=" << ril::cell::ClampCount(id.leng_bands, RIL_MAX_BANDS) << "}";
  return s.str();
}

std::string NetworkUtils::toString(const RIL_CellIdentityCdma_V1_2& id) {
  Line s;
  // No MCC or MNC here, in line with isSamePlmn, where CDMA cells have no PLMN; the network and
  // system ids identify the cell.
  s << "RIL_CellIdentityCdma_V1_2:{"
    << " networkId=" << id.networkId << " systemId=" << id.systemId
    << " basestationId=" << id.basestationId << " longitude=" << id.longitude
    << " latitude=" << id.latitude << " " << toString(id.operatorNames) << "}";
  return s.str();
}

// This and the following cell wrappers print the identity and nothing else of the structure.
std::string NetworkUtils::toString(const RIL_CellInfoGsm_V1_5& info) {
  return "RIL_CellInfoGsm_V1_5:{ " + toString(info.cellIdentityGsm) + "}";
}

std::string NetworkUtils::toString(const RIL_CellInfoWcdma_V1_5& info) {
  return "RIL_CellInfoWcdma_V1_5:{ " + toString(info.cellIdentityWcdma) + "}";
}

std::string NetworkUtils::toString(const RIL_CellInfoLte_V1_6& info) {
  return "RIL_CellInfoLte_V1_6:{ " + toString(info.cellIdentityLte) + "}";
}

std::string NetworkUtils::toString(const RIL_CellInfoTdscdma_V1_5& info) {
  return "RIL_CellInfoTdscdma_V1_5:{ " + toString(info.cellIdentityTdscdma) + "}";
}

std::string NetworkUtils::toString(const RIL_CellInfoNr_V1_6& info) {
  return "RIL_CellInfoNr_V1_6:{ " + toString(info.cellIdentityNr) + "}";
}

std::string NetworkUtils::toString(const RIL_CellInfoCdma_V1_2& info) {
  return "RIL_CellInfoCdma_V1_2:{ " + toString(info.cellIdentityCdma) + "}";
}

std::string NetworkUtils::toString(const RIL_CellInfo_V1_6& info) {
  Line s;
  s << "RIL_CellInfo_V1_6:{"
    << " registered=" << (info.registered ? 1 : 0) << " timeStampType=" << info.timeStampType
    << " connectionStatus=" << info.connectionStatus;
  // As in isSamePlmn, the type decides which union member may be read. An unknown type adds no
  // cell text, so the line still closes with the common fields alone.
  switch (info.cellInfoType) {
    case RIL_CELL_INFO_TYPE_GSM:
      s << " " << toString(info.CellInfo.gsm);
      break;
    case RIL_CELL_INFO_TYPE_CDMA:
      s << " " << toString(info.CellInfo.cdma);
      break;
    case RIL_CELL_INFO_TYPE_LTE:
      s << " " << toString(info.CellInfo.lte);
      break;
    case RIL_CELL_INFO_TYPE_WCDMA:
      s << " " << toString(info.CellInfo.wcdma);
      break;
    case RIL_CELL_INFO_TYPE_TD_SCDMA:
      s << " " << toString(info.CellInfo.tdscdma);
      break;
    case RIL_CELL_INFO_TYPE_NR:
      s << " " << toString(info.CellInfo.nr);
      break;
    default:
      break;
  }
  s << "}";
  return s.str();
}
