#pragma once

// Host stand-in for liblog's <log/log.h>, which gathers the headers below.

#include <android/log.h>
#include <log/log_id.h>
