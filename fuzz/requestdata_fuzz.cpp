// The generic payloads over arbitrary caller bytes: a value or an error,
// never a read outside the buffer. The strings payload and the deactivate
// request built on it take an array of texts that the input shapes.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "psdata.h"
#include "requestdata.h"

namespace {

bool SameText(const char* a, const char* b) {
  if (a == nullptr || b == nullptr) return a == b;
  return strcmp(a, b) == 0;
}

// An array of texts (some null) as the daemon passes it, with a length
// that may be no multiple of a pointer's size; the array has room for the
// odd bytes, as a caller's buffer would.
void Strings(const uint8_t* data, size_t size, int word) {
  fuzz::Input in(data, size);
  fuzz::Texts texts;
  std::vector<char*> array(in.Byte() % 8 + 1, nullptr);
  const size_t count = array.size() - 1;
  for (size_t i = 0; i < count; i++) array[i] = in.Byte() % 5 == 0 ? nullptr : texts.Add(in.Text());
  const unsigned int len =
      static_cast<unsigned int>(count * sizeof(char*) + in.Byte() % sizeof(char*));
  char* p = len == 0 ? nullptr : reinterpret_cast<char*>(array.data());

  StringsRequestData s(word, nullptr, REQ_TYPE_NONE);
  s.encode(p, len);
  std::unique_ptr<RequestData> base(s.Clone());
  auto* copy = static_cast<StringsRequestData*>(base.get());
  if (copy->GetStringCount() != s.GetStringCount()) __builtin_trap();
  for (int k = -1; k <= s.GetStringCount(); ++k) {
    if (!SameText(s.GetString(k), copy->GetString(k))) __builtin_trap();
  }

  DeactivateDataCallRequestData d(word, nullptr, REQ_TYPE_NONE);
  const int rc = d.encode(p, len);
  if ((rc == 0) != (len / sizeof(char*) == 2)) __builtin_trap();
  std::unique_ptr<RequestData> dBase(d.Clone());
  auto* dCopy = static_cast<DeactivateDataCallRequestData*>(dBase.get());
  if (dCopy->GetCid() != d.GetCid() || dCopy->GetDisconnectReason() != d.GetDisconnectReason()) {
    __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<char> buf(data, data + size);
  char* p = buf.empty() ? nullptr : buf.data();
  unsigned int len = static_cast<unsigned int>(size);
  int word = MakeRequestWord(size ? data[0] : 0, 1);

  IntRequestData i(word, nullptr, REQ_TYPE_NONE);
  i.encode(p, len);
  IntsRequestData ints(word, nullptr, REQ_TYPE_NONE);
  if (ints.encode(p, len) == 0) {
    for (int k = -1; k <= ints.GetIntCount(); ++k) (void)ints.GetInt(k);
  }
  RawRequestData raw(word, nullptr, REQ_TYPE_NONE);
  raw.encode(p, len);
  std::unique_ptr<RequestData> rawCopy(raw.Clone());

  // Strings arrive NUL-terminated; the length comes from the terminator.
  std::vector<char> text(buf);
  text.push_back('\0');
  StringRequestData s(word, nullptr, REQ_TYPE_NONE);
  s.encode(text.data(), len);
  std::unique_ptr<RequestData> sCopy(s.Clone());

  Strings(data, size, word);
  return 0;
}
