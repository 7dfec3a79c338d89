// Operator information: imsi and mcc from the library's MCC table, operator
// and ts25 from its TS.25 names, read from the database the daemon builds
// or, without one, from the library's built-in list. Nothing is written.

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "cli.h"
#include "dataroot.h"
#include "device_path.h"
#include "inputs.h"
#include "json.h"
#include "mcctable.h"
#include "textutils.h"
#include "ts25table.h"

namespace cli {

namespace {

std::string Quoted(std::string_view s) {
  std::string q;
  AppendQuotedText(&q, s);
  return q;
}

// An empty string is not digits: the loop finds nothing to refuse, so the return has to.
bool IsDigits(std::string_view s) {
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return !s.empty();
}

// One to `maxDigits` decimal digits.
bool ParseCode(std::string_view s, size_t maxDigits, const char* what, int* v, std::string* error) {
  // The length is checked first, so what reaches ParseInt is at most maxDigits long. With the
  // limit of 3 that DecodeMcc passes, the value lies in 0 to 999.
  if (s.size() > maxDigits || !IsDigits(s)) {
    *error = std::string(what) + " must be 1 to " + std::to_string(maxDigits) + " digits";
    return false;
  }
  *v = TextUtils::ParseInt(std::string(s));
  return true;
}

// Pads with zeros, so 7 becomes "007". The remainder keeps the number to three digits, which fits
// the buffer with its terminator.
std::string ThreeDigits(int v) {
  char buf[8];
  snprintf(buf, sizeof(buf), "%03d", v % 1000);
  return buf;
}

// A missing value is written as a JSON null, so the key is present in the object either way.
void OptionalString(JsonWriter& w, const char* key, const char* value) {
  if (value != nullptr) {
    w.Field(key, value);
  } else {
    w.NullField(key);
  }
}

// ---- imsi

bool DecodeImsi(bool json, std::string_view input, std::string* out, std::string* error) {
  // The copy gives the table call a terminated string; a string_view need not end in a NUL.
  const std::string imsi(input);
  // TS 23.003 2.2: at most 15 digits; the table needs the MCC and an MNC.
  if (imsi.size() < 6 || imsi.size() > 15 || !TextUtils::IsDigitsOnly(imsi)) {
    *error = "an IMSI is 6 to 15 digits";
    return false;
  }
  char numeric[8] = {};
  // The limit passed is one less than the zeroed buffer, so its last byte stays NUL as long as the
  // call keeps to that limit. Any result but 1 counts as no numeric.
  if (MccTable::FetchCarrierForImsi(imsi.c_str(), numeric, static_cast<int>(sizeof(numeric) - 1)) !=
      1) {
    *error = "no operator numeric for this IMSI";
    return false;
  }
  const std::string plmn(numeric);
  // The first three characters are the MCC and whatever follows is the MNC, so the length of the
  // rest is the MNC's digit count: "310260" splits into "310" and "260". The numeric must have at
  // least three characters, as substr(3) throws on a shorter one.
  const std::string mcc = plmn.substr(0, 3);
  const std::string mnc = plmn.substr(3);
  const int mccValue = TextUtils::ParseInt(mcc);
  const char* country = MccTable::GetCountryCodeForMcc(mccValue);
  const char* language = MccTable::GetDefaultLanguageForMcc(mccValue);
  if (json) {
    JsonWriter w(out);
    w.BeginObject().Field("numeric", plmn).Field("mcc", mcc).Field("mnc", mnc);
    w.Field("mnc_length", static_cast<int>(mnc.size()));
    OptionalString(w, "country", country);
    OptionalString(w, "language", language);
    w.EndObject();
  } else {
    AppendField(out, "Numeric", plmn);
    AppendField(out, "MCC", mcc);
    AppendField(out, "MNC", mnc + " (" + std::to_string(mnc.size()) + " digits)");
    AppendField(out, "Country", country != nullptr ? country : "unknown");
    AppendField(out, "Language", language != nullptr ? language : "none");
  }
  return true;
}

// ---- mcc

bool DecodeMcc(bool json, std::string_view input, std::string* out, std::string* error) {
  int mcc = 0;
  // Shorter codes are accepted here, so "1" and "001" look up the same entry; the output then
  // shows three digits for both.
  if (!ParseCode(input, 3, "an MCC", &mcc, error)) return false;
  const MccEntry* entry = MccTable::GetEntryForMcc(mcc);
  if (entry == nullptr) {
    *error = "MCC " + ThreeDigits(mcc) + " is not in the table";
    return false;
  }
  // The MCC is text, as imsi gives it: three digits.
  const std::string code = ThreeDigits(entry->m_nMcc);
  if (json) {
    JsonWriter w(out);
    w.BeginObject().Field("mcc", code).Field("country", entry->m_pIso);
    w.Field("mnc_length", entry->m_nSmallestDigitsMnc);
    OptionalString(w, "language", entry->m_pLanguage);
    w.EndObject();
  } else {
    AppendField(out, "MCC", code);
    AppendField(out, "Country", entry->m_pIso != nullptr ? entry->m_pIso : "");
    AppendField(out, "MNC length", std::to_string(entry->m_nSmallestDigitsMnc) + " digits");
    AppendField(out, "Language", entry->m_pLanguage != nullptr ? entry->m_pLanguage : "none");
  }
  return true;
}

// ---- operator, ts25

struct NameRow {
  int mcc = 0;
  int mnc = 0;
  std::string abbreviated;
  std::string longName;
};

// The digits of the MNC of a row, which the table keeps as a number: three
// where the MCC's MNCs have three or the numeric is one of the library's
// three-digit operators, else two (3GPP TS 23.003 2.2).
size_t MncDigits(int mcc, int mnc) {
  // An MNC of 100 or more cannot be written in two digits, so it needs no lookup.
  if (mnc >= 100 || MccTable::GetSmallestDigitsMccForMcc(mcc) == 3) return 3;
  // For a smaller MNC, builds a sample 15-digit IMSI with the MNC in its three-digit form and asks
  // the table about that. MCC 310 with MNC 26 gives "310026000000000". If the answer is not 3, the
  // MNC has two digits.
  const std::string imsi = ThreeDigits(mcc) + ThreeDigits(mnc) + "000000000";
  return MccTable::GetSmallestDigitsMccForImsi(imsi) == 3 ? 3 : 2;
}

// Cutting the first character loses only a zero, because MncDigits gives 2 only for values below
// 100: 5 becomes "005" and then "05".
std::string MncText(int mcc, int mnc) {
  const std::string three = ThreeDigits(mnc);
  return MncDigits(mcc, mnc) == 3 ? three : three.substr(1);
}

// The TS.25 rows in their order, and where they came from.
class OperatorNames {
 public:
  // Fills the rows once, before Find, rows or source are used. A missing database selects the
  // built-in list; one that is present but unusable is reported and gives false, with no fallback
  // to the built-in names.
  bool Load(Invocation& inv) {
    // The root is checked before device_path maps a path beneath it.
    if (!CheckDataRoot(inv)) return false;
    const std::string dir = device_path("/data/vendor/rild");
    const std::string file = dir + "/.ts25table.db";
    struct stat st;
    // lstat looks at the link itself, so a dangling symlink counts as present and is refused below
    // instead of passing for a missing database. A missing directory also gives ENOENT and so the
    // built-in list; other errors go on to the checks below.
    if (lstat(file.c_str(), &st) != 0 && errno == ENOENT) {
      LoadBuiltIn();
      return true;
    }
    // Nothing under the data root is followed.
    struct stat dirSt;
    // Because lstat does not follow the last component, a symlink in place of either the directory
    // or the file fails its type test.
    if (lstat(dir.c_str(), &dirSt) != 0 || !S_ISDIR(dirSt.st_mode) ||
        lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
      inv.Error(Escaped(file) + " is not a regular file in a directory; not read");
      return false;
    }
    TS25TableDumpHelper scan;
    if (!scan.Prepare()) {
      inv.Error("the TS.25 database " + Escaped(file) + " cannot be read");
      return false;
    }
    while (scan.HasNext()) {
      const TS25Record r = scan.Next();
      // An invalid record is skipped without an error, and the scan goes on with the next one.
      if (r.IsValid()) Add(r.m_nMcc, r.m_nMnc, r.m_strAbrevNetName, r.m_strPpcin);
    }
    source_ = "database";
    return true;
  }

  const std::vector<NameRow>& rows() const { return rows_; }
  const char* source() const { return source_; }

  // The rows of a key, in table order.
  std::vector<const NameRow*> Find(int mcc, int mnc) const {
    // The pointers lead into rows_, so a later Add could leave them dangling when the vector
    // grows. The callers here finish Load before any lookup.
    std::vector<const NameRow*> found;
    // The key joins both numbers, with three decimal places for the MNC: 310 and 26 give 310026.
    // An unknown key gives an empty range and so an empty result.
    auto range = byKey_.equal_range(mcc * 1000 + mnc);
    for (auto it = range.first; it != range.second; ++it) found.push_back(&rows_[it->second]);
    return found;
  }

 private:
  static std::string Escaped(const std::string& s) {
    std::string e;
    AppendEscapedText(&e, s);
    return e;
  }
  void LoadBuiltIn() {
    for (size_t i = 0; i < TS25TableDatabaseHelper::kBuiltInRowCount; i++) {
      const TS25TableDatabaseHelper::BuiltInRow& r = TS25TableDatabaseHelper::kBuiltInRows[i];
      Add(r.mcc, r.mnc, r.abrev, r.ppcin);
    }
    source_ = "built-in";
  }
  void Add(int mcc, int mnc, const std::string& abbreviated, const std::string& longName) {
    // The size before push_back is the index the new row will get, so this line must come first.
    // The map holds indexes, not pointers, because those survive a reallocation of rows_.
    byKey_.emplace(mcc * 1000 + mnc, rows_.size());
    rows_.push_back(NameRow{mcc, mnc, abbreviated, longName});
  }

  std::vector<NameRow> rows_;
  std::multimap<int, size_t> byKey_;  // equal keys keep their order
  const char* source_ = "";
};

// Takes one input through parsing, lookup and the digit-count check, and writes to out only once
// all of them have passed. Several rows may share a key; the first decides the name shown.
bool LookUpOperator(const OperatorNames& names, bool json, std::string_view input, std::string* out,
                    std::string* error) {
  // "<mcc> <mnc>" or "<mcc>/<mnc>".
  const size_t sep = input.find_first_of(" \t/");
  if (sep == std::string_view::npos) {
    *error = "expected \"<mcc> <mnc>\"";
    return false;
  }
  std::string_view mccText = input.substr(0, sep);
  std::string_view mncText = input.substr(sep + 1);
  // Only blanks after the separator are skipped, so "310/ 26" is accepted, while a blank after the
  // MNC fails the digit test below.
  while (!mncText.empty() && (mncText.front() == ' ' || mncText.front() == '\t')) {
    mncText.remove_prefix(1);
  }
  if (mccText.size() != 3 || !IsDigits(mccText)) {
    *error = "an MCC is 3 digits";
    return false;
  }
  if (mncText.size() < 2 || mncText.size() > 3 || !IsDigits(mncText)) {
    *error = "an MNC is 2 or 3 digits";
    return false;
  }
  const int mcc = TextUtils::ParseInt(std::string(mccText));
  const int mnc = TextUtils::ParseInt(std::string(mncText));
  // The lookup ignores leading zeros: "26" and "026" both become 26 and find the same rows. The
  // digit-count check further down tells them apart.
  const std::vector<const NameRow*> rows = names.Find(mcc, mnc);
  const std::string key = std::string(mccText) + " " + std::string(mncText);
  if (rows.empty()) {
    *error = "no TS.25 record for " + key;
    return false;
  }
  // The table keeps the MNC as a number: its record is the numeric of the
  // digit count the MCC gives, not the other.
  if (MncDigits(mcc, mnc) != mncText.size()) {
    *error = "no TS.25 record for " + key + ": the MNCs of " + std::string(mccText) + " have " +
             std::to_string(MncDigits(mcc, mnc)) + " digits (" + std::string(mccText) + " " +
             MncText(mcc, mnc) + " is " + Quoted(rows[0]->abbreviated) + ")";
    return false;
  }
  // The daemon shows the first record, and for a few networks its long name.
  const bool longShown = TS25Record::isUsingLongNameOfT32Table(mcc, mnc);
  // rows is not empty here, so rows[0] exists. The reference points into the table held by names,
  // which outlives this call.
  const std::string& shown = longShown ? rows[0]->longName : rows[0]->abbreviated;
  if (json) {
    JsonWriter w(out);
    w.BeginObject().Field("mcc", std::string(mccText)).Field("mnc", std::string(mncText));
    w.Field("mnc_length", static_cast<int>(mncText.size())).Field("shown", shown);
    w.Key("records").BeginArray();
    // JSON lists each matching row alike, the first included; the text form prints the first in
    // full and the others as "Also" lines.
    for (const NameRow* r : rows) {
      w.BeginObject().Field("abbreviated", r->abbreviated).Field("long", r->longName).EndObject();
    }
    w.EndArray().Key("source").Plain(names.source()).EndObject();
  } else {
    AppendField(out, "MCC/MNC", key + " (MNC of " + std::to_string(mncText.size()) + " digits)");
    AppendField(out, "Abbreviated", Quoted(rows[0]->abbreviated));
    AppendField(out, "PPCI&N", Quoted(rows[0]->longName));
    for (size_t i = 1; i < rows.size(); i++) {
      AppendField(out, "Also", Quoted(rows[i]->abbreviated) + " / " + Quoted(rows[i]->longName));
    }
    AppendField(out, "Shown", Quoted(shown));
    AppendField(out, "Source", names.source());
  }
  return true;
}

}  // namespace

int RunImsi(Invocation& inv) {
  if (inv.operands.size() > 1) return UsageError(inv, "too many arguments");
  const bool json = inv.json;
  return RunInputs(inv, inv.operands.empty() ? nullptr : &inv.operands[0],
                   [json](std::string_view in, std::string* out, std::string* err) {
                     return DecodeImsi(json, in, out, err);
                   });
}

int RunMcc(Invocation& inv) {
  if (inv.operands.size() > 1) return UsageError(inv, "too many arguments");
  const bool json = inv.json;
  return RunInputs(inv, inv.operands.empty() ? nullptr : &inv.operands[0],
                   [json](std::string_view in, std::string* out, std::string* err) {
                     return DecodeMcc(json, in, out, err);
                   });
}

// Two operands are one MCC and MNC pair, a single one is "-" or an input file, and none leaves
// operand null for RunInputs.
int RunOperator(Invocation& inv) {
  std::string pair;
  const std::string* operand = nullptr;
  if (inv.operands.size() == 2) {
    // Joined with a space, the pair has the form LookUpOperator parses from any other input. The
    // string is declared outside this block because operand points to it until RunInputs returns.
    pair = inv.operands[0] + " " + inv.operands[1];
    operand = &pair;
  } else if (inv.operands.size() == 1) {
    // A lone MCC is thus refused as a usage error unless NamesInputFile accepts it.
    if (inv.operands[0] != "-" && !NamesInputFile(inv.operands[0])) {
      return UsageError(inv, "expected <mcc> <mnc>, a file or \"-\"");
    }
    operand = &inv.operands[0];
  } else if (inv.operands.size() > 2) {
    return UsageError(inv, "too many arguments");
  }
  OperatorNames names;
  // The table is loaded once, ahead of the inputs, so a bad database ends the command before any
  // lookup.
  if (!names.Load(inv)) return Finish(inv, kExitRejected);
  const bool json = inv.json;
  // The lambda captures a pointer, which spares a copy of the whole table; names stays alive until
  // RunInputs has returned.
  const OperatorNames* table = &names;
  return RunInputs(inv, operand,
                   [table, json](std::string_view in, std::string* out, std::string* err) {
                     return LookUpOperator(*table, json, in, out, err);
                   });
}

int RunTs25(Invocation& inv) {
  if (inv.operands.empty()) return UsageError(inv, "missing dump");
  if (inv.operands[0] != "dump") return UsageError(inv, "expected dump");
  // Set once the subcommand is recognised, so the checks and errors that follow run under the full
  // name.
  inv.name = "ts25 dump";
  if (inv.operands.size() > 1) return UsageError(inv, "too many arguments");
  OperatorNames names;
  if (!names.Load(inv)) return Finish(inv, kExitRejected);
  // Writes one line per row in load order, duplicates included: a JSON object, or the numeric and
  // two quoted names separated by tabs.
  for (const NameRow& r : names.rows()) {
    std::string& out = inv.out.buf();
    const std::string mcc = ThreeDigits(r.mcc);
    const std::string mnc = MncText(r.mcc, r.mnc);
    if (inv.json) {
      JsonWriter w(&out);
      w.BeginObject().Field("mcc", mcc).Field("mnc", mnc);
      w.Field("abbreviated", r.abbreviated).Field("long", r.longName).EndObject();
    } else {
      out += mcc + "/" + mnc + "\t";
      AppendQuotedText(&out, r.abbreviated);
      out += "\t";
      AppendQuotedText(&out, r.longName);
    }
    out += "\n";
    // Called after the newline, so the buffer holds whole rows at this point.
    inv.out.Settle();
  }
  return Finish(inv, kExitOk);
}

}  // namespace cli
