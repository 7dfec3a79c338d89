/*
 * Answers questions about mobile operators from constants compiled into the library. The
 * constructor of the one shared instance copies the country rows into a map keyed by MCC and fills
 * the special-case lists, and the static lookups then read that instance. Cutting the operator
 * numeric out of an IMSI combines two sources: a list of six-digit prefixes is tried first, and
 * the smallest MNC length of the country row decides otherwise. The yes/no rules compare a numeric
 * as a whole against a short list, or test its first three digits. Pointers returned by the
 * lookups belong to the table.
 */
#include "mcctable.h"

#include <cstdlib>
#include <cstring>

#include "novalue.h"
#include "rillog.h"
#include "systemproperty.h"
#include "textutils.h"

// The constructor runs during static initialization and reads kMccRows, which stands further down.
// That works because the rows hold only constants and are in place before any constructor runs. A
// row type that needs run-time construction would break this order.
MccTable MccTable::instance;
const char* const MccTable::TAG = "MccTable";

namespace {

// Six is also the length of an MCC plus a three-digit MNC, so an accepted IMSI has enough
// characters for either numeric length. HasThreeDigitMncPrefix uses the same constant as its
// comparison length, so changing it changes the prefix match too.
const size_t kImsiMin = 6;
const size_t kImsiMax = 15;  // 3GPP TS 23.003 §2.2

struct MccRow {
  int mcc;
  const char* iso;
  // Used as the number of MNC digits to cut when no six-digit prefix matches: 2 gives a five-digit
  // numeric, 3 a six-digit one.
  int smallestDigitsMnc;
  // Null means that the table offers no default language for this country.
  const char* language;
};

// ITU-T E.212 country codes, ascending.
const MccRow kMccRows[] = {
    {202, "gr", 2, nullptr}, {204, "nl", 2, "nl"},    {206, "be", 2, nullptr},
    {208, "fr", 2, "fr"},    {212, "mc", 2, nullptr}, {213, "ad", 2, nullptr},
    {214, "es", 2, "es"},    {216, "hu", 2, nullptr}, {218, "ba", 2, nullptr},
    {219, "hr", 2, nullptr}, {220, "rs", 2, nullptr}, {222, "it", 2, "it"},
    {225, "va", 2, "it"},    {226, "ro", 2, nullptr}, {228, "ch", 2, "de"},
    {230, "cz", 2, "cs"},    {231, "sk", 2, nullptr}, {232, "at", 2, "de"},
    {234, "gb", 2, "en"},    {235, "gb", 2, "en"},    {238, "dk", 2, nullptr},
    {240, "se", 2, "sv"},    {242, "no", 2, nullptr}, {244, "fi", 2, nullptr},
    {246, "lt", 2, nullptr}, {247, "lv", 2, nullptr}, {248, "ee", 2, nullptr},
    {250, "ru", 2, nullptr}, {255, "ua", 2, nullptr}, {257, "by", 2, nullptr},
    {259, "md", 2, nullptr}, {260, "pl", 2, nullptr}, {262, "de", 2, "de"},
    {266, "gi", 2, nullptr}, {268, "pt", 2, nullptr}, {270, "lu", 2, nullptr},
    {272, "ie", 2, "en"},    {274, "is", 2, nullptr}, {276, "al", 2, nullptr},
    {278, "mt", 2, nullptr}, {280, "cy", 2, nullptr}, {282, "ge", 2, nullptr},
    {283, "am", 2, nullptr}, {284, "bg", 2, nullptr}, {286, "tr", 2, nullptr},
    {288, "fo", 2, nullptr}, {289, "ge", 2, nullptr}, {290, "gl", 2, nullptr},
    {292, "sm", 2, nullptr}, {293, "si", 2, nullptr}, {294, "mk", 2, nullptr},
    {295, "li", 2, nullptr}, {297, "me", 2, nullptr}, {302, "ca", 3, "en"},
    {308, "pm", 2, nullptr}, {310, "us", 3, "en"},    {311, "us", 3, "en"},
    {312, "us", 3, "en"},    {313, "us", 3, "en"},    {314, "us", 3, "en"},
    {315, "us", 3, "en"},    {316, "us", 3, "en"},    {330, "pr", 2, nullptr},
    {332, "vi", 2, nullptr}, {334, "mx", 3, nullptr}, {338, "jm", 3, nullptr},
    {340, "gp", 2, nullptr}, {342, "bb", 3, nullptr}, {344, "ag", 3, nullptr},
    {346, "ky", 3, nullptr}, {348, "vg", 3, nullptr}, {350, "bm", 2, nullptr},
    {352, "gd", 2, nullptr}, {354, "ms", 2, nullptr}, {356, "kn", 2, nullptr},
    {358, "lc", 2, nullptr}, {360, "vc", 2, nullptr}, {362, "ai", 2, nullptr},
    {363, "aw", 2, nullptr}, {364, "bs", 2, nullptr}, {365, "ai", 3, nullptr},
    {366, "dm", 2, nullptr}, {368, "cu", 2, nullptr}, {370, "do", 2, nullptr},
    {372, "ht", 2, nullptr}, {374, "tt", 2, nullptr}, {376, "tc", 2, nullptr},
    {400, "az", 2, nullptr}, {401, "kz", 2, nullptr}, {402, "bt", 2, nullptr},
    {404, "in", 2, nullptr}, {405, "in", 2, nullptr}, {410, "pk", 2, nullptr},
    {412, "af", 2, nullptr}, {413, "lk", 2, nullptr}, {414, "mm", 2, nullptr},
    {415, "lb", 2, nullptr}, {416, "jo", 2, nullptr}, {417, "sy", 2, nullptr},
    {418, "iq", 2, nullptr}, {419, "kw", 2, nullptr}, {420, "sa", 2, nullptr},
    {421, "ye", 2, nullptr}, {422, "om", 2, nullptr}, {423, "ps", 2, nullptr},
    {424, "ae", 2, nullptr}, {425, "il", 2, nullptr}, {426, "bh", 2, nullptr},
    {427, "qa", 2, nullptr}, {428, "mn", 2, nullptr}, {429, "np", 2, nullptr},
    {430, "ae", 2, nullptr}, {431, "ae", 2, nullptr}, {432, "ir", 2, nullptr},
    {434, "uz", 2, nullptr}, {436, "tj", 2, nullptr}, {437, "kg", 2, nullptr},
    {438, "tm", 2, nullptr}, {440, "jp", 2, "ja"},    {441, "jp", 2, "ja"},
    {450, "kr", 2, "ko"},    {452, "vn", 2, nullptr}, {454, "hk", 2, nullptr},
    {455, "mo", 2, nullptr}, {456, "kh", 2, nullptr}, {457, "la", 2, nullptr},
    {460, "cn", 2, "zh"},    {461, "cn", 2, "zh"},    {466, "tw", 2, nullptr},
    {467, "kp", 2, nullptr}, {470, "bd", 2, nullptr}, {472, "mv", 2, nullptr},
    {502, "my", 2, nullptr}, {505, "au", 2, "en"},    {510, "id", 2, nullptr},
    {514, "tl", 2, nullptr}, {515, "ph", 2, nullptr}, {520, "th", 2, nullptr},
    {525, "sg", 2, "en"},    {528, "bn", 2, nullptr}, {530, "nz", 2, "en"},
    {534, "mp", 2, nullptr}, {535, "gu", 2, nullptr}, {536, "nr", 2, nullptr},
    {537, "pg", 2, nullptr}, {539, "to", 2, nullptr}, {540, "sb", 2, nullptr},
    {541, "vu", 2, nullptr}, {542, "fj", 2, nullptr}, {543, "wf", 2, nullptr},
    {544, "as", 2, nullptr}, {545, "ki", 2, nullptr}, {546, "nc", 2, nullptr},
    {547, "pf", 2, nullptr}, {548, "ck", 2, nullptr}, {549, "ws", 2, nullptr},
    {550, "fm", 2, nullptr}, {551, "mh", 2, nullptr}, {552, "pw", 2, nullptr},
    {602, "eg", 2, nullptr}, {603, "dz", 2, nullptr}, {604, "ma", 2, nullptr},
    {605, "tn", 2, nullptr}, {606, "ly", 2, nullptr}, {607, "gm", 2, nullptr},
    {608, "sn", 2, nullptr}, {609, "mr", 2, nullptr}, {610, "ml", 2, nullptr},
    {611, "gn", 2, nullptr}, {612, "ci", 2, nullptr}, {613, "bf", 2, nullptr},
    {614, "ne", 2, nullptr}, {615, "tg", 2, nullptr}, {616, "bj", 2, nullptr},
    {617, "mu", 2, nullptr}, {618, "lr", 2, nullptr}, {619, "sl", 2, nullptr},
    {620, "gh", 2, nullptr}, {621, "ng", 2, nullptr}, {622, "td", 2, nullptr},
    {623, "cf", 2, nullptr}, {624, "cm", 2, nullptr}, {625, "cv", 2, nullptr},
    {626, "st", 2, nullptr}, {627, "gq", 2, nullptr}, {628, "ga", 2, nullptr},
    {629, "cg", 2, nullptr}, {630, "cg", 2, nullptr}, {631, "ao", 2, nullptr},
    {632, "gw", 2, nullptr}, {633, "sc", 2, nullptr}, {634, "sd", 2, nullptr},
    {635, "rw", 2, nullptr}, {636, "et", 2, nullptr}, {637, "so", 2, nullptr},
    {638, "dj", 2, nullptr}, {639, "ke", 2, nullptr}, {640, "tz", 2, nullptr},
    {641, "ug", 2, nullptr}, {642, "bi", 2, nullptr}, {643, "mz", 2, nullptr},
    {645, "zm", 2, nullptr}, {646, "mg", 2, nullptr}, {647, "re", 2, nullptr},
    {648, "zw", 2, nullptr}, {649, "na", 2, nullptr}, {650, "mw", 2, nullptr},
    {651, "ls", 2, nullptr}, {652, "bw", 2, nullptr}, {653, "sz", 2, nullptr},
    {654, "km", 2, nullptr}, {655, "za", 2, "en"},    {657, "er", 2, nullptr},
    {702, "bz", 2, nullptr}, {704, "gt", 2, nullptr}, {706, "sv", 2, nullptr},
    {708, "hn", 3, nullptr}, {710, "ni", 2, nullptr}, {712, "cr", 2, nullptr},
    {714, "pa", 2, nullptr}, {716, "pe", 2, nullptr}, {722, "ar", 3, nullptr},
    {724, "br", 2, nullptr}, {730, "cl", 2, nullptr}, {732, "co", 3, nullptr},
    {734, "ve", 2, nullptr}, {736, "bo", 2, nullptr}, {738, "gy", 2, nullptr},
    {740, "ec", 2, nullptr}, {742, "gf", 2, nullptr}, {744, "py", 2, nullptr},
    {746, "sr", 2, nullptr}, {748, "uy", 2, nullptr}, {750, "fk", 2, nullptr},
};

// Operator numerics whose MNC has three digits although the country's
// smallest MNC length is two. Searched in this order.
const char* const kThreeDigitMncPrefixes[] = {
    "302370", "302720", "310260", "405025", "405026", "405027", "405028", "405029", "405030",
    "405031", "405032", "405033", "405034", "405035", "405036", "405037", "405038", "405039",
    "405040", "405041", "405042", "405043", "405044", "405045", "405046", "405047", "405750",
    "405751", "405752", "405753", "405754", "405755", "405756", "405799", "405800", "405801",
    "405802", "405803", "405804", "405805", "405806", "405807", "405808", "405809", "405810",
    "405811", "405812", "405813", "405814", "405815", "405816", "405817", "405818", "405819",
    "405820", "405821", "405822", "405823", "405824", "405825", "405826", "405827", "405828",
    "405829", "405830", "405831", "405832", "405833", "405834", "405835", "405836", "405837",
    "405838", "405839", "405840", "405841", "405842", "405843", "405844", "405845", "405846",
    "405847", "405848", "405849", "405850", "405851", "405852", "405853", "405854", "405855",
    "405856", "405857", "405858", "405859", "405860", "405861", "405862", "405863", "405864",
    "405865", "405866", "405867", "405868", "405869", "405870", "405871", "405872", "405873",
    "405874", "405875", "405876", "405877", "405878", "405879", "405880", "405881", "405882",
    "405883", "405884", "405885", "405886", "405908", "405909", "405910", "405911", "405912",
    "405913", "405914", "405915", "405916", "405917", "405918", "405919", "405920", "405921",
    "405922", "405923", "405924", "405925", "405926", "405927", "405928", "405929", "405930",
    "405931", "405932", "502142", "502143", "502145", "502146", "502147", "502148",
};

// The first three characters as strtol reads them (base 10, stopping at the
// first non-digit).
int MccOf(const char* text) {
  // All four bytes start as zero and at most three are copied, so the text is terminated even
  // though strncpy adds no terminator of its own here. "310260" gives 310.
  char mcc[4] = {};
  strncpy(mcc, text, 3);
  return static_cast<int>(strtol(mcc, nullptr, 10));
}

// Length of an IMSI, or 0 when it is null or outside 6..15.
size_t ImsiLength(const char* imsi) {
  if (imsi == nullptr) return 0;
  // Looking at one character more than the maximum is enough to tell a text that is too long: 16
  // means "over 15", however much follows.
  size_t n = strnlen(imsi, kImsiMax + 1);
  return (n < kImsiMin || n > kImsiMax) ? 0 : n;
}

// Compares the first six characters with each known numeric. "405025123456789" matches "405025",
// while "404250123456789" matches none. The callers check the IMSI length first, so the text is
// neither null nor shorter than a prefix.
bool HasThreeDigitMncPrefix(const char* imsi) {
  for (const char* prefix : kThreeDigitMncPrefixes) {
    if (strncmp(imsi, prefix, kImsiMin) == 0) return true;
  }
  return false;
}

// A valid operator numeric equal, as a whole, to one of `list`.
template <size_t N>
bool IsOneOf(const char* numeric, const char* const (&list)[N]) {
  // The format check comes first, so strcmp below sees only texts of five or six digits. Because
  // whole texts are compared, "72234" and "722341" are different operators, and a list that means
  // both has to name both.
  if (!MccTable::isValidPlmn(numeric)) return false;
  for (const char* candidate : list) {
    if (strcmp(numeric, candidate) == 0) return true;
  }
  return false;
}

// The numeric must not be null, since strcmp reads it. The callers return early on an empty
// numeric before they get here. A duplicate entry costs a comparison but does not change the
// answer.
bool ListHas(const std::list<std::string>& list, const char* numeric) {
  for (const std::string& entry : list) {
    if (strcmp(entry.c_str(), numeric) == 0) return true;
  }
  return false;
}

// Both parts of one entry have to match. The entry ("313340", "6332") matches only that second
// key, while ("334020", "*") matches SIM numeric 334020 with whatever second key is passed,
// including an empty one.
bool PairListHas(const std::list<std::pair<std::string, std::string>>& list,
                 const std::string& simNumeric, const std::string& secondKey) {
  for (const auto& entry : list) {
    if (TextUtils::Equals(entry.first, simNumeric) &&
        (TextUtils::Equals(entry.second, secondKey) || entry.second == "*")) {
      return true;
    }
  }
  return false;
}

}  // namespace

MccEntry::MccEntry(int mcc, const char* iso, int smallestDigitsMnc)
    : MccEntry(mcc, iso, smallestDigitsMnc, nullptr) {}

// Only the pointers are stored, so both texts must live as long as the entry. The built-in rows
// meet this with string literals.
MccEntry::MccEntry(int mcc, const char* iso, int smallestDigitsMnc, const char* language)
    : m_nMcc(mcc), m_pIso(iso), m_nSmallestDigitsMnc(smallestDigitsMnc), m_pLanguage(language) {}

// Each step fills a container of its own, so the steps do not depend on each other's order. They
// work on the object under construction and must not call the static lookups, which read the
// shared instance.
MccTable::MccTable() {
  InitMccTable();
  InitEsmZeroFlagNetworkList();
  InitNotUsePnnOplOperator();
  InitNotUsePnnOplSimNumeric();
  InitNotUseRegNetPnnOplOperator();
  InitNotUseRegNetPnnOplSimNumeric();
}

MccTable::~MccTable() {
  // The map holds plain pointers, so the entries have to be deleted before clear() drops them. A
  // pointer obtained from GetEntryForMcc is dangling from here on.
  for (auto& row : m_mccMap) delete row.second;
  m_mccMap.clear();
  m_esmZeroFlagOperators.clear();
  m_notUsePnnOplOperators.clear();
  m_notUsePnnOplSimNumerics.clear();
  m_notUseRegNetPnnOplOperators.clear();
  m_notUseRegNetPnnOplSimNumerics.clear();
}

MccTable* MccTable::GetInstance() { return &instance; }

void MccTable::AddEntry(MccEntry* entry) {
  if (entry == nullptr) return;
  // For a new MCC the index operator creates a null slot, and deleting null does nothing. For a
  // known MCC the old entry is deleted, which invalidates pointers handed out for it. Adding the
  // very entry already stored must not delete it, hence the comparison.
  MccEntry*& slot = m_mccMap[entry->m_nMcc];
  if (slot != entry) delete slot;
  slot = entry;
}

void MccTable::InitMccTable() {
  for (const MccRow& row : kMccRows) {
    AddEntry(new MccEntry(row.mcc, row.iso, row.smallestDigitsMnc, row.language));
  }
}

MccEntry* MccTable::GetEntryForMcc(int mcc) {
  // find() is used because the index operator would insert a null entry for an unknown MCC. That
  // would turn a lookup into a write and break concurrent readers.
  auto it = instance.m_mccMap.find(mcc);
  return it == instance.m_mccMap.end() ? nullptr : it->second;
}

const char* MccTable::GetCountryCodeForMcc(int mcc) {
  MccEntry* entry = GetEntryForMcc(mcc);
  return entry ? entry->m_pIso : nullptr;
}

const char* MccTable::GetDefaultLanguageForMcc(int mcc) {
  MccEntry* entry = GetEntryForMcc(mcc);
  // Null has two causes that the caller cannot tell apart: the MCC has no row, or its row has no
  // language. MCC 202 is an example of the second.
  return entry ? entry->m_pLanguage : nullptr;
}

int MccTable::GetSmallestDigitsMccForMcc(int mcc) {
  MccEntry* entry = GetEntryForMcc(mcc);
  return entry ? entry->m_nSmallestDigitsMnc : 2;
}

int MccTable::GetSmallestDigitsMccForMcc(const std::string& numeric) {
  if (numeric.size() < 3) return 2;
  // "310260" leads to row 310 and gives 3, and "26201" leads to row 262 and gives 2.
  return GetSmallestDigitsMccForMcc(MccOf(numeric.c_str()));
}

int MccTable::GetSmallestDigitsMccForImsi(const char* imsi) {
  if (ImsiLength(imsi) == 0) return -1;
  // The result -1 means "not in the prefix list", not "two digits". An IMSI starting with 310410
  // gives -1 here although row 310 says 3, so a caller needing a length must still ask for the
  // MCC, as FetchCarrierForImsi does.
  return HasThreeDigitMncPrefix(imsi) ? 3 : -1;
}

int MccTable::GetSmallestDigitsMccForImsi(const std::string& imsi) {
  return GetSmallestDigitsMccForImsi(imsi.c_str());
}

int MccTable::FetchCarrierForImsi(const char* imsi, char* dst, int dstSize) {
  if (dst == nullptr || ImsiLength(imsi) == 0) return 0;
  // The prefix list has to win over the country row. "405025..." is listed and gives 6 characters,
  // although row 405 alone would give 5. "26201..." is not listed and gives 3 + 2 = 5, and
  // "310410..." gives 3 + 3 = 6 through its row. An MCC without a row counts as two digits and
  // gives 5.
  int count = HasThreeDigitMncPrefix(imsi) ? 6 : 3 + GetSmallestDigitsMccForMcc(MccOf(imsi));
  // This is tested before anything is copied, so a buffer that is too small keeps its old content.
  if (dstSize < count) return 0;
  memcpy(dst, imsi, static_cast<size_t>(count));
  // A reused buffer would show its older text after the carrier; a buffer
  // of exactly the count has no room and still succeeds.
  if (dstSize > count) dst[count] = '\0';
  return 1;
}

bool MccTable::isValidPlmn(const char* numeric) {
  if (!TextUtils::IsDigitsOnly(numeric)) return false;
  size_t n = strlen(numeric);
  return n == 5 || n == 6;
}

int MccTable::isUnknowNetwork(const char* numeric) {
  static const char* const kUnknownNetworks[] = {"72499"};
  // Both results are nonzero, so the caller has to compare with 1 or test the sign. Used directly
  // as a condition, -1 would count as true.
  return IsOneOf(numeric, kUnknownNetworks) ? 1 : -1;
}

int MccTable::isMvnoNetwork(const char* numeric) {
  static const char* const kMvnoNetworks[] = {"72417", "72418", "72454", "73006",  "73008",
                                              "73012", "73013", "73019", "732154", "74003"};
  return IsOneOf(numeric, kMvnoNetworks) ? 1 : -1;
}

// ---- Operator special-case lists -----------------------------------------

void MccTable::InitEsmZeroFlagNetworkList() {
  // These are only the starting entries. SetEsmFlagZeroOperator appends to the same list at run
  // time.
  for (const char* numeric : {"46000", "46002", "46007"}) {
    m_esmZeroFlagOperators.push_back(numeric);
  }
}

void MccTable::InitNotUsePnnOplOperator() { m_notUsePnnOplOperators.push_back("722310"); }

void MccTable::InitNotUsePnnOplSimNumeric() {
  // Each key forms a pair with SIM numeric 313340, so that numeric is excluded only together with
  // one of these second keys. 334020 below is excluded whatever its second key is.
  for (const char* key : {"6332", "6336", "6530", "6538", "6630", "6636", "6638", "6732", "6736",
                          "6738", "6830", "6836", "6838", "7330", "7530"}) {
    m_notUsePnnOplSimNumerics.emplace_back("313340", key);
  }
  m_notUsePnnOplSimNumerics.emplace_back("334020", "*");
}

void MccTable::InitNotUseRegNetPnnOplOperator() {
  m_notUseRegNetPnnOplOperators.push_back("722310");
}

void MccTable::InitNotUseRegNetPnnOplSimNumeric() {
  m_notUseRegNetPnnOplSimNumerics.emplace_back("334020", "*");
}

bool MccTable::IsCarrierUsePnnOplForEons(const char* numeric) {
  if (TextUtils::IsEmpty(numeric)) return true;
  // The list names the exceptions, so the result is negated: 722310 gives false and an unlisted
  // operator gives true. An empty numeric also gives true, because no exception can apply to it.
  return !ListHas(instance.m_notUsePnnOplOperators, numeric);
}

bool MccTable::IsCarrierUseRegNetPnnOplForEons(const char* numeric) {
  if (TextUtils::IsEmpty(numeric)) return true;
  return !ListHas(instance.m_notUseRegNetPnnOplOperators, numeric);
}

bool MccTable::IsSimNumericUsePnnOplForEons(const std::string& simNumeric,
                                            const std::string& secondKey) {
  if (simNumeric.empty()) return true;
  return !PairListHas(instance.m_notUsePnnOplSimNumerics, simNumeric, secondKey);
}

bool MccTable::IsSimNumericUseRegNetPnnOplForEons(const std::string& simNumeric,
                                                  const std::string& secondKey) {
  if (simNumeric.empty()) return true;
  // This list is separate from the one behind IsSimNumericUsePnnOplForEons and shorter. The pair
  // 313340 and 6332 gives false there but true here, while 334020 gives false in both.
  return !PairListHas(instance.m_notUseRegNetPnnOplSimNumerics, simNumeric, secondKey);
}

bool MccTable::isCarrierNotToUpdateEonsDb(int mcc, int mnc) {
  // True means that the update is to be skipped. An unknown MCC or MNC is enough for that;
  // otherwise only 302 with 490 is skipped, so 302 with 720 gives false.
  if (mcc == ril::kNoValue || mnc == ril::kNoValue) return true;
  return mcc == 302 && mnc == 490;
}

bool MccTable::IsEsmFlagZeroOperator(const char* numeric) {
  static const char kFunc[] = "IsEsmFlagZeroOperator";
  if (TextUtils::IsEmpty(numeric)) return false;

  std::string test = SystemProperty::Get("persist.vendor.ril.test.esmzeroflag");
  // The property overrides the list in both directions, and only its first character counts. Other
  // values fall through to the list. It is read on every call, so a change takes effect at the
  // next one. An empty numeric has already returned false, even when the override is "1".
  if (!test.empty() && (test[0] == '1' || test[0] == '0')) {
    bool on = test[0] == '1';
    RIL_LOGC(RIL_LOG_CAT_APN, RIL_LOG_VERBOSE, "[%s] %s test ESM zero flag %s", TAG, kFunc,
             on ? "true" : "false");
    return on;
  }
  if (ListHas(instance.m_esmZeroFlagOperators, numeric)) {
    RIL_LOGC(RIL_LOG_CAT_APN, RIL_LOG_VERBOSE, "[%s] %s carrier=%s ESM zero flag true", TAG, kFunc,
             numeric);
    return true;
  }
  RIL_LOGC(RIL_LOG_CAT_APN, RIL_LOG_VERBOSE, "[%s] %s carrier=%s ESM zero flag false", TAG, kFunc,
           numeric);
  return false;
}

void MccTable::SetEsmFlagZeroOperator(const char* numeric) {
  if (TextUtils::IsEmpty(numeric)) return;
  // Duplicates are not filtered out. They do not affect IsEsmFlagZeroOperator, which stops at the
  // first match.
  instance.m_esmZeroFlagOperators.push_back(numeric);
}

bool MccTable::isUsingSpnForOperatorNameInRegHome(const char* numeric) {
  static const char* const kOperators[] = {"72234",  "72236", "722341", "722310", "722320",
                                           "722330", "72403", "72405",  "72406",  "72410",
                                           "72411",  "72423", "26002",  "52000",  "50503"};
  return IsOneOf(numeric, kOperators);
}

bool MccTable::isUsingSpnForAvailablePlmnSrch(const char* numeric) {
  static const char* const kOperators[] = {"722310", "722320", "722330", "26002", "26003",
                                           "50503",  "50501",  "50571",  "50572", "23820"};
  return IsOneOf(numeric, kOperators);
}

bool MccTable::isNeedCheckPlmnMatcingForSpnUsing(const char* numeric) {
  // Covers every valid numeric of MCC 724 without a list: "72405" gives true, while "724" alone
  // fails the length check.
  return isValidPlmn(numeric) && strncmp(numeric, "724", 3) == 0;
}

bool MccTable::isNitzHasPriority(const char* first, const char* second) {
  // Both numerics must be the same operator, and that operator must belong to MCC 716. "71606"
  // twice gives true, "71606" with "71610" gives false.
  return TextUtils::Equals(first, second) && isValidPlmn(second) && strncmp(second, "716", 3) == 0;
}
