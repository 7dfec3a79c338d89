// The generic string payloads carry the PINs, PUKs and passwords of the SIM
// and facility requests: what they free must no longer hold the text. The
// array forms of new and delete are replaced in this binary so that every
// freed array can be searched before it goes back to the allocator.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

#include "requestdata.h"

namespace {

const char kSecret[] = "80716253";  // an unlikely run of digits, planted as a PIN

// Each array block starts with its size, kept in a whole alignment unit.
constexpr size_t kHeader = alignof(std::max_align_t);
std::atomic<int> gFreedWithSecret{0};

void* AllocateArray(size_t n) {
  unsigned char* block = static_cast<unsigned char*>(malloc(kHeader + n));
  if (block == nullptr) return nullptr;
  memcpy(block, &n, sizeof(n));
  return block + kHeader;
}

void FreeArray(void* p) {
  if (p == nullptr) return;
  unsigned char* block = static_cast<unsigned char*>(p) - kHeader;
  size_t n;
  memcpy(&n, block, sizeof(n));
  const size_t k = sizeof(kSecret) - 1;
  for (size_t i = 0; i + k <= n; i++) {
    if (memcmp(static_cast<unsigned char*>(p) + i, kSecret, k) == 0) {
      gFreedWithSecret++;
      break;
    }
  }
  free(block);
}

}  // namespace

void* operator new[](size_t n) {
  void* p = AllocateArray(n);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return AllocateArray(n); }
void operator delete[](void* p) noexcept { FreeArray(p); }
void operator delete[](void* p, size_t) noexcept { FreeArray(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { FreeArray(p); }

namespace {

char* Text(const char* s) { return const_cast<char*>(s); }

TEST(SecretWipe, StringPayloadsClearWhatTheyFree) {
  struct Case {
    const char* what;
    void (*run)();
  };
  const Case cases[] = {
      {"strings, destroyed",
       [] {
         const char* strings[] = {kSecret, "AID"};
         RequestData* r =
             new StringsRequestData(MakeRequestWord(HAL_VERSION_1_6, 2), nullptr, REQ_TYPE_NONE);
         ASSERT_EQ(0, r->encode(reinterpret_cast<char*>(strings), sizeof(strings)));
         delete r;
       }},
      {"strings, encoded again",
       [] {
         const char* first[] = {kSecret};
         const char* second[] = {"0000"};
         StringsRequestData r(MakeRequestWord(HAL_VERSION_1_6, 2), nullptr, REQ_TYPE_NONE);
         ASSERT_EQ(0, r.encode(reinterpret_cast<char*>(first), sizeof(first)));
         ASSERT_EQ(0, r.encode(reinterpret_cast<char*>(second), sizeof(second)));
         EXPECT_STREQ("0000", r.GetString(0));
       }},
      {"strings, a clone destroyed",
       [] {
         const char* strings[] = {"SC", kSecret};
         StringsRequestData r(MakeRequestWord(HAL_VERSION_1_6, 43), nullptr, REQ_TYPE_NONE);
         ASSERT_EQ(0, r.encode(reinterpret_cast<char*>(strings), sizeof(strings)));
         delete r.Clone();
         EXPECT_STREQ(kSecret, r.GetString(1));
       }},
      {"string, destroyed and encoded again",
       [] {
         StringRequestData r(MakeRequestWord(HAL_VERSION_1_6, 2), nullptr, REQ_TYPE_NONE);
         ASSERT_EQ(0, r.encode(Text(kSecret), sizeof(char*)));
         ASSERT_EQ(0, r.encode(Text("0000"), sizeof(char*)));
         RequestData* held =
             new StringRequestData(MakeRequestWord(HAL_VERSION_1_6, 2), nullptr, REQ_TYPE_NONE);
         ASSERT_EQ(0, held->encode(Text(kSecret), sizeof(char*)));
         delete held;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gFreedWithSecret = 0;
    c.run();
    EXPECT_EQ(0, gFreedWithSecret.load());
  }
}

}  // namespace
