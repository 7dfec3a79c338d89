// The satellite payloads over arbitrary caller bytes: a value or an error,
// never a read outside the payload. The first byte picks the decoder and the
// rest is the payload, in a block of exactly its size. Each object holds an
// earlier payload first, so that a refused one must leave it as it was; and
// a clone must equal its source.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "satellitedata.h"

namespace {

const int kWord = MakeRequestWord(HAL_VERSION_2_1, 0x2a0);

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

template <typename T>
std::unique_ptr<T> CloneOf(const T& source) {
  std::unique_ptr<RequestData> base(source.Clone());
  T* copy = dynamic_cast<T*>(base.get());
  Check(copy != nullptr && copy->GetReqId() == source.GetReqId() &&
        copy->GetHalVer() == source.GetHalVer());
  base.release();
  return std::unique_ptr<T>(copy);
}

// Encodes `held` first, then the input; checks the refused and cloned
// states with `same` and hands an accepted result to `accepted`.
template <typename T, typename Same, typename Accepted>
void Run(const std::vector<uint8_t>& held, char* p, unsigned int len, Same same,
         Accepted accepted) {
  T d(kWord, nullptr, REQ_TYPE_NONE);
  std::vector<uint8_t> first(held);
  Check(d.encode(reinterpret_cast<char*>(first.data()), static_cast<unsigned int>(first.size())) ==
        0);
  std::unique_ptr<T> before = CloneOf(d);
  const int rc = d.encode(p, len);
  Check(rc == 0 || rc == -1);
  if (rc != 0) {
    Check(same(d, *before));
  } else {
    accepted(d);
  }
  Check(same(d, *CloneOf(d)));
}

std::vector<uint8_t> Le(std::initializer_list<int32_t> values) {
  std::vector<uint8_t> out;
  for (int32_t v : values) {
    for (int i = 0; i < 4; i++)
      out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
  }
  return out;
}

void Position(char* p, unsigned int len) {
  auto same = [](const SatelliteUePositionInfoData& a, const SatelliteUePositionInfoData& b) {
    return a.GetRawDataLength() == b.GetRawDataLength() &&
           (a.GetRawDataLength() == 0 ||
            memcmp(a.GetRawData(), b.GetRawData(), static_cast<size_t>(a.GetRawDataLength())) == 0);
  };
  SatelliteUePositionInfoData d(kWord, nullptr, REQ_TYPE_NONE);
  const int rc = d.encode(p, len);
  Check((rc == 0) == (len == sizeof(RIL_SatelliteUePosition)));
  if (rc == 0) Check(d.GetRawDataLength() == sizeof(RIL_SatellitePositionRecord));
  Check(same(d, *CloneOf(d)));
}

void Datagrams(char* p, unsigned int len) {
  Run<SendDatagramsData>(
      {'a', 'b', 1, 0, 0, 0}, p, len,
      [](const SendDatagramsData& a, const SendDatagramsData& b) {
        return a.flag == b.flag && a.datagram == b.datagram;
      },
      [len](const SendDatagramsData& d) {
        Check(d.datagram.size() == (len > 4 ? len - 4 : 0));
        for (int v : d.datagram) Check(v >= 0 && v <= 255);
        Check(d.flag <= 1);
      });
}

void Provisioning(char* p, unsigned int len) {
  Run<SetProvisionServiceData>(
      {3, 0, 0, 0, 'a', 'b', 'c', 9}, p, len,
      [](const SetProvisionServiceData& a, const SetProvisionServiceData& b) {
        return a.text == b.text && a.values == b.values;
      },
      [len](const SetProvisionServiceData& d) {
        Check(len >= 5 && d.text.size() + d.values.size() <= len - 4);
        Check(d.text.find('\0') == std::string::npos);
      });
}

void Configuration(char* p, unsigned int len) {
  std::vector<uint8_t> held = Le({1, 2, 3, -1, 0, 0, 0, 0, 0, 0, 0, 0, 4, -1, 0, 0, 5, 2});
  held.push_back('o');
  held.push_back('k');
  Run<SetSatelliteConfigurationData>(
      held, p, len,
      [](const SetSatelliteConfigurationData& a, const SetSatelliteConfigurationData& b) {
        return a.firstValue == b.firstValue && a.secondValue == b.secondValue &&
               a.thirdValue == b.thirdValue && a.firstList == b.firstList &&
               a.secondList == b.secondList && a.text == b.text;
      },
      [len](const SetSatelliteConfigurationData& d) {
        Check(len >= 72 && len <= 72 + RIL_SATELLITE_CONFIG_MAX_TEXT);
        Check(d.firstList.size() <= RIL_SATELLITE_CONFIG_FIRST_LIST_SLOTS);
        Check(d.secondList.size() <= RIL_SATELLITE_CONFIG_SECOND_LIST_SLOTS);
        for (int v : d.firstList) Check(v != RIL_SATELLITE_CONFIG_LIST_END);
        for (int v : d.secondList) Check(v != RIL_SATELLITE_CONFIG_LIST_END);
      });
}

void PlmnLists(char* p, unsigned int len) {
  std::vector<uint8_t> held = Le({1, 5});
  for (char c : std::string("00101")) held.push_back(static_cast<uint8_t>(c));
  for (uint8_t b : Le({0})) held.push_back(b);
  Run<SetSatelliteSetPlmnList>(
      held, p, len,
      [](const SetSatelliteSetPlmnList& a, const SetSatelliteSetPlmnList& b) {
        return a.firstPlmnList == b.firstPlmnList && a.secondPlmnList == b.secondPlmnList;
      },
      [len](const SetSatelliteSetPlmnList& d) {
        // Below one count field nothing is read and the lists held stay.
        if (len < 4) return;
        // Every entry took its length field and its text from the payload.
        size_t used = 0;
        for (const auto* list : {&d.firstPlmnList, &d.secondPlmnList}) {
          for (const std::string& s : *list) used += 4 + s.size();
        }
        Check(used <= len);
      });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t n = size - 1;
  std::unique_ptr<char[]> block(new char[n > 0 ? n : 1]);
  if (n > 0) memcpy(block.get(), data + 1, n);
  char* p = block.get();
  const unsigned int len = static_cast<unsigned int>(n);
  switch (data[0] % 5) {
    case 0:
      Position(p, len);
      break;
    case 1:
      Datagrams(p, len);
      break;
    case 2:
      Provisioning(p, len);
      break;
    case 3:
      Configuration(p, len);
      break;
    default:
      PlmnLists(p, len);
      break;
  }
  return 0;
}
