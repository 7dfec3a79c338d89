#pragma once

// Supplementary service codes of the radio interface (3GPP TS 22.030 §6.5
// for the service codes, TS 24.080 for the operations).

enum RIL_SsServiceType : int {
  SS_CFU = 0,
  SS_CF_BUSY = 1,
  SS_CF_NO_REPLY = 2,
  SS_CF_NOT_REACHABLE = 3,
  SS_CF_ALL = 4,
  SS_CF_ALL_CONDITIONAL = 5,
  SS_CLIP = 6,
  SS_CLIR = 7,
  SS_COLP = 8,
  SS_COLR = 9,
  SS_WAIT = 10,
  SS_BAOC = 11,
  SS_BAOIC = 12,
  SS_BAOIC_EXC_HOME = 13,
  SS_BAIC = 14,
  SS_BAIC_ROAMING = 15,
  SS_ALL_BARRING = 16,
  SS_OUTGOING_BARRING = 17,
  SS_INCOMING_BARRING = 18,
};

enum RIL_SsRequestType : int {
  SS_ACTIVATION = 0,
  SS_DEACTIVATION = 1,
  SS_INTERROGATION = 2,
  SS_REGISTRATION = 3,
  SS_ERASURE = 4,
};
