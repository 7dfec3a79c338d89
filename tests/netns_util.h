#pragma once

// The interface as iproute2 sees it: `ip -j addr show dev <name>`, read as
// an independent check of what the library asked the kernel to do.

#include <errno.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform_testing.h"

namespace netns_util {

struct IpAddress {
  std::string family;  // "inet" or "inet6"
  std::string local;
  int prefixlen = -1;
  long long validLifetime = -1;
  long long preferredLifetime = -1;
  bool deprecated = false;
};

struct IpLink {
  bool found = false;
  std::vector<std::string> flags;
  std::vector<IpAddress> addresses;

  bool HasFlag(const std::string& f) const {
    for (auto& x : flags) {
      if (x == f) return true;
    }
    return false;
  }
  const IpAddress* Find(const std::string& local) const {
    for (auto& a : addresses) {
      if (a.local == local) return &a;
    }
    return nullptr;
  }
};

inline std::string StringField(const std::string& obj, const std::string& key) {
  std::string pat = "\"" + key + "\":\"";
  size_t p = obj.find(pat);
  if (p == std::string::npos) return "";
  p += pat.size();
  return obj.substr(p, obj.find('"', p) - p);
}

inline long long NumberField(const std::string& obj, const std::string& key) {
  std::string pat = "\"" + key + "\":";
  size_t p = obj.find(pat);
  if (p == std::string::npos) return -1;
  return strtoll(obj.c_str() + p + pat.size(), nullptr, 10);
}

// An interface that `ip` cannot show is a test failure: an empty answer
// would make every "address absent" and "flag not set" check pass.
inline IpLink ShowLink(const std::string& dev) {
  IpLink link;
  int status = 0;
  const std::string command = "ip -j addr show dev " + dev;
  std::string out = host_platform::RunCommand(command + " 2>/dev/null", &status);
  if (status != 0 || out.find("\"ifname\"") == std::string::npos) {
    ADD_FAILURE() << "`" << command << "` gave no interface (status " << status << "): " << out;
    return link;
  }
  link.found = true;
  size_t f = out.find("\"flags\":[");
  if (f != std::string::npos) {
    size_t end = out.find(']', f);
    std::string list = out.substr(f + 9, end - f - 9);
    size_t p = 0;
    while ((p = list.find('"', p)) != std::string::npos) {
      size_t q = list.find('"', p + 1);
      link.flags.push_back(list.substr(p + 1, q - p - 1));
      p = q + 1;
    }
  }
  size_t a = out.find("\"addr_info\":[");
  if (a == std::string::npos) return link;
  size_t p = a;
  while ((p = out.find('{', p)) != std::string::npos) {
    size_t q = out.find('}', p);
    std::string obj = out.substr(p, q - p + 1);
    IpAddress addr;
    addr.family = StringField(obj, "family");
    addr.local = StringField(obj, "local");
    addr.prefixlen = static_cast<int>(NumberField(obj, "prefixlen"));
    addr.validLifetime = NumberField(obj, "valid_life_time");
    addr.preferredLifetime = NumberField(obj, "preferred_life_time");
    addr.deprecated = obj.find("\"deprecated\":true") != std::string::npos;
    link.addresses.push_back(addr);
    p = q + 1;
  }
  return link;
}

// Whether SIOCDIFADDR on an IPv6 socket reaches the kernel. User-mode qemu
// does not translate it and answers ENOSYS, so on the emulated 32-bit build
// IPv6 addresses cannot be removed through the ioctl the library uses.
inline bool Ipv6RemoveIoctlWorks(std::string* why) {
  struct {
    in6_addr addr;
    unsigned int prefixlen;
    int ifindex;
  } req = {};
  req.prefixlen = 64;
  int sock = socket(AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (sock < 0) {
    if (why) *why = std::string("no IPv6 socket: ") + strerror(errno);
    return false;
  }
  int rc = ioctl(sock, SIOCDIFADDR, &req);
  int err = errno;
  close(sock);
  if (rc < 0 && err == ENOSYS) {
    if (why)
      *why = "SIOCDIFADDR on an IPv6 socket is not passed through (user-mode qemu answers ENOSYS)";
    return false;
  }
  return true;
}

// The process's private network namespace with a TUN device of the given
// name, made on first use. False, with the reason, where it cannot be had
// (not root, no namespaces, no TUN).
inline bool PrivateNamespaceWithTun(const std::string& name, std::string* why) {
  static bool tried = false, ready = false;
  static std::string reason;
  if (!tried) {
    tried = true;
    if (host_platform::EnterPrivateNetNs(&reason)) {
      ready = host_platform::CreateTunDevice(name, &reason) >= 0;  // kept open
    }
  }
  if (why) *why = reason;
  return ready;
}

// Removes every address of the device with iproute2, whatever the library
// could do, so that each test starts from a clean interface.
inline void FlushAddresses(const std::string& dev) {
  host_platform::RunCommand("ip addr flush dev " + dev + " 2>/dev/null");
}

}  // namespace netns_util
