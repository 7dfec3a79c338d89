// Argument parsing, the command table, help texts and the line-per-input
// driver shared by every command.

#include <algorithm>
#include <cstring>
#include <exception>
#include <functional>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "cli.h"
#include "json.h"

namespace cli {

namespace {

const char kProgram[] = "rilbase";

// A line longer than this is rejected without being held.
const size_t kMaxLine = 1 << 20;

struct Spec {
  const char* name;
  int (*run)(Invocation&);
  // Options that are flags and options that take a value, each name
  // followed by a space ("--tpdu --foo ").
  const char* flags;
  const char* valued;
  const char* summary;
  const char* help;
};

const char kCommonHelp[] =
    "\nOptions common to every command:\n"
    "  --json   one JSON object per result (JSON Lines when reading standard input)\n"
    "  --help   this text\n"
    "\nExit status: 0 success, 1 an input was rejected, 2 usage error.\n";

const char kLinesHelp[] =
    "\nWith \"-\" or no input argument, every non-empty line of standard input is\n"
    "one input and gives one result, in order (text results separated by a blank\n"
    "line). A rejected line gives {\"line\": N, \"error\": \"...\"} in its place (in\n"
    "text: \"line N: error: ...\"), its reason on standard error, and exit status 1.\n";

const Spec kCommands[] = {
    {"sms", RunSms, "--tpdu ", "", "decode an SMS PDU (SMSC field and TPDU)",
     "Usage: rilbase sms [--tpdu] [--json] [<hex>|-]\n"
     "\n"
     "Decodes an SMS PDU as the RIL carries it: the SMSC address field (3GPP TS\n"
     "24.011 8.2.5.1), then an SMS-DELIVER, SMS-SUBMIT or SMS-STATUS-REPORT TPDU\n"
     "(3GPP TS 23.040 9.2): first-octet flags, address, PID, DCS, time stamp or\n"
     "validity period, status, user data header elements (concatenation,\n"
     "application ports) and the text (GSM 7-bit, UCS2; 8-bit data as hex).\n"
     "Also shows the library's own reading (PduParser: SMSC, TPDU, class).\n"
     "A TPDU whose user data length claims more than it holds is rejected.\n"
     "\n"
     "  --tpdu   the PDU has no SMSC field\n"
     "\n"
     "JSON keys: smsc, type, first_octet, flags, mr, address, pid, dcs,\n"
     "timestamp, validity, discharge_time, status, udl, udh, concat, ports,\n"
     "text (null for 8-bit data), user_data_hex (the octets TP-UDL covers,\n"
     "header included), trailing_octets, class and library (PduParser's\n"
     "reading; the library reads every TPDU as an SMS-DELIVER).\n"},
    {"ussd", RunUssd, "", "", "decode a USSD string by its data coding scheme",
     "Usage: rilbase ussd [--json] <dcs> [<hex>|-]\n"
     "\n"
     "Decodes a USSD string by its data coding scheme (3GPP TS 23.038 5, the\n"
     "CBS/USSD groups) with the library's DecodingUssd: GSM 7-bit and UCS2 to\n"
     "UTF-8, 8-bit data as it is, the binary schemes as hex. <dcs> is decimal\n"
     "or 0x-prefixed hex.\n"},
    {"cdma-sms", RunCdmaSms, "", "", "decode a CDMA SMS transport layer message (3GPP2 C.S0015)",
     "Usage: rilbase cdma-sms [--json] [<hex>|-]\n"
     "\n"
     "Parses a 3GPP2 C.S0015 SMS transport layer message with the library into\n"
     "RIL_CDMA_SMS_Message and prints its fields (teleservice, service category,\n"
     "address, subaddress, bearer data), the bearer data subparameters and the\n"
     "message identifier and user data (C.S0015 4.5).\n"
     "\n"
     "JSON keys: teleservice, service_category, address, subaddress,\n"
     "bearer_data_hex, subparameters, message_id, encoding, text.\n"},
    {"gsm7", RunGsm7, "", "--septets ", "pack text into GSM 7-bit septets, or unpack them",
     "Usage: rilbase gsm7 pack [--json] [<text>|-]\n"
     "       rilbase gsm7 unpack [--septets N] [--json] [<hex>|-]\n"
     "\n"
     "pack: text of the GSM 7-bit default alphabet and its extension table\n"
     "(3GPP TS 23.038 6.2.1) to packed septets as hex (6.1.2.1.1); a character\n"
     "the alphabet lacks is rejected.\n"
     "unpack: packed septets to UTF-8 text. Without --septets, every septet the\n"
     "octets hold is decoded, and a CR filling seven spare bits at the end\n"
     "(6.1.2.3.1) is dropped; with --septets N exactly N are.\n"},
    {"base64", RunBase64, "", "", "Base64 (RFC 4648) from hex bytes, or to hex bytes",
     "Usage: rilbase base64 encode [--json] [<hex>|-]\n"
     "       rilbase base64 decode [--json] [<base64>|-]\n"
     "\n"
     "encode: bytes given as hex to Base64 (RFC 4648 section 4, with padding).\n"
     "decode: Base64 text (padded, no line breaks) to its bytes as hex.\n"},
    {"bcd", RunBcd, "", "", "decode telephony BCD digits",
     "Usage: rilbase bcd [--json] [<hex>|-]\n"
     "\n"
     "Decodes BCD digits stored two per octet, low nibble first (3GPP TS 24.008\n"
     "10.5.4.7): a high nibble F is a filler, a low nibble above 9 or a high\n"
     "nibble A-E ends the digits.\n"},
    {"sim-name", RunSimName, "--pb ", "", "decode a name stored on the SIM",
     "Usage: rilbase sim-name [--pb] [--json] [<hex>|-]\n"
     "\n"
     "Decodes a network name as the SIM stores it (EF PNN, 3GPP TS 24.008\n"
     "10.5.3.5a): the octet of coding scheme and spare bits, then the text in\n"
     "packed GSM 7-bit or UCS2.\n"
     "\n"
     "  --pb   a phonebook name as the daemon prepares it (little-endian UCS2)\n"},
    {"imsi", RunImsi, "", "", "home operator numeric, MNC length, country and language of an IMSI",
     "Usage: rilbase imsi [--json] [<imsi>|-]\n"
     "\n"
     "Splits an IMSI (3GPP TS 23.003 2.2) into its home operator numeric with the\n"
     "library's MCC table: MCC, MNC and its length, country code and language.\n"},
    {"mcc", RunMcc, "", "", "country, MNC length and language of an MCC",
     "Usage: rilbase mcc [--json] [<mcc>|-]\n"
     "\n"
     "Looks an MCC (ITU-T E.212) up in the library's MCC table.\n"},
    {"operator", RunOperator, "", "", "TS.25 operator names of an MCC and MNC",
     "Usage: rilbase operator [--json] <mcc> <mnc>\n"
     "       rilbase operator [--json] [-]    (lines of \"<mcc> <mnc>\")\n"
     "\n"
     "Looks the GSMA TS.25 names up (abbreviated name and PPCI&N). The database\n"
     "is built under the data root on first use, as the library does.\n"},
    {"ts25", RunTs25, "", "", "list the TS.25 operator name database",
     "Usage: rilbase ts25 dump [--json]\n"
     "\n"
     "Lists every row of the TS.25 database (built under the data root on first\n"
     "use) in its order: MCC/MNC, abbreviated name and PPCI&N.\n"},
    {"capture", RunCapture, "", "--since ", "read the log capture files",
     "Usage: rilbase capture cat [--since N] [--json]\n"
     "       rilbase capture ls [--json]\n"
     "\n"
     "The capture files under the data root (\"persist.vendor.ril.log.base_dir\",\n"
     "cur/rild.log.<index>) in ring order: oldest first, the file named by\n"
     "\"vendor.ril.log.last_index\" last, so that a rotated log reads as one\n"
     "stream. Links are not followed.\n"
     "\n"
     "cat: the files' contents; with --json one object per line ({\"index\",\n"
     "\"text\"}; a line split across two files is one line).\n"
     "  --since N   start with the file of index N\n"
     "ls: the files with their order, index, size and name.\n"},
};

const Spec* FindCommand(const char* name) {
  for (const Spec& s : kCommands) {
    if (strcmp(s.name, name) == 0) return &s;
  }
  return nullptr;
}

// True when "--name " appears in the list.
bool Listed(const char* list, const std::string& name) {
  const std::string key = name + " ";
  const char* p = strstr(list, key.c_str());
  return p != nullptr && (p == list || p[-1] == ' ');
}

std::string GeneralUsage() {
  std::string s =
      "Usage: rilbase [--data-root DIR] <command> [options] [input]\n"
      "\n"
      "Decodes what goes over the radio interface, looks operators up and reads\n"
      "the log capture, with the rilbase library.\n"
      "\nCommands:\n";
  for (const Spec& c : kCommands) {
    std::string line = "  ";
    line += c.name;
    line.resize(13, ' ');
    s += line + c.summary + "\n";
  }
  s += "\n"
       "  --data-root DIR   the directory that stands for /data/vendor (host builds)\n"
       "\n"
       "\"rilbase <command> --help\" describes a command. Exit status: 0 success,\n"
       "1 an input was rejected, 2 usage error.\n";
  return s;
}

void TrimLine(std::string_view* s) {
  while (!s->empty() && (s->back() == '\r' || s->back() == ' ' || s->back() == '\t')) {
    s->remove_suffix(1);
  }
  while (!s->empty() && (s->front() == ' ' || s->front() == '\t')) s->remove_prefix(1);
}

// Lines of standard input, read in large blocks.
class LineReader {
 public:
  explicit LineReader(Io& io) : io_(io) {}

  // The next line without its newline; false at the end of the input. A
  // line longer than kMaxLine comes back empty with *tooLong set.
  bool Next(std::string_view* line, bool* tooLong) {
    *tooLong = false;
    bool skipping = false;
    for (;;) {
      const char* base = buf_.data();
      // A search of bytes, not of a terminated text.
      // NOLINTNEXTLINE(bugprone-not-null-terminated-result)
      const char* nl = static_cast<const char*>(memchr(base + pos_, '\n', buf_.size() - pos_));
      if (nl != nullptr) {
        const size_t start = pos_;
        pos_ = static_cast<size_t>(nl - base) + 1;
        if (skipping || static_cast<size_t>(nl - base) - start > kMaxLine) {
          *line = std::string_view();
          *tooLong = true;
          return true;
        }
        *line = std::string_view(base + start, static_cast<size_t>(nl - base) - start);
        return true;
      }
      if (buf_.size() - pos_ > kMaxLine) {
        // Drop what is held of this line and read on to its end.
        skipping = true;
        buf_.clear();
        pos_ = 0;
      }
      if (eof_) {
        if (pos_ == buf_.size()) {
          if (!skipping) return false;
          *line = std::string_view();
          *tooLong = true;
          return true;
        }
        const size_t start = pos_;
        pos_ = buf_.size();
        if (skipping || buf_.size() - start > kMaxLine) {
          *line = std::string_view();
          *tooLong = true;
          return true;
        }
        *line = std::string_view(buf_.data() + start, buf_.size() - start);
        return true;
      }
      Fill();
    }
  }
  bool failed() const { return failed_; }

 private:
  void Fill() {
    // Keep the unread part of the line, then append a block.
    if (pos_ > 0) {
      buf_.erase(0, pos_);
      pos_ = 0;
    }
    const size_t old = buf_.size();
    buf_.resize(old + kBlock);
    long n = io_.Read(&buf_[old], kBlock);
    if (n <= 0) {
      buf_.resize(old);
      eof_ = true;
      failed_ = n < 0;
      return;
    }
    buf_.resize(old + static_cast<size_t>(n));
  }

  static const size_t kBlock = 1 << 16;
  Io& io_;
  std::string buf_;
  size_t pos_ = 0;
  bool eof_ = false;
  bool failed_ = false;
};

int Finish(Invocation& inv, int code) {
  if (!inv.out.Flush()) {
    inv.Error("cannot write standard output");
    code = kExitRejected;
  }
  inv.err.Flush();
  return code;
}

}  // namespace

bool Stream::Flush() {
  if (!buf_.empty()) {
    if (!failed_ && !Write(buf_.data(), buf_.size())) failed_ = true;
    buf_.clear();
  }
  return !failed_;
}

bool Invocation::HasFlag(const char* flag) const {
  for (const auto& f : flags) {
    if (f == flag) return true;
  }
  return false;
}

const std::string* Invocation::Option(const char* option) const {
  const std::string* value = nullptr;
  for (const auto& o : options) {
    if (o.first == option) value = &o.second;  // the last one counts
  }
  return value;
}

void Invocation::Error(std::string_view message) {
  std::string& b = err.buf();
  b += kProgram;
  b += " ";
  b += name;
  b += ": ";
  b.append(message.data(), message.size());
  b += "\n";
  err.Settle();
}

void AppendField(std::string* out, std::string_view label, std::string_view value) {
  const size_t start = out->size();
  out->append(label.data(), label.size());
  out->push_back(':');
  const size_t width = 14;
  if (out->size() - start < width)
    out->append(width - (out->size() - start), ' ');
  else
    out->push_back(' ');
  out->append(value.data(), value.size());
  out->push_back('\n');
}

int UsageError(Invocation& inv, std::string_view message) {
  inv.Error(message);
  const std::string command = inv.name.substr(0, inv.name.find(' '));
  inv.err.Append("Try 'rilbase " + command + " --help'.\n");
  inv.out.Flush();
  inv.err.Flush();
  return kExitUsage;
}

namespace {

// A run of input lines and what decoding them gave, in order.
struct Batch {
  struct Line {
    size_t number;  // in the input, blank lines counted
    size_t offset;  // into text
    size_t length;
    bool tooLong;
  };
  std::string text;
  std::vector<Line> lines;
  bool separateFirst = false;  // a text result came before this batch
  std::string out;
  std::string err;
  bool rejected = false;
  std::exception_ptr failure;

  void Clear() {
    text.clear();
    lines.clear();
    out.clear();
    err.clear();
    rejected = false;
    failure = nullptr;
  }
};

// Lines per batch: large enough that a thread is worth starting, small
// enough that a short input never starts one.
const size_t kBatchLines = 2048;
const unsigned kMaxWorkers = 4;

void DecodeBatch(const std::string& name, bool json, const Decoder& decode, Batch* b) {
  try {
    std::string error;
    for (size_t i = 0; i < b->lines.size(); i++) {
      const Batch::Line& l = b->lines[i];
      if (!json && (i > 0 || b->separateFirst)) b->out += "\n";
      const size_t mark = b->out.size();
      error.clear();
      bool ok = false;
      if (l.tooLong) {
        error = "line longer than " + std::to_string(kMaxLine) + " bytes";
      } else {
        ok = decode(std::string_view(b->text.data() + l.offset, l.length), &b->out, &error);
      }
      if (!ok) {
        b->out.resize(mark);
        b->rejected = true;
        const std::string n = std::to_string(l.number);
        if (json) {
          JsonWriter w(&b->out);
          w.BeginObject().Field("line", static_cast<long long>(l.number)).Field("error", error);
          w.EndObject();
        } else {
          b->out += "line " + n + ": error: ";
          AppendQuotedText(&b->out, error);
          b->out += "\n";
        }
        b->err += std::string(kProgram) + " " + name + ": line " + n + ": " + error + "\n";
      }
      if (json) b->out += "\n";
    }
  } catch (...) {
    b->failure = std::current_exception();
  }
}

}  // namespace

int RunInputs(Invocation& inv, const std::string* operand, const Decoder& decode, bool parallel) {
  std::string error;
  if (operand != nullptr && *operand != "-") {
    std::string result;
    if (!decode(*operand, &result, &error)) {
      inv.Error(error);
      return Finish(inv, kExitRejected);
    }
    inv.out.Append(result);
    if (inv.json) inv.out.Append("\n");
    return Finish(inv, kExitOk);
  }

  // Lines are read in batches; when the input holds more than one batch,
  // up to kMaxWorkers batches are decoded side by side and written in
  // their order.
  unsigned workers = 1;
  if (parallel) {
    const unsigned hw = std::thread::hardware_concurrency();
    workers = hw == 0 ? 1 : std::min(hw, kMaxWorkers);
  }
  std::vector<Batch> batches(workers);
  LineReader reader(inv.io);
  std::string_view line;
  bool tooLong = false;
  size_t number = 0;
  size_t results = 0;
  bool rejected = false;
  bool end = false;
  while (!end) {
    size_t used = 0;
    while (used < workers && !end) {
      Batch& b = batches[used];
      b.Clear();
      b.separateFirst = results > 0;
      while (b.lines.size() < kBatchLines) {
        if (!reader.Next(&line, &tooLong)) {
          end = true;
          break;
        }
        number++;
        TrimLine(&line);
        if (line.empty() && !tooLong) continue;
        b.lines.push_back(Batch::Line{number, b.text.size(), line.size(), tooLong});
        b.text.append(line.data(), line.size());
      }
      results += b.lines.size();
      if (!b.lines.empty()) used++;
    }
    if (used == 0) break;
    std::vector<std::thread> threads;
    threads.reserve(used);
    size_t started = 1;
    try {
      for (; started < used; started++) {
        threads.emplace_back(DecodeBatch, std::cref(inv.name), inv.json, std::cref(decode),
                             &batches[started]);
      }
    } catch (const std::system_error&) {
      // No thread to be had: the batches left are decoded here.
    }
    DecodeBatch(inv.name, inv.json, decode, &batches[0]);
    for (size_t i = started; i < used; i++) DecodeBatch(inv.name, inv.json, decode, &batches[i]);
    for (std::thread& t : threads) t.join();
    for (size_t i = 0; i < used; i++) {
      Batch& b = batches[i];
      if (b.failure) std::rethrow_exception(b.failure);
      inv.out.Append(b.out);
      inv.err.Append(b.err);
      rejected = rejected || b.rejected;
    }
  }
  if (reader.failed()) {
    inv.Error("cannot read standard input");
    rejected = true;
  }
  return Finish(inv, rejected ? kExitRejected : kExitOk);
}

namespace {

int MainInner(int argc, char** argv, Io& io) {
  Invocation top(io, "");
  if (argc < 2 || argv[1] == nullptr) {
    top.err.Append(GeneralUsage());
    return kExitUsage;
  }
  const std::string first = argv[1];
  if (first == "--help" || first == "-h" || first == "help") {
    if (first == "help" && argc > 2 && argv[2] != nullptr) {
      if (const Spec* spec = FindCommand(argv[2])) {
        top.out.Append(std::string(spec->help) + kLinesHelp + kCommonHelp);
        return Finish(top, kExitOk);
      }
    }
    top.out.Append(GeneralUsage());
    return Finish(top, kExitOk);
  }
  const Spec* spec = FindCommand(first.c_str());
  if (spec == nullptr) {
    top.err.Append(std::string(kProgram) + ": unknown command '" + first.substr(0, 64) +
                   "'\nTry 'rilbase --help'.\n");
    return kExitUsage;
  }

  Invocation inv(io, spec->name);
  bool help = false;
  bool endOfOptions = false;
  std::string usage;
  for (int i = 2; i < argc; i++) {
    if (argv[i] == nullptr) break;
    std::string arg = argv[i];
    if (endOfOptions || arg == "-" || arg.size() < 2 || arg[0] != '-') {
      inv.operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      endOfOptions = true;
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      help = true;
      continue;
    }
    if (arg == "--json") {
      inv.json = true;
      continue;
    }
    if (arg.compare(0, 2, "--") != 0) {
      // "-5" and the like are operands (a negative number is an input to
      // reject, not an option).
      inv.operands.push_back(arg);
      continue;
    }
    std::string value;
    bool hasValue = false;
    const size_t eq = arg.find('=');
    if (eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg.resize(eq);
      hasValue = true;
    }
    if (Listed(spec->flags, arg) && !hasValue) {
      inv.flags.push_back(arg);
    } else if (Listed(spec->valued, arg)) {
      if (!hasValue) {
        if (i + 1 >= argc || argv[i + 1] == nullptr) {
          if (usage.empty()) usage = "option '" + arg + "' needs a value";
          continue;
        }
        value = argv[++i];
      }
      inv.options.emplace_back(arg, value);
    } else if (usage.empty()) {
      usage = "unknown option '" + arg.substr(0, 64) + "'";
    }
  }
  // --help answers whatever else the line holds.
  if (help) {
    inv.out.Append(std::string(spec->help) + kLinesHelp + kCommonHelp);
    return Finish(inv, kExitOk);
  }
  if (!usage.empty()) return UsageError(inv, usage);
  return spec->run(inv);
}

}  // namespace

int Main(int argc, char** argv, Io& io) {
  try {
    return MainInner(argc, argv, io);
  } catch (const std::bad_alloc&) {
    const char msg[] = "rilbase: out of memory\n";
    io.WriteErr(msg, sizeof(msg) - 1);
  } catch (...) {
    const char msg[] = "rilbase: internal error\n";
    io.WriteErr(msg, sizeof(msg) - 1);
  }
  return kExitRejected;
}

}  // namespace cli
