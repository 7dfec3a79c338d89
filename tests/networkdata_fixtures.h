#pragma once

// Builders shared by the network payload tests: caller structures with a
// distinct value in every field, and exact-size copies of payload prefixes
// so that AddressSanitizer catches any read past what the caller handed over.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "cell_fixtures.h"
#include "networkdata.h"
#include "requestdata.h"
#include "ril_network.h"

namespace networkdata_fixtures {

using cell_fixtures::Zeroed;

const int kReq = 0x5a;

inline int Word(int halVer) { return MakeRequestWord(halVer, kReq); }

template <typename T>
char* Bytes(T* p) {
  return reinterpret_cast<char*>(p);
}
inline char* Bytes(std::vector<char>& v) { return v.data(); }

// A payload shorter than `whole` (a null pointer, no bytes, and every prefix
// in a block of its own size) is refused by a fresh object and by one that
// holds `whole`, and neither changes: `render` shows what each holds.
template <typename Payload, typename Render>
void ExpectShortPayloadsRefused(int halVer, std::vector<char> whole, Render render) {
  Payload fresh(Word(halVer), nullptr, REQ_TYPE_NONE);
  const std::string freshText = render(fresh);
  Payload held(Word(halVer), nullptr, REQ_TYPE_NONE);
  ASSERT_EQ(0, held.encode(Bytes(whole), static_cast<unsigned int>(whole.size())));
  const std::string heldText = render(held);
  EXPECT_EQ(-1, fresh.encode(nullptr, static_cast<unsigned int>(whole.size())));
  EXPECT_EQ(-1, fresh.encode(Bytes(whole), 0));
  for (size_t n = 1; n < whole.size(); ++n) {
    SCOPED_TRACE(testing::Message() << "HAL 0x" << std::hex << halVer << std::dec << " len " << n);
    std::vector<char> part(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(n));
    ASSERT_EQ(-1, fresh.encode(Bytes(part), static_cast<unsigned int>(n)));
    ASSERT_EQ(-1, held.encode(Bytes(part), static_cast<unsigned int>(n)));
  }
  EXPECT_EQ(freshText, render(fresh));
  EXPECT_EQ(heldText, render(held));
}

// The first n bytes of a structure, in a heap block of exactly n bytes.
template <typename T>
std::vector<char> Prefix(const T& t, size_t n) {
  const char* p = reinterpret_cast<const char*>(&t);
  return std::vector<char>(p, p + n);
}

// A specifier of either form: bands 100+, channels 1000+, shifted by `seed`.
template <typename S>
S Specifier(int ran, int bands, int channels, int seed) {
  S s = Zeroed<S>();
  s.radio_access_network = ran;
  s.bands_length = bands;
  for (int i = 0; i < RIL_MAX_BANDS; ++i) s.bands[i] = 100 + seed + i;
  s.channels_length = channels;
  for (int i = 0; i < RIL_MAX_CHANNELS; ++i) s.channels[i] = 1000 + seed + i;
  return s;
}

// The entries of a specifier that its counts cover, as text.
template <typename S>
std::string SpecifierText(const S& s) {
  std::ostringstream out;
  out << "ran=" << s.radio_access_network << " bands=" << s.bands_length << "[";
  for (int i = 0; i < s.bands_length && i < RIL_MAX_BANDS; ++i) out << s.bands[i] << ",";
  out << "] channels=" << s.channels_length << "[";
  for (int i = 0; i < s.channels_length && i < RIL_MAX_CHANNELS; ++i) out << s.channels[i] << ",";
  out << "]";
  return out.str();
}

// A scan request of either form: two specifiers (EUTRAN, NGRAN) and
// the extras, with the operator list given.
template <typename R>
R ScanRequest(char** mccMncs, int mccMncsLength) {
  using Spec = std::remove_reference_t<decltype(std::declval<R&>().specifiers[0])>;
  R r = Zeroed<R>();
  r.type = 1;
  r.interval = 30;
  r.specifiers_length = 2;
  r.specifiers[0] = Specifier<Spec>(3, 2, 3, 0);
  r.specifiers[1] = Specifier<Spec>(4, 3, 1, 50);
  r.maxSearchTime = 60;
  r.incrementalResults = 1;
  r.incrementalResultsPeriodicity = 5;
  r.mccMncs_length = mccMncsLength;
  r.mccMncs = mccMncs;
  return r;
}

}  // namespace networkdata_fixtures
