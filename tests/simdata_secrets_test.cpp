// PINs, PIN2 and facility passwords: never in any captured line, on any
// path, and cleared from the objects that held them.

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "build.h"
#include "rillog.h"
#include "rillogcapture.h"
#include "simdata.h"
#include "simdata_fixtures.h"
#include "test_util.h"

namespace {

using simdata_test::Encode;
using simdata_test::RequestWord;
using simdata_test::Text;

// Planted secrets, each told apart from anything else a line may hold. The
// long ones are cut by their fields, so their stored forms are planted too.
const char kPin2[] = "73910462";
const char kLongPin2[] = "9182736450";  // stored as 91827364
const char kPassword[] = "58204619";
const char kLongPassword[] = "602947318557";  // stored as 602947318
const char kPin[] = "46193728";
const char kPuk[] = "80417362";
const char kNewPin[] = "37205816";
const std::vector<std::string> kSecrets = {
    kPin2, kLongPin2, "91827364", kPassword, kLongPassword, "602947318", kPin, kPuk, kNewPin};

void ReadTree(const std::string& path, std::string* out) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return;
  if (S_ISREG(st.st_mode)) {
    *out += test_util::ReadFile(path);
    return;
  }
  if (!S_ISDIR(st.st_mode)) return;
  if (DIR* d = opendir(path.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (name != "." && name != "..") ReadTree(path + "/" + name, out);
    }
    closedir(d);
  }
}

// Verbose logging with every sink on: the radio log, capture files under a
// data root of the test's own, and HalDebug for the error lines.
class SimSecretsTest : public testing::Test {
 protected:
  void SetUp() override {
    root_.reset(new test_util::TempDir("simsecrets"));
    setenv("RILBASE_DATA_ROOT", root_->path().c_str(), 1);
    host_platform::ClearAllProperties();
    host_platform::SetProperty("persist.vendor.ril.log_mask", "3");
    savedIsUser_ = Build::IS_USER;
    Build::IS_USER = false;
    CRilLog::InitRilLog();
    ASSERT_NE(nullptr, CRilLog::m_pRilLogCapture);
    host_platform::ClearLogLines();
    host_platform::ClearHalDebugLines();
  }
  void TearDown() override {
    StopCapture();
    CRilLog::m_bInitialized = false;
    Build::IS_USER = savedIsUser_;
    host_platform::ClearAllProperties();
    unsetenv("RILBASE_DATA_ROOT");
  }

  // Deleting the capture object ends its reader once the pipe is drained.
  static void StopCapture() {
    RilLogCapture* capture;
    {
      std::lock_guard<std::mutex> lock(CRilLog::RilLogMutex);
      capture = CRilLog::m_pRilLogCapture;
      CRilLog::m_pRilLogCapture = nullptr;
    }
    delete capture;
  }

  struct Sink {
    const char* name;
    std::string text;
  };
  std::vector<Sink> Captured() {
    StopCapture();
    std::vector<Sink> sinks(3);
    sinks[0].name = "radio log";
    for (const std::string& line : test_util::LogTexts()) sinks[0].text += line + "\n";
    sinks[1].name = "capture files";
    ReadTree(root_->path(), &sinks[1].text);
    sinks[2].name = "HalDebug";
    for (const auto& line : host_platform::HalDebugLines()) sinks[2].text += line.text + "\n";
    return sinks;
  }

  std::unique_ptr<test_util::TempDir> root_;
  bool savedIsUser_ = false;
};

std::unique_ptr<StringsRequestData> Strings(const std::vector<const char*>& texts) {
  std::unique_ptr<StringsRequestData> r(
      new StringsRequestData(RequestWord(HAL_VERSION_1_6), nullptr, REQ_TYPE_NONE));
  std::vector<char*> ptrs;
  for (const char* t : texts) ptrs.push_back(const_cast<char*>(t));
  EXPECT_EQ(0, r->encode(reinterpret_cast<char*>(ptrs.data()),
                         static_cast<unsigned int>(ptrs.size() * sizeof(char*))));
  return r;
}

TEST_F(SimSecretsTest, NoSecretInAnyCapturedLine) {
  // SIM I/O with a PIN2: accepted, cut, refused as too short, null.
  const char* pins[] = {kPin2, kLongPin2};
  for (const char* pin : pins) {
    RIL_SIM_IO_v6 io = {0xDC, 0x6F3B,       Text("3F007F10"), 1,         4,
                        28,   Text("0102"), Text(pin),        Text("A0")};
    SimIoData ok(RequestWord(HAL_VERSION_1_6), nullptr, REQ_TYPE_NONE);
    EXPECT_EQ(0, Encode(ok, io));
    std::unique_ptr<RequestData> clone(ok.Clone());
    SimIoData copy(ok);
    copy = ok;
    SimIoData refused(RequestWord(HAL_VERSION_1_6), nullptr, REQ_TYPE_NONE);
    EXPECT_EQ(-1, Encode(refused, io, sizeof(io) - 1));
    EXPECT_EQ(-1, Encode(ok, io, 4));  // refused while holding a PIN2
    EXPECT_EQ(-1, refused.encode(nullptr, sizeof(io)));
  }

  // Facility lock queries and sets, and string lists that form neither.
  const std::vector<std::vector<const char*>> lists = {
      {"SC", kPassword, "7", "A0000000871002"},
      {"SC", "1", kPassword, "7", "A0"},
      {"FD", "0", kLongPassword, "1", nullptr},
      {"SC", kPassword, "7"},
      {"SC", "1", kPassword, "7", "A0", kPassword},
      {kPassword},
      {"P2", kPassword},
  };
  for (const auto& list : lists) {
    auto request = Strings(list);
    FacilityLock lock;
    lock.Parse(*request);
    FacilityLock copy(lock);
    copy = lock;
  }

  // PIN and PUK requests are string lists the daemon reads itself.
  auto pin = Strings({kPin, "A0"});
  auto puk = Strings({kPuk, kNewPin, "A0"});
  std::unique_ptr<RequestData> pinClone(pin->Clone());
  std::unique_ptr<RequestData> pukClone(puk->Clone());

  std::vector<Sink> sinks = Captured();
  // The lines the requests make did reach every sink.
  EXPECT_NE(std::string::npos, sinks[0].text.find("[PIN2 == NULL] 0"));
  EXPECT_NE(std::string::npos, sinks[1].text.find("[PIN2 == NULL] 0"));
  EXPECT_NE(std::string::npos, sinks[1].text.find("FacilityLock::Parse() [GET]"));
  EXPECT_NE(std::string::npos, sinks[1].text.find("FacilityLock::Parse() [SET]"));
  EXPECT_NE(std::string::npos, sinks[2].text.find("FacilityLock::Parse() return FALSE [-->"));
  EXPECT_NE(std::string::npos, sinks[2].text.find("[SimIoData] encode: payload of"));
  for (const Sink& sink : sinks) {
    for (const std::string& secret : kSecrets) {
      EXPECT_EQ(std::string::npos, sink.text.find(secret)) << sink.name << " shows " << secret;
    }
  }
}

// An object destroyed in storage of the test's own: what the storage holds
// afterwards is what a later allocation would find.
template <typename T>
class InPlace {
 public:
  InPlace() { memset(storage_, 0x5A, sizeof(storage_)); }
  template <typename... Args>
  T* Make(Args... args) {
    return new (storage_) T(args...);
  }
  T* CopyOf(const T& other) { return new (storage_) T(other); }
  void Destroy(T* object) { object->~T(); }
  bool Holds(const char* secret) const {
    const size_t n = strlen(secret);
    for (size_t i = 0; i + n <= sizeof(storage_); i++) {
      if (memcmp(storage_ + i, secret, n) == 0) return true;
    }
    return false;
  }

 private:
  alignas(T) unsigned char storage_[sizeof(T)];
};

TEST(SimSecretsWipe, SimIoPin2IsClearedWithItsObject) {
  RIL_SIM_IO_v6 io = {0xDC, 0x6F3B, nullptr, 0, 0, 0, nullptr, Text(kPin2), nullptr};
  InPlace<SimIoData> place;
  SimIoData* data = place.Make(RequestWord(HAL_VERSION_1_6), nullptr, REQ_TYPE_NONE);
  ASSERT_EQ(0, Encode(*data, io));
  ASSERT_TRUE(place.Holds(kPin2));
  place.Destroy(data);
  EXPECT_FALSE(place.Holds(kPin2));

  // A copy holds the PIN2 too, and clears it as it goes.
  SimIoData source(RequestWord(HAL_VERSION_1_6), nullptr, REQ_TYPE_NONE);
  ASSERT_EQ(0, Encode(source, io));
  InPlace<SimIoData> copyPlace;
  SimIoData* copy = copyPlace.CopyOf(source);
  EXPECT_STREQ(kPin2, copy->m_szPin2);
  copyPlace.Destroy(copy);
  EXPECT_FALSE(copyPlace.Holds(kPin2));
}

TEST(SimSecretsWipe, FacilityPasswordIsClearedWithItsObject) {
  auto request = Strings({"SC", kPassword, "7", "A0"});
  InPlace<FacilityLock> place;
  FacilityLock* lock = place.Make();
  ASSERT_TRUE(lock->Parse(*request));
  ASSERT_TRUE(place.Holds(kPassword));
  InPlace<FacilityLock> copyPlace;
  FacilityLock* copy = copyPlace.CopyOf(*lock);
  EXPECT_STREQ(kPassword, copy->m_szPassword);
  place.Destroy(lock);
  copyPlace.Destroy(copy);
  EXPECT_FALSE(place.Holds(kPassword));
  EXPECT_FALSE(copyPlace.Holds(kPassword));
}

}  // namespace
