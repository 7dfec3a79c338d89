// The binary payload reader over arbitrary streams: the first byte chooses a
// sequence of reads, the rest is the stream.

#include <cstddef>
#include <cstdint>

#include "datareader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An empty input has no first byte to read, and size - 1 would wrap around.
  if (size == 0) return 0;
  unsigned int plan = data[0];
  DataReader r(const_cast<uint8_t*>(data + 1), static_cast<unsigned int>(size - 1));
  for (int step = 0; step < 16 && !r.isEndOfData(); step++) {
    bool ok = false;
    // Successive steps take the cases in order and wrap after the default: a first byte of 9 runs
    // case 9, then the default, then case 0.
    switch ((plan + step) % 11) {
      case 0:
        ok = r.parseUint8();
        break;
      case 1:
        ok = r.parseInt16();
        break;
      case 2:
        ok = r.parseInt32();
        break;
      case 3:
        ok = r.parseInt64();
        break;
      case 4:
        ok = r.parseUint64();
        break;
      case 5:
        ok = r.parseUint8s();
        break;
      case 6:
        ok = r.parseInt32s();
        break;
      case 7:
        ok = r.parseString();
        break;
      case 8:
        ok = r.parseStrings();
        break;
      case 9:
        ok = r.parseUint8s(plan);
        break;
      default:
        // Repeats the first byte in all four bytes of the argument: 2 gives 0x02020202, 255 gives
        // 0xFFFFFFFF, and 0 stays 0.
        ok = r.parseInt32s(plan * 0x01010101u);
        break;
    }
    if (!ok) break;
  }
  return 0;
}
