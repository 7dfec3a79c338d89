// The emergency number list built from modem and SIM codes: the input runs a
// sequence of adds, number and URN changes, counts, PLMN parts and lookups
// with lengths of its choosing. Texts sit in heap buffers of exactly their
// size, so reading past a terminator is caught; the list's limits hold after
// every step.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "eccinfo.h"
#include "fuzz_input.h"

namespace {

class Texts {
 public:
  // 0-299 bytes (a NUL inside ends it early), or null when the input says so.
  char* Next(fuzz::Input& in) {
    if ((in.Byte() & 7) == 0) return nullptr;
    const size_t n = in.Byte() % 8 == 0 ? in.Byte() + 40u : in.Byte() % 8;
    texts_.emplace_back(new char[n + 1]);
    char* t = texts_.back().get();
    for (size_t i = 0; i < n; i++) t[i] = static_cast<char>(in.Byte());
    t[n] = '\0';
    return t;
  }

 private:
  std::vector<std::unique_ptr<char[]>> texts_;
};

// Small lengths most of the time, any int otherwise.
int Length(fuzz::Input& in) {
  const uint8_t b = in.Byte();
  return (b & 0x80) ? in.Int() : static_cast<int>(b % 40) - 4;
}

void Check(EccInfo& list) {
  if (list.GetCount() < 0 || list.GetCount() > EccInfo::kMaxEmergencyNumbers) __builtin_trap();
  if (strnlen(list.GetPlmn(), EccInfo::kPlmnSize) > 6) __builtin_trap();
  for (int i = 0; i < EccInfo::kMaxEmergencyNumbers; i++) {
    EmergencyNumber* e = list.GetEmergencyNumber(i);
    if (e->GetUrnCount() > EmergencyNumber::kMaxUrns) __builtin_trap();
    if (strnlen(e->GetMcc(), 4) > 3 || strnlen(e->GetMnc(), 4) > 3) __builtin_trap();
    if (e->GetNumberLen() != static_cast<int>(e->GetNumber().size())) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  Texts texts;
  std::unique_ptr<EccInfo> list(new EccInfo());
  for (int step = 0; step < 64 && in.Left() > 0; step++) {
    const int i = in.Byte() % 72 - 1;  // an entry, or one just outside the table
    EmergencyNumber* e = list->GetEmergencyNumber(i);
    switch (in.Byte() % 11) {
      case 0: {
        char* mcc = texts.Next(in);
        char* mnc = texts.Next(in);
        char* number = texts.Next(in);
        const int numberLen = Length(in);
        char* urn = texts.Next(in);
        list->AddEmergencyNumber(mcc, mnc, number, numberLen, urn, Length(in), in.Int(), in.Int(),
                                 in.Int());
        break;
      }
      case 1: {
        char* mcc = texts.Next(in);
        char* mnc = texts.Next(in);
        char* number = texts.Next(in);
        list->AddEmergencyNumber(mcc, mnc, number, Length(in), in.Int(), in.Int(), in.Int());
        break;
      }
      case 2:
        if (e != nullptr) {
          char* number = texts.Next(in);
          e->SetNumber(number, Length(in));
        }
        break;
      case 3:
        if (e != nullptr) {
          char* urn = texts.Next(in);
          e->AddUrn(urn, Length(in));
        }
        break;
      case 4:
        if (e != nullptr) {
          if (in.Byte() & 1) {
            const auto urn = e->GetUrn(in.Byte() % 6 - 1);
            if (urn) e->RemoveUrn(urn->get().c_str());
          } else {
            e->RemoveUrn(texts.Next(in));
          }
        }
        break;
      case 5:
        list->SetCount(Length(in));
        break;
      case 6:
        list->SetMcc(texts.Next(in));
        break;
      case 7: {
        char* mnc = texts.Next(in);
        list->SetMnc(mnc, Length(in));
        break;
      }
      case 8:
        if (e != nullptr) e->Clear();
        break;
      case 9:
        if (e != nullptr) (void)e->GetUrn(in.Int());
        break;
      default:
        if (in.Byte() % 16 == 0) list->Clear();
        break;
    }
    Check(*list);
  }
  return 0;
}
