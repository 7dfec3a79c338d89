# 32-bit ARM (armhf) with clang and LLVM's libc++: the layout of the daemon's
# Android build (4-byte pointers, 12-byte std::string and std::vector).
# libc++ for armhf is unpacked by dev.sh into build/armhf-sysroot, because
# Debian's armhf libc++ packages cannot be installed beside the host's.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)

set(RILBASE_TRIPLE arm-linux-gnueabihf)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${RILBASE_TRIPLE})
set(CMAKE_CXX_COMPILER_TARGET ${RILBASE_TRIPLE})

if(DEFINED ENV{RILBASE_ARMHF_SYSROOT})
  set(RILBASE_LIBCXX_ROOT $ENV{RILBASE_ARMHF_SYSROOT})
else()
  get_filename_component(RILBASE_LIBCXX_ROOT "${CMAKE_CURRENT_LIST_DIR}/../build/armhf-sysroot" ABSOLUTE)
endif()
set(RILBASE_LIBCXX_LIB ${RILBASE_LIBCXX_ROOT}/usr/lib/arm-linux-gnueabihf)
if(NOT EXISTS ${RILBASE_LIBCXX_ROOT}/usr/lib/llvm-14/include/c++/v1)
  message(FATAL_ERROR "armhf libc++ not found under ${RILBASE_LIBCXX_ROOT}; run ./dev.sh test")
endif()

# 64-bit file offsets and inode numbers, as bionic has on 32-bit ARM: without
# them stat() and readdir() fail with EOVERFLOW on large host file systems.
set(_arch "-march=armv7-a -mfpu=neon -mfloat-abi=hard -D_FILE_OFFSET_BITS=64")
set(CMAKE_C_FLAGS_INIT "${_arch}")
set(CMAKE_CXX_FLAGS_INIT
    "${_arch} -nostdinc++ -isystem ${RILBASE_LIBCXX_ROOT}/usr/lib/llvm-14/include/c++/v1")
# -nostdinc++ comes along in CMAKE_CXX_FLAGS on link lines, where it means nothing.
set(_link "-fuse-ld=lld -stdlib=libc++ -Wno-unused-command-line-argument -L${RILBASE_LIBCXX_LIB}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${_link}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${_link}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${_link}")

# Tests run under user-mode qemu with the host's armhf multiarch libraries
# (-L /) and the unpacked libc++.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -L / -E LD_LIBRARY_PATH=${RILBASE_LIBCXX_LIB})

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
