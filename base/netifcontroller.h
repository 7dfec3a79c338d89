#pragma once

// The library's only way of touching a Linux network interface: interface
// ioctls, the IPv6 parameters under /proc/sys/net/ipv6/conf, and rtnetlink
// address requests (RFC 3549). Failures are logged and returned; the error
// number of the latest one is kept for GetLastError().

#include <netinet/in.h>
#include <sys/uio.h>

#include <vector>

class NetIfController {
 public:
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
};

// The /proc keys of the router solicitation parameters.
extern const char* rs_propname[3];
