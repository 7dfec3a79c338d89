#pragma once

// The GSMA TS.25 operator names (abbreviated network name and "PPCI&N", the
// preferred presentation of country initials and name), kept in an SQLite
// database on the device and looked up by MCC and MNC.
//
// The built-in list is written once into "/data/vendor/rild/.ts25table.db";
// a settings row (data version, "done") written after the last row decides
// whether a later start reuses the file or rebuilds it. Every operation opens
// its own connection and holds the database mutex until it has closed it.

#include <sqlite3.h>

#include <cstddef>
#include <mutex>
#include <string>

#include "rilbase_export.h"

class RILBASE_EXPORT TS25Record {
 public:
  TS25Record();
  TS25Record(int mcc, int mnc, const std::string& abrevNetName, const std::string& ppcin);
  TS25Record(const TS25Record& other);
  virtual ~TS25Record();
  virtual TS25Record& operator=(const TS25Record& other);

  // The key is within 0..999 each, not 0/0, and at least one name is set.
  bool IsValid() const;
  // True for the networks whose long name is shown instead of the
  // abbreviated one.
  static bool isUsingLongNameOfT32Table(int mcc, int mnc);

  static const int MCCMNC_CODES_USE_LONG_NAME_IN_TS25[1][2];

  std::string m_strAbrevNetName;
  std::string m_strPpcin;
  int m_nMcc;
  int m_nMnc;
};

class RILBASE_EXPORT TS25TableDatabaseHelper {
 public:
  // One row of the built-in list.
  struct BuiltInRow {
    int mcc;
    int mnc;
    const char* abrev;
    const char* ppcin;
  };

  // The singleton; created, and the database made ready, on the first call.
  // Null when the database cannot be built.
  static TS25TableDatabaseHelper* GetInstance();
  static void ReleaseInstance();
  virtual ~TS25TableDatabaseHelper();

  // The settings row exists, its version is at least ours and its status is
  // "done".
  bool TestDatabaseVersion();
  static bool TestTS25Table();
  // Rows of the name table, or -1 on any failure.
  static int GetTS25TableCount();
  // Deletes the database file and its rollback journal and WAL companions.
  static void DropDB();

  // Creates the name table and fills it with the built-in list; true only
  // when the table then holds every built-in row.
  bool CreateTS25Table();
  bool CreateSettingsTable();
  // Adds the built-in list in one transaction; returns the row count after.
  int CreateAllRecords();

  bool Insert(int mcc, int mnc, char const* abrev, char const* ppcin);
  // Rewrites both names of every row with this key.
  bool Update(int mcc, int mnc, char const* abrev, char const* ppcin);
  bool InsertOrUpdate(int mcc, int mnc, char const* abrev, char const* ppcin);
  bool Contains(int mcc, int mnc);
  // The first row with this key, or a default record.
  TS25Record Find(int mcc, int mnc);

  static TS25TableDatabaseHelper* instance;
  static const char* const TAG;
  // Serialises every operation on the database file, from open to close.
  static std::mutex DatabaseMutex;

  static const int DATA_VERSION = 19;
  static const BuiltInRow kBuiltInRows[];
  static const size_t kTS25RowCount;     // the TS.25 group, first
  static const size_t kBuiltInRowCount;  // both groups

  // Kept for the object's layout: operations hold their connection locally,
  // so this stays null.
  sqlite3* m_pDb;
  int m_nVersion;

 private:
  explicit TS25TableDatabaseHelper(int version);
  TS25TableDatabaseHelper(const TS25TableDatabaseHelper&) = delete;
  TS25TableDatabaseHelper& operator=(const TS25TableDatabaseHelper&) = delete;
};

class RILBASE_EXPORT TS25Table {
 public:
  static TS25Table* MakeInstance();
  static TS25Table* GetInstance();
  static void ReleaseInstance();
  static bool Init();
  virtual ~TS25Table();

  // A default record unless the helper exists and finds the key.
  TS25Record GetRecord(int mcc, int mnc);
  // Writes "/data/vendor/rild/ts25table_dump.txt".
  static void Dump();

  static TS25Table* instance;

 private:
  TS25Table() = default;
};

class RILBASE_EXPORT TS25TableDumpHelper {
 public:
  TS25TableDumpHelper();
  virtual ~TS25TableDumpHelper();
  TS25TableDumpHelper(const TS25TableDumpHelper&) = delete;
  TS25TableDumpHelper& operator=(const TS25TableDumpHelper&) = delete;

  void Dump();
  // Opens the database read-only and prepares the scan, retrying while it is
  // busy (9 times, 200 ms apart).
  bool Prepare();
  // Steps the scan; at its end the statement is finalised.
  bool HasNext();
  // The record of the current row.
  TS25Record Next();

  static const char* const DUMP_DATE;

  sqlite3* m_pDb;
  sqlite3_stmt* m_pStmt;

 private:
  void Close();
};
