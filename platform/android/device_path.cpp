/*
 * Hands paths back unchanged, because on the device they are already real.
 */
#include "device_path.h"

std::string device_path(const std::string& path) { return path; }

std::string device_data_root() { return "/data/vendor"; }
