// Call request payloads from the framework: dial (with its UUS block and the
// longer form with the daemon's word), the number-only dial, emergency dial,
// call forwarding and mute. The input chooses every length, count, scalar
// and flag byte; every buffer is exactly as large as the caller declares
// (the UUS data no larger than a sound copy needs), so any read past one is
// caught. A value or an error, never a crash.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <typeinfo>
#include <vector>

#include "calldata.h"
#include "fuzz_input.h"

namespace {

// Heap blocks of exact sizes, alive for one input.
class Blocks {
 public:
  char* Alloc(size_t n) {
    blocks_.emplace_back(new char[n]);
    return blocks_.back().get();
  }
  // A text of 0-199 bytes (a NUL inside ends it early) or, when the input
  // says so, null.
  char* Text(fuzz::Input& in) {
    if ((in.Byte() & 3) == 0) return nullptr;
    const size_t n = in.Byte() % 200;
    char* t = Alloc(n + 1);
    for (size_t i = 0; i < n; i++) t[i] = static_cast<char>(in.Byte());
    t[n] = '\0';
    return t;
  }
  // The payload as the caller hands it: the structure's bytes up to datalen,
  // then input bytes.
  template <typename T>
  char* Payload(const T& value, size_t datalen, fuzz::Input& in) {
    char* p = Alloc(datalen);
    const size_t n = datalen < sizeof(value) ? datalen : sizeof(value);
    if (n > 0) memcpy(p, &value, n);
    for (size_t i = n; i < datalen; i++) p[i] = static_cast<char>(in.Byte());
    return p;
  }

 private:
  std::vector<std::unique_ptr<char[]>> blocks_;
};

// A datalen around the structure's size: below, at, or a little past it.
size_t Length(fuzz::Input& in, size_t size) {
  const uint8_t b = in.Byte();
  if (b & 0x80) return size;
  return static_cast<size_t>(b % (size + 9));
}

RIL_UUS_Info* Uus(fuzz::Input& in, Blocks& blocks, RIL_UUS_Info* storage) {
  if ((in.Byte() & 1) == 0) return nullptr;
  storage->uusType = static_cast<RIL_UUS_Type>(in.Int());
  storage->uusDcs = static_cast<RIL_UUS_DCS>(in.Int());
  storage->uusLength = in.Int();
  if (in.Byte() & 1) storage->uusLength %= 300;
  storage->uusData = nullptr;
  if (in.Byte() & 1) {
    // No more than a copy clamped to 0..128 may read.
    const int len = storage->uusLength;
    const size_t n = len <= 0 ? 0 : static_cast<size_t>(len < 128 ? len : 128);
    storage->uusData = blocks.Alloc(n);
    for (size_t i = 0; i < n; i++) storage->uusData[i] = static_cast<char>(in.Byte());
  }
  return storage;
}

void CheckDial(const CallDialReqData& d) {
  if (strnlen(d.m_szAddress, sizeof(d.m_szAddress)) > CallDialReqData::kMaxAddress) {
    __builtin_trap();
  }
  if (d.m_uusInfo.m_nLength < 0 || d.m_uusInfo.m_nLength > UusInfo::kMaxData) __builtin_trap();
}

template <typename T>
void CheckClone(const T& src) {
  std::unique_ptr<RequestData> copy(src.Clone());
  if (copy == nullptr) __builtin_trap();
  const RequestData& ref = *copy;
  if (typeid(ref) != typeid(T)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  Blocks blocks;

  RIL_UUS_Info uus = {};
  RIL_DialExtra dial = {};
  dial.dial.address = blocks.Text(in);
  dial.dial.clir = in.Int();
  dial.dial.uusInfo = Uus(in, blocks, &uus);
  dial.extra = in.Int();

  CallDialReqData d(in.Int(), nullptr, REQ_TYPE_NONE);
  const size_t dialLen = Length(in, sizeof(RIL_DialExtra));
  if (d.encode(blocks.Payload(dial, dialLen, in), static_cast<unsigned int>(dialLen)) == 0) {
    if (dialLen < sizeof(RIL_Dial)) __builtin_trap();
    CheckDial(d);
    CheckClone(d);
  }
  const size_t numberLen = Length(in, sizeof(RIL_DialExtra));
  if (d.encodeCallNumber(blocks.Payload(dial, numberLen, in),
                         static_cast<unsigned int>(numberLen)) == 0) {
    CheckDial(d);
  }

  RIL_EmergencyDial ecc = {};
  ecc.dialInfo = dial.dial;
  ecc.categories = in.Int();
  ecc.urns = nullptr;  // never followed
  ecc.urnsNumber = in.Int();
  ecc.routing = in.Int();
  const size_t eccLen = Length(in, sizeof(ecc));
  char* eccBytes = blocks.Payload(ecc, eccLen, in);
  // The flag bytes as the caller's memory holds them: any value.
  for (size_t at : {offsetof(RIL_EmergencyDial, flag1), offsetof(RIL_EmergencyDial, flag2)}) {
    if (at < eccLen) eccBytes[at] = static_cast<char>(in.Byte());
  }
  CallEmergencyDialReqData e(in.Int(), nullptr, REQ_TYPE_NONE);
  if (e.encode(eccBytes, static_cast<unsigned int>(eccLen)) == 0) {
    if (eccLen < sizeof(ecc) || e.m_nExtra != 0) __builtin_trap();
    CheckDial(e);
    CheckClone(e);
  }

  RIL_CallForwardInfo fwd = {in.Int(), in.Int(), in.Int(), in.Int(), blocks.Text(in), in.Int()};
  CallForwardReqData f(in.Int(), nullptr, REQ_TYPE_NONE);
  const size_t fwdLen = Length(in, sizeof(fwd));
  if (f.encode(blocks.Payload(fwd, fwdLen, in), static_cast<unsigned int>(fwdLen)) == 0) {
    if (strnlen(f.m_szNumber, sizeof(f.m_szNumber)) > CallForwardReqData::kMaxNumber) {
      __builtin_trap();
    }
    CheckClone(f);
  }

  const int mute = in.Int();
  SndMuteReqData m(in.Int(), nullptr, REQ_TYPE_NONE);
  const size_t muteLen = Length(in, sizeof(mute));
  if (m.encode(blocks.Payload(mute, muteLen, in), static_cast<unsigned int>(muteLen)) == 0) {
    CheckClone(m);
  }

  DtmfInfo tones(in.Int(), nullptr, static_cast<const char*>(blocks.Text(in)));
  if (strnlen(tones.m_szDtmf, sizeof(tones.m_szDtmf)) > DtmfInfo::kMaxTones) __builtin_trap();
  CheckClone(tones);
  return 0;
}
