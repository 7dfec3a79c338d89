#pragma once

// The radio technology codes, by name: the numbering of the radio HAL's
// RadioTechnology, by which the library's tables are indexed and of which
// its family tests speak. The sources' own; the interface takes and
// answers plain ints.
enum RadioTechnology : int {
  RAT_UNKNOWN,   // 0
  RAT_GPRS,      // 1
  RAT_EDGE,      // 2
  RAT_UMTS,      // 3
  RAT_IS95A,     // 4
  RAT_IS95B,     // 5
  RAT_1XRTT,     // 6
  RAT_EVDO_0,    // 7
  RAT_EVDO_A,    // 8
  RAT_HSDPA,     // 9
  RAT_HSUPA,     // 10
  RAT_HSPA,      // 11
  RAT_EVDO_B,    // 12
  RAT_EHRPD,     // 13
  RAT_LTE,       // 14
  RAT_HSPAP,     // 15
  RAT_GSM,       // 16
  RAT_TD_SCDMA,  // 17
  RAT_IWLAN,     // 18
  RAT_LTE_CA,    // 19
  RAT_NR,        // 20
};

static_assert(RAT_UMTS == 3 && RAT_LTE == 14 && RAT_NR == 20, "the radio HAL's numbering");
