#pragma once

// Conversions between the HAL versions of the radio structures: the data
// profiles, setup-data-call information and data call results of the packet
// data side, and the cell identities, cell information, registration,
// signal strength and channel structures of the radio network side.
// Static members only.

// ---- Includes of the packet data side
#include "ril_data.h"
#include "ril_data_v2_0.h"

// ---- Includes of the radio network side

class RadioConvUtils {
 public:
  // ---- Packet data: data profiles, setup-data-call information, data call results

  // Deep copies of data profiles into the same or a newer version. Texts are
  // duplicated with array new, a null source text becoming an owned empty
  // text; the texts the destination held are released, so a destination
  // must hold null or owned texts (zeroed or default-constructed, or a
  // previous copy). The HAL 2.x destination keeps its own extra and traffic
  // descriptor (and alwaysOn, unless the source is HAL 2.x too). False when
  // a text copy fails: the texts copied so far are held, no scalar field is
  // written, and the matching FreeDataProfileInfo releases everything.
  static bool CopyDataProfileInfo(
      android::hardware::radio::impl::data::V2_0::RIL_DataProfileInfo& dst,
      android::hardware::radio::impl::data::V2_0::RIL_DataProfileInfo const& src);
  static bool CopyDataProfileInfo(
      android::hardware::radio::impl::data::V2_0::RIL_DataProfileInfo& dst,
      RIL_DataProfileInfo_V1_5 const& src);
  static bool CopyDataProfileInfo(
      android::hardware::radio::impl::data::V2_0::RIL_DataProfileInfo& dst,
      RIL_DataProfileInfo_V1_4 const& src);
  static bool CopyDataProfileInfo(
      android::hardware::radio::impl::data::V2_0::RIL_DataProfileInfo& dst,
      RIL_DataProfileInfo_v15 const& src);
  static bool CopyDataProfileInfo(
      RIL_DataProfileInfo_V1_5& dst,
      android::hardware::radio::impl::data::V2_0::RIL_DataProfileInfo const& src);
  static bool CopyDataProfileInfo(RIL_DataProfileInfo_V1_5& dst,
                                  RIL_DataProfileInfo_V1_5 const& src);
  static bool CopyDataProfileInfo(RIL_DataProfileInfo_V1_5& dst,
                                  RIL_DataProfileInfo_V1_4 const& src);
  static bool CopyDataProfileInfo(RIL_DataProfileInfo_V1_5& dst,
                                  RIL_DataProfileInfo_v15 const& src);
  static bool CopyDataProfileInfo(RIL_DataProfileInfo_v15& dst, RIL_DataProfileInfo_v15 const& src);
  static bool CopyDataProfileInfo(RIL_DataProfileInfo_v15& dst, RIL_DataProfileInfo const& src);

  // Release the texts of a copy and set them null; nothing else changes.
  static void FreeDataProfileInfo(RIL_DataProfileInfo_V1_4& info);
  static void FreeDataProfileInfo(RIL_DataProfileInfo_V1_5& info);
  static void FreeDataProfileInfo(
      android::hardware::radio::impl::data::V2_0::RIL_DataProfileInfo& info);
  // All seven texts: apn, protocol, roamingProtocol, user, password,
  // mvnoType and mvnoMatchData.
  static void FreeDataProfileInfo(RIL_DataProfileInfo_v15& info);

  // dst.address = a copy of src's (released with FreeLinkAddress); the
  // other fields follow only when the copy succeeds. dst.address is written
  // without being released, so dst may be a fresh, uninitialised entry.
  static bool CopyLinkAddress(RIL_LinkAddress& dst, RIL_LinkAddress const& src);
  static void FreeLinkAddress(RIL_LinkAddress& addr);

  // HAL 1.4 to 1.5. dnses and the one address text are taken as pointers,
  // the profile is copied (release it with FreeDataProfileInfo). When
  // dst.addresses points at an entry, it gets the address and addressCount
  // becomes 1.
  static void convertSetupDataCallInfo(RIL_SetupDataCallInfo_V1_5& dst,
                                       RIL_SetupDataCallInfo_V1_4& src);

  // Protocol text of the legacy response: "PPP" for 3, and "IP" for any
  // value it does not know. Static texts.
  static char const* setProtocolType(PdpProtocolType type);

  // A HAL 1.6 result flattened into the legacy response. type and ifname
  // are borrowed; the four address lists are new texts, each entry followed
  // by one blank, released with freeIPAddrInfo.
  static void convertSetupDataCallInfo(RIL_Data_Call_Response_v11* dst,
                                       RIL_SetupDataCallResult_V1_6* src);
  // count results, src being an array of RIL_SetupDataCallResult_V1_6.
  static void convertDataCallInfo(RIL_Data_Call_Response_v11* dst, void* src, int count);
  // Frees the four address lists and sets them null.
  static void freeIPAddrInfo(RIL_Data_Call_Response_v11& rsp);

  // ---- end of packet data

  // ---- Radio network: tables, cell structures, registration, signal, channels

  // ---- end of radio network
};
