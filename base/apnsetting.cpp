#include "apnsetting.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <tuple>

#include "internal/copy.h"
#include "rillog.h"
#include "textutils.h"

// ---- ApnSetting

namespace {

const char kIp[] = "IP";
const char kIpv6[] = "IPV6";
const char kIpv4v6[] = "IPV4V6";
const char kNonIp[] = "NON-IP";

// The position of a name is its bit number: "ims" at index 6 goes with 1 << 6, which is 0x40,
// APN_TYPE_IMS. Reordering the names would mislabel types.
const char* const kTypeNames[] = {
    "default", "mms",       "supl", "dun",  "hipri", "fota", "ims",        "cbs",
    "ia",      "emergency", "mcx",  "xcap", "vsim",  "bip",  "enterprise",
};

// Returns one of the static arrays rather than the caller's pointer, so a setting can keep the
// result after the caller's text is gone, and copies of a setting can share it.
const char* CanonicalProtocol(const char* text) {
  if (text != nullptr) {
    for (const char* p : {kIp, kIpv6, kIpv4v6, kNonIp}) {
      if (strcasecmp(text, p) == 0) return p;
    }
  }
  return kIp;
}

using ril::CopyToField;

}  // namespace

ApnSetting::ApnSetting()
    : _id(-1),
      numeric(),
      apn(),
      types(),
      username(),
      password(),
      protocol(kIp),
      authType(0),
      roamingProtocol(kIp),
      supportedTypesBitmask(0) {}

ApnSetting::~ApnSetting() = default;

ApnSetting* ApnSetting::NewInstance(char const* numeric, char const* apn, int typesBitmask,
                                    char const* username, char const* password,
                                    char const* protocol, char const* roamingProtocol,
                                    int authType) {
  ApnSetting* s = new ApnSetting();
  CopyToField(s->numeric, numeric);
  CopyToField(s->apn, apn);
  s->SetSupportedTypesBitmask(typesBitmask);
  s->protocol = CanonicalProtocol(protocol);
  s->roamingProtocol = CanonicalProtocol(roamingProtocol);
  CopyToField(s->username, username);
  CopyToField(s->password, password);
  s->authType = static_cast<unsigned int>(authType) <= 3 ? authType : 0;
  return s;
}

ApnSetting* ApnSetting::Clone() const { return new ApnSetting(*this); }

bool ApnSetting::Equals(ApnSetting* other) const {
  if (other == nullptr) return false;
  return TextUtils::Equals(protocol, other->protocol) && TextUtils::Equals(apn, other->apn) &&
         authType == other->authType && TextUtils::Equals(username, other->username) &&
         TextUtils::Equals(password, other->password) &&
         TextUtils::Equals(roamingProtocol, other->roamingProtocol);
}

void ApnSetting::SetSupportedTypesBitmask(int mask) {
  types[0] = '\0';
  supportedTypesBitmask = mask & kTypesMask;
  if (supportedTypesBitmask == kTypesMask) {
    snprintf(types, sizeof(types), "*");
  } else {
    std::string list;
    for (int bit = 0; bit < 15; ++bit) {
      if ((supportedTypesBitmask & (1 << bit)) == 0) continue;
      if (!list.empty()) list += ",";
      list += kTypeNames[bit];
    }
    CopyToField(types, list.c_str());
  }
  RIL_LOGC(RIL_LOG_CAT_APN, RIL_LOG_VERBOSE, "supportedTypesBitmask=0x%0X types=%s",
           supportedTypesBitmask, types);
}

bool ApnSetting::CanHandleType(int type) { return (supportedTypesBitmask & type) != 0; }

bool ApnSetting::IsImsOrEmergencyHandled() {
  return (supportedTypesBitmask & (APN_TYPE_IMS | APN_TYPE_EMERGENCY)) != 0;
}

bool ApnSetting::isPcscfRequiredForDefaultPDN() {
  return strcmp(numeric, "310260") == 0 && (supportedTypesBitmask & APN_TYPE_DEFAULT) != 0;
}

bool ApnSetting::isPcscfRequiredForDefaultPDN(KalRilCarrierId id) {
  return (supportedTypesBitmask & APN_TYPE_DEFAULT) != 0 &&
         id == KAL_RIL_CARRIER_ID_PCSCF_ON_DEFAULT_PDN;
}

void ApnSetting::SetProtocol(char const*& dst, char const*& src) { dst = CanonicalProtocol(src); }

void ApnSetting::UpdateProtocol(char const* text) { protocol = CanonicalProtocol(text); }

std::string ApnSetting::ToString() const {
  std::string s = "ApnSetting{";
  s += "_id=" + std::to_string(_id);
  s += ",apn=";
  s += apn;
  s += ",type=";
  s += types;
  s += ",authtype=" + std::to_string(authType);
  s += ",protocol=";
  s += protocol ? protocol : "";
  s += ",username=";
  s += username;
  s += ",m_roaming_protocol=";
  s += roamingProtocol ? roamingProtocol : "";
  s += "}";
  return s;
}

// ---- ApnSettingsData

const char* const ApnSettingsData::kFieldNames[7] = {"wapn", "apncl", "apnni",  "apntype",
                                                     "apnb", "apned", "apntime"};

namespace {

const char kCommand[] = "AT+VZWAPNE";
const size_t kCommandLen = sizeof(kCommand) - 1;

// True when the first bytes of data, within datalen, are prefix (ASCII, any
// case).
bool StartsWithNoCase(const char* data, unsigned int datalen, const char* prefix) {
  size_t n = strlen(prefix);
  // Checked before the comparison, which would otherwise read past a text shorter than the prefix.
  if (datalen < n) return false;
  return strncasecmp(data, prefix, n) == 0;
}

// The bytes of the command line: up to its line end (CR, LF or CR LF)
// included, or up to a NUL or datalen.
size_t CommandLineLength(const char* data, unsigned int datalen) {
  const size_t len = strnlen(data, datalen);
  for (size_t i = 0; i < len; ++i) {
    if (data[i] == '\n') return i + 1;
    // CR LF counts as one line end: "AT+VZWAPNE?" followed by CR LF has its CR at index 11 and
    // gives 13.
    if (data[i] == '\r') return (i + 1 < len && data[i + 1] == '\n') ? i + 2 : i + 1;
  }
  return len;
}

// Where each field of a set command lies in the caller's text (cut to the
// longest value kept), so that a value is copied once, into its place.
struct SetFieldSpans {
  const char* text[ApnSettingsData::kFieldCount];
  size_t length[ApnSettingsData::kFieldCount];
  int count = 0;  // fields 0 to count - 1 are stored
};

// What a character of a set command does: part of a value, ends a field,
// ends the command, or refuses it.
enum SetChar : unsigned char { kValueChar, kFieldEnd, kLineEnd, kControlChar };

struct SetCharTable {
  SetChar of[256];
  constexpr SetCharTable() : of() {
    for (int c = 0; c < 0x20; c++) of[c] = kControlChar;
    of[0x7f] = kControlChar;
    of[static_cast<int>(',')] = kFieldEnd;
    of[static_cast<int>('\r')] = kLineEnd;
    of[static_cast<int>('\n')] = kLineEnd;
  }
};
constexpr SetCharTable kSetChars;

// The fields of a set command; -1, or the index of the first field holding
// a control character (the command is then refused).
int ScanSetFields(const char* data, unsigned int datalen, SetFieldSpans* out) {
  const size_t start = kCommandLen + 1;  // just after "AT+VZWAPNE="
  const size_t len = strnlen(data, datalen);
  size_t from = start;
  for (size_t i = start; i < len; ++i) {
    const SetChar kind = kSetChars.of[static_cast<unsigned char>(data[i])];
    if (kind == kValueChar) continue;
    // Nothing a field carries may split or escape the AT command line that
    // is built from it.
    if (kind == kControlChar) return out->count;
    const int k = out->count++;
    out->text[k] = data + from;
    const size_t length = i - from;
    out->length[k] =
        length < ApnSettingsData::kMaxValueLength ? length : ApnSettingsData::kMaxValueLength;
    from = i + 1;
    if (kind == kLineEnd || out->count == ApnSettingsData::kFieldCount) return -1;
  }
  // Without a line end the last field is not stored.
  return -1;
}

// The field indexes in the order of their names, as the map keeps them.
const int kFieldsByName[ApnSettingsData::kFieldCount] = {4, 1, 5, 2, 6, 3, 0};

}  // namespace

ApnSettingsData::ApnSettingsData(int reqWord, void* token, ReqType type)
    : RequestData(reqWord, token, type), reqType(REQ_QUERY) {}

int ApnSettingsData::encode(char* data, unsigned int datalen) {
  if (data == nullptr || datalen == 0) return -1;

  ToString(data, datalen);
  int form = -1;
  if (StartsWithNoCase(data, datalen, "AT+VZWAPNE?")) {
    form = REQ_QUERY;
  } else if (StartsWithNoCase(data, datalen, "AT+VZWAPNE=")) {
    form = REQ_SET;
  } else if (StartsWithNoCase(data, datalen, kCommand)) {
    form = REQ_PLAIN;
  }

  if (form == REQ_QUERY || form == REQ_PLAIN) {
    reqType = form;
    return 0;
  }
  if (form != REQ_SET && reqType != REQ_SET) return 0;

  // Found whole before anything is stored: a refused command leaves the
  // form and values held.
  SetFieldSpans fields;
  const int bad = ScanSetFields(data, datalen, &fields);
  if (bad >= 0) {
    RIL_LOGC(RIL_LOG_CAT_SMS, RIL_LOG_ERROR,
             "[ApnSettingsData] %s: control character in %s, command refused", __func__,
             kFieldNames[bad]);
    return -1;
  }
  reqType = REQ_SET;
  // In the order of the names, each found from where the one before it is,
  // and a new value built in its place in the map.
  auto at = values.begin();
  for (int k : kFieldsByName) {
    if (k >= fields.count) continue;
    const char* name = kFieldNames[k];
    while (at != values.end() && at->first.compare(name) < 0) ++at;
    if (at != values.end() && at->first == name) {
      at->second.assign(fields.text[k], fields.length[k]);
      ++at;
    } else {
      at = std::next(values.emplace_hint(at, std::piecewise_construct, std::forward_as_tuple(name),
                                         std::forward_as_tuple(fields.text[k], fields.length[k])));
    }
  }
  return 0;
}

int ApnSettingsData::CollectSetFields(const char* data, unsigned int datalen,
                                      std::map<std::string, std::string>* fields) {
  SetFieldSpans spans;
  const int bad = ScanSetFields(data, datalen, &spans);
  for (int k = 0; k < spans.count; k++) {
    (*fields)[kFieldNames[k]].assign(spans.text[k], spans.length[k]);
  }
  return bad;
}

RequestData* ApnSettingsData::Clone() const {
  ApnSettingsData* copy = new ApnSettingsData(GetRequestWord(), m_pToken, m_eType);
  copy->reqType = reqType;
  copy->values = values;
  return copy;
}

std::string ApnSettingsData::GetApnValues(char* name) {
  if (name == nullptr) return std::string();
  return values[name];
}

void ApnSettingsData::ToString(char* data, unsigned int datalen) {
  // Both of its lines are of one category and level: when those are not
  // logged, there is nothing to render.
  if (data == nullptr || !RIL_LOG_CAT_ENABLED(RIL_LOG_CAT_SMS, RIL_LOG_ERROR)) return;
  // Only the APN-edit command is shown as text, and only its own line:
  // anything else (a dial string, a command with a PIN), and whatever
  // follows the line end, is not the log's to see.
  if (!StartsWithNoCase(data, datalen, kCommand)) {
    RIL_LOGC(RIL_LOG_CAT_SMS, RIL_LOG_ERROR, "[ApnSettingsData] %s: not %s, %u bytes", __func__,
             kCommand, datalen);
    return;
  }
  const size_t end = CommandLineLength(data, datalen);
  // A buffer per call: commands may be logged from several threads.
  char buf[2048];
  size_t pos = 0;
  for (size_t i = 0; i < end; ++i) {
    char c = data[i];
    if (c == '\r') {
      memcpy(buf + pos, "<CR>", 4);
      pos += 4;
    } else if (c == '\n') {
      memcpy(buf + pos, "<LF>", 4);
      pos += 4;
    } else {
      buf[pos++] = c;
    }
    if (pos > 2043) {
      buf[pos] = '\0';
      RIL_LOGC(RIL_LOG_CAT_SMS, RIL_LOG_ERROR, "%s", buf);
      pos = 0;
    }
  }
  if (pos > 0) {
    buf[pos] = '\0';
    RIL_LOGC(RIL_LOG_CAT_SMS, RIL_LOG_ERROR, "%s", buf);
  }
}
