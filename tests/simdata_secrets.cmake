# The wipes of the PIN2 and the facility password once more, with the
# library compiled into the test at -O2 with link-time optimisation, as a
# vendor build may link it. There the wipe is inlined into the destructors,
# and GCC drops a plain memset of a member as a dead store (the object's
# lifetime ends right after it): only a wipe the optimiser must keep passes.
# GCC on the host only; AddressSanitizer stays, UBSan goes, because its
# checks read the object and keep the store alive.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT CMAKE_CROSSCOMPILING AND RILBASE_SANITIZE)
  # The targets list their sources relative to their own directories; the
  # generated table is already a full path.
  foreach(target rilbase_objects rilbase_platform)
    get_target_property(sources ${target} SOURCES)
    get_target_property(dir ${target} SOURCE_DIR)
    foreach(source ${sources})
      if(NOT IS_ABSOLUTE ${source})
        set(source ${dir}/${source})
      endif()
      list(APPEND wipe_sources ${source})
    endforeach()
  endforeach()
  add_executable(simdata_secrets_lto_test simdata_secrets_test.cpp test_main.cpp
                 ${wipe_sources})
  add_dependencies(simdata_secrets_lto_test rilbase_ts25_data)
  # The version's defines are a property of its source in the top directory.
  get_source_file_property(version_defines ${PROJECT_SOURCE_DIR}/base/rilversioninfo.cpp
                           DIRECTORY ${PROJECT_SOURCE_DIR} COMPILE_DEFINITIONS)
  set_source_files_properties(${PROJECT_SOURCE_DIR}/base/rilversioninfo.cpp PROPERTIES
                              COMPILE_DEFINITIONS "${version_defines}")
  target_compile_definitions(simdata_secrets_lto_test PRIVATE
    $<TARGET_PROPERTY:rilbase_objects,COMPILE_DEFINITIONS>)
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
