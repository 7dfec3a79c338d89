#include "satellitedata.h"

#include <cstring>
#include <new>

#include "datareader.h"
#include "rillog.h"

// The test of CRilLog::Log, with the format checked at compile time. The
// satellite category lies above the 24 bits of the mask property, so the
// inline call-site test would drop its lines always; Log lets them through
// when every category is on.
#define SAT_LOG(category, level, ...)                                                    \
  do {                                                                                   \
    if (CRilLog::IsLogEnabled((category), (level))) CRilLog::Logv((level), __VA_ARGS__); \
    if (false) RilLogCheckFormat(__VA_ARGS__);                                           \
  } while (0)

namespace {

const int kCat = RIL_LOG_CAT_SATELLITE;

// The datagram stream ends in four bytes, the first of them the flag.
const unsigned int kDatagramTrailer = 4;

std::vector<int> ByteValues(const std::vector<uint8_t>& bytes) {
  return std::vector<int>(bytes.begin(), bytes.end());
}

// The entries of one list of the PLMN stream, after its count: each an
// int32 length and that many bytes. A count of 0 or less is an empty list, a
// length of 0 or less an empty entry that takes no bytes. Every entry holds
// at least its length field, so a huge count ends with the stream.
bool ReadPlmnEntries(DataReader& reader, int32_t count, std::vector<std::string>* out) {
  for (int32_t i = 0; i < count; i++) {
    if (!reader.parseInt32()) return false;
    const int32_t length = reader.GetInt32();
    if (length <= 0) {
      out->emplace_back();
      continue;
    }
    if (!reader.parseUint8s(static_cast<unsigned int>(length))) return false;
    const std::vector<uint8_t>& text = reader.GetUint8s();
    out->emplace_back(text.begin(), text.end());
  }
  return true;
}

}  // namespace

// ---- SatelliteUePositionInfoData

SatelliteUePositionInfoData::SatelliteUePositionInfoData(int reqWord, void* token, ReqType type)
    : RawRequestData(reqWord, token, type) {}

int SatelliteUePositionInfoData::encode(char* data, unsigned int datalen) {
  if (data == nullptr) {
    SAT_LOG(RIL_LOG_CAT_SAT_POSITION, RIL_LOG_ERROR, "Unexpected: data is null");
    return -1;
  }
  if (datalen != sizeof(RIL_SatelliteUePosition)) {
    SAT_LOG(RIL_LOG_CAT_SAT_POSITION, RIL_LOG_ERROR, "Unexpected: incorrect data length (%zu)",
            static_cast<size_t>(datalen));
    return -1;
  }
  RIL_SatelliteUePosition in;
  memcpy(&in, data, sizeof(in));
  RIL_SatellitePositionRecord record;
  memset(&record, 0, sizeof(record));
  record.first = in.first;
  record.second = in.second;
  record.third = in.third;
  record.fourth = in.fourth;
  record.fifth = in.fifth;
  return RawRequestData::encode(reinterpret_cast<char*>(&record), sizeof(record));
}

RequestData* SatelliteUePositionInfoData::Clone() const {
  SatelliteUePositionInfoData* copy =
      new SatelliteUePositionInfoData(GetRequestWord(), m_pToken, m_eType);
  copy->RawRequestData::encode(reinterpret_cast<char*>(m_pData),
                               static_cast<unsigned int>(m_nLength));
  return copy;
}

// ---- SendDatagramsData

SendDatagramsData::SendDatagramsData(int reqWord, void* token, ReqType type)
    : RequestData(reqWord, token, type), flag(0) {}

SendDatagramsData::SendDatagramsData(const SendDatagramsData& other) = default;

int SendDatagramsData::encode(char* data, unsigned int datalen) {
  if (data == nullptr) {
    SAT_LOG(kCat, RIL_LOG_ERROR, "Unexpected: data is null");
    return -1;
  }
  if (datalen == 0) {
    SAT_LOG(kCat, RIL_LOG_INFO, "Unexpected: incorrect data length");
    return -1;
  }
  DataReader reader(data, datalen);
  // Four bytes or less: no datagram, and the flag is the first byte.
  const unsigned int n = datalen > kDatagramTrailer ? datalen - kDatagramTrailer : 0;
  if (!reader.parseUint8s(n) || !reader.parseUint8()) return -1;
  datagram = ByteValues(reader.GetUint8s());
  flag = reader.GetUint8() != 0 ? 1 : 0;
  return 0;
}

RequestData* SendDatagramsData::Clone() const { return new SendDatagramsData(*this); }

// ---- SetProvisionServiceData

SetProvisionServiceData::SetProvisionServiceData(int reqWord, void* token, ReqType type)
    : RequestData(reqWord, token, type) {}

SetProvisionServiceData::SetProvisionServiceData(const SetProvisionServiceData& other) = default;

int SetProvisionServiceData::encode(char* data, unsigned int datalen) {
  if (data == nullptr) {
    SAT_LOG(kCat, RIL_LOG_ERROR, "Unexpected: data is null");
    return -1;
  }
  DataReader reader(data, datalen);
  // No whole length field, or no text: nothing to provision.
  if (!reader.parseInt32() || reader.GetInt32() < 1) {
    SAT_LOG(kCat, RIL_LOG_INFO, "Unexpected: incorrect data length");
    return -1;
  }
  const int32_t n = reader.GetInt32();
  if (!reader.parseUint8s(static_cast<unsigned int>(n))) {
    SAT_LOG(kCat, RIL_LOG_ERROR, "Unexpected: text length %d beyond data length (%u)", n, datalen);
    return -1;
  }
  const std::vector<uint8_t>& bytes = reader.GetUint8s();
  const size_t textLen = strnlen(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::string newText(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(textLen));
  // What follows the text: one value per byte up to the end.
  const unsigned int rest = datalen - sizeof(int32_t) - static_cast<unsigned int>(n);
  if (!reader.parseUint8s(rest)) return -1;
  values = ByteValues(reader.GetUint8s());
  text.swap(newText);
  return 0;
}

RequestData* SetProvisionServiceData::Clone() const { return new SetProvisionServiceData(*this); }

// ---- SetSatelliteConfigurationData

SetSatelliteConfigurationData::SetSatelliteConfigurationData(int reqWord, void* token, ReqType type)
    : RequestData(reqWord, token, type), firstValue(-1), secondValue(0), thirdValue(0) {}

SetSatelliteConfigurationData::SetSatelliteConfigurationData(
    const SetSatelliteConfigurationData& other) = default;

int SetSatelliteConfigurationData::encode(char* data, unsigned int datalen) {
  if (data == nullptr) {
    SAT_LOG(kCat, RIL_LOG_ERROR, "Unexpected: data is null");
    return -1;
  }
  RIL_SatelliteConfigurationHead head;
  bool valid = datalen >= sizeof(head);
  if (valid) {
    memcpy(&head, data, sizeof(head));
    valid = head.textLength >= 0 && head.textLength <= RIL_SATELLITE_CONFIG_MAX_TEXT &&
            datalen == sizeof(head) + static_cast<unsigned int>(head.textLength);
  }
  if (!valid) {
    SAT_LOG(kCat, RIL_LOG_ERROR, "Unexpected: incorrect data length (%u)", datalen);
    return -1;
  }
  std::vector<int> first;
  for (int32_t v : head.firstList) {
    if (v == RIL_SATELLITE_CONFIG_LIST_END) break;
    first.push_back(v);
  }
  std::vector<int> second;
  for (int32_t v : head.secondList) {
    if (v == RIL_SATELLITE_CONFIG_LIST_END) break;
    second.push_back(v);
  }
  // With no text the text held stays.
  if (head.textLength >= 1) text.assign(data + sizeof(head), static_cast<size_t>(head.textLength));
  firstList.swap(first);
  secondList.swap(second);
  firstValue = head.firstValue;
  secondValue = head.secondValue;
  thirdValue = head.thirdValue;
  return 0;
}

RequestData* SetSatelliteConfigurationData::Clone() const {
  return new SetSatelliteConfigurationData(*this);
}

// ---- SetSatelliteSetPlmnList

SetSatelliteSetPlmnList::SetSatelliteSetPlmnList(int reqWord, void* token, ReqType type)
    : RequestData(reqWord, token, type) {}

SetSatelliteSetPlmnList::SetSatelliteSetPlmnList(const SetSatelliteSetPlmnList& other) = default;

int SetSatelliteSetPlmnList::encode(char* data, unsigned int datalen) {
  if (data == nullptr) {
    SAT_LOG(kCat, RIL_LOG_ERROR, "Unexpected: data is null");
    return -1;
  }
  if (datalen < sizeof(int32_t)) return 0;
  DataReader reader(data, datalen);
  std::vector<std::string> first;
  std::vector<std::string> second;
  // A group starts wherever a whole count field is left (fewer bytes at
  // the end are ignored); both lists of a group must be whole.
  while (reader.parseInt32()) {
    const int32_t firstCount = reader.GetInt32();
    bool whole = ReadPlmnEntries(reader, firstCount, &first) && reader.parseInt32();
    whole = whole && ReadPlmnEntries(reader, reader.GetInt32(), &second);
    if (!whole) {
      SAT_LOG(kCat, RIL_LOG_ERROR, "Error: Invalid byte stream");
      return -1;
    }
  }
  firstPlmnList.swap(first);
  secondPlmnList.swap(second);
  return 0;
}

RequestData* SetSatelliteSetPlmnList::Clone() const { return new SetSatelliteSetPlmnList(*this); }
