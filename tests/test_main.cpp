// Every test binary runs in a data root of its own, so binaries may run in
// parallel and nothing is written outside their temporary directory.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "test_util.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  test_util::TempDir root("rilbase-test");
  setenv("RILBASE_DATA_ROOT", root.path().c_str(), 1);
  int rc = RUN_ALL_TESTS();
  if (getenv("RILBASE_KEEP_DATA")) {
    fprintf(stderr, "data root kept: %s\n", root.release().c_str());
  }
  return rc;
}
