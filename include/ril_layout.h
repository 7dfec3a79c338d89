#pragma once

// The daemon is a 32-bit ARM build and reads these structures and payload
// objects by pointer, so their 32-bit layout is a contract. Each header puts
// the sizes and offsets of its structures next to their definitions with the
// macros below; they are checked on 32-bit ARM builds and compile to nothing
// elsewhere (a 64-bit host has other pointer sizes).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#if defined(__arm__) && !defined(__aarch64__)
#define RIL_LAYOUT_ARM32 1
#else
#define RIL_LAYOUT_ARM32 0
#endif

#if RIL_LAYOUT_ARM32

#define RIL_ASSERT_SIZE(type, size) \
  static_assert(sizeof(type) == (size), "sizeof(" #type ") must be " #size " on 32-bit ARM")

// offsetof on a class with virtual functions is conditionally supported;
// clang and GCC both give the real offset, so only the warning goes.
#if defined(__clang__)
#define RIL_LAYOUT_PUSH_ \
  _Pragma("clang diagnostic push") _Pragma("clang diagnostic ignored \"-Winvalid-offsetof\"")
#define RIL_LAYOUT_POP_ _Pragma("clang diagnostic pop")
#else
#define RIL_LAYOUT_PUSH_ \
  _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"")
#define RIL_LAYOUT_POP_ _Pragma("GCC diagnostic pop")
#endif

#define RIL_ASSERT_OFFSET(type, member, offset)                                        \
  RIL_LAYOUT_PUSH_                                                                     \
  static_assert(offsetof(type, member) == (offset),                                    \
                "offsetof(" #type ", " #member ") must be " #offset " on 32-bit ARM"); \
  RIL_LAYOUT_POP_

// The toolchain the layouts assume: Android's 32-bit ABI with LLVM libc++.
static_assert(sizeof(void*) == 4, "32-bit ARM has 4-byte pointers");
static_assert(sizeof(long) == 4, "32-bit ARM has 4-byte long");
static_assert(alignof(int64_t) == 8, "AAPCS aligns 64-bit integers to 8 bytes");
static_assert(alignof(double) == 8, "AAPCS aligns doubles to 8 bytes");
static_assert(sizeof(std::string) == 12, "libc++ std::string is 12 bytes on 32-bit ARM");
static_assert(sizeof(std::vector<int>) == 12, "libc++ std::vector is 12 bytes on 32-bit ARM");

#else

#define RIL_ASSERT_SIZE(type, size) static_assert(true, "")
#define RIL_ASSERT_OFFSET(type, member, offset) static_assert(true, "")

#endif
