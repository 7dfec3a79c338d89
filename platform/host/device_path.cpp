// Host mapping of the device data partition.

#include "device_path.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

const char kVendorData[] = "/data/vendor";
const size_t kVendorDataLen = sizeof(kVendorData) - 1;

// mkdir -p: on the device "/data/vendor" always exists, so the host root must
// too before the library creates its directories one level at a time.
void MakeDirs(const std::string& dir) {
  for (size_t pos = 1; pos <= dir.size(); ++pos) {
    if (pos == dir.size() || dir[pos] == '/') {
      mkdir(dir.substr(0, pos).c_str(), 0775);
    }
  }
}

}  // namespace

std::string device_data_root() {
  const char* root = getenv("RILBASE_DATA_ROOT");
  std::string dir;
  if (root && *root) {
    dir = root;
  } else {
    const char* tmp = getenv("TMPDIR");
    dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/rilbase-data";
  }
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  MakeDirs(dir);
  return dir;
}

std::string device_path(const std::string& path) {
  if (path.compare(0, kVendorDataLen, kVendorData) != 0) return path;
  if (path.size() != kVendorDataLen && path[kVendorDataLen] != '/') return path;
  return device_data_root() + path.substr(kVendorDataLen);
}
