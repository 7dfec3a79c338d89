#pragma once

// Static diagnostic helpers of the packet data code. They only write log
// lines (level 1, no category) and never change their arguments, except
// InitQoSession, which empties a QoS list.

#include <vector>

#include "psdata.h"

class PsUtil {
 public:
  // ---- Data call record

  // Sets count to 0 and destroys every session.
  static void InitQoSession(std::vector<QosSession_t>& sessions, int& count);
  // The addresses, DNS and P-CSCF servers of a record; nothing for null.
  static void PrintAddressInfo(DataCall const* dc);
};
