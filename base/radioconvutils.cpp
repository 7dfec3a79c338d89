#include "radioconvutils.h"

// ---- Packet data: data profiles, setup-data-call information, data call results

// ---- end of packet data

// (The radio network conversions follow; the two halves are kept apart so
// that each can change without touching the other.)

// ---- Radio network: tables, cell structures, registration, signal, channels

// ---- end of radio network
