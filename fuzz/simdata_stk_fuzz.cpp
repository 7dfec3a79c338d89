// SIM toolkit data from any hex text and any bytes, the file id list at any
// index, and the virtual SIM payloads over the caller's bytes and texts. No
// length ever counts more than the data held.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "simdata.h"
#include "simdata_fuzz_input.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  simfuzz::LogSome logging(data, size);
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string hex = text.c_str();

  StringRequestData request(MakeRequestWord(0x16, 5), nullptr, REQ_TYPE_NONE);
  (void)request.encode(&hex[0], sizeof(char*));
  StkData stk;
  if (stk.Parse(&request) == 1) Check(stk.m_nLength == static_cast<int>(hex.size() / 2));
  char* first = &hex[0];
  StringsRequestData strings(MakeRequestWord(0x16, 5), nullptr, REQ_TYPE_NONE);
  (void)strings.encode(reinterpret_cast<char*>(&first), sizeof(first));
  StkData fromStrings;
  (void)fromStrings.Parse(&strings);
  StkData bytes;
  const int len = size > 0 ? static_cast<int>(data[0]) - 128 : 0;
  if (len <= static_cast<int>(size)) {
    Check(bytes.Parse(data, len) == (len >= 1 ? 1 : 0));
  }
  StkData copy(stk);
  copy = bytes;

  fuzz::Input in(data, size);
  StkEfidList list(static_cast<int>(in.Byte()) - 16);
  for (int i = 0; i < 8; i++) {
    int index = static_cast<int>(in.Byte()) - 8;
    (void)list.Insert(index, static_cast<unsigned int>(in.Int()));
    (void)list.GetAt(index);
  }
  StkEfidList listCopy(list);

  // The extended form is plain bytes: the input itself.
  std::vector<char> raw(data, data + size);
  VsimOperationDataExt ext(MakeRequestWord(0x16, 6), nullptr, REQ_TYPE_NONE);
  (void)ext.encode(raw.empty() ? nullptr : raw.data(), static_cast<unsigned int>(raw.size()));
  Check(ext.m_pData != nullptr
            ? ext.m_nDataLength == static_cast<int>(size - sizeof(RIL_VsimOperationEventExt))
            : ext.m_nDataLength == 0);
  std::unique_ptr<RequestData> extClone(ext.Clone());

  fuzz::Texts texts;
  RIL_VsimOperationEvent event = {in.Int(), in.Int(), in.Int(), in.Int(),
                                  simfuzz::AnyText(in, texts)};
  VsimOperationData vsim(MakeRequestWord(0x16, 6), nullptr, REQ_TYPE_NONE);
  if (simfuzz::EncodeAs(vsim, event, simfuzz::LengthAround(in, sizeof(event))) == 0) {
    Check(vsim.m_nDataLength >= 0 &&
          vsim.m_nDataLength <= (vsim.m_pData ? static_cast<int>(strlen(vsim.m_pData)) : 0));
  }
  std::unique_ptr<RequestData> vsimClone(vsim.Clone());
  return 0;
}
