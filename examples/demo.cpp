// The library's main flow as the daemon drives it: wrap a request, encode
// the HAL's payload, keep a clone while the request is pending, read it.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "build.h"
#include "requestdata.h"
#include "systemproperty.h"

namespace {

const int RIL_REQUEST_SETUP_DATA_CALL = 27;

void PayloadRoundTrip() {
  printf("== request payload\n");
  // The HAL 1.5 service hands over the legacy string form of a setup-data-call.
  std::vector<std::string> fields = {"14", "0", "internet.example", "", "", "0", "IPV4V6"};
  std::vector<char*> payload;
  for (auto& f : fields) payload.push_back(&f[0]);
  payload[3] = nullptr;  // no user name

  int word = MakeRequestWord(HAL_VERSION_1_5, RIL_REQUEST_SETUP_DATA_CALL);
  int token = 0;
  auto* request = new StringsRequestData(word, &token, REQ_TYPE_NONE);
  int rc = request->encode(reinterpret_cast<char*>(payload.data()),
                           static_cast<unsigned int>(payload.size() * sizeof(char*)));
  printf("request word 0x%08x -> encode %d\n", static_cast<unsigned int>(word), rc);

  RequestData* pending = request->Clone();
  delete static_cast<RequestData*>(request);  // the source goes; the clone stays
  fields.assign(fields.size(), "overwritten");

  auto* clone = static_cast<StringsRequestData*>(pending);
  printf("clone: hal version 0x%x, request %d, token %s\n", clone->GetHalVer(),
         clone->GetReqId(), clone->GetToken() == &token ? "kept" : "lost");
  printf("clone: %d strings\n", clone->GetStringCount());
  for (int i = 0; i < clone->GetStringCount(); ++i) {
    const char* s = clone->GetString(i);
    printf("  [%d] %s\n", i, s ? s : "(null)");
  }
  printf("  [%d] %s (past the end)\n", clone->GetStringCount(),
         clone->GetString(clone->GetStringCount()) ? "?" : "(null)");
  delete pending;
}

void Properties() {
  printf("== properties\n");
  printf("ro.build.type = %s (user %d, userdebug %d, eng %d)\n", Build::Type().c_str(),
         Build::IS_USER, Build::IS_USERDEBUG, Build::IS_ENG);
  printf("ro.product.model = %s\n", Build::Model().c_str());
  printf("persist.vendor.radio.dds = %d\n", SystemProperty::GetInt("persist.vendor.radio.dds", -1));
}

}  // namespace

int main() {
  PayloadRoundTrip();
  Properties();
  return 0;
}
