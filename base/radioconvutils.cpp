/*
 * Converts radio records between the layouts of several HAL versions: first packet data, then
 * cells, signal, registration and channels. Shared templates copy the fields that several versions
 * have in common, and the public overloads choose the types; for cells and registration, the cell
 * type or radio technology decides which union member is touched. Profile texts are new[] arrays
 * owned by the destination, while the joined texts of a legacy data call response are calloc'd and
 * released by freeIPAddrInfo. Nothing is remembered between calls. Many conversions leave
 * destination fields without a source value unwritten, so destinations should be initialised
 * first.
 */
#include "radioconvutils.h"

#include <log/log.h>
#include <telephony/librilutils.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "celldata.h"
#include "internal/copy.h"
#include "internal/radiotech.h"
#include "networkutils.h"
#include "textutils.h"

// ---- Packet data: data profiles, setup-data-call information, data call results

namespace {

using DataProfileInfoV2 = android::hardware::radio::impl::data::V2_0::RIL_DataProfileInfo;

// Tag of all the log lines written here, which go to the radio log buffer.
const char kConvTag[] = "RadioConvUtils";

// One owned text of a destination and the source text it is copied from.
struct TextSlot {
  // The address of the destination's pointer, because CopyTexts both releases the old array and
  // stores the new one through it.
  char** dst;
  // Borrowed and possibly null. It may be the very array that *dst points to when a profile is
  // copied onto itself.
  const char* src;
};

// Duplicates each source text (null becomes an owned empty text) and puts
// it in place of the destination's, which is released. Copying before
// releasing keeps a profile copied onto itself intact. On failure the
// slots done so far stay with the destination and the rest are untouched.
bool CopyTexts(std::initializer_list<TextSlot> slots) {
  // Slots are committed one by one. If the second of three fails, the first already holds its new
  // text while the second and third keep their old ones, so each pointer can still be released
  // normally.
  for (const TextSlot& s : slots) {
    char* copy = nullptr;
    if (!TextUtils::DupString(&copy, s.src, true)) return false;
    // The old pointer has to be null or come from new[]. A destination must therefore be
    // initialised before its first copy, or an indeterminate pointer would be released here.
    delete[] * s.dst;
    *s.dst = copy;
  }
  return true;
}

// A line put together in a buffer of liblog's own line limit (1023
// characters and the terminator), cut there as a formatted line would be.
class LogText {
 public:
  // Makes c_str() a valid empty text before the first Add.
  LogText() { text_[0] = '\0'; }
  // Appends n bytes, cut to the room left. length_ never exceeds kMax, so the subtraction cannot
  // wrap, and the last byte of text_ stays free for the terminator. With length_ at 1020 and n at
  // 10, three bytes are copied and length_ becomes 1023; later calls then add nothing.
  LogText& Add(const char* text, size_t n) {
    if (n > kMax - length_) n = kMax - length_;
    memcpy(text_ + length_, text, n);
    length_ += n;
    text_[length_] = '\0';
    return *this;
  }
  // For string literals, whose N counts the terminator: " user=(set)" has N 12 and adds 11
  // characters. A partly filled char buffer does not belong here, since its bytes after the NUL
  // would be added too.
  template <size_t N>
  LogText& Add(const char (&text)[N]) {
    return Add(text, N - 1);
  }
  const char* c_str() const { return text_; }

 private:
  static const size_t kMax = 1023;
  char text_[kMax + 1];
  size_t length_ = 0;
};

// The APN, and whether a user name is set: a user name is authentication
// data, and heap addresses tell too much about the process. Every profile
// copied writes this line, so it is put together rather than formatted.
void LogProfileCopy(const char* apn, const char* user) {
  // The fixed prefix takes 25 characters, so an APN of 998 or more fills the line and the user
  // part is cut away.
  LogText line;
  line.Add("CopyDataProfileInfo: apn=");
  // A null APN leaves the field blank; any other must be terminated, since strlen measures it.
  if (apn != nullptr) line.Add(apn, strlen(apn));
  // Tests for emptiness and not just for null, because CopyTexts has already turned a null user
  // name into an owned empty text.
  if (TextUtils::IsEmpty(user)) {
    line.Add(" user=(none)");
  } else {
    line.Add(" user=(set)");
  }
  __android_log_buf_write(LOG_ID_RADIO, ANDROID_LOG_DEBUG, kConvTag, line.c_str());
}

// The texts are the one part of a profile copy that can fail, so the callers run this first and
// leave the scalar fields alone when it returns false.
template <typename D>
bool CopyCredentials(D& dst, const char* apn, const char* user, const char* password) {
  if (!CopyTexts({{&dst.apn, apn}, {&dst.user, user}, {&dst.password, password}})) return false;
  // Reads the new texts in dst, not the parameters: when a profile is copied onto itself, apn and
  // user point to arrays that CopyTexts has just released.
  LogProfileCopy(dst.apn, dst.user);
  return true;
}

// The six scalars that all the profile layouts converted here have under the same names. It runs
// after the texts have been copied and cannot fail.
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
  // On false the scalars below still describe the old profile, though some of the texts may
  // already be the new ones, so the destination should not be used as a complete profile.
  if (!CopyCredentials(dst, src.apn, src.user, src.password)) return false;
  CopyCommonScalars(dst, src);
  dst.protocol = src.protocol;
  dst.roamingProtocol = src.roamingProtocol;
  dst.enabled = src.enabled;
  dst.supportedApnTypesBitmap = src.supportedApnTypesBitmap;
  dst.bearerBitmap = src.bearerBitmap;
  dst.mtuV4 = src.mtuV4;
  dst.mtuV6 = src.mtuV6;
  // alwaysOn is not part of this shared form; the overload with a HAL 2.x profile on both sides
  // copies it afterwards.
  dst.preferred = src.preferred;
  dst.persistent = src.persistent;
  return true;
}

// Serves both the V1_5 and the HAL 2.x destination. It differs from CopyFromV15Form in the MTU, of
// which a V1_4 source gives one value.
template <typename D>
bool CopyFromV14(D& dst, const RIL_DataProfileInfo_V1_4& src) {
  if (!CopyCredentials(dst, src.apn, src.user, src.password)) return false;
  CopyCommonScalars(dst, src);
  dst.protocol = src.protocol;
  dst.roamingProtocol = src.roamingProtocol;
  dst.enabled = src.enabled;
  dst.supportedApnTypesBitmap = src.supportedApnTypesBitmap;
  dst.bearerBitmap = src.bearerBitmap;
  // The single MTU stands for both IP versions: 1500 gives mtuV4 1500 and mtuV6 1500.
  dst.mtuV4 = src.mtu;
  dst.mtuV6 = src.mtu;
  dst.preferred = src.preferred;
  dst.persistent = src.persistent;
  return true;
}

// The legacy protocol texts, matched exactly; "PPP" and unknown texts are IP.
int ProtocolFromText(const char* text) {
  // The reverse of setProtocolType except for PPP: that method turns PDP_PROTOCOL_PPP into "PPP",
  // which comes back from here as PDP_PROTOCOL_IP.
  if (TextUtils::Equals(text, "IP")) return PDP_PROTOCOL_IP;
  if (TextUtils::Equals(text, "IPV6")) return PDP_PROTOCOL_IPV6;
  if (TextUtils::Equals(text, "IPV4V6")) return PDP_PROTOCOL_IPV4V6;
  if (TextUtils::Equals(text, "NON-IP")) return PDP_PROTOCOL_NON_IP;
  return PDP_PROTOCOL_IP;
}

// Brings a legacy profile into either newer layout: protocol texts become protocol values, the
// bitmask fields change their names and the single MTU is used twice.
template <typename D>
bool CopyFromLegacyV15(D& dst, const RIL_DataProfileInfo_v15& src) {
  if (!CopyCredentials(dst, src.apn, src.user, src.password)) return false;
  CopyCommonScalars(dst, src);
  dst.protocol = ProtocolFromText(src.protocol);
  dst.roamingProtocol = ProtocolFromText(src.roamingProtocol);
  // Any nonzero legacy value counts as enabled, so 2 and -1 both become true.
  dst.enabled = src.enabled != 0;
  dst.supportedApnTypesBitmap = src.supportedTypesBitmask;
  dst.bearerBitmap = src.bearerBitmask;
  dst.mtuV4 = src.mtu;
  dst.mtuV6 = src.mtu;
  // Fixed values, written so that a reused destination does not keep the flags of the profile it
  // held before.
  dst.preferred = false;
  dst.persistent = true;
  return true;
}

// The three owned texts that all the profile layouts freed here share. The newer layouts hold
// their protocols as values, so nothing else needs releasing there; the legacy overload releases
// its further texts itself.
template <typename P>
void ReleaseCredentials(P& info) {
  ril::ReleaseArray(info.apn);
  ril::ReleaseArray(info.user);
  ril::ReleaseArray(info.password);
}

// Each text followed by one blank, in a calloc'd buffer (the legacy response
// is released with free).
char* JoinWithBlanks(const std::string& joined) {
  return ril::CallocTerminated(joined.data(), joined.size());
}

// The texts "a" and "b" give "a b ", with the blank after the last one kept. An empty list gives
// an empty joined text.
char* JoinTexts(const std::vector<std::string>& texts) {
  std::string joined;
  for (const std::string& t : texts) {
    // Appending c_str() stops at the first NUL. Appending the whole string could put a NUL in the
    // middle of the result and hide the texts after it from a reader of the C string.
    joined.append(t.c_str());
    joined += ' ';
  }
  return JoinWithBlanks(joined);
}

// The same form as JoinTexts for link addresses. Their properties and lifetimes are dropped, since
// the legacy response takes the address texts alone.
char* JoinAddresses(const std::vector<RIL_LinkAddress>& addresses) {
  std::string joined;
  for (const RIL_LinkAddress& a : addresses) {
    // A null address still adds its blank, so the result has as many separators as there are
    // entries.
    if (a.address != nullptr) joined.append(a.address);
    joined += ' ';
  }
  return JoinWithBlanks(joined);
}

// For calloc'd texts, not for the new[] arrays of the profiles. Clearing the pointer makes a
// second release do nothing, as free accepts null.
void FreeAndClear(char*& text) {
  free(text);
  text = nullptr;
}

}  // namespace

// The one overload that also copies alwaysOn, as both sides are HAL 2.x profiles. A failed text
// copy returns before it, so alwaysOn then keeps its old value.
bool RadioConvUtils::CopyDataProfileInfo(DataProfileInfoV2& dst, DataProfileInfoV2 const& src) {
  if (!CopyFromV15Form(dst, src)) return false;
  dst.alwaysOn = src.alwaysOn;
  return true;
}

// dst.alwaysOn is not written and keeps the value it had before the call. The same holds for the
// V1_4 and legacy sources below.
bool RadioConvUtils::CopyDataProfileInfo(DataProfileInfoV2& dst,
                                         RIL_DataProfileInfo_V1_5 const& src) {
  return CopyFromV15Form(dst, src);
}

bool RadioConvUtils::CopyDataProfileInfo(DataProfileInfoV2& dst,
                                         RIL_DataProfileInfo_V1_4 const& src) {
  return CopyFromV14(dst, src);
}

// The protocol texts are turned into values, and a text that is not recognised becomes IP without
// making the copy fail.
bool RadioConvUtils::CopyDataProfileInfo(DataProfileInfoV2& dst,
                                         RIL_DataProfileInfo_v15 const& src) {
  return CopyFromLegacyV15(dst, src);
}

// The source's alwaysOn is dropped; the remaining fields carry over one to one.
bool RadioConvUtils::CopyDataProfileInfo(RIL_DataProfileInfo_V1_5& dst,
                                         DataProfileInfoV2 const& src) {
  return CopyFromV15Form(dst, src);
}

// src may be dst, because each text is duplicated before the old one is released.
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

// Both sides are legacy profiles, so the protocols stay texts and seven arrays are duplicated
// instead of three. FreeDataProfileInfo for this layout has to release the same seven.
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
  // Takes the texts from dst, because those of src are already released when src is dst.
  LogProfileCopy(dst.apn, dst.user);
  CopyCommonScalars(dst, src);
  dst.enabled = src.enabled;
  dst.supportedTypesBitmask = src.supportedTypesBitmask;
  dst.bearerBitmask = src.bearerBitmask;
  dst.mtu = src.mtu;
  return true;
}

// The source supplies four texts. The destination's remaining texts are released and its bitmasks
// and MTU set to 0, so that a reused destination does not mix two profiles.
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
  // Released only after all the copies succeeded; on the failure path above, the roaming protocol
  // and the MVNO texts stay as they were.
  ril::ReleaseArray(dst.roamingProtocol);
  dst.supportedTypesBitmask = 0;
  dst.bearerBitmask = 0;
  dst.mtu = 0;
  ril::ReleaseArray(dst.mvnoType);
  ril::ReleaseArray(dst.mvnoMatchData);
  return true;
}

// Releases the texts inside the profile but not the profile itself, which stays with the caller.
// The other overloads do the same.
void RadioConvUtils::FreeDataProfileInfo(RIL_DataProfileInfo_V1_4& info) {
  ReleaseCredentials(info);
}

void RadioConvUtils::FreeDataProfileInfo(RIL_DataProfileInfo_V1_5& info) {
  ReleaseCredentials(info);
}

void RadioConvUtils::FreeDataProfileInfo(DataProfileInfoV2& info) { ReleaseCredentials(info); }

// Releases the seven texts that the legacy copy duplicates. A text added to that copy must be
// added here too, or it would leak.
void RadioConvUtils::FreeDataProfileInfo(RIL_DataProfileInfo_v15& info) {
  ReleaseCredentials(info);
  ril::ReleaseArray(info.protocol);
  ril::ReleaseArray(info.roamingProtocol);
  ril::ReleaseArray(info.mvnoType);
  ril::ReleaseArray(info.mvnoMatchData);
}

// Expects a destination that owns no address yet: unlike the profile copies, this one does not
// release the old pointer. A null source address becomes an owned empty text, and on failure dst
// is left untouched.
bool RadioConvUtils::CopyLinkAddress(RIL_LinkAddress& dst, RIL_LinkAddress const& src) {
  char* copy = nullptr;
  if (!TextUtils::DupString(&copy, src.address, true)) return false;
  dst.address = copy;
  dst.properties = src.properties;
  dst.deprecationTime = src.deprecationTime;
  dst.expirationTime = src.expirationTime;
  return true;
}

// The counterpart of CopyLinkAddress; it must not be used on an entry whose address was merely
// borrowed.
void RadioConvUtils::FreeLinkAddress(RIL_LinkAddress& addr) { ril::ReleaseArray(addr.address); }

// Turns the single address text of the 1.4 request into the first entry of the 1.5 address array.
// The caller provides that array.
void RadioConvUtils::convertSetupDataCallInfo(RIL_SetupDataCallInfo_V1_5& dst,
                                              RIL_SetupDataCallInfo_V1_4& src) {
  dst.accessNetwork = src.accessNetwork;
  dst.roamingAllowed = src.roamingAllowed;
  dst.reason = src.reason;
  dst.dnses = src.dnses;
  CopyDataProfileInfo(dst.dataProfileInfo, src.dataProfileInfo);
  // Without an array there is nowhere to put the address, and addressCount then keeps its earlier
  // value.
  if (dst.addresses != nullptr) {
    dst.addressCount = 1;
    // The pointer is passed on, not duplicated, so both requests refer to one text and just one of
    // them may release it. The entry's properties and lifetimes are not written.
    dst.addresses[0].address = src.addresses;
  }
}

// Returns string literals, which live as long as the program and must be neither freed nor written
// to.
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
    // Covers PDP_PROTOCOL_IP and any value that is not listed, so the result is never null.
    default:
      return "IP";
  }
}

// Fills a legacy response whose texts have mixed ownership: the four joined lists belong to dst,
// the type is a literal and the interface name is borrowed from src. freeIPAddrInfo releases just
// the four lists.
void RadioConvUtils::convertSetupDataCallInfo(RIL_Data_Call_Response_v11* dst,
                                              RIL_SetupDataCallResult_V1_6* src) {
  if (dst == nullptr || src == nullptr) {
    __android_log_buf_print(LOG_ID_RADIO, ANDROID_LOG_DEBUG, kConvTag, "invalid input");
    return;
  }
  // The fail cause takes the place of the legacy status field.
  dst->status = src->cause;
  // The legacy response has 32 bits for the retry time.
  dst->suggestedRetryTime = static_cast<int>(static_cast<uint32_t>(src->suggestedRetryTime));
  dst->cid = src->cid;
  dst->active = src->active;
  // The cast is needed because the legacy field is a plain char*. The text is still a literal,
  // which is why freeIPAddrInfo does not touch it.
  dst->type = const_cast<char*>(setProtocolType(static_cast<PdpProtocolType>(src->type)));
  // Shares the text of src, so src must stay alive for as long as dst->ifname is read.
  dst->ifname = src->ifname;
  // The legacy response takes one MTU, the IPv4 one; the IPv6 value is not carried over.
  dst->mtu = src->mtuV4;
  // These four assignments overwrite the old pointers without releasing them, so a response that
  // is filled again must go through freeIPAddrInfo first.
  dst->addresses = JoinAddresses(src->addresses);
  dst->dnses = JoinTexts(src->dnses);
  dst->gateways = JoinTexts(src->gateways);
  dst->pcscf = JoinTexts(src->pcscf);
}

// src must point to count consecutive RIL_SetupDataCallResult_V1_6 records, and dst must have room
// for as many responses. The void pointer means that the compiler cannot check this.
void RadioConvUtils::convertDataCallInfo(RIL_Data_Call_Response_v11* dst, void* src, int count) {
  // Tested before the pointers, so an empty list with null arrays returns without logging "invalid
  // input".
  if (count < 1) return;
  if (dst == nullptr || src == nullptr) {
    __android_log_buf_print(LOG_ID_RADIO, ANDROID_LOG_DEBUG, kConvTag, "invalid input");
    return;
  }
  RIL_SetupDataCallResult_V1_6* results = static_cast<RIL_SetupDataCallResult_V1_6*>(src);
  for (int i = 0; i < count; ++i) convertSetupDataCallInfo(&dst[i], &results[i]);
}

// Releases what the joins allocated and leaves type and ifname alone, as the response does not own
// them. A second call does nothing, because the pointers are null by then.
void RadioConvUtils::freeIPAddrInfo(RIL_Data_Call_Response_v11& rsp) {
  FreeAndClear(rsp.addresses);
  FreeAndClear(rsp.dnses);
  FreeAndClear(rsp.pcscf);
  FreeAndClear(rsp.gateways);
}

// ---- Radio network: tables, cell structures, registration, signal, channels

namespace {

using ril::cell::ClampCount;

// Copies by name, so the two structs may be of different versions; whatever else the source holds
// is dropped.
template <typename Out, typename In>
void CopyLteSignalSix(Out& out, const In& in) {
  out.signalStrength = in.signalStrength;
  out.rsrp = in.rsrp;
  out.rsrq = in.rsrq;
  out.rssnr = in.rssnr;
  out.cqi = in.cqi;
  out.timingAdvance = in.timingAdvance;
}

// The NR counterpart. For 1.4 and 1.5 destinations this is the whole signal, so the CQI table
// index and report are lost there.
template <typename Out, typename In>
void CopyNrSignalSix(Out& out, const In& in) {
  out.ssRsrp = in.ssRsrp;
  out.ssRsrq = in.ssRsrq;
  out.ssSinr = in.ssSinr;
  out.csiRsrp = in.csiRsrp;
  out.csiRsrq = in.csiRsrq;
  out.csiSinr = in.csiSinr;
}

// Seven values, the held count and that many report entries.
template <typename Out, typename In>
void CopyNrSignalWithReport(Out& out, const In& in) {
  CopyNrSignalSix(out, in);
  out.csiCqiTableIndex = in.csiCqiTableIndex;
  // The bound is the size of the report array, so a larger count from the source cannot carry the
  // loop past either array. Entries of out from n on are not written.
  int n = ClampCount(in.csiCqiReportNumber, RIL_MAX_CSI_CQI_REPORT);
  out.csiCqiReportNumber = n;
  for (int i = 0; i < n; ++i) out.csiCqiReport[i] = in.csiCqiReport[i];
}

// A PLMN is three MCC digits and two or three MNC digits, so at most six characters are read, even
// from an unterminated source. The seventh byte stays 0 from the memset: "00101" copies five
// characters and leaves two zero bytes.
template <typename In>
void CopyPlmn(char (&out)[7], const In& in) {
  memset(out, 0, sizeof(out));
  size_t n = strnlen(in.registeredPlmn, 6);
  memcpy(out, in.registeredPlmn, n);
}

// The fields every registration result has in common, and the PLMN.
template <typename Out, typename In>
void CopyRegCommon(Out& out, const In& in) {
  out.regState = in.regState;
  out.rat = in.rat;
  out.reasonForDenial = in.reasonForDenial;
  out.cellIdentity = in.cellIdentity;
  CopyPlmn(out.registeredPlmn, in);
}

// The 1.5 cell information of a 1.6 or 2.1 one; the two share their layout.
template <typename In>
void CellInfoV15From(RIL_CellInfo_V1_5& out, const In& in) {
  // Works on the union member named by cellInfoType. GSM, CDMA, WCDMA and TD-SCDMA are assigned
  // whole, while LTE and NR have a richer signal in the source and are cut down to six values.
  out.cellInfoType = in.cellInfoType;
  out.registered = in.registered;
  out.timeStampType = in.timeStampType;
  out.connectionStatus = in.connectionStatus;
  // The time of the conversion, not a value from the source, so converting one record twice gives
  // two different time stamps.
  out.timeStamp = ril_nano_time();
  switch (in.cellInfoType) {
    case RIL_CELL_INFO_TYPE_GSM:
      out.CellInfo.gsm = in.CellInfo.gsm;
      break;
    case RIL_CELL_INFO_TYPE_CDMA:
      out.CellInfo.cdma = in.CellInfo.cdma;
      break;
    case RIL_CELL_INFO_TYPE_LTE:
      out.CellInfo.lte.cellIdentityLte = in.CellInfo.lte.cellIdentityLte;
      CopyLteSignalSix(out.CellInfo.lte.signalStrengthLte, in.CellInfo.lte.signalStrengthLte);
      out.CellInfo.lte.isEndcAvailable = in.CellInfo.lte.isEndcAvailable;
      break;
    case RIL_CELL_INFO_TYPE_WCDMA:
      out.CellInfo.wcdma = in.CellInfo.wcdma;
      break;
    case RIL_CELL_INFO_TYPE_TD_SCDMA:
      out.CellInfo.tdscdma = in.CellInfo.tdscdma;
      break;
    case RIL_CELL_INFO_TYPE_NR:
      out.CellInfo.nr.cellIdentityNr = in.CellInfo.nr.cellIdentityNr;
      CopyNrSignalSix(out.CellInfo.nr.signalStrengthNr, in.CellInfo.nr.signalStrengthNr);
      break;
    // An unknown type still has its header copied, but the union keeps what it held before.
    default:
      break;
  }
}

// The legacy union member of types 1-5 from a 1.2 or 1.4 cell information.
template <typename In>
bool FillLegacyMember(RIL_CellInfo_v12& out, const In& in) {
  // Returns whether a member was written. NR and unknown types give false and leave the union
  // alone, so a caller that passes the record on has to clear it beforehand. The overloads pick
  // the converter for a 1.2 or a 1.4 source.
  switch (in.cellInfoType) {
    case RIL_CELL_INFO_TYPE_GSM:
      RadioConvUtils::convertCellInfoGsm(out.CellInfo.gsm, in.CellInfo.gsm);
      return true;
    case RIL_CELL_INFO_TYPE_CDMA:
      RadioConvUtils::convertCellInfoCdma(out.CellInfo.cdma, in.CellInfo.cdma);
      return true;
    case RIL_CELL_INFO_TYPE_LTE:
      RadioConvUtils::convertCellInfoLte(out.CellInfo.lte, in.CellInfo.lte);
      return true;
    case RIL_CELL_INFO_TYPE_WCDMA:
      RadioConvUtils::convertCellInfoWcdma(out.CellInfo.wcdma, in.CellInfo.wcdma);
      return true;
    case RIL_CELL_INFO_TYPE_TD_SCDMA:
      RadioConvUtils::convertCellInfoTdscdma(out.CellInfo.tdscdma, in.CellInfo.tdscdma);
      return true;
    default:
      return false;
  }
}

// Copies the source's own time stamp, unlike CellInfoV15From. connectionStatus is not among these
// fields, so a 1.2 destination keeps its earlier value.
template <typename Out, typename In>
void CopyCellInfoHeader(Out& out, const In& in) {
  out.cellInfoType = in.cellInfoType;
  out.registered = in.registered;
  out.timeStampType = in.timeStampType;
  out.timeStamp = in.timeStamp;
}

// The 1.2 union member of a 1.4 cell information; NR has none.
void FillV12Member(RIL_CellInfo_V1_2& out, const RIL_CellInfo_V1_4& in) {
  // LTE alone needs a converter here, as its 1.4 form also has isEndcAvailable; the other members
  // are assigned whole. For NR and unknown types the union is not written.
  switch (in.cellInfoType) {
    case RIL_CELL_INFO_TYPE_GSM:
      out.CellInfo.gsm = in.CellInfo.gsm;
      break;
    case RIL_CELL_INFO_TYPE_CDMA:
      out.CellInfo.cdma = in.CellInfo.cdma;
      break;
    case RIL_CELL_INFO_TYPE_LTE:
      RadioConvUtils::convertCellInfoLte(out.CellInfo.lte, in.CellInfo.lte);
      break;
    case RIL_CELL_INFO_TYPE_WCDMA:
      out.CellInfo.wcdma = in.CellInfo.wcdma;
      break;
    case RIL_CELL_INFO_TYPE_TD_SCDMA:
      out.CellInfo.tdscdma = in.CellInfo.tdscdma;
      break;
    default:
      break;
  }
}

template <typename In>
void SignalV10From(RIL_SignalStrength_v10& out, const In& in) {
  // The WCDMA values when they are valid (0-31, 0-7; 3GPP TS 27.007 §8.5),
  // else the GSM ones.
  out.GW_SignalStrength.signalStrength = static_cast<unsigned int>(in.wcdma.signalStrength) < 32u
                                             ? in.wcdma.signalStrength
                                             : in.gsm.signalStrength;
  // Chosen separately from the strength, so the two values may come from different technologies.
  // The unsigned cast turns negatives into huge numbers: a WCDMA value of 99 or -1 fails the test
  // and the GSM one is used, while 7 is kept.
  out.GW_SignalStrength.bitErrorRate = static_cast<unsigned int>(in.wcdma.bitErrorRate) < 8u
                                           ? in.wcdma.bitErrorRate
                                           : in.gsm.bitErrorRate;
  out.CDMA_SignalStrength = in.cdma;
  out.EVDO_SignalStrength = in.evdo;
  out.LTE_SignalStrength = in.lte;
  // The legacy form takes just the RSCP of the TD-SCDMA signal.
  out.TD_SCDMA_SignalStrength.rscp = in.tdscdma.rscp;
}

// Serves the 1.6 and 2.1 sources. LTE and NR lose what goes beyond their six values, and the other
// technologies are assigned whole.
template <typename In>
void SignalV14From(RIL_SignalStrength_V1_4& out, const In& in) {
  out.gsm = in.gsm;
  out.cdma = in.cdma;
  out.evdo = in.evdo;
  CopyLteSignalSix(out.lte, in.lte);
  out.tdscdma = in.tdscdma;
  out.wcdma = in.wcdma;
  CopyNrSignalSix(out.nr, in.nr);
}

// The fields that every version of a cell identity of one technology has;
// the legacy forms have no others.
template <typename Out, typename In>
void CopyGsmIdentityFields(Out& out, const In& in) {
  out.mcc = in.mcc;
  out.mnc = in.mnc;
  out.lac = in.lac;
  out.cid = in.cid;
  out.arfcn = in.arfcn;
  out.bsic = in.bsic;
}

template <typename Out, typename In>
void CopyWcdmaIdentityFields(Out& out, const In& in) {
  out.mcc = in.mcc;
  out.mnc = in.mnc;
  out.lac = in.lac;
  out.cid = in.cid;
  out.psc = in.psc;
  out.uarfcn = in.uarfcn;
}

// uarfcn is not among the shared fields; the 1.2 overload adds it after this call.
template <typename Out, typename In>
void CopyTdscdmaIdentityFields(Out& out, const In& in) {
  out.mcc = in.mcc;
  out.mnc = in.mnc;
  out.lac = in.lac;
  out.cid = in.cid;
  out.cpid = in.cpid;
}

// The bandwidth and the operator names are left to the 1.2 overload.
template <typename Out, typename In>
void CopyLteIdentityFields(Out& out, const In& in) {
  out.mcc = in.mcc;
  out.mnc = in.mnc;
  out.ci = in.ci;
  out.pci = in.pci;
  out.tac = in.tac;
  out.earfcn = in.earfcn;
}

// The legacy identity of types 1-5 from a 1.2 or 1.5 one; any other type
// writes the type alone.
template <typename In>
void LegacyIdentityFrom(RIL_CellIdentity_v16& out, const In& in) {
  out.cellInfoType = in.cellInfoType;
  // The overloads select the converter for a 1.2 or 1.5 member. CDMA uses the same struct in both
  // versions, so one converter serves the two.
  switch (in.cellInfoType) {
    case RIL_CELL_INFO_TYPE_GSM:
      RadioConvUtils::convertCellIdentityGsm(out.cellIdentityGsm, in.cellIdentityGsm);
      break;
    case RIL_CELL_INFO_TYPE_CDMA:
      RadioConvUtils::convertCellIdentityCdma(out.cellIdentityCdma, in.cellIdentityCdma);
      break;
    case RIL_CELL_INFO_TYPE_LTE:
      RadioConvUtils::convertCellIdentityLte(out.cellIdentityLte, in.cellIdentityLte);
      break;
    case RIL_CELL_INFO_TYPE_WCDMA:
      RadioConvUtils::convertCellIdentityWcdma(out.cellIdentityWcdma, in.cellIdentityWcdma);
      break;
    case RIL_CELL_INFO_TYPE_TD_SCDMA:
      RadioConvUtils::convertCellIdentityTdscdma(out.cellIdentityTdscdma, in.cellIdentityTdscdma);
      break;
    default:
      break;
  }
}

}  // namespace

namespace net_v2_1 = android::hardware::radio::impl::network::V2_1;

// -- Tables (getCellInfoTypeRadioTechnology sits beside the radio
// technology table in networkutils.cpp)

int RadioConvUtils::getRadioTechnologyToAccessNetworkType(int rat) {
  // Forwards to NetworkUtils so that the mapping is kept in one place.
  return NetworkUtils::getRadioTechnologyToAccessNetworkType(rat);
}

bool RadioConvUtils::isServiceTypeCfQuery(RIL_SsServiceType service, RIL_SsRequestType request) {
  // True for an interrogation of a call forwarding service. The range test depends on those
  // services being consecutive in the enum, with SS_CFU first and SS_CF_ALL_CONDITIONAL last, both
  // included.
  return request == SS_INTERROGATION && service >= SS_CFU && service <= SS_CF_ALL_CONDITIONAL;
}

// -- Operator names and cell identities

void RadioConvUtils::fillOperatorName(RIL_CellIdentityOperatorNames& out,
                                      const RIL_CellIdentityOperatorNames& in) {
  // Clearing first supplies the terminators, but it also means that in must not be the same object
  // as out: the names would be gone before they were read.
  memset(&out, 0, sizeof(out));
  // The modem's names need not be terminated: copy bounded, keep the NUL.
  memcpy(out.alphaLong, in.alphaLong, strnlen(in.alphaLong, sizeof(out.alphaLong) - 1));
  memcpy(out.alphaShort, in.alphaShort, strnlen(in.alphaShort, sizeof(out.alphaShort) - 1));
}

// The names are assigned whole, so unlike in fillOperatorName a missing terminator in the source
// stays missing in the result.
void RadioConvUtils::convertCellIdentityGsm(RIL_CellIdentityGsm_V1_2& out,
                                            const RIL_CellIdentityGsm_V1_5& in) {
  CopyGsmIdentityFields(out, in);
  out.operatorNames = in.operatorNames;
}

// The legacy form has no operator names, so the shared fields are the entire conversion. The
// legacy WCDMA and LTE overloads follow the same pattern.
void RadioConvUtils::convertCellIdentityGsm(RIL_CellIdentityGsm_v12& out,
                                            const RIL_CellIdentityGsm_V1_5& in) {
  CopyGsmIdentityFields(out, in);
}

void RadioConvUtils::convertCellIdentityGsm(RIL_CellIdentityGsm_v12& out,
                                            const RIL_CellIdentityGsm_V1_2& in) {
  CopyGsmIdentityFields(out, in);
}

// Leaves out the operator names. It also serves 1.5 identities, which hold this same 1.2 struct
// for CDMA.
void RadioConvUtils::convertCellIdentityCdma(RIL_CellIdentityCdma& out,
                                             const RIL_CellIdentityCdma_V1_2& in) {
  out.networkId = in.networkId;
  out.systemId = in.systemId;
  out.basestationId = in.basestationId;
  out.longitude = in.longitude;
  out.latitude = in.latitude;
}

void RadioConvUtils::convertCellIdentityWcdma(RIL_CellIdentityWcdma_V1_2& out,
                                              const RIL_CellIdentityWcdma_V1_5& in) {
  CopyWcdmaIdentityFields(out, in);
  out.operatorNames = in.operatorNames;
}

void RadioConvUtils::convertCellIdentityWcdma(RIL_CellIdentityWcdma_v12& out,
                                              const RIL_CellIdentityWcdma_V1_5& in) {
  CopyWcdmaIdentityFields(out, in);
}

void RadioConvUtils::convertCellIdentityWcdma(RIL_CellIdentityWcdma_v12& out,
                                              const RIL_CellIdentityWcdma_V1_2& in) {
  CopyWcdmaIdentityFields(out, in);
}

void RadioConvUtils::convertCellIdentityTdscdma(RIL_CellIdentityTdscdma_V1_2& out,
                                                const RIL_CellIdentityTdscdma_V1_5& in) {
  CopyTdscdmaIdentityFields(out, in);
  // Added here because the legacy TD-SCDMA identity, which shares the helper above, has no such
  // field.
  out.uarfcn = in.uarfcn;
  out.operatorNames = in.operatorNames;
}

void RadioConvUtils::convertCellIdentityTdscdma(RIL_CellIdentityTdscdma& out,
                                                const RIL_CellIdentityTdscdma_V1_5& in) {
  CopyTdscdmaIdentityFields(out, in);
}

void RadioConvUtils::convertCellIdentityTdscdma(RIL_CellIdentityTdscdma& out,
                                                const RIL_CellIdentityTdscdma_V1_2& in) {
  CopyTdscdmaIdentityFields(out, in);
}

// The bandwidth and the operator names exist in both layouts here; the legacy overloads below lose
// them.
void RadioConvUtils::convertCellIdentityLte(RIL_CellIdentityLte_V1_2& out,
                                            const RIL_CellIdentityLte_V1_5& in) {
  CopyLteIdentityFields(out, in);
  out.operatorNames = in.operatorNames;
  out.bandwidth = in.bandwidth;
}

void RadioConvUtils::convertCellIdentityLte(RIL_CellIdentityLte_v12& out,
                                            const RIL_CellIdentityLte_V1_5& in) {
  CopyLteIdentityFields(out, in);
}

void RadioConvUtils::convertCellIdentityLte(RIL_CellIdentityLte_v12& out,
                                            const RIL_CellIdentityLte_V1_2& in) {
  CopyLteIdentityFields(out, in);
}

// Used when 1.5 cell information becomes 1.4. The 1.2 and legacy containers have no NR member, so
// no older form is needed.
void RadioConvUtils::convertCellIdentityNr(RIL_CellIdentityNr_V1_4& out,
                                           const RIL_CellIdentityNr_V1_5& in) {
  out.mcc = in.mcc;
  out.mnc = in.mnc;
  out.nci = in.nci;
  out.pci = in.pci;
  out.tac = in.tac;
  out.nrarfcn = in.nrarfcn;
  out.operatorNames = in.operatorNames;
}

void RadioConvUtils::convertCellIdentity(RIL_CellIdentity_V1_2& out,
                                         const RIL_CellIdentity_V1_5& in) {
  // Written for each type, including those that have no member below. An NR identity thus gives
  // type NR with an unwritten union, and a caller who wants defined contents clears out first.
  out.cellInfoType = in.cellInfoType;
  switch (in.cellInfoType) {
    case RIL_CELL_INFO_TYPE_GSM:
      convertCellIdentityGsm(out.cellIdentityGsm, in.cellIdentityGsm);
      break;
    case RIL_CELL_INFO_TYPE_CDMA:
      // The same struct in both versions, so a plain assignment is enough.
      out.cellIdentityCdma = in.cellIdentityCdma;
      break;
    case RIL_CELL_INFO_TYPE_LTE:
      convertCellIdentityLte(out.cellIdentityLte, in.cellIdentityLte);
      break;
    case RIL_CELL_INFO_TYPE_WCDMA:
      convertCellIdentityWcdma(out.cellIdentityWcdma, in.cellIdentityWcdma);
      break;
    case RIL_CELL_INFO_TYPE_TD_SCDMA:
      convertCellIdentityTdscdma(out.cellIdentityTdscdma, in.cellIdentityTdscdma);
      break;
    default:
      break;  // none, NR (no 1.2 member) or unknown
  }
}

// This overload and the next share one template; it writes the type, then the matching member for
// the five older technologies.
void RadioConvUtils::convertCellIdentity(RIL_CellIdentity_v16& out,
                                         const RIL_CellIdentity_V1_5& in) {
  LegacyIdentityFrom(out, in);
}

void RadioConvUtils::convertCellIdentity(RIL_CellIdentity_v16& out,
                                         const RIL_CellIdentity_V1_2& in) {
  LegacyIdentityFrom(out, in);
}

// -- Cell information, one technology

void RadioConvUtils::convertCellInfoGsm(RIL_CellInfoGsm_v12& out, const RIL_CellInfoGsm_V1_2& in) {
  convertCellIdentityGsm(out.cellIdentityGsm, in.cellIdentityGsm);
  out.signalStrengthGsm = in.signalStrengthGsm;
}

void RadioConvUtils::convertCellInfoCdma(RIL_CellInfoCdma& out, const RIL_CellInfoCdma_V1_2& in) {
  convertCellIdentityCdma(out.cellIdentityCdma, in.cellIdentityCdma);
  out.signalStrengthCdma = in.signalStrengthCdma;
  out.signalStrengthEvdo = in.signalStrengthEvdo;
}

void RadioConvUtils::convertCellInfoWcdma(RIL_CellInfoWcdma_v12& out,
                                          const RIL_CellInfoWcdma_V1_2& in) {
  convertCellIdentityWcdma(out.cellIdentityWcdma, in.cellIdentityWcdma);
  // The strength and the bit error rate are the two values that go into the legacy WCDMA signal;
  // the rest of the 1.2 signal is dropped.
  out.signalStrengthWcdma.signalStrength = in.signalStrengthWcdma.signalStrength;
  out.signalStrengthWcdma.bitErrorRate = in.signalStrengthWcdma.bitErrorRate;
}

void RadioConvUtils::convertCellInfoTdscdma(RIL_CellInfoTdscdma& out,
                                            const RIL_CellInfoTdscdma_V1_2& in) {
  convertCellIdentityTdscdma(out.cellIdentityTdscdma, in.cellIdentityTdscdma);
  out.signalStrengthTdscdma.rscp = in.signalStrengthTdscdma.rscp;
}

void RadioConvUtils::convertCellInfoLte(RIL_CellInfoLte_v12& out, const RIL_CellInfoLte_V1_2& in) {
  convertCellIdentityLte(out.cellIdentityLte, in.cellIdentityLte);
  out.signalStrengthLte = in.signalStrengthLte;
}

// Drops isEndcAvailable, for which the legacy form has no field.
void RadioConvUtils::convertCellInfoLte(RIL_CellInfoLte_v12& out, const RIL_CellInfoLte_V1_4& in) {
  convertCellIdentityLte(out.cellIdentityLte, in.cellIdentityLte);
  out.signalStrengthLte = in.signalStrengthLte;
}

void RadioConvUtils::convertCellInfoLte(RIL_CellInfoLte_V1_2& out, const RIL_CellInfoLte_V1_4& in) {
  // Identity and signal are of the same types in 1.2 and 1.4, so the step down loses just
  // isEndcAvailable.
  out.cellIdentityLte = in.cellIdentityLte;
  out.signalStrengthLte = in.signalStrengthLte;
}

// -- Cell information containers

void RadioConvUtils::convertCellInfo(RIL_CellInfo_v12& out, const RIL_CellInfo_V1_2& in) {
  CopyCellInfoHeader(out, in);
  FillLegacyMember(out, in);
  // No legacy member was filled for NR, so this overload reports no cell type at all instead of an
  // empty NR cell. It runs after the header copy, which would otherwise put NR back. The 1.4
  // overload keeps the type.
  if (in.cellInfoType == RIL_CELL_INFO_TYPE_NR) out.cellInfoType = RIL_CELL_INFO_TYPE_NONE;
}

// An NR cell keeps its type, and the union of out keeps its earlier contents. convertCellInfoList
// avoids stale values by clearing each record first.
void RadioConvUtils::convertCellInfo(RIL_CellInfo_v12& out, const RIL_CellInfo_V1_4& in) {
  CopyCellInfoHeader(out, in);
  FillLegacyMember(out, in);
}

// Leaves connectionStatus unwritten, so the caller has to have set or cleared it.
void RadioConvUtils::convertCellInfo(RIL_CellInfo_V1_2& out, const RIL_CellInfo_V1_4& in) {
  CopyCellInfoHeader(out, in);
  FillV12Member(out, in);
}

// Between 1.5 and 1.4 the cell identities differ and the signals do not. Each case converts the
// identity and assigns the signal; CDMA is the same in both and is assigned in one piece.
void RadioConvUtils::convertCellInfo(RIL_CellInfo_V1_4& out, const RIL_CellInfo_V1_5& in) {
  out.cellInfoType = in.cellInfoType;
  out.registered = in.registered;
  out.timeStampType = in.timeStampType;
  out.timeStamp = in.timeStamp;
  out.connectionStatus = in.connectionStatus;
  switch (in.cellInfoType) {
    case RIL_CELL_INFO_TYPE_GSM:
      convertCellIdentityGsm(out.CellInfo.gsm.cellIdentityGsm, in.CellInfo.gsm.cellIdentityGsm);
      out.CellInfo.gsm.signalStrengthGsm = in.CellInfo.gsm.signalStrengthGsm;
      break;
    case RIL_CELL_INFO_TYPE_CDMA:
      out.CellInfo.cdma = in.CellInfo.cdma;
      break;
    case RIL_CELL_INFO_TYPE_LTE:
      convertCellIdentityLte(out.CellInfo.lte.cellIdentityLte, in.CellInfo.lte.cellIdentityLte);
      out.CellInfo.lte.signalStrengthLte = in.CellInfo.lte.signalStrengthLte;
      out.CellInfo.lte.isEndcAvailable = in.CellInfo.lte.isEndcAvailable;
      break;
    case RIL_CELL_INFO_TYPE_WCDMA:
      convertCellIdentityWcdma(out.CellInfo.wcdma.cellIdentityWcdma,
                               in.CellInfo.wcdma.cellIdentityWcdma);
      out.CellInfo.wcdma.signalStrengthWcdma = in.CellInfo.wcdma.signalStrengthWcdma;
      break;
    case RIL_CELL_INFO_TYPE_TD_SCDMA:
      convertCellIdentityTdscdma(out.CellInfo.tdscdma.cellIdentityTdscdma,
                                 in.CellInfo.tdscdma.cellIdentityTdscdma);
      out.CellInfo.tdscdma.signalStrengthTdscdma = in.CellInfo.tdscdma.signalStrengthTdscdma;
      break;
    case RIL_CELL_INFO_TYPE_NR:
      convertCellIdentityNr(out.CellInfo.nr.cellIdentityNr, in.CellInfo.nr.cellIdentityNr);
      out.CellInfo.nr.signalStrengthNr = in.CellInfo.nr.signalStrengthNr;
      break;
    default:
      break;
  }
}

// The result carries the time of this call, and its LTE and NR signals are reduced to six values.
// The 2.1 overload behaves alike.
void RadioConvUtils::convertCellInfo(RIL_CellInfo_V1_5& out, const RIL_CellInfo_V1_6& in) {
  CellInfoV15From(out, in);
}

void RadioConvUtils::convertCellInfo(RIL_CellInfo_V1_5& out, const net_v2_1::RIL_CellInfo& in) {
  CellInfoV15From(out, in);
}

void RadioConvUtils::convertCellInfo(RIL_CellInfo_V1_6& out, const net_v2_1::RIL_CellInfo& in) {
  // Four header fields are copied and no time stamp is written, unlike in the conversions to 1.5.
  out.cellInfoType = in.cellInfoType;
  out.registered = in.registered;
  out.timeStampType = in.timeStampType;
  out.connectionStatus = in.connectionStatus;
  switch (in.cellInfoType) {
    case RIL_CELL_INFO_TYPE_GSM:
      out.CellInfo.gsm = in.CellInfo.gsm;
      break;
    case RIL_CELL_INFO_TYPE_CDMA:
      out.CellInfo.cdma = in.CellInfo.cdma;
      break;
    case RIL_CELL_INFO_TYPE_LTE:
      out.CellInfo.lte = in.CellInfo.lte;
      break;
    case RIL_CELL_INFO_TYPE_WCDMA:
      out.CellInfo.wcdma = in.CellInfo.wcdma;
      break;
    case RIL_CELL_INFO_TYPE_TD_SCDMA:
      out.CellInfo.tdscdma = in.CellInfo.tdscdma;
      break;
    case RIL_CELL_INFO_TYPE_NR:
      out.CellInfo.nr.cellIdentityNr = in.CellInfo.nr.cellIdentityNr;
      // Field by field so that the report count is bounded on the way; a plain assignment would
      // pass an oversized count on.
      CopyNrSignalWithReport(out.CellInfo.nr.signalStrengthNr, in.CellInfo.nr.signalStrengthNr);
      break;
    default:
      break;
  }
}

void RadioConvUtils::convertCellInfoList(std::list<RIL_CellInfo_v12>& out,
                                         std::list<RIL_CellInfo_V1_4>& in) {
  out.clear();
  // One entry out for each entry in, in the same order. A type without a legacy member is kept and
  // not skipped, so positions still match between the lists.
  for (const RIL_CellInfo_V1_4& src : in) {
    RIL_CellInfo_v12 dst;
    memset(&dst, 0, sizeof(dst));  // padding and unused union words
    CopyCellInfoHeader(dst, src);  // NR keeps type 6, with a zero union
    FillLegacyMember(dst, src);
    out.push_back(dst);
  }
}

void RadioConvUtils::convertCellInfoList(std::list<RIL_CellInfo_V1_2>& out,
                                         std::list<RIL_CellInfo_V1_4>& in) {
  // Old entries are dropped first, so the result replaces the list and does not extend it.
  out.clear();
  for (const RIL_CellInfo_V1_4& src : in) {
    RIL_CellInfo_V1_2 dst;
    memset(&dst, 0, sizeof(dst));  // padding, union and connectionStatus
    CopyCellInfoHeader(dst, src);
    // For NR nothing is filled, so the entry is a header with type NR and a zero union.
    FillV12Member(dst, src);
    out.push_back(dst);
  }
}

// -- Signal strengths

void RadioConvUtils::convertSignalStrengthResult(RIL_SignalStrength_v10& out,
                                                 const RIL_SignalStrength_V1_2& in) {
  SignalV10From(out, in);
}

void RadioConvUtils::convertSignalStrengthResult(RIL_SignalStrength_v10& out,
                                                 const RIL_SignalStrength_V1_4& in) {
  SignalV10From(out, in);
}

// Drops the NR signal, which the 1.2 form lacks, and reduces TD-SCDMA to its RSCP.
void RadioConvUtils::convertSignalStrengthResult(RIL_SignalStrength_V1_2& out,
                                                 const RIL_SignalStrength_V1_4& in) {
  out.gsm = in.gsm;
  out.cdma = in.cdma;
  out.evdo = in.evdo;
  out.lte = in.lte;
  out.tdscdma.rscp = in.tdscdma.rscp;
  out.wcdma = in.wcdma;
}

void RadioConvUtils::convertSignalStrengthResult(RIL_SignalStrength_V1_4& out,
                                                 const RIL_SignalStrength_V1_6& in) {
  SignalV14From(out, in);
}

void RadioConvUtils::convertSignalStrengthResult(RIL_SignalStrength_V1_4& out,
                                                 const net_v2_1::RIL_SignalStrength& in) {
  SignalV14From(out, in);
}

void RadioConvUtils::convertSignalStrengthResult(RIL_SignalStrength_V1_6& out,
                                                 const net_v2_1::RIL_SignalStrength& in) {
  out.gsm = in.gsm;
  out.cdma = in.cdma;
  out.evdo = in.evdo;
  out.lte = in.lte;
  out.tdscdma = in.tdscdma;
  out.wcdma = in.wcdma;
  // The one member that is not assigned whole, because its report count has to be bounded.
  convertSignalStrengthNr(out.nr, in.nr);
}

// Keeps the six LTE values that the older struct also has.
void RadioConvUtils::convertSignalStrengthLte(RIL_LTE_SignalStrength_v8& out,
                                              const RIL_LTE_SignalStrength_V1_6& in) {
  CopyLteSignalSix(out, in);
}

void RadioConvUtils::convertSignalStrengthNr(RIL_NR_SignalStrength_V1_4& out,
                                             const RIL_NR_SignalStrength_V1_6& in) {
  CopyNrSignalSix(out, in);
}

void RadioConvUtils::convertSignalStrengthNr(RIL_NR_SignalStrength_V1_4& out,
                                             const net_v2_1::RIL_NR_SignalStrength& in) {
  CopyNrSignalSix(out, in);
}

// Unlike the two overloads to 1.4, this one keeps the CQI table index and the report.
void RadioConvUtils::convertSignalStrengthNr(RIL_NR_SignalStrength_V1_6& out,
                                             const net_v2_1::RIL_NR_SignalStrength& in) {
  CopyNrSignalWithReport(out, in);
}

// -- Registration results

void RadioConvUtils::convertRegistrationStateResult(RIL_RegStateResult_V1_6& out,
                                                    const net_v2_1::RIL_RegStateResult_V2_1& in) {
  CopyRegCommon(out, in);
  // The radio technology tells which union member is meaningful. For one that is neither CDMA, LTE
  // nor NR, such as GSM, no member is written and out keeps its old contents.
  if (NetworkUtils::isCdma(in.rat)) {
    out.accessTechnologySpecificInfo.cdmaInfo = in.accessTechnologySpecificInfo.cdmaInfo;
  } else if (NetworkUtils::isLte(in.rat)) {
    out.accessTechnologySpecificInfo.lteInfo = in.accessTechnologySpecificInfo.lteInfo;
  } else if (in.rat == RAT_NR) {
    out.accessTechnologySpecificInfo.nrInfo = in.accessTechnologySpecificInfo.nrInfo;
  }
}

void RadioConvUtils::convertDataRegistrationStateResult(RIL_RegStateResult& out,
                                                        const RIL_RegStateResult_V1_6& in) {
  CopyRegCommon(out, in);
  if (NetworkUtils::isCdma(in.rat)) {
    out.accessTechnologySpecificInfo.cdmaInfo = in.accessTechnologySpecificInfo.cdmaInfo;
  } else if (NetworkUtils::isLte(in.rat)) {
    out.accessTechnologySpecificInfo.lteInfo = in.accessTechnologySpecificInfo.lteInfo;
  } else if (in.rat == RAT_NR) {
    const RIL_NrRegistrationInfo_V1_6& nr = in.accessTechnologySpecificInfo.nrInfo;
    // The 1.6 numbers become flags: 1 and 2 both give true, while 0 and negative values give
    // false.
    out.accessTechnologySpecificInfo.nrInfo.vopsSupported = nr.vopsSupported > 0;
    out.accessTechnologySpecificInfo.nrInfo.emcSupported = nr.emcSupported > 0;
  }
}

void RadioConvUtils::convertDataRegistrationStateResult(
    RIL_RegStateResult& out, const net_v2_1::RIL_RegStateResult_V2_1& in) {
  RIL_RegStateResult_V1_6 mid;
  // The first step writes no access specific member for some technologies, so clearing keeps all
  // of mid defined before the second step reads it.
  memset(&mid, 0, sizeof(mid));
  convertRegistrationStateResult(mid, in);
  // Going through the 1.6 form keeps the reduction of the NR values to flags in a single place.
  convertDataRegistrationStateResult(out, mid);
}

void RadioConvUtils::convertVoiceRegistrationStateResult(RIL_RegStateResult& out,
                                                         RIL_RegStateResult_V1_6& in) {
  CopyRegCommon(out, in);
  // A voice result takes access specific details for CDMA alone. For LTE and NR the union of out
  // is not written, unlike in the data conversion.
  if (NetworkUtils::isCdma(in.rat)) {
    out.accessTechnologySpecificInfo.cdmaInfo = in.accessTechnologySpecificInfo.cdmaInfo;
  }
}

void RadioConvUtils::convertVoiceRegistrationStateResult(
    RIL_RegStateResult& out, const net_v2_1::RIL_RegStateResult_V2_1& in) {
  RIL_RegStateResult_V1_6 mid;
  // Cleared because the conversion into mid fills a union member for some technologies only.
  memset(&mid, 0, sizeof(mid));
  convertRegistrationStateResult(mid, in);
  convertVoiceRegistrationStateResult(out, mid);
}

void RadioConvUtils::convertDataRegistrationStateResult(RIL_DataRegistrationStateResponse_V1_4& out,
                                                        RIL_RegStateResult& in) {
  // One step of a chain: a RIL_RegStateResult becomes the 1.4 response, that becomes the 1.2 one,
  // and that the legacy one. Each step takes the previous form as its input and drops what the
  // next cannot hold.
  out.regState = in.regState;
  out.rat = in.rat;
  out.reasonDataDenied = in.reasonForDenial;
  // A constant, not a value from the source. The two later steps write 0 again instead of copying
  // it.
  out.maxDataCalls = 0;
  convertCellIdentity(out.cellIdentity, in.cellIdentity);
  // For technologies other than LTE and NR none of the five flags is written, so they keep
  // whatever the caller put there.
  if (NetworkUtils::isLte(in.rat)) {
    const RIL_LteRegistrationInfo& lte = in.accessTechnologySpecificInfo.lteInfo;
    out.isVopsSupported = lte.isVopsSupported;
    out.isEmcBearerSupported = lte.isEmcBearerSupported;
    out.isEndcAvailable = lte.isEndcAvailable;
    out.isDcNrRestricted = lte.isDcNrRestricted;
    out.isNrAvailable = lte.isNrAvailable;
  } else if (in.rat == RAT_NR) {
    // The NR member defines two flags only; the EN-DC ones do not apply.
    const RIL_NrRegistrationInfo& nr = in.accessTechnologySpecificInfo.nrInfo;
    out.isVopsSupported = nr.vopsSupported;
    out.isEmcBearerSupported = nr.emcSupported;
    out.isEndcAvailable = 0;
    out.isDcNrRestricted = 0;
    out.isNrAvailable = 0;
  }
}

// The five LTE and NR flags end here. The cell identity has the same type in both responses and is
// assigned whole.
void RadioConvUtils::convertDataRegistrationStateResult(
    RIL_DataRegistrationStateResponse_V1_2& out, RIL_DataRegistrationStateResponse_V1_4& in) {
  out.regState = in.regState;
  out.rat = in.rat;
  out.reasonDataDenied = in.reasonDataDenied;
  out.maxDataCalls = 0;
  out.cellIdentity = in.cellIdentity;
}

void RadioConvUtils::convertDataRegistrationStateResult(
    RIL_DataRegistrationStateResponse& out, RIL_DataRegistrationStateResponse_V1_2& in) {
  out.regState = in.regState;
  out.rat = in.rat;
  out.reasonDataDenied = in.reasonDataDenied;
  out.maxDataCalls = 0;
  // The last step also turns the 1.2 cell identity into the legacy one, which loses the operator
  // names.
  convertCellIdentity(out.cellIdentity, in.cellIdentity);
}

void RadioConvUtils::convertVoiceRegistrationStateResult(
    RIL_VoiceRegistrationStateResponse_V1_2& out, RIL_RegStateResult& in) {
  out.regState = in.regState;
  out.rat = in.rat;
  out.reasonForDenial = in.reasonForDenial;
  // The four CDMA fields are written for CDMA technologies only; otherwise they keep the values
  // they had in out.
  if (NetworkUtils::isCdma(in.rat)) {
    const RIL_CdmaRegistrationInfo& cdma = in.accessTechnologySpecificInfo.cdmaInfo;
    out.cssSupported = cdma.cssSupported;
    out.roamingIndicator = cdma.roamingIndicator;
    out.systemIsInPrl = cdma.systemIsInPrl;
    out.defaultRoamingIndicator = cdma.defaultRoamingIndicator;
  }
  convertCellIdentity(out.cellIdentity, in.cellIdentity);
}

void RadioConvUtils::convertVoiceRegistrationStateResult(
    RIL_VoiceRegistrationStateResponse& out, RIL_VoiceRegistrationStateResponse_V1_2& in) {
  out.regState = in.regState;
  out.rat = in.rat;
  // Copied whatever the technology is, so values that the previous step left unset for a non-CDMA
  // cell are passed on as they are.
  out.cssSupported = in.cssSupported;
  out.roamingIndicator = in.roamingIndicator;
  out.systemIsInPrl = in.systemIsInPrl;
  out.defaultRoamingIndicator = in.defaultRoamingIndicator;
  out.reasonForDenial = in.reasonForDenial;
}

// -- Physical channel configurations

void RadioConvUtils::convertPhysicalChannelConfig(RIL_PhysicalChannelConfig& out,
                                                  const RIL_PhysicalChannelConfig_V1_4& in) {
  // Just two plain values survive, so the result owns nothing and needs no release.
  out.status = in.status;
  out.cellBandwidthDownlink = in.cellBandwidthDownlink;
}

void RadioConvUtils::convertPhysicalChannelConfig(RIL_PhysicalChannelConfig_V1_4& out,
                                                  const RIL_PhysicalChannelConfig_V1_6& in) {
  out.status = in.status;
  out.rat = in.rat;
  out.cellBandwidthDownlink = in.cellBandwidthDownlink;
  out.rfInfoType = 2;  // a channel number
  out.rfInfoValue = in.downlinkChannelNumber;
  out.physicalCellId = in.physicalCellId;
  // The context IDs are duplicated so that out can be released by freePhysicalChannelConfig
  // independently of in. The earlier contextIds of out is overwritten without being released.
  int* ids = nullptr;
  if (in.contextIdsLength >= 1 && in.contextIds != nullptr) {
    ids = ril::CopyArray(in.contextIds, static_cast<size_t>(in.contextIdsLength));
  }
  if (ids != nullptr) {
    out.contextIds = ids;
    out.contextIdsLength = in.contextIdsLength;
  } else {
    // Reached both for a source without IDs and for a failed copy. Pointer and length are reset
    // together, so a reader never finds a positive length with a null array.
    out.contextIds = nullptr;
    out.contextIdsLength = 0;
  }
}

void RadioConvUtils::dupPhysicalChannelConfig(RIL_PhysicalChannelConfig_V1_4& out,
                                              const RIL_PhysicalChannelConfig_V1_4& in) {
  // Copies the plain fields and, for the moment, the source's pointer, which is replaced below
  // when there are IDs to own.
  out = in;
  if (in.contextIdsLength >= 1 && in.contextIds != nullptr) {
    out.contextIds = ril::CopyArray(in.contextIds, static_cast<size_t>(in.contextIdsLength));
    // After a failed copy the remaining fields stay valid and the configuration simply has no
    // context IDs.
    if (out.contextIds == nullptr) out.contextIdsLength = 0;
  }
}

void RadioConvUtils::dupPhysicalChannelConfig(RIL_PhysicalChannelConfig_V1_6& out,
                                              const RIL_PhysicalChannelConfig_V1_6& in) {
  out = in;
}

void RadioConvUtils::freePhysicalChannelConfig(RIL_PhysicalChannelConfig_V1_4& config) {
  // Only an array this library gave a length of 1 or more is owned; a
  // duplicate of a shorter length shares its source's pointer.
  if (config.contextIds != nullptr && config.contextIdsLength >= 1) {
    delete[] config.contextIds;
    // Lets a second call do nothing. contextIdsLength is not reset, so a reader has to check the
    // pointer as well.
    config.contextIds = nullptr;
  }
}

// -- Radio access specifiers

void RadioConvUtils::convertRadioAccessSpecifiers(RIL_RadioAccessSpecifier_V1_5& out,
                                                  RIL_RadioAccessSpecifier& in) {
  out.radio_access_network = in.radio_access_network;
  // Bands go with their count for every network: an NGRAN or CDMA2000
  // specifier with a count and no bands would scan band 0.
  int bands = ClampCount(in.bands_length, RIL_MAX_BANDS);
  // The bounded count is stored, not the requested one, so a reader of out stays inside the array.
  // Entries beyond it are not written.
  out.bands_length = bands;
  for (int i = 0; i < bands; ++i) out.bands[i] = in.bands[i];
  // The same bound for channels: a count above RIL_MAX_CHANNELS is cut to it and the surplus is
  // dropped.
  int channels = ClampCount(in.channels_length, RIL_MAX_CHANNELS);
  out.channels_length = channels;
  for (int i = 0; i < channels; ++i) out.channels[i] = in.channels[i];
}

// ---- end of radio network
