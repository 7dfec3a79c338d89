# The wipes of the PIN2 and the facility password once more, with the
# library compiled into the test at -O2 with link-time optimisation, as a
# vendor build may link it. There the wipe is inlined into the destructors,
# and GCC drops a plain memset of a member as a dead store (the object's
# lifetime ends right after it): only a wipe the optimiser must keep passes.
# GCC on the host only; AddressSanitizer stays, UBSan goes, because its
# checks read the object and keep the store alive.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT CMAKE_CROSSCOMPILING AND NOT RILBASE_TSAN)
  get_target_property(wipe_library_sources rilbase_objects SOURCES)
  get_target_property(wipe_platform_sources rilbase_platform SOURCES)
  get_target_property(wipe_platform_dir rilbase_platform SOURCE_DIR)
  list(TRANSFORM wipe_platform_sources PREPEND ${wipe_platform_dir}/)
  add_executable(simdata_secrets_lto_test simdata_secrets_test.cpp test_main.cpp
                 ${wipe_library_sources} ${wipe_platform_sources})
  add_dependencies(simdata_secrets_lto_test rilbase_ts25_data)
  target_include_directories(simdata_secrets_lto_test PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/include ${PROJECT_SOURCE_DIR}/base
    $<TARGET_PROPERTY:rilbase_platform,INTERFACE_INCLUDE_DIRECTORIES>)
  target_link_libraries(simdata_secrets_lto_test PRIVATE
    GTest::gtest SQLite::SQLite3 Threads::Threads)
  target_compile_options(simdata_secrets_lto_test PRIVATE -O2 -flto -fno-sanitize=undefined)
  target_link_options(simdata_secrets_lto_test PRIVATE -O2 -flto=2)
  rilbase_warnings(simdata_secrets_lto_test)
  # The library's sources keep one entry each for clang-tidy.
  set_target_properties(simdata_secrets_lto_test PROPERTIES EXPORT_COMPILE_COMMANDS OFF)
  add_test(NAME simdata_secrets_lto_test
           COMMAND simdata_secrets_lto_test --gtest_filter=SimSecretsWipe.*)
endif()
