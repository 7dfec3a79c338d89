#pragma once

// Equality of the radio network structures: two reports are the same when
// every field is, with these rules:
//   - texts (`alphaLong`, `alphaShort`, `homeNodebName`) compare up to their
//     terminator or the end of their array, whichever comes first;
//   - additional PLMN lists compare as ordered lists of texts; a null array
//     or a count below 1 is the empty list, a null entry the empty text;
//   - `bands` and `csiCqiReport` compare as their first count entries, with
//     the count held to the array's capacity (a negative count is 0);
//   - cell identity and cell information containers are equal only for
//     types 0-6; type 0 compares the common fields only;
//   - `RIL_CellInfo_V1_5::timeStamp` and `RIL_CellInfo_V1_6::timeStampType`
//     do not take part.

#include <cstddef>
#include <cstring>
#include <string>

#include "ril_network.h"
#include "rilbase_export.h"

namespace ril {
namespace cell {

// A count read from a structure, held to 0..capacity.
inline int ClampCount(int count, int capacity) {
  if (count < 0) return 0;
  return count > capacity ? capacity : count;
}

// The text of a fixed array that may lack its terminator.
template <size_t N>
inline std::string Text(const char (&array)[N]) {
  return std::string(array, strnlen(array, N));
}

}  // namespace cell
}  // namespace ril

RILBASE_EXPORT bool operator==(const RIL_CellIdentityOperatorNames& a,
                               const RIL_CellIdentityOperatorNames& b);
RILBASE_EXPORT bool operator==(const RIL_OptionalCsgInfo& a, const RIL_OptionalCsgInfo& b);

RILBASE_EXPORT bool operator==(const RIL_CellIdentityGsm_V1_5& a,
                               const RIL_CellIdentityGsm_V1_5& b);
RILBASE_EXPORT bool operator==(const RIL_CellIdentityWcdma_V1_5& a,
                               const RIL_CellIdentityWcdma_V1_5& b);
RILBASE_EXPORT bool operator==(const RIL_CellIdentityTdscdma_V1_5& a,
                               const RIL_CellIdentityTdscdma_V1_5& b);
RILBASE_EXPORT bool operator==(const RIL_CellIdentityLte_V1_5& a,
                               const RIL_CellIdentityLte_V1_5& b);
RILBASE_EXPORT bool operator==(const RIL_CellIdentityNr_V1_5& a, const RIL_CellIdentityNr_V1_5& b);
RILBASE_EXPORT bool operator==(const RIL_CellIdentityCdma_V1_2& a,
                               const RIL_CellIdentityCdma_V1_2& b);
RILBASE_EXPORT bool operator==(const RIL_CellIdentity_V1_5& a, const RIL_CellIdentity_V1_5& b);

RILBASE_EXPORT bool operator==(const RIL_GSM_SignalStrength_v12& a,
                               const RIL_GSM_SignalStrength_v12& b);
RILBASE_EXPORT bool operator==(const RIL_CDMA_SignalStrength& a, const RIL_CDMA_SignalStrength& b);
RILBASE_EXPORT bool operator==(const RIL_EVDO_SignalStrength& a, const RIL_EVDO_SignalStrength& b);
RILBASE_EXPORT bool operator==(const RIL_LTE_SignalStrength_v8& a,
                               const RIL_LTE_SignalStrength_v8& b);
RILBASE_EXPORT bool operator==(const RIL_LTE_SignalStrength_V1_6& a,
                               const RIL_LTE_SignalStrength_V1_6& b);
RILBASE_EXPORT bool operator==(const RIL_TD_SCDMA_SignalStrength_V1_2& a,
                               const RIL_TD_SCDMA_SignalStrength_V1_2& b);
RILBASE_EXPORT bool operator==(const RIL_WCDMA_SignalStrength_V1_2& a,
                               const RIL_WCDMA_SignalStrength_V1_2& b);
RILBASE_EXPORT bool operator==(const RIL_NR_SignalStrength_V1_4& a,
                               const RIL_NR_SignalStrength_V1_4& b);
RILBASE_EXPORT bool operator==(const RIL_NR_SignalStrength_V1_6& a,
                               const RIL_NR_SignalStrength_V1_6& b);
RILBASE_EXPORT bool operator==(const RIL_SignalStrength_V1_6& a, const RIL_SignalStrength_V1_6& b);

RILBASE_EXPORT bool operator==(const RIL_CellInfoGsm_V1_5& a, const RIL_CellInfoGsm_V1_5& b);
RILBASE_EXPORT bool operator==(const RIL_CellInfoWcdma_V1_5& a, const RIL_CellInfoWcdma_V1_5& b);
RILBASE_EXPORT bool operator==(const RIL_CellInfoTdscdma_V1_5& a,
                               const RIL_CellInfoTdscdma_V1_5& b);
RILBASE_EXPORT bool operator==(const RIL_CellInfoLte_V1_5& a, const RIL_CellInfoLte_V1_5& b);
RILBASE_EXPORT bool operator==(const RIL_CellInfoLte_V1_6& a, const RIL_CellInfoLte_V1_6& b);
RILBASE_EXPORT bool operator==(const RIL_CellInfoNr_V1_5& a, const RIL_CellInfoNr_V1_5& b);
RILBASE_EXPORT bool operator==(const RIL_CellInfoNr_V1_6& a, const RIL_CellInfoNr_V1_6& b);
RILBASE_EXPORT bool operator==(const RIL_CellInfoCdma_V1_2& a, const RIL_CellInfoCdma_V1_2& b);
RILBASE_EXPORT bool operator==(const RIL_CellInfo_V1_5& a, const RIL_CellInfo_V1_5& b);
RILBASE_EXPORT bool operator==(const RIL_CellInfo_V1_6& a, const RIL_CellInfo_V1_6& b);
