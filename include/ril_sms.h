#pragma once

// SMS structures exchanged with the daemon.

#include "ril_layout.h"

// Payload of the write-SMS-to-SIM request.
typedef struct {
  int status;  // SIM storage status of the message, as the caller gives it
  char* pdu;   // TPDU as hex text
  char* smsc;  // SMSC address field as hex text; null for the default SMSC
} RIL_SMS_WriteArgs;

RIL_ASSERT_SIZE(RIL_SMS_WriteArgs, 12);
RIL_ASSERT_OFFSET(RIL_SMS_WriteArgs, status, 0);
RIL_ASSERT_OFFSET(RIL_SMS_WriteArgs, pdu, 4);
RIL_ASSERT_OFFSET(RIL_SMS_WriteArgs, smsc, 8);
