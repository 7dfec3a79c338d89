// Network namespaces and TUN devices for tests and the demo on the host.

#include <errno.h>
#include <fcntl.h>
#include <linux/if_tun.h>
#include <net/if.h>
#include <sched.h>
#include <stdio.h>
#include <string.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <string>

#include "platform_testing.h"

namespace host_platform {

bool EnterPrivateNetNs(std::string* why) {
  if (geteuid() != 0) {
    if (why) *why = "not running as root, so no private network namespace can be made";
    return false;
  }
  // Only the calling thread, and threads it starts later, move into the new namespace; threads
  // already running stay in the old one.
  if (unshare(CLONE_NEWNET) != 0) {
    if (why) *why = std::string("unshare(CLONE_NEWNET) failed: ") + strerror(errno);
    return false;
  }
  return true;
}

int CreateTunDevice(const std::string& name, std::string* why) {
  int fd = open("/dev/net/tun", O_RDWR | O_CLOEXEC);
  if (fd < 0) {
    if (why) *why = std::string("cannot open /dev/net/tun: ") + strerror(errno);
    return -1;
  }
  struct ifreq ifr;
  memset(&ifr, 0, sizeof(ifr));
  // IFF_NO_PI leaves out the four-byte header, so reads and writes carry bare IP packets.
  ifr.ifr_flags = IFF_TUN | IFF_NO_PI;
  // A name over IFNAMSIZ - 1 (15) characters is cut, not refused.
  snprintf(ifr.ifr_name, sizeof(ifr.ifr_name), "%s", name.c_str());
  if (ioctl(fd, TUNSETIFF, &ifr) != 0) {
    if (why) *why = std::string("TUNSETIFF failed: ") + strerror(errno);
    close(fd);
    return -1;
  }
  // The caller owns the descriptor.
  return fd;
}

// status takes the raw wait status, so on Linux a command that exits with 1 gives 256; -1 means
// popen or pclose failed.
std::string RunCommand(const std::string& command, int* status) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) {
    if (status) *status = -1;
    return out;
  }
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof(buf), p)) > 0) out.append(buf, n);
  int rc = pclose(p);
  if (status) *status = rc;
  return out;
}

}  // namespace host_platform
