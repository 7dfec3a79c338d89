/*
 * Checks how traffic descriptors, QoS lists and data call records behave when created empty,
 * cleared, copied, assigned and moved, together with the small address helpers beside them.
 * Builder functions fill a record with recognisable values, a test then copies, clears or moves
 * it, and the Expect helpers compare the outcome field by field. Sources are edited or destroyed
 * after a copy, so storage shared by mistake would show up as a wrong value. Captured log lines
 * add up during a test, so a check that follows other logging has to clear them first.
 */
#include "psdata.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "build.h"
#include "rillog.h"
#include "test_util.h"

namespace {

using test_util::LogTexts;

// Adds nothing to its base; it gives the tests here that read the log a suite name of their own.
class PsDataLogTest : public test_util::VerboseLogTest {};

// Zero-fills the struct and copies at most size minus one characters. strncpy adds no terminator
// when the text fills the limit, so the untouched last byte is what ends a long name that was cut.
RIL_OptionalDNN Dnn(const char* text) {
  RIL_OptionalDNN d = {};
  strncpy(d.value, text, sizeof(d.value) - 1);
  return d;
}

// Derives several fields from one number so that a tuple can be recognised in any of them: port 80
// gives the address text 2001:db8::80 and a remote range of 80 to 90.
RIL_IpDescriptors Tuple(const std::string& v4, int port) {
  RIL_IpDescriptors t;
  t.ipv4Addresses = {v4};
  t.ipv4Masks = {"255.255.255.0"};
  t.ipv6Addresses = {"2001:db8::" + std::to_string(port)};
  t.ipv6PrefixLengths = {64};
  t.protocolIds = {6};
  t.singleRemotePorts = {port};
  t.remotePortRangeLows = {port};
  t.remotePortRangeHighs = {port + 10};
  return t;
}

// A descriptor with every component set.
RIL_TrafficDescriptor FullDescriptor(int tuples) {
  RIL_TrafficDescriptor td;
  td.hasDnn = 1;
  td.dnn = {Dnn("ims"), Dnn("internet")};
  td.hasOsAppId = 1;
  td.osAppId.resize(1);
  td.osAppId[0].value[0] = 0x42;
  // The tag has no flag of its own, and like the DNN and OS app id lists it must survive Clear.
  td.tdTag = 9;
  td.hasIpDescriptor = 1;
  // Uses 10.1.x.x so that this single descriptor can't be mistaken for an entry of ip3Tuples,
  // which uses 10.0.0.x.
  td.ipDescriptor = Tuple("10.1.0.1", 80);
  td.hasIp3Tuple = 1;
  for (int i = 0; i < tuples; ++i) td.ip3Tuples.push_back(Tuple("10.0.0." + std::to_string(i), i));
  td.hasDomainDescriptor = 1;
  td.domainDescriptors.resize(2);
  td.domainDescriptors[0].domain = "example.com";
  td.domainDescriptors[1].domain = "*.example.org";
  td.hasConnectionCapabilities = 1;
  td.connectionCapabilities = {{"ims"}, {"mms"}};
  td.hasSpi = 1;
  td.spis = {0x100};
  td.hasTypeOfService = 1;
  td.typeOfServiceValues = {0xb8};
  td.typeOfServiceMasks = {0xfc};
  td.hasFlowLabel = 1;
  // The outer braces are the list, the middle ones its single element and the inner ones that
  // element's bytes.
  td.flowLabels = {{{0x0f, 0xff, 0xff}}};
  td.hasDestMacAddress = 1;
  td.destMacAddresses = {{{0, 1, 2, 3, 4, 5}}};
  td.hasCTagVid = 1;
  td.cTagVids = {100};
  td.hasSTagVid = 1;
  td.sTagVids = {200};
  td.hasCTagPcpDei = 1;
  td.cTagPcpDeis = {3};
  td.hasSTagPcpDei = 1;
  td.sTagPcpDeis = {4};
  td.hasEthertype = 1;
  td.ethertypes = {0x86dd};
  td.tdFlag = true;
  return td;
}

// Covers just the part that Clear resets. The DNN, OS app id and tag are left out on purpose, so
// the same check fits both a default descriptor and a cleared one.
void ExpectUrspPartEmpty(const RIL_TrafficDescriptor& td) {
  EXPECT_EQ(0, td.hasIpDescriptor);
  EXPECT_TRUE(td.ipDescriptor.ipv4Addresses.empty());
  EXPECT_TRUE(td.ipDescriptor.remotePortRangeHighs.empty());
  EXPECT_EQ(0, td.hasIp3Tuple);
  EXPECT_TRUE(td.ip3Tuples.empty());
  EXPECT_EQ(0, td.hasDomainDescriptor);
  EXPECT_TRUE(td.domainDescriptors.empty());
  EXPECT_EQ(0, td.hasConnectionCapabilities);
  EXPECT_TRUE(td.connectionCapabilities.empty());
  // The flags are 0 or 1, so a zero sum means none is set. A failure here doesn't tell which flag
  // was left on.
  EXPECT_EQ(0, td.hasSpi + td.hasTypeOfService + td.hasFlowLabel + td.hasDestMacAddress +
                   td.hasCTagVid + td.hasSTagVid + td.hasCTagPcpDei + td.hasSTagPcpDei +
                   td.hasEthertype);
  EXPECT_TRUE(td.spis.empty() && td.typeOfServiceValues.empty() && td.typeOfServiceMasks.empty() &&
              td.flowLabels.empty() && td.destMacAddresses.empty() && td.cTagVids.empty() &&
              td.sTagVids.empty() && td.cTagPcpDeis.empty() && td.sTagPcpDeis.empty() &&
              td.ethertypes.empty());
  EXPECT_FALSE(td.tdFlag);
}

// The descriptor is declared without an initialiser, so the zeros have to come from the type
// itself; a plain int member without a default would hold an indeterminate value.
TEST(TrafficDescriptor, DefaultIsEmpty) {
  RIL_TrafficDescriptor td;
  EXPECT_EQ(0, td.hasDnn);
  EXPECT_TRUE(td.dnn.empty());
  EXPECT_EQ(0, td.hasOsAppId);
  EXPECT_TRUE(td.osAppId.empty());
  EXPECT_EQ(0, td.tdTag);
  ExpectUrspPartEmpty(td);
}

// Starts from a full descriptor so that the flags checked afterwards really go from 1 to 0. Clear
// is a partial reset, and code that needs a blank record has to assign a default one instead.
TEST(TrafficDescriptor, ClearKeepsDnnOsAppIdAndTag) {
  RIL_TrafficDescriptor td = FullDescriptor(2);
  td.Clear();
  EXPECT_EQ(1, td.hasDnn);
  // ASSERT stops the test here on a wrong size, because the next check indexes element 1.
  ASSERT_EQ(2u, td.dnn.size());
  EXPECT_STREQ("internet", td.dnn[1].value);
  EXPECT_EQ(1, td.hasOsAppId);
  ASSERT_EQ(1u, td.osAppId.size());
  EXPECT_EQ(0x42, td.osAppId[0].value[0]);
  EXPECT_EQ(9, td.tdTag);
  ExpectUrspPartEmpty(td);

  // A blank descriptor comes from assigning a default one.
  td = RIL_TrafficDescriptor();
  EXPECT_EQ(0, td.hasDnn);
  EXPECT_TRUE(td.dnn.empty());
  EXPECT_EQ(0, td.tdTag);
}

TEST(TrafficDescriptor, SelfAssignmentChangesNothing) {
  RIL_TrafficDescriptor td = FullDescriptor(3);
  // The reference keeps compilers from warning about a plain td = td. An assignment that emptied
  // its own lists before reading the source would lose all three tuples here.
  RIL_TrafficDescriptor& alias = td;
  td = alias;
  EXPECT_EQ(2u, td.dnn.size());
  ASSERT_EQ(3u, td.ip3Tuples.size());
  EXPECT_EQ("10.0.0.2", td.ip3Tuples[2].ipv4Addresses[0]);
  EXPECT_EQ("10.1.0.1", td.ipDescriptor.ipv4Addresses[0]);
  EXPECT_EQ(2u, td.domainDescriptors.size());
  EXPECT_EQ(std::vector<uint16_t>{0x86dd}, td.ethertypes);
  EXPECT_TRUE(td.tdFlag);
}

TEST(TrafficDescriptor, AssignmentIsDeepAndOutlivesSource) {
  // The target begins with longer lists than the source, 5 tuples against 3 and 4 domains against
  // 2, so the assignment must also shrink them and leave no stale tail.
  RIL_TrafficDescriptor dst = FullDescriptor(5);
  dst.domainDescriptors.resize(4);
  {
    auto src = std::make_unique<RIL_TrafficDescriptor>(FullDescriptor(3));
    // Only the flag is dropped while the list keeps its entry. The checks below expect 0 and one
    // label, which shows that the copy takes both as they are and doesn't derive one from the
    // other.
    src->hasFlowLabel = 0;
    dst = *src;
    // Changing the source after the copy leaves the copy alone.
    src->ip3Tuples[0].ipv4Addresses[0] = "192.0.2.1";
    src->domainDescriptors[0].domain = "changed";
  }  // source destroyed: the copy must not refer to its storage
  ASSERT_EQ(3u, dst.ip3Tuples.size());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ("10.0.0." + std::to_string(i), dst.ip3Tuples[i].ipv4Addresses[0]);
    EXPECT_EQ(i + 10, dst.ip3Tuples[i].remotePortRangeHighs[0]);
  }
  ASSERT_EQ(2u, dst.domainDescriptors.size());
  EXPECT_EQ("example.com", dst.domainDescriptors[0].domain);
  EXPECT_EQ("mms", dst.connectionCapabilities[1].value);
  EXPECT_EQ(0, dst.hasFlowLabel);
  EXPECT_EQ(1u, dst.flowLabels.size());
  EXPECT_STREQ("ims", dst.dnn[0].value);

  // Copy construction is a separate path from assignment, so it is checked on its own, from a
  // record that was itself assigned.
  RIL_TrafficDescriptor copy(dst);
  EXPECT_EQ(3u, copy.ip3Tuples.size());
  EXPECT_EQ(9, copy.tdTag);
}

// The copy b is made before a is cleared, then a is refilled from b. Port 5 gives the range end 15
// and the address ending in 5.
TEST(IpDescriptors, CopyAndClear) {
  RIL_IpDescriptors a = Tuple("10.0.0.1", 5);
  RIL_IpDescriptors b(a);
  a.Clear();
  EXPECT_TRUE(a.ipv4Addresses.empty() && a.ipv6PrefixLengths.empty() &&
              a.remotePortRangeHighs.empty());
  EXPECT_EQ("10.0.0.1", b.ipv4Addresses[0]);
  EXPECT_EQ(15, b.remotePortRangeHighs[0]);
  a = b;
  EXPECT_EQ("2001:db8::5", a.ipv6Addresses[0]);
}

TEST_F(PsDataLogTest, PsTrafficDescriptorSetAndPrint) {
  struct Case {
    int type;
    const char* dnn;
    const char* osAppId;
  } cases[] = {{1, "v", ""}, {2, "", "v"}, {0, "", "v"}, {-1, "", "v"}};
  // In these cases type 1 stores the text as the DNN, while 2, 0 and -1 store it as the OS app id.
  // The other part has to stay empty.
  for (const Case& c : cases) {
    PsTrafficDescriptor td;
    td.setTdInfo(c.type, "v");
    EXPECT_EQ(c.dnn, td.Dnn) << c.type;
    EXPECT_EQ(c.osAppId, td.OsAppId) << c.type;
  }

  PsTrafficDescriptor empty;
  empty.print();
  // The log was not cleared after the loop, so this also shows that the setTdInfo overload taking
  // a type writes no lines.
  EXPECT_TRUE(LogTexts().empty());

  PsTrafficDescriptor td;
  td.setTdInfo("ims", "app");
  EXPECT_EQ(
      (std::vector<std::string>{"[PsTrafficDescriptor] setTdInfo", "[PsTrafficDescriptor] Dnn: ims",
                                "[PsTrafficDescriptor] OsAppId: app"}),
      LogTexts());
}

// A true result needs all four texts set, different DNNs and different OS app ids. Two identical
// descriptors give false, so the result must not be read as sameness.
TEST_F(PsDataLogTest, PsTrafficDescriptorEqualMeansBothDiffer) {
  struct Case {
    const char* dnnA;
    const char* osA;
    const char* dnnB;
    const char* osB;
    bool expected;
  } cases[] = {
      {"a", "x", "b", "y", true},    // both set and both differ
      {"a", "x", "a", "y", false},   // same DNN
      {"a", "x", "b", "x", false},   // same OS app id
      {"a", "x", "a", "x", false},   // identical
      {"", "x", "b", "y", false},    // a DNN unset
      {"a", "x", "b", "", false},    // an OS app id unset
      {"a", "x", "ab", "xy", true},  // differ in length
  };
  for (const Case& c : cases) {
    PsTrafficDescriptor a, b;
    // Each descriptor is filled by two calls, which works only because setting one part leaves the
    // other alone.
    a.setTdInfo(1, c.dnnA);
    a.setTdInfo(2, c.osA);
    b.setTdInfo(1, c.dnnB);
    b.setTdInfo(2, c.osB);
    EXPECT_EQ(c.expected, a.equal(&b))
        << c.dnnA << "/" << c.osA << " vs " << c.dnnB << "/" << c.osB;
  }
  PsTrafficDescriptor a;
  // The comparisons above leave lines in the log. They are dropped so that the null call can be
  // seen to log nothing.
  host_platform::ClearLogLines();
  EXPECT_FALSE(a.equal(nullptr));
  EXPECT_TRUE(LogTexts().empty());
  PsTrafficDescriptor b;
  a.equal(&b);
  EXPECT_EQ(std::vector<std::string>{"[PsTrafficDescriptor] 0 0"}, LogTexts());
}

QosSession_t Session(int id, uint8_t param, size_t filters) {
  QosSession_t s;
  s.qosSessionId = id;
  memset(s.qosParameters, param, sizeof(s.qosParameters));
  s.qosFilters.resize(filters);
  // Filter i is filled with param + i, so Session(1, 0x11, 2) holds filters of 0x11 and 0x12
  // bytes. The length is written out and must stay within the size of data.
  for (size_t i = 0; i < filters; ++i) memset(s.qosFilters[i].data, param + i, 1080);
  return s;
}

// Writes the same values on every call, which lets a test fill a second record as its expected
// result after the source is gone. High slots such as P-CSCF 7 and descriptor 14 are set so that a
// copy stopping early is noticed.
void FillRecord(DataCall& dc) {
  dc.status = 0x37;
  dc.suggestedRetryTime = -1;
  dc.cid = 3;
  dc.active = ACTIVE_AND_LINKUP;
  dc.type = 2;
  dc.ipv4Valid = 1;
  // The addresses contain zero bytes, so they are copied by length; a string copy would stop at
  // the second byte.
  memcpy(dc.ipv4Addr, "\x0a\x00\x00\x02", 4);
  memcpy(dc.ipv4Pcscf[7], "\x0a\x00\x00\x09", 4);
  dc.ipv6Valid = 1;
  memset(dc.ipv6Addr, 0x20, 16);
  memset(dc.ipv6Pcscf[7], 0x77, 16);
  dc.pco = 1;
  dc.ipcVersion = 4;
  dc.pcscfExtCount = 2;
  memcpy(dc.ambr, "\x04\x3f\x40\x00\x00\x00\x00\x00", 8);
  dc.mtu = 1500;
  dc.mtuV6 = 1280;
  memset(dc.reserved1, 0x51, sizeof(dc.reserved1));
  memset(dc.reserved2, 0x52, sizeof(dc.reserved2));
  dc.qosSessions = {Session(1, 0x11, 2), Session(2, 0x22, 1)};
  // The count is a field apart from the list and must be set to match it by hand.
  dc.qosSessionCount = 2;
  dc.trafficDescriptors[0] = FullDescriptor(1);
  dc.trafficDescriptors[14].hasDnn = 1;
  dc.trafficDescriptors[14].dnn = {Dnn("last")};
}

// Compares plain fields and raw arrays. Of the QoS data it looks at the count alone, and it skips
// the traffic descriptors, so callers check the contents of those lists themselves.
void ExpectSameRecord(const DataCall& want, const DataCall& got) {
  EXPECT_EQ(want.status, got.status);
  EXPECT_EQ(want.suggestedRetryTime, got.suggestedRetryTime);
  EXPECT_EQ(want.cid, got.cid);
  EXPECT_EQ(want.active, got.active);
  EXPECT_EQ(want.type, got.type);
  EXPECT_EQ(want.ipv4Valid, got.ipv4Valid);
  EXPECT_EQ(0, memcmp(want.ipv4Addr, got.ipv4Addr, 4));
  EXPECT_EQ(0, memcmp(want.ipv4Pcscf, got.ipv4Pcscf, sizeof(want.ipv4Pcscf)));
  EXPECT_EQ(want.ipv6Valid, got.ipv6Valid);
  EXPECT_EQ(0, memcmp(want.ipv6Addr, got.ipv6Addr, 16));
  EXPECT_EQ(0, memcmp(want.ipv6Pcscf, got.ipv6Pcscf, sizeof(want.ipv6Pcscf)));
  EXPECT_EQ(want.pco, got.pco);
  EXPECT_EQ(want.ipcVersion, got.ipcVersion);
  EXPECT_EQ(want.pcscfExtCount, got.pcscfExtCount);
  EXPECT_EQ(0, memcmp(want.ambr, got.ambr, 8));
  EXPECT_EQ(want.mtu, got.mtu);
  EXPECT_EQ(want.mtuV6, got.mtuV6);
  EXPECT_EQ(0, memcmp(want.reserved1, got.reserved1, sizeof(want.reserved1)));
  EXPECT_EQ(0, memcmp(want.reserved2, got.reserved2, sizeof(want.reserved2)));
  EXPECT_EQ(want.qosSessionCount, got.qosSessionCount);
}

TEST(DataCall, DefaultRecord) {
  DataCall dc;
  EXPECT_EQ(0, dc.status);
  EXPECT_EQ(0, dc.suggestedRetryTime);
  EXPECT_EQ(0, dc.cid);
  EXPECT_EQ(PDP_INACTIVE, dc.active);
  EXPECT_EQ(0, dc.ipv4Valid);
  EXPECT_EQ(0, dc.ipv6Valid);
  EXPECT_TRUE(PdpCtxUtils::getInstance()->IsNullIpAddr(dc.ipv6Pcscf[7], 16));
  EXPECT_EQ(0, dc.pcscfExtCount);
  EXPECT_EQ(0, dc.qosSessionCount);
  EXPECT_TRUE(dc.qosSessions.empty());
  for (const auto& b : dc.reserved1) EXPECT_EQ(0, b);
  for (const auto& td : dc.trafficDescriptors) {
    EXPECT_EQ(0, td.hasDnn);
    EXPECT_TRUE(td.dnn.empty());
    ExpectUrspPartEmpty(td);
  }
}

TEST(DataCall, CopyIsIndependentOfSource) {
  auto src = std::make_unique<DataCall>();
  FillRecord(*src);
  DataCall copy;
  // The target holds three sessions before the assignment and must end up with the two of the
  // source.
  copy.qosSessions = {Session(9, 0x99, 3), Session(8, 0x88, 0), Session(7, 0x77, 0)};
  copy = *src;
  DataCall constructed(*src);

  copy.qosSessions[0].qosFilters[1].data[0] = 0;
  copy.qosSessions[1].qosSessionId = 42;
  // Session 0 was filled from 0x11, so its filter 1 holds 0x12. The zero written through the copy
  // must not reach it.
  EXPECT_EQ(0x12, src->qosSessions[0].qosFilters[1].data[0]);
  EXPECT_EQ(2, src->qosSessions[1].qosSessionId);

  DataCall expected;
  FillRecord(expected);
  src.reset();  // the copies keep their own lists and texts
  // The two edits made to copy, a filter byte and a session id, are not among the values checked
  // here, so both copies can share one loop.
  for (const DataCall* dc : {&copy, &constructed}) {
    ExpectSameRecord(expected, *dc);
    ASSERT_EQ(2u, dc->qosSessions.size());
    EXPECT_EQ(0x22, dc->qosSessions[1].qosParameters[51]);
    EXPECT_EQ(2u, dc->trafficDescriptors[0].dnn.size());
    EXPECT_EQ("10.0.0.0", dc->trafficDescriptors[0].ip3Tuples[0].ipv4Addresses[0]);
    EXPECT_STREQ("last", dc->trafficDescriptors[14].dnn[0].value);
  }

  DataCall& alias = copy;
  copy = alias;
  EXPECT_EQ(2u, copy.qosSessions.size());
}

// A move hands over the QoS list and zeroes the source's count with it, so count and list still
// agree there. Plain fields such as cid and the descriptors stay readable in the source.
TEST(DataCall, MoveTakesQosListAndCopiesDescriptors) {
  DataCall src;
  FillRecord(src);
  DataCall dst;
  dst = std::move(src);
  DataCall expected;
  FillRecord(expected);
  ExpectSameRecord(expected, dst);
  ASSERT_EQ(2u, dst.qosSessions.size());
  EXPECT_EQ(2u, dst.qosSessions[0].qosFilters.size());
  EXPECT_TRUE(src.qosSessions.empty());
  EXPECT_EQ(0, src.qosSessionCount);
  // The descriptors are copied: both records hold them.
  EXPECT_EQ(1u, dst.trafficDescriptors[0].ip3Tuples.size());
  EXPECT_EQ(1u, src.trafficDescriptors[0].ip3Tuples.size());
  EXPECT_EQ(3, src.cid);

  // Resetting a record the way a context does.
  dst = DataCall();
  EXPECT_TRUE(dst.qosSessions.empty());
  EXPECT_EQ(0, dst.cid);
  EXPECT_TRUE(dst.trafficDescriptors[0].ip3Tuples.empty());
}

// A block carries the valid flag, address and P-CSCF list of one family. Restoring it into a blank
// record must leave fields outside the block alone, hence the cid of 0.
TEST(DataCall, AddressBlocksSaveAndRestore) {
  DataCall dc;
  FillRecord(dc);
  DataCallIpv6Block saved = dc.GetIpv6Block();
  DataCallIpv4Block saved4 = dc.GetIpv4Block();
  DataCall other;
  other.SetIpv6Block(saved);
  other.SetIpv4Block(saved4);
  EXPECT_EQ(1, other.ipv6Valid);
  EXPECT_EQ(0, memcmp(dc.ipv6Addr, other.ipv6Addr, 16));
  EXPECT_EQ(0x77, other.ipv6Pcscf[7][15]);
  EXPECT_EQ(0, memcmp(dc.ipv4Pcscf[7], other.ipv4Pcscf[7], 4));
  EXPECT_EQ(0, other.cid);
}

TEST(DeprecatedAddress, CopiesAddressOfItsFamily) {
  char addr[16];
  // Bytes run from 1 to 16 with no zero among them, so copying a fifth byte for IPv4 would break
  // the check that the remaining 12 are zero.
  for (int i = 0; i < 16; ++i) addr[i] = static_cast<char>(i + 1);
  DeprecatedAddress v4(false, DeprecatedAddress::kRecorded, DeprecatedAddress::kInfiniteLifetime,
                       addr);
  EXPECT_FALSE(v4.isIpv6);
  EXPECT_EQ(1, v4.state);
  EXPECT_EQ(0x7fffffff, v4.lifetime);
  EXPECT_EQ(0, memcmp(addr, v4.address, 4));
  EXPECT_TRUE(PdpCtxUtils::getInstance()->IsNullIpAddr(v4.address + 4, 12));

  DeprecatedAddress v6(true, 2, 0, addr);
  EXPECT_EQ(0, memcmp(addr, v6.address, 16));

  // With a null address the constructor leaves the buffer zeroed, even for IPv6.
  DeprecatedAddress none(true, 1, 0, nullptr);
  EXPECT_TRUE(PdpCtxUtils::getInstance()->IsNullIpAddr(none.address, 16));
}

TEST(PdpCtxUtils, AddressBuffers) {
  PdpCtxUtils* u = PdpCtxUtils::getInstance();
  EXPECT_EQ(u, PdpCtxUtils::getInstance());

  // A 17-byte buffer of zeros: a length above 16 is refused, not read.
  const char zeros[17] = {};
  // A null pointer and a zero length both count as a null address, while an excessive length gives
  // false even though its bytes are all zero.
  struct Case {
    const char* addr;
    unsigned int len;
    bool isNull;
  } cases[] = {
      {"\0\0\0\0", 4, true}, {"\0\0\0\1", 4, false}, {"\1\0\0\0", 4, false}, {zeros, 16, true},
      {zeros, 17, false},    {zeros, 0, true},       {nullptr, 4, true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.isNull, u->IsNullIpAddr(c.addr, c.len)) << c.len;

  EXPECT_TRUE(u->IsBufferMatched("\x0a\0\0\x02", "\x0a\0\0\x02", 4));
  EXPECT_FALSE(u->IsBufferMatched("\x0a\0\0\x02", "\x0a\0\0\x03", 4));
  // The buffers differ in their fourth byte only, so a length of 3 matches.
  EXPECT_TRUE(u->IsBufferMatched("\x0a\0\0\x02", "\x0a\0\0\x03", 3));
  EXPECT_FALSE(u->IsBufferMatched(nullptr, "\x0a", 1));

  // char is signed on most builds: a byte of 0xfe must still compare.
  struct LinkLocalCase {
    const char* hex;  // the first bytes of an IPv6 address
    bool linkLocal;
  } linkLocal[] = {
      {"fe800001", true},  {"fe810001", false}, {"fec00001", false},
      {"80fe0001", false}, {"20010db8", false},
  };
  for (const LinkLocalCase& c : linkLocal) {
    // The vector holds just the four bytes given, so the helper must decide without reading a full
    // 16-byte address.
    std::vector<unsigned char> addr = test_util::FromHex(c.hex);
    EXPECT_EQ(c.linkLocal, PdpCtxUtils::IsLinkLocalIpv6(reinterpret_cast<const char*>(addr.data())))
        << c.hex;
  }
}

}  // namespace
