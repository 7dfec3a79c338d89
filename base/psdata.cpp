/*
 * Turns data payloads (call setup, initial attach, data profiles, deactivation, keepalive, PDN
 * addresses, throttling) into request objects, and keeps the data call record and the traffic
 * descriptors. A request is filled through encode, which checks the payload size and, where
 * several layouts exist, picks one by mHalVer, by size or by both. Profiles and link addresses are
 * copied aside before they replace what is held, so each text keeps a single owner. Getters then
 * read the held strings or profiles, and Clone builds a second object for the same request word,
 * token and type.
 */
#include "psdata.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "datareader.h"
#include "internal/copy.h"
#include "networkutils.h"
#include "radioconvutils.h"
#include "rillog.h"
#include "textutils.h"

// ---- Traffic descriptors

RIL_IpDescriptors::RIL_IpDescriptors(const RIL_IpDescriptors& other) = default;
// The descriptor keeps its values in lists, so the memberwise copy is a deep one: changing either
// object afterwards leaves the other alone.
RIL_IpDescriptors& RIL_IpDescriptors::operator=(const RIL_IpDescriptors& other) = default;

// The lists' own destructors release their elements; emptying them first
// would walk every list twice.
RIL_IpDescriptors::~RIL_IpDescriptors() = default;

// Empties the lists and touches no presence flag, because that flag lives in the enclosing
// descriptor; RIL_TrafficDescriptor::Clear resets hasIpDescriptor before it calls this.
void RIL_IpDescriptors::Clear() {
  ipv4Addresses.clear();
  ipv4Masks.clear();
  ipv6Addresses.clear();
  ipv6PrefixLengths.clear();
  protocolIds.clear();
  singleRemotePorts.clear();
  remotePortRangeLows.clear();
  remotePortRangeHighs.clear();
}

// A new descriptor is already clear: every flag starts 0 and every list
// empty, so there is nothing for Clear() to reset.
RIL_TrafficDescriptor::RIL_TrafficDescriptor() = default;

RIL_TrafficDescriptor::RIL_TrafficDescriptor(const RIL_TrafficDescriptor& other) = default;
RIL_TrafficDescriptor& RIL_TrafficDescriptor::operator=(const RIL_TrafficDescriptor& other) =
    default;

RIL_TrafficDescriptor::~RIL_TrafficDescriptor() = default;

// Resets the flags together with the lists they describe, so that no flag is left announcing a
// component whose list has been emptied.
void RIL_TrafficDescriptor::Clear() {
  hasIpDescriptor = 0;
  hasIp3Tuple = 0;
  hasDomainDescriptor = 0;
  hasConnectionCapabilities = 0;
  hasSpi = 0;
  hasTypeOfService = 0;
  hasFlowLabel = 0;
  hasDestMacAddress = 0;
  hasCTagVid = 0;
  hasSTagVid = 0;
  hasCTagPcpDei = 0;
  hasSTagPcpDei = 0;
  hasEthertype = 0;
  tdFlag = false;

  ipDescriptor.Clear();
  ip3Tuples.clear();
  domainDescriptors.clear();
  connectionCapabilities.clear();
  spis.clear();
  typeOfServiceValues.clear();
  typeOfServiceMasks.clear();
  flowLabels.clear();
  destMacAddresses.clear();
  cTagVids.clear();
  sTagVids.clear();
  cTagPcpDeis.clear();
  sTagPcpDeis.clear();
  ethertypes.clear();
  // hasDnn, dnn, hasOsAppId, osAppId and tdTag are kept on purpose.
}

// ---- Traffic descriptor setting

void PsTrafficDescriptor::setTdInfo(int type, std::string value) {
  // Type 1 sets Dnn and any other number sets OsAppId. The text not chosen keeps its value, so
  // filling both this way takes two calls.
  if (type == 1) {
    Dnn = std::move(value);
  } else {
    OsAppId = std::move(value);
  }
}

// Replaces both texts at once; an empty argument clears its text. The values are logged through
// print() after the move, which reads the members and not the moved-from arguments.
void PsTrafficDescriptor::setTdInfo(std::string dnn, std::string osAppId) {
  Dnn = std::move(dnn);
  OsAppId = std::move(osAppId);
  RIL_LOG(RIL_LOG_VERBOSE, "[PsTrafficDescriptor] setTdInfo");
  print();
}

// Empty texts are left out of the log, so a descriptor with neither text set prints nothing.
void PsTrafficDescriptor::print() {
  if (!Dnn.empty()) RIL_LOG(RIL_LOG_VERBOSE, "[PsTrafficDescriptor] Dnn: %s", Dnn.c_str());
  if (!OsAppId.empty()) {
    RIL_LOG(RIL_LOG_VERBOSE, "[PsTrafficDescriptor] OsAppId: %s", OsAppId.c_str());
  }
}

bool PsTrafficDescriptor::equal(PsTrafficDescriptor* other) {
  if (other == nullptr) return false;
  auto setAndDiffer = [](const std::string& a, const std::string& b) {
    return !a.empty() && !b.empty() && a != b;
  };
  bool dnnFlag = setAndDiffer(Dnn, other->Dnn);
  bool osFlag = setAndDiffer(OsAppId, other->OsAppId);
  RIL_LOG(RIL_LOG_VERBOSE, "[PsTrafficDescriptor] %d %d", dnnFlag, osFlag);
  return dnnFlag && osFlag;
}

// ---- Data call record

DataCall::DataCall()
    : status(0),
      suggestedRetryTime(0),
      cid(0),
      active(PDP_INACTIVE),
      type(0),
      ipv4Valid(0),
      ipv4Addr(),
      ipv4Dns1(),
      ipv4Dns2(),
      ipv4Aux(),
      ipv4Pcscf(),
      ipv6Valid(0),
      ipv6Addr(),
      ipv6Dns1(),
      ipv6Dns2(),
      ipv6Aux(),
      ipv6Pcscf(),
      pco(0),
      ipcVersion(0),
      pcscfExtCount(0),
      ambr(),
      mtu(0),
      mtuV6(0),
      reserved1(),
      qosSessionCount(0),
      reserved2() {}

// The memberwise copy duplicates the address arrays and the QoS list, so a copied record shares no
// storage with its source.
DataCall::DataCall(const DataCall& other) = default;
// The compiler writes the copy of the address arrays as a loop over a
// variable of its own (__i0), which the check takes for one of ours.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
DataCall& DataCall::operator=(const DataCall& other) = default;

DataCall& DataCall::operator=(DataCall&& other) noexcept {
  // Without this test a self-move would swap the list out and back and then zero the count: a
  // record with two sessions would end with two sessions and qosSessionCount 0.
  if (this == &other) return *this;
  // Everything but the QoS list is copied. The list is taken over, and the
  // source is left with none and a count that agrees (a moved-from vector
  // is only "valid").
  std::vector<QosSession_t> sessions;
  // The list has to leave the source before the assignment below, which then copies an empty list.
  // That needs no allocation, so a noexcept function does not have to deal with a failed one.
  sessions.swap(other.qosSessions);
  *this = other;
  // The assignment has already dropped the list held here before, so the swap puts the source's
  // sessions into an empty list. qosSessionCount came along with the copied members and matches
  // them.
  qosSessions.swap(sessions);
  other.qosSessionCount = 0;
  return *this;
}

// Gathers the validity field and the five IPv4 arrays into one value. Every member of the block is
// written, which matters because the block starts uninitialised. The sizes come from the record's
// arrays, so the arrays of the block must be at least as large.
DataCallIpv4Block DataCall::GetIpv4Block() const {
  DataCallIpv4Block b;
  b.ipv4Valid = ipv4Valid;
  memcpy(b.ipv4Addr, ipv4Addr, sizeof(ipv4Addr));
  memcpy(b.ipv4Dns1, ipv4Dns1, sizeof(ipv4Dns1));
  memcpy(b.ipv4Dns2, ipv4Dns2, sizeof(ipv4Dns2));
  memcpy(b.ipv4Aux, ipv4Aux, sizeof(ipv4Aux));
  memcpy(b.ipv4Pcscf, ipv4Pcscf, sizeof(ipv4Pcscf));
  return b;
}

// The counterpart of GetIpv4Block: a block taken from one record and set on another carries the
// whole IPv4 half across, validity included, and leaves the IPv6 half, cid and QoS list untouched.
void DataCall::SetIpv4Block(const DataCallIpv4Block& b) {
  ipv4Valid = b.ipv4Valid;
  memcpy(ipv4Addr, b.ipv4Addr, sizeof(ipv4Addr));
  memcpy(ipv4Dns1, b.ipv4Dns1, sizeof(ipv4Dns1));
  memcpy(ipv4Dns2, b.ipv4Dns2, sizeof(ipv4Dns2));
  memcpy(ipv4Aux, b.ipv4Aux, sizeof(ipv4Aux));
  memcpy(ipv4Pcscf, b.ipv4Pcscf, sizeof(ipv4Pcscf));
}

// The IPv6 half in the same way as GetIpv4Block; an array added to one block must be added to both
// its getter and its setter, or it is lost on the way.
DataCallIpv6Block DataCall::GetIpv6Block() const {
  DataCallIpv6Block b;
  b.ipv6Valid = ipv6Valid;
  memcpy(b.ipv6Addr, ipv6Addr, sizeof(ipv6Addr));
  memcpy(b.ipv6Dns1, ipv6Dns1, sizeof(ipv6Dns1));
  memcpy(b.ipv6Dns2, ipv6Dns2, sizeof(ipv6Dns2));
  memcpy(b.ipv6Aux, ipv6Aux, sizeof(ipv6Aux));
  memcpy(b.ipv6Pcscf, ipv6Pcscf, sizeof(ipv6Pcscf));
  return b;
}

// Overwrites the whole IPv6 half, including ipv6Valid, so a block with a validity of 0 also marks
// the addresses here as not valid.
void DataCall::SetIpv6Block(const DataCallIpv6Block& b) {
  ipv6Valid = b.ipv6Valid;
  memcpy(ipv6Addr, b.ipv6Addr, sizeof(ipv6Addr));
  memcpy(ipv6Dns1, b.ipv6Dns1, sizeof(ipv6Dns1));
  memcpy(ipv6Dns2, b.ipv6Dns2, sizeof(ipv6Dns2));
  memcpy(ipv6Aux, b.ipv6Aux, sizeof(ipv6Aux));
  memcpy(ipv6Pcscf, b.ipv6Pcscf, sizeof(ipv6Pcscf));
}

DeprecatedAddress::DeprecatedAddress(bool isIpv6_, int state_, int lifetime_, char* addr)
    : isIpv6(isIpv6_), state(state_), lifetime(lifetime_), address() {
  // The array starts zeroed, so an IPv4 address fills the first 4 bytes and leaves the rest 0, and
  // a null addr gives an all-zero address. The caller's buffer must hold 16 bytes for IPv6 and 4
  // for IPv4.
  if (addr != nullptr) memcpy(address, addr, isIpv6 ? 16 : 4);
}

// ---- Setup data call payload

namespace {

using android::hardware::radio::impl::data::V2_0::RIL_SetupDataCallInfo_V2_0;

const int kSetupCat = RIL_LOG_CAT_DATA_SETUP;

// The legacy strings are decimal texts; read as strtol would, saturating.
int LenientInt(char const* text) {
  // Null reads as 0, and so does a text without leading digits. "12abc" gives 12 and "99999999999"
  // gives INT_MAX. The value is parsed as long long because long may be no wider than int, which
  // would leave nothing to compare with the int limits.
  if (text == nullptr) return 0;
  long long v = strtoll(text, nullptr, 10);
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

// Frees the texts of all count entries and then the array. EncodeCall also calls it after a copy
// that stopped halfway, so entries not yet copied must already be in a state that can be freed.
void ReleaseLinkAddresses(RIL_LinkAddress* addresses, int count) {
  for (int i = 0; i < count; i++) RadioConvUtils::FreeLinkAddress(addresses[i]);
  delete[] addresses;
}

// Logs just the first tuple and the first IPv4 address in it, as a sample of the list. sizeFormat
// must take exactly two int values: the number of tuples, then the number of IPv4 addresses in the
// first one.
void LogIp3Tuples(const std::vector<RIL_IpDescriptors>& tuples, const char* emptyText,
                  const char* sizeFormat) {
  if (tuples.empty()) {
    RIL_LOGC(kSetupCat, RIL_LOG_VERBOSE, "%s", emptyText);
    return;
  }
  const std::vector<std::string>& v4 = tuples[0].ipv4Addresses;
  RIL_LOGC(kSetupCat, RIL_LOG_VERBOSE, sizeFormat, static_cast<int>(tuples.size()),
           static_cast<int>(v4.size()));
  if (v4.empty()) {
    RIL_LOGC(kSetupCat, RIL_LOG_VERBOSE, "ipv4 is empty");
  } else {
    RIL_LOGC(kSetupCat, RIL_LOG_VERBOSE, "ipv4[0] addr: %s", v4[0].c_str());
  }
}

}  // namespace

SetupDataCallRequestData::SetupDataCallRequestData(int reqWord, void* token, ReqType type)
    : StringsRequestData(reqWord, token, type),
      addresses(nullptr),
      addressCount(0),
      reserved1(0),
      pduSessionId(0),
      hasSliceInfo(0),
      sst(0),
      sliceDifferentiator(0),
      mappedHplmnSst(0),
      mappedHplmnSd(0),
      reserved2(0),
      sliceStatus(0),
      matchAllRuleAllowed(false),
      alwaysOnPdu(false),
      setupOption(0) {}

// The profile's texts are plain pointers that no member destructor releases, so they are freed
// here, as are the link addresses; the descriptor lists release themselves.
SetupDataCallRequestData::~SetupDataCallRequestData() {
  RadioConvUtils::FreeDataProfileInfo(dataProfile);
  ReleaseAddresses();
  reserved1 = 0;
}

// Nulls the pointer and zeroes the count after the release, so a second call does nothing and
// GetAddresses answers null until new addresses are taken over.
void SetupDataCallRequestData::ReleaseAddresses() {
  if (addresses != nullptr) ReleaseLinkAddresses(addresses, addressCount);
  addresses = nullptr;
  addressCount = 0;
}

int SetupDataCallRequestData::encode(char* data, unsigned int datalen) {
  RIL_LOGC(kSetupCat, RIL_LOG_INFO, "SetupDataCallRequestData::encode m_nReq=%d mHalVer=0x%x",
           m_nReq, static_cast<unsigned int>(mHalVer));
  if (data == nullptr) {
    RIL_LOGC(kSetupCat, RIL_LOG_INFO, "Unexpected: data is null");
    return -1;
  }
  // The payload carries no tag of its own: its exact size names the structure and the HAL version
  // must permit it. A payload that matches none of the four structures goes on to be read as an
  // array of legacy strings.
  if (datalen == sizeof(RIL_SetupDataCallInfo_V2_0) && mHalVer >= HAL_VERSION_2_0) {
    return encode(reinterpret_cast<RIL_SetupDataCallInfo_V2_0*>(data));
  }
  if (datalen == sizeof(RIL_SetupDataCallInfo_V1_6) && mHalVer >= HAL_VERSION_1_6) {
    return encode(reinterpret_cast<RIL_SetupDataCallInfo_V1_6*>(data));
  }
  if (datalen == sizeof(RIL_SetupDataCallInfo_V1_5) && mHalVer == HAL_VERSION_1_5) {
    return encode(reinterpret_cast<RIL_SetupDataCallInfo_V1_5*>(data));
  }
  if (datalen == sizeof(RIL_SetupDataCallInfo_V1_4) && mHalVer >= HAL_VERSION_1_4) {
    // Through the HAL 1.5 form: one link address for the one address text.
    RIL_SetupDataCallInfo_V1_4* v14 = reinterpret_cast<RIL_SetupDataCallInfo_V1_4*>(data);
    // Starts zeroed, so that without an address text the array pointer stays null.
    RIL_SetupDataCallInfo_V1_5 v15 = {};
    RIL_LinkAddress* one = nullptr;
    if (v14->addresses != nullptr) {
      one = ril::NewArray<RIL_LinkAddress>(1);
      if (one == nullptr) {
        RIL_LOGC(kSetupCat, RIL_LOG_WARNING, "[SetupDataCallRequestData] memory alloc error");
        return -1;
      }
      v15.addresses = one;
    }
    RadioConvUtils::convertSetupDataCallInfo(v15, *v14);
    // EncodeCall makes its own copies of the profile and the link address, so both temporaries can
    // be released afterwards whether it succeeded or not.
    int rc = encode(&v15);
    delete[] one;  // its text is the caller's
    RadioConvUtils::FreeDataProfileInfo(v15.dataProfileInfo);
    return rc;
  }
  // Counted before the strings are copied: a refused array leaves the
  // strings held as they were.
  if (datalen / sizeof(char*) < kMinLegacyStrings) return -1;
  return StringsRequestData::encode(data, datalen);
}

// The HAL 1.5 structure supplies both the profile and the call values; the HAL 2.0 form reaches
// EncodeCall with a profile taken from another member.
int SetupDataCallRequestData::encode(RIL_SetupDataCallInfo_V1_5* info) {
  if (info == nullptr) return -1;
  return EncodeCall(info->dataProfileInfo, info);
}

int SetupDataCallRequestData::EncodeCall(const RIL_DataProfileInfo_V1_5& profile,
                                         RIL_SetupDataCallInfo_V1_5* info) {
  // The count is the caller's: a negative one, or entries without an
  // array, cannot be held.
  if (info->addressCount < 0 || (info->addressCount > 0 && info->addresses == nullptr)) {
    RIL_LOGC(kSetupCat, RIL_LOG_ERROR, "[SetupDataCallRequestData] invalid addressCount %d",
             info->addressCount);
    return -1;
  }
  // Everything is copied aside and taken over only once all of it is in
  // hand, so a refused payload leaves the object as it was.
  RIL_DataProfileInfo_V1_5 stagedProfile = {};
  if (!RadioConvUtils::CopyDataProfileInfo(stagedProfile, profile)) {
    RadioConvUtils::FreeDataProfileInfo(stagedProfile);
    RIL_LOGC(kSetupCat, RIL_LOG_WARNING,
             "[SetupDataCallRequestData] Failed to CopyDataProfileInfo");
    return -1;
  }
  // The count is fixed once, so that the allocation, the copy loop, the release on failure and the
  // stored addressCount all use the same number.
  const int count = info->addressCount;
  RIL_LinkAddress* copies = ril::NewArray<RIL_LinkAddress>(static_cast<size_t>(count));
  bool copied = copies != nullptr;
  // Stops at the first entry that cannot be copied; the copied flag then sends control to the
  // release below, and the addresses held so far are still in place.
  for (int i = 0; copied && i < count; i++) {
    copied = RadioConvUtils::CopyLinkAddress(copies[i], info->addresses[i]);
  }
  if (!copied) {
    if (copies != nullptr) ReleaseLinkAddresses(copies, count);
    RadioConvUtils::FreeDataProfileInfo(stagedProfile);
    RIL_LOGC(kSetupCat, RIL_LOG_WARNING, "[SetupDataCallRequestData] memory alloc error");
    return -1;
  }

  // The HAL 2.x profile's own alwaysOn, extra and traffic descriptor stay.
  RadioConvUtils::FreeDataProfileInfo(dataProfile);
  // Only the HAL 1.5 part is assigned, and its text pointers are taken over as they are. From here
  // on dataProfile owns them, so stagedProfile must not be freed as well.
  static_cast<RIL_DataProfileInfo_V1_5&>(dataProfile) = stagedProfile;
  ReleaseAddresses();
  addresses = copies;
  addressCount = count;

  // Index 0 of the strings is the radio technology raised by 2, which GetRadioTech takes off
  // again: technology 14 is stored as "16" and read back as 14.
  std::string rat =
      std::to_string(NetworkUtils::getRadioTechnologyFromAccessNetwork(info->accessNetwork) + 2);
  std::string reason = std::to_string(info->reason);
  // The order is what the getters rely on: technology at 0, roaming at 1, then reason and DNS
  // servers. The pointers lead into local strings and the caller's text, so they are good for this
  // call only, and the base class has to copy the texts before it returns.
  char* strings[4] = {&rat[0], const_cast<char*>(info->roamingAllowed ? "1" : "0"), &reason[0],
                      info->dnses};
  return StringsRequestData::encode(reinterpret_cast<char*>(strings), sizeof(strings));
}

// Takes over the values the HAL 1.6 structure adds to 1.5. It cannot fail, so callers run it after
// EncodeCall has accepted the payload; a refused one never reaches these members.
void SetupDataCallRequestData::EncodeSlice(RIL_SetupDataCallInfo_V1_6* info) {
  pduSessionId = info->pduSessionId;
  hasSliceInfo = info->hasSliceInfo;
  sst = info->sst;
  sliceDifferentiator = info->sliceDifferentiator;
  mappedHplmnSst = info->mappedHplmnSst;
  mappedHplmnSd = info->mappedHplmnSd;
  sliceStatus = info->sliceStatus;
  trafficDescriptor.hasDnn = info->trafficDescriptor.hasDnn;
  // The text is copied only when its flag is set. With the flag at 0 the text of an earlier
  // payload may still be held, so readers must test hasDnn, and likewise hasOsAppId, before using
  // it.
  if (trafficDescriptor.hasDnn != 0) trafficDescriptor.dnn = info->trafficDescriptor.dnn;
  trafficDescriptor.hasOsAppId = info->trafficDescriptor.hasOsAppId;
  if (trafficDescriptor.hasOsAppId != 0)
    trafficDescriptor.osAppId = info->trafficDescriptor.osAppId;
  PrintOptInfo();
  matchAllRuleAllowed = info->matchAllRuleAllowed;
}

// Takes the HAL 1.5 part, the slice values, and the DNN and OS app id of the descriptor, without
// the further descriptor components that encode adds.
int SetupDataCallRequestData::encode_aosp(RIL_SetupDataCallInfo_V1_6* info) {
  if (info == nullptr) return -1;
  // The cast selects the HAL 1.5 overload. Without it the call would pick the HAL 1.6 one, which
  // calls encode_aosp again, and the two would recurse without end.
  int rc = encode(static_cast<RIL_SetupDataCallInfo_V1_5*>(info));
  if (rc < 0) return rc;
  EncodeSlice(info);
  return 0;
}

// Copies four descriptor components (IP, domain, connection capabilities, IP 3 tuples), each only
// when its flag is set. A cleared flag leaves the older list in place, so the flag decides whether
// a list counts. The other components, such as SPI or flow label, are not touched here.
void SetupDataCallRequestData::EncodeDescriptors(RIL_SetupDataCallInfo_V1_6* info) {
  const RIL_TrafficDescriptor& src = info->trafficDescriptor;
  RIL_TrafficDescriptor& dst = trafficDescriptor;
  dst.hasIpDescriptor = src.hasIpDescriptor;
  if (dst.hasIpDescriptor != 0) {
    RIL_LOGC(kSetupCat, RIL_LOG_VERBOSE, "IpDescriptor exist");
    // The assignment replaces every list whole: nothing to clear first.
    dst.ipDescriptor = src.ipDescriptor;
  }
  dst.hasDomainDescriptor = src.hasDomainDescriptor;
  if (dst.hasDomainDescriptor != 0) {
    RIL_LOGC(kSetupCat, RIL_LOG_VERBOSE, "DomainDescriptor exist");
    dst.domainDescriptors = src.domainDescriptors;
  }
  dst.hasConnectionCapabilities = src.hasConnectionCapabilities;
  if (dst.hasConnectionCapabilities != 0) {
    RIL_LOGC(kSetupCat, RIL_LOG_VERBOSE, "CCDescriptor exist");
    dst.connectionCapabilities = src.connectionCapabilities;
  }
  dst.hasIp3Tuple = src.hasIp3Tuple;
  if (dst.hasIp3Tuple != 0) {
    RIL_LOGC(kSetupCat, RIL_LOG_VERBOSE, "Ip3Tutple exist");
    LogIp3Tuples(src.ip3Tuples, "ip3tuple from RIL is empty, unexpected",
                 "ip3tuple from RIL size: %d, ipv4 size:%d");
    // The tuples are logged from the source before the copy and from the member after it, so the
    // two log lines can be compared.
    dst.ip3Tuples = src.ip3Tuples;
    LogIp3Tuples(dst.ip3Tuples, "ip3tuple is empty, unexpected", "ip3tuple size: %d, ipv4 size:%d");
  }
  // These last values have no presence flag in this code and are overwritten by every payload.
  dst.tdFlag = src.tdFlag;
  dst.tdTag = src.tdTag;
  setupOption = info->setupOption;
  verifyDescriptor.text1 = info->verifyDescriptor.text1;
  verifyDescriptor.text2 = info->verifyDescriptor.text2;
}

// Runs encode_aosp first and adds the descriptors only when that succeeded, so a refused call
// leaves the descriptor lists as they were.
int SetupDataCallRequestData::encode(RIL_SetupDataCallInfo_V1_6* info) {
  int rc = encode_aosp(info);
  if (rc < 0) return rc;
  EncodeDescriptors(info);
  return 0;
}

int SetupDataCallRequestData::encode(RIL_SetupDataCallInfo_V2_0* info) {
  if (info == nullptr) return -1;
  // The HAL 2.x profile, member by member through its HAL 1.5 part; its own
  // alwaysOn, extra and traffic descriptor are not taken.
  int rc = EncodeCall(info->dataProfile, info);
  if (rc < 0) return rc;
  EncodeSlice(info);
  EncodeDescriptors(info);
  alwaysOnPdu = info->alwaysOnPdu;
  return 0;
}

void SetupDataCallRequestData::PrintOptInfo() {
  // The mapped values are printed with mappedHplmnSd before mappedHplmnSst, the reverse of the
  // order of the first two, which matters when reading the log.
  RIL_LOGC(kSetupCat, RIL_LOG_VERBOSE, "builder_opt info : %d %d %d %d", sst, sliceDifferentiator,
           mappedHplmnSd, mappedHplmnSst);
}

RequestData* SetupDataCallRequestData::Clone() const {
  // The base class gets the full request word, not just m_nReq, so whatever else the word holds
  // reaches the copy too.
  auto* copy = new (std::nothrow) SetupDataCallRequestData(GetRequestWord(), m_pToken, m_eType);
  if (copy == nullptr) return nullptr;
  RadioConvUtils::CopyDataProfileInfo(copy->dataProfile, dataProfile);
  if (m_ppStrings != nullptr && m_nCount > 0) {
    // The strings as strings: the virtual encode would take a count whose
    // byte size equals a structure's for that structure.
    copy->StringsRequestData::encode(reinterpret_cast<char*>(m_ppStrings),
                                     static_cast<unsigned int>(m_nCount) * sizeof(char*));
  }
  return copy;
}

int SetupDataCallRequestData::GetRadioTech() const {
  // The texts "0" and "1" are special and give 4 and 3; a missing text gives 3 as well. Any other
  // number is the stored technology plus 2, so "5" gives 3 and "16" gives 14.
  char const* text = GetString(0);
  if (text == nullptr) return 3;
  int value = LenientInt(text);
  if (value == 0) return 4;
  if (value == 1) return 3;
  // The text is the caller's: a value near INT_MIN saturates rather than
  // wrapping to a large positive technology.
  if (value < INT_MIN + 2) return INT_MIN;
  return value - 2;
}

bool SetupDataCallRequestData::IsRoamingAllowed() const {
  // Only the value 1 allows roaming. A missing text, "0", "2" or a text that is no number all
  // answer false.
  char const* text = GetString(1);
  return text != nullptr && LenientInt(text) == 1;
}

// Answers the text of the first link address, or null when there is none. The text belongs to this
// object and goes away with the next successful structured encode or with the object itself.
char const* SetupDataCallRequestData::GetAddresses() const {
  if (addresses == nullptr || addressCount < 1) return nullptr;
  return addresses[0].address;
}

// The answer is a constant string that nobody frees. Any value outside the three cases, unknown
// ones included, is named "IP", so callers never get null.
char const* SetupDataCallRequestData::GetProtocolByInt(int protocol) {
  switch (protocol) {
    case PDP_PROTOCOL_IPV6:
      return "IPV6";
    case PDP_PROTOCOL_IPV4V6:
      return "IPV4V6";
    case PDP_PROTOCOL_NON_IP:
      return "NON-IP";
    default:
      return "IP";
  }
}

// ---- Address buffer helpers

PdpCtxUtils* PdpCtxUtils::getInstance() {
  // A function-local static is built once, on the first call, even when threads arrive together;
  // every caller shares this one object and must not delete it.
  static PdpCtxUtils instance;
  return &instance;
}

bool PdpCtxUtils::IsNullIpAddr(char const* addr, unsigned int len) {
  if (len > kMaxAddrLen) return false;
  if (addr == nullptr) return true;
  for (unsigned int i = 0; i < len; ++i) {
    if (addr[i] != 0) return false;
  }
  return true;
}

bool PdpCtxUtils::IsBufferMatched(char const* a, char const* b, unsigned int len) {
  // Nothing to compare counts as a match, whatever the pointers are. For other lengths two null
  // pointers match and a single null does not, which keeps null out of memcmp.
  if (len == 0) return true;
  if (a == nullptr || b == nullptr) return a == b;
  return memcmp(a, b, len) == 0;
}

// Compares the first two bytes with fe 80, so the pointer must be non-null and lead to at least
// two bytes. The casts are needed where char is signed: there 0xfe would read as -2 and never
// match.
bool PdpCtxUtils::IsLinkLocalIpv6(char const* ipv6) {
  return static_cast<unsigned char>(ipv6[0]) == 0xfe && static_cast<unsigned char>(ipv6[1]) == 0x80;
}

// ---- Data profile and initial attach payloads

namespace {

using DataProfileV2 = android::hardware::radio::impl::data::V2_0::RIL_DataProfileInfo;

// The legacy initial attach knows IP, IPV6 and IPV4V6; any other text
// (null, "PPP", "NON-IP") attaches as IP.
int InitialAttachProtocolFromText(const char* text) {
  if (TextUtils::Equals(text, "IPV6")) return PDP_PROTOCOL_IPV6;
  if (TextUtils::Equals(text, "IPV4V6")) return PDP_PROTOCOL_IPV4V6;
  return PDP_PROTOCOL_IP;
}

// A bool copied from caller bytes may hold any byte, and loading one that
// is neither 0 nor 1 is undefined: read the byte and store a plain bool.
void NormaliseBool(bool& flag) {
  unsigned char raw;
  memcpy(&raw, &flag, sizeof(raw));
  flag = raw != 0;
}

template <typename P>
void NormaliseProfileFlags(P& p) {
  NormaliseBool(p.enabled);
  NormaliseBool(p.preferred);
  NormaliseBool(p.persistent);
}

// Of the structures read from caller bytes, only the data profiles have bool
// members.
template <typename T>
void NormaliseBools(T&) {}
// A plain function wins over a template when both fit equally well. If one of these overloads were
// removed, the code would still compile, but the empty template would be used and the flags would
// stay as the caller's bytes.
void NormaliseBools(RIL_DataProfileInfo_V1_4& p) { NormaliseProfileFlags(p); }
void NormaliseBools(RIL_DataProfileInfo_V1_5& p) { NormaliseProfileFlags(p); }

// The caller's structure, copied out of its buffer so that neither the
// buffer's alignment nor its later reuse matters.
template <typename T>
T ReadStruct(const char* data) {
  // The caller must have checked that sizeof(T) bytes are there. The copy is shallow: pointers
  // inside it still lead to the caller's texts, so anything to be kept has to be duplicated.
  T value;
  memcpy(&value, data, sizeof(value));
  NormaliseBools(value);
  return value;
}

// A profile copy into a held HAL 2.x profile. From a HAL 2.x source the
// extra value and the DNN and OS app id lists come along (only when their
// flags say they are present); the other descriptor components do not.
bool CopyProfile(DataProfileV2& dst, const DataProfileV2& src) {
  // On false, dst may be filled in part; freeing it is left to the caller, as CopyProfiles does.
  if (!RadioConvUtils::CopyDataProfileInfo(dst, src)) return false;
  dst.extra = src.extra;
  RIL_TrafficDescriptor& td = dst.trafficDescriptor;
  const RIL_TrafficDescriptor& from = src.trafficDescriptor;
  td.hasDnn = from.hasDnn;
  if (from.hasDnn != 0) td.dnn = from.dnn;
  td.hasOsAppId = from.hasOsAppId;
  if (from.hasOsAppId != 0) td.osAppId = from.osAppId;
  return true;
}

// Serves the older profile structures, which bring no extra value and no traffic descriptor of
// this kind. For a HAL 2.x source the plain overload above is chosen instead.
template <typename P>
bool CopyProfile(DataProfileV2& dst, const P& src) {
  return RadioConvUtils::CopyDataProfileInfo(dst, src);
}

// Converts `n` profiles, `source(i)` the i-th, into the fresh array `fresh`.
// When one cannot be copied, what was copied and the array go, and the
// answer is false.
template <typename Source>
bool CopyProfiles(DataProfileV2* fresh, unsigned int n, Source source) {
  for (unsigned int i = 0; i < n; ++i) {
    if (!CopyProfile(fresh[i], source(i))) {
      // The failed entry is included, since its copy may have got some texts before it stopped.
      // With three profiles and a failure at index 1, entries 0 and 1 are freed and entry 2 was
      // never filled. The caller must not touch the array after a false answer.
      for (unsigned int j = 0; j <= i; ++j) RadioConvUtils::FreeDataProfileInfo(fresh[j]);
      delete[] fresh;
      return false;
    }
  }
  return true;
}

}  // namespace

SetInitialAttachApnRequestData::SetInitialAttachApnRequestData(int reqWord, void* token,
                                                               ReqType type)
    : RequestData(reqWord, token, type), profile() {}

SetInitialAttachApnRequestData::~SetInitialAttachApnRequestData() {
  RadioConvUtils::FreeDataProfileInfo(profile);
}

// Moves a profile in by handing over its text pointers. The source is reset so that only the
// member owns them. The old texts are freed first, so from must never be the held profile itself.
void SetInitialAttachApnRequestData::Adopt(RIL_DataProfileInfo_V1_5& from) {
  RadioConvUtils::FreeDataProfileInfo(profile);
  profile = from;
  from = RIL_DataProfileInfo_V1_5();
}

int SetInitialAttachApnRequestData::encode(char* data, unsigned int datalen) {
  if (data == nullptr || datalen == 0) return -1;

  // The HAL version alone picks the structure here, and the size only confirms it: from 1.5 on the
  // size must match exactly, for 1.4 it may be larger, and below that the legacy structure must
  // match exactly.
  if (mHalVer >= HAL_VERSION_1_5) {
    if (datalen != sizeof(RIL_DataProfileInfo_V1_5)) {
      RIL_LOGC(RIL_LOG_CAT_DATA_SETUP, RIL_LOG_WARNING,
               "[SetInitialAttachApnRequestData] Unexpected datalen(%zu) for "
               "RIL_DataProfileInfo_V1_5",
               static_cast<size_t>(datalen));
      return -1;
    }
    RIL_DataProfileInfo_V1_5 in = ReadStruct<RIL_DataProfileInfo_V1_5>(data);
    // The local copy still points to the caller's texts; the overload duplicates them before this
    // function returns.
    return SetInitialAttachApnRequestData::encode(&in, datalen);
  }

  if (mHalVer == HAL_VERSION_1_4) {
    // Reading a whole profile out of a shorter buffer would run past it.
    if (datalen < sizeof(RIL_DataProfileInfo_V1_4)) {
      RIL_LOGC(RIL_LOG_CAT_DATA_SETUP, RIL_LOG_WARNING,
               "[SetInitialAttachApnRequestData] Unexpected datalen(%zu) for "
               "RIL_DataProfileInfo_V1_4",
               static_cast<size_t>(datalen));
      return -1;
    }
    // Bytes after the structure are ignored.
    RIL_DataProfileInfo_V1_4 in = ReadStruct<RIL_DataProfileInfo_V1_4>(data);
    // The 1.4 profile is converted into the form the object holds, so the getters and Clone need
    // to know only one layout.
    RIL_DataProfileInfo_V1_5 converted = {};
    if (!RadioConvUtils::CopyDataProfileInfo(converted, in)) {
      RadioConvUtils::FreeDataProfileInfo(converted);
      RIL_LOGC(RIL_LOG_CAT_DATA_SETUP, RIL_LOG_WARNING,
               "[SetInitialAttachApnRequestData] Failed to CopyDataProfileInfo");
      return -1;
    }
    Adopt(converted);
    return 0;
  }

  if (datalen != sizeof(RIL_InitialAttachApn_v15)) {
    RIL_LOGC(RIL_LOG_CAT_DATA_SETUP, RIL_LOG_WARNING,
             "unexpected datalen(%lu) of RIL_DataProfileInfo_V1_4 or RIL_InitialAttachApn_v15",
             static_cast<unsigned long>(datalen));
    return -1;
  }
  RIL_InitialAttachApn_v15 in = ReadStruct<RIL_InitialAttachApn_v15>(data);
  return SetInitialAttachApnRequestData::encode(&in, datalen);
}

int SetInitialAttachApnRequestData::encode(RIL_DataProfileInfo_V1_5* info, unsigned int datalen) {
  if (info == nullptr || datalen != sizeof(RIL_DataProfileInfo_V1_5)) {
    RIL_LOGC(RIL_LOG_CAT_DATA_SETUP, RIL_LOG_WARNING,
             "[SetInitialAttachApnRequestData] Unexpected datalen(%zu) for "
             "RIL_DataProfileInfo_V1_5",
             static_cast<size_t>(datalen));
    return -1;
  }
  // Zeroed before the copy, so that a copy that fails early leaves null pointers for
  // FreeDataProfileInfo and not random ones.
  RIL_DataProfileInfo_V1_5 copy = {};
  if (!RadioConvUtils::CopyDataProfileInfo(copy, *info)) {
    RadioConvUtils::FreeDataProfileInfo(copy);
    RIL_LOGC(RIL_LOG_CAT_DATA_SETUP, RIL_LOG_WARNING,
             "[SetInitialAttachApnRequestData] Failed to CopyDataProfileInfo");
    return -1;
  }
  Adopt(copy);
  return 0;
}

int SetInitialAttachApnRequestData::encode(RIL_InitialAttachApn_v15* apn, unsigned int datalen) {
  if (apn == nullptr || datalen != sizeof(RIL_InitialAttachApn_v15)) {
    RIL_LOGC(RIL_LOG_CAT_DATA_SETUP, RIL_LOG_WARNING,
             "[SetInitialAttachApnRequestData] Unexpected datalen(%zu) for "
             "RIL_InitialAttachApn_v15",
             static_cast<size_t>(datalen));
    return -1;
  }
  // Built aside and taken over whole, so a failed copy leaves the held
  // profile as it was.
  RIL_DataProfileInfo_V1_5 p = {};
  // The chain stops at the first text that cannot be duplicated. The pointers not reached are
  // still null from the initialisation, so freeing the profile releases just what was duplicated.
  if (!TextUtils::DupString(&p.apn, apn->apn, true) ||
      !TextUtils::DupString(&p.user, apn->username, true) ||
      !TextUtils::DupString(&p.password, apn->password, true)) {
    RadioConvUtils::FreeDataProfileInfo(p);
    RIL_LOGC(RIL_LOG_CAT_DATA_SETUP, RIL_LOG_WARNING,
             "[SetInitialAttachApnRequestData] memory alloc error");
    return -1;
  }
  p.protocol = InitialAttachProtocolFromText(apn->protocol);
  p.roamingProtocol = InitialAttachProtocolFromText(apn->roamingProtocol);
  p.authType = apn->authtype;
  p.enabled = true;
  p.supportedApnTypesBitmap = apn->supportedTypesBitmask;
  p.bearerBitmap = apn->bearerBitmask;
  // The legacy structure has one MTU for both address families; an mtu of 1500 becomes 1500 for
  // IPv4 and for IPv6.
  p.mtuV4 = apn->mtu;
  p.mtuV6 = apn->mtu;
  // profileId, type, the connection limits, preferred and persistent stay
  // 0; modemCognitive and the MVNO fields have no place in the profile.
  Adopt(p);
  return 0;
}

RequestData* SetInitialAttachApnRequestData::Clone() const {
  SetInitialAttachApnRequestData* copy =
      new (std::nothrow) SetInitialAttachApnRequestData(GetRequestWord(), m_pToken, m_eType);
  if (copy == nullptr) return nullptr;
  // A source that was never filled gives a copy that was never filled.
  if (profile.apn != nullptr || profile.user != nullptr || profile.password != nullptr) {
    RIL_DataProfileInfo_V1_5 p = {};
    // When the texts cannot be copied the clone is still returned, with an empty profile; a null
    // answer means that the object itself could not be allocated.
    if (RadioConvUtils::CopyDataProfileInfo(p, profile)) {
      copy->Adopt(p);
    } else {
      RadioConvUtils::FreeDataProfileInfo(p);
    }
  }
  return copy;
}

// The held protocol is a number whatever layout it came from, and it is named by the same table as
// for call setup. A legacy "NON-IP" was stored as IP, so it reads back as "IP".
char const* SetInitialAttachApnRequestData::GetProtocol() const {
  return SetupDataCallRequestData::GetProtocolByInt(profile.protocol);
}

char const* SetInitialAttachApnRequestData::GetRoamingProtocol() const {
  return SetupDataCallRequestData::GetProtocolByInt(profile.roamingProtocol);
}

SetDataProfileRequestData::SetDataProfileRequestData(int reqWord, void* token, ReqType type)
    : RequestData(reqWord, token, type), reserved(0), profiles(nullptr), count(0) {}

SetDataProfileRequestData::~SetDataProfileRequestData() { ReleaseProfiles(); }

// Each profile's texts have to be freed before the array goes, because deleting the array does not
// release them. The pointer and the count are reset together; loops over profiles rely on their
// agreement.
void SetDataProfileRequestData::ReleaseProfiles() {
  if (profiles != nullptr) {
    for (int i = 0; i < count; ++i) RadioConvUtils::FreeDataProfileInfo(profiles[i]);
    delete[] profiles;
  }
  profiles = nullptr;
  count = 0;
}

int SetDataProfileRequestData::encode(char* data, unsigned int datalen) {
  // The payload is an array of pointers to profiles, so its length must be a whole number of
  // pointers. With 4-byte pointers, 12 bytes name three profiles and 10 bytes are refused.
  if (data == nullptr || datalen == 0 || datalen % sizeof(void*) != 0) return -1;
  const unsigned int n = datalen / sizeof(void*);
  // Pointers have the same size for every profile type, so the length cannot tell the layouts
  // apart. mHalVer decides alone and must agree with what the caller's pointers lead to.
  if (mHalVer >= HAL_VERSION_2_0) return encode(reinterpret_cast<DataProfileV2**>(data), n);
  if (mHalVer >= HAL_VERSION_1_5) {
    return encode(reinterpret_cast<RIL_DataProfileInfo_V1_5**>(data), n);
  }
  if (mHalVer == HAL_VERSION_1_4) {
    return encode(reinterpret_cast<RIL_DataProfileInfo_V1_4**>(data), n);
  }
  return encode(reinterpret_cast<RIL_DataProfileInfo_v15**>(data), n);
}

// The four overloads differ only in the profile type they give to EncodeProfiles, which does the
// checks and the conversion to HAL 2.x profiles for all of them.
int SetDataProfileRequestData::encode(DataProfileV2** info, unsigned int n) {
  return EncodeProfiles(info, n);
}

int SetDataProfileRequestData::encode(RIL_DataProfileInfo_V1_5** info, unsigned int n) {
  return EncodeProfiles(info, n);
}

int SetDataProfileRequestData::encode(RIL_DataProfileInfo_V1_4** info, unsigned int n) {
  return EncodeProfiles(info, n);
}

int SetDataProfileRequestData::encode(RIL_DataProfileInfo_v15** info, unsigned int n) {
  return EncodeProfiles(info, n);
}

template <typename P>
int SetDataProfileRequestData::EncodeProfiles(P** info, unsigned int n) {
  if (info == nullptr || n == 0) return -1;
  // The count is the caller's: it must fit the int count and its array of
  // profiles must fit the address space before anything is allocated.
  if (n > static_cast<unsigned int>(INT_MAX) || !ril::FitsArray<DataProfileV2>(n)) {
    RIL_LOGC(RIL_LOG_CAT_DATA_SETUP, RIL_LOG_WARNING,
             "[SetDataProfileRequestData] %s: too many profiles (%u)", __func__, n);
    return -1;
  }
  // Entries are read with memcpy: the array sits in a caller's byte buffer.
  auto source = [info](unsigned int i) {
    P* p;
    memcpy(&p, info + i, sizeof(p));  // NOLINT(bugprone-sizeof-expression): a pointer is copied
    return p;
  };
  // All entries are checked before anything is allocated, so a single null pointer refuses the
  // whole payload and the held profiles stay.
  for (unsigned int i = 0; i < n; ++i) {
    if (source(i) == nullptr) {
      RIL_LOGC(RIL_LOG_CAT_DATA_SETUP, RIL_LOG_WARNING,
               "[SetDataProfileRequestData] %s: profile %u of %u is null", __func__, i, n);
      return -1;
    }
  }
  DataProfileV2* fresh = ril::NewArray<DataProfileV2>(n);
  if (fresh == nullptr) {
    RIL_LOGC(RIL_LOG_CAT_DATA_SETUP, RIL_LOG_WARNING,
             "[SetDataProfileRequestData] %s: memory alloc error (%u profiles)", __func__, n);
    return -1;
  }
  // Every profile is converted before the held ones are replaced: a failed
  // copy leaves the object as it was.
  if (!CopyProfiles(fresh, n, [&source](unsigned int i) -> const P& { return *source(i); })) {
    RIL_LOGC(RIL_LOG_CAT_DATA_SETUP, RIL_LOG_WARNING,
             "[SetDataProfileRequestData] %s: Failed to CopyDataProfileInfo", __func__);
    return -1;
  }
  // CopyProfiles has already deleted the new array when it fails, so this point is reached only
  // with a full one. The old profiles are released under their old count before the new pair is
  // stored.
  ReleaseProfiles();
  profiles = fresh;
  count = static_cast<int>(n);
  return 0;
}

RequestData* SetDataProfileRequestData::Clone() const {
  SetDataProfileRequestData* copy =
      new (std::nothrow) SetDataProfileRequestData(GetRequestWord(), m_pToken, m_eType);
  // Covers two cases: a failed allocation answers null, and an object without profiles answers an
  // empty clone.
  if (copy == nullptr || profiles == nullptr || count <= 0) return copy;
  // Copied as HAL 2.x profiles whatever the HAL version code says; a copy
  // that cannot be had leaves the clone without profiles.
  const unsigned int n = static_cast<unsigned int>(count);
  DataProfileV2* fresh = ril::NewArray<DataProfileV2>(n);
  const DataProfileV2* held = profiles;
  if (fresh != nullptr &&
      !CopyProfiles(fresh, n, [held](unsigned int i) -> const DataProfileV2& { return held[i]; })) {
    // CopyProfiles deleted the array before it answered false, so the pointer is cleared to keep
    // the clone from adopting freed memory.
    fresh = nullptr;
  }
  if (fresh == nullptr) {
    RIL_LOGC(RIL_LOG_CAT_DATA_SETUP, RIL_LOG_WARNING,
             "[SetDataProfileRequestData] %s: profiles not copied", __func__);
    return copy;
  }
  copy->profiles = fresh;
  copy->count = count;
  return copy;
}

SetDataProfileRequestData::DataProfileV2* SetDataProfileRequestData::GetDataProfileInfo(
    int i) const {
  // An index outside 0 to count - 1 answers null. The profile returned is the held one, not a
  // copy: it stays owned by this object and is gone after the next successful encode.
  if (profiles == nullptr || i < 0 || i >= count) return nullptr;
  return &profiles[i];
}

SetDataProfileNtnRequestData::SetDataProfileNtnRequestData(int reqWord, void* token, ReqType type)
    : RequestData(reqWord, token, type) {}

int SetDataProfileNtnRequestData::encode(char* data, unsigned int datalen) {
  if (data == nullptr || datalen == 0) return -1;
  // The payload is a serialised stream with one string in it, not a structure. The APN is stored
  // only after the string was parsed and nothing follows it.
  DataReader reader(data, datalen);
  if (!reader.parseString()) {
    RIL_LOGC(RIL_LOG_CAT_DATA_SETUP, RIL_LOG_ERROR, "Unexpected: wrong data parsing");
    return -1;
  }
  if (!reader.isEndOfData()) {
    // Trailing bytes refuse the whole stream; the APN held stays.
    RIL_LOGC(RIL_LOG_CAT_DATA_SETUP, RIL_LOG_ERROR, "Unexpected: wrong data length");
    return -1;
  }
  apn = reader.GetString();
  return 0;
}

RequestData* SetDataProfileNtnRequestData::Clone() const {
  SetDataProfileNtnRequestData* copy =
      new SetDataProfileNtnRequestData(GetRequestWord(), m_pToken, m_eType);
  // The member is copied directly: encode expects the serialised form, which is not kept.
  copy->apn = apn;
  return copy;
}

// ---- Other data payloads

DeactivateDataCallRequestData::DeactivateDataCallRequestData(int reqWord, void* token, ReqType type)
    : StringsRequestData(reqWord, token, type) {}

// The two strings are the cid, read by GetCid, and the reason, read by GetDisconnectReason. The
// division drops a remainder: with 4-byte pointers a length of 8 to 11 counts as two strings,
// while 12 is refused.
int DeactivateDataCallRequestData::encode(char* data, unsigned int datalen) {
  // Counted before anything is copied: another number of strings, or none,
  // leaves the strings held as they were.
  if (data == nullptr || datalen / sizeof(char*) != 2) return -1;
  return StringsRequestData::encode(data, datalen);
}

RequestData* DeactivateDataCallRequestData::Clone() const {
  DeactivateDataCallRequestData* copy =
      new DeactivateDataCallRequestData(GetRequestWord(), m_pToken, m_eType);
  if (m_ppStrings != nullptr && m_nCount > 0) {
    copy->encode(reinterpret_cast<char*>(m_ppStrings),
                 static_cast<unsigned int>(m_nCount) * sizeof(char*));
  }
  return copy;
}

int DeactivateDataCallRequestData::GetCid() const {
  const char* cid = GetString(0);
  // A sign or a letter makes the text invalid, so "-1" and "1a" are both answered with -1 without
  // being parsed.
  if (!TextUtils::IsDigitsOnly(cid)) return -1;
  return TextUtils::ParseInt(cid);
}

int DeactivateDataCallRequestData::GetDisconnectReason() const {
  const char* text = GetString(1);
  // A text that is not made of digits gives 0 for every HAL version, before any translation.
  if (!TextUtils::IsDigitsOnly(text)) return 0;
  const int reason = TextUtils::ParseInt(text);
  const int kHalVersion12 = 0x12;
  if (mHalVer < kHalVersion12) return reason;
  // From version code 0x12 on the reason is translated: 2 becomes 1, 3 becomes 6 and 4 becomes 2.
  // Everything else, 1 included, becomes 0. With an older version the same text "3" is answered as
  // 3.
  switch (reason) {
    case 2:
      return 1;
    case 3:
      return 6;
    case 4:
      return 2;
    default:
      return 0;
  }
}

KeepaliveRequestData::KeepaliveRequestData(int reqWord, void* token, ReqType type)
    : RequestData(reqWord, token, type),
      type(0),
      sourceAddress(),
      sourcePort(0),
      destinationAddress(),
      destinationPort(0),
      maxKeepaliveIntervalMillis(0),
      cid(0) {}

int KeepaliveRequestData::encode(char* data, unsigned int datalen) {
  // A longer payload is accepted and its extra bytes are ignored; a shorter one is refused before
  // any member changes.
  if (data == nullptr || datalen == 0 || datalen < sizeof(RIL_KeepaliveRequest)) return -1;
  const RIL_KeepaliveRequest in = ReadStruct<RIL_KeepaliveRequest>(data);
  type = in.type;
  // All 16 bytes: an address may hold zero bytes anywhere (10.0.0.1, ::1).
  memcpy(sourceAddress, in.sourceAddress, sizeof(sourceAddress));
  sourcePort = in.sourcePort;
  memcpy(destinationAddress, in.destinationAddress, sizeof(destinationAddress));
  destinationPort = in.destinationPort;
  maxKeepaliveIntervalMillis = in.maxKeepaliveIntervalMillis;
  cid = in.cid;
  return 0;
}

RequestData* KeepaliveRequestData::Clone() const {
  KeepaliveRequestData* copy = new KeepaliveRequestData(GetRequestWord(), m_pToken, m_eType);
  // The members are put back into the payload structure and run through encode, so the clone is
  // filled the same way as the original. A new payload field has to be added in both places, or
  // clones lose it.
  RIL_KeepaliveRequest out = {};
  out.type = type;
  memcpy(out.sourceAddress, sourceAddress, sizeof(out.sourceAddress));
  out.sourcePort = sourcePort;
  memcpy(out.destinationAddress, destinationAddress, sizeof(out.destinationAddress));
  out.destinationPort = destinationPort;
  out.maxKeepaliveIntervalMillis = maxKeepaliveIntervalMillis;
  out.cid = cid;
  copy->encode(reinterpret_cast<char*>(&out), sizeof(out));
  return copy;
}

SetPdnIpAddressRequestData::SetPdnIpAddressRequestData(int reqWord, void* token, ReqType type)
    : RequestData(reqWord, token, type),
      pdnId(0),
      addressType(0),
      ipv4Address(),
      ipv6Address(),
      reserved() {}

int SetPdnIpAddressRequestData::encode(char* data, unsigned int datalen) {
  if (data == nullptr || datalen == 0 || datalen < sizeof(RIL_PdnIpAddressInfo)) return -1;
  const RIL_PdnIpAddressInfo in = ReadStruct<RIL_PdnIpAddressInfo>(data);
  pdnId = in.pdnId;
  addressType = in.addressType;
  // Decides which addresses the payload carries. An address of a family it does not name stays as
  // it was, and a type outside the three known ones is stored with both addresses unchanged and
  // still answers 0.
  const unsigned int kind = static_cast<unsigned int>(addressType);
  if (kind == RIL_PDN_ADDRESS_IPV4 || kind == RIL_PDN_ADDRESS_IPV4V6) {
    memcpy(ipv4Address, in.ipv4Address, 4);
  }
  if (kind == RIL_PDN_ADDRESS_IPV6 || kind == RIL_PDN_ADDRESS_IPV4V6) {
    memcpy(ipv6Address, in.ipv6Address, sizeof(ipv6Address));
  }
  return 0;
}

RequestData* SetPdnIpAddressRequestData::Clone() const {
  SetPdnIpAddressRequestData* copy =
      new SetPdnIpAddressRequestData(GetRequestWord(), m_pToken, m_eType);
  // The clone is filled through encode, so it gets only the addresses that addressType names. If
  // an IPv4v6 payload was followed by an IPv4 one, this object still holds the older IPv6 address,
  // while the clone has zeros there.
  RIL_PdnIpAddressInfo out = {};
  out.pdnId = pdnId;
  out.addressType = addressType;
  memcpy(out.ipv4Address, ipv4Address, sizeof(out.ipv4Address));
  memcpy(out.ipv6Address, ipv6Address, sizeof(out.ipv6Address));
  copy->encode(reinterpret_cast<char*>(&out), sizeof(out));
  return copy;
}

// Both values are -1 until a payload has been taken.
DataThrottlingReqData::DataThrottlingReqData(int reqWord, void* token, ReqType type)
    : RequestData(reqWord, token, type), dataThrottlingAction(-1), completionDurationMillis(-1) {}

DataThrottlingReqData::DataThrottlingReqData(const DataThrottlingReqData& other) = default;

int DataThrottlingReqData::encode(char* data, unsigned int datalen) {
  // Accepts any length from the size of the structure upwards; a refused payload leaves both
  // values as they were.
  if (data == nullptr || datalen == 0 || datalen < sizeof(RIL_DataThrottlingInfo)) return -1;
  const RIL_DataThrottlingInfo in = ReadStruct<RIL_DataThrottlingInfo>(data);
  dataThrottlingAction = in.dataThrottlingAction;
  completionDurationMillis = in.completionDurationMillis;
  return 0;
}

// The class adds two plain integers and owns nothing, so its copy constructor is enough and no
// payload has to be rebuilt as in the clones above.
RequestData* DataThrottlingReqData::Clone() const { return new DataThrottlingReqData(*this); }
