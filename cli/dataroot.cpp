/*
 * Works out which host directory stands for /data/vendor and checks that it is there, creating
 * nothing; a failed check goes to the Invocation's error stream with the path and the reason.
 */
#include "dataroot.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "json.h"

namespace cli {

std::string DataRoot() {
#ifdef __ANDROID__
  return "/data/vendor";
#else
  // The rule of the host platform layer (platform/host/device_path.cpp).
  const char* root = getenv("RILBASE_DATA_ROOT");
  std::string dir;
  // A variable that is set but empty counts as unset.
  if (root != nullptr && *root != '\0') {
    dir = root;
  } else {
    const char* tmp = getenv("TMPDIR");
    dir = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/rilbase-data";
  }
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
#endif
}

bool CheckDataRoot(Invocation& inv) {
  const std::string root = DataRoot();
  struct stat st;
  const bool exists = stat(root.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) return true;
  // errno is still stat's here: nothing that could change it runs in between.
  const std::string why = exists ? "not a directory" : strerror(errno);
  std::string name;
  AppendEscapedText(&name, root);
  inv.Error("no data root " + name + " (" + why +
            "): --data-root names the directory that stands for /data/vendor");
  return false;
}

}  // namespace cli
