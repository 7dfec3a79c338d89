#pragma once

// Conversions between the HAL versions of the radio structures: the data
// profiles, setup-data-call information and data call results of the packet
// data side, and the cell identities, cell information, registration,
// signal strength and channel structures of the radio network side.
// Static members only.

// ---- Includes of the packet data side
#include "ril_data.h"
#include "ril_data_v2_0.h"
#include "rilbase_export.h"

// ---- Includes of the radio network side
#include <list>

#include "ril_network.h"
#include "ril_network_v2_1.h"
#include "ril_ss.h"
#include "rilbase_export.h"

class RILBASE_EXPORT RadioConvUtils {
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
  //
  // Each conversion writes only the destination fields it names; the rest
  // keep what the destination held. Identities copied as whole blocks keep
  // the source's `additionalPlmns` pointer: the destination shares the array
  // and must not free it. Counts read to copy array entries are held to the
  // destination's capacity (a negative count is 0), and the held count is
  // what the destination stores.

  // Radio technology tables (see NetworkUtils).
  static int getCellInfoTypeRadioTechnology(int rat);
  static int getRadioTechnologyToAccessNetworkType(int rat);
  // An interrogation of a call forwarding service (unconditional to
  // all-conditional).
  static bool isServiceTypeCfQuery(RIL_SsServiceType service, RIL_SsRequestType request);

  // Radio access families and network types (see NetworkUtils for the
  // families and the numbering). Defined beside their table in
  // networkutils.cpp.
  // Each family the RAF touches, whole; TD-SCDMA and NR as they are; every
  // other bit dropped.
  static int getAdjustedRaf(int raf);
  // The type of the widened RAF, never 3; 9 (LTE, GSM, WCDMA), with the
  // supported table in the radio log, when no type matches.
  static int getNetworkTypeFromRaf(int raf);
  // The type's RAF; -1 for type 3 and for any type outside 0-33.
  static int getRafFromNetworkType(int type);
  // The named types 0-22 and their RAFs, to the radio log.
  static void printSupportedNetworkTypeBitmap();

  // Clears `out` and copies each name bounded to 63 characters.
  static void fillOperatorName(RIL_CellIdentityOperatorNames& out,
                               const RIL_CellIdentityOperatorNames& in);

  // Cell identities, newer to older.
  static void convertCellIdentityGsm(RIL_CellIdentityGsm_V1_2& out,
                                     const RIL_CellIdentityGsm_V1_5& in);
  static void convertCellIdentityGsm(RIL_CellIdentityGsm_v12& out,
                                     const RIL_CellIdentityGsm_V1_5& in);
  static void convertCellIdentityGsm(RIL_CellIdentityGsm_v12& out,
                                     const RIL_CellIdentityGsm_V1_2& in);
  static void convertCellIdentityCdma(RIL_CellIdentityCdma& out,
                                      const RIL_CellIdentityCdma_V1_2& in);
  static void convertCellIdentityWcdma(RIL_CellIdentityWcdma_V1_2& out,
                                       const RIL_CellIdentityWcdma_V1_5& in);
  static void convertCellIdentityWcdma(RIL_CellIdentityWcdma_v12& out,
                                       const RIL_CellIdentityWcdma_V1_5& in);
  static void convertCellIdentityWcdma(RIL_CellIdentityWcdma_v12& out,
                                       const RIL_CellIdentityWcdma_V1_2& in);
  static void convertCellIdentityTdscdma(RIL_CellIdentityTdscdma_V1_2& out,
                                         const RIL_CellIdentityTdscdma_V1_5& in);
  static void convertCellIdentityTdscdma(RIL_CellIdentityTdscdma& out,
                                         const RIL_CellIdentityTdscdma_V1_5& in);
  static void convertCellIdentityTdscdma(RIL_CellIdentityTdscdma& out,
                                         const RIL_CellIdentityTdscdma_V1_2& in);
  static void convertCellIdentityLte(RIL_CellIdentityLte_V1_2& out,
                                     const RIL_CellIdentityLte_V1_5& in);
  static void convertCellIdentityLte(RIL_CellIdentityLte_v12& out,
                                     const RIL_CellIdentityLte_V1_5& in);
  static void convertCellIdentityLte(RIL_CellIdentityLte_v12& out,
                                     const RIL_CellIdentityLte_V1_2& in);
  static void convertCellIdentityNr(RIL_CellIdentityNr_V1_4& out,
                                    const RIL_CellIdentityNr_V1_5& in);
  // Types 1-5 convert their member; any other type writes only the type.
  static void convertCellIdentity(RIL_CellIdentity_V1_2& out, const RIL_CellIdentity_V1_5& in);
  static void convertCellIdentity(RIL_CellIdentity_v16& out, const RIL_CellIdentity_V1_5& in);
  static void convertCellIdentity(RIL_CellIdentity_v16& out, const RIL_CellIdentity_V1_2& in);

  // Cell information, one technology.
  static void convertCellInfoGsm(RIL_CellInfoGsm_v12& out, const RIL_CellInfoGsm_V1_2& in);
  static void convertCellInfoCdma(RIL_CellInfoCdma& out, const RIL_CellInfoCdma_V1_2& in);
  static void convertCellInfoWcdma(RIL_CellInfoWcdma_v12& out, const RIL_CellInfoWcdma_V1_2& in);
  static void convertCellInfoTdscdma(RIL_CellInfoTdscdma& out, const RIL_CellInfoTdscdma_V1_2& in);
  static void convertCellInfoLte(RIL_CellInfoLte_v12& out, const RIL_CellInfoLte_V1_2& in);
  static void convertCellInfoLte(RIL_CellInfoLte_v12& out, const RIL_CellInfoLte_V1_4& in);
  static void convertCellInfoLte(RIL_CellInfoLte_V1_2& out, const RIL_CellInfoLte_V1_4& in);

  // Cell information containers. The legacy form has no NR member: from
  // 1.2 an NR type becomes 0, from 1.4 it stays 6 with the union unwritten,
  // so a legacy union of type 6 must not be read. The 1.2 destination's
  // `connectionStatus` is not written from 1.4. Conversions to 1.5 stamp the
  // current time, since 1.6 and 2.1 carry none.
  static void convertCellInfo(RIL_CellInfo_v12& out, const RIL_CellInfo_V1_2& in);
  static void convertCellInfo(RIL_CellInfo_v12& out, const RIL_CellInfo_V1_4& in);
  static void convertCellInfo(RIL_CellInfo_V1_2& out, const RIL_CellInfo_V1_4& in);
  static void convertCellInfo(RIL_CellInfo_V1_4& out, const RIL_CellInfo_V1_5& in);
  static void convertCellInfo(RIL_CellInfo_V1_5& out, const RIL_CellInfo_V1_6& in);
  static void convertCellInfo(
      RIL_CellInfo_V1_5& out,
      const android::hardware::radio::impl::network::V2_1::RIL_CellInfo& in);
  static void convertCellInfo(
      RIL_CellInfo_V1_6& out,
      const android::hardware::radio::impl::network::V2_1::RIL_CellInfo& in);

  // Lists: `out` is emptied and gets one fully written element per source
  // element (padding, unused union words and the 1.2 `connectionStatus` 0).
  // The legacy list keeps type 6 for NR with a zero union.
  static void convertCellInfoList(std::list<RIL_CellInfo_v12>& out,
                                  std::list<RIL_CellInfo_V1_4>& in);
  static void convertCellInfoList(std::list<RIL_CellInfo_V1_2>& out,
                                  std::list<RIL_CellInfo_V1_4>& in);

  // Signal strengths. The legacy GSM/WCDMA pair takes the WCDMA values when
  // they are in range (0-31, 0-7), else the GSM ones.
  static void convertSignalStrengthResult(RIL_SignalStrength_v10& out,
                                          const RIL_SignalStrength_V1_2& in);
  static void convertSignalStrengthResult(RIL_SignalStrength_v10& out,
                                          const RIL_SignalStrength_V1_4& in);
  static void convertSignalStrengthResult(RIL_SignalStrength_V1_2& out,
                                          const RIL_SignalStrength_V1_4& in);
  static void convertSignalStrengthResult(RIL_SignalStrength_V1_4& out,
                                          const RIL_SignalStrength_V1_6& in);
  static void convertSignalStrengthResult(
      RIL_SignalStrength_V1_4& out,
      const android::hardware::radio::impl::network::V2_1::RIL_SignalStrength& in);
  static void convertSignalStrengthResult(
      RIL_SignalStrength_V1_6& out,
      const android::hardware::radio::impl::network::V2_1::RIL_SignalStrength& in);
  static void convertSignalStrengthLte(RIL_LTE_SignalStrength_v8& out,
                                       const RIL_LTE_SignalStrength_V1_6& in);
  static void convertSignalStrengthNr(RIL_NR_SignalStrength_V1_4& out,
                                      const RIL_NR_SignalStrength_V1_6& in);
  static void convertSignalStrengthNr(
      RIL_NR_SignalStrength_V1_4& out,
      const android::hardware::radio::impl::network::V2_1::RIL_NR_SignalStrength& in);
  static void convertSignalStrengthNr(
      RIL_NR_SignalStrength_V1_6& out,
      const android::hardware::radio::impl::network::V2_1::RIL_NR_SignalStrength& in);

  // Registration results. The access-technology union follows `rat`: the
  // CDMA member for 4-8, 12, 13, the LTE flags for 14, 19, the NR member for
  // 20; for any other `rat` it is left as it was.
  static void convertRegistrationStateResult(
      RIL_RegStateResult_V1_6& out,
      const android::hardware::radio::impl::network::V2_1::RIL_RegStateResult_V2_1& in);
  // NR: the two flags of the older form are set when the values are above 0.
  static void convertDataRegistrationStateResult(RIL_RegStateResult& out,
                                                 const RIL_RegStateResult_V1_6& in);
  static void convertDataRegistrationStateResult(
      RIL_RegStateResult& out,
      const android::hardware::radio::impl::network::V2_1::RIL_RegStateResult_V2_1& in);
  // Voice: only the CDMA member of the union is carried.
  static void convertVoiceRegistrationStateResult(RIL_RegStateResult& out,
                                                  RIL_RegStateResult_V1_6& in);
  static void convertVoiceRegistrationStateResult(
      RIL_RegStateResult& out,
      const android::hardware::radio::impl::network::V2_1::RIL_RegStateResult_V2_1& in);
  // `maxDataCalls` is 0. LTE results give the five flags; NR results give
  // VoPS and EMC and clear the other three.
  static void convertDataRegistrationStateResult(RIL_DataRegistrationStateResponse_V1_4& out,
                                                 RIL_RegStateResult& in);
  static void convertDataRegistrationStateResult(RIL_DataRegistrationStateResponse_V1_2& out,
                                                 RIL_DataRegistrationStateResponse_V1_4& in);
  static void convertDataRegistrationStateResult(RIL_DataRegistrationStateResponse& out,
                                                 RIL_DataRegistrationStateResponse_V1_2& in);
  static void convertVoiceRegistrationStateResult(RIL_VoiceRegistrationStateResponse_V1_2& out,
                                                  RIL_RegStateResult& in);
  // The seven leading ints only; `cellIdentity` is left to the caller
  // (convertCellIdentity).
  static void convertVoiceRegistrationStateResult(RIL_VoiceRegistrationStateResponse& out,
                                                  RIL_VoiceRegistrationStateResponse_V1_2& in);

  // Physical channel configurations. The 1.4 form from 1.6 and its
  // duplicate get their own context id array (release it with
  // freePhysicalChannelConfig); the 1.6 duplicate shares the source's array,
  // whose owner must outlive both. A 1.4 duplicate of a length below 1
  // shares the pointer too, and is never freed.
  static void convertPhysicalChannelConfig(RIL_PhysicalChannelConfig& out,
                                           const RIL_PhysicalChannelConfig_V1_4& in);
  static void convertPhysicalChannelConfig(RIL_PhysicalChannelConfig_V1_4& out,
                                           const RIL_PhysicalChannelConfig_V1_6& in);
  static void dupPhysicalChannelConfig(RIL_PhysicalChannelConfig_V1_4& out,
                                       const RIL_PhysicalChannelConfig_V1_4& in);
  static void dupPhysicalChannelConfig(RIL_PhysicalChannelConfig_V1_6& out,
                                       const RIL_PhysicalChannelConfig_V1_6& in);
  static void freePhysicalChannelConfig(RIL_PhysicalChannelConfig_V1_4& config);

  // Bands and channels, each held to its array; the stored counts are the
  // entries copied.
  static void convertRadioAccessSpecifiers(RIL_RadioAccessSpecifier_V1_5& out,
                                           RIL_RadioAccessSpecifier& in);

  // ---- end of radio network
};
