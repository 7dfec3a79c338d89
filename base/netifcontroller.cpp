/*
 * Configures the Linux network interface of one PDP context with IPv4 and IPv6 addresses, flags
 * and kernel settings. File-local helpers wrap ioctl calls and /proc/sys files, and the static
 * methods expose them to callers that bring their own socket. An instance owns one IPv4 and one
 * IPv6 socket, which Reset opens together with copying the interface name, so Reset must follow
 * any change of context. BringUp clears the interface and then applies the data call record,
 * ChangeAddress applies a new record without clearing first, and TearDown removes the addresses
 * and takes the interface down. Timed address changes go through rtnetlink, on a socket opened for
 * each request.
 */
#include "netifcontroller.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "pdpcontext.h"
#include "psdata.h"
#include "rillog.h"
#include "securelib.h"

const char* NetIfController::TAG = "NetIfController";
// The order matters: the getters below pick their setting by index, 0 for the count, 1 for the
// delay and 2 for the interval.
const char* rs_propname[3] = {"router_solicitations", "router_solicitation_delay",
                              "router_solicitation_interval"};

namespace {

const char kTagBr[] = "[NetIfController]";
const int kCat = RIL_LOG_CAT_NETIF;

// The Linux in6_ifreq of SIOCSIFADDR/SIOCDIFADDR on an AF_INET6 socket.
struct In6Ifreq {
  in6_addr addr;
  uint32_t prefixlen;
  int ifindex;
};

// Written by whichever operation fails last; it only answers whether any
// failure has happened.
std::atomic<int> gLastError{0};

// Must be called directly after the failing call, because logging or closing a descriptor in
// between can change errno. The saved value is returned so that the caller can log it afterwards.
int Record() {
  int err = errno;
  gLastError = err;
  return err;
}

// The interface name of an ioctl request. A name of 16 characters or more
// is not copied, so the ioctl fails on the empty name.
bool FillIfreq(struct ifreq* ifr, char const* ifname) {
  memset(ifr, 0, sizeof(*ifr));
  if (ifname == nullptr) {
    // No system call has run in this case, so errno is set by hand. Without it the caller's Record
    // would pick up a stale value, possibly 0.
    errno = EINVAL;
    return false;
  }
  SECURELIB::strncpy(ifr->ifr_name, sizeof(ifr->ifr_name), ifname, SECURELIB::strlen(ifname));
  return true;
}

// Passing null for %s is undefined behaviour, so log lines print a name that may be null through
// this helper.
const char* Name(char const* ifname) { return ifname ? ifname : ""; }

// The datagram socket serves only as a handle for interface ioctls; nothing is sent through it.
// The close-on-exec flag keeps it out of programs the process starts.
int OpenDgram(int family) { return socket(family, SOCK_DGRAM | SOCK_CLOEXEC, 0); }

// A name that /proc/sys/net/ipv6/conf may be asked about: one interface,
// never the "all" or "default" entries nor another directory.
bool IsPlainIfname(char const* ifname) {
  if (ifname == nullptr || ifname[0] == '\0') return false;
  // IFNAMSIZ counts the terminator, so the longest accepted name has 15 characters. strnlen also
  // keeps the check from reading beyond that limit.
  if (strnlen(ifname, IFNAMSIZ) >= IFNAMSIZ) return false;
  if (strchr(ifname, '/') != nullptr) return false;
  for (const char* reserved : {".", "..", "all", "default"}) {
    if (strcmp(ifname, reserved) == 0) return false;
  }
  return true;
}

}  // namespace

// --- File-local operations behind the static interface

static int get_if_sock() {
  // The caller owns the descriptor and has to close it. On failure it is -1.
  int sock = OpenDgram(AF_INET);
  if (sock < 0) {
    int err = Record();
    RIL_LOGC(kCat, RIL_LOG_ERROR, "%s %s error %d", kTagBr, "get_if_sock", err);
  }
  return sock;
}

static int get_if_sock_v6() {
  int sock = OpenDgram(AF_INET6);
  if (sock < 0) {
    int err = Record();
    RIL_LOGC(kCat, RIL_LOG_ERROR, "%s %s error %d", kTagBr, "get_if_sock_v6", err);
  }
  RIL_LOGC(kCat, RIL_LOG_VERBOSE, "%s %s success return skfd:%d", kTagBr, "get_if_sock_v6", sock);
  return sock;
}

// 0 with the flags in *flags, or -1.
static int get_if_flags(int sock, char const* ifname, short* flags) {
  struct ifreq ifr;
  if (!FillIfreq(&ifr, ifname) || ioctl(sock, SIOCGIFFLAGS, &ifr) < 0) {
    int err = Record();
    RIL_LOGC(kCat, RIL_LOG_ERROR, "%s %s error %d", kTagBr, "get_if_flags", err);
    return -1;
  }
  *flags = ifr.ifr_flags;
  // The flags are a signed short. Without the step through unsigned short, a value such as 0x8001
  // would be sign-extended and logged as ffff8001.
  RIL_LOGC(kCat, RIL_LOG_INFO, "%s %s returns %x", kTagBr, "get_if_flags",
           static_cast<unsigned int>(static_cast<unsigned short>(*flags)));
  return 0;
}

// The ioctl replaces the whole flag word. To change a single flag, the caller has to read the
// current flags, alter the bit and pass all of them back.
static int set_if_flags(int sock, char* ifname, short flags) {
  struct ifreq ifr;
  int rc = -1;
  if (FillIfreq(&ifr, ifname)) {
    ifr.ifr_flags = flags;
    rc = ioctl(sock, SIOCSIFFLAGS, &ifr);
  }
  if (rc < 0) {
    int err = Record();
    RIL_LOGC(kCat, RIL_LOG_ERROR, "%s %s error %d", kTagBr, "set_if_flags", err);
    return -1;
  }
  return rc;
}

static int set_if_addr(int sock, char* ifname, unsigned char* addr) {
  RIL_LOGC(kCat, RIL_LOG_INFO, "%s %s %s %d", kTagBr, "set_if_addr", Name(ifname), sock);
  struct ifreq ifr;
  int rc = -1;
  // Gives Record below a meaningful error, since the ioctl is not reached without an address.
  if (addr == nullptr) errno = EINVAL;
  if (addr != nullptr && FillIfreq(&ifr, ifname)) {
    struct sockaddr_in sin = {};
    sin.sin_family = AF_INET;
    // The four bytes are already in network order and are copied unchanged. An all-zero address
    // makes the kernel remove the current one, which is how the clearing methods use this
    // function.
    memcpy(&sin.sin_addr, addr, 4);
    memcpy(&ifr.ifr_addr, &sin, sizeof(sin));
    rc = ioctl(sock, SIOCSIFADDR, &ifr);
  }
  if (rc >= 0) return rc;
  // The address being there already is the state the caller asked for, so it counts as success and
  // is not recorded as an error.
  if (errno == EEXIST) return 0;
  int err = Record();
  RIL_LOGC(kCat, RIL_LOG_ERROR, "%s(SIOCSIFADDR) %s error %d", kTagBr, Name(ifname), err);
  // Whether the kernel permits the change depends on who asks, so the log shows the identity of
  // the process for this error.
  if (err == EACCES) {
    RIL_LOGC(kCat, RIL_LOG_ERROR, "%s(SIOCSIFADDR) %s uid %d, tid %d, pid %d, gid %d, egid%d",
             kTagBr, Name(ifname), static_cast<int>(getuid()), static_cast<int>(gettid()),
             static_cast<int>(getpid()), static_cast<int>(getgid()), static_cast<int>(getegid()));
  }
  return -1;
}

// The IPv6 address ioctls and rtnetlink identify an interface by this number instead of its name.
// A failure gives -1, which callers must check before using it in a request.
static int get_if_index(int sock, char const* ifname) {
  struct ifreq ifr;
  if (!FillIfreq(&ifr, ifname) || ioctl(sock, SIOCGIFINDEX, &ifr) < 0) {
    int err = Record();
    RIL_LOGC(kCat, RIL_LOG_ERROR, "%s %s error %d", kTagBr, "get_if_index", err);
    return -1;
  }
  RIL_LOGC(kCat, RIL_LOG_VERBOSE, "%s %s returns index:%d", kTagBr, "get_if_index",
           ifr.ifr_ifindex);
  return ifr.ifr_ifindex;
}

static int set_if_addr_v6(int sock, char* /*ifname*/, int ifindex, unsigned char* addr) {
  if (addr == nullptr) {
    errno = EINVAL;
    int err = Record();
    RIL_LOGC(kCat, RIL_LOG_ERROR, "%s %s error %d", kTagBr, "set_if_addr_v6", err);
    return -1;
  }
  In6Ifreq req = {};
  memcpy(&req.addr, addr, sizeof(req.addr));
  // IPv6 addresses are handled as /64 throughout. ClearIfIpv6Address and UpdateIfAddr use the same
  // length, and a removal has to name the length the address was added with.
  req.prefixlen = 64;
  req.ifindex = ifindex;
  if (ioctl(sock, SIOCSIFADDR, &req) >= 0) return 0;
  if (errno == EEXIST) {
    RIL_LOGC(kCat, RIL_LOG_WARNING, "%s %s wanring %d address is already exist", kTagBr,
             "set_if_addr_v6", gLastError.load());
    return 0;
  }
  int err = Record();
  RIL_LOGC(kCat, RIL_LOG_ERROR, "%s %s error %d", kTagBr, "set_if_addr_v6", err);
  return -1;
}

// snprintf returns the length the full text needs, so a result of `size` or more means the path
// was cut, and a cut path could name another file. "rmnet0" with "router_solicitation_interval"
// needs 24 + 6 + 1 + 28 = 59 characters and fits the callers' 64 bytes.
static bool ProcPath(char* path, size_t size, char const* ifname, char const* key) {
  int n = snprintf(path, size, "/proc/sys/net/ipv6/conf/%s/%s", ifname, key);
  return n > 0 && static_cast<size_t>(n) < size;
}

static int get_if_ipv6conf_sysproc(char const* ifname, char const* key) {
  char path[64];
  // The name becomes part of a path, so it is checked before the path is built. On failure the
  // path buffer may hold nothing usable, which is why the log prints a fixed text in its place.
  if (!IsPlainIfname(ifname) || key == nullptr || !ProcPath(path, sizeof(path), ifname, key)) {
    RIL_LOGC(kCat, RIL_LOG_INFO, "%s(%s,%s) Failed to open %s due to %s", "get_if_ipv6conf_sysproc",
             Name(ifname), Name(key), "(no path)", "an invalid interface name");
    return -1;
  }
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    RIL_LOGC(kCat, RIL_LOG_INFO, "%s(%s,%s) Failed to open %s due to %s", "get_if_ipv6conf_sysproc",
             ifname, key, path, strerror(errno));
    return -1;
  }
  char buf[6] = {};  // five digits and the terminator
  // The buffer starts zeroed and at most five bytes are read, so the text stays terminated. The
  // kernel ends the value with a newline, where strtol stops: "4\n" gives 4.
  ssize_t n = read(fd, buf, 5);
  close(fd);
  if (n < 0) {
    RIL_LOGC(kCat, RIL_LOG_INFO, "Failed to %s(%s)", "get_if_ipv6conf_sysproc", ifname);
    return -1;
  }
  int value = static_cast<int>(strtol(buf, nullptr, 10));
  RIL_LOGC(kCat, RIL_LOG_VERBOSE, "%s for %s is %d.", key, ifname, value);
  return value;
}

// Returns nothing: a failure shows up only in the log, and the configuration steps that use this
// function carry on after it.
static void set_if_ipv6conf_sysproc(char const* ifname, char const* key, int value) {
  char path[64];
  if (!IsPlainIfname(ifname) || key == nullptr || !ProcPath(path, sizeof(path), ifname, key)) {
    RIL_LOGC(kCat, RIL_LOG_INFO, "%s(%s,%s,%d) Failed to open %s due to %s",
             "set_if_ipv6conf_sysproc", Name(ifname), Name(key), value, "(no path)",
             "an invalid interface name");
    return;
  }
  int fd = open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) {
    RIL_LOGC(kCat, RIL_LOG_INFO, "%s(%s,%s,%d) Failed to open %s due to %s",
             "set_if_ipv6conf_sysproc", ifname, key, value, path, strerror(errno));
    return;
  }
  std::string text = std::to_string(value);
  ssize_t n = write(fd, text.data(), text.size());
  close(fd);
  // Covers both an error and a write of zero bytes. The descriptor is already closed, so both
  // paths can simply return.
  if (n < 1) {
    RIL_LOGC(kCat, RIL_LOG_INFO, "Failed to write for %s(%s,%s,%d)", "set_if_ipv6conf_sysproc",
             ifname, key, value);
  } else {
    RIL_LOGC(kCat, RIL_LOG_VERBOSE, "%s for %s is set to %d.", key, ifname, value);
  }
}

// --- Static interface

int NetIfController::GetIfSock() { return get_if_sock(); }

int NetIfController::GetIfSockV6() { return get_if_sock_v6(); }

short NetIfController::GetIfFlags(int sock, char* ifname) {
  short flags = 0;
  // A failed read gives 0, which looks the same as an interface without flags. The instance
  // methods therefore call get_if_flags directly before they write flags back.
  if (get_if_flags(sock, ifname, &flags) != 0) flags = 0;
  return flags;
}

bool NetIfController::SetIfFlags(int sock, char* ifname, short flags) {
  return set_if_flags(sock, ifname, flags) >= 0;
}

// The caller's flags are the base and only the up bit is added, so 0x1002 becomes 0x1003. Passing
// 0 would clear the other settable flags.
bool NetIfController::SetIfUp(int sock, char* ifname, short flags) {
  return set_if_flags(sock, ifname, static_cast<short>(flags | IFF_UP)) >= 0;
}

bool NetIfController::SetIfDown(int sock, char* ifname, short flags) {
  return set_if_flags(sock, ifname, static_cast<short>(flags & ~IFF_UP)) >= 0;
}

bool NetIfController::SetIfDormant(int sock, char* ifname, short flags, bool /*dormant*/) {
  return set_if_flags(sock, ifname, flags) >= 0;
}

bool NetIfController::SetIfAddr(int sock, char* ifname, unsigned char* addr) {
  return set_if_addr(sock, ifname, addr) >= 0;
}

bool NetIfController::ClearIfAddr(int sock, char* ifname) {
  unsigned char zero[4] = {};
  return set_if_addr(sock, ifname, zero) >= 0;
}

int NetIfController::GetIfIndex(int sock, char const* ifname) { return get_if_index(sock, ifname); }

bool NetIfController::SetIfAddrIpv6(int sock, char* ifname, int ifindex, unsigned char* addr) {
  return set_if_addr_v6(sock, ifname, ifindex, addr) >= 0;
}

bool NetIfController::SetIfAddrIpv6(int sock, char* ifname, unsigned char* addr) {
  // Looks the index up by name for callers that do not have it. A negative index ends the call
  // before any address is set.
  int index = get_if_index(sock, ifname);
  if (index < 0) return false;
  return set_if_addr_v6(sock, ifname, index, addr) >= 0;
}

bool NetIfController::ClearIfIpv6Address(int sock, char* ifname, bool flag) {
  int index = get_if_index(sock, ifname);
  if (index < 0) return false;
  RIL_LOGC(kCat, RIL_LOG_VERBOSE, "ifname=%s", Name(ifname));
  // The addresses are collected first and removed afterwards, so removals do not disturb the list
  // being walked. A failed removal is recorded and logged, and the loop goes on with the next
  // address. Only a missing interface index makes the method return false.
  for (const in6_addr& addr : get_if_addrn_v6(ifname)) {
    bool linkLocal = PdpCtxUtils::IsLinkLocalIpv6(reinterpret_cast<const char*>(addr.s6_addr));
    if (!linkLocal != flag) continue;
    RIL_LOGC(kCat, RIL_LOG_VERBOSE, "%s(): remove ipv6 addr with index(%d)", "ClearIfIpv6Address",
             index);
    In6Ifreq req = {};
    req.addr = addr;
    req.prefixlen = 64;
    req.ifindex = index;
    if (ioctl(sock, SIOCDIFADDR, &req) < 0) {
      int err = Record();
      RIL_LOGC(kCat, RIL_LOG_ERROR, "%s %s error %d", kTagBr, "clear_if_addr_v6", err);
    }
  }
  return true;
}

bool NetIfController::ClearIfGlobalAddress(int sock, char* ifname) {
  return ClearIfIpv6Address(sock, ifname, false);
}

bool NetIfController::ClearIfLinkLocalAddress(int sock, char* ifname) {
  return ClearIfIpv6Address(sock, ifname, true);
}

// Returns copies, so the result stays valid after the system's list is freed. An empty result can
// mean no IPv6 address, a null name or a failed query.
std::vector<in6_addr> NetIfController::get_if_addrn_v6(char const* ifname) {
  RIL_LOGC(kCat, RIL_LOG_INFO, "[%s] %s ifname:%s", TAG, "get_if_addrn_v6", Name(ifname));
  std::vector<in6_addr> out;
  if (ifname == nullptr) return out;
  struct ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return out;
  for (struct ifaddrs* it = list; it != nullptr; it = it->ifa_next) {
    // getifaddrs may list an interface without an address, so the pointer is checked before the
    // family is read.
    if (it->ifa_name == nullptr || it->ifa_addr == nullptr) continue;
    if (strcmp(it->ifa_name, ifname) != 0 || it->ifa_addr->sa_family != AF_INET6) continue;
    struct sockaddr_in6 sin6;
    memcpy(&sin6, it->ifa_addr, sizeof(sin6));
    out.push_back(sin6.sin6_addr);
  }
  freeifaddrs(list);
  return out;
}

int NetIfController::SetIfMaxRsCount(char const* ifname, int n) {
  // The result is 0 whether or not the write worked; the helper logs a failure.
  set_if_ipv6conf_sysproc(ifname, rs_propname[0], n);
  return 0;
}

int NetIfController::SetIfAcceptRA(char const* ifname, int v) {
  // The kernel setting takes 0 to 2. Other values are ignored without a log line, and the result
  // is still 0.
  if (v >= 0 && v <= 2) set_if_ipv6conf_sysproc(ifname, "accept_ra", v);
  return 0;
}

int NetIfController::GetIfMaxRsCount(char const* ifname) {
  // The result is -1 when the name is not accepted or the file cannot be opened or read. The two
  // getters below behave the same way.
  return get_if_ipv6conf_sysproc(ifname, rs_propname[0]);
}

int NetIfController::GetIfRsDelay(char const* ifname) {
  return get_if_ipv6conf_sysproc(ifname, rs_propname[1]);
}

int NetIfController::GetIfRsInterval(char const* ifname) {
  return get_if_ipv6conf_sysproc(ifname, rs_propname[2]);
}

int NetIfController::SetIfRsDelay(char const* /*ifname*/, int /*delay*/) { return 0; }

int NetIfController::SetIfRsInterval(char const* /*ifname*/, int /*interval*/) { return 0; }

// Nothing sets the stored error back to 0, so once true the result stays true for the life of the
// process. Failures of /proc access and of netlink requests are not counted.
bool NetIfController::GetLastError() { return gLastError.load() != 0; }

// Returns a descriptor owned by the caller, or a negative errno value. In a netlink address, port
// 0 is the kernel, so after connect() plain writes go there without naming a destination.
int NetIfController::openNetlinkSocket(int protocol) {
  int sock = socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, protocol);
  if (sock < 0) return -errno;
  struct sockaddr_nl kernel = {};
  kernel.nl_family = AF_NETLINK;
  if (connect(sock, reinterpret_cast<struct sockaddr*>(&kernel), sizeof(kernel)) != 0) {
    // Saved before close(), which may overwrite errno.
    int err = errno;
    close(sock);
    return -err;
  }
  return sock;
}

int NetIfController::recvNetlinkAck(int sock) {
  // A header and an error message (RFC 3549 section 2.3.2.2).
  struct {
    struct nlmsghdr hdr;
    struct nlmsgerr err;
  } reply;
  // The sum is 16 + 4 + 16 = 36: the reply's own header, the error number and the header of the
  // request it answers.
  const size_t kAckSize = sizeof(struct nlmsghdr) + sizeof(int) + sizeof(struct nlmsghdr);
  static_assert(kAckSize == 36, "a netlink acknowledgement is 36 bytes");
  // For a refused request the kernel may append the rest of that request. Reading a datagram with
  // this limit drops the excess, so such a reply also arrives as 36 bytes and its error number can
  // be used.
  ssize_t n = recv(sock, &reply, kAckSize, 0);
  if (n < 0) {
    int err = errno;
    RIL_LOGC(kCat, RIL_LOG_ERROR, "netlink recv failed (%s)", strerror(err));
    return -err;
  }
  if (static_cast<size_t>(n) != kAckSize) {
    RIL_LOGC(kCat, RIL_LOG_ERROR, "bad netlink response message size (%d != %zu)",
             static_cast<int>(n), kAckSize);
    return -EBADMSG;
  }
  // Zero is the acknowledgement, and a refusal is a negative errno value, the same convention as
  // the other failures here.
  return reply.err.error;
}

// The caller leaves iov[0] free for the header and puts the payload in the entries from 1 on.
// Without NLM_F_ACK a result of 0 means only that the request was sent; with it, that the kernel
// carried it out.
int NetIfController::sendNetlinkRequest(unsigned short type, unsigned short flags, iovec* iov,
                                        int count) {
  if (iov == nullptr || count < 1) return -EINVAL;
  struct nlmsghdr hdr = {};
  size_t total = sizeof(hdr);
  // The header states the length of the whole message including itself. Adding an IPv4 address
  // through UpdateIfAddr gives 16 + 8 + 28 = 52 bytes: header, ifaddrmsg and attributes.
  for (int i = 1; i < count; i++) total += iov[i].iov_len;
  hdr.nlmsg_len = static_cast<uint32_t>(total);
  hdr.nlmsg_type = type;
  hdr.nlmsg_flags = flags;
  iov[0].iov_base = &hdr;
  iov[0].iov_len = sizeof(hdr);

  int sock = openNetlinkSocket(NETLINK_ROUTE);
  if (sock < 0) return sock;
  int result = 0;
  // All parts must leave in one call, because each write on this socket is a message of its own.
  // The socket carries a single request, so the reply read below belongs to it.
  if (writev(sock, iov, count) < 0) {
    result = -errno;
    RIL_LOGC(kCat, RIL_LOG_ERROR, "netlink socket connect/writev failed (%s)", strerror(-result));
  } else if (flags & NLM_F_ACK) {
    result = recvNetlinkAck(sock);
  }
  close(sock);
  // The header is a local variable, so the caller's array must not keep pointing at it.
  iov[0].iov_base = nullptr;
  return result;
}

// --- Instance part: the interface of one context

NetIfController::NetIfController(PdpContext* ctx) : context(ctx), m_skfd(-1), m_skfdv6(-1) {
  memset(ifname, 0, sizeof(ifname));
  Reset();
}

NetIfController::~NetIfController() {
  // Without a context Reset closes the old sockets and opens no new ones.
  context = nullptr;
  Reset();
}

void NetIfController::SetPdpContext(PdpContext* ctx) {
  context = ctx;
  Reset();
}

void NetIfController::Reset() {
  // Descriptor 0 is a valid socket when the daemon has closed stdin.
  if (m_skfd >= 0) close(m_skfd);
  if (m_skfdv6 >= 0) close(m_skfdv6);
  // Marks both as closed before new ones are opened, so a controller without a context cannot use
  // or close a descriptor number that now belongs to something else.
  m_skfd = m_skfdv6 = -1;
  memset(ifname, 0, sizeof(ifname));
  if (context != nullptr) {
    // The name is a copy. If the context gets another interface name later, this object keeps
    // using the old one until Reset runs again.
    SECURELIB::strncpy(ifname, sizeof(ifname), context->ifname, SECURELIB::strlen(context->ifname));
    m_skfd = get_if_sock();
    m_skfdv6 = get_if_sock_v6();
  }
  RIL_LOGC(kCat, RIL_LOG_VERBOSE, "[%s] %s success m_skfd:%d, m_skfdv6:%d", TAG, "Reset", m_skfd,
           m_skfdv6);
}

void NetIfController::LogInvalidSockets() {
  RIL_LOGC(kCat, RIL_LOG_WARNING,
           "[%s] %s invalid socket, may be need to reset m_skfd:%d, m_skfdv6:%d, will return false",
           TAG, "checkSockFd", m_skfd, m_skfdv6);
}

bool NetIfController::checkSockFd() {
  if (SocketsValid()) return true;
  LogInvalidSockets();
  return false;
}

bool NetIfController::SetUpKeepingFlags(int sock) {
  short flags = 0;
  // Gives up when the flags cannot be read, since writing a guess plus the up bit would erase the
  // others.
  if (get_if_flags(sock, ifname, &flags) != 0) return false;
  return set_if_flags(sock, ifname, static_cast<short>(flags | IFF_UP)) >= 0;
}

// False covers an address that is absent as well as one that could not be set. BringUp and
// ChangeAddress tell the two apart by looking at ipv4Valid themselves.
bool NetIfController::configureIpv4Addr(DataCall* dc) {
  if (dc == nullptr) return false;
  unsigned char zero[4] = {};
  if (dc->ipv4Valid != 1) {
    RIL_LOGC(kCat, RIL_LOG_VERBOSE, "[%s] %s IPv4 address is not valid", TAG, "configureIpv4Addr");
    if (set_if_addr(m_skfd, ifname, zero) >= 0) {
      RIL_LOGC(kCat, RIL_LOG_VERBOSE, "[%s] %s ClearIfAddr success", TAG, "configureIpv4Addr");
    }
    return false;
  }
  RIL_LOGC(kCat, RIL_LOG_VERBOSE, "[%s] %s IPv4 address is valid", TAG, "configureIpv4Addr");
  if (memcmp(dc->ipv4Addr, zero, sizeof(zero)) == 0) {
    RIL_LOGC(kCat, RIL_LOG_WARNING, "[%s] %s IPv4 is valid but null address", TAG,
             "configureIpv4Addr");
    return false;
  }
  if (set_if_addr(m_skfd, ifname, reinterpret_cast<unsigned char*>(dc->ipv4Addr)) < 0) return false;
  RIL_LOGC(kCat, RIL_LOG_VERBOSE, "[%s] %s SetIfAddr success", TAG, "configureIpv4Addr");
  return true;
}

bool NetIfController::configureIpv6Addr(DataCall* dc) {
  if (dc == nullptr) return false;
  if (dc->ipv6Valid != 1) {
    RIL_LOGC(kCat, RIL_LOG_WARNING, "[%s] %s IPv6 address is not valid", TAG, "configureIpv6Addr");
    // Turns IPv6 off for this interface only, so that no IPv6 address, including the kernel's own
    // link-local one, stays on it.
    set_if_ipv6conf_sysproc(ifname, "disable_ipv6", 1);
    return false;
  }
  RIL_LOGC(kCat, RIL_LOG_VERBOSE, "[%s] %s IPv6 address is valid", TAG, "configureIpv6Addr");
  static const char kZero[16] = {};
  if (memcmp(dc->ipv6Addr, kZero, sizeof(kZero)) == 0) {
    RIL_LOGC(kCat, RIL_LOG_WARNING, "[%s] %s IPv6 is valid but null address", TAG,
             "configureIpv6Addr");
    return false;
  }
  // IPv6 has to be enabled before the address is added, because the kernel refuses addresses while
  // it is disabled. With accept_ra at 0, router advertisements do not configure the interface
  // alongside the record.
  set_if_ipv6conf_sysproc(ifname, "disable_ipv6", 0);
  set_if_ipv6conf_sysproc(ifname, "accept_ra", 0);
  // A failure is only logged. The result of the method depends on the address alone.
  if (!SetUpKeepingFlags(m_skfdv6)) {
    RIL_LOGC(kCat, RIL_LOG_WARNING, "[%s] %s fail to SetIfUp for skfdv6:%d", TAG,
             "configureIpv6Addr", m_skfdv6);
  }
  processIpv6LinkLocal(dc);
  bool result = false;
  int index = get_if_index(m_skfdv6, ifname);
  if (index >= 0 && set_if_addr_v6(m_skfdv6, ifname, index,
                                   reinterpret_cast<unsigned char*>(dc->ipv6Addr)) >= 0) {
    RIL_LOGC(kCat, RIL_LOG_VERBOSE, "%s %s set_if_addr_v6 success", kTagBr, "configureIpv6Addr");
    result = true;
  }
  // These three settings do not influence the result: it was fixed above, and a failed write is
  // only logged.
  set_if_ipv6conf_sysproc(ifname, "autoconf", 0);
  set_if_ipv6conf_sysproc(ifname, "accept_dad", 0);
  set_if_ipv6conf_sysproc(ifname, "dad_transmits", 0);
  return result;
}

void NetIfController::processIpv6LinkLocal(DataCall* /*dc*/) {
  RIL_LOGC(kCat, RIL_LOG_WARNING, "[%s] %s no need to set Link Local", TAG, "processIpv6LinkLocal");
}

bool NetIfController::needToIpv6Rs(DataCall* dc) {
  // A link-local address works on the local link only, so a record holding just that, such as
  // fe80::1, still needs a router solicitation to get a wider prefix.
  return dc != nullptr && dc->ipv6Valid == 1 && PdpCtxUtils::IsLinkLocalIpv6(dc->ipv6Addr);
}

void NetIfController::doEmulateIpv4v6ForTest(DataCall* /*dc*/) {}

bool NetIfController::BringUp() {
  RIL_LOGC(kCat, RIL_LOG_INFO, "[%s] %s", TAG, "BringUp");
  if (!SocketsValid()) {
    LogInvalidSockets();
    return false;
  }
  if (context == nullptr) return false;
  DataCall* dc = &context->dataCall;
  // An inactive record leaves nothing to configure and counts as success, and the interface is not
  // touched.
  if (dc->active < 1) return true;
  // Starts from an empty interface, so addresses of an earlier call cannot remain beside the new
  // ones. This also takes the interface down, which is why it has to be brought up again below.
  TearDown();
  bool ok4 = configureIpv4Addr(dc);
  bool ok6 = configureIpv6Addr(dc);
  // The IPv6 path brings the interface up by itself before adding its address; this covers a call
  // with IPv4 only.
  if (ok4 && !SetUpKeepingFlags(m_skfd)) {
    RIL_LOGC(kCat, RIL_LOG_WARNING, "[%s] %s fail to SetIfUp for skfd:%d", TAG, "BringUp", m_skfd);
  }
  // A family passes if its address was set or if the record says it has none. An IPv4-only call
  // with ok4 true, ok6 false and ipv6Valid 0 succeeds. If IPv4 works but a valid IPv6 address
  // cannot be set, everything is torn down again.
  if ((ok4 || dc->ipv4Valid == 0) && (ok6 || dc->ipv6Valid == 0)) return true;
  RIL_LOGC(kCat, RIL_LOG_WARNING, "[%s] %s fail to SetIfAddr", TAG, "BringUp");
  TearDown();
  return false;
}

bool NetIfController::TearDown() { return TearDown(false); }

bool NetIfController::TearDown(bool evenIfInactive) {
  RIL_LOGC(kCat, RIL_LOG_INFO, "[%s] %s %s", TAG, "TearDown", ifname);
  if (!SocketsValid()) {
    LogInvalidSockets();
    return false;
  }
  if (context == nullptr) return false;
  // False here means that nothing was changed. Passing true clears the interface even after the
  // record has become inactive.
  if (!evenIfInactive && context->dataCall.active < 1) return false;
  return ClearInterface();
}

namespace {

// The prefix length of an IPv4 address already on the interface (SIOCSIFADDR
// gives it its class's), or -1; a null addr asks for any IPv4 address.
int Ipv4PrefixOnInterface(char const* ifname, const unsigned char* addr) {
  struct ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return -1;
  int prefix = -1;
  for (struct ifaddrs* it = list; it != nullptr && prefix < 0; it = it->ifa_next) {
    if (it->ifa_name == nullptr || it->ifa_addr == nullptr || it->ifa_netmask == nullptr) continue;
    if (strcmp(it->ifa_name, ifname) != 0 || it->ifa_addr->sa_family != AF_INET) continue;
    struct sockaddr_in sin, mask;
    memcpy(&sin, it->ifa_addr, sizeof(sin));
    memcpy(&mask, it->ifa_netmask, sizeof(mask));
    if (addr != nullptr && memcmp(&sin.sin_addr, addr, 4) != 0) continue;
    prefix = __builtin_popcount(mask.sin_addr.s_addr);
  }
  freeifaddrs(list);
  return prefix;
}

// The stored length covers the 4-byte header and the data, while the space taken is rounded up to
// a multiple of 4, so the next attribute starts aligned. Five bytes of data store length 9 and
// take 12.
void AppendAttr(std::vector<uint8_t>* msg, unsigned short type, const void* data, size_t len) {
  struct rtattr rta;
  rta.rta_len = static_cast<unsigned short>(RTA_LENGTH(len));
  rta.rta_type = type;
  size_t at = msg->size();
  // The new bytes are zeroed, so padding carries no stray memory. Growing may move the buffer,
  // which is why data() is called only afterwards.
  msg->resize(at + RTA_SPACE(len), 0);
  memcpy(msg->data() + at, &rta, sizeof(rta));
  memcpy(msg->data() + at + RTA_LENGTH(0), data, len);
}

}  // namespace

bool NetIfController::ClearInterface() {
  // Setting 0.0.0.0 removes one IPv4 address; rtnetlink may have added more
  // (address updates), and none of them may outlive the call.
  unsigned char zero[4] = {};
  // Bounds the loop in case an address keeps showing up after each removal.
  const int kMaxIpv4Addresses = 32;
  for (int i = 0; i < kMaxIpv4Addresses; i++) {
    if (set_if_addr(m_skfd, ifname, zero) < 0) {
      RIL_LOGC(kCat, RIL_LOG_WARNING, "[%s] %s fail to ClearIfAddr", TAG, "TearDown");
      break;
    }
    // Also ends the loop when the addresses cannot be queried, since both cases give a negative
    // result.
    if (Ipv4PrefixOnInterface(ifname, nullptr) < 0) break;
  }
  // The flag splits the addresses into link-local and other ones. The two calls with opposite
  // values together cover every IPv6 address on the interface.
  ClearIfIpv6Address(m_skfdv6, ifname, false);
  ClearIfIpv6Address(m_skfdv6, ifname, true);
  RIL_LOGC(kCat, RIL_LOG_WARNING, "[%s] %s after ClearIfAddr : %s", TAG, "TearDown", ifname);
  short flags = 0;
  // Writing flags that could not be read would clear NOARP, POINTOPOINT and
  // the rest.
  if (get_if_flags(m_skfd, ifname, &flags) != 0 ||
      set_if_flags(m_skfd, ifname, static_cast<short>(flags & ~IFF_UP)) < 0) {
    RIL_LOGC(kCat, RIL_LOG_WARNING, "[%s] %s fail to SetIfDown", TAG, "TearDown");
  }
  // Clearing goes as far as it can: a failed step is logged and the following ones still run, so
  // true does not mean that every step worked.
  return true;
}

// Unlike BringUp it does not tear down first, and it leaves the interface as it is when a family
// fails.
bool NetIfController::ChangeAddress() {
  RIL_LOGC(kCat, RIL_LOG_INFO, "[%s] %s", TAG, "ChangeAddress");
  if (!SocketsValid()) {
    LogInvalidSockets();
    return false;
  }
  if (context == nullptr) return false;
  DataCall* dc = &context->dataCall;
  if (dc->active < 1) return true;
  bool ok4 = configureIpv4Addr(dc);
  bool ok6 = configureIpv6Addr(dc);
  // SIOCSIFADDR replaces the IPv4 address, but an IPv6 address is only
  // added: the one held before goes once the new one is in place.
  if (ok6) RemoveReplacedIpv6Addresses(dc->ipv6Addr);
  // The rule of BringUp: every family the record says is valid must be set.
  return (ok4 || dc->ipv4Valid == 0) && (ok6 || dc->ipv6Valid == 0);
}

// Needs a context, which ChangeAddress has checked. It walks a copy of the address list, so
// removing entries on the way is harmless. If the old address is A and the record now holds B,
// then A is removed unless it is link-local or listed as deprecated.
void NetIfController::RemoveReplacedIpv6Addresses(char const* current) {
  for (const in6_addr& addr : get_if_addrn_v6(ifname)) {
    const char* bytes = reinterpret_cast<const char*>(addr.s6_addr);
    if (memcmp(bytes, current, sizeof(addr.s6_addr)) == 0) continue;
    // The kernel's own link-local address is not the record's to remove.
    if (PdpCtxUtils::IsLinkLocalIpv6(bytes)) continue;
    // Addresses the network replaced earlier are removed by its own later
    // address event (PdpContext::OnUpdated), not here.
    bool recorded = false;
    for (const DeprecatedAddress& entry : context->deprecatedAddresses) {
      recorded |= entry.isIpv6 && memcmp(entry.address, bytes, sizeof(entry.address)) == 0;
    }
    // The lifetime is not used for a removal, so 0 is just a filler.
    if (!recorded) UpdateIfAddr(kIfAddrRemove, AF_INET6, bytes, 0);
  }
}

bool NetIfController::UpdateIfAddr(int action, unsigned char family, char const* addr,
                                   unsigned int lifetime) {
  int index = get_if_index(m_skfdv6, ifname);
  short ifFlags = 0;
  // These flags are read for the log line only, so a failure does not stop the update.
  get_if_flags(m_skfd, ifname, &ifFlags);
  // Zero marks an unsupported family and leads to the rejection below, so the copies that follow
  // work with 4 or 16 bytes.
  size_t addrLen = family == AF_INET ? 4 : family == AF_INET6 ? 16 : 0;
  // The address is logged as text: the bytes are no C string.
  char text[INET6_ADDRSTRLEN] = "";
  if (addr != nullptr && addrLen != 0) inet_ntop(family, addr, text, sizeof(text));
  RIL_LOGC(kCat, RIL_LOG_INFO,
           "%s %s skfd:%d, ifname:%s, index:%d, flags:%d, action:%d, family:%d, lifetime:%d, "
           "addr:%s",
           TAG, "UpdateIfAddr", m_skfdv6, ifname, index, ifFlags & 0xff, action, family,
           static_cast<int>(lifetime), text);
  if (index < 0 || addr == nullptr || addrLen == 0) {
    RIL_LOGC(kCat, RIL_LOG_ERROR, "Error on RTM_NEWADDR: %s", strerror(EINVAL));
    return false;
  }

  // RFC 3549 section 3.1.3: an ifaddrmsg naming the interface, the address
  // as IFA_LOCAL with its real prefix length, the lifetimes as IFA_CACHEINFO.
  unsigned short type = action == kIfAddrRemove ? RTM_DELADDR : RTM_NEWADDR;
  unsigned char flags = 0;
  if (action == kIfAddrDeprecate) flags = IFA_F_SECONDARY | IFA_F_DEPRECATED;
  if (action == kIfAddrAddPermanent) flags = IFA_F_PERMANENT;
  int prefix = 64;
  if (family == AF_INET) {
    prefix = Ipv4PrefixOnInterface(ifname, reinterpret_cast<const unsigned char*>(addr));
    if (prefix < 0) prefix = 32;
  }
  struct ifaddrmsg ifa = {};
  ifa.ifa_family = family;
  ifa.ifa_prefixlen = static_cast<unsigned char>(prefix);
  ifa.ifa_flags = flags;
  ifa.ifa_scope = 0;
  ifa.ifa_index = static_cast<unsigned int>(index);

  std::vector<uint8_t> attrs;
  AppendAttr(&attrs, IFA_LOCAL, addr, addrLen);
  // The acknowledgement is requested so that a refusal by the kernel reaches the caller as an
  // error.
  unsigned short nlFlags = NLM_F_REQUEST | NLM_F_ACK;
  // A removal needs only the address, so it carries no lifetimes.
  if (type == RTM_NEWADDR) {
    struct ifa_cacheinfo cache = {};
    cache.ifa_prefered = lifetime;
    cache.ifa_valid = lifetime;
    if (action == kIfAddrDeprecate) {
      // Deprecated: no longer preferred, still valid (a valid lifetime of 0
      // would be refused and nothing would change).
      cache.ifa_prefered = 0;
      // With a lifetime of 600 the address is valid for 600 more seconds but no longer preferred.
      // A lifetime of 0 becomes 0xffffffff, which the kernel takes as unlimited.
      cache.ifa_valid = lifetime != 0 ? lifetime : 0xffffffffu;
    }
    AppendAttr(&attrs, IFA_CACHEINFO, &cache, sizeof(cache));
    // Changing an address that exists needs REPLACE; CREATE for a new one.
    nlFlags |= NLM_F_CREATE | NLM_F_REPLACE;
  }

  // The first entry stays empty for the header that sendNetlinkRequest fills in. The others point
  // to local data, which is fine because the request is finished before this method returns.
  iovec iov[3] = {{nullptr, 0}, {&ifa, sizeof(ifa)}, {attrs.data(), attrs.size()}};
  int rc = sendNetlinkRequest(type, nlFlags, iov, 3);
  if (rc == 0) return true;
  RIL_LOGC(kCat, RIL_LOG_ERROR, "Error on RTM_NEWADDR: %s", strerror(-rc));
  return false;
}
