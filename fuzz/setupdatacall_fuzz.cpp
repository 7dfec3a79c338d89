// The setup-data-call dispatch over request lengths and HAL version codes.
// The daemon passes structures by pointer, so the harness builds well-formed
// structures (every pointer valid, counts matching their arrays) from the
// input and lets the input choose the length, the version code and every
// scalar field; the legacy shape is an array of that many strings.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "psdata.h"

namespace {

using android::hardware::radio::impl::data::V2_0::RIL_SetupDataCallInfo_V2_0;

using fuzz::Input;
using fuzz::Texts;

// Fields are drawn in a fixed order, so a given input always builds the same profile. The texts
// belong to t and the profile holds bare pointers, so t must outlive each use of p.
void FillProfile(RIL_DataProfileInfo_V1_5& p, Input& in, Texts& t) {
  p.profileId = in.Int();
  p.apn = (in.Byte() & 1) ? t.Add(in.Text()) : nullptr;
  p.protocol = in.Int();
  p.roamingProtocol = in.Int();
  p.authType = in.Int();
  p.user = (in.Byte() & 1) ? t.Add(in.Text()) : nullptr;
  p.password = (in.Byte() & 1) ? t.Add(in.Text()) : nullptr;
  p.mtuV4 = in.Int();
}

// Fills the part that the 1.5, 1.6 and 2.0 shapes share. The caller owns links because
// info.addresses points into its storage: resizing or destroying the vector before encode has run
// would leave that pointer dangling.
void FillV15(RIL_SetupDataCallInfo_V1_5& info, Input& in, Texts& t,
             std::vector<RIL_LinkAddress>& links) {
  info.accessNetwork = in.Int();
  FillProfile(info.dataProfileInfo, in, t);
  info.roamingAllowed = in.Byte() & 1;
  info.reason = in.Int();
  links.resize(in.Byte() % 4);
  for (auto& l : links) l = {t.Add(in.Text()), in.Int(), 0, 0};
  info.addressCount = static_cast<int>(links.size());
  // Only the count changes here; the array stays as built, so a byte of 5 can give a count of -5
  // beside a valid pointer.
  if (in.Byte() % 8 == 0) info.addressCount = -in.Byte();  // refused
  info.addresses = links.empty() ? nullptr : links.data();
  info.dnses = (in.Byte() & 1) ? t.Add(in.Text()) : nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  int halVer = in.Byte();
  int shape = in.Byte() % 5;
  Texts texts;
  std::vector<RIL_LinkAddress> links;
  SetupDataCallRequestData r(MakeRequestWord(halVer, 27), nullptr, REQ_TYPE_NONE);

  switch (shape) {
    case 0: {  // legacy strings: any count, any trailing bytes
      std::vector<char*> strings(in.Byte() % 12);
      for (auto& s : strings) s = (in.Byte() % 4) ? texts.Add(in.Text()) : nullptr;
      // With 4-byte pointers, 5 strings and a remainder of 3 give a length of 23, which is not a
      // whole number of pointers.
      unsigned int len = static_cast<unsigned int>(strings.size() * sizeof(char*)) + in.Byte() % 4;
      // Lengths that equal a structure's are that structure for some codes.
      if (len == sizeof(RIL_SetupDataCallInfo_V1_4) || len == sizeof(RIL_SetupDataCallInfo_V1_5)) {
        // Text pointers read as one of these structures would turn into wild counts and addresses,
        // so the request goes in with length 0 instead.
        len = 0;
      }
      // The spare null entry keeps data() non-null when there are no strings, and gives the up to
      // three trailing bytes counted in len real storage. It has to come before data() is taken,
      // since resize may move the array.
      strings.resize(strings.size() + 1, nullptr);
      r.encode(reinterpret_cast<char*>(strings.data()), len);
      break;
    }
    case 1: {
      RIL_SetupDataCallInfo_V1_4 info = {};
      info.accessNetwork = in.Int();
      info.dataProfileInfo.apn = texts.Add(in.Text());
      info.dataProfileInfo.protocol = in.Int();
      info.reason = in.Int();
      info.addresses = (in.Byte() & 1) ? texts.Add(in.Text()) : nullptr;
      info.dnses = (in.Byte() & 1) ? texts.Add(in.Text()) : nullptr;
      // Gives codes 0x14 to 0xf3, so this length is also tried under later versions: 0xe5 % 0xe0
      // is 5, which makes 0x19.
      r.mHalVer = 0x14 + halVer % 0xe0;
      r.encode(reinterpret_cast<char*>(&info), sizeof(info));
      break;
    }
    case 2: {
      RIL_SetupDataCallInfo_V1_5 info = {};
      FillV15(info, in, texts, links);
      r.mHalVer = 0x15;
      r.encode(reinterpret_cast<char*>(&info), sizeof(info));
      break;
    }
    case 3: {
      RIL_SetupDataCallInfo_V1_6 info;
      // Assigning an empty V1_5 resets the base part alone. Zeroing the whole object's bytes would
      // overwrite the containers that the derived structure holds.
      static_cast<RIL_SetupDataCallInfo_V1_5&>(info) = RIL_SetupDataCallInfo_V1_5{};
      FillV15(info, in, texts, links);
      info.pduSessionId = in.Int();
      info.trafficDescriptor.hasIp3Tuple = in.Byte() & 1;
      info.trafficDescriptor.ip3Tuples.resize(in.Byte() % 3);
      if (!info.trafficDescriptor.ip3Tuples.empty() && (in.Byte() & 1)) {
        info.trafficDescriptor.ip3Tuples[0].ipv4Addresses.push_back(in.Text());
      }
      info.trafficDescriptor.hasDnn = in.Byte() & 1;
      // Stays within 0x16 to 0x1f, below the codes of the default case: 0x2b is 43, 43 % 10 is 3,
      // and the code is 0x19.
      r.mHalVer = 0x16 + halVer % 0x0a;
      r.encode(reinterpret_cast<char*>(&info), sizeof(info));
      break;
    }
    default: {
      RIL_SetupDataCallInfo_V2_0 info;
      static_cast<RIL_SetupDataCallInfo_V1_5&>(info) = RIL_SetupDataCallInfo_V1_5{};
      FillV15(info, in, texts, links);
      FillProfile(info.dataProfile, in, texts);
      info.alwaysOnPdu = in.Byte() & 1;
      r.mHalVer = 0x20 + halVer % 0xe0;
      r.encode(reinterpret_cast<char*>(&info), sizeof(info));
      break;
    }
  }
  (void)r.GetRadioTech();
  (void)r.IsRoamingAllowed();
  (void)r.GetAddresses();
  // The structure built in the switch is already gone here, while texts and links still live. The
  // getters and the clone must therefore not reach back into that structure.
  std::unique_ptr<RequestData> copy(r.Clone());
  return 0;
}
