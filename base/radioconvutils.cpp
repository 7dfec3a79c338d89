#include "radioconvutils.h"

// ---- Packet data: data profiles, setup-data-call information, data call results

#include <log/log.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "textutils.h"

namespace {

using DataProfileInfoV2 = android::hardware::radio::impl::data::V2_0::RIL_DataProfileInfo;

const char kConvTag[] = "RadioConvUtils";

// One owned text of a destination and the source text it is copied from.
struct TextSlot {
  char** dst;
  const char* src;
};

// Duplicates each source text (null becomes an owned empty text) and puts
// it in place of the destination's, which is released. Copying before
// releasing keeps a profile copied onto itself intact. On failure the
// slots done so far stay with the destination and the rest are untouched.
bool CopyTexts(std::initializer_list<TextSlot> slots) {
  for (const TextSlot& s : slots) {
    char* copy = nullptr;
    if (!TextUtils::DupString(&copy, s.src, true)) return false;
    delete[] * s.dst;
    *s.dst = copy;
  }
  return true;
}

void ReleaseText(char*& text) {
  delete[] text;
  text = nullptr;
}

// The APN, and whether a user name is set: a user name is authentication
// data, and heap addresses tell too much about the process.
void LogProfileCopy(const char* apn, const char* user) {
  __android_log_buf_print(LOG_ID_RADIO, ANDROID_LOG_DEBUG, kConvTag,
                          "CopyDataProfileInfo: apn=%s user=%s", apn ? apn : "",
                          TextUtils::IsEmpty(user) ? "(none)" : "(set)");
}

template <typename D>
bool CopyCredentials(D& dst, const char* apn, const char* user, const char* password) {
  if (!CopyTexts({{&dst.apn, apn}, {&dst.user, user}, {&dst.password, password}})) return false;
  LogProfileCopy(dst.apn, dst.user);
  return true;
}

template <typename D, typename S>
void CopyCommonScalars(D& dst, const S& src) {
  dst.profileId = src.profileId;
  dst.authType = src.authType;
  dst.type = src.type;
  dst.maxConnsTime = src.maxConnsTime;
  dst.maxConns = src.maxConns;
  dst.waitTime = src.waitTime;
}

// Between V1_5 and HAL 2.x profiles, which share their first 68 bytes.
template <typename D, typename S>
bool CopyFromV15Form(D& dst, const S& src) {
  if (!CopyCredentials(dst, src.apn, src.user, src.password)) return false;
  CopyCommonScalars(dst, src);
  dst.protocol = src.protocol;
  dst.roamingProtocol = src.roamingProtocol;
  dst.enabled = src.enabled;
  dst.supportedApnTypesBitmap = src.supportedApnTypesBitmap;
  dst.bearerBitmap = src.bearerBitmap;
  dst.mtuV4 = src.mtuV4;
  dst.mtuV6 = src.mtuV6;
  dst.preferred = src.preferred;
  dst.persistent = src.persistent;
  return true;
}

template <typename D>
bool CopyFromV14(D& dst, const RIL_DataProfileInfo_V1_4& src) {
  if (!CopyCredentials(dst, src.apn, src.user, src.password)) return false;
  CopyCommonScalars(dst, src);
  dst.protocol = src.protocol;
  dst.roamingProtocol = src.roamingProtocol;
  dst.enabled = src.enabled;
  dst.supportedApnTypesBitmap = src.supportedApnTypesBitmap;
  dst.bearerBitmap = src.bearerBitmap;
  dst.mtuV4 = src.mtu;
  dst.mtuV6 = src.mtu;
  dst.preferred = src.preferred;
  dst.persistent = src.persistent;
  return true;
}

// The legacy protocol texts, matched exactly; "PPP" and unknown texts are IP.
int ProtocolFromText(const char* text) {
  if (TextUtils::Equals(text, "IP")) return PDP_PROTOCOL_IP;
  if (TextUtils::Equals(text, "IPV6")) return PDP_PROTOCOL_IPV6;
  if (TextUtils::Equals(text, "IPV4V6")) return PDP_PROTOCOL_IPV4V6;
  if (TextUtils::Equals(text, "NON-IP")) return PDP_PROTOCOL_NON_IP;
  return PDP_PROTOCOL_IP;
}

template <typename D>
bool CopyFromLegacyV15(D& dst, const RIL_DataProfileInfo_v15& src) {
  if (!CopyCredentials(dst, src.apn, src.user, src.password)) return false;
  CopyCommonScalars(dst, src);
  dst.protocol = ProtocolFromText(src.protocol);
  dst.roamingProtocol = ProtocolFromText(src.roamingProtocol);
  dst.enabled = src.enabled != 0;
  dst.supportedApnTypesBitmap = src.supportedTypesBitmask;
  dst.bearerBitmap = src.bearerBitmask;
  dst.mtuV4 = src.mtu;
  dst.mtuV6 = src.mtu;
  dst.preferred = false;
  dst.persistent = true;
  return true;
}

template <typename P>
void ReleaseCredentials(P& info) {
  ReleaseText(info.apn);
  ReleaseText(info.user);
  ReleaseText(info.password);
}

// Each text followed by one blank, in a calloc'd buffer (the legacy response
// is released with free).
char* JoinWithBlanks(const std::string& joined) {
  char* out = static_cast<char*>(calloc(joined.size() + 1, 1));
  if (out != nullptr) memcpy(out, joined.data(), joined.size());
  return out;
}

char* JoinTexts(const std::vector<std::string>& texts) {
  std::string joined;
  for (const std::string& t : texts) {
    joined.append(t.c_str());
    joined += ' ';
  }
  return JoinWithBlanks(joined);
}

char* JoinAddresses(const std::vector<RIL_LinkAddress>& addresses) {
  std::string joined;
  for (const RIL_LinkAddress& a : addresses) {
    if (a.address != nullptr) joined.append(a.address);
    joined += ' ';
  }
  return JoinWithBlanks(joined);
}

void FreeAndClear(char*& text) {
  free(text);
  text = nullptr;
}

}  // namespace

bool RadioConvUtils::CopyDataProfileInfo(DataProfileInfoV2& dst, DataProfileInfoV2 const& src) {
  if (!CopyFromV15Form(dst, src)) return false;
  dst.alwaysOn = src.alwaysOn;
  return true;
}

bool RadioConvUtils::CopyDataProfileInfo(DataProfileInfoV2& dst,
                                         RIL_DataProfileInfo_V1_5 const& src) {
  return CopyFromV15Form(dst, src);
}

bool RadioConvUtils::CopyDataProfileInfo(DataProfileInfoV2& dst,
                                         RIL_DataProfileInfo_V1_4 const& src) {
  return CopyFromV14(dst, src);
}

bool RadioConvUtils::CopyDataProfileInfo(DataProfileInfoV2& dst,
                                         RIL_DataProfileInfo_v15 const& src) {
  return CopyFromLegacyV15(dst, src);
}

bool RadioConvUtils::CopyDataProfileInfo(RIL_DataProfileInfo_V1_5& dst,
                                         DataProfileInfoV2 const& src) {
  return CopyFromV15Form(dst, src);
}

bool RadioConvUtils::CopyDataProfileInfo(RIL_DataProfileInfo_V1_5& dst,
                                         RIL_DataProfileInfo_V1_5 const& src) {
  return CopyFromV15Form(dst, src);
}

bool RadioConvUtils::CopyDataProfileInfo(RIL_DataProfileInfo_V1_5& dst,
                                         RIL_DataProfileInfo_V1_4 const& src) {
  return CopyFromV14(dst, src);
}

bool RadioConvUtils::CopyDataProfileInfo(RIL_DataProfileInfo_V1_5& dst,
                                         RIL_DataProfileInfo_v15 const& src) {
  return CopyFromLegacyV15(dst, src);
}

bool RadioConvUtils::CopyDataProfileInfo(RIL_DataProfileInfo_v15& dst,
                                         RIL_DataProfileInfo_v15 const& src) {
  // Read every source text before the first release: src may be dst.
  if (!CopyTexts({{&dst.apn, src.apn},
                  {&dst.user, src.user},
                  {&dst.password, src.password},
                  {&dst.protocol, src.protocol},
                  {&dst.roamingProtocol, src.roamingProtocol},
                  {&dst.mvnoType, src.mvnoType},
                  {&dst.mvnoMatchData, src.mvnoMatchData}})) {
    return false;
  }
  LogProfileCopy(dst.apn, dst.user);
  CopyCommonScalars(dst, src);
  dst.enabled = src.enabled;
  dst.supportedTypesBitmask = src.supportedTypesBitmask;
  dst.bearerBitmask = src.bearerBitmask;
  dst.mtu = src.mtu;
  return true;
}

bool RadioConvUtils::CopyDataProfileInfo(RIL_DataProfileInfo_v15& dst,
                                         RIL_DataProfileInfo const& src) {
  if (!CopyTexts({{&dst.apn, src.apn},
                  {&dst.user, src.user},
                  {&dst.password, src.password},
                  {&dst.protocol, src.protocol}})) {
    return false;
  }
  LogProfileCopy(dst.apn, dst.user);
  CopyCommonScalars(dst, src);
  dst.enabled = src.enabled;
  ReleaseText(dst.roamingProtocol);
  dst.supportedTypesBitmask = 0;
  dst.bearerBitmask = 0;
  dst.mtu = 0;
  ReleaseText(dst.mvnoType);
  ReleaseText(dst.mvnoMatchData);
  return true;
}

void RadioConvUtils::FreeDataProfileInfo(RIL_DataProfileInfo_V1_4& info) {
  ReleaseCredentials(info);
}

void RadioConvUtils::FreeDataProfileInfo(RIL_DataProfileInfo_V1_5& info) {
  ReleaseCredentials(info);
}

void RadioConvUtils::FreeDataProfileInfo(DataProfileInfoV2& info) { ReleaseCredentials(info); }

void RadioConvUtils::FreeDataProfileInfo(RIL_DataProfileInfo_v15& info) {
  ReleaseCredentials(info);
  ReleaseText(info.protocol);
  ReleaseText(info.roamingProtocol);
  ReleaseText(info.mvnoType);
  ReleaseText(info.mvnoMatchData);
}

bool RadioConvUtils::CopyLinkAddress(RIL_LinkAddress& dst, RIL_LinkAddress const& src) {
  char* copy = nullptr;
  if (!TextUtils::DupString(&copy, src.address, true)) return false;
  dst.address = copy;
  dst.properties = src.properties;
  dst.deprecationTime = src.deprecationTime;
  dst.expirationTime = src.expirationTime;
  return true;
}

void RadioConvUtils::FreeLinkAddress(RIL_LinkAddress& addr) { ReleaseText(addr.address); }

void RadioConvUtils::convertSetupDataCallInfo(RIL_SetupDataCallInfo_V1_5& dst,
                                              RIL_SetupDataCallInfo_V1_4& src) {
  dst.accessNetwork = src.accessNetwork;
  dst.roamingAllowed = src.roamingAllowed;
  dst.reason = src.reason;
  dst.dnses = src.dnses;
  CopyDataProfileInfo(dst.dataProfileInfo, src.dataProfileInfo);
  if (dst.addresses != nullptr) {
    dst.addressCount = 1;
    dst.addresses[0].address = src.addresses;
  }
}

char const* RadioConvUtils::setProtocolType(PdpProtocolType type) {
  switch (type) {
    case PDP_PROTOCOL_IPV6:
      return "IPV6";
    case PDP_PROTOCOL_IPV4V6:
      return "IPV4V6";
    case PDP_PROTOCOL_PPP:
      return "PPP";
    case PDP_PROTOCOL_NON_IP:
      return "NON-IP";
    default:
      return "IP";
  }
}

void RadioConvUtils::convertSetupDataCallInfo(RIL_Data_Call_Response_v11* dst,
                                              RIL_SetupDataCallResult_V1_6* src) {
  if (dst == nullptr || src == nullptr) {
    __android_log_buf_print(LOG_ID_RADIO, ANDROID_LOG_DEBUG, kConvTag, "invalid input");
    return;
  }
  dst->status = src->cause;
  // The legacy response has 32 bits for the retry time.
  dst->suggestedRetryTime = static_cast<int>(static_cast<uint32_t>(src->suggestedRetryTime));
  dst->cid = src->cid;
  dst->active = src->active;
  dst->type = const_cast<char*>(setProtocolType(static_cast<PdpProtocolType>(src->type)));
  dst->ifname = src->ifname;
  dst->mtu = src->mtuV4;
  dst->addresses = JoinAddresses(src->addresses);
  dst->dnses = JoinTexts(src->dnses);
  dst->gateways = JoinTexts(src->gateways);
  dst->pcscf = JoinTexts(src->pcscf);
}

void RadioConvUtils::convertDataCallInfo(RIL_Data_Call_Response_v11* dst, void* src, int count) {
  if (count < 1) return;
  if (dst == nullptr || src == nullptr) {
    __android_log_buf_print(LOG_ID_RADIO, ANDROID_LOG_DEBUG, kConvTag, "invalid input");
    return;
  }
  RIL_SetupDataCallResult_V1_6* results = static_cast<RIL_SetupDataCallResult_V1_6*>(src);
  for (int i = 0; i < count; ++i) convertSetupDataCallInfo(&dst[i], &results[i]);
}

void RadioConvUtils::freeIPAddrInfo(RIL_Data_Call_Response_v11& rsp) {
  FreeAndClear(rsp.addresses);
  FreeAndClear(rsp.dnses);
  FreeAndClear(rsp.pcscf);
  FreeAndClear(rsp.gateways);
}

// ---- end of packet data

// (The radio network conversions follow; the two halves are kept apart so
// that each can change without touching the other.)

// ---- Radio network: tables, cell structures, registration, signal, channels

// ---- end of radio network
