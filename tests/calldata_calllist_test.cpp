// The call record table and the stable call ids.

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "calldata.h"
#include "test_util.h"

namespace {

// The fields Clear sets, as text.
std::string Render(const CallInfo& c) {
  // The single-byte flags are widened to int, since a stream would print them as characters. The
  // reserved bytes are left out because Clear does not touch them. Both text arrays and the UUS
  // block are printed to their full size, so bytes left behind a terminator show up as a
  // difference.
  std::ostringstream o;
  o << c.m_nValue0 << " " << c.m_nValue1 << " " << c.m_nValue2 << " [";
  for (char f : c.m_flags) o << static_cast<int>(f);
  o << "] " << static_cast<int>(c.m_cFlag) << " " << c.m_nValues[0] << " " << c.m_nValues[1] << " "
    << static_cast<int>(static_cast<unsigned char>(c.m_cByte)) << " \""
    << std::string(c.m_szNumber, sizeof(c.m_szNumber)) << "\" \""
    << std::string(c.m_szName, sizeof(c.m_szName)) << "\" uus " << c.m_uusInfo.m_eType << "/"
    << c.m_uusInfo.m_eDcs << "/" << c.m_uusInfo.m_nLength << "/"
    << std::string(c.m_uusInfo.m_data, sizeof(c.m_uusInfo.m_data)) << " " << c.m_nLast;
  return o.str();
}

// The explicit lengths put real NUL characters into the text: 83 for each of number and name, and
// 128 for the UUS data. The initial m_cByte reads 255 because Render goes through unsigned char,
// which gives the same text whether char is signed or not.
const std::string kInitial = "0 -1 -1 [0000] 0 0 0 255 \"" + std::string(83, '\0') + "\" \"" +
                             std::string(83, '\0') + "\" uus 0/0/0/" + std::string(128, '\0') +
                             " 0";

// Gives each field a value other than its initial one, so a field that Clear forgets shows in the
// rendering. A field added to CallInfo needs a line here and in Render, or the tests will not
// notice it.
void Scribble(CallInfo& c) {
  c.m_nValue0 = 4;
  c.m_nValue1 = 5;
  c.m_nValue2 = 6;
  memset(c.m_flags, 1, sizeof(c.m_flags));
  c.m_cFlag = 1;
  c.m_nValues[0] = 7;
  c.m_nValues[1] = 8;
  c.m_cByte = 3;
  strcpy(c.m_szNumber, "+15551234");
  strcpy(c.m_szName, "name");
  c.m_uusInfo = UusInfo(RIL_UUS_TYPE2_REQUIRED, RIL_UUS_DCS_OSIHLP, c.m_szName, 4);
  c.m_nLast = 9;
  memset(c.m_reserved, 0x5c, sizeof(c.m_reserved));
}

TEST(CallList, ConstructionAndClearSetTheInitialValues) {
  CallList list;
  for (const CallInfo& c : list.m_calls) EXPECT_EQ(Render(c), kInitial);
  EXPECT_EQ(list.m_nCount, 0);

  for (CallInfo& c : list.m_calls) Scribble(c);
  list.m_nCount = 9;
  list.Clear();
  EXPECT_EQ(list.m_nCount, 0);
  for (const CallInfo& c : list.m_calls) {
    EXPECT_EQ(Render(c), kInitial);
    // The reserved bytes are the daemon's; Clear leaves them.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(c.m_reserved), sizeof(c.m_reserved)),
              std::string(sizeof(c.m_reserved), '\x5c'));
  }

  // Clear on a single record is checked apart from the list, whose own Clear also resets the
  // count.
  CallInfo one;
  Scribble(one);
  one.Clear();
  EXPECT_EQ(Render(one), kInitial);
}

// A new list does not hand the daemon whatever its memory held before.
TEST(CallList, NewListHasZeroReservedBytes) {
  // The 0xa5 fill plays the part of used memory: a reserved byte that the constructor leaves alone
  // still reads 0xa5 below.
  alignas(CallList) unsigned char storage[sizeof(CallList)];
  memset(storage, 0xa5, sizeof(storage));
  // Placement new runs the constructor on exactly those filled bytes.
  CallList* list = new (storage) CallList();
  for (int i = 0; i < CallList::kMaxCalls; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(list->m_calls[i].m_reserved),
                          CallInfo::kReservedSize),
              std::string(CallInfo::kReservedSize, '\0'));
  }
  // Placement new has no matching delete here, so the destructor is called by hand; the storage
  // itself belongs to the stack.
  list->~CallList();
}

// ---- Call ids

// One step of a current-calls report or a query: Ready, Add(cp) -> id,
// Done, or Get(id) -> cp.
struct Step {
  enum Op { Ready, Add, Done, Get } op;
  // arg is a CP index for Add and a call id for Get, and want is the reverse. Ready and Done use
  // neither, and their rows hold zeros.
  int arg;
  int want;
};

struct Scenario {
  const char* name;
  std::vector<Step> steps;
};

void RunScenario(const Scenario& s) {
  SCOPED_TRACE(s.name);
  // A new table for each scenario, so no id carries over from the one before.
  CallId ids;
  for (size_t i = 0; i < s.steps.size(); i++) {
    const Step& st = s.steps[i];
    SCOPED_TRACE("step " + std::to_string(i));
    switch (st.op) {
      case Step::Ready:
        ids.SyncReady();
        break;
      case Step::Done:
        ids.SyncDone();
        break;
      case Step::Add:
        EXPECT_EQ(ids.AddCallId(st.arg), st.want) << "AddCallId(" << st.arg << ")";
        break;
      case Step::Get:
        EXPECT_EQ(ids.GetCpIndex(st.arg), st.want) << "GetCpIndex(" << st.arg << ")";
        break;
    }
  }
}

std::vector<Step> NineCalls() {
  std::vector<Step> steps;
  // CP indexes 11 to 19 take the ids 1 to 9 in order, which fills the table.
  for (int i = 1; i <= 9; i++) steps.push_back({Step::Add, 10 + i, i});
  return steps;
}

TEST(CallId, ReconcilesWithEachReport) {
  // A report is SyncReady, one AddCallId per call, then SyncDone. In the first scenario CP 7 holds
  // id 1 and CP 3 holds id 2. SyncReady clears the seen marks, adding 3 again marks its entry and
  // keeps id 2, and SyncDone frees id 1, as 7 was not reported. CP 5 then takes the lowest free
  // id, 1. Adding also marks a new entry, which is why SyncDone without SyncReady frees nothing.
  const Scenario scenarios[] = {
      {"a gone call frees its id for the next new call",
       {{Step::Add, 7, 1},
        {Step::Add, 3, 2},
        {Step::Ready, 0, 0},
        {Step::Add, 3, 2},
        {Step::Done, 0, 0},
        {Step::Get, 1, -1},
        {Step::Get, 2, 3},
        {Step::Add, 5, 1},
        {Step::Get, 1, 5}}},
      {"the same CP index twice in one report",
       {{Step::Ready, 0, 0},
        {Step::Add, 4, 1},
        {Step::Add, 4, 1},
        {Step::Done, 0, 0},
        {Step::Get, 1, 4},
        {Step::Get, 2, -1}}},
      {"CP index 0 is a call",
       {{Step::Add, 0, 1}, {Step::Add, 1, 2}, {Step::Get, 1, 0}, {Step::Get, 2, 1}}},
      {"done without ready keeps what was added",
       {{Step::Add, 8, 1},
        {Step::Add, 9, 2},
        {Step::Done, 0, 0},
        {Step::Get, 1, 8},
        {Step::Get, 2, 9}}},
      {"a report without calls frees every id",
       {{Step::Add, 8, 1},
        {Step::Ready, 0, 0},
        {Step::Done, 0, 0},
        {Step::Get, 1, -1},
        {Step::Add, 2, 1}}},
      {"call ids outside 1-9",
       {{Step::Add, 8, 1}, {Step::Get, 0, -1}, {Step::Get, 10, -1}, {Step::Get, -1, -1}}},
      // A free entry holds -1: a negative CP index must neither take it nor
      // share it with the next new call.
      {"a negative CP index gets no id",
       {{Step::Add, -1, -1},
        {Step::Get, 1, -1},
        {Step::Add, 4, 1},
        {Step::Add, -1, -1},
        {Step::Add, -7, -1},
        {Step::Add, 6, 2},
        {Step::Get, 1, 4},
        {Step::Get, 2, 6}}},
  };
  for (const Scenario& s : scenarios) RunScenario(s);

  // With nine ids taken, a new CP index 99 gets -1, but index 15 is already known and still gets
  // its id, 5. The final reads show that the refused call displaced no entry.
  Scenario full{"a tenth call while nine are held", NineCalls()};
  full.steps.push_back({Step::Add, 99, -1});
  full.steps.push_back({Step::Add, 15, 5});
  for (int i = 1; i <= 9; i++) full.steps.push_back({Step::Get, i, 10 + i});
  RunScenario(full);
}

TEST(CallId, InitFreesEveryEntry) {
  CallId ids;
  for (int i = 0; i < 9; i++) ASSERT_EQ(ids.AddCallId(20 + i), i + 1);
  ids.Init();
  for (const CallId::Entry& e : ids.m_entries) {
    EXPECT_EQ(e.cpIndex, -1);
    EXPECT_EQ(e.seen, 0);
  }
  // Index 20 had id 1 before too; a table that was still full of other entries could not hand it
  // out again.
  EXPECT_EQ(ids.AddCallId(20), 1);
}

class CallIdLogTest : public test_util::VerboseLogTest {};

TEST_F(CallIdLogTest, SyncDoneLogsEveryEntryBeforeFreeing) {
  CallId ids;
  ids.AddCallId(7);
  ids.AddCallId(3);
  ids.SyncReady();
  ids.AddCallId(3);
  host_platform::ClearLogLines();
  ids.SyncDone();
  // CP 7 was not added after SyncReady, so its state is 0 and SyncDone frees it, yet the line
  // still shows 7. Had the entry been freed first, the line would show -1 like the unused ones.
  std::vector<std::string> want = {"[1]th Call ID : 7, state(0)", "[2]th Call ID : 3, state(1)"};
  for (int i = 3; i <= 9; i++)
    want.push_back("[" + std::to_string(i) + "]th Call ID : -1, state(0)");
  EXPECT_EQ(test_util::LogTexts(), want);

  // Call category: another category's mask drops the lines.
  CRilLog::m_PrintCategory = RIL_LOG_CAT_SMS;
  host_platform::ClearLogLines();
  ids.SyncDone();
  EXPECT_TRUE(test_util::LogTexts().empty());
}

}  // namespace
