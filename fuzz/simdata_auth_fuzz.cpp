// Authentication challenges: any text as the Base64 challenge, with and
// without the type byte; the SIM authentication request's texts; and any
// bytes as the OEM request. The prepared data is 34 bytes or nothing.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "simdata.h"
#include "simdata_fuzz_input.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void Challenge(const std::string& text) {
  StringRequestData request(MakeRequestWord(0x16, 1), nullptr, REQ_TYPE_NONE);
  std::string copy = text;
  (void)request.encode(&copy[0], sizeof(char*));
  IsimAuth auth;
  int rc = auth.Parse(&request);
  Check(rc == 0 || (auth.m_nLength == RIL_SIM_AUTH_DATA_LENGTH && auth.m_pData[0] == 0x10 &&
                    auth.m_pData[17] == 0x10 && auth.m_pData[34] == 0));
  Check(rc == 1 || auth.m_pData == nullptr);
  IsimAuth typed;
  rc = typed.ParseWithAuthType(text.c_str());
  Check(rc == 0 || typed.m_nLength == RIL_SIM_AUTH_DATA_LENGTH);
  Check(rc == 1 ? (typed.m_nAuthType >= 0 && typed.m_nAuthType <= 255) : typed.m_nAuthType == -1);
  IsimAuth kept(typed);
  kept = auth;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  simfuzz::LogSome logging(data, size);
  // The whole input as the text, up to its first NUL.
  Challenge(std::string(reinterpret_cast<const char*>(data), size).c_str());

  fuzz::Input in(data, size);
  fuzz::Texts texts;
  const int word = MakeRequestWord(in.Byte(), 2);
  RIL_SimAuthentication auth = {in.Int(), simfuzz::AnyText(in, texts), simfuzz::AnyText(in, texts)};
  SimAuthentication s(word, nullptr, REQ_TYPE_NONE);
  (void)simfuzz::EncodeAs(s, auth, simfuzz::LengthAround(in, sizeof(auth)));
  std::unique_ptr<RequestData> clone(s.Clone());

  // The OEM form is plain bytes: the rest of the input as they come.
  std::vector<char> bytes(data, data + size);
  OemSimAuthRequest oem(word, nullptr, REQ_TYPE_NONE);
  int rc = oem.encode(bytes.empty() ? nullptr : bytes.data(), static_cast<unsigned int>(size));
  Check(rc == -1 ||
        (size == sizeof(RIL_OemSimAuthRequest) && oem.m_nAuthLen == RIL_SIM_AUTH_DATA_LENGTH));
  return 0;
}
