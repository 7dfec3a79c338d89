#pragma once

// Static diagnostic helpers of the packet data code. They only write log
// lines (level 1, no category) and never change their arguments, except
// InitQoSession, which empties a QoS list.

#include <vector>

#include "psdata.h"
#include "rilbase_export.h"

class RILBASE_EXPORT PsUtil {
 public:
  // ---- Data call record

  // Sets count to 0 and destroys every session.
  static void InitQoSession(std::vector<QosSession_t>& sessions, int& count);
  // The addresses, DNS and P-CSCF servers of a record; nothing for null.
  static void PrintAddressInfo(DataCall const* dc);

  // ---- Data call printouts

  // The address, then one line of hex per 16 bytes; nothing past the address
  // for a null buf.
  static void DumpBuf(char* buf, unsigned int len);
  // The printouts of a record and of the two result forms; nothing for null.
  // caller is not printed. halVer is a HAL version code: MTU_v6 from HAL 1.6.
  static void PrintDataCallInfo(DataCall const* dc, char const* caller, char const* title,
                                int halVer);
  static void PrintRilDataInfo(RIL_SetupDataCallResult_V1_6 const* r, char const* title);
  static void PrintRilDataInfo(RIL_Data_Call_Response_v11 const* r, char const* title);
  // The APN-AMBR the network gave the call, in kbps (3GPP TS 24.301
  // §9.9.4.2); nothing for null.
  static void decodeAMBR(DataCall const* dc);
};
