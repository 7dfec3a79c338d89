#pragma once

#include <string>

// Every path on the device's data partition goes through here. On the device
// it is the path itself; host builds move "/data/vendor" and everything below
// it into the directory named by RILBASE_DATA_ROOT, so that tests and
// examples never write outside their own directories.
std::string device_path(const std::string& path);

// The directory that stands for "/data/vendor" on this build.
std::string device_data_root();
