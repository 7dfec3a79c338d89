// The TS.25 database: the first build (one transaction) against one open,
// insert and close per row, and a lookup against the bare prepared query.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "device_path.h"
#include "ts25table.h"

namespace {

using Helper = TS25TableDatabaseHelper;

std::string DbPath() { return device_path("/data/vendor/rild/.ts25table.db"); }

// An empty name table, as the per-row baseline starts from.
void CreateEmptyTable() {
  // The CREATE TABLE below has no IF NOT EXISTS, so it would fail on a table left by an earlier
  // iteration. After the drop, sqlite3_open creates the file again.
  Helper::DropDB();
  sqlite3* db = nullptr;
  sqlite3_open(DbPath().c_str(), &db);
  sqlite3_exec(db,
               "CREATE TABLE ts25table (_id INTEGER PRIMARY KEY, mcc INTEGER, mnc INTEGER, "
               "abrev_net_name TEXT, ppcin TEXT);",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

void BM_Ts25FirstBuild(benchmark::State& state) {
  for (auto _ : state) {
    // Releasing the instance and dropping the database stay off the clock. Both are repeated per
    // iteration, so that MakeInstance starts without a database each time.
    state.PauseTiming();
    TS25Table::ReleaseInstance();
    Helper::DropDB();
    state.ResumeTiming();
    if (TS25Table::MakeInstance() == nullptr || Helper::instance == nullptr) {
      // SkipWithError only marks the run as failed and does not leave the loop, hence the break.
      state.SkipWithError("build failed");
      break;
    }
  }
  // Counts rows rather than builds, so the rate compares directly with the per-row variant.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Helper::kBuiltInRowCount));
}
BENCHMARK(BM_Ts25FirstBuild)->Unit(benchmark::kMillisecond);

void BM_Ts25FirstBuildPerRow(benchmark::State& state) {
  TS25Table::ReleaseInstance();
  Helper* helper = Helper::GetInstance();
  if (helper == nullptr) {
    state.SkipWithError("no database");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    // The table is replaced while the helper is kept, so its creation is not part of the measured
    // time.
    CreateEmptyTable();
    state.ResumeTiming();
    for (size_t i = 0; i < Helper::kBuiltInRowCount; ++i) {
      const Helper::BuiltInRow& row = Helper::kBuiltInRows[i];
      helper->Insert(row.mcc, row.mnc, row.abrev, row.ppcin);
    }
    helper->CreateSettingsTable();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Helper::kBuiltInRowCount));
  TS25Table::ReleaseInstance();
}
// The fixed count of 3 keeps the library from choosing its own number of iterations for this slow
// case.
BENCHMARK(BM_Ts25FirstBuildPerRow)->Unit(benchmark::kMillisecond)->Iterations(3);

// A key in the middle of the table: the query scans (no index).
const Helper::BuiltInRow& LookupRow() { return Helper::kBuiltInRows[Helper::kTS25RowCount / 2]; }

void BM_Ts25Lookup(benchmark::State& state) {
  TS25Table::ReleaseInstance();
  Helper::DropDB();
  // Built before the loop, so only GetRecord is timed.
  TS25Table* table = TS25Table::MakeInstance();
  const Helper::BuiltInRow& row = LookupRow();
  for (auto _ : state) {
    TS25Record record = table->GetRecord(row.mcc, row.mnc);
    if (!record.IsValid()) {
      state.SkipWithError("lookup failed");
      break;
    }
    benchmark::DoNotOptimize(record);
  }
  TS25Table::ReleaseInstance();
}
BENCHMARK(BM_Ts25Lookup)->Unit(benchmark::kMicrosecond);

void BM_SqliteFloor(benchmark::State& state) {
  TS25Table::ReleaseInstance();
  Helper::DropDB();
  // Called for its effect: it fills the table that the separate connection below queries.
  TS25Table::MakeInstance();
  sqlite3* db = nullptr;
  sqlite3_stmt* stmt = nullptr;
  sqlite3_open_v2(DbPath().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_prepare_v2(db, "SELECT * FROM ts25table WHERE mcc=? and mnc =?", -1, &stmt, nullptr);
  const Helper::BuiltInRow& row = LookupRow();
  for (auto _ : state) {
    // A stepped statement must be reset before it accepts new bindings; on the first pass this
    // does nothing.
    sqlite3_reset(stmt);
    sqlite3_bind_int(stmt, 1, row.mcc);
    sqlite3_bind_int(stmt, 2, row.mnc);
    if (sqlite3_step(stmt) != SQLITE_ROW) {
      state.SkipWithError("query failed");
      break;
    }
    // Columns count from 0, with _id first, so 3 and 4 are the name and ppcin. The text pointers
    // last only until the next step, reset or finalize.
    TS25Record record(row.mcc, row.mnc, reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)),
                      reinterpret_cast<const char*>(sqlite3_column_text(stmt, 4)));
    benchmark::DoNotOptimize(record);
  }
  // Finalized first, because sqlite3_close refuses a connection that still has statements.
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  TS25Table::ReleaseInstance();
}
BENCHMARK(BM_SqliteFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

// Writes only into a data root of its own unless one is given.
int main(int argc, char** argv) {
  std::string ownRoot;
  const char* root = getenv("RILBASE_DATA_ROOT");
  if (root == nullptr || *root == '\0') {
    const char* tmp = getenv("TMPDIR");
    std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/rilbase-bench-XXXXXX";
    // mkdtemp replaces the X characters in place, so tmpl then holds the real directory name.
    if (mkdtemp(&tmpl[0]) == nullptr) {
      perror("mkdtemp");
      return 1;
    }
    ownRoot = tmpl;
    // Overwriting matters when the variable is set but empty.
    setenv("RILBASE_DATA_ROOT", ownRoot.c_str(), 1);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  TS25Table::ReleaseInstance();
  Helper::DropDB();
  // A root given by the caller stays in place. rmdir takes only empty directories, so the dump
  // file goes first and the root last.
  if (!ownRoot.empty()) {
    unlink(device_path("/data/vendor/rild/ts25table_dump.txt").c_str());
    rmdir(device_path("/data/vendor/rild").c_str());
    rmdir(ownRoot.c_str());
  }
  return 0;
}
