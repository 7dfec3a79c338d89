/*
 * Defines the byte-exact records in which radio state and network requests pass between the
 * library and the daemon. They nest: an identity and a signal strength form the cell information
 * of one technology, and a container holds those forms in a union beside a type field.
 * Registration results embed an identity container and pick a second union by `rat`. A reader has
 * to check the discriminator first, since a wrong member reinterprets the same bytes. Sizes
 * propagate outwards, so changing an inner record or a capacity moves fields in its containers.
 * Pointers inside the records are borrowed, and the arrays behind them must stay alive while a
 * record is in use.
 */
#pragma once

// Radio network structures exchanged with the daemon by pointer: cell
// identities, cell information, signal strengths, registration results,
// physical channel configurations and radio access specifiers of the legacy
// interface and of HAL 1.2 to 1.6. The HAL 2.1 forms are in
// ril_network_v2_1.h.
//
// The daemon is a 32-bit ARM build: an int or a pointer takes 4 bytes and a
// 64-bit integer is 8-aligned (AAPCS), so every structure that holds an NR
// identity is 8-aligned. The sizes and offsets asserted below are checked on
// that build only. The suffix names the HAL version that introduced a form;
// `_v12`, `_v8` and the unsuffixed ones are the older RIL header forms.
//
// Counts beside fixed arrays (`leng_bands`, `csiCqiReportNumber`,
// `bands_length`, `channels_length`) come from the modem or the daemon: every
// reader in this library treats a count above the capacity as the capacity
// and a negative count as 0. Text arrays normally hold NUL-terminated text
// but are read bounded to the array.

#include <cstdint>

#include "ril_layout.h"

// Discriminator of the cell identity and cell information unions.
enum RIL_CellInfoType : int {
  // None of the unions has a member for this value, so with it there is no identity or cell
  // information to read.
  RIL_CELL_INFO_TYPE_NONE = 0,
  RIL_CELL_INFO_TYPE_GSM = 1,
  RIL_CELL_INFO_TYPE_CDMA = 2,
  RIL_CELL_INFO_TYPE_LTE = 3,
  RIL_CELL_INFO_TYPE_WCDMA = 4,
  RIL_CELL_INFO_TYPE_TD_SCDMA = 5,
  // The NR member exists in the 1.5 identity container and in cell information from 1.4 on. The
  // v16 and 1.2 identity containers and the v12 and 1.2 cell information have no place for it.
  RIL_CELL_INFO_TYPE_NR = 6,
};

// Capacities of the fixed arrays.
constexpr int RIL_MAX_BANDS = 8;
// Fixes the size of a radio access specifier, 44 + 32 * 4 = 172 bytes, and through it the offsets
// behind the specifier arrays of the scan and channel selection requests.
constexpr int RIL_MAX_CHANNELS = 32;
// A CSI CQI report is a wideband value and one value per subband; 3GPP TS
// 38.214 §5.2.1.4 allows up to 19 subbands in a bandwidth part. The capacity
// fixes the size of RIL_NR_SignalStrength_V1_6 (160 bytes) and of everything
// that holds it (RIL_CellInfoNr_V1_6 360, RIL_SignalStrength_V1_6 248,
// RIL_CellInfo_V1_6 376, and the 2.1 forms): the daemon must be built with
// the same value.
constexpr int RIL_MAX_CSI_CQI_REPORT = 32;

// ---- Operator names and CSG

struct RIL_CellIdentityOperatorNames {
  // Made of char arrays alone, so its alignment is 1 and it can start at an odd offset, as it does
  // at 21 in the GSM identities. Each name has room for 63 characters and a terminator.
  char alphaLong[64];
  char alphaShort[64];
};
RIL_ASSERT_SIZE(RIL_CellIdentityOperatorNames, 128);
RIL_ASSERT_OFFSET(RIL_CellIdentityOperatorNames, alphaShort, 64);

// Closed subscriber group of a home NodeB or eNodeB.
struct RIL_OptionalCsgInfo {
  // One byte and a 103-byte name fill exactly 104 bytes, so the identity behind them is aligned
  // without padding. Changing the length of the name would move it or open a gap.
  uint8_t csgIndication;
  char homeNodebName[103];
  int csgIdentity;
};
RIL_ASSERT_SIZE(RIL_OptionalCsgInfo, 108);
RIL_ASSERT_OFFSET(RIL_OptionalCsgInfo, homeNodebName, 1);
RIL_ASSERT_OFFSET(RIL_OptionalCsgInfo, csgIdentity, 104);

// ---- Cell identities, legacy forms

struct RIL_CellIdentityGsm_v12 {
  int mcc;  // stored MCC, 0x7fffffff unknown
  int mnc;  // stored MNC with its digit count
  int lac;
  int cid;
  int arfcn;
  // One byte at offset 20, then 3 bytes of tail padding. The 1.2 form starts its operator names at
  // 21, where this form has only padding.
  uint8_t bsic;
};
RIL_ASSERT_SIZE(RIL_CellIdentityGsm_v12, 24);
RIL_ASSERT_OFFSET(RIL_CellIdentityGsm_v12, bsic, 20);

// Six ints, the same 24 bytes as the GSM form, but offset 16 holds the scrambling code and not the
// channel number, so reading one form as the other mixes up fields.
struct RIL_CellIdentityWcdma_v12 {
  int mcc;
  int mnc;
  int lac;
  int cid;
  int psc;
  int uarfcn;
};
RIL_ASSERT_SIZE(RIL_CellIdentityWcdma_v12, 24);

// The order after the MNC differs from the GSM and WCDMA forms: the cell identity is at 8, where
// those have the area code, and the tracking area code is at 16. Reading the wrong union member
// gives plausible but wrong numbers.
struct RIL_CellIdentityLte_v12 {
  int mcc;
  int mnc;
  int ci;
  int pci;
  int tac;
  int earfcn;
};
RIL_ASSERT_SIZE(RIL_CellIdentityLte_v12, 24);

// This form carries no channel number and ends at 20 bytes; the 1.2 form inserts one before the
// names.
struct RIL_CellIdentityTdscdma {
  int mcc;
  int mnc;
  int lac;
  int cid;
  int cpid;
};
RIL_ASSERT_SIZE(RIL_CellIdentityTdscdma, 20);

// There is no MCC or MNC: the first two ints are the network and system ids. Code that reads the
// MCC without checking the type field would take the network id for it. Longitude comes before
// latitude.
struct RIL_CellIdentityCdma {
  int networkId;
  int systemId;
  int basestationId;
  int longitude;
  int latitude;
};
RIL_ASSERT_SIZE(RIL_CellIdentityCdma, 20);

// ---- Cell identities, HAL 1.2 and 1.4

struct RIL_CellIdentityGsm_V1_2 {
  int mcc;
  int mnc;
  int lac;
  int cid;
  int arfcn;
  uint8_t bsic;
  // Starts right after the one-byte BSIC, with no padding. The names end at 21 + 128 = 149, and 3
  // bytes of tail padding round the structure up to 152.
  RIL_CellIdentityOperatorNames operatorNames;
};
RIL_ASSERT_SIZE(RIL_CellIdentityGsm_V1_2, 152);
RIL_ASSERT_OFFSET(RIL_CellIdentityGsm_V1_2, operatorNames, 21);

struct RIL_CellIdentityWcdma_V1_2 {
  int mcc;
  int mnc;
  int lac;
  int cid;
  int psc;
  int uarfcn;
  RIL_CellIdentityOperatorNames operatorNames;
};
RIL_ASSERT_SIZE(RIL_CellIdentityWcdma_V1_2, 152);
RIL_ASSERT_OFFSET(RIL_CellIdentityWcdma_V1_2, operatorNames, 24);

struct RIL_CellIdentityTdscdma_V1_2 {
  int mcc;
  int mnc;
  int lac;
  int cid;
  int cpid;
  // Added between the cell parameter id and the names, so the names start at 24 as in the WCDMA
  // and LTE forms.
  int uarfcn;
  RIL_CellIdentityOperatorNames operatorNames;
};
RIL_ASSERT_SIZE(RIL_CellIdentityTdscdma_V1_2, 152);
RIL_ASSERT_OFFSET(RIL_CellIdentityTdscdma_V1_2, operatorNames, 24);

struct RIL_CellIdentityLte_V1_2 {
  int mcc;
  int mnc;
  int ci;
  int pci;
  int tac;
  int earfcn;
  RIL_CellIdentityOperatorNames operatorNames;
  // Placed after the names and not beside the other numbers, so the offsets before it equal those
  // of the WCDMA form. It makes LTE the largest member of the 1.2 identity union, 156 bytes.
  int bandwidth;
};
RIL_ASSERT_SIZE(RIL_CellIdentityLte_V1_2, 156);
RIL_ASSERT_OFFSET(RIL_CellIdentityLte_V1_2, operatorNames, 24);
RIL_ASSERT_OFFSET(RIL_CellIdentityLte_V1_2, bandwidth, 152);

// Five ints precede the names, so they start at 20 here and not at 24. A pointer to the names has
// to be taken through the member of the right technology.
struct RIL_CellIdentityCdma_V1_2 {
  int networkId;
  int systemId;
  int basestationId;
  int longitude;
  int latitude;
  RIL_CellIdentityOperatorNames operatorNames;
};
RIL_ASSERT_SIZE(RIL_CellIdentityCdma_V1_2, 148);
RIL_ASSERT_OFFSET(RIL_CellIdentityCdma_V1_2, operatorNames, 20);

struct RIL_CellIdentityNr_V1_4 {
  int mcc;
  int mnc;
  // The two ints before it fill 8 bytes, so this 64-bit field is aligned without a gap. It raises
  // the alignment of the structure to 8, and the 156 bytes of content are therefore padded to 160.
  uint64_t nci;  // 36-bit NR cell identity
  uint32_t pci;
  int tac;
  int nrarfcn;
  RIL_CellIdentityOperatorNames operatorNames;
};
RIL_ASSERT_SIZE(RIL_CellIdentityNr_V1_4, 160);
RIL_ASSERT_OFFSET(RIL_CellIdentityNr_V1_4, nci, 8);
RIL_ASSERT_OFFSET(RIL_CellIdentityNr_V1_4, pci, 16);
RIL_ASSERT_OFFSET(RIL_CellIdentityNr_V1_4, tac, 20);
RIL_ASSERT_OFFSET(RIL_CellIdentityNr_V1_4, nrarfcn, 24);
RIL_ASSERT_OFFSET(RIL_CellIdentityNr_V1_4, operatorNames, 28);

// ---- Cell identities, HAL 1.5 (the current form)
//
// `additionalPlmns` points to `additionalPlmnsNumber` operator numerics owned
// by whoever filled the structure; copies share the pointer, never the array.

struct RIL_CellIdentityGsm_V1_5 {
  // Up to the names this is the 1.2 form. The names end at byte 149 and 3 padding bytes bring the
  // PLMN count to 152, which is where the 1.2 form already ended.
  int mcc;
  int mnc;
  int lac;
  int cid;
  int arfcn;
  uint8_t bsic;
  RIL_CellIdentityOperatorNames operatorNames;
  int additionalPlmnsNumber;
  char** additionalPlmns;
};
RIL_ASSERT_SIZE(RIL_CellIdentityGsm_V1_5, 160);
RIL_ASSERT_OFFSET(RIL_CellIdentityGsm_V1_5, bsic, 20);
RIL_ASSERT_OFFSET(RIL_CellIdentityGsm_V1_5, operatorNames, 21);
RIL_ASSERT_OFFSET(RIL_CellIdentityGsm_V1_5, additionalPlmnsNumber, 152);
RIL_ASSERT_OFFSET(RIL_CellIdentityGsm_V1_5, additionalPlmns, 156);

struct RIL_CellIdentityWcdma_V1_5 {
  int mcc;
  int mnc;
  int lac;
  int cid;
  int psc;
  int uarfcn;
  RIL_CellIdentityOperatorNames operatorNames;
  int additionalPlmnsNumber;
  char** additionalPlmns;
  // Embedded by value and therefore present even when the cell has no closed subscriber group. It
  // makes the structure 160 + 108 = 268 bytes.
  RIL_OptionalCsgInfo csgInfo;
};
RIL_ASSERT_SIZE(RIL_CellIdentityWcdma_V1_5, 268);
RIL_ASSERT_OFFSET(RIL_CellIdentityWcdma_V1_5, operatorNames, 24);
RIL_ASSERT_OFFSET(RIL_CellIdentityWcdma_V1_5, additionalPlmnsNumber, 152);
RIL_ASSERT_OFFSET(RIL_CellIdentityWcdma_V1_5, additionalPlmns, 156);
RIL_ASSERT_OFFSET(RIL_CellIdentityWcdma_V1_5, csgInfo, 160);

// Has the same size and offsets as the WCDMA form, but offset 16 holds the cell parameter id and
// not the scrambling code. The equal layout does not make the two interchangeable.
struct RIL_CellIdentityTdscdma_V1_5 {
  int mcc;
  int mnc;
  int lac;
  int cid;
  int cpid;
  int uarfcn;
  RIL_CellIdentityOperatorNames operatorNames;
  int additionalPlmnsNumber;
  char** additionalPlmns;
  RIL_OptionalCsgInfo csgInfo;
};
RIL_ASSERT_SIZE(RIL_CellIdentityTdscdma_V1_5, 268);
RIL_ASSERT_OFFSET(RIL_CellIdentityTdscdma_V1_5, operatorNames, 24);
RIL_ASSERT_OFFSET(RIL_CellIdentityTdscdma_V1_5, additionalPlmnsNumber, 152);
RIL_ASSERT_OFFSET(RIL_CellIdentityTdscdma_V1_5, additionalPlmns, 156);
RIL_ASSERT_OFFSET(RIL_CellIdentityTdscdma_V1_5, csgInfo, 160);

struct RIL_CellIdentityLte_V1_5 {
  int mcc;
  int mnc;
  int ci;
  int pci;
  int tac;
  int earfcn;
  RIL_CellIdentityOperatorNames operatorNames;
  // The bandwidth stays at 152 as in the 1.2 form and pushes the PLMN count to 156, 4 bytes
  // further than in the GSM, WCDMA and TD-SCDMA forms.
  int bandwidth;
  int additionalPlmnsNumber;
  char** additionalPlmns;
  RIL_OptionalCsgInfo csgInfo;
  int leng_bands;  // valid entries of `bands`
  // The last and largest part of the growth: 276 + 8 * 4 = 308 bytes. Entries from the count on
  // are not meaningful, and the LTE signal strength of the cell information follows straight after
  // the array.
  int bands[RIL_MAX_BANDS];
};
RIL_ASSERT_SIZE(RIL_CellIdentityLte_V1_5, 308);
RIL_ASSERT_OFFSET(RIL_CellIdentityLte_V1_5, operatorNames, 24);
RIL_ASSERT_OFFSET(RIL_CellIdentityLte_V1_5, bandwidth, 152);
RIL_ASSERT_OFFSET(RIL_CellIdentityLte_V1_5, additionalPlmnsNumber, 156);
RIL_ASSERT_OFFSET(RIL_CellIdentityLte_V1_5, additionalPlmns, 160);
RIL_ASSERT_OFFSET(RIL_CellIdentityLte_V1_5, csgInfo, 164);
RIL_ASSERT_OFFSET(RIL_CellIdentityLte_V1_5, leng_bands, 272);
RIL_ASSERT_OFFSET(RIL_CellIdentityLte_V1_5, bands, 276);

struct RIL_CellIdentityNr_V1_5 {
  int mcc;
  int mnc;
  uint64_t nci;
  uint32_t pci;
  int tac;
  int nrarfcn;
  RIL_CellIdentityOperatorNames operatorNames;
  // Sits at 156, in the bytes that are tail padding in the 1.4 form. The fields before it keep
  // their offsets, but a 1.4 identity must not be read as this form, since its last 4 bytes need
  // not be zero.
  int additionalPlmnsNumber;
  char** additionalPlmns;
  int leng_bands;
  int bands[RIL_MAX_BANDS];
};
RIL_ASSERT_SIZE(RIL_CellIdentityNr_V1_5, 200);
RIL_ASSERT_OFFSET(RIL_CellIdentityNr_V1_5, nci, 8);
RIL_ASSERT_OFFSET(RIL_CellIdentityNr_V1_5, pci, 16);
RIL_ASSERT_OFFSET(RIL_CellIdentityNr_V1_5, tac, 20);
RIL_ASSERT_OFFSET(RIL_CellIdentityNr_V1_5, nrarfcn, 24);
RIL_ASSERT_OFFSET(RIL_CellIdentityNr_V1_5, operatorNames, 28);
RIL_ASSERT_OFFSET(RIL_CellIdentityNr_V1_5, additionalPlmnsNumber, 156);
RIL_ASSERT_OFFSET(RIL_CellIdentityNr_V1_5, additionalPlmns, 160);
RIL_ASSERT_OFFSET(RIL_CellIdentityNr_V1_5, leng_bands, 164);
RIL_ASSERT_OFFSET(RIL_CellIdentityNr_V1_5, bands, 168);

// ---- Cell identity containers

struct RIL_CellIdentity_v16 {
  // A plain int and not the enum, so a value outside the list can arrive and a switch on it needs
  // a default. The ints in the union allow it to start at offset 4.
  int cellInfoType;
  union {
    RIL_CellIdentityGsm_v12 cellIdentityGsm;
    RIL_CellIdentityWcdma_v12 cellIdentityWcdma;
    RIL_CellIdentityLte_v12 cellIdentityLte;
    RIL_CellIdentityTdscdma cellIdentityTdscdma;
    RIL_CellIdentityCdma cellIdentityCdma;
  };
};
RIL_ASSERT_SIZE(RIL_CellIdentity_v16, 28);
RIL_ASSERT_OFFSET(RIL_CellIdentity_v16, cellIdentityGsm, 4);

// The union is as large as its LTE member, 156 bytes, which gives 4 + 156 = 160. A smaller member
// leaves the rest of the union unused.
struct RIL_CellIdentity_V1_2 {
  int cellInfoType;
  union {
    RIL_CellIdentityGsm_V1_2 cellIdentityGsm;
    RIL_CellIdentityWcdma_V1_2 cellIdentityWcdma;
    RIL_CellIdentityTdscdma_V1_2 cellIdentityTdscdma;
    RIL_CellIdentityLte_V1_2 cellIdentityLte;
    RIL_CellIdentityCdma_V1_2 cellIdentityCdma;
  };
};
RIL_ASSERT_SIZE(RIL_CellIdentity_V1_2, 160);
RIL_ASSERT_OFFSET(RIL_CellIdentity_V1_2, cellIdentityGsm, 4);

// The 64-bit identity in the NR member aligns the union to 8, so it starts at 8 and not at 4 as in
// the older containers. LTE is the largest member with 308 bytes, rounded up to 312, and 8 + 312 =
// 320.
struct RIL_CellIdentity_V1_5 {
  int cellInfoType;
  union {
    RIL_CellIdentityGsm_V1_5 cellIdentityGsm;
    // CDMA has no 1.5 form, so this member has neither additional PLMNs nor a closed subscriber
    // group. Generic code must not look for the PLMN list here.
    RIL_CellIdentityCdma_V1_2 cellIdentityCdma;
    RIL_CellIdentityLte_V1_5 cellIdentityLte;
    RIL_CellIdentityWcdma_V1_5 cellIdentityWcdma;
    RIL_CellIdentityTdscdma_V1_5 cellIdentityTdscdma;
    RIL_CellIdentityNr_V1_5 cellIdentityNr;
  };
};
RIL_ASSERT_SIZE(RIL_CellIdentity_V1_5, 320);
RIL_ASSERT_OFFSET(RIL_CellIdentity_V1_5, cellIdentityGsm, 8);

// ---- Signal strengths, per technology

struct RIL_GW_SignalStrength {
  int signalStrength;  // 0-31, 99 unknown (3GPP TS 27.007 §8.5)
  int bitErrorRate;    // 0-7, 99 unknown
};
RIL_ASSERT_SIZE(RIL_GW_SignalStrength, 8);

// Starts with the same two ints as the older GSM and WCDMA pair and adds the timing advance at
// offset 8.
struct RIL_GSM_SignalStrength_v12 {
  int signalStrength;
  int bitErrorRate;
  int timingAdvance;
};
RIL_ASSERT_SIZE(RIL_GSM_SignalStrength_v12, 12);

// The WCDMA signal of the legacy WCDMA cell information.
struct RIL_SignalStrengthWcdma {
  int signalStrength;
  int bitErrorRate;
};
RIL_ASSERT_SIZE(RIL_SignalStrengthWcdma, 8);

struct RIL_CDMA_SignalStrength {
  int dbm;
  int ecio;
};
RIL_ASSERT_SIZE(RIL_CDMA_SignalStrength, 8);

// One int more than the CDMA form. Containers carry both side by side, so CDMA2000 and EV-DO
// values can be reported together.
struct RIL_EVDO_SignalStrength {
  int dbm;
  int ecio;
  int signalNoiseRatio;
};
RIL_ASSERT_SIZE(RIL_EVDO_SignalStrength, 12);

struct RIL_LTE_SignalStrength_v8 {
  int signalStrength;
  int rsrp;
  int rsrq;
  int rssnr;
  int cqi;
  int timingAdvance;
};
RIL_ASSERT_SIZE(RIL_LTE_SignalStrength_v8, 24);

struct RIL_LTE_SignalStrength_V1_6 {
  int signalStrength;
  int rsrp;
  int rsrq;
  int rssnr;
  int cqi;
  int timingAdvance;
  // Appended at the end, so the first 24 bytes match the v8 form. In a container the extra 4 bytes
  // still move each technology that follows LTE.
  int cqiTableIndex;
};
RIL_ASSERT_SIZE(RIL_LTE_SignalStrength_V1_6, 28);

// The single TD-SCDMA value of the legacy forms.
struct RIL_TD_SCDMA_SignalStrength {
  int rscp;
};
RIL_ASSERT_SIZE(RIL_TD_SCDMA_SignalStrength, 4);

// The received code power is at offset 8 here and at offset 0 in the single-value form. A cast
// from one to the other would read the signal strength in its place.
struct RIL_TD_SCDMA_SignalStrength_V1_2 {
  int signalStrength;
  int bitErrorRate;
  int rscp;
};
RIL_ASSERT_SIZE(RIL_TD_SCDMA_SignalStrength_V1_2, 12);

// The first two ints match the older WCDMA pair; the code power and the energy ratio are appended
// after them.
struct RIL_WCDMA_SignalStrength_V1_2 {
  int signalStrength;
  int bitErrorRate;
  int rscp;
  int ecno;
};
RIL_ASSERT_SIZE(RIL_WCDMA_SignalStrength_V1_2, 16);

struct RIL_NR_SignalStrength_V1_4 {
  int ssRsrp;
  int ssRsrq;
  int ssSinr;
  int csiRsrp;
  int csiRsrq;
  int csiSinr;
};
RIL_ASSERT_SIZE(RIL_NR_SignalStrength_V1_4, 24);

struct RIL_NR_SignalStrength_V1_6 {
  int ssRsrp;
  int ssRsrq;
  int ssSinr;
  int csiRsrp;
  int csiRsrq;
  int csiSinr;
  int csiCqiTableIndex;
  int csiCqiReportNumber;  // valid entries of `csiCqiReport`
  // Follows eight ints, so it starts at 32 and ends at 32 + 32 * 4 = 160. A report with a wideband
  // value and 19 subbands fills 20 entries and leaves the other 12 without meaning. The first 24
  // bytes of the structure match the 1.4 form.
  int csiCqiReport[RIL_MAX_CSI_CQI_REPORT];
};
RIL_ASSERT_SIZE(RIL_NR_SignalStrength_V1_6, 160);
RIL_ASSERT_OFFSET(RIL_NR_SignalStrength_V1_6, csiCqiReportNumber, 28);
RIL_ASSERT_OFFSET(RIL_NR_SignalStrength_V1_6, csiCqiReport, 32);

// ---- Signal strength containers

// The member names are those of the Android RIL header, which daemon code
// is written against.
struct RIL_SignalStrength_v10 {
  // Not a union: the containers of this group hold the values of each technology side by side, 8 +
  // 8 + 12 + 24 + 4 = 56 bytes here. There is no discriminator, so one that does not apply has to
  // be recognised by its values.
  RIL_GW_SignalStrength GW_SignalStrength;  // GSM or WCDMA
  RIL_CDMA_SignalStrength CDMA_SignalStrength;
  RIL_EVDO_SignalStrength EVDO_SignalStrength;
  RIL_LTE_SignalStrength_v8 LTE_SignalStrength;
  RIL_TD_SCDMA_SignalStrength TD_SCDMA_SignalStrength;
};
RIL_ASSERT_SIZE(RIL_SignalStrength_v10, 56);
RIL_ASSERT_OFFSET(RIL_SignalStrength_v10, CDMA_SignalStrength, 8);
RIL_ASSERT_OFFSET(RIL_SignalStrength_v10, EVDO_SignalStrength, 16);
RIL_ASSERT_OFFSET(RIL_SignalStrength_v10, LTE_SignalStrength, 28);
RIL_ASSERT_OFFSET(RIL_SignalStrength_v10, TD_SCDMA_SignalStrength, 52);

struct RIL_SignalStrength_V1_2 {
  RIL_GSM_SignalStrength_v12 gsm;
  RIL_CDMA_SignalStrength cdma;
  RIL_EVDO_SignalStrength evdo;
  RIL_LTE_SignalStrength_v8 lte;
  // Still the single 4-byte value, although the 1.2 cell information already uses the three-value
  // form. Replacing it with that form would move WCDMA from 60 to 68, which is the 1.4 layout.
  RIL_TD_SCDMA_SignalStrength tdscdma;
  RIL_WCDMA_SignalStrength_V1_2 wcdma;
};
RIL_ASSERT_SIZE(RIL_SignalStrength_V1_2, 76);
RIL_ASSERT_OFFSET(RIL_SignalStrength_V1_2, cdma, 12);
RIL_ASSERT_OFFSET(RIL_SignalStrength_V1_2, evdo, 20);
RIL_ASSERT_OFFSET(RIL_SignalStrength_V1_2, lte, 32);
RIL_ASSERT_OFFSET(RIL_SignalStrength_V1_2, tdscdma, 56);
RIL_ASSERT_OFFSET(RIL_SignalStrength_V1_2, wcdma, 60);

// TD-SCDMA grows from 4 to 12 bytes, so WCDMA moves from 60 to 68 and NR is appended at 84. The
// first 56 bytes are the same as in the 1.2 container, but what follows is not.
struct RIL_SignalStrength_V1_4 {
  RIL_GSM_SignalStrength_v12 gsm;
  RIL_CDMA_SignalStrength cdma;
  RIL_EVDO_SignalStrength evdo;
  RIL_LTE_SignalStrength_v8 lte;
  RIL_TD_SCDMA_SignalStrength_V1_2 tdscdma;
  RIL_WCDMA_SignalStrength_V1_2 wcdma;
  RIL_NR_SignalStrength_V1_4 nr;
};
RIL_ASSERT_SIZE(RIL_SignalStrength_V1_4, 108);
RIL_ASSERT_OFFSET(RIL_SignalStrength_V1_4, cdma, 12);
RIL_ASSERT_OFFSET(RIL_SignalStrength_V1_4, evdo, 20);
RIL_ASSERT_OFFSET(RIL_SignalStrength_V1_4, lte, 32);
RIL_ASSERT_OFFSET(RIL_SignalStrength_V1_4, tdscdma, 56);
RIL_ASSERT_OFFSET(RIL_SignalStrength_V1_4, wcdma, 68);
RIL_ASSERT_OFFSET(RIL_SignalStrength_V1_4, nr, 84);

// The longer LTE form moves TD-SCDMA, WCDMA and NR 4 bytes further than in the 1.4 container. The
// NR form with its report array then takes 88 to 248, more than the other technologies together.
struct RIL_SignalStrength_V1_6 {
  RIL_GSM_SignalStrength_v12 gsm;
  RIL_CDMA_SignalStrength cdma;
  RIL_EVDO_SignalStrength evdo;
  RIL_LTE_SignalStrength_V1_6 lte;
  RIL_TD_SCDMA_SignalStrength_V1_2 tdscdma;
  RIL_WCDMA_SignalStrength_V1_2 wcdma;
  RIL_NR_SignalStrength_V1_6 nr;
};
RIL_ASSERT_SIZE(RIL_SignalStrength_V1_6, 248);
RIL_ASSERT_OFFSET(RIL_SignalStrength_V1_6, cdma, 12);
RIL_ASSERT_OFFSET(RIL_SignalStrength_V1_6, evdo, 20);
RIL_ASSERT_OFFSET(RIL_SignalStrength_V1_6, lte, 32);
RIL_ASSERT_OFFSET(RIL_SignalStrength_V1_6, tdscdma, 60);
RIL_ASSERT_OFFSET(RIL_SignalStrength_V1_6, wcdma, 72);
RIL_ASSERT_OFFSET(RIL_SignalStrength_V1_6, nr, 88);

// ---- Cell information, legacy forms

struct RIL_CellInfoGsm_v12 {
  RIL_CellIdentityGsm_v12 cellIdentityGsm;
  RIL_GSM_SignalStrength_v12 signalStrengthGsm;
};
RIL_ASSERT_SIZE(RIL_CellInfoGsm_v12, 36);
RIL_ASSERT_OFFSET(RIL_CellInfoGsm_v12, signalStrengthGsm, 24);

struct RIL_CellInfoWcdma_v12 {
  RIL_CellIdentityWcdma_v12 cellIdentityWcdma;
  RIL_SignalStrengthWcdma signalStrengthWcdma;
};
RIL_ASSERT_SIZE(RIL_CellInfoWcdma_v12, 32);
RIL_ASSERT_OFFSET(RIL_CellInfoWcdma_v12, signalStrengthWcdma, 24);

// With 24 + 24 = 48 bytes this is the largest legacy form, and it determines the size of the v12
// cell information union.
struct RIL_CellInfoLte_v12 {
  RIL_CellIdentityLte_v12 cellIdentityLte;
  RIL_LTE_SignalStrength_v8 signalStrengthLte;
};
RIL_ASSERT_SIZE(RIL_CellInfoLte_v12, 48);
RIL_ASSERT_OFFSET(RIL_CellInfoLte_v12, signalStrengthLte, 24);

struct RIL_CellInfoTdscdma {
  RIL_CellIdentityTdscdma cellIdentityTdscdma;
  RIL_TD_SCDMA_SignalStrength signalStrengthTdscdma;
};
RIL_ASSERT_SIZE(RIL_CellInfoTdscdma, 24);
RIL_ASSERT_OFFSET(RIL_CellInfoTdscdma, signalStrengthTdscdma, 20);

// The one technology with two signal records, CDMA at 20 and EV-DO at 28, both following the
// 20-byte identity.
struct RIL_CellInfoCdma {
  RIL_CellIdentityCdma cellIdentityCdma;
  RIL_CDMA_SignalStrength signalStrengthCdma;
  RIL_EVDO_SignalStrength signalStrengthEvdo;
};
RIL_ASSERT_SIZE(RIL_CellInfoCdma, 40);
RIL_ASSERT_OFFSET(RIL_CellInfoCdma, signalStrengthCdma, 20);
RIL_ASSERT_OFFSET(RIL_CellInfoCdma, signalStrengthEvdo, 28);

// ---- Cell information, HAL 1.2 and 1.4

struct RIL_CellInfoGsm_V1_2 {
  RIL_CellIdentityGsm_V1_2 cellIdentityGsm;
  RIL_GSM_SignalStrength_v12 signalStrengthGsm;
};
RIL_ASSERT_SIZE(RIL_CellInfoGsm_V1_2, 164);
RIL_ASSERT_OFFSET(RIL_CellInfoGsm_V1_2, signalStrengthGsm, 152);

// The WCDMA signal has four ints here and two in the legacy form, so code power and energy ratio
// are available from this version on.
struct RIL_CellInfoWcdma_V1_2 {
  RIL_CellIdentityWcdma_V1_2 cellIdentityWcdma;
  RIL_WCDMA_SignalStrength_V1_2 signalStrengthWcdma;
};
RIL_ASSERT_SIZE(RIL_CellInfoWcdma_V1_2, 168);
RIL_ASSERT_OFFSET(RIL_CellInfoWcdma_V1_2, signalStrengthWcdma, 152);

struct RIL_CellInfoTdscdma_V1_2 {
  RIL_CellIdentityTdscdma_V1_2 cellIdentityTdscdma;
  RIL_TD_SCDMA_SignalStrength_V1_2 signalStrengthTdscdma;
};
RIL_ASSERT_SIZE(RIL_CellInfoTdscdma_V1_2, 164);
RIL_ASSERT_OFFSET(RIL_CellInfoTdscdma_V1_2, signalStrengthTdscdma, 152);

struct RIL_CellInfoLte_V1_2 {
  RIL_CellIdentityLte_V1_2 cellIdentityLte;
  RIL_LTE_SignalStrength_v8 signalStrengthLte;
};
RIL_ASSERT_SIZE(RIL_CellInfoLte_V1_2, 180);
RIL_ASSERT_OFFSET(RIL_CellInfoLte_V1_2, signalStrengthLte, 156);

struct RIL_CellInfoLte_V1_4 {
  RIL_CellIdentityLte_V1_2 cellIdentityLte;
  RIL_LTE_SignalStrength_v8 signalStrengthLte;
  // Appended to the 1.2 form, whose 180 bytes remain a valid prefix. The byte and its 3 bytes of
  // tail padding bring the size to 184, equal to the NR form of the same version.
  uint8_t isEndcAvailable;
};
RIL_ASSERT_SIZE(RIL_CellInfoLte_V1_4, 184);
RIL_ASSERT_OFFSET(RIL_CellInfoLte_V1_4, signalStrengthLte, 156);
RIL_ASSERT_OFFSET(RIL_CellInfoLte_V1_4, isEndcAvailable, 180);

// Also the CDMA member of the 1.4, 1.5 and 1.6 unions.
struct RIL_CellInfoCdma_V1_2 {
  RIL_CellIdentityCdma_V1_2 cellIdentityCdma;
  RIL_CDMA_SignalStrength signalStrengthCdma;
  RIL_EVDO_SignalStrength signalStrengthEvdo;
};
RIL_ASSERT_SIZE(RIL_CellInfoCdma_V1_2, 168);
RIL_ASSERT_OFFSET(RIL_CellInfoCdma_V1_2, signalStrengthCdma, 148);
RIL_ASSERT_OFFSET(RIL_CellInfoCdma_V1_2, signalStrengthEvdo, 156);

struct RIL_CellInfoNr_V1_4 {
  // The 160-byte identity ends on an 8-byte boundary, so the signal follows without a gap and 160
  // + 24 = 184 needs no further padding.
  RIL_CellIdentityNr_V1_4 cellIdentityNr;
  RIL_NR_SignalStrength_V1_4 signalStrengthNr;
};
RIL_ASSERT_SIZE(RIL_CellInfoNr_V1_4, 184);
RIL_ASSERT_OFFSET(RIL_CellInfoNr_V1_4, signalStrengthNr, 160);

// ---- Cell information, HAL 1.5 and 1.6

struct RIL_CellInfoGsm_V1_5 {
  RIL_CellIdentityGsm_V1_5 cellIdentityGsm;
  RIL_GSM_SignalStrength_v12 signalStrengthGsm;
};
RIL_ASSERT_SIZE(RIL_CellInfoGsm_V1_5, 172);
RIL_ASSERT_OFFSET(RIL_CellInfoGsm_V1_5, signalStrengthGsm, 160);

// The embedded closed subscriber group brings the identity to 268 bytes, so the signal starts
// there and not at 152 as in the 1.2 form.
struct RIL_CellInfoWcdma_V1_5 {
  RIL_CellIdentityWcdma_V1_5 cellIdentityWcdma;
  RIL_WCDMA_SignalStrength_V1_2 signalStrengthWcdma;
};
RIL_ASSERT_SIZE(RIL_CellInfoWcdma_V1_5, 284);
RIL_ASSERT_OFFSET(RIL_CellInfoWcdma_V1_5, signalStrengthWcdma, 268);

struct RIL_CellInfoTdscdma_V1_5 {
  RIL_CellIdentityTdscdma_V1_5 cellIdentityTdscdma;
  RIL_TD_SCDMA_SignalStrength_V1_2 signalStrengthTdscdma;
};
RIL_ASSERT_SIZE(RIL_CellInfoTdscdma_V1_5, 280);
RIL_ASSERT_OFFSET(RIL_CellInfoTdscdma_V1_5, signalStrengthTdscdma, 268);

struct RIL_CellInfoLte_V1_5 {
  RIL_CellIdentityLte_V1_5 cellIdentityLte;
  RIL_LTE_SignalStrength_v8 signalStrengthLte;
  // At 332, after the 24-byte LTE signal. In the 1.6 form the longer signal moves this flag to
  // 336, so it has to be read through the type of the matching version.
  uint8_t isEndcAvailable;
};
RIL_ASSERT_SIZE(RIL_CellInfoLte_V1_5, 336);
RIL_ASSERT_OFFSET(RIL_CellInfoLte_V1_5, signalStrengthLte, 308);
RIL_ASSERT_OFFSET(RIL_CellInfoLte_V1_5, isEndcAvailable, 332);

struct RIL_CellInfoLte_V1_6 {
  RIL_CellIdentityLte_V1_5 cellIdentityLte;
  RIL_LTE_SignalStrength_V1_6 signalStrengthLte;
  uint8_t isEndcAvailable;
};
RIL_ASSERT_SIZE(RIL_CellInfoLte_V1_6, 340);
RIL_ASSERT_OFFSET(RIL_CellInfoLte_V1_6, signalStrengthLte, 308);
RIL_ASSERT_OFFSET(RIL_CellInfoLte_V1_6, isEndcAvailable, 336);

struct RIL_CellInfoNr_V1_5 {
  RIL_CellIdentityNr_V1_5 cellIdentityNr;
  RIL_NR_SignalStrength_V1_4 signalStrengthNr;
};
RIL_ASSERT_SIZE(RIL_CellInfoNr_V1_5, 224);
RIL_ASSERT_OFFSET(RIL_CellInfoNr_V1_5, signalStrengthNr, 200);

struct RIL_CellInfoNr_V1_6 {
  // The identity is still the 1.5 form; only the signal changed. The total rises from 224 to 200 +
  // 160 = 360 bytes, which makes NR the largest member of the 1.6 union.
  RIL_CellIdentityNr_V1_5 cellIdentityNr;
  RIL_NR_SignalStrength_V1_6 signalStrengthNr;
};
RIL_ASSERT_SIZE(RIL_CellInfoNr_V1_6, 360);
RIL_ASSERT_OFFSET(RIL_CellInfoNr_V1_6, signalStrengthNr, 200);

// ---- Cell information containers
//
// `timeStamp` is nanoseconds of the platform's RIL clock.

struct RIL_CellInfo_v12 {
  int cellInfoType;
  int registered;
  int timeStampType;
  // Three ints take 12 bytes and 4 bytes of padding follow, so that this 64-bit field starts at
  // 16. Writing the structure out field by field without that gap would move everything from here
  // on.
  uint64_t timeStamp;
  union {
    RIL_CellInfoGsm_v12 gsm;
    RIL_CellInfoCdma cdma;
    RIL_CellInfoLte_v12 lte;
    RIL_CellInfoWcdma_v12 wcdma;
    RIL_CellInfoTdscdma tdscdma;
  } CellInfo;
};
RIL_ASSERT_SIZE(RIL_CellInfo_v12, 72);
RIL_ASSERT_OFFSET(RIL_CellInfo_v12, registered, 4);
RIL_ASSERT_OFFSET(RIL_CellInfo_v12, timeStampType, 8);
RIL_ASSERT_OFFSET(RIL_CellInfo_v12, timeStamp, 16);
RIL_ASSERT_OFFSET(RIL_CellInfo_v12, CellInfo, 24);

struct RIL_CellInfo_V1_2 {
  int cellInfoType;
  int registered;
  int timeStampType;
  uint64_t timeStamp;
  union {
    RIL_CellInfoGsm_V1_2 gsm;
    RIL_CellInfoCdma_V1_2 cdma;
    RIL_CellInfoLte_V1_2 lte;
    RIL_CellInfoWcdma_V1_2 wcdma;
    RIL_CellInfoTdscdma_V1_2 tdscdma;
  } CellInfo;
  // Behind the union, so its offset depends on the largest member: 24 + 180 = 204. It has to be
  // accessed by name, not computed from the form that the type field selects.
  int connectionStatus;
};
RIL_ASSERT_SIZE(RIL_CellInfo_V1_2, 208);
RIL_ASSERT_OFFSET(RIL_CellInfo_V1_2, timeStamp, 16);
RIL_ASSERT_OFFSET(RIL_CellInfo_V1_2, CellInfo, 24);
RIL_ASSERT_OFFSET(RIL_CellInfo_V1_2, connectionStatus, 204);

struct RIL_CellInfo_V1_4 {
  int cellInfoType;
  int registered;
  int timeStampType;
  uint64_t timeStamp;
  union {
    RIL_CellInfoGsm_V1_2 gsm;
    RIL_CellInfoCdma_V1_2 cdma;
    RIL_CellInfoLte_V1_4 lte;
    RIL_CellInfoWcdma_V1_2 wcdma;
    RIL_CellInfoTdscdma_V1_2 tdscdma;
    // The NR member makes the union 8-aligned. NR and LTE are both 184 bytes long, so the
    // connection status lands at 24 + 184 = 208, and tail padding rounds 212 up to 216.
    RIL_CellInfoNr_V1_4 nr;
  } CellInfo;
  int connectionStatus;
};
RIL_ASSERT_SIZE(RIL_CellInfo_V1_4, 216);
RIL_ASSERT_OFFSET(RIL_CellInfo_V1_4, timeStamp, 16);
RIL_ASSERT_OFFSET(RIL_CellInfo_V1_4, CellInfo, 24);
RIL_ASSERT_OFFSET(RIL_CellInfo_V1_4, connectionStatus, 208);

struct RIL_CellInfo_V1_5 {
  int cellInfoType;
  // One byte now, where the older containers have an int. The 3 bytes after it are padding, so it
  // must be read as a byte; offset 8 of the next field is unchanged.
  uint8_t registered;
  int timeStampType;
  uint64_t timeStamp;
  union {
    RIL_CellInfoGsm_V1_5 gsm;
    RIL_CellInfoCdma_V1_2 cdma;
    RIL_CellInfoLte_V1_5 lte;
    RIL_CellInfoWcdma_V1_5 wcdma;
    RIL_CellInfoTdscdma_V1_5 tdscdma;
    RIL_CellInfoNr_V1_5 nr;
  } CellInfo;
  // The LTE form of 336 bytes is the largest member, so this field is at 24 + 336 = 360. Four
  // bytes of tail padding make the array stride 368.
  int connectionStatus;
};
RIL_ASSERT_SIZE(RIL_CellInfo_V1_5, 368);
RIL_ASSERT_OFFSET(RIL_CellInfo_V1_5, registered, 4);
RIL_ASSERT_OFFSET(RIL_CellInfo_V1_5, timeStampType, 8);
RIL_ASSERT_OFFSET(RIL_CellInfo_V1_5, timeStamp, 16);
RIL_ASSERT_OFFSET(RIL_CellInfo_V1_5, CellInfo, 24);
RIL_ASSERT_OFFSET(RIL_CellInfo_V1_5, connectionStatus, 360);

struct RIL_CellInfo_V1_6 {
  int cellInfoType;
  uint8_t registered;
  int timeStampType;
  // Takes the place in front of the union, and there is no time stamp in this form. The union
  // therefore starts at 16 and not at 24, and this offset no longer depends on the size of the
  // members.
  int connectionStatus;
  union {
    RIL_CellInfoGsm_V1_5 gsm;
    RIL_CellInfoCdma_V1_2 cdma;
    RIL_CellInfoLte_V1_6 lte;
    RIL_CellInfoWcdma_V1_5 wcdma;
    RIL_CellInfoTdscdma_V1_5 tdscdma;
    RIL_CellInfoNr_V1_6 nr;
  } CellInfo;
};
RIL_ASSERT_SIZE(RIL_CellInfo_V1_6, 376);
RIL_ASSERT_OFFSET(RIL_CellInfo_V1_6, registered, 4);
RIL_ASSERT_OFFSET(RIL_CellInfo_V1_6, timeStampType, 8);
RIL_ASSERT_OFFSET(RIL_CellInfo_V1_6, connectionStatus, 12);
RIL_ASSERT_OFFSET(RIL_CellInfo_V1_6, CellInfo, 16);

// ---- Registration state results

// CDMA2000 registration details.
struct RIL_CdmaRegistrationInfo {
  // A single byte here, while the voice registration responses store the same indication as an
  // int. Converting between them needs an assignment per field, not a block copy.
  uint8_t cssSupported;
  int roamingIndicator;
  int systemIsInPrl;
  int defaultRoamingIndicator;
};
RIL_ASSERT_SIZE(RIL_CdmaRegistrationInfo, 16);
RIL_ASSERT_OFFSET(RIL_CdmaRegistrationInfo, roamingIndicator, 4);

// E-UTRAN VoPS and EMC bearer support (3GPP TS 24.301 §9.9.3.12A) and the
// EN-DC indicators.
struct RIL_LteRegistrationInfo {
  // Five one-byte flags without padding. The 1.4 data registration response ends with the same
  // five in the same order, starting at its offset 176.
  uint8_t isVopsSupported;
  uint8_t isEmcBearerSupported;
  uint8_t isEndcAvailable;
  uint8_t isDcNrRestricted;
  uint8_t isNrAvailable;
};
RIL_ASSERT_SIZE(RIL_LteRegistrationInfo, 5);

// NR VoPS, emergency service and emergency fallback support (3GPP TS 24.501
// §9.11.3.5), as the HAL 1.6 and 2.1 results carry it.
struct RIL_NrRegistrationInfo_V1_6 {
  // Ints and not flags, so values other than 0 and 1 can be carried. The two-flag form below
  // cannot represent them.
  int vopsSupported;
  int emcSupported;
  int emfSupported;
};
RIL_ASSERT_SIZE(RIL_NrRegistrationInfo_V1_6, 12);

// The older result's NR member: two flags.
struct RIL_NrRegistrationInfo {
  uint8_t vopsSupported;
  uint8_t emcSupported;
};
RIL_ASSERT_SIZE(RIL_NrRegistrationInfo, 2);

struct RIL_RegStateResult {
  int regState;
  int rat;
  int reasonForDenial;
  // The three ints before it end at 12, but the container is 8-aligned because of its NR member,
  // so it starts at 16 and ends at 336.
  RIL_CellIdentity_V1_5 cellIdentity;
  char registeredPlmn[7];  // six digits and a terminator
  // Selected by `rat` and not by the type field of the cell identity. The members overlap, so
  // writing one destroys the others. CDMA is the largest with 16 bytes, which gives 344 + 16 =
  // 360.
  union {
    RIL_CdmaRegistrationInfo cdmaInfo;  // rat 4-8, 12, 13
    RIL_LteRegistrationInfo lteInfo;    // rat 14, 19
    RIL_NrRegistrationInfo nrInfo;      // rat 20
  } accessTechnologySpecificInfo;
};
RIL_ASSERT_SIZE(RIL_RegStateResult, 360);
RIL_ASSERT_OFFSET(RIL_RegStateResult, cellIdentity, 16);
RIL_ASSERT_OFFSET(RIL_RegStateResult, registeredPlmn, 336);
RIL_ASSERT_OFFSET(RIL_RegStateResult, accessTechnologySpecificInfo, 344);

struct RIL_RegStateResult_V1_6 {
  int regState;
  int rat;
  int reasonForDenial;
  RIL_CellIdentity_V1_5 cellIdentity;
  // Seven bytes from 336 end at 343, and one padding byte brings the union to 344. A five-digit
  // numeric leaves the last byte unused.
  char registeredPlmn[7];
  union {
    RIL_CdmaRegistrationInfo cdmaInfo;
    RIL_LteRegistrationInfo lteInfo;
    // The sole difference from the older result. CDMA still determines the union size, so both
    // results are 360 bytes and the size cannot tell them apart. With 1 in its first two ints,
    // this member read as the older one gives 1 for VoPS but 0 for emergency service, whose byte
    // there is the second byte of the first int.
    RIL_NrRegistrationInfo_V1_6 nrInfo;
  } accessTechnologySpecificInfo;
};
RIL_ASSERT_SIZE(RIL_RegStateResult_V1_6, 360);
RIL_ASSERT_OFFSET(RIL_RegStateResult_V1_6, cellIdentity, 16);
RIL_ASSERT_OFFSET(RIL_RegStateResult_V1_6, registeredPlmn, 336);
RIL_ASSERT_OFFSET(RIL_RegStateResult_V1_6, accessTechnologySpecificInfo, 344);

// Four ints and a container made of ints alone, so there is no padding: 16 + 28 = 44 bytes.
struct RIL_DataRegistrationStateResponse {
  int regState;
  int rat;
  int reasonDataDenied;
  int maxDataCalls;
  RIL_CellIdentity_v16 cellIdentity;
};
RIL_ASSERT_SIZE(RIL_DataRegistrationStateResponse, 44);
RIL_ASSERT_OFFSET(RIL_DataRegistrationStateResponse, cellIdentity, 16);

struct RIL_DataRegistrationStateResponse_V1_2 {
  int regState;
  int rat;
  int reasonDataDenied;
  int maxDataCalls;
  RIL_CellIdentity_V1_2 cellIdentity;
};
RIL_ASSERT_SIZE(RIL_DataRegistrationStateResponse_V1_2, 176);
RIL_ASSERT_OFFSET(RIL_DataRegistrationStateResponse_V1_2, cellIdentity, 16);

struct RIL_DataRegistrationStateResponse_V1_4 {
  int regState;
  int rat;
  int reasonDataDenied;
  int maxDataCalls;
  // Still the 1.2 container, which has no NR member: the flags below can say that NR is available,
  // but an NR cell identity cannot be carried. The first 176 bytes equal the 1.2 response.
  RIL_CellIdentity_V1_2 cellIdentity;
  uint8_t isVopsSupported;
  uint8_t isEmcBearerSupported;
  uint8_t isEndcAvailable;
  uint8_t isDcNrRestricted;
  uint8_t isNrAvailable;
};
RIL_ASSERT_SIZE(RIL_DataRegistrationStateResponse_V1_4, 184);
RIL_ASSERT_OFFSET(RIL_DataRegistrationStateResponse_V1_4, cellIdentity, 16);
RIL_ASSERT_OFFSET(RIL_DataRegistrationStateResponse_V1_4, isVopsSupported, 176);
RIL_ASSERT_OFFSET(RIL_DataRegistrationStateResponse_V1_4, isNrAvailable, 180);

struct RIL_VoiceRegistrationStateResponse {
  int regState;
  int rat;
  int cssSupported;
  int roamingIndicator;
  int systemIsInPrl;
  int defaultRoamingIndicator;
  // Comes after the four CDMA2000 fields, at 24. In the data registration responses the reason is
  // at 8, so shared code has to go through the member names.
  int reasonForDenial;
  RIL_CellIdentity_v16 cellIdentity;
};
RIL_ASSERT_SIZE(RIL_VoiceRegistrationStateResponse, 56);
RIL_ASSERT_OFFSET(RIL_VoiceRegistrationStateResponse, cellIdentity, 28);

// Differs from the older voice response in the container alone, which still starts at 28. The size
// grows to 28 + 160 = 188.
struct RIL_VoiceRegistrationStateResponse_V1_2 {
  int regState;
  int rat;
  int cssSupported;
  int roamingIndicator;
  int systemIsInPrl;
  int defaultRoamingIndicator;
  int reasonForDenial;
  RIL_CellIdentity_V1_2 cellIdentity;
};
RIL_ASSERT_SIZE(RIL_VoiceRegistrationStateResponse_V1_2, 188);
RIL_ASSERT_OFFSET(RIL_VoiceRegistrationStateResponse_V1_2, cellIdentity, 28);

// ---- Physical channel configuration

struct RIL_PhysicalChannelConfig {
  int status;
  int cellBandwidthDownlink;
};
RIL_ASSERT_SIZE(RIL_PhysicalChannelConfig, 8);

// `rfInfoType` 1: `rfInfoValue` is a frequency range; 2: a channel number.
struct RIL_PhysicalChannelConfig_V1_4 {
  int status;
  int cellBandwidthDownlink;
  int rat;
  int rfInfoType;
  // One int shared by both meanings; the type before it has to be checked before the number is
  // used.
  int rfInfoValue;
  int contextIdsLength;
  // A borrowed array with its length in the field before it. Copying the configuration copies the
  // pointer, so both copies refer to the same ids.
  int* contextIds;
  int physicalCellId;
};
RIL_ASSERT_SIZE(RIL_PhysicalChannelConfig_V1_4, 32);
RIL_ASSERT_OFFSET(RIL_PhysicalChannelConfig_V1_4, rat, 8);
RIL_ASSERT_OFFSET(RIL_PhysicalChannelConfig_V1_4, rfInfoType, 12);
RIL_ASSERT_OFFSET(RIL_PhysicalChannelConfig_V1_4, rfInfoValue, 16);
RIL_ASSERT_OFFSET(RIL_PhysicalChannelConfig_V1_4, contextIdsLength, 20);
RIL_ASSERT_OFFSET(RIL_PhysicalChannelConfig_V1_4, contextIds, 24);
RIL_ASSERT_OFFSET(RIL_PhysicalChannelConfig_V1_4, physicalCellId, 28);

// Not an extension of the 1.4 form: the technology moves from 8 to 4 and the downlink bandwidth
// from 4 to 16. Separate downlink and uplink channel numbers and a band replace the typed
// frequency field.
struct RIL_PhysicalChannelConfig_V1_6 {
  int status;
  int rat;
  int downlinkChannelNumber;
  int uplinkChannelNumber;
  int cellBandwidthDownlink;
  int cellBandwidthUplink;
  int contextIdsLength;
  int* contextIds;
  int physicalCellId;
  int band;
};
RIL_ASSERT_SIZE(RIL_PhysicalChannelConfig_V1_6, 40);
RIL_ASSERT_OFFSET(RIL_PhysicalChannelConfig_V1_6, downlinkChannelNumber, 8);
RIL_ASSERT_OFFSET(RIL_PhysicalChannelConfig_V1_6, cellBandwidthDownlink, 16);
RIL_ASSERT_OFFSET(RIL_PhysicalChannelConfig_V1_6, contextIdsLength, 24);
RIL_ASSERT_OFFSET(RIL_PhysicalChannelConfig_V1_6, contextIds, 28);
RIL_ASSERT_OFFSET(RIL_PhysicalChannelConfig_V1_6, physicalCellId, 32);
RIL_ASSERT_OFFSET(RIL_PhysicalChannelConfig_V1_6, band, 36);

// ---- Radio access specifiers (network scans, system selection channels)
//
// `radio_access_network`: 1 GERAN, 2 UTRAN, 3 EUTRAN, 4 NGRAN, 5 CDMA2000.

struct RIL_RadioAccessSpecifier {
  int radio_access_network;
  // Each count stands directly before its array. The arrays are stored inline at full capacity, so
  // the channel count is at 40 however few bands are given.
  int bands_length;
  int bands[RIL_MAX_BANDS];
  int channels_length;
  int channels[RIL_MAX_CHANNELS];
};
RIL_ASSERT_SIZE(RIL_RadioAccessSpecifier, 172);
RIL_ASSERT_OFFSET(RIL_RadioAccessSpecifier, bands, 8);
RIL_ASSERT_OFFSET(RIL_RadioAccessSpecifier, channels_length, 40);
RIL_ASSERT_OFFSET(RIL_RadioAccessSpecifier, channels, 44);

// Has the same fields and offsets as the older specifier but is a distinct type, so the compiler
// does not convert one array into the other.
struct RIL_RadioAccessSpecifier_V1_5 {
  int radio_access_network;
  int bands_length;
  int bands[RIL_MAX_BANDS];
  int channels_length;
  int channels[RIL_MAX_CHANNELS];
};
RIL_ASSERT_SIZE(RIL_RadioAccessSpecifier_V1_5, 172);
RIL_ASSERT_OFFSET(RIL_RadioAccessSpecifier_V1_5, bands, 8);
RIL_ASSERT_OFFSET(RIL_RadioAccessSpecifier_V1_5, channels_length, 40);
RIL_ASSERT_OFFSET(RIL_RadioAccessSpecifier_V1_5, channels, 44);

// ---- Network request payloads
//
// The payload classes hold `specifiers_length` to the array. The counts of
// arrays behind a caller's pointer (`thresholdsLength`, the link capacity
// threshold lengths, `mccMncs_length`) tell how far that pointer is read, so
// a count above the class's limit refuses the payload. A stored count is
// always the number of entries copied.

constexpr int RIL_MAX_RADIO_ACCESS_SPECIFIERS = 8;

// Network scan of HAL 1.2 to 1.4; `maxSearchTime` and the fields after it
// are present only in a payload of the whole structure's size.
struct RIL_NetworkScanRequest {
  int type;  // 0 one shot, 1 periodic
  int interval;
  int specifiers_length;
  // Always occupies eight entries, 8 * 172 = 1376 bytes, so the next field is at 12 + 1376 = 1388
  // even for a scan with one specifier.
  RIL_RadioAccessSpecifier specifiers[RIL_MAX_RADIO_ACCESS_SPECIFIERS];
  int maxSearchTime;
  // One byte at 1392 followed by 3 bytes of padding, which keeps the periodicity at 1396.
  uint8_t incrementalResults;
  int incrementalResultsPeriodicity;
  int mccMncs_length;
  // An array of pointers to texts, two levels that both belong to the sender. Keeping the request
  // beyond the call means copying the array and each text.
  char** mccMncs;  // operator numerics
};
RIL_ASSERT_SIZE(RIL_NetworkScanRequest, 1408);
RIL_ASSERT_OFFSET(RIL_NetworkScanRequest, interval, 4);
RIL_ASSERT_OFFSET(RIL_NetworkScanRequest, specifiers_length, 8);
RIL_ASSERT_OFFSET(RIL_NetworkScanRequest, specifiers, 12);
RIL_ASSERT_OFFSET(RIL_NetworkScanRequest, maxSearchTime, 1388);
RIL_ASSERT_OFFSET(RIL_NetworkScanRequest, incrementalResults, 1392);
RIL_ASSERT_OFFSET(RIL_NetworkScanRequest, incrementalResultsPeriodicity, 1396);
RIL_ASSERT_OFFSET(RIL_NetworkScanRequest, mccMncs_length, 1400);
RIL_ASSERT_OFFSET(RIL_NetworkScanRequest, mccMncs, 1404);

// Because the two specifier types are equal in size, this request matches the older one byte for
// byte in its offsets. The size of 1408 does not reveal which of the two was sent.
struct RIL_NetworkScanRequest_V1_5 {
  int type;
  int interval;
  int specifiers_length;
  RIL_RadioAccessSpecifier_V1_5 specifiers[RIL_MAX_RADIO_ACCESS_SPECIFIERS];
  int maxSearchTime;
  uint8_t incrementalResults;
  int incrementalResultsPeriodicity;
  int mccMncs_length;
  char** mccMncs;
};
RIL_ASSERT_SIZE(RIL_NetworkScanRequest_V1_5, 1408);
RIL_ASSERT_OFFSET(RIL_NetworkScanRequest_V1_5, interval, 4);
RIL_ASSERT_OFFSET(RIL_NetworkScanRequest_V1_5, specifiers_length, 8);
RIL_ASSERT_OFFSET(RIL_NetworkScanRequest_V1_5, specifiers, 12);
RIL_ASSERT_OFFSET(RIL_NetworkScanRequest_V1_5, maxSearchTime, 1388);
RIL_ASSERT_OFFSET(RIL_NetworkScanRequest_V1_5, incrementalResults, 1392);
RIL_ASSERT_OFFSET(RIL_NetworkScanRequest_V1_5, incrementalResultsPeriodicity, 1396);
RIL_ASSERT_OFFSET(RIL_NetworkScanRequest_V1_5, mccMncs_length, 1400);
RIL_ASSERT_OFFSET(RIL_NetworkScanRequest_V1_5, mccMncs, 1404);

// Signal strength reporting criteria of HAL 1.4 and below.
struct RIL_SignalStrengthReportingCriteria {
  int hysteresisMs;
  int hysteresisDb;
  int thresholdsLength;
  // A borrowed array of as many ints as the length before it says. The access network follows it
  // and is the last field.
  int* thresholds;
  int accessNetwork;
};
RIL_ASSERT_SIZE(RIL_SignalStrengthReportingCriteria, 20);
RIL_ASSERT_OFFSET(RIL_SignalStrengthReportingCriteria, thresholdsLength, 8);
RIL_ASSERT_OFFSET(RIL_SignalStrengthReportingCriteria, thresholds, 12);
RIL_ASSERT_OFFSET(RIL_SignalStrengthReportingCriteria, accessNetwork, 16);

// Signal strength reporting criteria of HAL 1.5 and later.
struct RIL_SignalStrengthReportingCriteria_V1_5 {
  // Moved from the end to the front, with the measurement added after it, so the hysteresis starts
  // at 8 and not at 0. None of the older fields keeps its offset, and the forms must not be cast
  // to each other.
  int accessNetwork;
  int signalMeasurement;
  int hysteresisMs;
  int hysteresisDb;
  int thresholdsLength;
  int* thresholds;
  // One byte at 24, padded to a size of 28. As an array element the structure depends on that
  // padding for its stride.
  uint8_t isEnabled;
};
RIL_ASSERT_SIZE(RIL_SignalStrengthReportingCriteria_V1_5, 28);
RIL_ASSERT_OFFSET(RIL_SignalStrengthReportingCriteria_V1_5, signalMeasurement, 4);
RIL_ASSERT_OFFSET(RIL_SignalStrengthReportingCriteria_V1_5, hysteresisMs, 8);
RIL_ASSERT_OFFSET(RIL_SignalStrengthReportingCriteria_V1_5, hysteresisDb, 12);
RIL_ASSERT_OFFSET(RIL_SignalStrengthReportingCriteria_V1_5, thresholdsLength, 16);
RIL_ASSERT_OFFSET(RIL_SignalStrengthReportingCriteria_V1_5, thresholds, 20);
RIL_ASSERT_OFFSET(RIL_SignalStrengthReportingCriteria_V1_5, isEnabled, 24);

struct RIL_LinkCapacityReportingCriteria {
  int hysteresisMs;
  int hysteresisDlKbps;
  int hysteresisUlKbps;
  // Downlink and uplink each have their own length and pointer, and the two lengths may differ.
  // Both pairs have to be checked separately before the arrays are read.
  int thresholdsDownlinkKbpsLength;
  int* thresholdsDownlinkKbps;
  int thresholdsUplinkKbpsLength;
  int* thresholdsUplinkKbps;
  int accessNetwork;
};
RIL_ASSERT_SIZE(RIL_LinkCapacityReportingCriteria, 32);
RIL_ASSERT_OFFSET(RIL_LinkCapacityReportingCriteria, thresholdsDownlinkKbpsLength, 12);
RIL_ASSERT_OFFSET(RIL_LinkCapacityReportingCriteria, thresholdsDownlinkKbps, 16);
RIL_ASSERT_OFFSET(RIL_LinkCapacityReportingCriteria, thresholdsUplinkKbpsLength, 20);
RIL_ASSERT_OFFSET(RIL_LinkCapacityReportingCriteria, thresholdsUplinkKbps, 24);
RIL_ASSERT_OFFSET(RIL_LinkCapacityReportingCriteria, accessNetwork, 28);

// UICC subscription selection.
struct RIL_SelectUiccSub {
  int slot;
  int app_index;
  int sub_type;
  int act_status;
};
RIL_ASSERT_SIZE(RIL_SelectUiccSub, 16);

// Room for 63 characters and a terminator. The status of the radio capability record follows the
// text at 16 + 64 = 80, so another length would move it.
constexpr int RIL_MAX_UUID_LENGTH = 64;

// Radio capability record.
struct RIL_RadioCapability {
  int version;
  int session;
  int phase;
  // Despite the name this is a family of technologies and not a single `rat` number as in the
  // registration results, so the two must not be compared.
  int rat;  // RAF
  char logicalModemUuid[RIL_MAX_UUID_LENGTH];
  int status;
};
RIL_ASSERT_SIZE(RIL_RadioCapability, 84);
RIL_ASSERT_OFFSET(RIL_RadioCapability, rat, 12);
RIL_ASSERT_OFFSET(RIL_RadioCapability, logicalModemUuid, 16);
RIL_ASSERT_OFFSET(RIL_RadioCapability, status, 80);

struct RIL_SystemSelectionChannels_V1_5 {
  // One byte, then 3 bytes of padding before the count at 4.
  uint8_t specifyChannels;
  int specifiers_length;
  // Starts at 8, while the scan requests have theirs at 12 after two more ints. The eight inline
  // entries give 8 + 1376 = 1384 bytes, whatever the count says.
  RIL_RadioAccessSpecifier_V1_5 specifiers[RIL_MAX_RADIO_ACCESS_SPECIFIERS];
};
RIL_ASSERT_SIZE(RIL_SystemSelectionChannels_V1_5, 1384);
RIL_ASSERT_OFFSET(RIL_SystemSelectionChannels_V1_5, specifiers_length, 4);
RIL_ASSERT_OFFSET(RIL_SystemSelectionChannels_V1_5, specifiers, 8);
