#pragma once

namespace ril {

// The answer for an integer that is absent, unknown or not a number: the
// largest int, which no count, index, radio code or stored MCC and MNC
// reaches. The classes that answer it name it too (RequestData::kNoValue,
// TextUtils::kInvalidInt, NetworkUtils::kInvalid).
constexpr int kNoValue = 0x7fffffff;

}  // namespace ril
