// Interface operations against a real kernel interface: a TUN device named
// like the modem's, in a private network namespace of this test process.

#include "netifcontroller.h"

#include <arpa/inet.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "netns_util.h"
#include "platform_testing.h"
#include "rillog.h"
#include "test_util.h"

namespace {

using netns_util::ShowLink;

// A writable array can be passed to functions that take char* as well as to those that take const
// char*; a string literal could not.
char kIf[] = "rmnet0";

// Reads one IPv6 setting of an interface straight from /proc, independently of the controller. The
// kernel ends the value with a newline, which is removed so that "2\n" compares equal to "2".
std::string ProcConf(const std::string& ifname, const std::string& key) {
  std::string v = test_util::ReadFile("/proc/sys/net/ipv6/conf/" + ifname + "/" + key);
  while (!v.empty() && (v.back() == '\n')) v.pop_back();
  return v;
}

// Takes a valid IPv6 literal. The 16 bytes come out in network order, the form in which the
// controller is given addresses.
in6_addr V6(const char* text) {
  in6_addr a;
  inet_pton(AF_INET6, text, &a);
  return a;
}

// The tests share one interface, so each has to leave it down and without addresses for the next.
// TearDown also runs after a skipped SetUp, which is why the descriptors start at -1 and are
// tested before use.
class NetIf : public testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!netns_util::PrivateNamespaceWithTun(kIf, &why)) {
      GTEST_SKIP() << "network namespace tests skipped: " << why;
    }
    sock_ = NetIfController::GetIfSock();
    // IPv6 addresses are set through ioctls on an AF_INET6 socket, hence a second descriptor
    // beside the first.
    sock6_ = NetIfController::GetIfSockV6();
    ASSERT_GE(sock_, 0);
    ASSERT_GE(sock6_, 0);
  }
  void TearDown() override {
    if (sock_ >= 0) {
      NetIfController::ClearIfAddr(sock_, kIf);
      // The current flags are read at this point because SetIfDown works from the flags it is
      // handed; older ones could undo a change made by the test.
      NetIfController::SetIfDown(sock_, kIf, NetIfController::GetIfFlags(sock_, kIf));
      netns_util::FlushAddresses(kIf);
      close(sock_);
      close(sock6_);
    }
  }

  int sock_ = -1, sock6_ = -1;
};

// The checks below read the kernel through `ip`; when it cannot show the
// interface, that must fail rather than read as "no such address".
TEST_F(NetIf, ShowLinkFailsWhenIpShowsNothing) {
  // Passes only if the statement raises exactly one non-fatal failure whose text contains the
  // given command.
  EXPECT_NONFATAL_FAILURE(ShowLink("rmnet9"), "ip -j addr show dev rmnet9");
  EXPECT_TRUE(ShowLink(kIf).found);
}

TEST_F(NetIf, FlagsUpAndDown) {
  short flags = NetIfController::GetIfFlags(sock_, kIf);
  EXPECT_TRUE(flags & IFF_POINTOPOINT);
  EXPECT_TRUE(flags & IFF_NOARP);
  EXPECT_FALSE(flags & IFF_UP);
  // The flags just read are passed in, so that the call can add the up bit and keep the rest.
  ASSERT_TRUE(NetIfController::SetIfUp(sock_, kIf, flags));
  EXPECT_TRUE(ShowLink(kIf).HasFlag("UP"));
  short up = NetIfController::GetIfFlags(sock_, kIf);
  EXPECT_TRUE(up & IFF_UP);
  EXPECT_TRUE(up & IFF_NOARP);  // the other flags stay
  // Uses the flags read after the interface came up, not the first set, which never had the up
  // bit.
  ASSERT_TRUE(NetIfController::SetIfDown(sock_, kIf, up));
  EXPECT_FALSE(ShowLink(kIf).HasFlag("UP"));
  EXPECT_TRUE(NetIfController::SetIfDormant(sock_, kIf, flags, true));
  EXPECT_GT(NetIfController::GetIfIndex(sock_, kIf), 0);
}

TEST_F(NetIf, Ipv4AddressSetAndClear) {
  unsigned char addr[4] = {10, 0, 0, 2};
  ASSERT_TRUE(NetIfController::SetIfAddr(sock_, kIf, addr));
  auto link = ShowLink(kIf);
  ASSERT_NE(nullptr, link.Find("10.0.0.2"));
  EXPECT_EQ("inet", link.Find("10.0.0.2")->family);
  ASSERT_TRUE(NetIfController::ClearIfAddr(sock_, kIf));
  // The result of ShowLink is a snapshot, so the interface has to be shown again to see the
  // removal.
  EXPECT_EQ(nullptr, ShowLink(kIf).Find("10.0.0.2"));
}

// Addresses can be set by name alone or with the interface index, and both forms are used here.
// Adding one that is already present counts as success.
TEST_F(NetIf, Ipv6AddressesAndTheInvertedClearNames) {
  in6_addr ll = V6("fe80::1"), global = V6("2001:db8::1");
  ASSERT_TRUE(NetIfController::SetIfAddrIpv6(sock6_, kIf, ll.s6_addr));
  int index = NetIfController::GetIfIndex(sock6_, kIf);
  ASSERT_TRUE(NetIfController::SetIfAddrIpv6(sock6_, kIf, index, global.s6_addr));
  EXPECT_TRUE(NetIfController::SetIfAddrIpv6(sock6_, kIf, index, global.s6_addr));  // EEXIST
  auto link = ShowLink(kIf);
  ASSERT_NE(nullptr, link.Find("2001:db8::1"));
  EXPECT_EQ(64, link.Find("2001:db8::1")->prefixlen);
  ASSERT_NE(nullptr, link.Find("fe80::1"));
  auto listed = NetIfController::get_if_addrn_v6(kIf);
  // The exact count leaves no room for any other IPv6 address, so it depends on the flush in
  // TearDown of the tests before.
  EXPECT_EQ(2u, listed.size());

  std::string why;
  // Skipping at this point keeps the results of the checks above, but leaves the test body, so the
  // unknown-name checks at the end are not run either.
  if (!netns_util::Ipv6RemoveIoctlWorks(&why)) GTEST_SKIP() << "removal not checked: " << why;

  // "Global" removes the fe80 address, "LinkLocal" every other one.
  ASSERT_TRUE(NetIfController::ClearIfGlobalAddress(sock6_, kIf));
  // Without a new snapshot the old one would still list fe80::1.
  link = ShowLink(kIf);
  EXPECT_EQ(nullptr, link.Find("fe80::1"));
  EXPECT_NE(nullptr, link.Find("2001:db8::1"));
  ASSERT_TRUE(NetIfController::ClearIfLinkLocalAddress(sock6_, kIf));
  EXPECT_EQ(nullptr, ShowLink(kIf).Find("2001:db8::1"));

  char unknown[] = "rmnet9";
  EXPECT_FALSE(NetIfController::ClearIfGlobalAddress(sock6_, unknown));
  EXPECT_FALSE(NetIfController::ClearIfLinkLocalAddress(sock6_, unknown));
  EXPECT_FALSE(NetIfController::SetIfAddrIpv6(sock6_, unknown, global.s6_addr));
}

// A return of 0 does not prove that anything was written: an ignored value returns 0 as well. Each
// setter is therefore judged by the file, which must still hold 2 after the attempt to set 3.
TEST_F(NetIf, ProcParameters) {
  ASSERT_EQ(0, NetIfController::SetIfAcceptRA(kIf, 2));
  EXPECT_EQ("2", ProcConf(kIf, "accept_ra"));
  EXPECT_EQ(0, NetIfController::SetIfAcceptRA(kIf, 3));  // ignored
  EXPECT_EQ("2", ProcConf(kIf, "accept_ra"));
  EXPECT_EQ(0, NetIfController::SetIfAcceptRA(kIf, 0));
  EXPECT_EQ("0", ProcConf(kIf, "accept_ra"));

  ASSERT_EQ(0, NetIfController::SetIfMaxRsCount(kIf, 3));
  EXPECT_EQ("3", ProcConf(kIf, "router_solicitations"));
  EXPECT_EQ(3, NetIfController::GetIfMaxRsCount(kIf));  // the file holds "3\n"
  EXPECT_EQ(atoi(ProcConf(kIf, "router_solicitation_delay").c_str()),
            NetIfController::GetIfRsDelay(kIf));
  EXPECT_EQ(atoi(ProcConf(kIf, "router_solicitation_interval").c_str()),
            NetIfController::GetIfRsInterval(kIf));
  // The delay is remembered because the setter below reports success and yet must leave it as it
  // was.
  std::string delay = ProcConf(kIf, "router_solicitation_delay");
  EXPECT_EQ(0, NetIfController::SetIfRsDelay(kIf, 99));
  EXPECT_EQ(0, NetIfController::SetIfRsInterval(kIf, 99));
  EXPECT_EQ(delay, ProcConf(kIf, "router_solicitation_delay"));
  // An interface without an entry gives -1, which no valid count can be confused with here.
  EXPECT_EQ(-1, NetIfController::GetIfMaxRsCount("rmnet9"));
}

// Only one interface's settings can be reached: never the device-wide
// entries, never another directory.
TEST_F(NetIf, ProcRefusesOtherEntries) {
  // Saved before the loop, since the setters return 0 for a refused name too and only the
  // unchanged files show that nothing was written.
  const std::string allRs = ProcConf("all", "router_solicitations");
  const std::string defRa = ProcConf("default", "accept_ra");
  // The 16-letter name is one more than an interface name can have, as IFNAMSIZ is 16 with the
  // terminator. The entries with slashes would leave the interface's own directory if they were
  // pasted into the path.
  const char* names[] = {"all",           "default",          ".",    "..", "", "../all",
                         "rmnet0/../all", "abcdefghijklmnop", nullptr};
  for (const char* name : names) {
    EXPECT_EQ(0, NetIfController::SetIfMaxRsCount(name, 7));
    EXPECT_EQ(0, NetIfController::SetIfAcceptRA(name, 1));
    EXPECT_EQ(-1, NetIfController::GetIfMaxRsCount(name)) << (name ? name : "(null)");
  }
  EXPECT_EQ(allRs, ProcConf("all", "router_solicitations"));
  EXPECT_EQ(defRa, ProcConf("default", "accept_ra"));
}

// Each function has its own failure value: 0 for the flags, false for the setters, -1 for the
// index and an empty list for the addresses.
TEST_F(NetIf, LongAndNullNamesFail) {
  char longName[] = "rmnet0123456789ab";  // 17 characters: not copied
  EXPECT_EQ(0, NetIfController::GetIfFlags(sock_, longName));
  EXPECT_FALSE(NetIfController::SetIfUp(sock_, longName, 0));
  unsigned char addr[4] = {10, 0, 0, 3};
  EXPECT_FALSE(NetIfController::SetIfAddr(sock_, longName, addr));
  EXPECT_EQ(-1, NetIfController::GetIfIndex(sock_, longName));
  // The error mark is set by a failed call and stays set, so it tells that something failed at
  // some time, not that the last call did.
  EXPECT_TRUE(NetIfController::GetLastError());
  EXPECT_EQ(0, NetIfController::GetIfFlags(sock_, nullptr));
  EXPECT_FALSE(NetIfController::SetIfAddr(sock_, nullptr, addr));
  EXPECT_FALSE(NetIfController::SetIfAddr(sock_, kIf, nullptr));
  EXPECT_EQ(-1, NetIfController::GetIfIndex(sock_, nullptr));
  EXPECT_TRUE(NetIfController::get_if_addrn_v6(nullptr).empty());
  // Later successes do not reset it.
  EXPECT_GT(NetIfController::GetIfIndex(sock_, kIf), 0);
  EXPECT_TRUE(NetIfController::GetLastError());
}

TEST_F(NetIf, NetlinkRequestReachesTheKernel) {
  // RTM_NEWADDR for 2001:db8::7/64 (RFC 3549 section 3.1.3 layout).
  struct ifaddrmsg ifa = {};
  ifa.ifa_family = AF_INET6;
  ifa.ifa_prefixlen = 64;
  ifa.ifa_index = static_cast<unsigned int>(NetIfController::GetIfIndex(sock_, kIf));
  struct rtattr rta = {};
  // The length covers the 4-byte attribute header and the 16 address bytes, 20 in all, although
  // the address lies in a separate slot.
  rta.rta_len = RTA_LENGTH(16);
  rta.rta_type = IFA_ADDRESS;
  in6_addr addr = V6("2001:db8::7");
  // Slot 0 is empty because the netlink header has to come first and is not built here. The others
  // follow in wire order; their sizes of 8, 4 and 16 are multiples of 4, so no padding is needed
  // between them.
  iovec iov[4] = {{nullptr, 0}, {&ifa, sizeof(ifa)}, {&rta, sizeof(rta)}, {&addr, 16}};
  // With NLM_F_ACK the kernel answers a success as well, so the 0 is its reply and not just a
  // completed send.
  ASSERT_EQ(0, NetIfController::sendNetlinkRequest(
                   RTM_NEWADDR, NLM_F_REQUEST | NLM_F_ACK | NLM_F_CREATE, iov, 4));
  EXPECT_NE(nullptr, ShowLink(kIf).Find("2001:db8::7"));
  // The kernel's refusal comes back as a negative error number.
  EXPECT_EQ(-EEXIST, NetIfController::sendNetlinkRequest(
                         RTM_NEWADDR, NLM_F_REQUEST | NLM_F_ACK | NLM_F_EXCL, iov, 4));
  // The same slots describe the address to delete: interface, prefix length and address have to
  // match what was added.
  ASSERT_EQ(0, NetIfController::sendNetlinkRequest(RTM_DELADDR, NLM_F_REQUEST | NLM_F_ACK, iov, 4));
  EXPECT_EQ(nullptr, ShowLink(kIf).Find("2001:db8::7"));
}

TEST(NetlinkAck, SizesAndCounts) {
  EXPECT_EQ(-EINVAL, NetIfController::sendNetlinkRequest(RTM_NEWADDR, NLM_F_REQUEST, nullptr, 1));
  iovec one[1] = {};
  EXPECT_EQ(-EINVAL, NetIfController::sendNetlinkRequest(RTM_NEWADDR, NLM_F_REQUEST, one, 0));

  int sv[2];
  // A local socket pair takes the place of the netlink socket, so the replies can be made up.
  // Datagram mode keeps message boundaries, so each send arrives as one message of its own size.
  ASSERT_EQ(0, socketpair(AF_UNIX, SOCK_DGRAM, 0, sv));
  char twenty[20] = {};
  // A full acknowledgement is 36 bytes, 16 of header and 20 of error part, so 20 bytes are too few
  // and must be refused before the error field is read.
  ASSERT_EQ(20, send(sv[1], twenty, sizeof(twenty), 0));
  EXPECT_EQ(-EBADMSG, NetIfController::recvNetlinkAck(sv[0]));

  struct {
    nlmsghdr hdr;
    nlmsgerr err;
  } ack = {};
  ack.hdr.nlmsg_type = NLMSG_ERROR;
  ack.err.error = -EPERM;
  // The 36 confirms that the struct has no padding and matches the layout on the wire.
  ASSERT_EQ(36, send(sv[1], &ack, sizeof(ack), 0));
  EXPECT_EQ(-EPERM, NetIfController::recvNetlinkAck(sv[0]));
  close(sv[1]);
  shutdown(sv[0], SHUT_RDWR);
  close(sv[0]);
  // Nothing may open a descriptor between the close and this call, or the number could be in use
  // again.
  EXPECT_LT(NetIfController::recvNetlinkAck(sv[0]), 0);  // a closed descriptor
  // The position counts as well as the text, since the names are picked by index.
  EXPECT_STREQ("router_solicitations", rs_propname[0]);
  EXPECT_STREQ("router_solicitation_interval", rs_propname[2]);
}

}  // namespace
