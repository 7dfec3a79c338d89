#pragma once

// The data root: the host directory that stands for "/data/vendor". The
// commands that only read under it check it first, because the platform
// layer makes the directory on the first path it maps, and a command that
// only reads makes nothing.

#include <string>

#include "cli.h"

namespace cli {

// The directory, as the platform layer names it: RILBASE_DATA_ROOT, else
// "rilbase-data" in the temporary directory.
std::string DataRoot();

// True when the data root is a directory; else says so, naming it, and
// answers false. Paths under it may be mapped (device_path) only after this.
bool CheckDataRoot(Invocation& inv);

}  // namespace cli
