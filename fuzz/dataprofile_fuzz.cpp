// The initial-attach and set-data-profile payloads over HAL version codes,
// request lengths and profile counts. Each payload sits in a heap buffer of
// exactly the request length, so a read past the length is caught; the
// texts and profiles it points at are valid, as the daemon's are, and the
// set-data-profile pointer array may hold null entries.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "fuzz_input.h"
#include "psdata.h"

namespace {

using DataProfileV2 = android::hardware::radio::impl::data::V2_0::RIL_DataProfileInfo;
using fuzz::Input;
using fuzz::Texts;

// The scalar and text fields every V1_4/V1_5-like profile has.
template <typename P>
void FillCommon(P& p, Input& in, Texts& t) {
  p.profileId = in.Int();
  p.apn = t.Maybe(in);
  p.authType = in.Int();
  p.user = t.Maybe(in);
  p.password = t.Maybe(in);
  p.type = in.Int();
  p.maxConnsTime = in.Int();
  p.maxConns = in.Int();
  p.waitTime = in.Int();
  p.enabled = in.Byte() & 1;
  p.supportedApnTypesBitmap = in.Int();
  p.bearerBitmap = in.Int();
  p.preferred = in.Byte() & 1;
  p.persistent = in.Byte() & 1;
}

void Fill(RIL_DataProfileInfo_V1_5& p, Input& in, Texts& t) {
  FillCommon(p, in, t);
  p.protocol = in.Int();
  p.roamingProtocol = in.Int();
  p.mtuV4 = in.Int();
  p.mtuV6 = in.Int();
}

void Fill(RIL_DataProfileInfo_V1_4& p, Input& in, Texts& t) {
  FillCommon(p, in, t);
  p.protocol = in.Int();
  p.roamingProtocol = in.Int();
  p.mtu = in.Int();
}

void Fill(DataProfileV2& p, Input& in, Texts& t) {
  Fill(static_cast<RIL_DataProfileInfo_V1_5&>(p), in, t);
  p.alwaysOn = in.Byte() & 1;
  p.extra = in.Int();
  p.trafficDescriptor.hasDnn = in.Byte() % 3;
  p.trafficDescriptor.dnn.resize(in.Byte() % 3);
  for (auto& d : p.trafficDescriptor.dnn) d = in.Take<RIL_OptionalDNN>();
  p.trafficDescriptor.hasOsAppId = in.Byte() % 3;
  p.trafficDescriptor.osAppId.resize(in.Byte() % 3);
  p.trafficDescriptor.hasIp3Tuple = in.Byte() & 1;
}

void Fill(RIL_DataProfileInfo_v15& p, Input& in, Texts& t) {
  p.profileId = in.Int();
  p.apn = t.Maybe(in);
  p.protocol = t.Maybe(in);
  p.roamingProtocol = t.Maybe(in);
  p.authType = in.Int();
  p.user = t.Maybe(in);
  p.password = t.Maybe(in);
  p.type = in.Int();
  p.maxConnsTime = in.Int();
  p.maxConns = in.Int();
  p.waitTime = in.Int();
  p.enabled = in.Int();
  p.supportedTypesBitmask = in.Int();
  p.bearerBitmask = in.Int();
  p.mtu = in.Int();
  p.mvnoType = t.Maybe(in);
  p.mvnoMatchData = t.Maybe(in);
}

void Fill(RIL_InitialAttachApn_v15& a, Input& in, Texts& t) {
  a.apn = t.Maybe(in);
  a.protocol = t.Maybe(in);
  a.roamingProtocol = t.Maybe(in);
  a.authtype = in.Int();
  a.username = t.Maybe(in);
  a.password = t.Maybe(in);
  a.supportedTypesBitmask = in.Int();
  a.bearerBitmask = in.Int();
  a.modemCognitive = in.Int();
  a.mtu = in.Int();
  a.mvnoType = t.Maybe(in);
  a.mvnoMatchData = t.Maybe(in);
}

// The structure's bytes in a buffer of exactly len bytes: shorter lengths
// cut it, longer ones are padded with input bytes.
template <typename T>
std::vector<char> Payload(const T& value, unsigned int len, Input& in) {
  std::vector<char> buf(len);
  size_t n = len < sizeof(T) ? len : sizeof(T);
  memcpy(buf.data(), &value, n);
  for (size_t i = n; i < len; i++) buf[i] = static_cast<char>(in.Byte());
  return buf;
}

// A length near the structure's: mostly exact, sometimes a few bytes off.
unsigned int LengthNear(size_t size, Input& in) {
  int delta = static_cast<int>(in.Byte() % 16) - 8;
  if (delta > 4 || delta < -4) delta = 0;
  return static_cast<unsigned int>(static_cast<int>(size) + delta);
}

bool SameText(const char* a, const char* b) {
  if (a == nullptr || b == nullptr) return a == b;
  return strcmp(a, b) == 0;
}

void CheckCloneOf(const SetInitialAttachApnRequestData& r) {
  std::unique_ptr<RequestData> base(r.Clone());
  auto* copy = static_cast<SetInitialAttachApnRequestData*>(base.get());
  if (!SameText(copy->GetApn(), r.GetApn()) || !SameText(copy->GetUsername(), r.GetUsername()) ||
      !SameText(copy->GetPassword(), r.GetPassword()) ||
      copy->GetPdpProtocolType() != r.GetPdpProtocolType() || copy->GetMtu() != r.GetMtu()) {
    __builtin_trap();
  }
  (void)copy->GetProtocol();
  (void)copy->GetRoamingProtocol();
}

void InitialAttach(Input& in, int halVer) {
  Texts texts;
  SetInitialAttachApnRequestData r(MakeRequestWord(halVer, 111), nullptr, REQ_TYPE_NONE);
  // Two payloads on one object: the second replaces or is refused.
  for (int round = 0; round < 2; round++) {
    switch (in.Byte() % 5) {
      case 0: {  // whatever the version code selects
        RIL_DataProfileInfo_V1_5 v15 = {};
        Fill(v15, in, texts);
        RIL_DataProfileInfo_V1_4 v14 = {};
        Fill(v14, in, texts);
        RIL_InitialAttachApn_v15 legacy = {};
        Fill(legacy, in, texts);
        const unsigned int shape = in.Byte() % 3;
        std::vector<char> buf;
        if (shape == 0) buf = Payload(v15, LengthNear(sizeof(v15), in), in);
        if (shape == 1) buf = Payload(v14, LengthNear(sizeof(v14), in), in);
        if (shape == 2) buf = Payload(legacy, LengthNear(sizeof(legacy), in), in);
        r.encode(buf.empty() ? nullptr : buf.data(), static_cast<unsigned int>(buf.size()));
        break;
      }
      case 1: {
        RIL_DataProfileInfo_V1_5 v15 = {};
        Fill(v15, in, texts);
        r.encode(&v15, LengthNear(sizeof(v15), in));
        break;
      }
      case 2: {
        RIL_InitialAttachApn_v15 legacy = {};
        Fill(legacy, in, texts);
        r.encode(&legacy, LengthNear(sizeof(legacy), in));
        break;
      }
      case 3:
        r.encode(static_cast<RIL_DataProfileInfo_V1_5*>(nullptr), sizeof(RIL_DataProfileInfo_V1_5));
        break;
      default:
        r.encode(static_cast<char*>(nullptr), in.Byte());
        break;
    }
    (void)r.GetProfileID();
    (void)r.GetProtocol();
    (void)r.GetRoamingProtocol();
    (void)r.IsEnabled();
    (void)r.GetModemCognitive();
    CheckCloneOf(r);
  }
}

// n profiles of the form the version code selects, and an array of n
// pointers to them (some null when the input says so).
template <typename P>
int EncodeProfiles(SetDataProfileRequestData& r, Input& in, bool typed) {
  Texts texts;
  const unsigned int n = in.Byte() % 6;
  std::vector<P> profiles(n);
  for (auto& p : profiles) Fill(p, in, texts);
  std::vector<P*> pointers(n);
  for (unsigned int i = 0; i < n; i++) pointers[i] = in.Byte() % 16 == 0 ? nullptr : &profiles[i];
  if (typed) return r.encode(pointers.empty() ? nullptr : pointers.data(), n);
  // The generic form: n pointers, sometimes a length that is no multiple
  // of a pointer's size; the buffer is exactly the length.
  unsigned int len = static_cast<unsigned int>(n * sizeof(P*));
  if (in.Byte() % 8 == 0 && len > 0) len -= 1 + in.Byte() % (sizeof(P*) - 1);
  std::vector<char> buf(len);
  if (len > 0) memcpy(buf.data(), pointers.data(), len);
  return r.encode(buf.empty() ? nullptr : buf.data(), len);
}

void CheckProfiles(const SetDataProfileRequestData& r) {
  for (int i = -1; i <= r.GetSize(); i++) {
    const DataProfileV2* p = r.GetDataProfileInfo(i);
    if ((p != nullptr) != (i >= 0 && i < r.GetSize())) __builtin_trap();
    if (p != nullptr) (void)r.GetDataProfileInfo(i)->trafficDescriptor.dnn.size();
  }
  std::unique_ptr<RequestData> base(r.Clone());
  auto* copy = static_cast<SetDataProfileRequestData*>(base.get());
  if (copy->GetSize() != r.GetSize()) __builtin_trap();
  for (int i = 0; i < r.GetSize(); i++) {
    if (!SameText(copy->GetDataProfileInfo(i)->apn, r.GetDataProfileInfo(i)->apn)) __builtin_trap();
  }
}

void SetDataProfile(Input& in, int halVer) {
  SetDataProfileRequestData r(MakeRequestWord(halVer, 128), nullptr, REQ_TYPE_NONE);
  for (int round = 0; round < 2; round++) {
    const bool typed = in.Byte() & 1;
    // The generic form dispatches on the version code; the typed calls are
    // the overloads the daemon may call itself.
    const int form = typed               ? in.Byte() % 4
                     : r.mHalVer >= 0x20 ? 0
                     : r.mHalVer >= 0x15 ? 1
                     : r.mHalVer == 0x14 ? 2
                                         : 3;
    switch (form) {
      case 0:
        EncodeProfiles<DataProfileV2>(r, in, typed);
        break;
      case 1:
        EncodeProfiles<RIL_DataProfileInfo_V1_5>(r, in, typed);
        break;
      case 2:
        EncodeProfiles<RIL_DataProfileInfo_V1_4>(r, in, typed);
        break;
      default:
        EncodeProfiles<RIL_DataProfileInfo_v15>(r, in, typed);
        break;
    }
    CheckProfiles(r);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const int halVer = in.Byte();
  if (in.Byte() & 1) {
    InitialAttach(in, halVer);
  } else {
    SetDataProfile(in, halVer);
  }
  return 0;
}
