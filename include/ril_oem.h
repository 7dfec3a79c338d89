#pragma once

// eMBMS session, NV item and OEM request payloads exchanged with the daemon.
// The eMBMS session is a packed little-endian stream; the NV write request
// is a structure with a pointer; the OEM message head is big-endian. What
// the values mean belongs to the modem interface behind the daemon.

#include <cstdint>

#include "ril_layout.h"

enum : int {
  RIL_EMBMS_LIST_A_SLOTS = 64,
  RIL_EMBMS_LIST_B_SLOTS = 8,
};

// The eMBMS session request, packed without padding.
struct __attribute__((packed)) RIL_EmbmsSessionInfo {
  int32_t sessionParam;
  uint8_t sessionFlag;
  uint64_t tmgi;
  int32_t listACount;
  int32_t listA[RIL_EMBMS_LIST_A_SLOTS];
  int32_t listBCount;
  int32_t listB[RIL_EMBMS_LIST_B_SLOTS];
  int32_t infoBindCount;
};

RIL_ASSERT_SIZE(RIL_EmbmsSessionInfo, 313);
RIL_ASSERT_OFFSET(RIL_EmbmsSessionInfo, sessionParam, 0);
RIL_ASSERT_OFFSET(RIL_EmbmsSessionInfo, sessionFlag, 4);
RIL_ASSERT_OFFSET(RIL_EmbmsSessionInfo, tmgi, 5);
RIL_ASSERT_OFFSET(RIL_EmbmsSessionInfo, listACount, 13);
RIL_ASSERT_OFFSET(RIL_EmbmsSessionInfo, listA, 17);
RIL_ASSERT_OFFSET(RIL_EmbmsSessionInfo, listBCount, 273);
RIL_ASSERT_OFFSET(RIL_EmbmsSessionInfo, listB, 277);
RIL_ASSERT_OFFSET(RIL_EmbmsSessionInfo, infoBindCount, 309);

// The NV write request; the read request is the item id alone (an int).
struct RIL_NvWriteItem {
  int itemId;
  char* value;  // NUL-terminated text, may be null
};

RIL_ASSERT_SIZE(RIL_NvWriteItem, 8);
RIL_ASSERT_OFFSET(RIL_NvWriteItem, itemId, 0);
RIL_ASSERT_OFFSET(RIL_NvWriteItem, value, 4);

// The OEM message head, both numbers big-endian; the data bytes follow.
struct RIL_OemMessageHead {
  uint8_t messageId[2];
  uint8_t dataLength[2];
};

RIL_ASSERT_SIZE(RIL_OemMessageHead, 4);
RIL_ASSERT_OFFSET(RIL_OemMessageHead, dataLength, 2);

// The raw OEM hook head, little-endian; bodyLength bytes of body follow.
struct RIL_OemHookRawHead {
  int32_t requestId;
  int32_t bodyLength;
};

RIL_ASSERT_SIZE(RIL_OemHookRawHead, 8);
RIL_ASSERT_OFFSET(RIL_OemHookRawHead, bodyLength, 4);
