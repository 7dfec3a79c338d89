#pragma once

// The library's one set of owned copies of texts, bytes and arrays, shared
// by its own sources only: not installed, and nothing here is exported.
//
// A copy is either whole or not made. A size that cannot be held (a count
// whose byte size overflows) or memory that has run out gives null, which
// the caller reports as its own failure; no exception leaves these helpers,
// whatever the build's exception setting.
//
// What they return is released with delete[], except the Calloc forms,
// released with free(): their owners (the legacy data call response texts,
// the IMSI encryption key, the network scan operator list) release so.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

namespace ril {

// ---- Arrays

// Whether n elements of T, with room beside them for the array's own
// bookkeeping, have a byte size that size_t holds (a 32-bit one may not).
template <typename T>
constexpr bool FitsArray(size_t n) {
  // T may be a pointer (an array of pointers): its own size is meant.
  return n <= (SIZE_MAX / 2) / sizeof(T);  // NOLINT(bugprone-sizeof-expression)
}

// n value-initialised elements (plain values are 0); n may be 0, which
// gives an empty array, not null.
template <typename T>
[[nodiscard]] T* NewArray(size_t n) {
  if (!FitsArray<T>(n)) return nullptr;
  return new (std::nothrow) T[n]();
}

// The first n elements of src; src may be null only when n is 0. Plain
// values are copied into a block that is not cleared first.
template <typename T>
[[nodiscard]] T* CopyArray(const T* src, size_t n) {
  if (!FitsArray<T>(n)) return nullptr;
  T* copy = std::is_trivially_copyable<T>::value ? new (std::nothrow) T[n] : NewArray<T>(n);
  if (copy != nullptr && n > 0) std::copy(src, src + n, copy);
  return copy;
}

// Releases the array `held` owns and holds `copy` (or null) in its place.
template <typename T>
void ReplaceArray(T*& held, typename std::remove_reference<T*>::type copy) {
  delete[] held;
  held = copy;
}

// Releases the array `held` owns and holds none.
template <typename T>
void ReleaseArray(T*& held) {
  ReplaceArray(held, nullptr);
}

// ---- Bytes and texts

// n bytes of src.
[[nodiscard]] inline unsigned char* CopyBytes(const void* src, size_t n) {
  return CopyArray(static_cast<const unsigned char*>(src), n);
}

// n bytes of src and a 0 after them into a block of n + 1 (null stays
// null).
template <typename C>
C* FillTerminated(C* block, const void* src, size_t n) {
  static_assert(sizeof(C) == 1, "bytes only");
  if (block == nullptr) return nullptr;
  if (n > 0) memcpy(block, src, n);
  block[n] = 0;
  return block;
}

// n bytes of src and a NUL after them: a text of n characters, or bytes
// that a reader may take for a text. Every byte of the block is written, so
// it is not cleared first.
template <typename C = char>
[[nodiscard]] C* CopyTerminated(const void* src, size_t n) {
  if (n >= SIZE_MAX || !FitsArray<C>(n + 1)) return nullptr;
  return FillTerminated(new (std::nothrow) C[n + 1], src, n);
}

// A NUL-terminated text, or at most its first max characters, and a
// terminator. A null text gives null too: a caller that must tell it from
// a failed copy looks at the text.
[[nodiscard]] inline char* CopyText(const char* text, size_t max = SIZE_MAX) {
  if (text == nullptr) return nullptr;
  return CopyTerminated(text, strnlen(text, max));
}

// ---- Copies released with free()

// n zeroed elements. As calloc gives them, but through malloc: glibc's
// calloc passes by the per-thread cache of freed blocks that malloc and free
// use, so blocks released with free would pile up there unused.
template <typename T>
[[nodiscard]] T* CallocArray(size_t n) {
  if (n > SIZE_MAX / sizeof(T)) return nullptr;
  void* block = malloc(n * sizeof(T) > 0 ? n * sizeof(T) : 1);
  if (block == nullptr) return nullptr;
  // Kept apart, or the compiler joins the two into calloc again.
  asm volatile("" : : "r"(block) : "memory");
  memset(block, 0, n * sizeof(T));
  return static_cast<T*>(block);
}

// n bytes of src and a 0 byte after them.
template <typename C = char>
[[nodiscard]] C* CallocTerminated(const void* src, size_t n) {
  return n < SIZE_MAX ? FillTerminated(CallocArray<C>(n + 1), src, n) : nullptr;
}

// ---- Fixed text fields

// A text into a fixed field, cut to `max` characters (at most the field's
// N - 1) and terminated; a null text leaves the field as it was. The whole
// field is written, so nothing of a longer earlier text (a PIN, say)
// survives behind the terminator, and the text may be the field's own (the
// daemon handing a field back): it is moved in before the rest is cleared.
template <size_t N>
void CopyToField(char (&field)[N], const char* text, size_t max = N - 1) {
  if (text == nullptr) return;
  const size_t n = strnlen(text, std::min(max, N - 1));
  memmove(field, text, n);
  memset(field + n, 0, N - n);
}

}  // namespace ril
