// Operator information: imsi and mcc from the library's MCC table, operator
// and ts25 from its TS.25 database.

#include <string>

#include "cli.h"
#include "json.h"
#include "mcctable.h"
#include "textutils.h"
#include "ts25table.h"

namespace cli {

namespace {

// Turns a short text (an IMSI, an MCC, or an MCC and MNC pair) into the library's operator data,
// as one JSON object or as labelled lines. The Run functions check the operands and hand RunInputs
// a lambda around a decoder, which returns true with its rendering appended to *out, or false with
// a message in *error. The operator and ts25 commands call OpenTs25 before they read the database,
// because their reads need the table it sets up. The dump does not use RunInputs: it walks the
// table and writes its records straight to inv.out.
std::string Quoted(std::string_view s) {
  std::string q;
  AppendQuotedText(&q, s);
  return q;
}

// One to `maxDigits` decimal digits.
bool ParseCode(std::string_view s, size_t maxDigits, const char* what, int* v, std::string* error) {
  const std::string text(s);
  // The length is tested before parsing, so ParseInt gets at most maxDigits digits. On failure *v
  // stays as it was. Leading zeros are accepted but do not survive in the int: "1" and "01" both
  // become 1.
  if (text.empty() || text.size() > maxDigits || !TextUtils::IsDigitsOnly(text)) {
    *error = std::string(what) + " must be 1 to " + std::to_string(maxDigits) + " digits";
    return false;
  }
  *v = TextUtils::ParseInt(text);
  return true;
}

// A null value is written as JSON null under its key, so the keys of the object do not depend on
// what the table knows.
void OptionalString(JsonWriter& w, const char* key, const char* value) {
  if (value != nullptr) {
    w.Field(key, value);
  } else {
    w.NullField(key);
  }
}

// ---- imsi

bool DecodeImsi(bool json, std::string_view input, std::string* out, std::string* error) {
  // A string_view need not end in a NUL; this copy supplies the one that c_str() promises to the
  // table.
  const std::string imsi(input);
  // TS 23.003 2.2: at most 15 digits; the table needs the MCC and an MNC.
  if (imsi.size() < 6 || imsi.size() > 15 || !TextUtils::IsDigitsOnly(imsi)) {
    *error = "an IMSI is 6 to 15 digits";
    return false;
  }
  // The lookup is told 7 of these 8 zeroed bytes, which keeps the last one as the terminator when
  // the array is read as a C string below.
  char numeric[8] = {};
  if (MccTable::FetchCarrierForImsi(imsi.c_str(), numeric, static_cast<int>(sizeof(numeric) - 1)) !=
      1) {
    *error = "no operator numeric for this IMSI";
    return false;
  }
  const std::string plmn(numeric);
  // The numeric is split by position: "26201" gives MCC "262" and MNC "01", "310260" gives "310"
  // and "260". Both parts stay text, so a leading zero and the true MNC length are kept. The
  // numeric must hold at least three characters, or substr(3) throws.
  const std::string mcc = plmn.substr(0, 3);
  const std::string mnc = plmn.substr(3);
  const int mccValue = TextUtils::ParseInt(mcc);
  // Either lookup may give null: JSON then has null, the text form "unknown" for the country and
  // "none" for the language.
  const char* country = MccTable::GetCountryCodeForMcc(mccValue);
  const char* language = MccTable::GetDefaultLanguageForMcc(mccValue);
  if (json) {
    JsonWriter w(out);
    w.BeginObject().Field("numeric", plmn).Field("mcc", mcc).Field("mnc", mnc);
    // The cast selects Field's int overload; a size_t would be ambiguous between int, long long
    // and bool.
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
  if (!ParseCode(input, 3, "an MCC", &mcc, error)) return false;
  const MccEntry* entry = MccTable::GetEntryForMcc(mcc);
  if (entry == nullptr) {
    *error = "MCC " + std::to_string(mcc) + " is not in the table";
    return false;
  }
  if (json) {
    JsonWriter w(out);
    // Here the MCC is a JSON number taken from the table entry, while the imsi command writes it
    // as a string.
    w.BeginObject().Field("mcc", entry->m_nMcc).Field("country", entry->m_pIso);
    w.Field("mnc_length", entry->m_nSmallestDigitsMnc);
    OptionalString(w, "language", entry->m_pLanguage);
    w.EndObject();
  } else {
    AppendField(out, "MCC", std::to_string(entry->m_nMcc));
    // A null country is an empty value in text, but null in JSON through Field's const char*
    // overload.
    AppendField(out, "Country", entry->m_pIso != nullptr ? entry->m_pIso : "");
    AppendField(out, "MNC length", std::to_string(entry->m_nSmallestDigitsMnc) + " digits");
    AppendField(out, "Language", entry->m_pLanguage != nullptr ? entry->m_pLanguage : "none");
  }
  return true;
}

// ---- operator, ts25

// The database, built under the data root on the first call as the
// library does at start-up.
bool OpenTs25(Invocation& inv) {
  // The order matters: the instance is made, then fetched, and Init runs only if there is one. On
  // failure the message has already gone to inv.Error, so a caller only flushes inv.err and
  // returns its exit code.
  TS25Table::MakeInstance();
  if (TS25Table::GetInstance() == nullptr || !TS25Table::Init()) {
    inv.Error("the TS.25 database cannot be opened or built");
    return false;
  }
  return true;
}

// Adds four members to an object the caller has opened and must close, so the operator command can
// put "shown" after them.
void RecordJson(JsonWriter& w, const TS25Record& r) {
  w.Field("mcc", r.m_nMcc).Field("mnc", r.m_nMnc);
  w.Field("abbreviated", r.m_strAbrevNetName).Field("long", r.m_strPpcin);
}

bool LookUpOperator(bool json, std::string_view input, std::string* out, std::string* error) {
  // "<mcc> <mnc>" or "<mcc>/<mnc>".
  const size_t sep = input.find_first_of(" \t/");
  if (sep == std::string_view::npos) {
    *error = "expected \"<mcc> <mnc>\"";
    return false;
  }
  std::string_view mccText = input.substr(0, sep);
  std::string_view mncText = input.substr(sep + 1);
  // Only the first separator splits; blanks after it are skipped, so "262/ 01" gives "262" and
  // "01". In "262 / 01" the slash stays in the MNC text and ParseCode rejects it. Input that
  // begins with a separator has an empty MCC and fails there too.
  while (!mncText.empty() && (mncText.front() == ' ' || mncText.front() == '\t')) {
    mncText.remove_prefix(1);
  }
  int mcc = 0;
  int mnc = 0;
  // The MNC is not parsed once the MCC has failed, so *error names the first wrong part.
  if (!ParseCode(mccText, 3, "an MCC", &mcc, error) ||
      !ParseCode(mncText, 3, "an MNC", &mnc, error)) {
    return false;
  }
  TS25Table* table = TS25Table::GetInstance();
  // Without a table a default record takes the same path through the IsValid test as a failed
  // lookup.
  const TS25Record r = table != nullptr ? table->GetRecord(mcc, mnc) : TS25Record();
  if (!r.IsValid()) {
    *error = "no TS.25 record for " + std::to_string(mcc) + "/" + std::to_string(mnc);
    return false;
  }
  // For a few networks the long name is the one shown.
  const bool longShown = TS25Record::isUsingLongNameOfT32Table(mcc, mnc);
  // Refers to one of r's own strings without a copy; r lives until the function returns.
  const std::string& shown = longShown ? r.m_strPpcin : r.m_strAbrevNetName;
  if (json) {
    JsonWriter w(out);
    w.BeginObject();
    RecordJson(w, r);
    w.Field("shown", shown).EndObject();
  } else {
    AppendField(out, "MCC/MNC", std::to_string(r.m_nMcc) + "/" + std::to_string(r.m_nMnc));
    AppendField(out, "Abbreviated", Quoted(r.m_strAbrevNetName));
    AppendField(out, "PPCI&N", Quoted(r.m_strPpcin));
    AppendField(out, "Shown", Quoted(shown));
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

// Two operands are joined into the form LookUpOperator splits: "262" and "01" become "262 01". A
// single operand must be "-", so "262/01" is refused here and that form can only come as input.
// pair is declared at the top because operand may point to it until RunInputs returns.
int RunOperator(Invocation& inv) {
  std::string pair;
  const std::string* operand = nullptr;
  if (inv.operands.size() == 2) {
    pair = inv.operands[0] + " " + inv.operands[1];
    operand = &pair;
  } else if (inv.operands.size() == 1) {
    if (inv.operands[0] != "-") return UsageError(inv, "expected <mcc> <mnc>, or \"-\"");
    operand = &inv.operands[0];
  } else if (inv.operands.size() > 2) {
    return UsageError(inv, "too many arguments");
  }
  // Wrong operands have returned by now, so a usage error does not open or build the database.
  if (!OpenTs25(inv)) {
    inv.err.Flush();
    return kExitRejected;
  }
  const bool json = inv.json;
  // One database lookup at a time: each opens its own connection.
  return RunInputs(
      inv, operand,
      [json](std::string_view in, std::string* out, std::string* err) {
        return LookUpOperator(json, in, out, err);
      },
      false);
}

int RunTs25(Invocation& inv) {
  if (inv.operands.empty()) return UsageError(inv, "missing dump");
  if (inv.operands[0] != "dump") return UsageError(inv, "expected dump");
  // The name is set before the last operand check, so that error already carries the two-word
  // command name.
  inv.name = "ts25 dump";
  if (inv.operands.size() > 1) return UsageError(inv, "too many arguments");
  if (!OpenTs25(inv)) {
    inv.err.Flush();
    return kExitRejected;
  }
  TS25TableDumpHelper scan;
  if (!scan.Prepare()) {
    inv.Error("the TS.25 database cannot be read");
    inv.err.Flush();
    return kExitRejected;
  }
  while (scan.HasNext()) {
    const TS25Record r = scan.Next();
    // An invalid record is skipped and does not end the scan.
    if (!r.IsValid()) continue;
    std::string& out = inv.out.buf();
    if (inv.json) {
      // Each record has its own writer, making each line a complete JSON object. The writer has
      // appended its text by the end of this block, before the newline is added.
      JsonWriter w(&out);
      w.BeginObject();
      RecordJson(w, r);
      w.EndObject();
    } else {
      out += std::to_string(r.m_nMcc) + "/" + std::to_string(r.m_nMnc) + "\t";
      // Quoting writes a tab inside a name as an escape, so the raw tabs of a line only separate
      // its three columns.
      AppendQuotedText(&out, r.m_strAbrevNetName);
      out += "\t";
      AppendQuotedText(&out, r.m_strPpcin);
    }
    out += "\n";
    inv.out.Settle();
  }
  // Output may still be waiting in the buffer; if it cannot be written, the command must not
  // return kExitOk.
  if (!inv.out.Flush()) {
    inv.Error("cannot write standard output");
    inv.err.Flush();
    return kExitRejected;
  }
  return kExitOk;
}

}  // namespace cli
