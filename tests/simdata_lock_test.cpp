// Facility lock requests and the SIM phonebook record update.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "simdata.h"
#include "simdata_fixtures.h"
#include "test_util.h"

namespace {

using simdata_test::Encode;
using simdata_test::RequestWord;

// Feeds facility lock string lists and phonebook updates through the encoders and parsers, then
// checks return codes, stored fields and log lines. Strings() turns a list of texts into an
// encoded request, which FacilityLock::Parse() reads by position. Phonebook builds the caller's
// update structure, and SimUpdatePbEntry packs its entries into one 800-byte buffer. Both halves
// check that refused input leaves the values held before it. Log checks depend on the captured
// lines, so loops over cases clear them before each round.
class SimLockTest : public test_util::VerboseLogTest {};

// The request's strings, null entries included, as the daemon wraps them.
std::unique_ptr<StringsRequestData> Strings(const std::vector<const char*>& texts) {
  std::unique_ptr<StringsRequestData> r(
      new StringsRequestData(RequestWord(HAL_VERSION_1_6), nullptr, REQ_TYPE_NONE));
  std::vector<char*> ptrs;
  for (const char* t : texts) ptrs.push_back(const_cast<char*>(t));
  EXPECT_EQ(0, r->encode(ptrs.empty() ? nullptr : reinterpret_cast<char*>(ptrs.data()),
                         static_cast<unsigned int>(ptrs.size() * sizeof(char*))));
  return r;
}

// Joins the five fields so that one comparison covers them all. The char arrays are read up to
// their NUL, so bytes left behind a shorter text do not show here.
std::string Fields(const FacilityLock& f) {
  return std::string(f.m_szFacility) + "|" + std::to_string(f.m_nLockState) + "|" + f.m_szPassword +
         "|" + std::to_string(f.m_nServiceClass) + "|" + f.m_szAid;
}

// ---- FacilityLock

TEST_F(SimLockTest, FacilityLockReadsQueriesAndSets) {
  const std::string longAid(40, 'A');
  struct Case {
    const char* name;
    std::vector<const char*> strings;
    bool ok;
    std::string fields;  // facility|lock state|password|service class|AID
  };
  const Case cases[] = {
      {"query", {"SC", "1234", "7", "A0000000871002"}, true, "SC|0|1234|7|A0000000871002"},
      {"set", {"FD", "1", "56789", "255", ""}, true, "FD|1|56789|255|"},
      {"cut",
       {"ABCDE", "0", "123456789012", "1", longAid.c_str()},
       true,
       "ABC|0|123456789|1|" + std::string(32, 'A')},
      {"null entries", {"SC", nullptr, nullptr, nullptr}, true, "SC|0||0|"},
      // strtol: leading digits count, the value saturates as a 32-bit long.
      {"numbers", {"AO", "99999999999", "0000", "7x", "A0"}, true, "AO|2147483647|0000|7|A0"},
      {"three strings", {"SC", "1234", "7"}, false, "|0||0|"},
      {"six strings", {"SC", "1", "1234", "7", "A0", "x"}, false, "|0||0|"},
      {"one string", {"SC"}, false, "|0||0|"},
  };
  for (const Case& c : cases) {
    host_platform::ClearLogLines();
    auto request = Strings(c.strings);
    FacilityLock lock;
    EXPECT_EQ(c.ok, lock.Parse(*request)) << c.name;
    EXPECT_EQ(c.fields, Fields(lock)) << c.name;
    EXPECT_TRUE(
        test_util::Logged("FacilityLock::Parse() String Count:" + std::to_string(c.strings.size())))
        << c.name;
    EXPECT_EQ(c.ok, test_util::Logged("FacilityLock::Parse() [-->")) << c.name;
    EXPECT_EQ(!c.ok, test_util::Logged("FacilityLock::Parse() return FALSE [-->")) << c.name;
  }

  // No strings at all: false, without the return-FALSE line.
  StringsRequestData none(RequestWord(HAL_VERSION_1_6), nullptr, REQ_TYPE_NONE);
  FacilityLock lock;
  host_platform::ClearLogLines();
  EXPECT_FALSE(lock.Parse(none));
  EXPECT_FALSE(test_util::Logged("FacilityLock::Parse() return FALSE [-->"));
}

TEST_F(SimLockTest, FacilityLockShowsTheRequestWithoutThePassword) {
  // 8642 occurs in no other field, so finding it in a line can only mean that the password was
  // printed.
  auto set = Strings({"SC", "1", "8642", "7", "A0"});
  FacilityLock lock;
  ASSERT_TRUE(lock.Parse(*set));
  EXPECT_TRUE(test_util::Logged("FacilityLock::Parse() FAC:SC"));
  EXPECT_TRUE(test_util::Logged("FacilityLock::Parse() [SET] LockState:1, ServiceClass:7, AID:A0"));
  auto query = Strings({"FD", "8642", "1", nullptr});
  ASSERT_TRUE(lock.Parse(*query));
  EXPECT_TRUE(test_util::Logged("FacilityLock::Parse() [GET] ServiceClass:1, AID:"));
  // The log is not cleared between the two requests, so this covers the set and the query, along
  // with the lines from wrapping their strings.
  EXPECT_FALSE(test_util::AnyLineContains("8642"));
}

// A refused string list leaves what an earlier request stored.
TEST_F(SimLockTest, FacilityLockRefusalKeepsTheFields) {
  auto set = Strings({"SC", "1", "1234", "7", "A0"});
  FacilityLock lock;
  ASSERT_TRUE(lock.Parse(*set));
  // Three strings form neither a query nor a set. They differ from the stored values, so a field
  // written before the count is checked would show up in Fields().
  auto refused = Strings({"FD", "9", "9999"});
  EXPECT_FALSE(lock.Parse(*refused));
  EXPECT_EQ("SC|1|1234|7|A0", Fields(lock));

  // A shorter password overwrites the whole field.
  auto shorter = Strings({"SC", "12", "0", nullptr});
  ASSERT_TRUE(lock.Parse(*shorter));
  // The rest of the array is zero-filled. Writing just "12" and its NUL over "1234" would leave
  // the '4' at index 3, which Fields() cannot see but memcmp does.
  const char want[sizeof(lock.m_szPassword)] = {'1', '2'};
  EXPECT_EQ(0, memcmp(want, lock.m_szPassword, sizeof(want)));

  FacilityLock copy(lock);
  EXPECT_EQ(Fields(lock), Fields(copy));
}

// ---- SimUpdatePbEntry

struct PbField {
  // Both codes are ints here although a packed record has one byte for each, so tests can pass
  // values that do not fit: 0x0102 is packed as 0x02.
  int firstCode;
  std::vector<unsigned char> data;
  int secondCode;
};

// Owns the memory behind a RIL_SimUpdatePbEntry: update points into entries_, whose elements point
// into the data of fields_. The object must outlive the use of update, and a copy of it would
// still point into the source.
class Phonebook {
 public:
  Phonebook(int mode, int type, const std::vector<PbField>& fields) : fields_(fields) {
    // Runs over the member, not the parameter, so the data pointers stay valid after the caller's
    // list is gone.
    for (PbField& f : fields_) {
      entries_.push_back({f.firstCode, static_cast<int>(f.data.size()), f.secondCode,
                          f.data.empty() ? nullptr : f.data.data()});
    }
    // Filled last, since push_back may move the array that entries points to. The 99 is the
    // update's own length value; it appears in the log but does not set the packed size.
    update = {mode,
              type,
              17,
              99,
              static_cast<int>(entries_.size()),
              entries_.empty() ? nullptr : entries_.data()};
  }
  RIL_SimPbEntry& entry(size_t i) { return entries_[i]; }

  RIL_SimUpdatePbEntry update;

 private:
  std::vector<PbField> fields_;
  std::vector<RIL_SimPbEntry> entries_;
};

// Rising values make a shifted or skipped byte visible. They wrap after 0xFF: starting at 0x41,
// the byte at index 191 is 0.
std::vector<unsigned char> Bytes(size_t n, unsigned char first) {
  std::vector<unsigned char> out(n);
  for (size_t i = 0; i < n; i++) out[i] = static_cast<unsigned char>(first + i);
  return out;
}

std::vector<unsigned char> Packed(const SimUpdatePbEntry& pb) {
  return std::vector<unsigned char>(pb.m_data, pb.m_data + pb.m_nLength);
}

TEST_F(SimLockTest, PhonebookPacksEachField) {
  Phonebook book(1, SIM_PB_TYPE_PACKED,
                 {{0x80, Bytes(10, 0x30), 0x01}, {0x0102, Bytes(20, 0x50), 0x1FF}});
  std::unique_ptr<SimUpdatePbEntry> pb(
      new SimUpdatePbEntry(RequestWord(HAL_VERSION_1_6), nullptr, REQ_TYPE_NONE));
  ASSERT_EQ(0, Encode(*pb, book.update));
  std::vector<unsigned char> want = {0x80, 10, 0, 0x01};  // first code, length LE, second code
  for (unsigned char b : Bytes(10, 0x30)) want.push_back(b);
  for (unsigned char b : {0x02, 20, 0, 0xFF}) want.push_back(b);  // low 8 bits of each code
  for (unsigned char b : Bytes(20, 0x50)) want.push_back(b);
  EXPECT_EQ(38, pb->m_nLength);
  EXPECT_EQ(want, Packed(*pb));
  EXPECT_EQ(1, pb->m_nMode);
  EXPECT_EQ(SIM_PB_TYPE_PACKED, pb->m_nType);
  EXPECT_EQ(17, pb->m_nRecordId);
  EXPECT_TRUE(
      test_util::Logged("SimUpdatePbEntry::encode, mode=1, type=9, recordId=17, length=99"));
  EXPECT_TRUE(test_util::Logged("SimUpdatePbEntry::encode, offset:14, current index:0"));
  EXPECT_TRUE(test_util::Logged("SimUpdatePbEntry::encode, offset:38, current index:1"));
}

// The packed records may take 800 bytes and no more; a record that does not
// fit is refused before any byte of it is written, also when its header
// alone would cross the end. The object is on the heap, so AddressSanitizer
// sees a write past the buffer.
TEST_F(SimLockTest, PhonebookRecordsFitIntoEightHundredBytes) {
  struct Case {
    const char* name;
    std::vector<size_t> lengths;
    int rc;
    int packed;
    int tooBig;  // the data length in the refusal line
  };
  const Case cases[] = {
      {"796 fills it", {796}, 0, 800, -1},          {"797", {797}, -1, 0, 797},
      {"two that fill it", {400, 392}, 0, 800, -1}, {"header past the end", {793, 0}, -1, 0, 0},
      {"header just fits", {792, 0}, 0, 800, -1},   {"after a full buffer", {796, 0}, -1, 0, 0},
      {"empty fields", {0, 0, 0}, 0, 12, -1},
  };
  for (const Case& c : cases) {
    host_platform::ClearLogLines();
    std::vector<PbField> fields;
    for (size_t n : c.lengths) fields.push_back({1, Bytes(n, 0x41), 2});
    Phonebook book(1, SIM_PB_TYPE_PACKED, fields);
    std::unique_ptr<SimUpdatePbEntry> pb(
        new SimUpdatePbEntry(RequestWord(HAL_VERSION_1_6), nullptr, REQ_TYPE_NONE));
    EXPECT_EQ(c.rc, Encode(*pb, book.update)) << c.name;
    EXPECT_EQ(c.packed, pb->m_nLength) << c.name;
    if (c.rc != 0) {
      EXPECT_EQ(-1, pb->m_nMode) << c.name;  // nothing of the update is taken
      EXPECT_EQ(-1, pb->m_nType) << c.name;
      EXPECT_EQ(std::vector<unsigned char>(800, 0),
                std::vector<unsigned char>(pb->m_data, pb->m_data + 800))
          << c.name;
      EXPECT_TRUE(test_util::Logged("SimUpdatePbEntry::encode, pb data len is too big:" +
                                    std::to_string(c.tooBig)))
          << c.name;
    }
  }
}

TEST_F(SimLockTest, PhonebookRefusesFieldsItCannotRead) {
  // The entry's own length is the caller's: negative, or data without bytes.
  Phonebook negative(1, SIM_PB_TYPE_PACKED, {{1, Bytes(4, 0x41), 2}});
  negative.entry(0).dataLength = -1;
  Phonebook missing(1, SIM_PB_TYPE_PACKED, {{1, Bytes(4, 0x41), 2}});
  missing.entry(0).data = nullptr;
  Phonebook noArray(1, SIM_PB_TYPE_PACKED, {{1, Bytes(4, 0x41), 2}});
  noArray.update.entries = nullptr;
  Phonebook negativeCount(1, SIM_PB_TYPE_PACKED, {{1, Bytes(4, 0x41), 2}});
  negativeCount.update.entryCount = -3;
  Phonebook* refused[] = {&negative, &missing, &noArray, &negativeCount};

  Phonebook good(3, SIM_PB_TYPE_PACKED, {{5, Bytes(6, 0x61), 6}});
  std::unique_ptr<SimUpdatePbEntry> pb(
      new SimUpdatePbEntry(RequestWord(HAL_VERSION_1_6), nullptr, REQ_TYPE_NONE));
  ASSERT_EQ(0, Encode(*pb, good.update));
  const std::vector<unsigned char> held = Packed(*pb);
  for (Phonebook* book : refused) {
    book->update.mode = 8;
    book->update.recordId = 40;
    EXPECT_EQ(-1, Encode(*pb, book->update));
    EXPECT_EQ(held, Packed(*pb));
    EXPECT_EQ(3, pb->m_nMode);
    EXPECT_EQ(17, pb->m_nRecordId);
  }
}

TEST_F(SimLockTest, PhonebookModes) {
  struct Case {
    const char* name;
    int mode;
    int type;
    int count;
    int rc;
    int wantMode, wantType, wantRecord;
    const char* line;
  };
  const Case cases[] = {
      {"record", SIM_PB_MODE_RECORD, 9, 1, 0, 2, 9, 17,
       "SimUpdatePbEntry::encode, mode=2, type=9, recordId=17"},
      {"delete all", SIM_PB_MODE_DELETE_ALL, 9, 1, -1, -1, -1, -1,
       "SimUpdatePbEntry::encode, all delete is not implemented"},
      {"no entries", 1, 9, 0, 0, 1, -1, -1, "SimUpdatePbEntry::encode, mode=1, Invalid pb_cnt:0"},
      {"other type", 1, 3, 1, 0, 1, 3, 17,
       "SimUpdatePbEntry::encode, mode=1, type=3, recordId=17, length=99"},
  };
  for (const Case& c : cases) {
    host_platform::ClearLogLines();
    Phonebook book(c.mode, c.type, {{1, Bytes(3, 0x41), 2}});
    book.update.entryCount = c.count;
    SimUpdatePbEntry pb(RequestWord(HAL_VERSION_1_6), nullptr, REQ_TYPE_NONE);
    EXPECT_EQ(c.rc, Encode(pb, book.update)) << c.name;
    EXPECT_EQ(c.wantMode, pb.m_nMode) << c.name;
    EXPECT_EQ(c.wantType, pb.m_nType) << c.name;
    EXPECT_EQ(c.wantRecord, pb.m_nRecordId) << c.name;
    EXPECT_EQ(0, pb.m_nLength) << c.name;
    EXPECT_TRUE(test_util::Logged(c.line)) << c.name;
  }
}

}  // namespace
