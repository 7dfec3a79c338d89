#pragma once

// Satellite (non-terrestrial network) payloads exchanged with the daemon.
// The daemon packs them as little-endian byte streams without padding; the
// structures below give the fixed parts their sizes and offsets. What the
// values mean belongs to the modem interface behind the daemon: the library
// only carries them.

#include <cstdint>

#include "ril_layout.h"

// The UE position request: five int32 values.
struct RIL_SatelliteUePosition {
  int32_t first;
  int32_t second;
  int32_t third;
  int32_t fourth;
  int32_t fifth;
};

RIL_ASSERT_SIZE(RIL_SatelliteUePosition, 20);

// The position record built from it and held as raw bytes; the reserved
// bytes are zero.
struct __attribute__((packed)) RIL_SatellitePositionRecord {
  int32_t first;
  int32_t second;
  int32_t third;
  uint8_t reserved0[8];
  int32_t fourth;
  int32_t fifth;
  uint8_t reserved1[17];
};

RIL_ASSERT_SIZE(RIL_SatellitePositionRecord, 45);
RIL_ASSERT_OFFSET(RIL_SatellitePositionRecord, first, 0);
RIL_ASSERT_OFFSET(RIL_SatellitePositionRecord, second, 4);
RIL_ASSERT_OFFSET(RIL_SatellitePositionRecord, third, 8);
RIL_ASSERT_OFFSET(RIL_SatellitePositionRecord, reserved0, 12);
RIL_ASSERT_OFFSET(RIL_SatellitePositionRecord, fourth, 20);
RIL_ASSERT_OFFSET(RIL_SatellitePositionRecord, fifth, 24);
RIL_ASSERT_OFFSET(RIL_SatellitePositionRecord, reserved1, 28);

// The satellite configuration request: this head, then textLength bytes of
// text. A list ends at its first slot holding -1.
enum : int {
  RIL_SATELLITE_CONFIG_FIRST_LIST_SLOTS = 10,
  RIL_SATELLITE_CONFIG_SECOND_LIST_SLOTS = 4,
  RIL_SATELLITE_CONFIG_MAX_TEXT = 15,
  RIL_SATELLITE_CONFIG_LIST_END = -1,
};

struct RIL_SatelliteConfigurationHead {
  int32_t firstValue;
  int32_t secondValue;
  int32_t firstList[RIL_SATELLITE_CONFIG_FIRST_LIST_SLOTS];
  int32_t secondList[RIL_SATELLITE_CONFIG_SECOND_LIST_SLOTS];
  int32_t thirdValue;
  int32_t textLength;  // 0 to 15
};

RIL_ASSERT_SIZE(RIL_SatelliteConfigurationHead, 72);
RIL_ASSERT_OFFSET(RIL_SatelliteConfigurationHead, firstValue, 0);
RIL_ASSERT_OFFSET(RIL_SatelliteConfigurationHead, secondValue, 4);
RIL_ASSERT_OFFSET(RIL_SatelliteConfigurationHead, firstList, 8);
RIL_ASSERT_OFFSET(RIL_SatelliteConfigurationHead, secondList, 48);
RIL_ASSERT_OFFSET(RIL_SatelliteConfigurationHead, thirdValue, 64);
RIL_ASSERT_OFFSET(RIL_SatelliteConfigurationHead, textLength, 68);

// The streams without a fixed part:
// - datagrams: the datagram bytes, then four bytes whose first is the flag;
// - provisioning: int32 text length n, n bytes of text, then single-byte
//   values up to the end;
// - PLMN lists: groups of two lists; a list is an int32 count and that many
//   entries, an entry an int32 length and that many bytes of text.
