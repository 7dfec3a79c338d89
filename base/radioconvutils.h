#pragma once

// Conversions between the HAL versions of the radio structures: the data
// profiles, setup-data-call information and data call results of the packet
// data side, and the cell identities, cell information, registration,
// signal strength and channel structures of the radio network side.
// Static members only.

// ---- Includes of the packet data side

// ---- Includes of the radio network side

class RadioConvUtils {
 public:
  // ---- Packet data: data profiles, setup-data-call information, data call results

  // ---- end of packet data

  // ---- Radio network: tables, cell structures, registration, signal, channels

  // ---- end of radio network
};
