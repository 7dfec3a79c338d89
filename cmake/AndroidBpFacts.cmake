# What the CMake build compiles and links, as Android.bp must say it too:
# written to android_bp_facts.json in the build tree and compared with
# Android.bp by tools/check_android_bp.py. The libraries are known only when
# the build links the platform's own (RILBASE_AOSP_PLATFORM).
set(_libs "")
if(RILBASE_AOSP_PLATFORM)
  # The library's own links, by the names of the platform's modules.
  set(_libs "\"shared:libsqlite\", \"shared:liblog\", \"shared:libcutils\"")
  get_target_property(_stands rilbase_aosp_shim RILBASE_STANDS_FOR)
  foreach(_lib ${_stands})
    string(APPEND _libs ", \"${_lib}\"")
  endforeach()
endif()
set(_srcs "")
foreach(_src ${RILBASE_SOURCES} ${RILBASE_PLATFORM_ANDROID_SOURCES})
  string(APPEND _srcs "\"${_src}\", ")
endforeach()
# The defines of the library's sources; the build date is the CMake build's
# own (a Soong build has no configure step and stamps the epoch).
set(_defs "")
get_target_property(_target_defs rilbase_objects COMPILE_DEFINITIONS)
get_source_file_property(_source_defs base/rilversioninfo.cpp COMPILE_DEFINITIONS)
foreach(_def ${_target_defs} ${_source_defs})
  if(_def AND NOT _def MATCHES "^RILBASE_BUILD_(DATE|TIME)=")
    string(REPLACE "\"" "\\\"" _def "${_def}")
    string(APPEND _defs "\"${_def}\", ")
  endif()
endforeach()
set(_dirs "")
foreach(_dir ${RILBASE_EXPORTED_INCLUDE_DIRS})
  string(APPEND _dirs "\"${_dir}\", ")
endforeach()
# The code-generation flags (neither warnings nor defines) and the link
# flags of the shared library, as Android.bp spells them.
set(_flags "")
get_target_property(_visibility rilbase_objects CXX_VISIBILITY_PRESET)
if(_visibility)
  string(APPEND _flags "\"-fvisibility=${_visibility}\", ")
endif()
get_target_property(_inlines rilbase_objects VISIBILITY_INLINES_HIDDEN)
if(_inlines)
  string(APPEND _flags "\"-fvisibility-inlines-hidden\", ")
endif()
foreach(_flag ${RILBASE_BINDING_CFLAGS})
  string(APPEND _flags "\"${_flag}\", ")
endforeach()
set(_ldflags "")
foreach(_flag ${RILBASE_BINDING_LDFLAGS})
  string(APPEND _ldflags "\"${_flag}\", ")
endforeach()
string(REGEX REPLACE ", $" "" _flags "${_flags}")
string(REGEX REPLACE ", $" "" _ldflags "${_ldflags}")
string(REGEX REPLACE ", $" "" _srcs "${_srcs}")
string(REGEX REPLACE ", $" "" _dirs "${_dirs}")
string(REGEX REPLACE ", $" "" _defs "${_defs}")
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/android_bp_facts.json CONTENT "{
  \"version\": \"${PROJECT_VERSION}\",
  \"sources\": [${_srcs}],
  \"generated\": {\"data/ts25table.txt\": \"tools/gen_ts25_table.py\"},
  \"defines\": [${_defs}],
  \"flags\": [${_flags}],
  \"ldflags\": [${_ldflags}],
  \"export_include_dirs\": [${_dirs}],
  \"local_include_dirs\": [\"platform/include\"],
  \"version_script\": \"base/rilbase.map\",
  \"libs\": [${_libs}]
}
")
unset(_libs)
unset(_srcs)
unset(_dirs)
unset(_defs)
unset(_flags)
unset(_ldflags)
