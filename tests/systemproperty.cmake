# The build flags are computed while the library loads, so each build type
# needs a process of its own started with a seeded property file.
foreach(type userdebug user_capital)
  add_test(NAME systemproperty_test_${type}
           COMMAND systemproperty_test --gtest_filter=Build.FlagsSetAtLoad)
  set(expect ${type})
  if(type STREQUAL "user_capital")
    set(expect "User")
  endif()
  set_tests_properties(systemproperty_test_${type} PROPERTIES ENVIRONMENT
    "RILBASE_PROPERTIES=${CMAKE_CURRENT_SOURCE_DIR}/data/build_${type}.prop;RILBASE_EXPECT_BUILD_TYPE=${expect}")
endforeach()

