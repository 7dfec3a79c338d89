#include "rilversioninfo.h"

#include <cstdio>
#include <cstring>

namespace {

// The build passes the version and the build's date and time, the last two
// from SOURCE_DATE_EPOCH when it is set, so that two builds of one source
// give the same library. A build that passes none stamps the epoch.
#ifndef RILBASE_VERSION
#error "RILBASE_VERSION is set by the build"
#endif
#ifndef RILBASE_BUILD_DATE
#define RILBASE_BUILD_DATE "Jan  1 1970"
#endif
#ifndef RILBASE_BUILD_TIME
#define RILBASE_BUILD_TIME "00:00:00"
#endif

const char kProductName[] = "Tarvik Omnel Vendor RIL Vorn";
const char kVersion[] = RILBASE_VERSION;

// The date is "Mmm dd yyyy" with a blank-padded day, the time "hh:mm:ss",
// as the compiler's own date and time macros write them.
struct BuildTime {
  char text[32];
  BuildTime() {
    static const char kMonths[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const char* date = RILBASE_BUILD_DATE;
    int month = 1;
    for (int m = 0; m < 12; m++) {
      if (strncmp(date, kMonths + 3 * m, 3) == 0) month = m + 1;
    }
    int day = (date[4] == ' ' ? 0 : date[4] - '0') * 10 + (date[5] - '0');
    snprintf(text, sizeof(text), "%.4s-%02d-%02d %.8s", date + 7, month, day, RILBASE_BUILD_TIME);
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
