// Modem-filled data call records and results: the printouts (addresses,
// P-CSCF count, APN-AMBR, buffer dump) and the conversion of HAL 1.6
// results to the legacy response stay inside the structures whatever the
// modem wrote. Verbose logging is on, so every line is formatted.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "build.h"
#include "fuzz_input.h"
#include "psdata.h"
#include "psutil.h"
#include "radioconvutils.h"
#include "rillog.h"

namespace {

using fuzz::Input;
using fuzz::Texts;

// Every field the modem fills, straight from the input bytes.
void Fill(DataCall& dc, Input& in) {
  dc.status = in.Int();
  dc.suggestedRetryTime = in.Int64();
  dc.cid = in.Int();
  dc.active = in.Int();
  dc.type = in.Int();
  dc.SetIpv4Block(in.Take<DataCallIpv4Block>());
  dc.SetIpv6Block(in.Take<DataCallIpv6Block>());
  dc.pco = in.Int();
  dc.ipcVersion = in.Int();
  dc.pcscfExtCount = in.Int();
  for (uint8_t& b : dc.ambr) b = in.Byte();
  dc.mtu = in.Int();
  dc.mtuV6 = in.Int();
}

void Fill(RIL_SetupDataCallResult_V1_6& r, Input& in, Texts& t) {
  r.cause = in.Int();
  r.suggestedRetryTime = in.Int64();
  r.cid = in.Int();
  r.active = in.Int();
  r.type = in.Int();
  r.ifname = t.Maybe(in);
  r.addresses.resize(in.Byte() % 4);
  for (auto& a : r.addresses) a = {t.Maybe(in), in.Int(), in.Int64(), in.Int64()};
  for (auto* list : {&r.dnses, &r.gateways, &r.pcscf}) {
    list->resize(in.Byte() % 4);
    for (auto& s : *list) s = in.Text();
  }
  r.mtuV4 = in.Int();
  r.mtuV6 = in.Int();
}

// A legacy text list: blank-separated entries, each followed by one blank.
void CheckList(const char* joined, size_t entries) {
  if (joined == nullptr) return;
  size_t blanks = 0;
  for (const char* p = joined; *p != '\0'; p++) blanks += *p == ' ';
  if (blanks < entries) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool logging = [] {
    Build::IS_USER = false;  // threshold 1: the printouts format every line
    CRilLog::InitRilLog();
    return true;
  }();
  (void)logging;

  Input in(data, size);
  const int halVer = in.Byte();

  auto dc = std::make_unique<DataCall>();
  Fill(*dc, in);
  PsUtil::PrintAddressInfo(dc.get());
  PsUtil::decodeAMBR(dc.get());
  PsUtil::PrintDataCallInfo(dc.get(), "fuzz", "record", halVer);

  // The rest of the input as a buffer of its own size.
  std::vector<char> rest(in.Left());
  for (char& c : rest) c = static_cast<char>(in.Byte());
  Input results(reinterpret_cast<const uint8_t*>(rest.data()), rest.size());
  PsUtil::DumpBuf(rest.empty() ? nullptr : rest.data(), static_cast<unsigned int>(rest.size()));

  Texts texts;
  const int count = results.Byte() % 4;
  std::vector<RIL_SetupDataCallResult_V1_6> src(static_cast<size_t>(count));
  for (auto& r : src) Fill(r, results, texts);
  std::vector<RIL_Data_Call_Response_v11> legacy(static_cast<size_t>(count) + 1);
  memset(legacy.data(), 0, legacy.size() * sizeof(legacy[0]));
  RadioConvUtils::convertDataCallInfo(legacy.data(), src.empty() ? nullptr : src.data(), count);
  for (int i = 0; i < count; i++) {
    RIL_Data_Call_Response_v11& l = legacy[static_cast<size_t>(i)];
    const RIL_SetupDataCallResult_V1_6& r = src[static_cast<size_t>(i)];
    if (l.cid != r.cid || l.type == nullptr || l.ifname != r.ifname) __builtin_trap();
    CheckList(l.addresses, r.addresses.size());
    CheckList(l.dnses, r.dnses.size());
    PsUtil::PrintRilDataInfo(&r, "result");
    PsUtil::PrintRilDataInfo(&l, "legacy");
    RadioConvUtils::freeIPAddrInfo(l);
  }
  // Past the converted entries nothing was written.
  if (legacy[static_cast<size_t>(count)].addresses != nullptr) __builtin_trap();
  (void)RadioConvUtils::setProtocolType(static_cast<PdpProtocolType>(results.Int()));
  return 0;
}
