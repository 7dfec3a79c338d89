/*
 * Turns the raw payloads of radio requests into objects that own their data. An encode checks the
 * pointer and length, reads the caller's structure according to mHalVer where the layout depends
 * on it, clamps or refuses the counts, copies what the structure points at, and only then replaces
 * the members. The HAL version therefore has to be set before encode is called. Operator lists
 * live in calloc'd memory and integer lists in new[] memory, so each kind has its own release
 * path. Clone gives a deep copy for use apart from the original, and the channel configuration
 * value is filled through setters instead of an encode.
 */
#include "networkdata.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <utility>

#include "bytecursor.h"
#include "celldata.h"
#include "internal/copy.h"
#include "internal/radiotech.h"
#include "radioconvutils.h"
#include "rillog.h"

namespace {

using ril::cell::ClampCount;

// Each tag fills the bracketed prefix of a log line; the shared helpers take one as a parameter
// because several classes use them.
const char kScanTag[] = "NetworkScanReqData";
const char kSignalTag[] = "SignalStrengthReportingCriteria";
const char kLinkTag[] = "LinkCapacityReportingCriteria";
const char kNetRcTag[] = "NetRCData";
const char kChannelsTag[] = "SystemSelectionChannelsReqData";

// Reports both the length given and the length needed, so a structure mismatch between caller and
// library shows up in the log. It only logs; the caller still has to return the failure.
void LogShortPayload(const char* tag, const char* func, unsigned int datalen, size_t needed) {
  RIL_LOGC(RIL_LOG_CAT_NETWORK, RIL_LOG_ERROR, "[%s] %s: datalen %u, need %zu", tag, func, datalen,
           needed);
}

// The caller's fixed structure, copied out whole; false, with nothing read
// and the shortfall logged, when the payload is shorter than the structure.
template <typename T>
[[nodiscard]] bool ReadPayload(const char* tag, const char* data, unsigned int datalen, T* out) {
  // Only the structure itself is copied. Pointers inside it still refer to the caller's memory, so
  // whatever they lead to must be copied before encode returns.
  if (ril::ReadAt(data, datalen, 0, out)) return true;
  LogShortPayload(tag, "encode", datalen, sizeof(T));
  return false;
}

// A specifier copied byte for byte keeps counts only its arrays can hold.
void HoldCounts(RIL_RadioAccessSpecifier_V1_5& s) {
  // The lengths come from the caller and later readers use them as loop bounds over the fixed
  // arrays, so they are clamped while the array contents stay as copied.
  s.bands_length = ClampCount(s.bands_length, RIL_MAX_BANDS);
  s.channels_length = ClampCount(s.channels_length, RIL_MAX_CHANNELS);
}

// Copies the first `count` specifiers and zeroes the rest of the array; the
// count held.
int CopySpecifiers(RIL_RadioAccessSpecifier_V1_5 (&out)[RIL_MAX_RADIO_ACCESS_SPECIFIERS],
                   const RIL_RadioAccessSpecifier_V1_5* in, int count) {
  // The clamped count bounds the loop and is also subtracted in the memset below, so it has to lie
  // between 0 and the array size; a negative result would turn into a huge byte count there.
  const int n = ClampCount(count, RIL_MAX_RADIO_ACCESS_SPECIFIERS);
  for (int i = 0; i < n; ++i) {
    out[i] = in[i];
    HoldCounts(out[i]);
  }
  // Clearing the tail means every element of the array is written, whatever it held before. A
  // shorter list therefore leaves nothing of a longer earlier one, and the array may be
  // uninitialized on entry.
  memset(out + n, 0, sizeof(out[0]) * static_cast<size_t>(RIL_MAX_RADIO_ACCESS_SPECIFIERS - n));
  return n;
}

// The operator numerics of a scan request: `count` texts of up to six
// characters, each in a calloc'd block of seven (a null entry of the
// caller's is an empty text), in a calloc'd array; none for a count below 1
// or a null list. False, with nothing held, when a list that would be read
// is longer than the limit or cannot be had.
bool CopyMccMncs(int count, char* const* list, char*** out, int* outCount) {
  *out = nullptr;
  *outCount = 0;
  // An absent list is a success with nothing held, so a scan without operator numerics is
  // accepted. Callers tell it from a failure by the return value, not by the null pointer.
  if (count < 1 || list == nullptr) return true;
  // The count says how far the caller's list is read.
  if (count > NetworkScanReqData::kMaxMccMncs) {
    RIL_LOGC(RIL_LOG_CAT_NETWORK, RIL_LOG_ERROR, "[%s] %s: mccMncs_length %d above %d", kScanTag,
             "TakeExtras", count, static_cast<int>(NetworkScanReqData::kMaxMccMncs));
    return false;
  }
  // The outputs stay null and 0 until the whole copy exists, so a caller that gets false has
  // nothing to release.
  char** copy = ril::CallocArray<char*>(static_cast<size_t>(count));
  if (copy == nullptr) return false;
  for (int i = 0; i < count; ++i) {
    // Seven zeroed bytes: six for the numeric and one that stays zero as the terminator, since the
    // copy below never writes past the sixth.
    char* entry = ril::CallocArray<char>(NetworkScanReqData::kMccMncLength + 1);
    if (entry == nullptr) {
      // Only entries 0 to i - 1 have been allocated at this point; if the third allocation fails
      // (i = 2), entries 0 and 1 are freed before the array.
      for (int j = 0; j < i; ++j) free(copy[j]);
      free(copy);
      return false;
    }
    if (list[i] != nullptr) {
      // strnlen stops after six characters, so a text without a terminator is not read further.
      // "310260" is copied whole, while "3102601" is cut to "310260".
      memcpy(entry, list[i], strnlen(list[i], NetworkScanReqData::kMccMncLength));
    }
    copy[i] = entry;
  }
  *out = copy;
  *outCount = count;
  return true;
}

// The count must be the one stored with the list, because it alone says how many texts are freed
// before the array. A null list is accepted, as an object without operator numerics holds one.
void FreeMccMncs(char** list, int count) {
  if (list == nullptr) return;
  for (int i = 0; i < count; ++i) free(list[i]);
  free(list);
}

// A threshold list behind a caller's pointer: a new array of `count`
// values, or none for a count below 1 or a null array. False when a list
// that would be read is longer than the limit, or the array cannot be had.
bool CopyThresholds(const int* src, int count, int** out, int* outCount) {
  *out = nullptr;
  *outCount = 0;
  if (count < 1 || src == nullptr) return true;
  // Too long a list is refused, not cut: 32 values are taken and 33 fail the request. The check
  // comes before the copy because the count decides how far the caller's memory is read.
  if (count > RIL_MAX_REPORTING_THRESHOLDS) return false;
  int* copy = ril::CopyArray(src, static_cast<size_t>(count));
  if (copy == nullptr) return false;
  *out = copy;
  *outCount = count;
  return true;
}

// Copies an array that one of these objects already holds, so no upper limit is applied. Null
// means either that there was nothing to copy or that the copy could not be had; the copy
// constructors keep the length at 0 in both cases.
int* CopyHeldInts(const int* src, int count) {
  return (count >= 1 && src != nullptr) ? ril::CopyArray(src, static_cast<size_t>(count)) : nullptr;
}

// Either form of the signal criteria as the newer one. The older form has
// no switch (criteria given are on) and no measurement (`measurement`, the
// one held, stays).
bool ReadSignalCriteria(int halVer, const char* data, unsigned int datalen, int measurement,
                        RIL_SignalStrengthReportingCriteria_V1_5* out) {
  // From here on both layouts look the same to encode, which handles only the newer structure. The
  // choice rests on the version alone, not on datalen.
  if (halVer > HAL_VERSION_1_4) return ReadPayload(kSignalTag, data, datalen, out);
  RIL_SignalStrengthReportingCriteria in;
  if (!ReadPayload(kSignalTag, data, datalen, &in)) return false;
  out->accessNetwork = in.accessNetwork;
  out->signalMeasurement = measurement;
  out->hysteresisMs = in.hysteresisMs;
  out->hysteresisDb = in.hysteresisDb;
  out->thresholdsLength = in.thresholdsLength;
  // Still the caller's pointer, not a copy; encode passes it through CopyThresholds before storing
  // anything.
  out->thresholds = in.thresholds;
  out->isEnabled = 1;
  return true;
}

// Thresholds rise by at least the hysteresis from one to the next; the
// difference of two ints needs 64 bits.
bool ThresholdsValid(const int* thresholds, size_t count, int hysteresisDb) {
  // With fewer than two values there is no pair to compare, so the hysteresis is not looked at
  // either: a single threshold passes even with a negative one.
  if (thresholds == nullptr || count < 2) return true;
  if (hysteresisDb < 0) return false;
  for (size_t i = 1; i < count; ++i) {
    if (thresholds[i] < thresholds[i - 1]) return false;
    // With a hysteresis of 2, the list -110, -108, -105 passes with gaps of 2 and 3; with a
    // hysteresis of 3 it fails at the first gap. With a hysteresis of 0, equal neighbours pass.
    if (static_cast<int64_t>(thresholds[i]) - thresholds[i - 1] < hysteresisDb) return false;
  }
  return true;
}

}  // namespace

// ---- NetworkScanReqData

NetworkScanReqData::NetworkScanReqData(int reqWord, void* token, ReqType type)
    : RequestData(reqWord, token, type),
      noExtraParams(1),
      type(-1),
      interval(0),
      specifiers_length(0),
      specifiers(),
      maxSearchTime(0),
      incrementalResults(0),
      incrementalResultsPeriodicity(0),
      mccMncs_length(0),
      mccMncs(nullptr) {}

// Delegating to the main constructor first gives the extras their empty values, so the object
// holds a null operator list of its own and never shares the source's pointer, which both
// destructors would otherwise free.
NetworkScanReqData::NetworkScanReqData(const NetworkScanReqData& other)
    : NetworkScanReqData(other.GetRequestWord(), other.m_pToken, other.m_eType) {
  // A copy is always a basic scan request; Clone takes the extras as well.
  RequestData::operator=(other);
  type = other.type;
  interval = other.interval;
  // Takes the source's count through the clamp again, since the members are public and the count
  // may have been changed since encode.
  specifiers_length = CopySpecifiers(specifiers, other.specifiers, other.specifiers_length);
}

// Releases the texts by the held count before the array, which is why mccMncs and mccMncs_length
// must always be changed together.
NetworkScanReqData::~NetworkScanReqData() {
  FreeMccMncs(mccMncs, mccMncs_length);
  mccMncs = nullptr;
  mccMncs_length = 0;
}

// Does the part of Clone that can fail. The list is copied before any member changes, so a false
// return leaves this object as the copy constructor made it.
bool NetworkScanReqData::TakeExtras(int searchTime, uint8_t incremental, int periodicity, int count,
                                    char* const* list) {
  char** copy = nullptr;
  int copied = 0;
  if (!CopyMccMncs(count, list, &copy, &copied)) return false;
  maxSearchTime = searchTime;
  incrementalResults = incremental != 0 ? 1 : 0;
  incrementalResultsPeriodicity = periodicity;
  // The operator list has no part in this flag: a request with two numerics but no search time or
  // incremental setting still has noExtraParams at 1.
  noExtraParams = searchTime != 0 || incremental != 0 || periodicity != 0 ? 0 : 1;
  FreeMccMncs(mccMncs, mccMncs_length);
  mccMncs = copy;
  mccMncs_length = copied;
  return true;
}

void NetworkScanReqData::Swap(NetworkScanReqData& other) {
  std::swap(noExtraParams, other.noExtraParams);
  std::swap(type, other.type);
  std::swap(interval, other.interval);
  std::swap(specifiers_length, other.specifiers_length);
  std::swap(specifiers, other.specifiers);
  std::swap(maxSearchTime, other.maxSearchTime);
  std::swap(incrementalResults, other.incrementalResults);
  std::swap(incrementalResultsPeriodicity, other.incrementalResultsPeriodicity);
  std::swap(mccMncs_length, other.mccMncs_length);
  std::swap(mccMncs, other.mccMncs);
}

// Picks the payload layout by HAL version. The 1.5 form goes on to the typed overload, while other
// versions are converted here into the 1.5 specifier layout that the object stores for both.
int NetworkScanReqData::encode(char* data, unsigned int datalen) {
  if (data == nullptr || datalen == 0) return -1;
  if (mHalVer == HAL_VERSION_1_5) {
    if (datalen < sizeof(RIL_NetworkScanRequest_V1_5)) {
      LogShortPayload(kScanTag, __func__, datalen, sizeof(RIL_NetworkScanRequest_V1_5));
      return -1;
    }
    // The caller's structure where it lies, when it is aligned for one.
    if (reinterpret_cast<uintptr_t>(data) % alignof(RIL_NetworkScanRequest_V1_5) == 0) {
      return encode(reinterpret_cast<RIL_NetworkScanRequest_V1_5*>(data));
    }
    // A misaligned payload is copied to a local first, because using it through a pointer of the
    // structure's type would be undefined. The operator list pointer inside still leads to the
    // caller's memory, which the call below reads before returning.
    RIL_NetworkScanRequest_V1_5 in;
    memcpy(&in, data, sizeof(in));
    return encode(&in);
  }

  // The older request without its extras is a whole request too.
  const size_t basic = offsetof(RIL_NetworkScanRequest, maxSearchTime);
  // The smallest accepted payload ends just before maxSearchTime, so it carries the type, the
  // interval and the specifiers.
  if (datalen < basic) {
    LogShortPayload(kScanTag, __func__, datalen, basic);
    return -1;
  }
  // The zeroed local gives defined values to whatever a short payload does not reach. A length
  // between the basic part and the full structure copies some extras bytes too, but the flag below
  // keeps them from being used.
  RIL_NetworkScanRequest in;
  memset(&in, 0, sizeof(in));
  memcpy(&in, data, datalen < sizeof(in) ? datalen : sizeof(in));
  // The operator list is the only part that can be refused: it is copied
  // before anything held changes.
  const bool extras = datalen >= sizeof(in);
  char** list = nullptr;
  int count = 0;
  // When the extras are absent the list stays null with count 0, and the assignments at the end
  // then drop any operator list held from an earlier encode.
  if (extras && !CopyMccMncs(in.mccMncs_length, in.mccMncs, &list, &count)) return -1;
  type = in.type;
  interval = in.interval;
  specifiers_length = ClampCount(in.specifiers_length, RIL_MAX_RADIO_ACCESS_SPECIFIERS);
  // Clears entries left from an earlier encode, so those past the new count read as zero and the
  // conversion below starts from zeroed elements.
  memset(specifiers, 0, sizeof(specifiers));
  for (int i = 0; i < specifiers_length; ++i) {
    RadioConvUtils::convertRadioAccessSpecifiers(specifiers[i], in.specifiers[i]);
  }
  maxSearchTime = extras ? in.maxSearchTime : 0;
  incrementalResults = extras && in.incrementalResults != 0 ? 1 : 0;
  incrementalResultsPeriodicity = extras ? in.incrementalResultsPeriodicity : 0;
  // Worked out from the values just stored, so a basic payload always sets it back to 1 even if an
  // earlier encode had set it to 0.
  noExtraParams = maxSearchTime != 0 || (extras && in.incrementalResults != 0) ||
                          incrementalResultsPeriodicity != 0
                      ? 0
                      : 1;
  // The old list is freed using the old count, so this has to come before the new count is stored.
  FreeMccMncs(mccMncs, mccMncs_length);
  mccMncs = list;
  mccMncs_length = count;
  return 0;
}

// Takes the request through a typed pointer, which must refer to a whole, aligned structure as no
// length is checked here. The operator list is copied first because it is the only step that can
// fail; after it, too many specifiers are cut to the array size and the request goes on.
int NetworkScanReqData::encode(RIL_NetworkScanRequest_V1_5* request) {
  if (request == nullptr) return -1;
  char** list = nullptr;
  int count = 0;
  if (!CopyMccMncs(request->mccMncs_length, request->mccMncs, &list, &count)) return -1;
  type = request->type;
  interval = request->interval;
  specifiers_length = CopySpecifiers(specifiers, request->specifiers, request->specifiers_length);
  maxSearchTime = request->maxSearchTime;
  incrementalResults = request->incrementalResults != 0 ? 1 : 0;
  incrementalResultsPeriodicity = request->incrementalResultsPeriodicity;
  noExtraParams = request->maxSearchTime != 0 || request->incrementalResults != 0 ||
                          request->incrementalResultsPeriodicity != 0
                      ? 0
                      : 1;
  FreeMccMncs(mccMncs, mccMncs_length);
  mccMncs = list;
  mccMncs_length = count;
  return 0;
}

// Builds the clone in two steps, the basic request through the copy constructor and then the
// extras through TakeExtras. The result is a new object for the caller to delete, or null when the
// object itself cannot be allocated.
RequestData* NetworkScanReqData::Clone() const {
  NetworkScanReqData* copy = new (std::nothrow) NetworkScanReqData(*this);
  if (copy == nullptr) return nullptr;
  // Only an operator list that cannot be had is left behind.
  if (!copy->TakeExtras(maxSearchTime, incrementalResults, incrementalResultsPeriodicity,
                        mccMncs_length, mccMncs)) {
    RIL_LOGC(RIL_LOG_CAT_NETWORK, RIL_LOG_WARNING, "[%s] %s: operator list not copied", kScanTag,
             __func__);
    // TakeExtras changes nothing when it fails, so the plain values are set here and the clone
    // differs from the source only in having no operator numerics.
    copy->maxSearchTime = maxSearchTime;
    copy->incrementalResults = incrementalResults;
    copy->incrementalResultsPeriodicity = incrementalResultsPeriodicity;
  }
  // Overrides the value TakeExtras derived, so the clone carries the flag exactly as held, even if
  // a caller has set the public member directly.
  copy->noExtraParams = noExtraParams;
  return copy;
}

// ---- SignalStrengthReportingCriteria

SignalStrengthReportingCriteria::SignalStrengthReportingCriteria(int reqWord, void* token,
                                                                 ReqType type)
    : RequestData(reqWord, token, type),
      hysteresisMs(0),
      hysteresisDb(0),
      thresholdsLength(0),
      thresholds(nullptr),
      accessNetwork(0),
      signalMeasurement(0),
      isEnabled(0) {}

// The length starts at 0 and is raised only once the array copy exists. If the copy cannot be had,
// the object is left with no thresholds instead of a length with a null pointer behind it.
SignalStrengthReportingCriteria::SignalStrengthReportingCriteria(
    const SignalStrengthReportingCriteria& other)
    : RequestData(other),
      hysteresisMs(other.hysteresisMs),
      hysteresisDb(other.hysteresisDb),
      thresholdsLength(0),
      thresholds(CopyHeldInts(other.thresholds, other.thresholdsLength)),
      accessNetwork(other.accessNetwork),
      signalMeasurement(other.signalMeasurement),
      isEnabled(other.isEnabled) {
  if (thresholds != nullptr) thresholdsLength = other.thresholdsLength;
}

SignalStrengthReportingCriteria::~SignalStrengthReportingCriteria() {
  ril::ReleaseArray(thresholds);
}

// Brings either layout into the newer form, copies the thresholds, then stores. The list is
// replaced, not extended: a payload with a null array or a count below 1 clears the thresholds
// held before.
int SignalStrengthReportingCriteria::encode(char* data, unsigned int datalen) {
  if (data == nullptr || datalen == 0) return -1;
  RIL_SignalStrengthReportingCriteria_V1_5 in;
  // The held measurement is passed in so that an older payload, which has none, writes the same
  // value back below.
  if (!ReadSignalCriteria(mHalVer, data, datalen, signalMeasurement, &in)) return -1;
  int* copy = nullptr;
  int copied = 0;
  if (!CopyThresholds(in.thresholds, in.thresholdsLength, &copy, &copied)) {
    RIL_LOGC(RIL_LOG_CAT_NETWORK, RIL_LOG_ERROR, "[%s] %s: thresholdsLength %d not taken",
             kSignalTag, __func__, in.thresholdsLength);
    return -1;
  }
  // Both steps that can fail are behind this point, so the members change together or not at all.
  ril::ReplaceArray(thresholds, copy);
  thresholdsLength = copied;
  hysteresisMs = in.hysteresisMs;
  hysteresisDb = in.hysteresisDb;
  accessNetwork = in.accessNetwork;
  signalMeasurement = in.signalMeasurement;
  isEnabled = in.isEnabled != 0 ? 1 : 0;
  return 0;
}

RequestData* SignalStrengthReportingCriteria::Clone() const {
  return new (std::nothrow) SignalStrengthReportingCriteria(*this);
}

// Encode stores thresholds without judging their order, so this check is a separate step for the
// caller. A negative length counts as 0, since converting it directly to size_t would give a huge
// count.
bool SignalStrengthReportingCriteria::isValidArguement() const {
  const size_t count = thresholdsLength > 0 ? static_cast<size_t>(thresholdsLength) : 0;
  return ThresholdsValid(thresholds, count, hysteresisDb);
}

// ---- SignalStrengthReportingCriteria_V2_0

SignalStrengthReportingCriteria_V2_0::SignalStrengthReportingCriteria_V2_0(int reqWord, void* token,
                                                                           ReqType type)
    : RequestData(reqWord, token, type) {}

SignalStrengthReportingCriteria_V2_0::SignalStrengthReportingCriteria_V2_0(
    const SignalStrengthReportingCriteria_V2_0& other) = default;

SignalStrengthReportingCriteria_V2_0::~SignalStrengthReportingCriteria_V2_0() = default;

// Adds to the list instead of replacing it: payloads of two and then three elements leave five. To
// start a new list, use a new object or clear the vector first.
int SignalStrengthReportingCriteria_V2_0::encode(char* data, unsigned int datalen) {
  if (data == nullptr || datalen == 0) return -1;
  // Whole elements only. With fewer bytes than one element the count is 0, and the call returns
  // success with the list unchanged.
  const size_t count = datalen / sizeof(RIL_SignalThresholdInfo);
  if (count == 0) return 0;
  // The caller's elements are objects of its own, vectors included.
  const RIL_SignalThresholdInfo* in = reinterpret_cast<const RIL_SignalThresholdInfo*>(data);
  // The longer list is built aside and swapped in at the end, so if an allocation throws while
  // elements are copied, the held list is still complete. Each element's own threshold vector is
  // copied along with it.
  std::vector<RIL_SignalThresholdInfo> grown(signalThresholdInfos);
  grown.insert(grown.end(), in, in + count);
  signalThresholdInfos.swap(grown);
  return 0;
}

RequestData* SignalStrengthReportingCriteria_V2_0::Clone() const {
  return new SignalStrengthReportingCriteria_V2_0(*this);
}

// Each element is checked against its own hysteresis and stops the loop on the first failure. An
// empty list is valid.
bool SignalStrengthReportingCriteria_V2_0::isValidArguements() const {
  for (const RIL_SignalThresholdInfo& info : signalThresholdInfos) {
    if (!ThresholdsValid(info.thresholds.data(), info.thresholds.size(), info.hysteresisDb)) {
      return false;
    }
  }
  return true;
}

int SignalStrengthReportingCriteria_V2_0::GetSignalThresholdInfoNum() {
  return static_cast<int>(signalThresholdInfos.size());
}

// The pointer leads into the vector, so it stays usable only until the list next changes; an
// encode that appends elements moves the list to new storage.
const SignalStrengthReportingCriteria_V2_0::RIL_SignalThresholdInfo*
SignalStrengthReportingCriteria_V2_0::at(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= signalThresholdInfos.size()) return nullptr;
  return &signalThresholdInfos[static_cast<size_t>(index)];
}

// ---- LinkCapacityReportingCriteria

LinkCapacityReportingCriteria::LinkCapacityReportingCriteria(int reqWord, void* token, ReqType type)
    : RequestData(reqWord, token, type),
      hysteresisMs(0),
      hysteresisDlKbps(0),
      hysteresisUlKbps(0),
      thresholdsDownlinkKbpsLength(0),
      thresholdsDownlinkKbps(nullptr),
      thresholdsUplinkKbpsLength(0),
      thresholdsUplinkKbps(nullptr),
      accessNetwork(0) {}

// The two lists are copied independently, each with its own length raised below only if its copy
// exists. One that cannot be had is left empty without affecting the other.
LinkCapacityReportingCriteria::LinkCapacityReportingCriteria(
    const LinkCapacityReportingCriteria& other)
    : RequestData(other),
      hysteresisMs(other.hysteresisMs),
      hysteresisDlKbps(other.hysteresisDlKbps),
      hysteresisUlKbps(other.hysteresisUlKbps),
      thresholdsDownlinkKbpsLength(0),
      thresholdsDownlinkKbps(
          CopyHeldInts(other.thresholdsDownlinkKbps, other.thresholdsDownlinkKbpsLength)),
      thresholdsUplinkKbpsLength(0),
      thresholdsUplinkKbps(
          CopyHeldInts(other.thresholdsUplinkKbps, other.thresholdsUplinkKbpsLength)),
      accessNetwork(other.accessNetwork) {
  if (thresholdsDownlinkKbps != nullptr) {
    thresholdsDownlinkKbpsLength = other.thresholdsDownlinkKbpsLength;
  }
  if (thresholdsUplinkKbps != nullptr)
    thresholdsUplinkKbpsLength = other.thresholdsUplinkKbpsLength;
}

LinkCapacityReportingCriteria::~LinkCapacityReportingCriteria() {
  ril::ReleaseArray(thresholdsDownlinkKbps);
  ril::ReleaseArray(thresholdsUplinkKbps);
}

// Both threshold lists have to be accepted before any member changes, so a bad uplink list also
// keeps the new downlink list out. Either list may be absent, which clears the one held.
int LinkCapacityReportingCriteria::encode(char* data, unsigned int datalen) {
  if (data == nullptr || datalen == 0) return -1;
  RIL_LinkCapacityReportingCriteria in;
  if (!ReadPayload(kLinkTag, data, datalen, &in)) return -1;
  int* down = nullptr;
  int downCount = 0;
  int* up = nullptr;
  int upCount = 0;
  if (!CopyThresholds(in.thresholdsDownlinkKbps, in.thresholdsDownlinkKbpsLength, &down,
                      &downCount) ||
      !CopyThresholds(in.thresholdsUplinkKbps, in.thresholdsUplinkKbpsLength, &up, &upCount)) {
    RIL_LOGC(RIL_LOG_CAT_NETWORK, RIL_LOG_ERROR,
             "[%s] %s: thresholds not taken (downlink %d, uplink %d)", kLinkTag, __func__,
             in.thresholdsDownlinkKbpsLength, in.thresholdsUplinkKbpsLength);
    // If the uplink copy failed, the downlink copy already exists and is released here. If the
    // downlink copy failed, the uplink was never tried and this deletes a null pointer, which does
    // nothing.
    delete[] down;
    return -1;
  }
  hysteresisMs = in.hysteresisMs;
  hysteresisDlKbps = in.hysteresisDlKbps;
  hysteresisUlKbps = in.hysteresisUlKbps;
  ril::ReplaceArray(thresholdsDownlinkKbps, down);
  thresholdsDownlinkKbpsLength = downCount;
  ril::ReplaceArray(thresholdsUplinkKbps, up);
  thresholdsUplinkKbpsLength = upCount;
  accessNetwork = in.accessNetwork;
  return 0;
}

RequestData* LinkCapacityReportingCriteria::Clone() const {
  return new (std::nothrow) LinkCapacityReportingCriteria(*this);
}

// ---- UiccSubscription

UiccSubscription::UiccSubscription(int reqWord, void* token, ReqType type)
    : RequestData(reqWord, token, type),
      slot(-1),
      appIndex(-1),
      subscriptionType(-1),
      activationStatus(-1) {}

// Leaves the request word, token and type of the target alone, so assigning carries a
// subscription's values from one request to another without changing which request it is.
UiccSubscription& UiccSubscription::operator=(const UiccSubscription& other) {
  if (this != &other) {
    slot = other.slot;
    appIndex = other.appIndex;
    subscriptionType = other.subscriptionType;
    activationStatus = other.activationStatus;
  }
  return *this;
}

int UiccSubscription::encode(char* data, unsigned int datalen) {
  RIL_SelectUiccSub in;
  // The length must match exactly, so a longer payload is refused here, unlike in the encodes that
  // only need at least the structure's size.
  if (data == nullptr || datalen != sizeof(in)) {
    RIL_LOGC(RIL_LOG_CAT_SMS, RIL_LOG_ERROR, "%s : Parameter is invalid.", "encode");
    return -1;
  }
  memcpy(&in, data, sizeof(in));
  slot = in.slot;
  appIndex = in.app_index;
  subscriptionType = in.sub_type;
  activationStatus = in.act_status;
  RIL_LOGC(RIL_LOG_CAT_SMS, RIL_LOG_VERBOSE,
           "UiccSubscription::%s() Slot(%d), AppIndex(%d), SubscriptionType(%d), "
           "ActivationStatus(%d)",
           "encode", slot, appIndex, subscriptionType, activationStatus);
  return 0;
}

// The header values go in through the constructor because the assignment below copies only the
// four subscription members.
RequestData* UiccSubscription::Clone() const {
  UiccSubscription* copy = new UiccSubscription(GetRequestWord(), m_pToken, m_eType);
  *copy = *this;
  return copy;
}

// ---- NetRCData

NetRCData::NetRCData(int reqWord, void* token, ReqType type)
    : RequestData(reqWord, token, type),
      version(-1),
      session(-1),
      phase(-1),
      rat(-1),
      logicalModemUuid(),
      status(-1) {}

NetRCData::NetRCData(const NetRCData& other) = default;

// The structure is read into a local first, so a short payload is refused before any member is
// touched.
int NetRCData::encode(char* data, unsigned int datalen) {
  if (data == nullptr || datalen == 0) return -1;
  RIL_RadioCapability in;
  if (!ReadPayload(kNetRcTag, data, datalen, &in)) return -1;
  version = in.version;
  session = in.session;
  phase = in.phase;
  rat = in.rat;
  // Readers take the UUID for text: it ends inside its array.
  memcpy(logicalModemUuid, in.logicalModemUuid, sizeof(logicalModemUuid));
  // A UUID that fills the whole array loses its last character to the terminator; a shorter,
  // terminated one is unchanged.
  logicalModemUuid[sizeof(logicalModemUuid) - 1] = '\0';
  status = in.status;
  RIL_LOGC(RIL_LOG_CAT_NETWORK, RIL_LOG_VERBOSE, "NetRCData::%s() RAT(%d)", "encode", rat);
  return 0;
}

RequestData* NetRCData::Clone() const { return new NetRCData(*this); }

// ---- SystemSelectionChannelsReqData

SystemSelectionChannelsReqData::SystemSelectionChannelsReqData(int reqWord, void* token,
                                                               ReqType type)
    : RequestData(reqWord, token, type), specifyChannels(0), specifiers_length(0), specifiers() {}

// The specifiers array is not in the initializer list; CopySpecifiers writes all of it, the copied
// part and the zeroed tail.
SystemSelectionChannelsReqData::SystemSelectionChannelsReqData(
    const SystemSelectionChannelsReqData& other)
    : RequestData(other), specifyChannels(other.specifyChannels), specifiers_length(0) {
  specifiers_length = CopySpecifiers(specifiers, other.specifiers, other.specifiers_length);
}

int SystemSelectionChannelsReqData::encode(char* data, unsigned int datalen) {
  if (data == nullptr || datalen == 0) return -1;
  // Checked before the payload is read, since the only layout known here is the 1.5 one and an
  // older caller's bytes would be misread as it.
  if (mHalVer < HAL_VERSION_1_5) return -1;
  RIL_SystemSelectionChannels_V1_5 in;
  if (!ReadPayload(kChannelsTag, data, datalen, &in)) return -1;
  specifyChannels = in.specifyChannels != 0 ? 1 : 0;
  // A count above the array size is cut, not refused, so the request succeeds with the leading
  // specifiers only.
  specifiers_length = CopySpecifiers(specifiers, in.specifiers, in.specifiers_length);
  return 0;
}

RequestData* SystemSelectionChannelsReqData::Clone() const {
  return new SystemSelectionChannelsReqData(*this);
}

// ---- EmergencyNetworkScanTriggerData

EmergencyNetworkScanTriggerData::EmergencyNetworkScanTriggerData(int reqWord, void* token,
                                                                 ReqType type)
    : RequestData(reqWord, token, type), scanType(-1) {}

EmergencyNetworkScanTriggerData::EmergencyNetworkScanTriggerData(
    const EmergencyNetworkScanTriggerData& other) = default;

EmergencyNetworkScanTriggerData::~EmergencyNetworkScanTriggerData() = default;

// The payload is a live C++ object in the caller's memory, not a flat byte image, because it
// contains a vector. It has to be a constructed object of exactly this type, and it must stay
// alive until the call returns.
int EmergencyNetworkScanTriggerData::encode(char* data, unsigned int datalen) {
  RIL_LOGC(RIL_LOG_CAT_NETWORK, RIL_LOG_INFO,
           "EmergencyNetworkScanTriggerData::encode() m_nReq=%d mHalVer=0x%x", m_nReq, mHalVer);
  if (data == nullptr) {
    RIL_LOGC(RIL_LOG_CAT_NETWORK, RIL_LOG_INFO, "Unexpected: data is null");
    return -1;
  }
  // The size comparison is the only check on the payload's layout before its vector is used, so
  // both sides must be built with the same structure and vector type.
  if (datalen != sizeof(RIL_EmergencyNetworkScanTrigger)) {
    RIL_LOGC(RIL_LOG_CAT_NETWORK, RIL_LOG_INFO, "Unexpected: incorrect data length");
    return -1;
  }
  // The caller's structure is an object of its own, vector included.
  const RIL_EmergencyNetworkScanTrigger& in =
      *reinterpret_cast<const RIL_EmergencyNetworkScanTrigger*>(data);
  // With eight networks in the caller's list the first six are kept, in order; with four, all four
  // are. An empty list is accepted and clears the one held.
  const size_t count = in.accessNetwork.size() < static_cast<size_t>(kMaxAccessNetworks)
                           ? in.accessNetwork.size()
                           : static_cast<size_t>(kMaxAccessNetworks);
  // Built in a local and then swapped in, so an allocation that throws leaves both the held
  // networks and the scan type as they were.
  std::vector<int> networks(in.accessNetwork.begin(),
                            in.accessNetwork.begin() + static_cast<ptrdiff_t>(count));
  accessNetworks.swap(networks);
  scanType = in.scanType;
  return 0;
}

RequestData* EmergencyNetworkScanTriggerData::Clone() const {
  return new EmergencyNetworkScanTriggerData(*this);
}

// ---- PhysicalChannelConfigsData

PhysicalChannelConfigsData::PhysicalChannelConfigsData()
    : status(0),
      cellBandwidthDownlink(0),
      rat(0),
      rfInfoType(0),
      frequencyRange(0),
      downlinkChannelNumber(0),
      contextIdsLength(0),
      contextIds(nullptr),
      physicalCellId(0),
      uplinkInfo() {}

// Gives the copy its own context id array, since both destructors release what they hold. If that
// array cannot be had, the copy has no context ids and a length of 0, while the other values are
// still taken.
PhysicalChannelConfigsData::PhysicalChannelConfigsData(const PhysicalChannelConfigsData& other)
    : status(other.status),
      cellBandwidthDownlink(other.cellBandwidthDownlink),
      rat(other.rat),
      rfInfoType(other.rfInfoType),
      frequencyRange(other.frequencyRange),
      downlinkChannelNumber(other.downlinkChannelNumber),
      contextIdsLength(0),
      contextIds(CopyHeldInts(other.contextIds, other.contextIdsLength)),
      physicalCellId(other.physicalCellId),
      uplinkInfo() {
  if (contextIds != nullptr) contextIdsLength = other.contextIdsLength;
  memcpy(uplinkInfo, other.uplinkInfo, sizeof(uplinkInfo));
}

PhysicalChannelConfigsData& PhysicalChannelConfigsData::operator=(
    const PhysicalChannelConfigsData& other) {
  if (this != &other) {
    // The old array moves into the local copy through the swaps and is released when that goes out
    // of scope. If the ids could not be copied, this object ends up with none instead of keeping
    // its old ones.
    PhysicalChannelConfigsData copy(other);
    std::swap(status, copy.status);
    std::swap(cellBandwidthDownlink, copy.cellBandwidthDownlink);
    std::swap(rat, copy.rat);
    std::swap(rfInfoType, copy.rfInfoType);
    std::swap(frequencyRange, copy.frequencyRange);
    std::swap(downlinkChannelNumber, copy.downlinkChannelNumber);
    std::swap(contextIdsLength, copy.contextIdsLength);
    std::swap(contextIds, copy.contextIds);
    std::swap(physicalCellId, copy.physicalCellId);
    std::swap(uplinkInfo, copy.uplinkInfo);
  }
  return *this;
}

PhysicalChannelConfigsData::~PhysicalChannelConfigsData() { ril::ReleaseArray(contextIds); }

// Sets only the two members and does not revise rfInfoType, so after a change of radio technology
// setDownLinkInfo has to be called again for the two to agree.
void PhysicalChannelConfigsData::setCurrentStatusRat(int newStatus, int newRat) {
  status = newStatus;
  rat = newRat;
}

void PhysicalChannelConfigsData::setDownLinkInfo(int channelNumber, int bandwidth,
                                                 int newFrequencyRange, int newPhysicalCellId) {
  downlinkChannelNumber = channelNumber;
  cellBandwidthDownlink = bandwidth;
  physicalCellId = newPhysicalCellId;
  // Decided by the rat held now. With rat 20 and a range of 3, frequencyRange becomes 3 and
  // rfInfoType 1; with another rat, rfInfoType becomes 2 and frequencyRange keeps its earlier
  // value, so rfInfoType tells a reader which one applies. The channel number is stored in both
  // cases.
  if (rat == RAT_NR) {
    frequencyRange = newFrequencyRange;
    rfInfoType = RF_INFO_FREQUENCY_RANGE;
  } else {
    rfInfoType = RF_INFO_CHANNEL_NUMBER;
  }
}

void PhysicalChannelConfigsData::setUplinkInfo(int a, int b, int c) {
  uplinkInfo[0] = a;
  uplinkInfo[1] = b;
  uplinkInfo[2] = c;
}

// Replaces the held ids. The count must not exceed what ids points at, since that many values are
// read; with four ids held, passing the held array and a count of 2 shortens it to the first two.
void PhysicalChannelConfigsData::setContextIds(int count, int* ids) {
  // Copied before the held array goes: ids may be that array.
  int* copy = nullptr;
  if (count >= 1 && ids != nullptr) {
    copy = ril::CopyArray(ids, static_cast<size_t>(count));
    // Returning before the replacement keeps the old array and its length together when memory
    // runs out.
    if (copy == nullptr) return;
  }
  ril::ReplaceArray(contextIds, copy);
  // The length follows the pointer, so a positive count given with a null array is stored as 0.
  contextIdsLength = copy != nullptr ? count : 0;
}
