#pragma once

// The library's only way of touching a Linux network interface: interface
// ioctls, the IPv6 parameters under /proc/sys/net/ipv6/conf, and rtnetlink
// address requests (RFC 3549). Failures are logged and returned; the error
// number of the latest one is kept for GetLastError().

#include <netinet/in.h>
#include <sys/uio.h>

#include <vector>

#include "rilbase_export.h"

class DataCall;
class PdpContext;

// The interface of one packet data context: its addresses, up/down state and
// IPv6 parameters. The static operations are the building blocks.
class RILBASE_EXPORT NetIfController {
 public:
  explicit NetIfController(PdpContext* ctx);
  ~NetIfController();

  void SetPdpContext(PdpContext* ctx);
  // Reopens both sockets and copies the context's interface name.
  void Reset();
  bool checkSockFd();
  // Tears down, sets the record's addresses, sets the interface up. Nothing
  // happens for an inactive record.
  bool BringUp();
  // Removes every address and sets the interface down; refuses for an
  // inactive record unless evenIfInactive.
  bool TearDown();
  bool TearDown(bool evenIfInactive);
  // Sets the record's addresses again, the new IPv6 address in place of the
  // old one; false when one that had to be set could not be.
  bool ChangeAddress();
  bool configureIpv4Addr(DataCall* dc);
  bool configureIpv6Addr(DataCall* dc);
  void processIpv6LinkLocal(DataCall* dc);
  bool needToIpv6Rs(DataCall* dc);
  void doEmulateIpv4v6ForTest(DataCall* dc);
  // What UpdateIfAddr does to an address. Not the numbering of
  // PdpContext::AddressEvent, which swaps 1 and 2.
  enum IfAddrAction : int {
    kIfAddrRemove = 0,
    kIfAddrDeprecate = 1,
    kIfAddrAddPermanent = 2,
  };

  // Applies an IfAddrAction to exactly the given address (4 bytes for family
  // AF_INET, 16 for AF_INET6) through rtnetlink.
  bool UpdateIfAddr(int action, unsigned char family, char const* addr, unsigned int lifetime);

  PdpContext* context;  // the owner; not owned
  char ifname[256];
  int m_skfd;
  int m_skfdv6;

  static const char* TAG;

  static int GetIfSock();
  static int GetIfSockV6();
  // The flags, or 0 when they cannot be read.
  static short GetIfFlags(int sock, char* ifname);
  static bool SetIfFlags(int sock, char* ifname, short flags);
  static bool SetIfUp(int sock, char* ifname, short flags);
  static bool SetIfDown(int sock, char* ifname, short flags);
  static bool SetIfDormant(int sock, char* ifname, short flags, bool dormant);
  static bool SetIfAddr(int sock, char* ifname, unsigned char* addr);
  static bool ClearIfAddr(int sock, char* ifname);
  static int GetIfIndex(int sock, char const* ifname);
  static bool SetIfAddrIpv6(int sock, char* ifname, int ifindex, unsigned char* addr);
  static bool SetIfAddrIpv6(int sock, char* ifname, unsigned char* addr);
  // flag false removes the fe80::/16 addresses, flag true all others.
  static bool ClearIfIpv6Address(int sock, char* ifname, bool flag);
  // The names are the other way round from what they remove: Global removes
  // the fe80 addresses, LinkLocal every other one. Callers rely on it.
  static bool ClearIfGlobalAddress(int sock, char* ifname);
  static bool ClearIfLinkLocalAddress(int sock, char* ifname);
  static std::vector<in6_addr> get_if_addrn_v6(char const* ifname);

  static int SetIfMaxRsCount(char const* ifname, int n);
  static int SetIfAcceptRA(char const* ifname, int v);
  static int GetIfMaxRsCount(char const* ifname);
  static int GetIfRsDelay(char const* ifname);
  static int GetIfRsInterval(char const* ifname);
  static int SetIfRsDelay(char const* ifname, int delay);
  static int SetIfRsInterval(char const* ifname, int interval);

  static bool GetLastError();

  // iov[0] is reserved for the netlink header, filled here; count >= 1.
  static int sendNetlinkRequest(unsigned short type, unsigned short flags, iovec* iov, int count);
  static int openNetlinkSocket(int protocol);
  static int recvNetlinkAck(int sock);

 private:
  NetIfController(const NetIfController&) = delete;
  NetIfController& operator=(const NetIfController&) = delete;
  NetIfController(NetIfController&&) = delete;
  NetIfController& operator=(NetIfController&&) = delete;

  bool SocketsValid() const { return m_skfd >= 0 && m_skfdv6 >= 0; }
  void LogInvalidSockets();
  // Sets IFF_UP on top of the current flags; skips the write when the
  // current flags cannot be read, so the others are never cleared.
  bool SetUpKeepingFlags(int sock);
  bool ClearInterface();
  // Removes the IPv6 addresses of the interface other than current, the
  // link-local ones and those the context has recorded as deprecated.
  void RemoveReplacedIpv6Addresses(char const* current);
};

// The /proc keys of the router solicitation parameters.
extern RILBASE_EXPORT const char* rs_propname[3];
