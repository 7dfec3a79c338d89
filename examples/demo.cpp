// One request from end to end, as the daemon drives the library: a HAL 1.6
// setup-data-call is wrapped and encoded, the modem's activation report
// configures rmnet0, the result goes back in the legacy form, then an
// address update, a connection check and the deactivation. Logging runs
// through the facade with file capture on; the demo ends with the files.
//
// The interface part needs a network namespace of its own (root); without
// one the demo says why and runs the rest.

#include <arpa/inet.h>
#include <dirent.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "build.h"
#include "device_path.h"
#include "pdpcontext.h"
#include "platform_testing.h"
#include "psdata.h"
#include "psutil.h"
#include "radioconvutils.h"
#include "rillog.h"
#include "rillogcapture.h"
#include "systemproperty.h"

namespace {

const int RIL_REQUEST_SETUP_DATA_CALL = 27;
// This one name creates the TUN device, filters the getifaddrs list and fills ifname in the
// result. The step titles spell out "rmnet0" themselves, so a new name has to be changed there
// too.
const char kIf[] = "rmnet0";

// The RIL structures take plain char* fields. The casts only satisfy the type: string literals
// must not be written through the returned pointers.
char* Text(const char* s) { return const_cast<char*>(s); }

void Title(const char* step) { printf("\n== %s\n", step); }

// The interface as the kernel reports it.
void ShowInterface(const char* when) {
  printf("%s %s:", kIf, when);
  struct ifaddrs* list = nullptr;
  // On failure there is no list to free, so returning here leaks nothing.
  if (getifaddrs(&list) != 0) {
    printf(" (getifaddrs failed)\n");
    return;
  }
  unsigned int flags = 0;
  std::vector<std::string> addrs;
  // getifaddrs gives one entry per address, so an interface with an IPv4 and an IPv6 address turns
  // up more than once. The addresses accumulate while the flags are simply overwritten.
  for (struct ifaddrs* it = list; it != nullptr; it = it->ifa_next) {
    if (it->ifa_name == nullptr || strcmp(it->ifa_name, kIf) != 0) continue;
    // Taken before the null-address check, so that an entry without an address still contributes
    // its flags.
    flags = it->ifa_flags;
    if (it->ifa_addr == nullptr) continue;
    char text[INET6_ADDRSTRLEN] = "";
    int family = it->ifa_addr->sa_family;
    if (family == AF_INET) {
      inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(it->ifa_addr)->sin_addr, text,
                sizeof(text));
      addrs.push_back(std::string("inet ") + text);
    } else if (family == AF_INET6) {
      inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(it->ifa_addr)->sin6_addr, text,
                sizeof(text));
      addrs.push_back(std::string("inet6 ") + text);
    }
  }
  // The addresses were copied into strings above, so nothing below points into the list.
  freeifaddrs(list);
  const struct {
    unsigned int bit;
    const char* name;
  } names[] = {{IFF_UP, "UP"},
               {IFF_POINTOPOINT, "POINTOPOINT"},
               {IFF_NOARP, "NOARP"},
               {IFF_RUNNING, "RUNNING"},
               {IFF_MULTICAST, "MULTICAST"}};
  printf(" flags");
  for (auto& n : names) {
    if (flags & n.bit) printf(" %s", n.name);
  }
  // Flags stay 0 when no entry matched, so an interface that is absent also prints as down with no
  // addresses.
  if (!(flags & IFF_UP)) printf(" (down)");
  printf(";");
  if (addrs.empty()) printf(" no addresses");
  for (auto& a : addrs) printf(" %s", a.c_str());
  printf("\n");
}

// The HAL hands over a HAL 1.6 structure; the daemon wraps it, encodes it
// and reads what it needs for the modem.
void EncodeRequest(RIL_LinkAddress (&links)[2], RIL_SetupDataCallInfo_V1_6& info) {
  Title("request: a HAL 1.6 setup-data-call is wrapped, encoded and read back");
  // Assigning through the base reference resets the 1.5 part only, not what 1.6 adds. It has to
  // come first, since it would wipe the fields set below.
  static_cast<RIL_SetupDataCallInfo_V1_5&>(info) = RIL_SetupDataCallInfo_V1_5{};
  info.accessNetwork = 3;  // EUTRAN
  RIL_DataProfileInfo_V1_5& p = info.dataProfileInfo;
  p.profileId = 0;
  p.apn = Text("internet.example");
  p.protocol = PDP_PROTOCOL_IPV4V6;
  p.roamingProtocol = PDP_PROTOCOL_IPV4V6;
  p.authType = 1;  // PAP
  p.user = Text("demo");
  p.password = Text("not-in-any-log");
  p.supportedApnTypesBitmap = 0x11;
  p.bearerBitmap = 0x40000;
  p.mtuV4 = 1500;
  p.mtuV6 = 1500;
  p.enabled = true;
  info.roamingAllowed = false;
  info.reason = 1;
  links[0] = {Text("10.0.0.2/32"), 0, 0, 0};
  links[1] = {Text("2001:db8:0:1::2/64"), 0, 0, 0};
  info.addressCount = 2;
  // Only the pointer is stored: the array belongs to main and must outlive the encode call.
  // addressCount must match the two entries filled above.
  info.addresses = links;
  info.dnses = Text("192.0.2.53 2001:db8::53");
  info.pduSessionId = 0;
}

// Reads everything back through the request's getters, so it is meaningful only after encode. The
// password is reduced to "(set)" or "(none)", where null and empty both count as none.
void PrintRequest(SetupDataCallRequestData& req) {
  printf("request word 0x%08x: HAL 0x%x, request %d\n",
         static_cast<unsigned int>(req.GetRequestWord()), req.GetHalVer(), req.GetReqId());
  printf("apn %s, protocol %s/%s, auth %d, user %s, password %s\n", req.GetApn(), req.GetProtocol(),
         req.GetRoamingProtocol(), req.GetAuthType(), req.GetUsername(),
         req.GetPassword() && *req.GetPassword() ? "(set)" : "(none)");
  printf("radio technology %d, roaming %s, reason %s\n", req.GetRadioTech(),
         req.IsDataRoamingAllowed(), req.GetReason());
  printf("link addresses %d, first %s; dns \"%s\"\n", req.addressCount, req.GetAddresses(),
         req.GetDnses());
  printf("mtu %d/%d, apn types 0x%x\n", req.GetMtuSize(), req.GetMtuV6Size(),
         req.GetSupportedApnTypesBitmap());
}

// What the modem reports when the context is active.
DataCall ModemReport() {
  DataCall dc;
  dc.cid = 1;
  dc.active = ACTIVE_AND_LINKDOWN;
  dc.type = PDP_PROTOCOL_IPV4V6;
  dc.ipv4Valid = 1;
  // inet_pton stores raw bytes in network order, 4 for IPv4 and 16 for IPv6, so these record
  // fields hold binary addresses and not text.
  inet_pton(AF_INET, "10.0.0.2", dc.ipv4Addr);
  inet_pton(AF_INET, "192.0.2.53", dc.ipv4Dns1);
  dc.ipv6Valid = 1;
  inet_pton(AF_INET6, "2001:db8:0:1::2", dc.ipv6Addr);
  inet_pton(AF_INET6, "2001:db8::53", dc.ipv6Dns1);
  dc.pcscfExtCount = -3;  // no P-CSCF
  dc.mtu = 1400;
  dc.mtuV6 = 1280;
  // APN-AMBR octets (3GPP TS 24.301 9.9.4.2): length 6, then downlink and
  // uplink, their extended octets (30 Mbps and 15.2 Mbps) and extended-2.
  const uint8_t ambr[8] = {6, 0x40, 0x40, 0x58, 0x42, 0x03, 0x01, 0};
  // Copies all 8 bytes: the length, the six octets it counts and a final zero. Downlink 0x58 is
  // 88, giving 16 + (88 - 74) = 30 Mbps, and extended-2 adds 3 * 256 for 798 Mbps. Uplink 0x42 is
  // 66, giving 8.6 + 6.6 = 15.2 Mbps, plus 256 for 271.2 Mbps.
  memcpy(dc.ambr, ambr, sizeof(ambr));
  dc.suggestedRetryTime = -1;
  return dc;
}

// The result flattened into the legacy response.
void LegacyResponse(const DataCall& dc) {
  Title("legacy response: the result for an older client");
  // Status, retry time, cid, active state and both MTUs come from the record. The type, addresses,
  // DNS servers and gateway are fixed texts, so a change to ModemReport's addresses must be
  // repeated here.
  RIL_SetupDataCallResult_V1_6 result;
  result.cause = dc.status;
  result.suggestedRetryTime = dc.suggestedRetryTime;
  result.cid = dc.cid;
  result.active = dc.active;
  result.type = PDP_PROTOCOL_IPV4V6;
  result.ifname = Text(kIf);
  result.addresses = {{Text("10.0.0.2/32"), 0, 0, 0}, {Text("2001:db8:0:1::2/64"), 0, 0, 0}};
  result.dnses = {"192.0.2.53", "2001:db8::53"};
  result.gateways = {"10.0.0.1"};
  result.mtuV4 = dc.mtu;
  result.mtuV6 = dc.mtuV6;
  RIL_Data_Call_Response_v11 legacy = {};
  RadioConvUtils::convertDataCallInfo(&legacy, &result, 1);
  printf("status %d, retry %d, cid %d, active %d, type %s, ifname %s\n", legacy.status,
         legacy.suggestedRetryTime, legacy.cid, legacy.active, legacy.type, legacy.ifname);
  printf("addresses \"%s\", dnses \"%s\", gateways \"%s\", mtu %d\n", legacy.addresses,
         legacy.dnses, legacy.gateways, legacy.mtu);
  PsUtil::PrintRilDataInfo(&result, "setup data call result (HAL 1.6)");
  PsUtil::PrintRilDataInfo(&legacy, "setup data call response (legacy)");
  // Kept after the last use of legacy, whose address texts the prints above still read.
  RadioConvUtils::freeIPAddrInfo(legacy);
}

// Runs only when main has entered the private namespace and created the device, because the
// context changes a real interface.
void ContextOnTheInterface(const DataCall& report) {
  // The same id as the cid in ModemReport.
  PdpContext ctx(1);
  ctx.Init();
  Title("activation: the modem reports the call; the context configures rmnet0");
  int rc = ctx.OnActivated(&report);
  printf("OnActivated -> %d, state %d, active %d (2 = ACTIVE_AND_LINKUP)\n", rc, ctx.state,
         ctx.dataCall.active);
  ShowInterface("after OnActivated");
  PsUtil::PrintDataCallInfo(&ctx.dataCall, "demo", "data call record", HAL_VERSION_1_6);
  PsUtil::decodeAMBR(&ctx.dataCall);

  // Uses the context's own record and not the report, so the response shows the state OnActivated
  // left behind.
  LegacyResponse(ctx.dataCall);

  Title("address update, connection check, deactivation");
  // OnUpdated takes an address for each family. Only the IPv6 one is new here, so the IPv4
  // argument is four zero bytes.
  char noV4[4] = {};
  char v6[16];
  inet_pton(AF_INET6, "2001:db8:0:1::3", v6);
  rc = ctx.OnUpdated(PdpContext::kAddressNew, noV4, v6);
  printf("OnUpdated(new 2001:db8:0:1::3) -> %d, %zu deprecated address(es) kept\n", rc,
         ctx.deprecatedAddresses.size());
  ShowInterface("after OnUpdated");
  printf("isConnected -> %s\n", ctx.isConnected() ? "true" : "false");
  rc = ctx.OnDeactivated();
  printf("OnDeactivated -> %d, state %d\n", rc, ctx.state);
  ShowInterface("after OnDeactivated");
}

void ShowCaptureFiles() {
  Title("capture files");
  // Ending the capture drains what is queued into the files.
  delete CRilLog::m_pRilLogCapture;
  // Cleared so that no dangling pointer remains for code that tests it, as main does when it
  // prints whether capture is on.
  CRilLog::m_pRilLogCapture = nullptr;
  std::string dir = device_path("/data/vendor/radio/cur");
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) {
    printf("no capture directory %s\n", dir.c_str());
    return;
  }
  std::vector<std::string> names;
  while (dirent* e = readdir(d)) {
    // Skips "." and ".." along with any hidden file.
    if (e->d_name[0] != '.') names.push_back(e->d_name);
  }
  closedir(d);
  // readdir promises no order; sorting keeps the output the same from run to run.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    std::string path = dir + "/" + name;
    struct stat st;
    stat(path.c_str(), &st);
    printf("/data/vendor/radio/cur/%s (%lld bytes):\n", name.c_str(),
           static_cast<long long>(st.st_size));
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) printf("  %s\n", line.c_str());
  }
}

}  // namespace

int main() {
  // Before anything else: the namespace belongs to the calling thread.
  std::string why;
  // The short circuit matters: the device is created only once the private namespace is entered,
  // never in the host's own. Whichever step fails, its reason is printed later from why.
  bool withInterface =
      host_platform::EnterPrivateNetNs(&why) && host_platform::CreateTunDevice(kIf, &why) >= 0;

  Title("start-up");
  printf("build type %s, log mask %d\n", Build::Type().c_str(),
         SystemProperty::GetInt("persist.vendor.ril.log_mask", 1));
  CRilLog::InitRilLog();
  CRilLog::DumpResetLog(nullptr);
  printf("log threshold %d, capture %s, data root %s\n", CRilLog::m_logLevel.load(),
         CRilLog::m_pRilLogCapture ? "on" : "off", device_data_root().c_str());

  // Both live in main's frame because info points into links while the request is encoded.
  RIL_LinkAddress links[2];
  RIL_SetupDataCallInfo_V1_6 info;
  EncodeRequest(links, info);
  int token = 0;
  auto* request = new SetupDataCallRequestData(
      MakeRequestWord(HAL_VERSION_1_6, RIL_REQUEST_SETUP_DATA_CALL), &token, REQ_TYPE_NONE);
  int rc = request->encode(reinterpret_cast<char*>(&info), sizeof(info));
  printf("encode(%zu bytes, the size of this build's structure; 512 on 32-bit ARM) -> %d\n",
         sizeof(info), rc);
  PrintRequest(*request);
  // Deleting through the base type relies on RequestData having a virtual destructor.
  delete static_cast<RequestData*>(request);

  DataCall report = ModemReport();
  if (withInterface) {
    ContextOnTheInterface(report);
  } else {
    Title("activation: rmnet0 skipped");
    printf("the interface part needs a private network namespace: %s\n", why.c_str());
    PsUtil::PrintDataCallInfo(&report, "demo", "data call record", HAL_VERSION_1_6);
    // Without the interface the report goes in unchanged, so the active value printed is still
    // ACTIVE_AND_LINKDOWN.
    LegacyResponse(report);
  }

  // Has to be the last step, as it ends the capture and later log lines would not reach the files.
  ShowCaptureFiles();
  return 0;
}
