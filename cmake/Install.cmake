# cmake --install: the shared and the static library, the platform layer
# they link, the interface headers under include/rilbase/, a CMake package
# (find_package(rilbase CONFIG): rilbase::rilbase, rilbase::rilbase_static)
# and rilbase.pc for pkg-config.
include(CMakePackageConfigHelpers)

set(RILBASE_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/rilbase)

install(TARGETS rilbase rilbase_static rilbase_platform
  EXPORT rilbaseTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The radio structures, the layout checks and the export mark from
# include/, and the headers of base/: every one of them declares part of
# the exported interface, and they include each other by plain name. The
# headers of base/internal/ are the sources' own and are not installed.
file(GLOB RILBASE_INSTALL_HEADERS CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/include/*.h ${PROJECT_SOURCE_DIR}/base/*.h)
install(FILES ${RILBASE_INSTALL_HEADERS} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/rilbase)

install(EXPORT rilbaseTargets NAMESPACE rilbase:: DESTINATION ${RILBASE_INSTALL_CMAKEDIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/rilbaseConfig.cmake.in
  ${PROJECT_BINARY_DIR}/rilbaseConfig.cmake
  INSTALL_DESTINATION ${RILBASE_INSTALL_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/rilbaseConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/rilbaseConfig.cmake
              ${PROJECT_BINARY_DIR}/rilbaseConfigVersion.cmake
        DESTINATION ${RILBASE_INSTALL_CMAKEDIR})

# rilbase.pc finds the prefix from its own place, so the tree can be
# installed under any prefix (cmake --install --prefix) and moved.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  set(RILBASE_PC_LIBDIR "${CMAKE_INSTALL_FULL_LIBDIR}")
  set(RILBASE_PC_INCLUDEDIR "${CMAKE_INSTALL_FULL_INCLUDEDIR}")
else()
  file(RELATIVE_PATH pc_to_prefix "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
  string(REGEX REPLACE "/$" "" pc_to_prefix "${pc_to_prefix}")
  set(RILBASE_PC_LIBDIR "\${pcfiledir}/${pc_to_prefix}/${CMAKE_INSTALL_LIBDIR}")
  set(RILBASE_PC_INCLUDEDIR "\${pcfiledir}/${pc_to_prefix}/${CMAKE_INSTALL_INCLUDEDIR}")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/rilbase.pc.in ${PROJECT_BINARY_DIR}/rilbase.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/rilbase.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
