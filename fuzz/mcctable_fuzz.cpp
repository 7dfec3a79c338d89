// IMSI and operator numeric texts from the SIM and the modem: every MCC
// table function answers, and the home operator copy stays inside the size
// the caller gives.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "mcctable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the destination size (-1..30); the rest is the text.
  int dstSize = static_cast<int>(data[0] % 32) - 1;
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const char* s = text.c_str();

  (void)MccTable::GetSmallestDigitsMccForImsi(s);
  (void)MccTable::GetSmallestDigitsMccForImsi(text);
  (void)MccTable::GetSmallestDigitsMccForMcc(text);

  // A heap buffer of exactly dstSize bytes, so that ASan sees any overrun.
  size_t capacity = dstSize > 0 ? static_cast<size_t>(dstSize) : 0;
  char* dst = static_cast<char*>(calloc(capacity ? capacity : 1, 1));
  if (MccTable::FetchCarrierForImsi(s, dst, dstSize) == 1) {
    size_t n = strnlen(dst, capacity);
    if (n != 5 && n != 6) abort();  // the MCC and a two- or three-digit MNC
  }
  free(dst);

  (void)MccTable::isValidPlmn(s);
  (void)MccTable::isUnknowNetwork(s);
  (void)MccTable::isMvnoNetwork(s);
  (void)MccTable::IsCarrierUsePnnOplForEons(s);
  (void)MccTable::IsCarrierUseRegNetPnnOplForEons(s);
  (void)MccTable::IsSimNumericUsePnnOplForEons(text, text);
  (void)MccTable::IsSimNumericUseRegNetPnnOplForEons(text, text);
  (void)MccTable::IsEsmFlagZeroOperator(s);
  (void)MccTable::isUsingSpnForOperatorNameInRegHome(s);
  (void)MccTable::isUsingSpnForAvailablePlmnSrch(s);
  (void)MccTable::isNeedCheckPlmnMatcingForSpnUsing(s);
  (void)MccTable::isNitzHasPriority(s, s);
  return 0;
}
