#include "rillog.h"

#include <HalDebug.h>
#include <log/log.h>

#include <climits>
#include <ctime>

#include "build.h"
#include "rillogcapture.h"
#include "rilversioninfo.h"
#include "systemproperty.h"
#include "textutils.h"

bool LOG_VDBG = SystemProperty::GetInt("persist.vendor.config.vdbg", 0) != 0;
time_t timer = time(nullptr);

bool CRilLog::m_bInitialized = false;
int CRilLog::m_logLevel = 0;
int CRilLog::m_PrintCategory = 0xffffff;
RilLogCapture* CRilLog::m_pRilLogCapture = nullptr;
std::mutex CRilLog::RilLogMutex;

int CRilEventLog::m_PrintEventCate = 0xffff;
char CRilEventLog::filestr[100] = {};

namespace {

const char kTag[] = "RIL";

// Written once by InitRilLog before other threads log, read without a lock.
bool sEnableLogcat = true;
bool sEnableLogCapture = false;

int AndroidPriority(int level) {
  switch (level) {
    case RIL_LOG_VERBOSE:
      return ANDROID_LOG_VERBOSE;
    case RIL_LOG_INFO:
      return ANDROID_LOG_INFO;
    case RIL_LOG_WARNING:
      return ANDROID_LOG_WARN;
    case RIL_LOG_ERROR:
    case RIL_LOG_CRITICAL:
      return ANDROID_LOG_ERROR;
    default:
      return ANDROID_LOG_INFO;
  }
}

bool AnySinkOn() { return sEnableLogcat || sEnableLogCapture; }

}  // namespace

void CRilLog::InitRilLog() {
  __android_log_buf_print(LOG_ID_RADIO, ANDROID_LOG_DEBUG, kTag, "%s", "InitRilLog");

  int mask = SystemProperty::GetInt("persist.vendor.ril.log_mask", 1);
  sEnableLogcat = (mask & 0x1) != 0;
  sEnableLogCapture = (mask & 0x2) != 0;
  __android_log_buf_print(LOG_ID_RADIO, ANDROID_LOG_DEBUG, kTag,
                          "%s: sEnableLogcat=%d sEnableLogCapture=%d", "InitRilLog",
                          sEnableLogcat, sEnableLogCapture);

  m_logLevel = Build::IS_USER ? RIL_LOG_WARNING : RIL_LOG_VERBOSE;
  int configured = GetLogLevelByConfig();
  if (configured != 0) {
    m_logLevel = configured;
    __android_log_buf_print(LOG_ID_RADIO, ANDROID_LOG_DEBUG, kTag, "%s: Use log level by config",
                            "InitRilLog");
  }

  m_PrintCategory =
      SystemProperty::GetInt("persist.vendor.radio.log.categorymask", 0xffffff) & 0xffffff;

  // File capture only ever runs at the most verbose threshold.
  if (sEnableLogCapture && m_logLevel == RIL_LOG_VERBOSE && m_pRilLogCapture == nullptr) {
    RilLogCapture* capture = RilLogCapture::MakeInstance();
    if (capture == nullptr || capture->Start() < 0) {
      __android_log_buf_print(LOG_ID_RADIO, ANDROID_LOG_ERROR, kTag,
                              "%s: fail to make the thread for rilLogCapture", "InitRilLog");
      delete capture;
    } else {
      m_pRilLogCapture = capture;
    }
  }

  m_bInitialized = true;

  __android_log_buf_print(LOG_ID_RADIO, ANDROID_LOG_DEBUG, kTag, "%s: Log level is %d",
                          "InitRilLog", m_logLevel);
  __android_log_buf_print(LOG_ID_RADIO, ANDROID_LOG_DEBUG, kTag, "%s: Log Category is %d",
                          "InitRilLog", m_PrintCategory);
  __android_log_buf_print(LOG_ID_RADIO, ANDROID_LOG_DEBUG, kTag,
                          "%s: RIL library build time : %s", "InitRilLog",
                          RILVersionInfo::getBuildTime());
}

int CRilLog::GetLogLevelByConfig() {
  std::string value = SystemProperty::Get("persist.vendor.ril.debug_level", "");
  if (value.empty()) return 0;
  if (value == "0x6c65") return RIL_LOG_ERROR;
  if (value == "0x6d69") return RIL_LOG_INFO;
  if (value == "0x6876") return RIL_LOG_VERBOSE;
  return RIL_LOG_ERROR;
}

void CRilLog::Logv(int level, const char* text) {
  if (!AnySinkOn()) return;
  char* line = nullptr;
  TextUtils::DupString(&line, text, true);
  {
    std::lock_guard<std::mutex> lock(RilLogMutex);
    PrintLogLine(level, line);
  }
  delete[] line;
}

void CRilLog::Log(int category, int level, const char* text) {
  if (m_bInitialized && level >= m_logLevel && IsCategoryEnabled(category)) {
    Logv(level, text);
  }
}

void CRilLog::EmitFormatError(int level) { PrintLogLine(level, "Error during Log formatting."); }

void CRilLog::PrintLogLine(int level, const char* line) {
  if (line == nullptr) return;
  if (sEnableLogCapture && m_pRilLogCapture != nullptr) {
    m_pRilLogCapture->notifyNewRilLog(line);
  }
  if (level == RIL_LOG_CRITICAL) {
    HalDebug::getInstance()->debug(line, static_cast<kalril_haldebug_buffer_e>(1));
  } else if (level == RIL_LOG_ERROR) {
    HalDebug::getInstance()->debug(line, static_cast<kalril_haldebug_buffer_e>(0));
  }
  if (sEnableLogcat) {
    __android_log_buf_print(LOG_ID_RADIO, AndroidPriority(level), kTag, "%s", line);
  }
}

void CRilLog::BufferedLogFlush(int category, int level, char** lines) {
  if (lines == nullptr) return;
  if (m_bInitialized && level >= m_logLevel && IsCategoryEnabled(category) && AnySinkOn()) {
    std::lock_guard<std::mutex> lock(RilLogMutex);
    for (int i = 0; i < kBufferedLogSlots && lines[i] != nullptr; i++) {
      PrintLogLine(level, lines[i]);
    }
  }
  // The batch is ours from the moment of the call, emitted or not.
  for (int i = 0; i < kBufferedLogSlots; i++) delete[] lines[i];
  delete[] lines;
}

void CRilLog::DumpResetLog(const char* /*unused*/) {
  int count = SystemProperty::GetInt("vendor.ril.reset_count", 0);
  if (m_bInitialized && m_logLevel <= RIL_LOG_INFO) {
    Logv(RIL_LOG_INFO, "%s: RIL reset count : %d", "DumpResetLog", count);
  }
  // A malformed counter reads as INT_MAX; stay there instead of overflowing.
  SystemProperty::Set("vendor.ril.reset_count", count < INT_MAX ? count + 1 : count);
}

const char* CRilLog::GetParentLogPath() { return "/data/vendor/dump"; }

void CRilEventLog::InitRilEventLog() {}
