// rilbase cdma-sms: waits for the library's CDMA SMS parser.

#include "cli.h"

namespace cli {

int RunCdmaSms(Invocation& inv) {
  inv.Error("not available in this build");
  inv.err.Flush();
  return kExitRejected;
}

}  // namespace cli
