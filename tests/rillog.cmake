# LOG_VDBG is fixed while the library loads.
add_test(NAME rillog_test_vdbg COMMAND rillog_test --gtest_filter=RilLogStatics.LoadTimeGlobals)
set_tests_properties(rillog_test_vdbg PROPERTIES ENVIRONMENT
  "RILBASE_PROPERTIES=${CMAKE_CURRENT_SOURCE_DIR}/data/vdbg.prop;RILBASE_EXPECT_VDBG=1")
