#pragma once

// The property limits of bionic's <sys/system_properties.h>, which the
// platform's <cutils/properties.h> includes; glibc has no such header.

#define PROP_VALUE_MAX 92  // value bytes including the terminator
#define PROP_NAME_MAX 32
