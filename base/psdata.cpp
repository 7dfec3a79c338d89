#include "psdata.h"

#include <cstring>
#include <utility>

#include "rillog.h"

// ---- Traffic descriptors

RIL_IpDescriptors::RIL_IpDescriptors(const RIL_IpDescriptors& other)
    : ipv4Addresses(other.ipv4Addresses),
      ipv4Masks(other.ipv4Masks),
      ipv6Addresses(other.ipv6Addresses),
      ipv6PrefixLengths(other.ipv6PrefixLengths),
      protocolIds(other.protocolIds),
      singleRemotePorts(other.singleRemotePorts),
      remotePortRangeLows(other.remotePortRangeLows),
      remotePortRangeHighs(other.remotePortRangeHighs) {}

RIL_IpDescriptors& RIL_IpDescriptors::operator=(const RIL_IpDescriptors& other) {
  if (this != &other) {
    ipv4Addresses = other.ipv4Addresses;
    ipv4Masks = other.ipv4Masks;
    ipv6Addresses = other.ipv6Addresses;
    ipv6PrefixLengths = other.ipv6PrefixLengths;
    protocolIds = other.protocolIds;
    singleRemotePorts = other.singleRemotePorts;
    remotePortRangeLows = other.remotePortRangeLows;
    remotePortRangeHighs = other.remotePortRangeHighs;
  }
  return *this;
}

RIL_IpDescriptors::~RIL_IpDescriptors() { Clear(); }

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

RIL_TrafficDescriptor::RIL_TrafficDescriptor() { Clear(); }

RIL_TrafficDescriptor::RIL_TrafficDescriptor(const RIL_TrafficDescriptor& other)
    : RIL_TrafficDescriptor() {
  *this = other;
}

RIL_TrafficDescriptor::~RIL_TrafficDescriptor() { Clear(); }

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

RIL_TrafficDescriptor& RIL_TrafficDescriptor::operator=(const RIL_TrafficDescriptor& other) {
  const bool self = this == &other;
  hasDnn = other.hasDnn;
  if (!self) {
    dnn = other.dnn;
    hasOsAppId = other.hasOsAppId;
    osAppId = other.osAppId;
  }
  tdTag = other.tdTag;
  hasIpDescriptor = other.hasIpDescriptor;
  ipDescriptor = other.ipDescriptor;
  hasIp3Tuple = other.hasIp3Tuple;
  if (!self) {
    ip3Tuples = other.ip3Tuples;
    hasDomainDescriptor = other.hasDomainDescriptor;
    domainDescriptors = other.domainDescriptors;
    hasConnectionCapabilities = other.hasConnectionCapabilities;
    connectionCapabilities = other.connectionCapabilities;
    hasSpi = other.hasSpi;
    spis = other.spis;
    hasTypeOfService = other.hasTypeOfService;
    typeOfServiceValues = other.typeOfServiceValues;
    typeOfServiceMasks = other.typeOfServiceMasks;
    hasFlowLabel = other.hasFlowLabel;
    flowLabels = other.flowLabels;
    hasDestMacAddress = other.hasDestMacAddress;
    destMacAddresses = other.destMacAddresses;
    hasCTagVid = other.hasCTagVid;
    cTagVids = other.cTagVids;
    hasSTagVid = other.hasSTagVid;
    sTagVids = other.sTagVids;
    hasCTagPcpDei = other.hasCTagPcpDei;
    cTagPcpDeis = other.cTagPcpDeis;
    hasSTagPcpDei = other.hasSTagPcpDei;
    sTagPcpDeis = other.sTagPcpDeis;
    hasEthertype = other.hasEthertype;
    ethertypes = other.ethertypes;
  }
  tdFlag = other.tdFlag;
  return *this;
}

// ---- Traffic descriptor setting

void PsTrafficDescriptor::setTdInfo(int type, std::string value) {
  if (type == 1) {
    Dnn = std::move(value);
  } else {
    OsAppId = std::move(value);
  }
}

void PsTrafficDescriptor::setTdInfo(std::string dnn, std::string osAppId) {
  Dnn = std::move(dnn);
  OsAppId = std::move(osAppId);
  RIL_LOG(RIL_LOG_VERBOSE, "[PsTrafficDescriptor] setTdInfo");
  print();
}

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

DataCall::DataCall(const DataCall& other) : DataCall() { *this = other; }

void DataCall::CopyPlainFields(const DataCall& o) {
  status = o.status;
  suggestedRetryTime = o.suggestedRetryTime;
  cid = o.cid;
  active = o.active;
  type = o.type;
  SetIpv4Block(o.GetIpv4Block());
  SetIpv6Block(o.GetIpv6Block());
  pco = o.pco;
  ipcVersion = o.ipcVersion;
  pcscfExtCount = o.pcscfExtCount;
  memcpy(ambr, o.ambr, sizeof(ambr));
  mtu = o.mtu;
  mtuV6 = o.mtuV6;
  memcpy(reserved1, o.reserved1, sizeof(reserved1));
  qosSessionCount = o.qosSessionCount;
  memcpy(reserved2, o.reserved2, sizeof(reserved2));
}

DataCall& DataCall::operator=(const DataCall& other) {
  if (this == &other) return *this;
  CopyPlainFields(other);
  qosSessions = other.qosSessions;
  for (int i = 0; i < kTrafficDescriptors; ++i) trafficDescriptors[i] = other.trafficDescriptors[i];
  return *this;
}

DataCall& DataCall::operator=(DataCall&& other) noexcept {
  if (this == &other) return *this;
  CopyPlainFields(other);
  qosSessions = std::move(other.qosSessions);
  // A moved-from vector is only "valid"; make the source's state definite
  // and its count agree with it.
  other.qosSessions.clear();
  other.qosSessionCount = 0;
  for (int i = 0; i < kTrafficDescriptors; ++i) trafficDescriptors[i] = other.trafficDescriptors[i];
  return *this;
}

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

void DataCall::SetIpv4Block(const DataCallIpv4Block& b) {
  ipv4Valid = b.ipv4Valid;
  memcpy(ipv4Addr, b.ipv4Addr, sizeof(ipv4Addr));
  memcpy(ipv4Dns1, b.ipv4Dns1, sizeof(ipv4Dns1));
  memcpy(ipv4Dns2, b.ipv4Dns2, sizeof(ipv4Dns2));
  memcpy(ipv4Aux, b.ipv4Aux, sizeof(ipv4Aux));
  memcpy(ipv4Pcscf, b.ipv4Pcscf, sizeof(ipv4Pcscf));
}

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
  if (addr != nullptr) memcpy(address, addr, isIpv6 ? 16 : 4);
}

// ---- Address buffer helpers

PdpCtxUtils* PdpCtxUtils::getInstance() {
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
  if (len == 0) return true;
  if (a == nullptr || b == nullptr) return a == b;
  return memcmp(a, b, len) == 0;
}
