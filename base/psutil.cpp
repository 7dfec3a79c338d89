#include "psutil.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <cstdint>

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

// ---- Data call printouts

namespace {

const char kSeparator[] = "===================================================";

const char* ActiveText(int active) { return active != 0 ? "ACTIVE" : "INACTIVE"; }

const char* OrEmpty(const char* text) { return text != nullptr ? text : ""; }

// APN-AMBR octets, 3GPP TS 24.301 §9.9.4.2: 0 and 255 (0xff) carry no rate.
int AmbrBase(uint8_t x) {
  if (x == 0 || x == 255) return 0;
  if (x <= 63) return x;                   // 1 kbps steps up to 63
  if (x <= 127) return 64 + (x - 64) * 8;  // 8 kbps steps up to 568
  return 576 + (x - 128) * 64;             // 64 kbps steps up to 8640
}

int AmbrExtended(uint8_t x) {
  if (x <= 74) return 8600 + x * 100;              // 100 kbps steps up to 16000
  if (x <= 186) return 16000 + (x - 74) * 1000;    // 1 Mbps steps up to 128000
  if (x <= 250) return 128000 + (x - 186) * 2000;  // 2 Mbps steps up to 256000
  return 256000;
}

}  // namespace

void PsUtil::DumpBuf(char* buf, unsigned int len) {
  RIL_LOG(RIL_LOG_VERBOSE, "=-=- Dump Buf @ %p", static_cast<void*>(buf));
  if (buf == nullptr || len == 0 || !RIL_LOG_ENABLED(RIL_LOG_VERBOSE)) return;
  static const char kHex[] = "0123456789abcdef";
  for (unsigned int start = 0; start < len; start += 16) {
    const unsigned int n = len - start < 16 ? len - start : 16;
    char text[2 * 16 + 1];
    for (unsigned int i = 0; i < n; ++i) {
      const unsigned char b = static_cast<unsigned char>(buf[start + i]);
      text[2 * i] = kHex[b >> 4];
      text[2 * i + 1] = kHex[b & 0xf];
    }
    text[2 * n] = '\0';
    RIL_LOG(RIL_LOG_VERBOSE, "Dump 16bytes(idx=%d~%d): %s", static_cast<int>(start),
            static_cast<int>(start + n), text);
    if (len - start <= 16) break;  // the next start would wrap near UINT_MAX
  }
}

void PsUtil::PrintDataCallInfo(DataCall const* dc, char const* /*caller*/, char const* title,
                               int halVer) {
  if (dc == nullptr) return;
  RIL_LOG(RIL_LOG_VERBOSE, "%s", kSeparator);
  RIL_LOG(RIL_LOG_VERBOSE, "  %s", OrEmpty(title));
  RIL_LOG(RIL_LOG_VERBOSE, "  CID=%d", dc->cid);
  RIL_LOG(RIL_LOG_VERBOSE, "  Status=0x%X", static_cast<unsigned int>(dc->status));
  RIL_LOG(RIL_LOG_VERBOSE, "  Active=%s(%d)", ActiveText(dc->active), dc->active);
  RIL_LOG(RIL_LOG_VERBOSE, "  MTU=%d, PCO=%d", dc->mtu, dc->pco);
  if (halVer >= HAL_VERSION_1_6) RIL_LOG(RIL_LOG_VERBOSE, "  MTU_v6=%d", dc->mtuV6);
  RIL_LOG(RIL_LOG_VERBOSE, "  suggestedRetryTime=%lld",
          static_cast<long long>(dc->suggestedRetryTime));
  RIL_LOG(RIL_LOG_VERBOSE, "%s", kSeparator);
}

void PsUtil::PrintRilDataInfo(RIL_SetupDataCallResult_V1_6 const* r, char const* title) {
  if (r == nullptr) return;
  RIL_LOG(RIL_LOG_VERBOSE, "%s", kSeparator);
  RIL_LOG(RIL_LOG_VERBOSE, "  %s", OrEmpty(title));
  RIL_LOG(RIL_LOG_VERBOSE, "  CID=%d", r->cid);
  RIL_LOG(RIL_LOG_VERBOSE, "  Cause=0x%X", static_cast<unsigned int>(r->cause));
  RIL_LOG(RIL_LOG_VERBOSE, "  Active=%s(%d)", ActiveText(r->active), r->active);
  RIL_LOG(RIL_LOG_VERBOSE, "  MTUV4=%d, MTUV6=%d", r->mtuV4, r->mtuV6);
  RIL_LOG(RIL_LOG_VERBOSE, "  suggestedRetryTime=%lld",
          static_cast<long long>(r->suggestedRetryTime));
  RIL_LOG(RIL_LOG_VERBOSE, "%s", kSeparator);
}

void PsUtil::PrintRilDataInfo(RIL_Data_Call_Response_v11 const* r, char const* title) {
  if (r == nullptr) return;
  RIL_LOG(RIL_LOG_VERBOSE, "%s", kSeparator);
  RIL_LOG(RIL_LOG_VERBOSE, "  %s", OrEmpty(title));
  RIL_LOG(RIL_LOG_VERBOSE, "  CID=%d", r->cid);
  RIL_LOG(RIL_LOG_VERBOSE, "  Status=0x%X", static_cast<unsigned int>(r->status));
  RIL_LOG(RIL_LOG_VERBOSE, "  Active=%s(%d)", ActiveText(r->active), r->active);
  RIL_LOG(RIL_LOG_VERBOSE, "  MTU=%d", r->mtu);
  RIL_LOG(RIL_LOG_VERBOSE, "  suggestedRetryTime=%d", r->suggestedRetryTime);
  RIL_LOG(RIL_LOG_VERBOSE, "%s", kSeparator);
}

namespace {

// One direction's rate from its octets; 0 when the length code is none of
// 4, 6 and 8.
int DecodeAmbrRate(int lengthCode, uint8_t rate, uint8_t extended, uint8_t extended2) {
  switch (lengthCode) {
    case 4:
      return AmbrBase(rate);
    case 6:
      return extended != 0 ? AmbrExtended(extended) : AmbrBase(rate);
    case 8: {
      int kbps = extended != 0 ? AmbrExtended(extended) : AmbrBase(rate);
      // The extended-2 octet adds 256 Mbps steps.
      if (extended2 >= 1 && extended2 <= 254) kbps += extended2 * 256000;
      return kbps;
    }
    default:
      return 0;
  }
}

}  // namespace

void PsUtil::decodeAMBR(DataCall const* dc) {
  if (dc == nullptr) return;
  // The length code, then downlink, uplink, extended downlink and uplink,
  // extended-2 downlink and uplink.
  const uint8_t* a = dc->ambr;
  const int downlink = DecodeAmbrRate(a[0], a[1], a[3], a[5]);
  const int uplink = DecodeAmbrRate(a[0], a[2], a[4], a[6]);
  RIL_LOG(RIL_LOG_VERBOSE, "CID:%d, Downlink %d kbps, Uplink %d kbps", dc->cid, downlink, uplink);
}
