// Cell broadcast configurations of both radio families: the owned copies
// and the set-broadcast-configuration payloads that build them.

#include <android/log.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "smsdata.h"
#include "test_util.h"

// The largest array allocation while a test watches: a payload of many
// entry pointers must not size anything from its count. The library
// allocates without exceptions, so both forms of new[] are watched.
namespace {
std::atomic<bool> g_watching{false};
std::atomic<size_t> g_largestArray{0};

void* WatchedArray(size_t n) {
  if (g_watching.load() && n > g_largestArray.load()) g_largestArray.store(n);
  return malloc(n != 0 ? n : 1);
}
}  // namespace

void* operator new[](size_t n) {
  void* p = WatchedArray(n);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return WatchedArray(n); }
void operator delete[](void* p) noexcept { free(p); }
void operator delete[](void* p, size_t) noexcept { free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { free(p); }

namespace {

struct Gsm {
  using Entry = RIL_GSM_BroadcastSmsConfigInfo;
  using Configs = BroadcastSmsConfigs;
  using Request = BroadcastSmsConfigsRequestData;
  // Message identifiers 4352-4359 are the ETWS range of 3GPP TS 23.041.
  static Entry Make(int i) {
    return {4352 + i, 4352 + i + 1, 0, 15, static_cast<unsigned char>(i & 1)};
  }
  static bool Same(const Entry& a, const Entry& b) {
    return a.fromServiceId == b.fromServiceId && a.toServiceId == b.toServiceId &&
           a.fromCodeScheme == b.fromCodeScheme && a.toCodeScheme == b.toCodeScheme &&
           a.selected == b.selected;
  }
  static const char* Failure() { return "Fail to create BroadcastSmsConfigs Class!!!"; }
  static std::string Limit(int n) {
    return "Number of BCST(" + std::to_string(n) + ") is larger than MAX_BCST_INFO_NUM(50).";
  }
};

struct Cdma {
  using Entry = RIL_CDMA_BroadcastSmsConfigInfo;
  using Configs = CCdmaBroadcastSmsConfigs;
  using Request = CdmaBroadcastSmsConfigsRequestData;
  // Service categories from 0x1000 are the CMAS alerts of C.R1001 9.3.3.
  static Entry Make(int i) { return {0x1000 + i, 1, static_cast<unsigned char>(i & 1)}; }
  static bool Same(const Entry& a, const Entry& b) {
    return a.service_category == b.service_category && a.language == b.language &&
           a.selected == b.selected;
  }
  static const char* Failure() { return "Fail to create CCdmaBroadcastSmsConfigs Class!!!"; }
  static std::string Limit(int n) {
    return "Number of BCST(" + std::to_string(n) + ") is larger than MAX_CDMA_BCST_INFO_NUM(50).";
  }
};

template <typename Kind>
class BroadcastConfigTest : public test_util::VerboseLogTest {
 protected:
  using Entry = typename Kind::Entry;
  using Configs = typename Kind::Configs;
  using Request = typename Kind::Request;

  // n entries and the pointer array the radio interface passes.
  void Build(int n) {
    entries_.clear();
    for (int i = 0; i < n; i++) entries_.push_back(Kind::Make(i));
    pointers_.clear();
    for (Entry& e : entries_) pointers_.push_back(&e);
  }
  char* Data() { return reinterpret_cast<char*>(pointers_.data()); }
  unsigned int Len() { return static_cast<unsigned int>(pointers_.size() * sizeof(Entry*)); }

  // Holds the first n entries of Build, each pointer into its own copy.
  static void ExpectHolds(const Configs& c, int n) {
    ASSERT_EQ(n, c.m_nCount);
    ASSERT_NE(nullptr, c.m_pConfigs);
    ASSERT_NE(nullptr, c.m_ppConfigs);
    for (int i = 0; i < n; i++) {
      EXPECT_TRUE(Kind::Same(Kind::Make(i), c.m_pConfigs[i])) << i;
      EXPECT_EQ(&c.m_pConfigs[i], c.m_ppConfigs[i]) << i;
    }
  }

  static int Lines(int priority) {
    int n = 0;
    for (const auto& l : host_platform::LogLines()) n += l.priority == priority;
    return n;
  }

  std::vector<Entry> entries_;
  std::vector<Entry*> pointers_;
};

using Kinds = testing::Types<Gsm, Cdma>;
TYPED_TEST_SUITE(BroadcastConfigTest, Kinds);

TYPED_TEST(BroadcastConfigTest, KeepsTheFirstFifty) {
  struct Case {
    int entries;
    int kept;
    int logged;  // the count in the warning; 0: none
  };
  // The count reaches the copy as an unsigned char, so from 255 on the
  // warning shows 255.
  const Case cases[] = {{1, 1, 0},    {5, 5, 0},      {50, 50, 0},   {51, 50, 51},
                        {60, 50, 60}, {255, 50, 255}, {300, 50, 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    host_platform::ClearLogLines();
    this->Build(c.entries);
    typename TypeParam::Request req(MakeRequestWord(0x15, 89), nullptr, REQ_TYPE_NONE);
    ASSERT_EQ(0, req.encode(this->Data(), this->Len()));
    EXPECT_EQ(c.kept, req.GetConfigsNumber());
    ASSERT_NE(nullptr, req.m_pConfigs);
    this->ExpectHolds(*req.m_pConfigs, c.kept);
    EXPECT_EQ(req.m_pConfigs->m_pConfigs, req.GetConfigsInfo());
    EXPECT_EQ(c.logged != 0 ? 1 : 0, this->Lines(ANDROID_LOG_WARN));
    if (c.logged != 0) {
      EXPECT_TRUE(test_util::Logged(TypeParam::Limit(c.logged)));
    }
  }
}

// datalen counts pointers, the remainder dropped.
TYPED_TEST(BroadcastConfigTest, PayloadLength) {
  this->Build(3);
  struct Case {
    bool null;
    unsigned int len;
    int result;
    int kept;
  };
  const unsigned int p = sizeof(void*);
  const Case cases[] = {
      {true, 3 * p, -1, 0}, {false, 0, -1, 0},    {false, p + 2, 0, 1},
      {false, 3 * p, 0, 3}, {false, p - 1, 0, 0}, {false, 2 * p + p - 1, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.len);
    typename TypeParam::Request req(MakeRequestWord(0x15, 89), nullptr, REQ_TYPE_NONE);
    EXPECT_EQ(c.result, req.encode(c.null ? nullptr : this->Data(), c.len));
    EXPECT_EQ(c.kept, req.GetConfigsNumber());
    EXPECT_EQ(c.result == 0, req.GetConfigsInfo() != nullptr);
    if (c.result == 0) this->ExpectHolds(*req.m_pConfigs, c.kept);
  }
}

// A null entry pointer anywhere refuses the payload, also past the fifty
// kept, and what the object held stays.
TYPED_TEST(BroadcastConfigTest, NullEntryRefusesThePayload) {
  struct Case {
    int entries;
    int nullAt;
  };
  const Case cases[] = {{5, 2}, {5, 0}, {5, 4}, {60, 59}, {1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.nullAt) + " of " + std::to_string(c.entries));
    typename TypeParam::Request fresh(MakeRequestWord(0x15, 89), nullptr, REQ_TYPE_NONE);
    typename TypeParam::Request held(MakeRequestWord(0x15, 89), nullptr, REQ_TYPE_NONE);
    this->Build(2);
    ASSERT_EQ(0, held.encode(this->Data(), this->Len()));
    auto* before = held.GetConfigsInfo();

    this->Build(c.entries);
    this->pointers_[c.nullAt] = nullptr;
    EXPECT_EQ(-1, fresh.encode(this->Data(), this->Len()));
    EXPECT_EQ(0, fresh.GetConfigsNumber());
    EXPECT_EQ(nullptr, fresh.GetConfigsInfo());
    EXPECT_EQ(-1, held.encode(this->Data(), this->Len()));
    EXPECT_EQ(before, held.GetConfigsInfo());
    this->ExpectHolds(*held.m_pConfigs, 2);
  }
}

// The payload may name millions of entries; the object keeps fifty, and
// nothing it allocates is sized from the count.
TYPED_TEST(BroadcastConfigTest, ManyEntriesAllocateForFifty) {
  const int n = 20000;
  this->Build(n);
  typename TypeParam::Request req(MakeRequestWord(0x15, 89), nullptr, REQ_TYPE_NONE);
  g_largestArray = 0;
  g_watching = true;
  int result = req.encode(this->Data(), this->Len());
  g_watching = false;
  ASSERT_EQ(0, result);
  EXPECT_EQ(50, req.GetConfigsNumber());
  EXPECT_LE(g_largestArray.load(), 50 * sizeof(typename TypeParam::Entry));
}

TYPED_TEST(BroadcastConfigTest, ConstructAndCopy) {
  using Configs = typename TypeParam::Configs;
  this->Build(7);
  auto src = std::make_unique<Configs>(this->entries_.data(), 7);
  this->ExpectHolds(*src, 7);
  Configs copy(*src);
  EXPECT_NE(src->m_pConfigs, copy.m_pConfigs);
  src.reset();
  this->ExpectHolds(copy, 7);  // the pointers point into the copy

  host_platform::ClearLogLines();
  Configs none(nullptr, 5);
  EXPECT_EQ(0, none.m_nCount);
  EXPECT_EQ(nullptr, none.m_pConfigs);
  EXPECT_EQ(nullptr, none.m_ppConfigs);
  EXPECT_EQ(1, this->Lines(ANDROID_LOG_ERROR));

  // No entries: empty arrays, and a copy of it is refused.
  host_platform::ClearLogLines();
  Configs zero(this->entries_.data(), 0);
  EXPECT_EQ(0, zero.m_nCount);
  EXPECT_NE(nullptr, zero.m_pConfigs);
  EXPECT_EQ(0, this->Lines(ANDROID_LOG_ERROR));
  Configs zeroCopy(zero);
  EXPECT_EQ(nullptr, zeroCopy.m_pConfigs);
  Configs noneCopy(none);
  EXPECT_EQ(nullptr, noneCopy.m_pConfigs);
  EXPECT_EQ(2, this->Lines(ANDROID_LOG_ERROR));
  EXPECT_TRUE(test_util::Logged(TypeParam::Failure()));
}

TYPED_TEST(BroadcastConfigTest, CloneIsDeep) {
  int token = 0;
  this->Build(3);
  auto req = std::make_unique<typename TypeParam::Request>(MakeRequestWord(0x16, 89), &token,
                                                           REQ_TYPE_NONE);
  ASSERT_EQ(0, req->encode(this->Data(), this->Len()));
  std::unique_ptr<RequestData> clone(req->Clone());
  auto* held = req->GetConfigsInfo();
  req.reset();
  auto* copy = test_util::As<typename TypeParam::Request>(clone.get());
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ(0x16, copy->GetHalVer());
  EXPECT_EQ(89, copy->GetReqId());
  EXPECT_EQ(&token, copy->GetToken());
  EXPECT_NE(held, copy->GetConfigsInfo());
  this->ExpectHolds(*copy->m_pConfigs, 3);

  typename TypeParam::Request empty(MakeRequestWord(0x16, 89), &token, REQ_TYPE_NONE);
  std::unique_ptr<RequestData> emptyClone(empty.Clone());
  EXPECT_EQ(nullptr, test_util::As<typename TypeParam::Request>(emptyClone.get())->m_pConfigs);
}

// Raw arrays are owned: copies rebuild them or are refused.
static_assert(!std::is_copy_assignable<BroadcastSmsConfigs>::value, "");
static_assert(!std::is_copy_assignable<CCdmaBroadcastSmsConfigs>::value, "");
static_assert(!std::is_copy_assignable<BroadcastSmsConfigsRequestData>::value, "");
static_assert(!std::is_copy_assignable<CdmaBroadcastSmsConfigsRequestData>::value, "");

}  // namespace
