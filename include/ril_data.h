/*
 * Fixes the memory layout of the packet data records that the library and the daemon read through
 * shared pointers, so field order, width and padding belong to the interface as much as the values
 * do. The records are passive: raw pointers are borrowed, string and vector members own their
 * contents, and nothing in the types keeps a presence flag in step with its list. Small records
 * nest in larger ones, so a changed size also moves fields in the enclosing record. A later form
 * either inherits an earlier one and keeps it as a prefix, or is a separate structure with shifted
 * offsets that must not be cast to the older one.
 */
#pragma once

// Packet data structures exchanged with the daemon by pointer: traffic
// descriptors, data profiles, initial attach parameters, link addresses,
// setup-data-call information and data call results of the legacy interface
// and of HAL 1.4 to 1.6, and the keepalive, PDN address and data throttling
// requests. The HAL 2.x forms are in ril_data_v2_0.h.
//
// The daemon is a 32-bit ARM build with libc++: a pointer or an int takes 4
// bytes, a std::string or std::vector 12, an int64 is 8-aligned. The sizes and
// offsets asserted below are checked on that build only.

#include <cstdint>
#include <string>
#include <vector>

#include "ril_layout.h"
#include "rilbase_export.h"

// ---- Traffic descriptors (URSP traffic descriptor, 3GPP TS 24.526 §5.2)

// Plain records: copied byte for byte, never interpreted here.
struct RIL_OptionalDNN {
  // A char array has alignment 1, so the record has no padding and vector elements lie exactly 101
  // bytes apart: element 2 begins at byte 202. With a terminating NUL the text can be at most 100
  // characters long.
  char value[101];
};

// There is no length field: the 272 bytes travel as one block, and the record alone does not tell
// how many of them are meaningful.
struct RIL_OptionalOSAppId {
  uint8_t value[272];
};

// One IPv6 flow label (20 bits, RFC 6437), as the daemon packs it.
struct RIL_FlowLabel {
  // Three bytes give 24 bits, 4 more than a label needs. Using bytes keeps the alignment at 1; a
  // uint32_t here would widen the stride of the flow label list from 3 to 4 bytes.
  uint8_t value[3];
};

// Six bytes with alignment 1, so a list of addresses is contiguous with no gap between entries.
struct RIL_MacAddress {
  uint8_t value[6];
};

// Has no virtual functions, so it is as large as its string, 12 bytes. Giving it a virtual
// destructor like its neighbours would put a vtable pointer in front and change the stride of the
// list to 16.
struct RIL_ConnectionCapabilities {
  std::string value;
};

// The virtual destructor is part of the layout: it puts a 4-byte vtable pointer at offset 0 and
// moves the string to offset 4, 16 bytes in all. Removing it would shift the string to offset 0.
class RILBASE_EXPORT RIL_DomainDescriptors {
 public:
  RIL_DomainDescriptors() = default;
  // Declaring the copy operations suppresses the implicit move operations. A std::move of such an
  // object, or a vector of them that grows, therefore copies the string.
  RIL_DomainDescriptors(const RIL_DomainDescriptors&) = default;
  RIL_DomainDescriptors& operator=(const RIL_DomainDescriptors&) = default;
  virtual ~RIL_DomainDescriptors() = default;

  std::string domain;
};

// Not part of the traffic descriptor: it travels beside it in the HAL 1.6
// setup-data-call request.
class RILBASE_EXPORT RIL_VerifyDescriptor {
 public:
  RIL_VerifyDescriptor() = default;
  RIL_VerifyDescriptor(const RIL_VerifyDescriptor&) = default;
  RIL_VerifyDescriptor& operator=(const RIL_VerifyDescriptor&) = default;
  virtual ~RIL_VerifyDescriptor() = default;

  // The two strings follow the vtable pointer in declaration order: 4 + 12 + 12 = 28 bytes. Both
  // have the same type, so swapping them would still satisfy the asserts while exchanging their
  // meaning for the reader.
  std::string text1;
  std::string text2;
};

// A vtable pointer and eight vectors of 12 bytes each: 4 + 8 * 12 = 100. The same class serves as
// the single IP descriptor and as the element of the 3-tuple list, so a field added here moves the
// fields after the embedded one and changes the stride of the list.
class RILBASE_EXPORT RIL_IpDescriptors {
 public:
  RIL_IpDescriptors() = default;
  RIL_IpDescriptors(const RIL_IpDescriptors& other);
  RIL_IpDescriptors& operator=(const RIL_IpDescriptors& other);
  // Defined out of line, and it is the class's one virtual function, so the vtable is emitted
  // where this destructor is defined. Code that creates such an object has to link against that
  // definition.
  virtual ~RIL_IpDescriptors();

  // Empties all eight lists; their capacity stays.
  void Clear();

  std::vector<std::string> ipv4Addresses;
  // Addresses and masks are separate lists with independent lengths. Code that pairs them by index
  // has to compare both sizes first.
  std::vector<std::string> ipv4Masks;
  std::vector<std::string> ipv6Addresses;
  std::vector<int> ipv6PrefixLengths;
  std::vector<int> protocolIds;
  std::vector<int> singleRemotePorts;
  // A range is split over two lists: 5000 to 5010 puts 5000 here and 5010 at the same index of the
  // next list. The type does not enforce equal lengths.
  std::vector<int> remotePortRangeLows;
  std::vector<int> remotePortRangeHighs;
};

// The part of the traffic descriptor that the public radio HAL defines.
class RILBASE_EXPORT RIL_TrafficDescriptor_aosp {
 public:
  RIL_TrafficDescriptor_aosp() = default;
  RIL_TrafficDescriptor_aosp(const RIL_TrafficDescriptor_aosp&) = default;
  RIL_TrafficDescriptor_aosp& operator=(const RIL_TrafficDescriptor_aosp&) = default;
  virtual ~RIL_TrafficDescriptor_aosp() = default;

  // The flag and the list are independent fields. Adding an entry to the list does not set the
  // flag, so whoever fills the descriptor sets both.
  int hasDnn = 0;
  std::vector<RIL_OptionalDNN> dnn;
  int hasOsAppId = 0;
  std::vector<RIL_OptionalOSAppId> osAppId;
};

// Appends the remaining components to the base class. Both share the vtable pointer at offset 0,
// and the base ends at byte 36 without tail padding, so the first own field starts exactly there.
class RILBASE_EXPORT RIL_TrafficDescriptor : public RIL_TrafficDescriptor_aosp {
 public:
  RIL_TrafficDescriptor();
  // The copy operations are user-provided and defined out of line. A field added below has to be
  // checked against them and against Clear(), or a copy may silently lose it.
  RIL_TrafficDescriptor(const RIL_TrafficDescriptor& other);
  RIL_TrafficDescriptor& operator=(const RIL_TrafficDescriptor& other);
  ~RIL_TrafficDescriptor() override;

  // Resets every URSP component except the DNN and OS app id lists (and
  // their flags) and tdTag: a caller that wants a blank descriptor assigns a
  // default-constructed one.
  void Clear();

  int tdTag = 0;
  int hasIpDescriptor = 0;
  // Embedded by value, unlike the 3-tuples in their vector. It occupies its 100 bytes even when
  // absent, so the flag before it has to be consulted; empty lists alone do not say whether it was
  // given.
  RIL_IpDescriptors ipDescriptor;
  int hasIp3Tuple = 0;
  std::vector<RIL_IpDescriptors> ip3Tuples;
  int hasDomainDescriptor = 0;
  std::vector<RIL_DomainDescriptors> domainDescriptors;
  int hasConnectionCapabilities = 0;
  std::vector<RIL_ConnectionCapabilities> connectionCapabilities;
  int hasSpi = 0;
  std::vector<int> spis;
  int hasTypeOfService = 0;
  // One flag covers both this list and the masks. The lists have separate lengths, so pairing a
  // value with its mask by index needs a check of both.
  std::vector<uint8_t> typeOfServiceValues;
  std::vector<uint8_t> typeOfServiceMasks;
  int hasFlowLabel = 0;
  std::vector<RIL_FlowLabel> flowLabels;
  int hasDestMacAddress = 0;
  std::vector<RIL_MacAddress> destMacAddresses;
  int hasCTagVid = 0;
  // A VLAN identifier has 12 bits, so 16-bit elements hold it with 4 bits to spare; the type does
  // not reject values above 4095.
  std::vector<uint16_t> cTagVids;  // IEEE 802.1Q
  int hasSTagVid = 0;
  std::vector<uint16_t> sTagVids;
  int hasCTagPcpDei = 0;
  // The priority code point takes 3 bits and the drop eligible indicator 1 bit, so one byte per
  // entry is enough for the pair.
  std::vector<uint8_t> cTagPcpDeis;
  int hasSTagPcpDei = 0;
  std::vector<uint8_t> sTagPcpDeis;
  int hasEthertype = 0;
  std::vector<uint16_t> ethertypes;
  bool tdFlag = false;
};

RIL_ASSERT_SIZE(RIL_OptionalDNN, 101);
RIL_ASSERT_SIZE(RIL_OptionalOSAppId, 272);
RIL_ASSERT_SIZE(RIL_FlowLabel, 3);
RIL_ASSERT_SIZE(RIL_MacAddress, 6);
RIL_ASSERT_SIZE(RIL_ConnectionCapabilities, 12);
RIL_ASSERT_SIZE(RIL_DomainDescriptors, 16);
RIL_ASSERT_OFFSET(RIL_DomainDescriptors, domain, 4);
RIL_ASSERT_SIZE(RIL_VerifyDescriptor, 28);
RIL_ASSERT_OFFSET(RIL_VerifyDescriptor, text1, 4);
RIL_ASSERT_OFFSET(RIL_VerifyDescriptor, text2, 16);

RIL_ASSERT_SIZE(RIL_IpDescriptors, 100);
RIL_ASSERT_OFFSET(RIL_IpDescriptors, ipv4Addresses, 4);
RIL_ASSERT_OFFSET(RIL_IpDescriptors, ipv4Masks, 16);
RIL_ASSERT_OFFSET(RIL_IpDescriptors, ipv6Addresses, 28);
RIL_ASSERT_OFFSET(RIL_IpDescriptors, ipv6PrefixLengths, 40);
RIL_ASSERT_OFFSET(RIL_IpDescriptors, protocolIds, 52);
RIL_ASSERT_OFFSET(RIL_IpDescriptors, singleRemotePorts, 64);
RIL_ASSERT_OFFSET(RIL_IpDescriptors, remotePortRangeLows, 76);
RIL_ASSERT_OFFSET(RIL_IpDescriptors, remotePortRangeHighs, 88);

RIL_ASSERT_SIZE(RIL_TrafficDescriptor_aosp, 36);
RIL_ASSERT_OFFSET(RIL_TrafficDescriptor_aosp, hasDnn, 4);
RIL_ASSERT_OFFSET(RIL_TrafficDescriptor_aosp, dnn, 8);
RIL_ASSERT_OFFSET(RIL_TrafficDescriptor_aosp, hasOsAppId, 20);
RIL_ASSERT_OFFSET(RIL_TrafficDescriptor_aosp, osAppId, 24);

// The embedded IP descriptor ends at 44 + 100 = 144. Eleven pairs of a flag and one vector add 11
// * 16 = 176 bytes, and type of service, with two vectors, adds 28, which gives 348. The closing
// bool and 3 bytes of padding make 352.
RIL_ASSERT_SIZE(RIL_TrafficDescriptor, 352);
RIL_ASSERT_OFFSET(RIL_TrafficDescriptor, tdTag, 36);
RIL_ASSERT_OFFSET(RIL_TrafficDescriptor, hasIpDescriptor, 40);
RIL_ASSERT_OFFSET(RIL_TrafficDescriptor, ipDescriptor, 44);
RIL_ASSERT_OFFSET(RIL_TrafficDescriptor, hasIp3Tuple, 144);
RIL_ASSERT_OFFSET(RIL_TrafficDescriptor, ip3Tuples, 148);
RIL_ASSERT_OFFSET(RIL_TrafficDescriptor, hasDomainDescriptor, 160);
RIL_ASSERT_OFFSET(RIL_TrafficDescriptor, domainDescriptors, 164);
RIL_ASSERT_OFFSET(RIL_TrafficDescriptor, hasConnectionCapabilities, 176);
RIL_ASSERT_OFFSET(RIL_TrafficDescriptor, connectionCapabilities, 180);
RIL_ASSERT_OFFSET(RIL_TrafficDescriptor, hasSpi, 192);
RIL_ASSERT_OFFSET(RIL_TrafficDescriptor, spis, 196);
RIL_ASSERT_OFFSET(RIL_TrafficDescriptor, hasTypeOfService, 208);
RIL_ASSERT_OFFSET(RIL_TrafficDescriptor, typeOfServiceValues, 212);
RIL_ASSERT_OFFSET(RIL_TrafficDescriptor, typeOfServiceMasks, 224);
RIL_ASSERT_OFFSET(RIL_TrafficDescriptor, hasFlowLabel, 236);
RIL_ASSERT_OFFSET(RIL_TrafficDescriptor, flowLabels, 240);
RIL_ASSERT_OFFSET(RIL_TrafficDescriptor, hasDestMacAddress, 252);
RIL_ASSERT_OFFSET(RIL_TrafficDescriptor, destMacAddresses, 256);
RIL_ASSERT_OFFSET(RIL_TrafficDescriptor, hasCTagVid, 268);
RIL_ASSERT_OFFSET(RIL_TrafficDescriptor, cTagVids, 272);
RIL_ASSERT_OFFSET(RIL_TrafficDescriptor, hasSTagVid, 284);
RIL_ASSERT_OFFSET(RIL_TrafficDescriptor, sTagVids, 288);
RIL_ASSERT_OFFSET(RIL_TrafficDescriptor, hasCTagPcpDei, 300);
RIL_ASSERT_OFFSET(RIL_TrafficDescriptor, cTagPcpDeis, 304);
RIL_ASSERT_OFFSET(RIL_TrafficDescriptor, hasSTagPcpDei, 316);
RIL_ASSERT_OFFSET(RIL_TrafficDescriptor, sTagPcpDeis, 320);
RIL_ASSERT_OFFSET(RIL_TrafficDescriptor, hasEthertype, 332);
RIL_ASSERT_OFFSET(RIL_TrafficDescriptor, ethertypes, 336);
RIL_ASSERT_OFFSET(RIL_TrafficDescriptor, tdFlag, 348);

// ---- Data profiles and initial attach

// Values of the integer protocol fields.
enum PdpProtocolType : int {
  // Negative, so it cannot be confused with IP, which is 0. A zero-filled profile therefore says
  // IP and not unknown; code that means unknown has to store this value explicitly.
  PDP_PROTOCOL_UNKNOWN = -1,
  PDP_PROTOCOL_IP = 0,
  PDP_PROTOCOL_IPV6 = 1,
  PDP_PROTOCOL_IPV4V6 = 2,
  PDP_PROTOCOL_PPP = 3,
  PDP_PROTOCOL_NON_IP = 4,
};

// Legacy interface.
struct RIL_DataProfileInfo {
  // This is the global structure. The HAL 2.x header declares another one with the same name
  // inside its namespace, and there the unqualified name means the larger 2.x form. The char*
  // members are borrowed, so a plain copy shares the texts.
  int profileId;
  char* apn;
  char* protocol;  // text such as "IPV4V6"
  int authType;
  char* user;
  char* password;
  int type;
  int maxConnsTime;
  int maxConns;
  int waitTime;
  int enabled;
};

// The roaming protocol is inserted at offset 12, which moves the authentication type from 12 to 16
// and each later field by 4. Apart from the first three fields it cannot be read as the older
// form.
struct RIL_DataProfileInfo_v15 {
  int profileId;
  char* apn;
  char* protocol;
  char* roamingProtocol;
  int authType;
  char* user;
  char* password;
  int type;
  int maxConnsTime;
  int maxConns;
  int waitTime;
  int enabled;
  int supportedTypesBitmask;
  int bearerBitmask;
  int mtu;
  char* mvnoType;
  char* mvnoMatchData;
};

// The protocols keep the offsets they have in the v15 form but are now integers instead of text
// pointers. Reading one form as the other would treat a small number such as 2 as an address, or
// an address as a protocol.
struct RIL_DataProfileInfo_V1_4 {
  int profileId;
  char* apn;
  int protocol;         // PdpProtocolType
  int roamingProtocol;  // PdpProtocolType
  int authType;
  char* user;
  char* password;
  int type;
  int maxConnsTime;
  int maxConns;
  int waitTime;
  // A bool takes one byte and 3 bytes of padding follow, so the next field stays at 48. The v15
  // form has a full int at this offset; reading this one as an int would include padding bytes of
  // unspecified value.
  bool enabled;
  int supportedApnTypesBitmap;
  int bearerBitmap;
  int mtu;
  bool preferred;
  bool persistent;
};

// The single MTU becomes two, which moves the closing flags from 60 and 61 to 64 and 65. Keep this
// a plain C-style structure: the C++ ABI then does not reuse its 2 tail padding bytes in a derived
// structure, and the HAL 2.x profile relies on its own first field starting at 68.
struct RIL_DataProfileInfo_V1_5 {
  int profileId;
  char* apn;
  int protocol;         // PdpProtocolType
  int roamingProtocol;  // PdpProtocolType
  int authType;
  char* user;
  char* password;
  int type;
  int maxConnsTime;
  int maxConns;
  int waitTime;
  bool enabled;
  int supportedApnTypesBitmap;
  int bearerBitmap;
  int mtuV4;
  int mtuV6;
  bool preferred;
  bool persistent;
};

// Legacy initial attach parameters.
struct RIL_InitialAttachApn_v15 {
  // There is no profile id in front, so the APN is at offset 0 and this structure is not a prefix
  // of any data profile form. The texts are borrowed pointers that must outlive the use of the
  // structure.
  char* apn;
  char* protocol;
  char* roamingProtocol;
  int authtype;
  char* username;
  char* password;
  int supportedTypesBitmask;
  int bearerBitmask;
  int modemCognitive;
  int mtu;
  char* mvnoType;
  char* mvnoMatchData;
};

RIL_ASSERT_SIZE(RIL_DataProfileInfo, 44);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo, apn, 4);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo, protocol, 8);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo, authType, 12);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo, user, 16);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo, password, 20);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo, type, 24);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo, maxConnsTime, 28);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo, maxConns, 32);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo, waitTime, 36);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo, enabled, 40);

RIL_ASSERT_SIZE(RIL_DataProfileInfo_v15, 68);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_v15, apn, 4);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_v15, protocol, 8);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_v15, roamingProtocol, 12);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_v15, authType, 16);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_v15, user, 20);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_v15, password, 24);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_v15, type, 28);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_v15, maxConnsTime, 32);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_v15, maxConns, 36);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_v15, waitTime, 40);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_v15, enabled, 44);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_v15, supportedTypesBitmask, 48);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_v15, bearerBitmask, 52);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_v15, mtu, 56);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_v15, mvnoType, 60);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_v15, mvnoMatchData, 64);

RIL_ASSERT_SIZE(RIL_DataProfileInfo_V1_4, 64);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_V1_4, apn, 4);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_V1_4, protocol, 8);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_V1_4, roamingProtocol, 12);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_V1_4, authType, 16);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_V1_4, user, 20);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_V1_4, password, 24);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_V1_4, type, 28);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_V1_4, maxConnsTime, 32);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_V1_4, maxConns, 36);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_V1_4, waitTime, 40);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_V1_4, enabled, 44);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_V1_4, supportedApnTypesBitmap, 48);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_V1_4, bearerBitmap, 52);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_V1_4, mtu, 56);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_V1_4, preferred, 60);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_V1_4, persistent, 61);

RIL_ASSERT_SIZE(RIL_DataProfileInfo_V1_5, 68);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_V1_5, apn, 4);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_V1_5, protocol, 8);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_V1_5, roamingProtocol, 12);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_V1_5, authType, 16);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_V1_5, user, 20);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_V1_5, password, 24);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_V1_5, type, 28);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_V1_5, maxConnsTime, 32);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_V1_5, maxConns, 36);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_V1_5, waitTime, 40);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_V1_5, enabled, 44);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_V1_5, supportedApnTypesBitmap, 48);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_V1_5, bearerBitmap, 52);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_V1_5, mtuV4, 56);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_V1_5, mtuV6, 60);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_V1_5, preferred, 64);
RIL_ASSERT_OFFSET(RIL_DataProfileInfo_V1_5, persistent, 65);

RIL_ASSERT_SIZE(RIL_InitialAttachApn_v15, 48);
RIL_ASSERT_OFFSET(RIL_InitialAttachApn_v15, protocol, 4);
RIL_ASSERT_OFFSET(RIL_InitialAttachApn_v15, roamingProtocol, 8);
RIL_ASSERT_OFFSET(RIL_InitialAttachApn_v15, authtype, 12);
RIL_ASSERT_OFFSET(RIL_InitialAttachApn_v15, username, 16);
RIL_ASSERT_OFFSET(RIL_InitialAttachApn_v15, password, 20);
RIL_ASSERT_OFFSET(RIL_InitialAttachApn_v15, supportedTypesBitmask, 24);
RIL_ASSERT_OFFSET(RIL_InitialAttachApn_v15, bearerBitmask, 28);
RIL_ASSERT_OFFSET(RIL_InitialAttachApn_v15, modemCognitive, 32);
RIL_ASSERT_OFFSET(RIL_InitialAttachApn_v15, mtu, 36);
RIL_ASSERT_OFFSET(RIL_InitialAttachApn_v15, mvnoType, 40);
RIL_ASSERT_OFFSET(RIL_InitialAttachApn_v15, mvnoMatchData, 44);

// ---- Link addresses and setup-data-call information

struct RIL_LinkAddress {
  // Borrowed text: copying the structure, or a vector of them, copies the pointer and not the
  // characters. The pointer and the int after it fill 8 bytes, so the first 64-bit time is aligned
  // without padding.
  char* address;  // address text, e.g. "10.0.0.2/32"
  int properties;
  int64_t deprecationTime;
  int64_t expirationTime;
};

RIL_ASSERT_SIZE(RIL_LinkAddress, 24);
RIL_ASSERT_OFFSET(RIL_LinkAddress, properties, 4);
RIL_ASSERT_OFFSET(RIL_LinkAddress, deprecationTime, 8);
RIL_ASSERT_OFFSET(RIL_LinkAddress, expirationTime, 16);

// Slice/service type, 3GPP TS 23.501 §5.15.2.2.
enum RIL_SliceServiceType : uint8_t {
  // The fixed underlying type keeps the enum at one byte and lets it hold numbers that have no
  // name here, so a switch over it needs a default branch.
  RIL_SLICE_SERVICE_TYPE_NONE = 0,
  RIL_SLICE_SERVICE_TYPE_EMBB = 1,
  RIL_SLICE_SERVICE_TYPE_URLLC = 2,
  RIL_SLICE_SERVICE_TYPE_MIOT = 3,
};

// The 64-byte profile is embedded at offset 4 and ends at 68. The bool there is padded to 72, and
// the remaining three 4-byte fields bring the size to 84.
struct RIL_SetupDataCallInfo_V1_4 {
  int accessNetwork;
  RIL_DataProfileInfo_V1_4 dataProfileInfo;
  bool roamingAllowed;
  int reason;
  char* addresses;  // one address text
  char* dnses;
};

// Takes the 68-byte profile, so the fields after it lie 4 bytes further than in the 1.4 form.
// Addresses change from one text to a counted array, and since the array is reached by pointer its
// 8-byte alignment does not affect this structure.
struct RIL_SetupDataCallInfo_V1_5 {
  int accessNetwork;
  RIL_DataProfileInfo_V1_5 dataProfileInfo;
  bool roamingAllowed;
  int reason;
  int addressCount;
  RIL_LinkAddress* addresses;  // addressCount entries
  char* dnses;
};

// Begins with the HAL 1.5 form, so its first 92 bytes may be read as one.
struct RIL_SetupDataCallInfo_V1_6 : RIL_SetupDataCallInfo_V1_5 {
  // The initialisers here do not reach the inherited 1.5 fields. A local variable declared without
  // braces leaves those 92 bytes indeterminate, pointers and address count included; empty braces
  // zero them.
  int pduSessionId = 0;
  int hasSliceInfo = 0;
  // A one-byte enum followed by an int, so 3 padding bytes keep the differentiator at 104. The
  // mapped pair below repeats the pattern at 108 and 112.
  RIL_SliceServiceType sst = RIL_SLICE_SERVICE_TYPE_NONE;
  int sliceDifferentiator = 0;
  RIL_SliceServiceType mappedHplmnSst = RIL_SLICE_SERVICE_TYPE_NONE;
  int mappedHplmnSd = 0;
  int reserved = 0;  // a field of the daemon's that the library does not read
  int sliceStatus = 0;
  // Embedded by value, its 352 bytes span 124 to 476. Its vectors own memory, so the enclosing
  // structure must be copied through its copy constructor or assignment, never with memcpy.
  RIL_TrafficDescriptor trafficDescriptor;
  bool matchAllRuleAllowed = false;
  int setupOption = 0;
  RIL_VerifyDescriptor verifyDescriptor;
};

RIL_ASSERT_SIZE(RIL_SetupDataCallInfo_V1_4, 84);
RIL_ASSERT_OFFSET(RIL_SetupDataCallInfo_V1_4, dataProfileInfo, 4);
RIL_ASSERT_OFFSET(RIL_SetupDataCallInfo_V1_4, roamingAllowed, 68);
RIL_ASSERT_OFFSET(RIL_SetupDataCallInfo_V1_4, reason, 72);
RIL_ASSERT_OFFSET(RIL_SetupDataCallInfo_V1_4, addresses, 76);
RIL_ASSERT_OFFSET(RIL_SetupDataCallInfo_V1_4, dnses, 80);

RIL_ASSERT_SIZE(RIL_SetupDataCallInfo_V1_5, 92);
RIL_ASSERT_OFFSET(RIL_SetupDataCallInfo_V1_5, dataProfileInfo, 4);
RIL_ASSERT_OFFSET(RIL_SetupDataCallInfo_V1_5, roamingAllowed, 72);
RIL_ASSERT_OFFSET(RIL_SetupDataCallInfo_V1_5, reason, 76);
RIL_ASSERT_OFFSET(RIL_SetupDataCallInfo_V1_5, addressCount, 80);
RIL_ASSERT_OFFSET(RIL_SetupDataCallInfo_V1_5, addresses, 84);
RIL_ASSERT_OFFSET(RIL_SetupDataCallInfo_V1_5, dnses, 88);

RIL_ASSERT_SIZE(RIL_SetupDataCallInfo_V1_6, 512);
RIL_ASSERT_OFFSET(RIL_SetupDataCallInfo_V1_6, pduSessionId, 92);
RIL_ASSERT_OFFSET(RIL_SetupDataCallInfo_V1_6, hasSliceInfo, 96);
RIL_ASSERT_OFFSET(RIL_SetupDataCallInfo_V1_6, sst, 100);
RIL_ASSERT_OFFSET(RIL_SetupDataCallInfo_V1_6, sliceDifferentiator, 104);
RIL_ASSERT_OFFSET(RIL_SetupDataCallInfo_V1_6, mappedHplmnSst, 108);
RIL_ASSERT_OFFSET(RIL_SetupDataCallInfo_V1_6, mappedHplmnSd, 112);
RIL_ASSERT_OFFSET(RIL_SetupDataCallInfo_V1_6, reserved, 116);
RIL_ASSERT_OFFSET(RIL_SetupDataCallInfo_V1_6, sliceStatus, 120);
RIL_ASSERT_OFFSET(RIL_SetupDataCallInfo_V1_6, trafficDescriptor, 124);
RIL_ASSERT_OFFSET(RIL_SetupDataCallInfo_V1_6, matchAllRuleAllowed, 476);
RIL_ASSERT_OFFSET(RIL_SetupDataCallInfo_V1_6, setupOption, 480);
RIL_ASSERT_OFFSET(RIL_SetupDataCallInfo_V1_6, verifyDescriptor, 484);

// ---- Data call results

// Legacy response. The four address lists are blank-separated texts.
struct RIL_Data_Call_Response_v11 {
  // Eleven 4-byte fields, text pointers included, with no padding. The retry time is a 32-bit int
  // here and 64 bits wide in the 1.6 result, so the two forms already differ from offset 4 on.
  int status;
  int suggestedRetryTime;
  int cid;
  int active;
  char* type;  // protocol text
  char* ifname;
  char* addresses;
  char* dnses;
  char* gateways;
  char* pcscf;
  int mtu;
};

// An array of these has a stride of sizeof(RIL_SetupDataCallResult_V1_6).
struct RIL_SetupDataCallResult_V1_6 {
  // Four bytes of padding follow, because the 64-bit retry time has to start at a multiple of 8.
  // That member also raises the alignment of the whole structure to 8.
  int cause = 0;
  int64_t suggestedRetryTime = 0;
  int cid = 0;
  int active = 0;
  int type = 0;  // PdpProtocolType
  // A borrowed pointer among owning members: destroying the result frees the vectors but neither
  // this text nor the address texts inside the link addresses.
  char* ifname = nullptr;
  int reserved1 = 0;  // not read by the library
  std::vector<RIL_LinkAddress> addresses;
  std::vector<std::string> dnses;
  std::vector<std::string> gateways;
  std::vector<std::string> pcscf;
  int mtuV4 = 0;
  int mtuV6 = 0;
  // Keeps the stride right: 92 + 92 = 184, a multiple of 8. With a shorter array, indexing would
  // find the first result but miss the second, which begins at byte 184.
  uint8_t reserved2[92] = {};  // further result fields, not read by the library
};

RIL_ASSERT_SIZE(RIL_Data_Call_Response_v11, 44);
RIL_ASSERT_OFFSET(RIL_Data_Call_Response_v11, suggestedRetryTime, 4);
RIL_ASSERT_OFFSET(RIL_Data_Call_Response_v11, cid, 8);
RIL_ASSERT_OFFSET(RIL_Data_Call_Response_v11, active, 12);
RIL_ASSERT_OFFSET(RIL_Data_Call_Response_v11, type, 16);
RIL_ASSERT_OFFSET(RIL_Data_Call_Response_v11, ifname, 20);
RIL_ASSERT_OFFSET(RIL_Data_Call_Response_v11, addresses, 24);
RIL_ASSERT_OFFSET(RIL_Data_Call_Response_v11, dnses, 28);
RIL_ASSERT_OFFSET(RIL_Data_Call_Response_v11, gateways, 32);
RIL_ASSERT_OFFSET(RIL_Data_Call_Response_v11, pcscf, 36);
RIL_ASSERT_OFFSET(RIL_Data_Call_Response_v11, mtu, 40);

RIL_ASSERT_SIZE(RIL_SetupDataCallResult_V1_6, 184);
RIL_ASSERT_OFFSET(RIL_SetupDataCallResult_V1_6, suggestedRetryTime, 8);
RIL_ASSERT_OFFSET(RIL_SetupDataCallResult_V1_6, cid, 16);
RIL_ASSERT_OFFSET(RIL_SetupDataCallResult_V1_6, active, 20);
RIL_ASSERT_OFFSET(RIL_SetupDataCallResult_V1_6, type, 24);
RIL_ASSERT_OFFSET(RIL_SetupDataCallResult_V1_6, ifname, 28);
RIL_ASSERT_OFFSET(RIL_SetupDataCallResult_V1_6, reserved1, 32);
RIL_ASSERT_OFFSET(RIL_SetupDataCallResult_V1_6, addresses, 36);
RIL_ASSERT_OFFSET(RIL_SetupDataCallResult_V1_6, dnses, 48);
RIL_ASSERT_OFFSET(RIL_SetupDataCallResult_V1_6, gateways, 60);
RIL_ASSERT_OFFSET(RIL_SetupDataCallResult_V1_6, pcscf, 72);
RIL_ASSERT_OFFSET(RIL_SetupDataCallResult_V1_6, mtuV4, 84);
RIL_ASSERT_OFFSET(RIL_SetupDataCallResult_V1_6, mtuV6, 88);
RIL_ASSERT_OFFSET(RIL_SetupDataCallResult_V1_6, reserved2, 92);

// ---- Keepalive, PDN address and data throttling requests

// Address bytes of the keepalive and PDN address requests: room for IPv6,
// an IPv4 address in the first 4 bytes, network byte order.
static const int RIL_MAX_INADDR_LEN = 16;

// A keepalive offload on a data call (IPsec NAT-T keepalive, RFC 3948).
struct RIL_KeepaliveRequest {
  int type;  // 0 IPv4, 1 IPv6
  char sourceAddress[RIL_MAX_INADDR_LEN];
  int sourcePort;
  char destinationAddress[RIL_MAX_INADDR_LEN];
  int destinationPort;
  int maxKeepaliveIntervalMillis;
  int cid;
};

RIL_ASSERT_SIZE(RIL_KeepaliveRequest, 52);
RIL_ASSERT_OFFSET(RIL_KeepaliveRequest, sourceAddress, 4);
RIL_ASSERT_OFFSET(RIL_KeepaliveRequest, sourcePort, 20);
RIL_ASSERT_OFFSET(RIL_KeepaliveRequest, destinationAddress, 24);
RIL_ASSERT_OFFSET(RIL_KeepaliveRequest, destinationPort, 40);
RIL_ASSERT_OFFSET(RIL_KeepaliveRequest, maxKeepaliveIntervalMillis, 44);
RIL_ASSERT_OFFSET(RIL_KeepaliveRequest, cid, 48);

// Values of RIL_PdnIpAddressInfo::addressType.
enum RIL_PdnAddressType : int {
  RIL_PDN_ADDRESS_IPV4 = 0,
  RIL_PDN_ADDRESS_IPV6 = 1,
  RIL_PDN_ADDRESS_IPV4V6 = 2,
};

// The address a PDN was given.
struct RIL_PdnIpAddressInfo {
  int pdnId;
  int addressType;                       // RIL_PdnAddressType
  char ipv4Address[RIL_MAX_INADDR_LEN];  // the first 4 bytes are used
  // A separate array, so a PDN of type IPV4V6 can carry both addresses at once. The type field
  // decides which array to read.
  char ipv6Address[RIL_MAX_INADDR_LEN];
  uint8_t reserved[48];  // further fields of the daemon's, not read by the library
};

RIL_ASSERT_SIZE(RIL_PdnIpAddressInfo, 88);
RIL_ASSERT_OFFSET(RIL_PdnIpAddressInfo, addressType, 4);
RIL_ASSERT_OFFSET(RIL_PdnIpAddressInfo, ipv4Address, 8);
RIL_ASSERT_OFFSET(RIL_PdnIpAddressInfo, ipv6Address, 24);
RIL_ASSERT_OFFSET(RIL_PdnIpAddressInfo, reserved, 40);

// The int is followed by 4 bytes of padding so that the 64-bit duration starts at offset 8, which
// makes 16 bytes and not 12.
struct RIL_DataThrottlingInfo {
  int dataThrottlingAction;
  int64_t completionDurationMillis;
};

RIL_ASSERT_SIZE(RIL_DataThrottlingInfo, 16);
RIL_ASSERT_OFFSET(RIL_DataThrottlingInfo, completionDurationMillis, 8);
