# The flags a vendor module gets from Android's build system by default
# (Soong's cc/config/global.go and, for 32-bit ARM, arm_device.go), for the
# library's own objects and its shared library. They are given here as the
# platform lists them; the few that clang for arm-linux-gnueabihf refuses,
# or that would break the hard-float ABI of the armhf sysroot, are left out:
#   -fno-canonical-system-headers  GCC only: clang refuses it
#   -mthumb-interwork              clang refuses it
#   -msoft-float, -mfloat-abi=softfp
#                                  Android's 32-bit ARM ABI passes floats in
#                                  core registers; armhf's libraries take
#                                  them in VFP registers
# RTTI is off as Soong turns it off for every module that does not ask for
# it (cc/compiler.go).
set(RILBASE_ANDROID_CFLAGS
  # commonGlobalCflags
  -DANDROID -fmessage-length=0 -W -Wall -Wno-unused -Winit-self -Wpointer-arith
  -Wunreachable-code-loop-increment -no-canonical-prefixes -DNDEBUG -UDEBUG
  -fno-exceptions -Wno-multichar -O2 -g -fno-strict-aliasing
  -Werror=date-time -Werror=pragma-pack -Werror=pragma-pack-suspicious-include
  -Werror=unreachable-code-loop-increment -fdebug-prefix-map=/proc/self/cwd=
  -ftrivial-auto-var-init=zero
  -enable-trivial-auto-var-init-zero-knowing-it-will-be-removed-from-clang
  # deviceGlobalCflags
  -fdiagnostics-color -ffunction-sections -fdata-sections -fno-short-enums
  -funwind-tables -fstack-protector-strong -Wa,--noexecstack -D_FORTIFY_SOURCE=2
  -Wstrict-aliasing=2 -Werror=return-type -Werror=non-virtual-dtor -Werror=address
  -Werror=sequence-point -Werror=format-security
  # noOverrideGlobalCflags
  -Werror=int-to-pointer-cast -Werror=pointer-to-int-cast -Wno-void-pointer-to-enum-cast
  -Wno-void-pointer-to-int-cast -Wno-pointer-to-int-cast -Werror=fortify-source
  # arm_device.go: armCflags, and armThumbCflags for the default thumb code
  -fomit-frame-pointer -mthumb -Os)
set(RILBASE_ANDROID_CXXFLAGS
  # deviceGlobalCppflags, commonGlobalCppflags
  -fvisibility-inlines-hidden -Wsign-promo
  # cc/compiler.go
  -fno-rtti)
set(RILBASE_ANDROID_LDFLAGS
  # deviceGlobalLdflags
  -Wl,-z,noexecstack -Wl,-z,relro -Wl,-z,now -Wl,--build-id=md5
  -Wl,--warn-shared-textrel -Wl,--fatal-warnings -Wl,--no-undefined-version
  -Wl,--exclude-libs,libgcc.a -Wl,--exclude-libs,libgcc_stripped.a
  -Wl,--exclude-libs,libunwind_llvm.a
  # armLdflags
  -Wl,--icf=safe -Wl,--hash-style=gnu -Wl,-m,armelf)

function(rilbase_android_defaults objects library)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "Android's default flags are clang's")
  endif()
  # Before the project's own warnings, which come after and stay in force.
  target_compile_options(${objects} BEFORE PRIVATE ${RILBASE_ANDROID_CFLAGS}
    $<$<COMPILE_LANGUAGE:CXX>:${RILBASE_ANDROID_CXXFLAGS}>)
  target_link_options(${library} PRIVATE ${RILBASE_ANDROID_LDFLAGS})
endfunction()
