// rilbase log: the messages in radio logs. Each line is split into the log's
// time stamp, tag and message; the message is searched for what the other
// commands decode (PDUs as hex runs, the PDU lines the AT results and
// commands of 3GPP TS 27.005 announce, USSD strings of TS 27.007 +CUSD, CDMA
// SMS transport layer messages), and the parts of concatenated messages are
// put back together.

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cdma.h"
#include "cli.h"
#include "codec.h"
#include "concat.h"
#include "inputs.h"
#include "json.h"
#include "sms.h"
#include "ussd.h"

namespace cli {

namespace {

// ---- the lines of a log

struct LogLine {
  std::string_view time;  // as the log wrote it
  bool hasTime = false;
  std::string_view tag;
  bool hasTag = false;
  std::string_view message;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of a logcat time stamp at the start of `s` ("MM-DD
// HH:MM:SS.mmm", or with the year in front, "YYYY-MM-DD ..."), or 0.
size_t TimeStampLength(std::string_view s) {
  size_t i = 0;
  auto digits = [&](size_t n) {
    for (size_t k = 0; k < n; k++, i++) {
      if (i >= s.size() || !IsDigit(s[i])) return false;
    }
    return true;
  };
  auto is = [&](char c) {
    if (i >= s.size() || s[i] != c) return false;
    i++;
    return true;
  };
  if (s.size() > 4 && IsDigit(s[0]) && IsDigit(s[1]) && IsDigit(s[2]) && IsDigit(s[3]) &&
      s[4] == '-') {
    i = 5;
  }
  if (!digits(2) || !is('-') || !digits(2) || !is(' ') || !digits(2) || !is(':') || !digits(2) ||
      !is(':') || !digits(2)) {
    return 0;
  }
  if (is('.')) {
    const size_t start = i;
    while (i < s.size() && IsDigit(s[i])) i++;
    if (i == start) return 0;
  }
  return i;
}

bool IsPriority(char c) { return strchr("VDIWEFSA", c) != nullptr && c != '\0'; }

size_t SkipBlanks(std::string_view s, size_t i) {
  while (i < s.size() && s[i] == ' ') i++;
  return i;
}

size_t SkipDigits(std::string_view s, size_t i) {
  while (i < s.size() && IsDigit(s[i])) i++;
  return i;
}

std::string_view TrimEnd(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// "P/TAG( PID): message" from `at`: the tag and the message, or false.
bool ParseBrief(std::string_view s, size_t at, LogLine* out) {
  if (at + 2 > s.size() || !IsPriority(s[at]) || s[at + 1] != '/') return false;
  const size_t open = s.find('(', at + 2);
  if (open == std::string_view::npos) return false;
  const size_t close = s.find("): ", open);
  if (close == std::string_view::npos) return false;
  const size_t pid = SkipBlanks(s, open + 1);
  if (SkipDigits(s, pid) != close || pid == close) return false;
  out->tag = TrimEnd(s.substr(at + 2, open - at - 2));
  out->hasTag = true;
  out->message = s.substr(close + 3);
  return true;
}

// The formats of logcat (threadtime, time, brief) and of the library's
// capture files ("MM-DD HH:MM:SS.uuuuuu\tPID\tTID\tmessage"); any other
// line is a message of its own (an AT trace, a hex dump).
void ParseLogLine(std::string_view s, LogLine* out) {
  *out = LogLine();
  out->message = s;
  const size_t t = TimeStampLength(s);
  if (t == 0) {
    ParseBrief(s, 0, out);
    return;
  }
  if (t < s.size() && s[t] == '\t') {
    const size_t pid = t + 1;
    const size_t tab1 = SkipDigits(s, pid);
    if (tab1 > pid && tab1 < s.size() && s[tab1] == '\t') {
      const size_t tid = tab1 + 1;
      const size_t tab2 = SkipDigits(s, tid);
      if (tab2 > tid && tab2 < s.size() && s[tab2] == '\t') {
        out->time = s.substr(0, t);
        out->hasTime = true;
        out->message = s.substr(tab2 + 1);
      }
    }
    return;
  }
  const size_t after = SkipBlanks(s, t);
  if (after == t) return;
  if (ParseBrief(s, after, out)) {  // time: "MM-DD ... P/TAG( PID): message"
    out->time = s.substr(0, t);
    out->hasTime = true;
    return;
  }
  // threadtime: "MM-DD ...  PID  TID P TAG     : message"
  const size_t pidEnd = SkipDigits(s, after);
  const size_t tid = SkipBlanks(s, pidEnd);
  const size_t tidEnd = SkipDigits(s, tid);
  if (pidEnd == after || tid == pidEnd || tidEnd == tid || tidEnd + 3 > s.size() ||
      s[tidEnd] != ' ' || !IsPriority(s[tidEnd + 1]) || s[tidEnd + 2] != ' ') {
    return;
  }
  out->time = s.substr(0, t);
  out->hasTime = true;
  const size_t tag = tidEnd + 3;
  const size_t colon = s.find(": ", tag);
  if (colon == std::string_view::npos) {
    out->message = s.substr(tag);
    return;
  }
  out->tag = TrimEnd(s.substr(tag, colon - tag));
  out->hasTag = true;
  out->message = s.substr(colon + 2);
}

// ---- hex runs

enum CharClass : unsigned char { kOther = 0, kHex = 1, kWord = 2 };

struct CharClasses {
  unsigned char c[256];
  CharClasses() : c() {
    for (int i = 0; i < 256; i++) {
      const bool hex = (i >= '0' && i <= '9') || (i >= 'A' && i <= 'F') || (i >= 'a' && i <= 'f');
      const bool word = (i >= 'A' && i <= 'Z') || (i >= 'a' && i <= 'z') || i == '_';
      c[i] = hex ? kHex : word ? kWord : kOther;
    }
  }
};
const CharClasses kClass;

unsigned char ClassOf(char ch) { return kClass.c[static_cast<unsigned char>(ch)]; }

struct HexRun {
  size_t begin = 0;
  size_t end = 0;
  bool spaced = false;  // octets one blank apart
  size_t digits = 0;
};

// The next run of at least `minDigits` hex digits from *pos on that stands
// as a word of its own: digits only ("0x" in front allowed), or octets of two
// digits one blank apart ("07 91 72").
bool NextHexRun(std::string_view s, size_t* pos, size_t minDigits, HexRun* run) {
  const size_t n = s.size();
  size_t i = *pos;
  while (i < n) {
    if (ClassOf(s[i]) == kOther) {
      i++;
      continue;
    }
    size_t start = i;
    if (s[i] == '0' && i + 2 < n && (s[i + 1] == 'x' || s[i + 1] == 'X') &&
        ClassOf(s[i + 2]) == kHex) {
      start = i + 2;
    }
    size_t j = start;
    while (j < n && ClassOf(s[j]) == kHex) j++;
    if (j < n && ClassOf(s[j]) == kWord) {
      // Part of a word: skip the word.
      while (j < n && ClassOf(s[j]) != kOther) j++;
      i = j;
      continue;
    }
    size_t digits = j - start;
    bool spaced = false;
    if (digits == 2) {
      size_t k = j;
      while (k + 2 < n && s[k] == ' ' && ClassOf(s[k + 1]) == kHex && ClassOf(s[k + 2]) == kHex &&
             (k + 3 == n || ClassOf(s[k + 3]) == kOther)) {
        k += 3;
        digits += 2;
      }
      if (k != j) {
        spaced = true;
        j = k;
      }
    }
    i = j;
    if (digits >= minDigits) {
      *run = HexRun{start, j, spaced, digits};
      *pos = j;
      return true;
    }
  }
  *pos = n;
  return false;
}

std::string TooLong(const HexRun& r) {
  return std::to_string(r.digits / 2) + " octets, longer than any PDU";
}

void RunOctets(std::string_view s, const HexRun& r, Bytes* out) {
  out->clear();
  const size_t step = r.spaced ? 3 : 2;
  for (size_t i = r.begin; i + 1 < r.end && out->size() < r.digits / 2; i += step) {
    out->push_back(static_cast<unsigned char>(HexDigitValue(static_cast<unsigned char>(s[i])) * 16 +
                                              HexDigitValue(static_cast<unsigned char>(s[i + 1]))));
  }
}

// ---- AT results and commands (TS 27.005 3.4.1, 3.5.1, 4.1, 4.3; TS 27.007
// 7.15)

// A bare run this short is no PDU: the shortest SMS-DELIVER with an SMSC
// field is 14 octets.
const size_t kMinBareDigits = 24;
// No PDU is longer (a CDMA transport layer message is at most 348 octets):
// a longer run is named, not decoded.
const size_t kMaxRunOctets = 512;
// The PDU an AT line announces is looked for in the lines that follow.
const size_t kPendingLines = 4;
// TS 27.005 3.5.1: Ctrl-Z ends the PDU given to AT+CMGS and AT+CMGW.
const unsigned char kCtrlZ = 0x1A;

struct AtHeader {
  const char* text;
  bool lengthLast;  // the length is the last field (results), else the first (commands)
};

const AtHeader kPduHeaders[] = {
    {"+CMT:", true},  {"+CDS:", true},   {"+CMGR:", true},
    {"+CMGL:", true}, {"+CMGS=", false}, {"+CMGW=", false},
};

// The field of an AT line after `at` (just past its ":" or "="): the last
// one or the first, quoted commas skipped; its number or -1.
int LengthField(std::string_view s, size_t at, bool last, size_t* end) {
  size_t field = at;
  bool quoted = false;
  size_t i = at;
  for (; i < s.size(); i++) {
    const char c = s[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      if (!last) break;
      field = i + 1;
    } else if (!quoted && !(c == ' ' || IsDigit(c) || c == ',')) {
      break;  // the end of the AT fields
    }
  }
  size_t d = SkipBlanks(s, field);
  const size_t digitsEnd = SkipDigits(s, d);
  *end = digitsEnd;
  if (digitsEnd == d || digitsEnd - d > 3) return -1;
  int v = 0;
  for (size_t k = d; k < digitsEnd; k++) v = v * 10 + (s[k] - '0');
  return v;
}

struct UssdField {
  int mode = -1;
  bool hasString = false;
  std::string_view str;
  int dcs = -1;
};

// "<m>[,<str>[,<dcs>]]" after `at`.
bool ParseUssdFields(std::string_view s, size_t at, UssdField* u) {
  size_t i = SkipBlanks(s, at);
  const size_t m = SkipDigits(s, i);
  if (m == i || m - i > 1) return false;
  u->mode = s[i] - '0';
  i = m;
  if (i >= s.size() || s[i] != ',') return true;
  i = SkipBlanks(s, i + 1);
  if (i < s.size() && s[i] == '"') {
    const size_t close = s.find('"', i + 1);
    if (close == std::string_view::npos) return false;
    u->str = s.substr(i + 1, close - i - 1);
    i = close + 1;
  } else {
    const size_t comma = s.find(',', i);
    u->str =
        TrimEnd(s.substr(i, comma == std::string_view::npos ? std::string_view::npos : comma - i));
    i = comma == std::string_view::npos ? s.size() : comma;
  }
  u->hasString = true;
  if (i < s.size() && s[i] == ',') {
    const size_t d = SkipBlanks(s, i + 1);
    const size_t e = SkipDigits(s, d);
    if (e > d && e - d <= 3) {
      int v = 0;
      for (size_t k = d; k < e; k++) v = v * 10 + (s[k] - '0');
      if (v <= 255) u->dcs = v;
    }
  }
  return true;
}

// ---- the command

struct Source {
  std::string name;  // as given; "-" for standard input
  size_t line = 0;
  LogLine parts;
};

class LogScanner {
 public:
  LogScanner(Invocation& inv, bool multipleFiles) : inv_(inv), multiple_(multipleFiles) {}

  // One file or standard input; false when it could not be read.
  bool Scan(const std::string& path);

 private:
  void ScanLine(std::string_view line);
  void ScanMessage(std::string_view message);
  void AtPdu(const AtHeader& h, std::string_view message, size_t fieldsAt);
  void Ussd(std::string_view message, size_t fieldsAt, const char* context);
  void PduWithLength(std::string_view message, const HexRun& run, const std::string& context,
                     int length);
  void BarePdu(std::string_view message, const HexRun& run);

  // Records.
  void Header(const char* kind, const char* context);
  void BeginJson(JsonWriter& w, const char* kind, const char* context);
  void Error(const char* kind, const char* context, const std::string& error);
  void EmitSms(const std::string& context, bool smscField);
  void EmitCdma();
  void EmitUssd(const UssdField& f, const UssdMessage* decoded, const char* context);
  void EmitConcat(const ConcatGroup& g);
  void Flush();
  void AddPart(const char* kind, const std::string& address, const Concat& c, bool hasText,
               const std::string& text, std::vector<std::string>* warnings);
  void EmitEvicted();
  void Separate();

  Invocation& inv_;
  bool multiple_;
  Source src_;
  bool stream_ = false;
  size_t records_ = 0;
  // An AT line's announcement of the PDU in a line to come.
  struct Pending {
    bool active = false;
    std::string context;
    int length = 0;
    size_t until = 0;  // the last line it holds for
  } pending_;
  Bytes bytes_;
  // The digits of the run being decoded, when they stand two an octet.
  std::string_view runDigits_;
  SmsMessage sms_;
  CdmaMessage cdma_;
  ConcatAssembler concat_;
  std::vector<ConcatGroup> completed_;
};

bool LogScanner::Scan(const std::string& path) {
  std::string error;
  std::unique_ptr<ByteSource> source = OpenSource(inv_.io, path, &error);
  if (!source) {
    inv_.Error(error);
    return false;
  }
  stream_ = source->IsStream();
  src_ = Source();
  src_.name = path;
  pending_ = Pending();
  LineReader reader(*source);
  std::string_view line;
  bool tooLong = false;
  while (reader.Next(&line, &tooLong)) {
    src_.line++;
    if (tooLong) continue;  // no log writes such a line; nothing to decode
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ScanLine(line);
  }
  // Each incomplete group once, at the end of its file.
  for (const ConcatGroup& g : concat_.TakeIncomplete()) EmitConcat(g);
  Flush();
  if (reader.failed()) {
    std::string name;
    AppendEscapedText(&name, path);
    inv_.Error("cannot read " + name);
    return false;
  }
  return true;
}

void LogScanner::ScanLine(std::string_view line) {
  ParseLogLine(line, &src_.parts);
  ScanMessage(src_.parts.message);
  if (pending_.active && src_.line >= pending_.until) pending_.active = false;
}

void LogScanner::ScanMessage(std::string_view message) {
  // AT lines first: their fields are digits that a hex run would take.
  size_t plus = message.find('+');
  while (plus != std::string_view::npos) {
    const std::string_view at = message.substr(plus);
    for (const AtHeader& h : kPduHeaders) {
      const size_t len = strlen(h.text);
      if (at.compare(0, len, h.text) == 0) {
        AtPdu(h, message, plus + len);
        return;
      }
    }
    if (at.compare(0, 6, "+CUSD:") == 0 || at.compare(0, 6, "+CUSD=") == 0) {
      Ussd(message, plus + 6, at[5] == ':' ? "+CUSD" : "AT+CUSD");
      return;
    }
    plus = message.find('+', plus + 1);
  }
  size_t pos = 0;
  HexRun run;
  if (pending_.active) {
    // The PDU line an AT line announced: the first run as long as its
    // length field says, or as long as a PDU could be.
    const size_t announced = 2 * static_cast<size_t>(pending_.length);
    if (NextHexRun(message, &pos, std::min(announced, kMinBareDigits), &run)) {
      const Pending p = pending_;
      pending_.active = false;
      PduWithLength(message, run, p.context, p.length);
      return;
    }
    pos = 0;
  }
  while (NextHexRun(message, &pos, kMinBareDigits, &run)) BarePdu(message, run);
}

void LogScanner::AtPdu(const AtHeader& h, std::string_view message, size_t fieldsAt) {
  size_t end = 0;
  const int length = LengthField(message, fieldsAt, h.lengthLast, &end);
  if (length <= 0) return;  // text mode (TS 27.005 4.1 text form), or no length
  std::string context(h.text, strlen(h.text) - 1);
  if (!h.lengthLast) context = "AT" + context;
  // The PDU in the same line (after "> " or a CR the log kept), else in one
  // of the next.
  size_t pos = end;
  HexRun run;
  if (NextHexRun(message, &pos, std::min(2 * static_cast<size_t>(length), kMinBareDigits), &run)) {
    PduWithLength(message, run, context, length);
    return;
  }
  pending_.active = true;
  pending_.context = context;
  pending_.length = length;
  pending_.until = src_.line + kPendingLines;
}

void LogScanner::PduWithLength(std::string_view message, const HexRun& run,
                               const std::string& context, int length) {
  if (run.digits % 2 != 0) {
    Error("sms", context.c_str(), "odd number of hex digits (" + std::to_string(run.digits) + ")");
    return;
  }
  if (run.digits / 2 > kMaxRunOctets) {
    Error("sms", context.c_str(), TooLong(run));
    return;
  }
  RunOctets(message, run, &bytes_);
  runDigits_ = run.spaced ? std::string_view() : message.substr(run.begin, run.end - run.begin);
  const size_t n = bytes_.size();
  const size_t tpdu = static_cast<size_t>(length);
  std::string error;
  // TS 27.005: the length counts the TPDU's octets; the SMSC field, when
  // the PDU has one, comes before them.
  if (n == tpdu) {
    if (DecodeSmsPdu(bytes_.data(), n, true, &sms_, &error)) {
      EmitSms(context, false);
    } else {
      Error("sms", context.c_str(), error);
    }
    return;
  }
  const size_t smsc = static_cast<size_t>(bytes_[0]) + 1;
  // One octet more may be the Ctrl-Z that ends the PDU of AT+CMGS.
  const bool ctrlZ = smsc + tpdu + 1 == n && bytes_[n - 1] == kCtrlZ;
  if (n < tpdu || (smsc + tpdu != n && !ctrlZ)) {
    Error("sms", context.c_str(),
          "the length field says " + std::to_string(tpdu) + " octets of TPDU" +
              (n > tpdu ? " after an SMSC field of " + std::to_string(smsc) + " octets" : "") +
              "; the PDU has " + std::to_string(n));
    return;
  }
  if (DecodeSmsPdu(bytes_.data(), smsc + tpdu, false, &sms_, &error)) {
    EmitSms(context, true);
  } else {
    Error("sms", context.c_str(), error);
  }
}

// Without a length field: an SMSC field in front, then a TPDU alone, then a
// CDMA message, each kept only when all of the run decodes; a run that
// decodes only with octets left over is read with an SMSC field.
void LogScanner::BarePdu(std::string_view message, const HexRun& run) {
  if (run.digits % 2 != 0) return;  // no octets: not a PDU
  if (run.digits / 2 > kMaxRunOctets) {
    Error("sms", "hex", TooLong(run));
    return;
  }
  RunOctets(message, run, &bytes_);
  runDigits_ = run.spaced ? std::string_view() : message.substr(run.begin, run.end - run.begin);
  const unsigned char* b = bytes_.data();
  const size_t n = bytes_.size();
  std::string smscError;
  std::string tpduError;
  std::string scratch;
  const bool withSmsc = DecodeSmsPdu(b, n, false, &sms_, &smscError);
  if (withSmsc && sms_.tpdu.trailing == 0) {
    EmitSms("hex", true);
    return;
  }
  const bool alone = DecodeSmsPdu(b, n, true, &sms_, &tpduError);
  if (alone && sms_.tpdu.trailing == 0) {
    EmitSms("hex", false);
    return;
  }
  if (DecodeCdmaSmsOctets(b, n, &cdma_, &scratch) && cdma_.hasBearerData &&
      (cdma_.transport != 0 || cdma_.hasTeleservice)) {
    EmitCdma();
    return;
  }
  if (withSmsc && DecodeSmsPdu(b, n, false, &sms_, &scratch)) {
    EmitSms("hex", true);
    return;
  }
  if (alone && DecodeSmsPdu(b, n, true, &sms_, &scratch)) {
    EmitSms("hex", false);
    return;
  }
  Error("sms", "hex", b[0] <= 11 ? smscError : tpduError);
}

void LogScanner::Ussd(std::string_view message, size_t fieldsAt, const char* context) {
  UssdField f;
  if (!ParseUssdFields(message, fieldsAt, &f) || !f.hasString) return;
  const int dcs = f.dcs >= 0 ? f.dcs : 0x0F;
  // A string of hex digits is the coded string (the TE character set
  // "HEX" of TS 27.007 5.5); anything else is text the modem decoded.
  bool hex = !f.str.empty() && f.str.size() % 2 == 0;
  for (char c : f.str) hex = hex && HexDigitValue(static_cast<unsigned char>(c)) >= 0;
  if (!hex) {
    EmitUssd(f, nullptr, context);
    return;
  }
  bytes_.clear();
  for (size_t i = 0; i + 1 < f.str.size(); i += 2) {
    bytes_.push_back(
        static_cast<unsigned char>(HexDigitValue(static_cast<unsigned char>(f.str[i])) * 16 +
                                   HexDigitValue(static_cast<unsigned char>(f.str[i + 1]))));
  }
  UssdMessage m;
  std::string error;
  if (!DecodeUssdOctets(dcs, bytes_.data(), bytes_.size(), &m, &error)) {
    Error("ussd", context, error);
    return;
  }
  EmitUssd(f, &m, context);
}

// ---- records

void LogScanner::Separate() {
  if (!inv_.json && records_ > 0) inv_.out.buf() += "\n";
  records_++;
}

void LogScanner::Header(const char* kind, const char* context) {
  std::string& out = inv_.out.buf();
  if (multiple_) {
    AppendEscapedText(&out, src_.name);
    out += " ";
  }
  out += "line " + std::to_string(src_.line);
  if (src_.parts.hasTime) {
    out += "  ";
    AppendEscapedText(&out, src_.parts.time);
  }
  if (src_.parts.hasTag) {
    out += "  ";
    AppendEscapedText(&out, src_.parts.tag);
  }
  out += "  ";
  out += kind;
  if (context != nullptr) {
    out += " (";
    out += context;
    out += ")";
  }
  out += "\n";
}

void LogScanner::BeginJson(JsonWriter& w, const char* kind, const char* context) {
  w.BeginObject().Field("line", static_cast<long long>(src_.line));
  if (src_.parts.hasTime) {
    w.Field("time", src_.parts.time);
  } else {
    w.NullField("time");
  }
  if (src_.parts.hasTag) {
    w.Field("tag", src_.parts.tag);
  } else {
    w.NullField("tag");
  }
  if (multiple_) w.Field("file", src_.name);
  w.Key("kind").Plain(kind);
  if (context != nullptr) w.Key("context").Plain(context);
}

void LogScanner::Error(const char* kind, const char* context, const std::string& error) {
  Separate();
  if (inv_.json) {
    JsonWriter w(&inv_.out.buf());
    BeginJson(w, kind, context);
    w.Field("error", error).EndObject();
    inv_.out.buf() += "\n";
  } else {
    Header(kind, context);
    std::string q;
    AppendQuotedText(&q, error);
    AppendField(&inv_.out.buf(), "Error", q);
  }
  Flush();
}

void LogScanner::AddPart(const char* kind, const std::string& address, const Concat& c,
                         bool hasText, const std::string& text,
                         std::vector<std::string>* warnings) {
  ConcatKey key;
  key.kind = kind;
  key.address = address;
  key.ref = c.ref;
  key.refBits = c.refBits;
  key.total = c.total;
  ConcatPart part;
  part.place.line = src_.line;
  part.place.hasTime = src_.parts.hasTime;
  part.place.time = std::string(src_.parts.time);
  part.place.hasTag = src_.parts.hasTag;
  part.place.tag = std::string(src_.parts.tag);
  part.hasText = hasText;
  part.text = text;
  ConcatGroup done;
  size_t first = 0;
  switch (concat_.Add(key, c.seq, part, &done, &first)) {
    case ConcatAssembler::kCompleted:
      completed_.push_back(std::move(done));
      break;
    case ConcatAssembler::kDuplicate:
      warnings->push_back("part " + std::to_string(c.seq) + " of " + std::to_string(c.total) +
                          " (reference " + std::to_string(c.ref) + ") again: first at line " +
                          std::to_string(first));
      break;
    case ConcatAssembler::kAdded:
      break;
  }
}

void LogScanner::EmitSms(const std::string& context, bool smscField) {
  // Hex fields are copied from the log's digits (of the octets decoded).
  const size_t octets = sms_.raw.size() - (sms_.tpduOnly ? 1 : 0);
  if (runDigits_.size() >= 2 * octets) {
    sms_.digits = runDigits_.substr(0, 2 * octets);
    sms_.digitsUpper = false;
  }
  Tpdu& t = sms_.tpdu;
  if (t.udh.hasConcat) {
    AddPart("sms", SmsPeer(sms_).number, t.udh.concat, t.hasText, t.text, &t.udh.warnings);
  }
  Separate();
  if (inv_.json) {
    JsonWriter w(&inv_.out.buf());
    BeginJson(w, "sms", context.c_str());
    w.Field("smsc_field", smscField);
    SmsJsonFields(w, sms_);
    w.EndObject();
    inv_.out.buf() += "\n";
  } else {
    Header("sms", context.c_str());
    SmsText(sms_, &inv_.out.buf());
  }
  EmitEvicted();
  Flush();
}

void LogScanner::EmitCdma() {
  if (cdma_.ud.udh.hasConcat) {
    AddPart("cdma-sms", CdmaPeer(cdma_), cdma_.ud.udh.concat, cdma_.ud.hasText, cdma_.ud.text,
            &cdma_.warnings);
  }
  Separate();
  if (inv_.json) {
    JsonWriter w(&inv_.out.buf());
    BeginJson(w, "cdma-sms", "hex");
    CdmaJsonFields(w, cdma_);
    w.EndObject();
    inv_.out.buf() += "\n";
  } else {
    Header("cdma-sms", "hex");
    CdmaText(cdma_, &inv_.out.buf());
  }
  EmitEvicted();
  Flush();
}

void LogScanner::EmitUssd(const UssdField& f, const UssdMessage* m, const char* context) {
  Separate();
  if (inv_.json) {
    JsonWriter w(&inv_.out.buf());
    BeginJson(w, "ussd", context);
    w.Field("mode", f.mode);
    if (m != nullptr) {
      UssdJsonFields(w, *m);
    } else {
      // The modem's own decoding, in the TE character set.
      if (f.dcs >= 0) {
        w.Field("dcs", f.dcs);
      } else {
        w.NullField("dcs");
      }
      w.Key("alphabet").Plain("text").NullField("language").Field("text", f.str);
      w.NullField("data_hex");
    }
    w.EndObject();
    inv_.out.buf() += "\n";
  } else {
    Header("ussd", context);
    AppendField(&inv_.out.buf(), "Mode", std::to_string(f.mode));
    if (m != nullptr) {
      UssdText(*m, &inv_.out.buf());
    } else {
      std::string q;
      AppendQuotedText(&q, f.str);
      AppendField(&inv_.out.buf(), "Text", q + " (as the modem gave it)");
    }
  }
  Flush();
}

void LogScanner::EmitConcat(const ConcatGroup& g) {
  Separate();
  std::string text;
  const bool hasText = g.Text(&text);
  std::vector<int> missing;
  for (int p = 1; p <= g.key.total; p++) {
    if (g.parts.find(p) == g.parts.end()) missing.push_back(p);
  }
  // The record stands at the last part's line, with its time and tag.
  const Source saved = src_;
  src_.line = g.last.line;
  src_.parts.hasTime = g.last.hasTime;
  src_.parts.time = g.last.time;
  src_.parts.hasTag = g.last.hasTag;
  src_.parts.tag = g.last.tag;
  if (inv_.json) {
    JsonWriter w(&inv_.out.buf());
    BeginJson(w, "concat", nullptr);
    w.Key("of").Plain(g.key.kind).Field("address", g.key.address).Field("ref", g.key.ref);
    w.Field("ref_bits", g.key.refBits).Field("total", g.key.total);
    w.Key("parts").BeginArray();
    for (int p = 1; p <= g.key.total; p++) {
      auto it = g.parts.find(p);
      if (it != g.parts.end()) {
        w.Int(static_cast<long long>(it->second.place.line));
      } else {
        w.Null();
      }
    }
    w.EndArray();
    if (hasText) {
      w.Field("text", text);
    } else {
      w.NullField("text");
    }
    w.Field("complete", missing.empty()).Key("missing").BeginArray();
    for (int p : missing) w.Int(p);
    w.EndArray().Key("duplicates").BeginArray();
    for (const auto& d : g.duplicates) {
      w.BeginObject().Field("part", d.part).Field("line", static_cast<long long>(d.line));
      w.EndObject();
    }
    w.EndArray().EndObject();
    inv_.out.buf() += "\n";
  } else {
    Header("concat", nullptr);
    std::string& out = inv_.out.buf();
    std::string address;
    AppendQuotedText(&address, g.key.address);
    AppendField(&out, "Message",
                g.key.kind + " from " + address + ", reference " + std::to_string(g.key.ref) +
                    " (" + std::to_string(g.key.refBits) + "-bit), " + std::to_string(g.key.total) +
                    " parts, " + (missing.empty() ? "complete" : "incomplete"));
    std::string parts;
    for (const auto& p : g.parts) {
      if (!parts.empty()) parts += ", ";
      parts += std::to_string(p.first) + " at line " + std::to_string(p.second.place.line);
    }
    AppendField(&out, "Parts", parts);
    if (!missing.empty()) {
      std::string m;
      for (int p : missing) m += (m.empty() ? "" : ", ") + std::to_string(p);
      AppendField(&out, "Missing", m);
    }
    if (!g.duplicates.empty()) {
      std::string d;
      for (const auto& dup : g.duplicates) {
        d += (d.empty() ? "" : ", ") + std::to_string(dup.part) + " at line " +
             std::to_string(dup.line);
      }
      AppendField(&out, "Duplicates", d);
    }
    if (hasText) {
      std::string q;
      AppendQuotedText(&q, text);
      AppendField(&out, "Text", q);
    }
  }
  src_ = saved;
}

void LogScanner::EmitEvicted() {
  for (const ConcatGroup& g : completed_) EmitConcat(g);
  completed_.clear();
  for (const ConcatGroup& g : concat_.TakeEvicted()) EmitConcat(g);
}

void LogScanner::Flush() {
  // From a pipe, each result as it is found; else in large blocks.
  if (stream_) {
    inv_.out.Flush();
  } else {
    inv_.out.Settle();
  }
}

}  // namespace

int RunLog(Invocation& inv) {
  std::vector<std::string> files = inv.operands;
  if (files.empty()) files.push_back("-");
  LogScanner scanner(inv, files.size() > 1);
  bool failed = false;
  for (const std::string& f : files) {
    if (!scanner.Scan(f)) failed = true;
  }
  return Finish(inv, failed ? kExitRejected : kExitOk);
}

}  // namespace cli
