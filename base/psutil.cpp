#include "psutil.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include "rillog.h"

// ---- Data call record

namespace {

const char kStars[] = "****************";

// Dotted or colon text of a 4- or 16-byte address; empty when the block is
// not valid or the bytes do not render.
void AddrText(bool valid, int family, const char* addr, char (&out)[100]) {
  out[0] = '\0';
  if (valid && inet_ntop(family, addr, out, sizeof(out)) == nullptr) out[0] = '\0';
}

// P-CSCF entries to print: the first three plus the extension count, at most
// the number of slots. Clamped before the addition so that a modem value
// near INT_MAX cannot overflow.
int PcscfLines(int extCount) {
  if (extCount > DataCall::kPcscfSlots - 3) return DataCall::kPcscfSlots;
  return extCount + 3;
}

}  // namespace

void PsUtil::InitQoSession(std::vector<QosSession_t>& sessions, int& count) {
  count = 0;
  sessions.clear();
}

void PsUtil::PrintAddressInfo(DataCall const* dc) {
  if (dc == nullptr) return;
  char ip[100], dns1[100], dns2[100], pcscf[100];
  const bool v4 = dc->ipv4Valid == 1;
  const bool v6 = dc->ipv6Valid == 1;
  const bool withPcscf = dc->pcscfExtCount >= -2;
  const int pcscfLines = withPcscf ? PcscfLines(dc->pcscfExtCount) : 0;

  RIL_LOG(RIL_LOG_VERBOSE, "***** IPv4 *****");
  AddrText(v4, AF_INET, dc->ipv4Addr, ip);
  AddrText(v4, AF_INET, dc->ipv4Dns1, dns1);
  AddrText(v4, AF_INET, dc->ipv4Dns2, dns2);
  RIL_LOG(RIL_LOG_VERBOSE, "IP      : %s", ip);
  RIL_LOG(RIL_LOG_VERBOSE, "DNS1    : %s", dns1);
  RIL_LOG(RIL_LOG_VERBOSE, "DNS2    : %s", dns2);
  RIL_LOG(RIL_LOG_VERBOSE, "DataCall IPC Version is %d", dc->ipcVersion);
  RIL_LOG(RIL_LOG_VERBOSE, "PCSCF_EXT count is %d", dc->pcscfExtCount);
  for (int i = 0; i < pcscfLines; ++i) {
    AddrText(v4, AF_INET, dc->ipv4Pcscf[i], pcscf);
    RIL_LOG(RIL_LOG_VERBOSE, "P-CSCF%1d  : %s", i + 1, pcscf);
  }
  RIL_LOG(RIL_LOG_VERBOSE, "%s", kStars);

  RIL_LOG(RIL_LOG_VERBOSE, "***** IPv6 *****");
  AddrText(v6, AF_INET6, dc->ipv6Addr, ip);
  AddrText(v6, AF_INET6, dc->ipv6Dns1, dns1);
  AddrText(v6, AF_INET6, dc->ipv6Dns2, dns2);
  RIL_LOG(RIL_LOG_VERBOSE, "IP      : %s", ip);
  RIL_LOG(RIL_LOG_VERBOSE, "DNS1    : %s", dns1);
  RIL_LOG(RIL_LOG_VERBOSE, "DNS2    : %s", dns2);
  for (int i = 0; i < pcscfLines; ++i) {
    AddrText(v6, AF_INET6, dc->ipv6Pcscf[i], pcscf);
    RIL_LOG(RIL_LOG_VERBOSE, "P-CSCF%1d  : %s", i + 1, pcscf);
  }
  RIL_LOG(RIL_LOG_VERBOSE, "%s", kStars);
}
