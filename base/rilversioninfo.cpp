/*
 * Composes the version banner in a shared static buffer from fixed texts and, on request, a build
 * time that is worked out once and then kept.
 */
#include "rilversioninfo.h"

#include <cstdio>
#include <cstring>

namespace {

const char kProductName[] = "Tarvik Omnel Vendor RIL Vorn";
const char kVersion[] = "2.3";

// __DATE__ is "Mmm dd yyyy" with a blank-padded day; __TIME__ is "hh:mm:ss".
struct BuildTime {
  char text[32];
  BuildTime() {
    static const char kMonths[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const char* date = __DATE__;
    int month = 1;
    for (int m = 0; m < 12; m++) {
      if (strncmp(date, kMonths + 3 * m, 3) == 0) month = m + 1;
    }
    // The blank of a one-digit day counts as 0: " 5" gives 0 * 10 + 5 = 5, "17" gives 1 * 10 + 7 =
    // 17.
    int day = (date[4] == ' ' ? 0 : date[4] - '0') * 10 + (date[5] - '0');
    snprintf(text, sizeof(text), "%.4s-%02d-%02d %.8s", date + 7, month, day, __TIME__);
  }
};

}  // namespace

char RILVersionInfo::mVersion[128] = {};

const char* RILVersionInfo::getBuildTime() {
  // Constructed on the first call only, so the returned pointer keeps showing the same text.
  static const BuildTime buildTime;
  return buildTime.text;
}

const char* RILVersionInfo::getString(bool withBuildTime) {
  memset(mVersion, 0, sizeof(mVersion));
  if (withBuildTime) {
    snprintf(mVersion, sizeof(mVersion), "%s V%s Build %s", kProductName, kVersion, getBuildTime());
  } else {
    snprintf(mVersion, sizeof(mVersion), "%s V%s", kProductName, kVersion);
  }
  return mVersion;
}
