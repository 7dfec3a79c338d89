/*
 * Keeps network names keyed by MCC and MNC in an SQLite file, and rebuilds that file from a
 * built-in list when the stored version is absent, too old or not marked done. TS25Table is the
 * front; it forwards lookups to the TS25TableDatabaseHelper singleton, whose reads and writes each
 * take DatabaseMutex, open their own connection and close it again. MakeInstance or Init has to
 * run before a lookup can find anything. TS25TableDumpHelper walks the same file over a separate
 * read-only connection and writes the rows out as text.
 */
#include "ts25table.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "device_path.h"
#include "rillog.h"
#include "textutils.h"

const int TS25Record::MCCMNC_CODES_USE_LONG_NAME_IN_TS25[1][2] = {{202, 1}};

TS25TableDatabaseHelper* TS25TableDatabaseHelper::instance = nullptr;
const char* const TS25TableDatabaseHelper::TAG = "TS25TableDatabaseHelper";
std::mutex TS25TableDatabaseHelper::DatabaseMutex;
// The value comes from the initializer in the class; this line only gives the constant storage.
const int TS25TableDatabaseHelper::DATA_VERSION;

TS25Table* TS25Table::instance = nullptr;

const char* const TS25TableDumpHelper::DUMP_DATE = "11/8/2025";

namespace {

const char kDir[] = "/data/vendor/rild";
const char kDbFile[] = "/data/vendor/rild/.ts25table.db";
const char kDumpFile[] = "/data/vendor/rild/ts25table_dump.txt";

const char kTable[] = "ts25table";
const char kSettings[] = "settings";
const char kDone[] = "done";

// The column order is part of the contract: readers use SELECT * and take mcc, mnc, abrev_net_name
// and ppcin as columns 1 to 4. Nothing makes mcc and mnc unique, so a plain insert can add a
// second row for the same key.
const char kCreateTable[] =
    "CREATE TABLE ts25table (_id INTEGER PRIMARY KEY, mcc INTEGER, mnc INTEGER, "
    "abrev_net_name TEXT, ppcin TEXT);";
const char kCreateSettings[] = "CREATE TABLE settings (version INTEGER PRIMARY KEY, status TEXT);";
const char kInsertSettings[] = "INSERT INTO settings (version, status) VALUES(?, ?)";
const char kSelectSettings[] = "SELECT * FROM settings";
const char kCount[] = "SELECT count(*) FROM ts25table";
const char kInsertRow[] =
    "INSERT INTO ts25table (mcc, mnc, abrev_net_name, ppcin) VALUES(?, ?, ?, ?)";
// The names come first here and the key first in kInsertRow; the namesFirst argument of BindRow
// has to match the statement used.
const char kUpdateRow[] = "UPDATE ts25table SET abrev_net_name=?, ppcin=? WHERE mcc=? and mnc=?";
const char kFindRow[] = "SELECT * FROM ts25table WHERE mcc=? and mnc =?";

const int kBusyRetries = 9;
const int kBusyRetryMs = 200;

const char* Tag() { return TS25TableDatabaseHelper::TAG; }

std::string DbPath() { return device_path(kDbFile); }

// 0..999 each, as unsigned numbers so that negative values fail too.
bool KeyAcceptable(int mcc, int mnc) {
  // For example, -1 converts to 4294967295 and fails the same single comparison that rejects 1000.
  return static_cast<unsigned>(mcc) < 1000 && static_cast<unsigned>(mnc) < 1000;
}

// One connection, closed when the operation ends.
class Connection {
 public:
  Connection() = default;
  // SQLite refuses to close a connection that still has an open statement. Declare each Statement
  // after its Connection, so that it is destroyed, and finalized, first. Closing a null handle
  // does nothing.
  ~Connection() { sqlite3_close(db_); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool Open(int flags) {
    // The result is ignored because the directory usually exists already; if it could not be made,
    // the open below fails and reports that.
    if (flags & SQLITE_OPEN_CREATE) mkdir(device_path(kDir).c_str(), 0770);
    if (sqlite3_open_v2(DbPath().c_str(), &db_, flags, nullptr) == SQLITE_OK) return true;
    // SQLite usually hands back a handle even when opening fails, so it has to be closed here.
    // Clearing it afterwards keeps the destructor from closing it twice.
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  sqlite3* get() const { return db_; }
  const char* error() const { return sqlite3_errmsg(db_); }

  // Runs a statement without results; on failure `*message` gets SQLite's
  // message.
  bool Exec(const char* sql, std::string* message) {
    char* err = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
    // SQLite may fail without supplying a message, so the general text for the result code stands
    // in. The copy is taken before the buffer is freed.
    if (message) *message = err ? err : sqlite3_errstr(rc);
    sqlite3_free(err);
    return rc == SQLITE_OK;
  }

 private:
  sqlite3* db_ = nullptr;
};

class Statement {
 public:
  Statement() = default;
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Call this once per object: a second call would overwrite stmt_, and the first statement would
  // never be finalized.
  int Prepare(sqlite3* db, const char* sql) {
    return sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
  }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// The text belongs to SQLite and is valid only until the statement is stepped, reset or finalized,
// so callers copy what they keep. A NULL column gives a null pointer.
const char* ColumnText(sqlite3_stmt* stmt, int column) {
  return reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
}

// Stricter than TS25Record::IsValid, which accepts a record with just one of the two names.
bool NamesUsable(char const* abrev, char const* ppcin) {
  return !TextUtils::IsEmpty(abrev) && !TextUtils::IsEmpty(ppcin);
}

// The parts below run on a connection the caller opened and holds under
// the database mutex.

int CountRows(sqlite3* db) {
  static const char kFunc[] = "GetTS25TableCount";
  Statement stmt;
  int rc = stmt.Prepare(db, kCount);
  if (rc != SQLITE_OK) {
    RIL_LOG(RIL_LOG_ERROR, "%s %s : sqlite3_prepare error : error code(%d)", Tag(), kFunc, rc);
    return -1;
  }
  if (sqlite3_step(stmt.get()) != SQLITE_ROW) {
    RIL_LOG(RIL_LOG_WARNING, "%s %s : No record(s) in database", Tag(), kFunc);
    return -1;
  }
  // An empty table still yields one row, holding 0. That leaves -1 to mean failure, and callers
  // can test for a count of at least 0.
  int count = sqlite3_column_int(stmt.get(), 0);
  RIL_LOG(RIL_LOG_VERBOSE, "%s %s Total records is(are) = %d", Tag(), kFunc, count);
  return count;
}

// Binds the key and names of an insert (mcc, mnc, abrev, ppcin) or an
// update (abrev, ppcin, mcc, mnc).
bool BindRow(sqlite3_stmt* stmt, bool namesFirst, int mcc, int mnc, const char* abrev,
             const char* ppcin) {
  // SQLite numbers parameters from 1. An insert puts the key at 1 and 2 and the names at 3 and 4;
  // an update has the names at 1 and 2 and the key at 3 and 4.
  int names = namesFirst ? 1 : 3;
  int key = namesFirst ? 3 : 1;
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's strings need not outlive this
  // call.
  return sqlite3_bind_int(stmt, key, mcc) == SQLITE_OK &&
         sqlite3_bind_int(stmt, key + 1, mnc) == SQLITE_OK &&
         sqlite3_bind_text(stmt, names, abrev, -1, SQLITE_TRANSIENT) == SQLITE_OK &&
         sqlite3_bind_text(stmt, names + 1, ppcin, -1, SQLITE_TRANSIENT) == SQLITE_OK;
}

// One insert or update; logs SQLite's message and the statement on failure.
bool WriteRow(sqlite3* db, const char* func, const char* sql, bool namesFirst, int mcc, int mnc,
              const char* abrev, const char* ppcin) {
  Statement stmt;
  // An update that matches no row also ends in SQLITE_DONE, so true means that the statement ran,
  // not that a row changed.
  bool ok = stmt.Prepare(db, sql) == SQLITE_OK &&
            BindRow(stmt.get(), namesFirst, mcc, mnc, abrev, ppcin) &&
            sqlite3_step(stmt.get()) == SQLITE_DONE;
  if (!ok) {
    RIL_LOG(RIL_LOG_ERROR, "%s : sqlite3_exec error : %s", func, sqlite3_errmsg(db));
    RIL_LOG(RIL_LOG_ERROR, "%s : sql=%s", func, sql);
  }
  return ok;
}

// Gives a default record, which IsValid rejects, when the statement cannot be prepared, no row
// matches or a name is NULL. If the key has several rows, the first one SQLite returns is used.
TS25Record FindRow(sqlite3* db, int mcc, int mnc) {
  static const char kFunc[] = "Find";
  TS25Record record;
  Statement stmt;
  int rc = stmt.Prepare(db, kFindRow);
  if (rc != SQLITE_OK) {
    RIL_LOG(RIL_LOG_ERROR, "%s : sqlite3_prepare error : error code(%d)", kFunc, rc);
    RIL_LOG(RIL_LOG_ERROR, "%s : sql=%s", kFunc, kFindRow);
    return record;
  }
  sqlite3_bind_int(stmt.get(), 1, mcc);
  sqlite3_bind_int(stmt.get(), 2, mnc);
  if (sqlite3_step(stmt.get()) == SQLITE_ROW) {
    const char* abrev = ColumnText(stmt.get(), 3);
    const char* ppcin = ColumnText(stmt.get(), 4);
    // Building a std::string from a null pointer is undefined, so a row with a NULL name is
    // treated as not found.
    if (abrev != nullptr && ppcin != nullptr) {
      record = TS25Record(mcc, mnc, abrev, ppcin);
    }
    RIL_LOG(RIL_LOG_VERBOSE, "%s : Found record %s for carrier %d/%d", kFunc,
            abrev ? abrev : "(null)", mcc, mnc);
  } else {
    RIL_LOG(RIL_LOG_VERBOSE, "%s : No record for carrier %d/%d", kFunc, mcc, mnc);
  }
  return record;
}

// The built-in list in one transaction: all rows or none. Returns the row
// count afterwards.
int InsertBuiltInRows(sqlite3* db) {
  static const char kFunc[] = "Insert";
  char* err = nullptr;
  if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, &err) != SQLITE_OK) {
    RIL_LOG(RIL_LOG_ERROR, "%s : sqlite3_exec error : %s", kFunc, err ? err : "");
    sqlite3_free(err);
    return CountRows(db);
  }
  Statement stmt;
  // Prepared once and rebound for each row, which spares parsing the same SQL for the whole list.
  bool ok = stmt.Prepare(db, kInsertRow) == SQLITE_OK;
  for (size_t i = 0; ok && i < TS25TableDatabaseHelper::kBuiltInRowCount; ++i) {
    const TS25TableDatabaseHelper::BuiltInRow& row = TS25TableDatabaseHelper::kBuiltInRows[i];
    if (i == 0) {
      RIL_LOG(RIL_LOG_VERBOSE, "%s TS.25 Table version %d", Tag(),
              TS25TableDatabaseHelper::DATA_VERSION);
    } else if (i == TS25TableDatabaseHelper::kTS25RowCount) {
      RIL_LOG(RIL_LOG_VERBOSE, "%s Non-TS.25 Table", Tag());
    }
    ok = BindRow(stmt.get(), false, row.mcc, row.mnc, row.abrev, row.ppcin) &&
         sqlite3_step(stmt.get()) == SQLITE_DONE;
    // A statement must be reset before it can be bound again. This also runs after a failed step,
    // so the statement is no longer active when the transaction is rolled back.
    sqlite3_reset(stmt.get());
  }
  if (ok) ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!ok) {
    // The message is read before ROLLBACK, because the next call on the connection replaces it.
    RIL_LOG(RIL_LOG_ERROR, "%s : sqlite3_exec error : %s", kFunc, sqlite3_errmsg(db));
    RIL_LOG(RIL_LOG_ERROR, "%s : sql=%s", kFunc, kInsertRow);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  // This is the table's total, not the number added. After a rollback on a new table it is 0,
  // which CreateTS25Table sees as a mismatch with kBuiltInRowCount.
  return CountRows(db);
}

}  // namespace

// ---- TS25Record -------------------------------------------------------------

TS25Record::TS25Record() : m_nMcc(0), m_nMnc(0) {}

TS25Record::TS25Record(int mcc, int mnc, const std::string& abrevNetName, const std::string& ppcin)
    : m_strAbrevNetName(abrevNetName), m_strPpcin(ppcin), m_nMcc(mcc), m_nMnc(mnc) {}

TS25Record::TS25Record(const TS25Record& other) = default;

TS25Record::~TS25Record() = default;

TS25Record& TS25Record::operator=(const TS25Record& other) {
  if (this != &other) {
    m_strAbrevNetName = other.m_strAbrevNetName;
    m_strPpcin = other.m_strPpcin;
    m_nMcc = other.m_nMcc;
    m_nMnc = other.m_nMnc;
  }
  return *this;
}

bool TS25Record::IsValid() const {
  // A default record has key 0/0, so this test is what makes it serve as "not found". A zero in
  // one half alone is accepted: 0/1 passes.
  if (!KeyAcceptable(m_nMcc, m_nMnc) || (m_nMcc == 0 && m_nMnc == 0)) return false;
  return !m_strAbrevNetName.empty() || !m_strPpcin.empty();
}

bool TS25Record::isUsingLongNameOfT32Table(int mcc, int mnc) {
  for (const auto& code : MCCMNC_CODES_USE_LONG_NAME_IN_TS25) {
    if (code[0] == mcc && code[1] == mnc) return true;
  }
  return false;
}

// ---- TS25TableDatabaseHelper -----------------------------------------------

TS25TableDatabaseHelper::TS25TableDatabaseHelper(int version)
    : m_pDb(nullptr), m_nVersion(version) {}

TS25TableDatabaseHelper::~TS25TableDatabaseHelper() {
  if (m_pDb != nullptr) sqlite3_close(m_pDb);
}

// Each step called here takes DatabaseMutex itself. The mutex is not recursive, so this method
// must not hold it around them.
TS25TableDatabaseHelper* TS25TableDatabaseHelper::GetInstance() {
  if (instance != nullptr) return instance;
  instance = new TS25TableDatabaseHelper(DATA_VERSION);

  if (instance->TestDatabaseVersion()) {
    RIL_LOG(RIL_LOG_INFO, "%s %s", TAG, "TestTS25Table");
    // A file of this or a newer version is reused, whatever it holds.
    if (GetTS25TableCount() >= 0) return instance;
  }
  DropDB();
  // The settings row is written last. If the process dies while the rows are being stored, the
  // file has no "done" mark and the next start rebuilds it.
  if (instance->CreateTS25Table() && instance->CreateSettingsTable()) return instance;

  DropDB();
  RIL_LOG(RIL_LOG_WARNING, "%s %s Failed to create database table : Drop database.", TAG,
          "GetInstance");
  // With the pointer back at null, a later call tries the whole build again.
  delete instance;
  instance = nullptr;
  return nullptr;
}

// Only the object goes away; the database file stays and can be reused by the next GetInstance.
void TS25TableDatabaseHelper::ReleaseInstance() {
  delete instance;
  instance = nullptr;
}

bool TS25TableDatabaseHelper::TestDatabaseVersion() {
  static const char kFunc[] = "TestDatabaseVersion";
  RIL_LOG(RIL_LOG_INFO, "%s %s", TAG, kFunc);
  std::lock_guard<std::mutex> lock(DatabaseMutex);
  Connection db;
  // Read-only without the create flag, so a missing file fails here and leads to a rebuild instead
  // of leaving an empty database behind.
  if (!db.Open(SQLITE_OPEN_READONLY)) return false;
  Statement stmt;
  int rc = stmt.Prepare(db.get(), kSelectSettings);
  if (rc != SQLITE_OK) {
    RIL_LOG(RIL_LOG_ERROR, "%s %s : sqlite3_prepare error : error code(%d)", TAG, kFunc, rc);
    return false;
  }
  if (sqlite3_step(stmt.get()) != SQLITE_ROW) return false;
  int version = sqlite3_column_int(stmt.get(), 0);
  // A NULL status is not "done".
  const char* status = ColumnText(stmt.get(), 1);
  RIL_LOG(RIL_LOG_VERBOSE, "%s %s current version=%d, new version=%d, status=%s", TAG, kFunc,
          version, m_nVersion, status ? status : "(null)");
  // If m_nVersion were 5, a stored 5 or 6 would be kept and a stored 4 rebuilt.
  return version >= m_nVersion && status != nullptr && strcmp(status, kDone) == 0;
}

bool TS25TableDatabaseHelper::TestTS25Table() {
  RIL_LOG(RIL_LOG_INFO, "%s %s", TAG, "TestTS25Table");
  return GetTS25TableCount() >= 0;
}

int TS25TableDatabaseHelper::GetTS25TableCount() {
  std::lock_guard<std::mutex> lock(DatabaseMutex);
  Connection db;
  if (!db.Open(SQLITE_OPEN_READONLY)) return -1;
  return CountRows(db.get());
}

void TS25TableDatabaseHelper::DropDB() {
  std::lock_guard<std::mutex> lock(DatabaseMutex);
  std::string path = DbPath();
  // On a first start there is no file and the result is -1; it is logged and not treated as an
  // error.
  int result = unlink(path.c_str());
  // A hot journal left beside the file would be rolled into the next file
  // of the same name.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) unlink((path + suffix).c_str());
  RIL_LOG(RIL_LOG_VERBOSE, "%s %s Drop database(%d)", TAG, "DropDB", result);
}

bool TS25TableDatabaseHelper::CreateTS25Table() {
  static const char kFunc[] = "CreateTS25Table";
  std::lock_guard<std::mutex> lock(DatabaseMutex);
  Connection db;
  if (!db.Open(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) {
    RIL_LOG(RIL_LOG_ERROR, "%s %s Failed to create DB file %s", TAG, kFunc, kDbFile);
    return false;
  }
  std::string message;
  // The statement has no IF NOT EXISTS, so it fails on a file that already holds the table.
  // GetInstance therefore calls DropDB first.
  if (!db.Exec(kCreateTable, &message)) {
    RIL_LOG(RIL_LOG_ERROR, "%s %s Failed to create %s table : error(%s)", TAG, kFunc, kTable,
            message.c_str());
    return false;
  }
  int count = InsertBuiltInRows(db.get());
  RIL_LOG(RIL_LOG_VERBOSE, "%s %s total %d record(s) is(are) added.", TAG, kFunc, count);
  // A build that could not store every row (a full disk) must not be
  // marked done and reused.
  if (count != static_cast<int>(kBuiltInRowCount)) {
    RIL_LOG(RIL_LOG_ERROR, "%s %s %d of %zu record(s) stored", TAG, kFunc, count, kBuiltInRowCount);
    return false;
  }
  return true;
}

bool TS25TableDatabaseHelper::CreateSettingsTable() {
  static const char kFunc[] = "CreateSettingsTable";
  std::lock_guard<std::mutex> lock(DatabaseMutex);
  Connection db;
  if (!db.Open(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) {
    RIL_LOG(RIL_LOG_ERROR, "%s %s Failed to create DB file %s", TAG, kFunc, kDbFile);
    return false;
  }
  std::string message;
  if (!db.Exec(kCreateSettings, &message)) {
    RIL_LOG(RIL_LOG_ERROR, "%s %s Failed to create %s table : error(%s)", TAG, kFunc, kSettings,
            message.c_str());
    return false;
  }
  Statement stmt;
  // SQLITE_STATIC skips the copy, which is allowed because kDone lives as long as the program.
  bool ok = stmt.Prepare(db.get(), kInsertSettings) == SQLITE_OK &&
            sqlite3_bind_int(stmt.get(), 1, m_nVersion) == SQLITE_OK &&
            sqlite3_bind_text(stmt.get(), 2, kDone, -1, SQLITE_STATIC) == SQLITE_OK &&
            sqlite3_step(stmt.get()) == SQLITE_DONE;
  if (!ok) {
    RIL_LOG(RIL_LOG_WARNING, "%s %s Failed to insert content : error(%s)", TAG, kFunc, db.error());
    return false;
  }
  RIL_LOG(RIL_LOG_VERBOSE, "%s %s set database version=%d", TAG, kFunc, m_nVersion);
  return true;
}

// Adds the built-in list to whatever the table already holds and returns the new total. With 3
// rows present, a successful call returns kBuiltInRowCount + 3; -1 means that the file could not
// be opened or counted.
int TS25TableDatabaseHelper::CreateAllRecords() {
  std::lock_guard<std::mutex> lock(DatabaseMutex);
  Connection db;
  if (!db.Open(SQLITE_OPEN_READWRITE)) {
    RIL_LOG(RIL_LOG_ERROR, "%s : Failed to open database", "Open");
    return -1;
  }
  return InsertBuiltInRows(db.get());
}

bool TS25TableDatabaseHelper::Insert(int mcc, int mnc, char const* abrev, char const* ppcin) {
  if (!KeyAcceptable(mcc, mnc) || !NamesUsable(abrev, ppcin)) return false;
  std::lock_guard<std::mutex> lock(DatabaseMutex);
  Connection db;
  if (!db.Open(SQLITE_OPEN_READWRITE)) {
    RIL_LOG(RIL_LOG_ERROR, "%s : Failed to open database", "Open");
    return false;
  }
  return WriteRow(db.get(), "Insert", kInsertRow, false, mcc, mnc, abrev, ppcin);
}

bool TS25TableDatabaseHelper::Update(int mcc, int mnc, char const* abrev, char const* ppcin) {
  if (!KeyAcceptable(mcc, mnc) || !NamesUsable(abrev, ppcin)) return false;
  std::lock_guard<std::mutex> lock(DatabaseMutex);
  Connection db;
  if (!db.Open(SQLITE_OPEN_READWRITE)) {
    RIL_LOG(RIL_LOG_ERROR, "%s : Failed to open database", "Open");
    return false;
  }
  return WriteRow(db.get(), "Update", kUpdateRow, true, mcc, mnc, abrev, ppcin);
}

bool TS25TableDatabaseHelper::InsertOrUpdate(int mcc, int mnc, char const* abrev,
                                             char const* ppcin) {
  if (!KeyAcceptable(mcc, mnc) || !NamesUsable(abrev, ppcin)) return false;
  // The test and the write on one connection under one lock, so that two
  // callers cannot both insert the same key.
  std::lock_guard<std::mutex> lock(DatabaseMutex);
  Connection db;
  if (!db.Open(SQLITE_OPEN_READWRITE)) {
    RIL_LOG(RIL_LOG_ERROR, "%s : Failed to open database", "Open");
    return false;
  }
  // FindRow is used and not Find, because Find would lock DatabaseMutex a second time and
  // deadlock.
  if (FindRow(db.get(), mcc, mnc).IsValid()) {
    return WriteRow(db.get(), "Update", kUpdateRow, true, mcc, mnc, abrev, ppcin);
  }
  return WriteRow(db.get(), "Insert", kInsertRow, false, mcc, mnc, abrev, ppcin);
}

// Takes no lock of its own, since Find does. A database that cannot be opened also gives false.
bool TS25TableDatabaseHelper::Contains(int mcc, int mnc) {
  if (!KeyAcceptable(mcc, mnc)) return false;
  return Find(mcc, mnc).IsValid();
}

TS25Record TS25TableDatabaseHelper::Find(int mcc, int mnc) {
  if (!KeyAcceptable(mcc, mnc)) return TS25Record();
  std::lock_guard<std::mutex> lock(DatabaseMutex);
  Connection db;
  if (!db.Open(SQLITE_OPEN_READWRITE)) {
    RIL_LOG(RIL_LOG_ERROR, "%s : Failed to open database", "Open");
    RIL_LOG(RIL_LOG_WARNING, "%s : Invalid database handle", "Find");
    return TS25Record();
  }
  return FindRow(db.get(), mcc, mnc);
}

// ---- TS25Table --------------------------------------------------------------

TS25Table::~TS25Table() = default;

TS25Table* TS25Table::MakeInstance() {
  if (instance == nullptr) instance = new TS25Table();
  // The result is not checked, so the caller gets an object even if the database could not be
  // built. GetRecord then returns default records, and Init is the way to learn of the failure.
  TS25TableDatabaseHelper::GetInstance();
  return instance;
}

// Null until MakeInstance has run, and again after ReleaseInstance.
TS25Table* TS25Table::GetInstance() { return instance; }

void TS25Table::ReleaseInstance() {
  TS25TableDatabaseHelper::ReleaseInstance();
  delete instance;
  instance = nullptr;
}

// Doubles as a retry: when an earlier build failed, this attempts it again.
bool TS25Table::Init() { return TS25TableDatabaseHelper::GetInstance() != nullptr; }

TS25Record TS25Table::GetRecord(int mcc, int mnc) {
  TS25Record record;
  // Reads the pointer directly instead of calling GetInstance, so a lookup cannot set off a
  // rebuild of the file.
  TS25TableDatabaseHelper* helper = TS25TableDatabaseHelper::instance;
  if (helper != nullptr) record = helper->Find(mcc, mnc);
  return record;
}

void TS25Table::Dump() {
  RIL_LOG(RIL_LOG_VERBOSE, "TS25Table::Dump start");
  TS25TableDumpHelper helper;
  helper.Dump();
  RIL_LOG(RIL_LOG_VERBOSE, "TS25Table::Dump end");
}

// ---- TS25TableDumpHelper ----------------------------------------------------

TS25TableDumpHelper::TS25TableDumpHelper() : m_pDb(nullptr), m_pStmt(nullptr) {}

TS25TableDumpHelper::~TS25TableDumpHelper() { Close(); }

void TS25TableDumpHelper::Close() {
  // The statement goes first, since SQLite will not close a connection that still has one. Both
  // calls accept null and the pointers are cleared, so Close may run repeatedly, as it does from
  // Prepare and the destructor.
  sqlite3_finalize(m_pStmt);
  m_pStmt = nullptr;
  sqlite3_close(m_pDb);
  m_pDb = nullptr;
}

bool TS25TableDumpHelper::Prepare() {
  static const char kFunc[] = "Prepare";
  Close();
  int rc = sqlite3_open_v2(DbPath().c_str(), &m_pDb, SQLITE_OPEN_READONLY, nullptr);
  if (rc != SQLITE_OK) {
    RIL_LOG(RIL_LOG_ERROR, "%s() db open error : %d", kFunc, rc);
    Close();
    return false;
  }
  std::string sql = std::string("SELECT * from ") + kTable;
  rc = sqlite3_prepare_v2(m_pDb, sql.c_str(), -1, &m_pStmt, nullptr);
  // This connection does not take DatabaseMutex, so it can meet a lock held by a writer. One try
  // and up to 9 retries 200 ms apart add at most 1.8 seconds of sleep.
  for (int retry = 1; rc == SQLITE_BUSY && retry <= kBusyRetries; ++retry) {
    RIL_LOG(RIL_LOG_VERBOSE, "%s SQLITE_BUSY(5), retry(%d) after x ms", kFunc, retry);
    std::this_thread::sleep_for(std::chrono::milliseconds(kBusyRetryMs));
    // A failed prepare sets the statement pointer to null, so trying again leaks nothing.
    rc = sqlite3_prepare_v2(m_pDb, sql.c_str(), -1, &m_pStmt, nullptr);
  }
  if (rc != SQLITE_OK) {
    RIL_LOG(RIL_LOG_ERROR, "%s() db prepare error : %d", kFunc, rc);
    Close();
    return false;
  }
  return true;
}

bool TS25TableDumpHelper::HasNext() {
  if (m_pStmt == nullptr) {
    RIL_LOG(RIL_LOG_WARNING, "%s() statement id NULL", "HasNext");
    return false;
  }
  // This moves to the next row, while Next only reads the current one. Call HasNext exactly once
  // before each Next; a second call would skip a row. Any result other than a row ends the walk
  // and releases the statement.
  if (sqlite3_step(m_pStmt) == SQLITE_ROW) return true;
  sqlite3_finalize(m_pStmt);
  m_pStmt = nullptr;
  return false;
}

TS25Record TS25TableDumpHelper::Next() {
  if (m_pStmt == nullptr) {
    RIL_LOG(RIL_LOG_WARNING, "%s() statement id NULL", "Next");
    return TS25Record();
  }
  const char* abrev = ColumnText(m_pStmt, 3);
  const char* ppcin = ColumnText(m_pStmt, 4);
  // The constructor copies both names, so the record stays usable after the next step. NULL names
  // become empty strings, and a row without either name then fails IsValid.
  return TS25Record(sqlite3_column_int(m_pStmt, 1), sqlite3_column_int(m_pStmt, 2),
                    abrev ? abrev : "", ppcin ? ppcin : "");
}

void TS25TableDumpHelper::Dump() {
  // Never through a link, and not readable by everyone.
  int fd = open(device_path(kDumpFile).c_str(),
                O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0640);
  if (fd < 0) return;
  FILE* out = fdopen(fd, "w");
  if (out == nullptr) {
    // When fdopen fails it has not taken over the descriptor, so it is closed here. Once it
    // succeeds, fclose closes both.
    close(fd);
    return;
  }
  fprintf(out, "MCC/MNC\t\t\tAbrev. Net. Name/PPCI&N\n");
  fprintf(out, "%s\n", std::string(79, '-').c_str());
  // The old dump was already truncated when the file was opened, so a failure here leaves only the
  // heading.
  if (!Prepare()) {
    fclose(out);
    return;
  }
  int count = 0;
  while (HasNext()) {
    TS25Record record = Next();
    // Skipped rows are not counted, so the number printed at the end can be lower than the table's
    // row count.
    if (!record.IsValid()) continue;
    fprintf(out, "%d/%d\t\t\t%s/%s\n", record.m_nMcc, record.m_nMnc,
            record.m_strAbrevNetName.c_str(), record.m_strPpcin.c_str());
    ++count;
  }
  fprintf(out, "\nTS.25 update date: %s\n", DUMP_DATE);
  fprintf(out, "number of records: %d\n", count);
  fflush(out);
  fclose(out);
}
