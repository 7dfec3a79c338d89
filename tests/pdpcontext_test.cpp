// The packet data context: its record logic on its own, and the interface
// it configures, checked through the kernel and through iproute2 on a TUN
// device named like the modem's, in this process's own network namespace.

#include "pdpcontext.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <net/if.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "netifcontroller.h"
#include "netns_util.h"
#include "platform_testing.h"
#include "rillog.h"
#include "test_util.h"

namespace {

using netns_util::ShowLink;

void SetV4(char (&dst)[4], const char* text) { inet_pton(AF_INET, text, dst); }
void SetV6(char (&dst)[16], const char* text) { inet_pton(AF_INET6, text, dst); }

std::string V6Text(const char* bytes) {
  char out[INET6_ADDRSTRLEN];
  inet_ntop(AF_INET6, bytes, out, sizeof(out));
  return out;
}

DataCall Record(int cid, const char* v4, const char* v6, int active = 1) {
  DataCall dc;
  dc.cid = cid;
  dc.active = active;
  if (v4) {
    dc.ipv4Valid = 1;
    SetV4(dc.ipv4Addr, v4);
  }
  if (v6) {
    dc.ipv6Valid = 1;
    SetV6(dc.ipv6Addr, v6);
  }
  return dc;
}

std::string Proc(const std::string& key) {
  std::string v = test_util::ReadFile("/proc/sys/net/ipv6/conf/rmnet0/" + key);
  while (!v.empty() && v.back() == '\n') v.pop_back();
  return v;
}

// The addresses of the interface, sorted; the kernel's own link-local
// address (made when the interface goes up) is left out.
std::vector<std::string> Locals(const netns_util::IpLink& link) {
  std::vector<std::string> out;
  for (const auto& a : link.addresses) {
    if (a.local.compare(0, 5, "fe80:") != 0) out.push_back(a.local);
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> Locals(std::vector<std::string> expected) {
  std::sort(expected.begin(), expected.end());
  return expected;
}

QosSession_t Session(int id, uint8_t marker) {
  QosSession_t s;
  s.qosSessionId = id;
  s.qosParameters[0] = marker;
  s.qosFilters.resize(1);
  return s;
}

// --- The record logic, no interface involved

TEST(PdpContext, Construction) {
  struct Case {
    int id;
    const char* prefix;
    int index;
    int expectId;
    std::string ifname;
  } cases[] = {
      {0, nullptr, -1, 0, ""},
      {-3, "x", 1, 0, ""},
      {1, nullptr, -1, 1, "rmnet0"},
      {2, nullptr, -1, 2, "rmnet1"},
      {1, "", 5, 1, "rmnet5"},
      {3, "p", 7, 3, "p7"},
      {1, "abcdefghijklmnopqrstuvwxyz1234", 0, 1, "abcdefghijklmnopqrst"},
  };
  for (const Case& c : cases) {
    PdpContext ctx(c.id, c.prefix, c.index);
    EXPECT_EQ(c.expectId, ctx.id);
    EXPECT_EQ(c.ifname, std::string(ctx.ifname));
    EXPECT_EQ(0, ctx.state);
    EXPECT_EQ(-1, ctx.dataCall.suggestedRetryTime);
    EXPECT_EQ(PdpCtxUtils::getInstance(), ctx.utils);
  }
  PdpContext none(0);
  EXPECT_EQ(0, none.Init());
  EXPECT_EQ(nullptr, none.netIf);
  EXPECT_EQ(0, none.state);

  PdpContext ctx(1);
  EXPECT_EQ(1, ctx.Init());
  NetIfController* first = ctx.netIf;
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(ctx.netIf->context, &ctx);
  EXPECT_STREQ("rmnet0", ctx.netIf->ifname);
  EXPECT_EQ(1, ctx.Init());  // no second controller (the leak checker watches)
  EXPECT_EQ(first, ctx.netIf);
  EXPECT_EQ(1, ctx.state);
}

TEST(PdpContext, StateActiveAndOwnedSettings) {
  PdpContext ctx(1);
  ctx.SetState(5);
  ctx.SetState(6);
  ctx.SetState(-1);
  EXPECT_EQ(5, ctx.state);
  ctx.SetActive(2);
  ctx.SetActive(3);
  EXPECT_EQ(2, ctx.dataCall.active);

  ApnSetting* apn = new ApnSetting();
  ctx.SetApnSetting(apn);
  ctx.SetApnSetting(apn);  // the held pointer again: kept, not deleted
  EXPECT_EQ(apn, ctx.apnSetting);
  ctx.SetApnSetting(new ApnSetting());  // the old one goes
  auto* td = new PsTrafficDescriptor();
  ctx.SetTdSetting(td);
  ctx.SetTdSetting(td);
  EXPECT_EQ(td, ctx.tdSetting);
  ctx.SetTdSetting(nullptr);
  EXPECT_EQ(nullptr, ctx.tdSetting);
  ctx.SetHandoverDnses("8.8.8.8 2001:4860:4860::8888");
  EXPECT_EQ("8.8.8.8 2001:4860:4860::8888", ctx.handoverDnses);
}

TEST(PdpContext, AddressChanges) {
  PdpContext ctx(1);
  DataCall a = Record(1, "10.0.0.1", nullptr);
  EXPECT_TRUE(ctx.UpdateDataCallInfo(&a));
  DataCall other = Record(2, "10.9.9.9", nullptr);
  EXPECT_FALSE(ctx.UpdateDataCallInfo(&other));
  EXPECT_EQ(1, ctx.dataCall.cid);
  EXPECT_FALSE(ctx.UpdateDataCallInfo(nullptr));

  DataCall same = Record(1, "10.0.0.1", nullptr);
  EXPECT_FALSE(ctx.UpdateDataCallInfo(&same));
  DataCall moved = Record(1, "10.0.0.2", nullptr);
  EXPECT_TRUE(ctx.UpdateDataCallInfo(&moved));
  DataCall withV6 = Record(1, "10.0.0.2", "2001:db8::1");
  EXPECT_TRUE(ctx.UpdateDataCallInfo(&withV6));
  DataCall v4Gone = Record(1, nullptr, "2001:db8::1");
  EXPECT_FALSE(ctx.UpdateDataCallInfo(&v4Gone));  // nothing new to configure
}

TEST(PdpContext, KeepsGlobalIpv6WhenOnlyLinkLocalIsReported) {
  PdpContext ctx(1);
  DataCall held = Record(1, "10.0.0.1", "2001:db8::1:2:3:4");
  ctx.UpdateDataCallInfo(&held);
  ctx.state = 3;

  DataCall ll = Record(1, "10.0.0.1", "fe80::1:2:3:4");
  ll.mtu = 1400;
  EXPECT_TRUE(ctx.UpdateDataCallInfo(&ll));
  EXPECT_EQ("2001:db8::1:2:3:4", V6Text(ctx.dataCall.ipv6Addr));
  EXPECT_EQ(1400, ctx.dataCall.mtu);  // every other field from the new record

  DataCall otherIid = Record(1, "10.0.0.1", "fe80::9:9:9:9");
  EXPECT_TRUE(ctx.UpdateDataCallInfo(&otherIid));
  EXPECT_EQ("fe80::9:9:9:9", V6Text(ctx.dataCall.ipv6Addr));
}

// Every condition of keeping the global address, each row breaking one:
// the reported address is then taken as it is.
TEST(PdpContext, KeepsGlobalIpv6OnlyWhenEveryConditionHolds) {
  struct Side {
    const char* v6;
    int active;
    int v6Valid;
  };
  const Side global = {"2001:db8::1:2:3:4", 1, 1};
  const Side linkLocal = {"fe80::1:2:3:4", 1, 1};
  struct Case {
    const char* name;
    Side held;
    int state;
    Side reported;
    const char* expected;
  } cases[] = {
      {"all hold", global, 3, linkLocal, "2001:db8::1:2:3:4"},
      {"not activated", global, 1, linkLocal, "fe80::1:2:3:4"},
      {"held inactive", {global.v6, 0, 1}, 3, linkLocal, "fe80::1:2:3:4"},
      {"reported inactive", global, 3, {linkLocal.v6, 0, 1}, "fe80::1:2:3:4"},
      {"held IPv6 not valid", {global.v6, 1, 0}, 3, linkLocal, "fe80::1:2:3:4"},
      {"reported IPv6 not valid", global, 3, {linkLocal.v6, 1, 0}, "fe80::1:2:3:4"},
      {"held is link-local", {"fe80:0:0:1:1:2:3:4", 1, 1}, 3, linkLocal, "fe80::1:2:3:4"},
      {"reported is global", global, 3, {"2001:db8:0:9:1:2:3:4", 1, 1}, "2001:db8:0:9:1:2:3:4"},
      {"other identifier", global, 3, {"fe80::9:2:3:4", 1, 1}, "fe80::9:2:3:4"},
  };
  for (const Case& c : cases) {
    PdpContext ctx(1);
    DataCall held = Record(1, "10.0.0.1", c.held.v6, c.held.active);
    held.ipv6Valid = static_cast<uint8_t>(c.held.v6Valid);
    ctx.UpdateDataCallInfo(&held);
    ctx.state = c.state;
    DataCall reported = Record(1, "10.0.0.1", c.reported.v6, c.reported.active);
    reported.ipv6Valid = static_cast<uint8_t>(c.reported.v6Valid);
    ctx.UpdateDataCallInfo(&reported);
    EXPECT_EQ(c.expected, V6Text(ctx.dataCall.ipv6Addr)) << c.name;
  }
}

TEST(PdpContext, ActivationWithoutInterfaceWork) {
  PdpContext ctx(1);
  DataCall inactive = Record(1, "10.0.0.1", nullptr, 0);
  EXPECT_EQ(-1, ctx.OnActivated(&inactive));
  EXPECT_EQ(0, ctx.state);
  EXPECT_EQ(0, ctx.dataCall.cid);
  EXPECT_EQ(-1, ctx.OnActivated(nullptr));
  DataCall wrongCid = Record(4, "10.0.0.1", nullptr);
  EXPECT_EQ(-1, ctx.OnActivated(&wrongCid));

  // No controller: a record that needs the interface cannot activate.
  DataCall dc = Record(1, "10.0.0.1", nullptr);
  EXPECT_EQ(-1, ctx.OnActivated(&dc));
  EXPECT_EQ(0, ctx.dataCall.active);

  // A record that changes nothing on an active context only sets the state.
  PdpContext idle(1);
  DataCall noAddr = Record(1, nullptr, nullptr, 2);
  idle.UpdateDataCallInfo(&noAddr);
  EXPECT_EQ(0, idle.OnActivated(&noAddr));
  EXPECT_EQ(3, idle.state);
}

TEST(PdpContext, ActivatingTheHeldRecordKeepsItsQosSessions) {
  PdpContext ctx(1);
  DataCall dc = Record(1, nullptr, nullptr, 2);
  dc.qosSessions = {Session(5, 1), Session(6, 2)};
  dc.qosSessionCount = 2;
  ctx.UpdateDataCallInfo(&dc);
  ASSERT_EQ(0, ctx.OnActivated());
  ASSERT_EQ(2u, ctx.dataCall.qosSessions.size());
  EXPECT_EQ(2, ctx.dataCall.qosSessionCount);
  EXPECT_EQ(6, ctx.dataCall.qosSessions[1].qosSessionId);
}

TEST(PdpContext, QosSessions) {
  PdpContext ctx(1);
  EXPECT_EQ(0, ctx.OnUpdateQosInfo(1, Session(7, 1)));
  EXPECT_EQ(-1, ctx.OnUpdateQosInfo(1, Session(7, 2)));
  EXPECT_EQ(1u, ctx.qosSessions.size());
  EXPECT_EQ(0, ctx.OnUpdateQosInfo(1, Session(8, 3)));
  EXPECT_EQ(0, ctx.OnUpdateQosInfo(2, Session(7, 9)));  // modified in place
  EXPECT_EQ(9, ctx.qosSessions[0].qosParameters[0]);
  EXPECT_EQ(7, ctx.qosSessions[0].qosSessionId);
  EXPECT_EQ(0, ctx.OnUpdateQosInfo(3, Session(42, 0)));  // unknown: nothing
  EXPECT_EQ(0, ctx.OnUpdateQosInfo(3, Session(7, 0)));
  ASSERT_EQ(1u, ctx.qosSessions.size());
  EXPECT_EQ(8, ctx.qosSessions[0].qosSessionId);
  EXPECT_EQ(1, ctx.qosSessionCount);
  for (int status : {0, 1, 2, 3, 9}) EXPECT_EQ(-1, ctx.OnUpdateQosInfo(status, Session(-1, 0)));
  EXPECT_EQ(0, ctx.OnUpdateQosInfo(0, Session(8, 0)));
  EXPECT_EQ(0, ctx.OnUpdateQosInfo(9, Session(8, 0)));

  ctx.SetQosSession();
  EXPECT_EQ(1, ctx.dataCall.qosSessionCount);
  ASSERT_EQ(1u, ctx.dataCall.qosSessions.size());
  ctx.qosSessions[0].qosParameters[0] = 77;  // the published copy is separate
  EXPECT_EQ(3, ctx.dataCall.qosSessions[0].qosParameters[0]);
}

TEST(PdpContext, SetAddrAndInitDataCall) {
  PdpContext ctx(1);
  DataCall held = Record(1, nullptr, nullptr, 0);
  ctx.UpdateDataCallInfo(&held);
  DataCall other = Record(2, "10.0.0.9", nullptr);
  EXPECT_EQ(-1, ctx.SetAddr(&other));
  DataCall dc = Record(1, "10.0.0.9", "2001:db8::9");
  EXPECT_EQ(0, ctx.SetAddr(&dc));
  EXPECT_EQ(1, ctx.dataCall.ipv4Valid);
  EXPECT_EQ(0, ctx.dataCall.ipv6Valid);  // the IPv6 flag keeps its value
  EXPECT_EQ("2001:db8::9", V6Text(ctx.dataCall.ipv6Addr));
  EXPECT_EQ(1, ctx.dataCall.active);

  ctx.dataCall.trafficDescriptors[0].hasSpi = 1;
  ctx.dataCall.qosSessions.push_back(Session(1, 1));
  ctx.InitDataCall();
  EXPECT_EQ(0, ctx.dataCall.suggestedRetryTime);
  EXPECT_EQ(0, ctx.dataCall.cid);
  EXPECT_TRUE(ctx.dataCall.qosSessions.empty());
  EXPECT_EQ(0, ctx.dataCall.trafficDescriptors[0].hasSpi);
}

TEST(PdpContext, OnUpdatedWithoutControllerOrStatus) {
  PdpContext ctx(1);
  char v4[4] = {10, 0, 0, 5};
  char v6[16] = {};
  EXPECT_EQ(-1, ctx.OnUpdated(1, v4, v6));
  ctx.Init();
  DataCall dc = Record(1, "10.0.0.4", nullptr);
  ctx.UpdateDataCallInfo(&dc);
  EXPECT_EQ(0, ctx.OnUpdated(7, v4, v6));
  EXPECT_TRUE(ctx.deprecatedAddresses.empty());
  char expect[4] = {10, 0, 0, 4};
  EXPECT_EQ(0, memcmp(expect, ctx.dataCall.ipv4Addr, 4));
}

// --- Against the kernel

class PdpContextOnRmnet0 : public testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!netns_util::PrivateNamespaceWithTun("rmnet0", &why)) {
      GTEST_SKIP() << "network namespace tests skipped: " << why;
    }
    netns_util::FlushAddresses("rmnet0");
    removable_ = netns_util::Ipv6RemoveIoctlWorks(&whyNotRemovable_);
    ctx_.reset(new PdpContext(1));
    ASSERT_EQ(1, ctx_->Init());
  }
  void TearDown() override {
    ctx_.reset();
    host_platform::RunCommand("ip link set rmnet0 down 2>/dev/null");
    netns_util::FlushAddresses("rmnet0");
  }
  void ExpectIfDownAndClear(const char* step) {
    auto link = ShowLink("rmnet0");
    EXPECT_FALSE(link.HasFlag("UP")) << step;
    for (auto& a : link.addresses) {
      if (a.family == "inet" || removable_) ADD_FAILURE() << step << ": " << a.local << " left";
    }
    short flags = NetIfController::GetIfFlags(ctx_->netIf->m_skfd, ctx_->ifname);
    EXPECT_TRUE(flags & IFF_NOARP) << step;  // the other flags survive
    EXPECT_TRUE(flags & IFF_POINTOPOINT) << step;
  }

  std::unique_ptr<PdpContext> ctx_;
  bool removable_ = true;
  std::string whyNotRemovable_;
};

TEST_F(PdpContextOnRmnet0, DualStackCallFromActivationToDeactivation) {
  DataCall dc = Record(1, "10.0.0.2", "2001:db8::2");
  ASSERT_EQ(0, ctx_->OnActivated(&dc));
  EXPECT_EQ(3, ctx_->state);
  EXPECT_EQ(ACTIVE_AND_LINKUP, ctx_->dataCall.active);

  auto link = ShowLink("rmnet0");
  ASSERT_TRUE(link.found);
  EXPECT_TRUE(link.HasFlag("UP"));
  ASSERT_NE(nullptr, link.Find("10.0.0.2"));
  ASSERT_NE(nullptr, link.Find("2001:db8::2"));
  EXPECT_EQ(64, link.Find("2001:db8::2")->prefixlen);
  EXPECT_TRUE(NetIfController::GetIfFlags(ctx_->netIf->m_skfd, ctx_->ifname) & IFF_UP);
  for (const char* key : {"disable_ipv6", "accept_ra", "autoconf", "accept_dad", "dad_transmits"}) {
    EXPECT_EQ("0", Proc(key)) << key;
  }
  EXPECT_TRUE(ctx_->isConnected());

  // The modem changes both addresses: the new ones replace the old.
  DataCall changed = Record(1, "10.0.0.3", "2001:db8::3");
  ASSERT_EQ(0, ctx_->OnChanged(&changed));
  EXPECT_EQ(Locals({"10.0.0.3", "2001:db8::3"}), Locals(ShowLink("rmnet0")));

  // A new IPv6 address replaces the held one: the old one is recorded as
  // deprecated and the new one added as permanent with the given lifetime.
  char noV4[4] = {};
  char v6[16];
  SetV6(v6, "2001:db8::4");
  ASSERT_EQ(0, ctx_->OnUpdated(1, noV4, v6));
  ASSERT_EQ(1u, ctx_->deprecatedAddresses.size());
  EXPECT_TRUE(ctx_->deprecatedAddresses[0].isIpv6);
  EXPECT_EQ(0x7fffffff, ctx_->deprecatedAddresses[0].lifetime);
  EXPECT_EQ("2001:db8::3", V6Text(ctx_->deprecatedAddresses[0].address));
  link = ShowLink("rmnet0");
  const netns_util::IpAddress* added = link.Find("2001:db8::4");
  ASSERT_NE(nullptr, added);
  EXPECT_EQ(64, added->prefixlen);
  EXPECT_EQ(0x7fffffff, added->validLifetime);
  EXPECT_EQ(0x7fffffff, added->preferredLifetime);

  // The network deprecates the held address: still there, no longer preferred.
  ASSERT_EQ(0, ctx_->OnUpdated(2, noV4, v6));
  link = ShowLink("rmnet0");
  added = link.Find("2001:db8::4");
  ASSERT_NE(nullptr, added);
  EXPECT_TRUE(added->deprecated);
  EXPECT_EQ(0, added->preferredLifetime);
  EXPECT_GT(added->validLifetime, 0);

  // Removing the old address drops its entry and the address.
  char old6[16];
  SetV6(old6, "2001:db8::3");
  ASSERT_EQ(0, ctx_->OnUpdated(0, noV4, old6));
  EXPECT_TRUE(ctx_->deprecatedAddresses.empty());
  link = ShowLink("rmnet0");
  EXPECT_EQ(nullptr, link.Find("2001:db8::3"));
  EXPECT_NE(nullptr, link.Find("2001:db8::4"));

  // The same for IPv4: a new address next to the old, then the old removed.
  char v4[4];
  SetV4(v4, "10.0.0.4");
  char noV6[16] = {};
  ASSERT_EQ(0, ctx_->OnUpdated(1, v4, noV6));
  link = ShowLink("rmnet0");
  ASSERT_NE(nullptr, link.Find("10.0.0.4"));
  EXPECT_EQ(0x7fffffff, link.Find("10.0.0.4")->validLifetime);
  ASSERT_NE(nullptr, link.Find("10.0.0.3"));
  char old4[4];
  SetV4(old4, "10.0.0.3");
  ASSERT_EQ(0, ctx_->OnUpdated(0, old4, noV6));
  link = ShowLink("rmnet0");
  EXPECT_EQ(nullptr, link.Find("10.0.0.3"));
  EXPECT_NE(nullptr, link.Find("10.0.0.4"));

  EXPECT_EQ(0, ctx_->OnDeactivated());
  EXPECT_EQ(1, ctx_->state);
  EXPECT_EQ(-1, ctx_->dataCall.suggestedRetryTime);
  if (!removable_) std::cout << "IPv6 removal not checked: " << whyNotRemovable_ << "\n";
  ExpectIfDownAndClear("after OnDeactivated");
}

// An address change replaces the held IPv6 address; an address the network
// replaced earlier, and has yet to remove, stays until it does.
TEST_F(PdpContextOnRmnet0, AddressChangeKeepsRecordedAddresses) {
  DataCall dc = Record(1, "10.0.0.2", "2001:db8::2");
  ASSERT_EQ(0, ctx_->OnActivated(&dc));
  char noV4[4] = {};
  char v6[16];
  SetV6(v6, "2001:db8::4");
  ASSERT_EQ(0, ctx_->OnUpdated(1, noV4, v6));  // ::2 recorded, ::4 held
  EXPECT_EQ(Locals({"10.0.0.2", "2001:db8::2", "2001:db8::4"}), Locals(ShowLink("rmnet0")));

  DataCall changed = Record(1, "10.0.0.2", "2001:db8::5");
  ASSERT_EQ(0, ctx_->OnChanged(&changed));
  EXPECT_EQ(Locals({"10.0.0.2", "2001:db8::2", "2001:db8::5"}), Locals(ShowLink("rmnet0")));

  // Only IPv4 changes: the IPv6 addresses stay as they are.
  changed = Record(1, "10.0.0.3", "2001:db8::5");
  ASSERT_EQ(0, ctx_->OnChanged(&changed));
  EXPECT_EQ(Locals({"10.0.0.3", "2001:db8::2", "2001:db8::5"}), Locals(ShowLink("rmnet0")));
}

// A deprecation event concerns the address it names: the held one, or one
// the network replaced earlier. The current address is never deprecated for
// an event about another.
TEST_F(PdpContextOnRmnet0, DeprecationConcernsTheNamedAddress) {
  DataCall dc = Record(1, "10.0.0.2", "2001:db8::2");
  ASSERT_EQ(0, ctx_->OnActivated(&dc));
  char v4[4], v6[16];
  SetV4(v4, "10.0.0.4");
  SetV6(v6, "2001:db8::4");
  ASSERT_EQ(0, ctx_->OnUpdated(1, v4, v6));  // .2 recorded, .4 held
  ASSERT_EQ(2u, ctx_->deprecatedAddresses.size());

  auto deprecated = [](const char* local) {
    auto link = ShowLink("rmnet0");
    const netns_util::IpAddress* a = link.Find(local);
    EXPECT_NE(nullptr, a) << local;
    return a != nullptr && a->deprecated;
  };

  char old4[4], old6[16];
  SetV4(old4, "10.0.0.2");
  SetV6(old6, "2001:db8::2");
  ASSERT_EQ(0, ctx_->OnUpdated(2, old4, old6));
  EXPECT_TRUE(deprecated("10.0.0.2"));
  EXPECT_TRUE(deprecated("2001:db8::2"));
  EXPECT_FALSE(deprecated("10.0.0.4"));
  EXPECT_FALSE(deprecated("2001:db8::4"));
  for (const DeprecatedAddress& entry : ctx_->deprecatedAddresses) {
    EXPECT_EQ(DeprecatedAddress::kApplied, entry.state);
    EXPECT_EQ(0, entry.lifetime);
  }

  // Addresses the context knows nothing about: nothing changes.
  char other4[4], other6[16];
  SetV4(other4, "10.0.0.9");
  SetV6(other6, "2001:db8::9");
  ASSERT_EQ(0, ctx_->OnUpdated(2, other4, other6));
  EXPECT_FALSE(deprecated("10.0.0.4"));
  EXPECT_FALSE(deprecated("2001:db8::4"));
  EXPECT_EQ(nullptr, ShowLink("rmnet0").Find("2001:db8::9"));

  // The held address named: it is deprecated.
  char noV4[4] = {};
  ASSERT_EQ(0, ctx_->OnUpdated(2, noV4, v6));
  EXPECT_TRUE(deprecated("2001:db8::4"));
  EXPECT_FALSE(deprecated("10.0.0.4"));
}

TEST_F(PdpContextOnRmnet0, Ipv4OnlyDisablesIpv6) {
  DataCall dc = Record(1, "10.0.0.2", nullptr);
  ASSERT_EQ(0, ctx_->OnActivated(&dc));
  auto link = ShowLink("rmnet0");
  EXPECT_TRUE(link.HasFlag("UP"));
  EXPECT_NE(nullptr, link.Find("10.0.0.2"));
  EXPECT_EQ("1", Proc("disable_ipv6"));
  test_util::WriteFile("/proc/sys/net/ipv6/conf/rmnet0/disable_ipv6", "0");
}

TEST_F(PdpContextOnRmnet0, FailedBringUpIsRetried) {
  // A valid but null IPv4 address cannot be set: the call stays inactive.
  DataCall bad = Record(1, "0.0.0.0", nullptr);
  EXPECT_EQ(-1, ctx_->OnActivated(&bad));
  EXPECT_EQ(0, ctx_->dataCall.active);
  ExpectIfDownAndClear("after a failed BringUp");

  // BringUp fails on a record that is otherwise fine (the sockets are
  // gone); the same record again must configure the interface instead of
  // reporting success with nothing set.
  DataCall good = Record(1, "10.0.0.7", nullptr);
  NetIfController* nc = ctx_->netIf;
  close(nc->m_skfd);
  nc->m_skfd = -1;
  EXPECT_EQ(-1, ctx_->OnActivated(&good));
  EXPECT_EQ(0, ctx_->dataCall.active);
  EXPECT_EQ(nullptr, ShowLink("rmnet0").Find("10.0.0.7"));
  nc->Reset();
  ASSERT_EQ(0, ctx_->OnActivated(&good));
  EXPECT_EQ(ACTIVE_AND_LINKUP, ctx_->dataCall.active);
  EXPECT_NE(nullptr, ShowLink("rmnet0").Find("10.0.0.7"));
  EXPECT_TRUE(ShowLink("rmnet0").HasFlag("UP"));
}

TEST_F(PdpContextOnRmnet0, StaleContextsAreCleared) {
  DataCall dc = Record(1, "10.0.0.2", "2001:db8::2");
  ASSERT_EQ(0, ctx_->OnActivated(&dc));
  ASSERT_TRUE(ShowLink("rmnet0").HasFlag("UP"));

  // The daemon marks the call inactive, then asks: the addresses go although
  // the record is inactive.
  ctx_->SetActive(0);
  EXPECT_FALSE(ctx_->isConnected());
  EXPECT_EQ(1, ctx_->state);
  ExpectIfDownAndClear("after a state mismatch");

  // Connected-looking without a usable address.
  ASSERT_EQ(0, ctx_->OnActivated(&dc));
  memset(ctx_->dataCall.ipv4Addr, 0, 4);
  ctx_->dataCall.ipv6Valid = 0;
  EXPECT_FALSE(ctx_->isConnected());
  EXPECT_EQ(1, ctx_->state);
  EXPECT_EQ(-1, ctx_->dataCall.suggestedRetryTime);
  EXPECT_EQ(0, ctx_->dataCall.ipv4Valid);
  ExpectIfDownAndClear("after an invalid address");

  // Deactivation after SetActive(0) clears the interface too.
  ASSERT_EQ(0, ctx_->OnActivated(&dc));
  ctx_->SetActive(0);
  EXPECT_EQ(0, ctx_->OnDeactivated());
  ExpectIfDownAndClear("after OnDeactivated of an inactive record");
}

TEST_F(PdpContextOnRmnet0, ControllerRefusalsAndRules) {
  NetIfController* nc = ctx_->netIf;
  // BringUp with an inactive record changes nothing.
  EXPECT_TRUE(nc->BringUp());
  EXPECT_FALSE(ShowLink("rmnet0").HasFlag("UP"));
  EXPECT_FALSE(nc->TearDown());  // inactive: refused

  DataCall dc = Record(1, "10.0.0.2", nullptr);
  EXPECT_FALSE(nc->needToIpv6Rs(&dc));
  DataCall ll = Record(1, nullptr, "fe80::5");
  EXPECT_TRUE(nc->needToIpv6Rs(&ll));
  EXPECT_FALSE(nc->needToIpv6Rs(nullptr));

  // ChangeAddress reports an address it could not set.
  ctx_->dataCall = Record(1, "0.0.0.0", nullptr);
  EXPECT_FALSE(nc->ChangeAddress());
  ctx_->dataCall = Record(1, "10.0.0.8", nullptr);
  EXPECT_TRUE(nc->ChangeAddress());

  // Unparseable requests are refused without touching the kernel.
  EXPECT_FALSE(nc->UpdateIfAddr(2, 99, "abcd", 0));
  EXPECT_FALSE(nc->UpdateIfAddr(2, AF_INET6, nullptr, 0));

  // Invalid sockets: every sequence refuses.
  close(nc->m_skfd);
  nc->m_skfd = -1;
  host_platform::ClearLogLines();
  CRilLog::InitRilLog();
  EXPECT_FALSE(nc->TearDown());
  EXPECT_FALSE(nc->BringUp());
  EXPECT_FALSE(nc->ChangeAddress());
  EXPECT_FALSE(nc->checkSockFd());
  bool logged = false;
  for (auto& l : host_platform::LogLines()) {
    logged |= l.text.find(
                  "[NetIfController] checkSockFd invalid socket, may be need to reset "
                  "m_skfd:-1") == 0;
  }
  EXPECT_TRUE(logged);
  CRilLog::m_bInitialized = false;
  nc->Reset();
  EXPECT_TRUE(nc->checkSockFd());
}

}  // namespace
