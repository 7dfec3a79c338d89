// The SIM I/O, APDU and logical channel payloads over structures the input
// shapes, handed over in buffers of any length around their size: a value or
// an error, never a read past the payload, and a copy equal to its source.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "simdata.h"
#include "simdata_fuzz_input.h"

namespace {

using fuzz::Input;
using fuzz::Texts;
using simfuzz::AnyText;
using simfuzz::EncodeAs;
using simfuzz::LengthAround;

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// The search stops at the field's size, so a field without a terminator is reported rather than
// read past, as strlen would do.
bool Terminated(const char* field, size_t size) { return memchr(field, '\0', size) != nullptr; }

void SimIo(Input& in, Texts& t, int word) {
  RIL_SIM_IO_v6 io = {in.Int(), in.Int(),       AnyText(in, t), in.Int(),      in.Int(),
                      in.Int(), AnyText(in, t), AnyText(in, t), AnyText(in, t)};
  SimIoData d(word, nullptr, REQ_TYPE_NONE);
  // For a 36-byte structure, a choice byte of 170 gives length 10 and one of 200 gives 40, four
  // bytes too long.
  const unsigned int len = LengthAround(in, sizeof(io));
  int rc = EncodeAs(d, io, len);
  // A longer buffer is accepted and its tail ignored; only a shorter one is refused.
  Check((rc == 0) == (len >= sizeof(io)));
  // Checked after a refusal as well, and before the strlen below, which needs the terminator.
  Check(Terminated(d.m_szPath, sizeof(d.m_szPath)) && Terminated(d.m_szData, sizeof(d.m_szData)) &&
        Terminated(d.m_szPin2, sizeof(d.m_szPin2)) && Terminated(d.m_szAid, sizeof(d.m_szAid)));
  Check(d.m_nDataLength == static_cast<int>(strlen(d.m_szData)));
  std::unique_ptr<RequestData> clone(d.Clone());
  auto* copy = static_cast<SimIoData*>(clone.get());
  // Compares the whole field, including the bytes after the terminator, so a clone that copied
  // only the text could fail here.
  Check(memcmp(copy->m_szPin2, d.m_szPin2, sizeof(d.m_szPin2)) == 0);
}

void Apdu(Input& in, Texts& t, int word) {
  RIL_SIM_APDU apdu = {in.Int(), in.Int(), in.Int(), in.Int(), in.Int(), in.Int(), AnyText(in, t)};
  SimAPDU d(word, nullptr, REQ_TYPE_NONE);
  const unsigned int len = LengthAround(in, sizeof(apdu));
  if (EncodeAs(d, apdu, len) == 0) {
    // A missing data text must count as length 0.
    Check(d.m_nDataLength == (d.m_pData != nullptr ? static_cast<int>(strlen(d.m_pData)) : 0));
  }
  SimAPDU copy(d);
  // Assigns over an object that already holds data, so replacing old contents is exercised as well
  // as plain copying.
  copy = d;
}

// The same parameters and length go to both open-channel payloads, while the session payload draws
// a length of its own.
void Channels(Input& in, Texts& t, int word) {
  RIL_OpenChannelParams params = {AnyText(in, t), in.Int()};
  const unsigned int len = LengthAround(in, sizeof(params));
  SimOpenChannel open(word, nullptr, REQ_TYPE_NONE);
  int rc = EncodeAs(open, params, len);
  // Unlike the SIM I/O payload, this one needs the exact size: one byte more is refused too.
  Check((rc == 0) == (len == sizeof(params)));
  Check(open.m_nAidLength == (open.m_pAid != nullptr ? static_cast<int>(strlen(open.m_pAid)) : 0));
  std::unique_ptr<RequestData> clone(open.Clone());

  SimOpenChannelWithP2 withP2(word, nullptr, REQ_TYPE_NONE);
  if (EncodeAs(withP2, params, len) == 0) {
    // Here the length is held to the class's own maximum, not compared with the text as above.
    Check(withP2.m_nAidLength >= 0 && withP2.m_nAidLength <= SimOpenChannelWithP2::kMaxAidLength);
  }

  // The last argument of the encode below passes a null pointer with a length that may not be 0,
  // about one time in sixteen.
  RIL_SimSessionInfo_V2_1 session = {in.Int(), in.Int()};
  SessionInfo s(word, nullptr, REQ_TYPE_NONE);
  (void)EncodeAs(s, session, LengthAround(in, sizeof(session)), in.Byte() % 16 == 0);
  std::unique_ptr<RequestData> sessionClone(s.Clone());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  simfuzz::LogSome logging(data, size);
  Input in(data, size);
  Texts texts;
  // The version code is drawn before the selector, so all three groups run under any version.
  const int word = MakeRequestWord(in.Byte(), 0x1c);
  switch (in.Byte() % 3) {
    case 0:
      SimIo(in, texts, word);
      break;
    case 1:
      Apdu(in, texts, word);
      break;
    default:
      Channels(in, texts, word);
      break;
  }
  return 0;
}
