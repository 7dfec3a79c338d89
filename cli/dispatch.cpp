// The command table, help texts and argument parsing.

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "cli.h"
#include "json.h"

namespace cli {

namespace {

// Error and --version take the program's name from here, while the help texts and the messages in
// Main spell it out; a new name has to go into both.
const char kProgram[] = "rilbase";

// One row of the command table. FindCommand picks it by name, ParseArguments checks options
// against its two lists, and MainInner calls run only when help was not asked for and the
// arguments gave no usage error.
struct Spec {
  const char* name;
  // Gets the Invocation with operands, flags and options already filled in. What it returns is the
  // exit status, passed on unchanged.
  int (*run)(Invocation&);
  // Options that are flags and options that take a value, each name
  // followed by a space ("--tpdu --foo ").
  const char* flags;
  const char* valued;
  // One line, shown beside the name in the general usage.
  const char* summary;
  const char* help;
};

const char kCommonHelp[] =
    "\nOptions common to every command:\n"
    "  --json   one JSON object per result (JSON Lines when reading standard input)\n"
    "  --help   this text\n"
    "\nExit status: 0 success, 1 an input was rejected, 2 usage error.\n";

// Describes what RunInputs does with a file or standard input. DecodeLine in cli/inputs.cpp writes
// the rejection in both forms shown here, and blank lines count towards N although they give no
// result, so the text and that code have to change together.
const char kLinesHelp[] =
    "\nAn input argument that names a file is read as a file of inputs. There,\n"
    "and on standard input with \"-\" or no input argument, every non-empty line\n"
    "is one input and gives one result, in order (text results separated by a\n"
    "blank line). A rejected line gives {\"line\": N, \"error\": \"...\"} in its\n"
    "place (in text: \"line N: error: ...\"), its reason on standard error, and\n"
    "exit status 1.\n";

// The order here is the order of the list in the general usage. --json and --help stand in no row
// because ParseArguments accepts them for every command. A new name should have at most ten
// characters to keep a blank before its summary there.
const Spec kCommands[] = {
    {"log", RunLog, "", "", "find and decode the messages in radio logs",
     "Usage: rilbase log [--json] [FILE...|-]\n"
     "\n"
     "Reads radio logs line by line and decodes what it finds in them: logcat\n"
     "output of the radio buffer (the threadtime, time and brief formats), the\n"
     "library's capture files (also as rilbase capture cat writes them) and AT\n"
     "command traces. In a line it finds runs of hex digits (either case, with\n"
     "or without one blank between octets), the PDU line after +CMT:, +CDS:,\n"
     "+CMGR: or +CMGL: (whose length field tells whether an SMSC address comes\n"
     "first), the PDU after AT+CMGS= or AT+CMGW=, +CUSD: and AT+CUSD= strings\n"
     "with their coding scheme, and CDMA SMS transport layer messages. Without\n"
     "a length field, a PDU is read with an SMSC address field in front, then\n"
     "without, then as a CDMA message; a reading is kept only when the whole\n"
     "run decodes.\n"
     "\n"
     "Each result names its line, the log's time stamp and tag, and gives the\n"
     "decode as the matching command (sms, ussd, cdma-sms) does. A line with\n"
     "nothing to decode gives nothing; a candidate that does not decode gives\n"
     "its reason in its place and the run goes on. The parts of a concatenated\n"
     "message (3GPP TS 23.040 9.2.3.24.1 and .8, either reference size; CDMA\n"
     "likewise) are grouped by address, reference and total: a \"concat\" result\n"
     "follows the part that completes a group, and at the end of each file\n"
     "every incomplete group gets one, with the parts missing. A repeated part\n"
     "is listed as a duplicate; an invalid concatenation element (part 0, total\n"
     "0, part above total) is a warning and its message is not grouped.\n"
     "\n"
     "From a pipe, each result is written as soon as it is found:\n"
     "  adb logcat -b radio -v threadtime | rilbase log -\n"
     "\n"
     "JSON Lines: every record has \"line\" (1-based, in its file), \"time\" (as\n"
     "the log wrote it, or null), \"tag\" (or null), \"file\" (when more than\n"
     "one is read) and \"kind\" (\"sms\", \"ussd\", \"cdma-sms\" or \"concat\"),\n"
     "then the keys of the matching command's --json, or \"error\". sms records\n"
     "add \"context\" (the AT result or command, or \"hex\") and \"smsc_field\";\n"
     "concat records have \"address\", \"ref\", \"ref_bits\", \"total\", \"parts\"\n"
     "(the line of each part, in part order), \"text\", \"complete\",\n"
     "\"missing\" and \"duplicates\".\n"
     "\n"
     "What the log holds does not change the exit status; a file that cannot be\n"
     "read does.\n"},
    {"sms", RunSms, "--tpdu ", "", "decode an SMS PDU (SMSC field and TPDU)",
     "Usage: rilbase sms [--tpdu] [--json] [<hex>|FILE|-]\n"
     "\n"
     "Decodes an SMS PDU as the RIL carries it: the SMSC address field (3GPP TS\n"
     "24.011 8.2.5.1), then an SMS-DELIVER, SMS-SUBMIT or SMS-STATUS-REPORT TPDU\n"
     "(3GPP TS 23.040 9.2): first-octet flags, address, PID, DCS, time stamp or\n"
     "validity period, status, user data header elements (concatenation,\n"
     "application ports, national language shift tables) and the text (GSM\n"
     "7-bit in the tables of 3GPP TS 23.038 Annex A, UCS2 and UTF-16; 8-bit data\n"
     "as hex).\n"
     "Also shows the library's own reading (PduParser: SMSC, TPDU, class).\n"
     "A TPDU whose user data length claims more than it holds is rejected.\n"
     "\n"
     "  --tpdu   the PDU has no SMSC field\n"
     "\n"
     "JSON keys: smsc, type, first_octet, flags, mr, address, pid, dcs,\n"
     "timestamp, validity, discharge_time, status, udl, udh, concat, ports,\n"
     "locking_shift, single_shift, text (null for 8-bit data), user_data_hex\n"
     "(the octets TP-UDL covers, header included), trailing_octets, class (from\n"
     "the DCS, null when it gives none), warnings and library (PduParser's\n"
     "reading; the library reads every TPDU as an SMS-DELIVER).\n"},
    {"ussd", RunUssd, "", "", "decode a USSD string by its data coding scheme",
     "Usage: rilbase ussd [--json] <dcs> [<hex>|FILE|-]\n"
     "\n"
     "Decodes a USSD string by its data coding scheme (3GPP TS 23.038 5, the\n"
     "CBS/USSD groups): GSM 7-bit (a CR in seven spare bits at the end dropped\n"
     "as padding, 6.1.2.3.1) and UCS2 to UTF-8, 8-bit data as hex. The language\n"
     "the scheme names is shown; for 0x10 and 0x11 it is taken from the front\n"
     "of the text. <dcs> is decimal or 0x-prefixed hex.\n"
     "\n"
     "JSON keys: dcs, alphabet, language, text (null for 8-bit data), data_hex.\n"},
    {"cdma-sms", RunCdmaSms, "", "", "decode a CDMA SMS transport layer message (3GPP2 C.S0015)",
     "Usage: rilbase cdma-sms [--json] [<hex>|FILE|-]\n"
     "\n"
     "Parses a 3GPP2 C.S0015 SMS transport layer message with the library into\n"
     "RIL_CDMA_SMS_Message and prints its fields (teleservice, service category,\n"
     "address, subaddress, bearer data), the bearer data subparameters and what\n"
     "they say (C.S0015 4.5): the message identifier, the user data with the\n"
     "user data header its header indicator announces (concatenation, ports),\n"
     "the message center time stamp, call-back number, number of voice\n"
     "messages, priority, privacy and language. A length field that claims more\n"
     "than its octets hold is rejected with the field named.\n"
     "\n"
     "JSON keys: message_type, teleservice, teleservice_name, service_category,\n"
     "address, subaddress, bearer_data_length, bearer_data_hex, subparameters,\n"
     "message_id, udh, concat, ports, encoding, text, message_center_time,\n"
     "callback_number, voicemail_count, priority, privacy, language, warnings.\n"},
    {"gsm7", RunGsm7, "", "--septets --locking --single ",
     "pack text into GSM 7-bit septets, or unpack them",
     "Usage: rilbase gsm7 pack [--locking L] [--single L] [--json] [<text>|FILE|-]\n"
     "       rilbase gsm7 unpack [--septets N] [--locking L] [--single L] [--json]\n"
     "                           [<hex>|FILE|-]\n"
     "\n"
     "pack: text of the GSM 7-bit default alphabet and its extension table\n"
     "(3GPP TS 23.038 6.2.1, 6.2.1.1) to packed septets as hex (6.1.2.1.1); a\n"
     "character the tables lack is rejected.\n"
     "unpack: packed septets to UTF-8 text. Without --septets, every septet the\n"
     "octets hold is decoded, and a CR filling seven spare bits at the end\n"
     "(6.1.2.3.1) is dropped; with --septets N exactly N are.\n"
     "\n"
     "  --locking L, --single L   a national language locking or single shift\n"
     "      table (Annex A) in place of the default alphabet or its extension:\n"
     "      turkish, spanish (single only), portuguese, bengali, gujarati, hindi,\n"
     "      kannada, malayalam, oriya, punjabi, tamil, telugu, urdu, or 1-13\n"},
    {"base64", RunBase64, "", "", "Base64 (RFC 4648) from hex bytes, or to hex bytes",
     "Usage: rilbase base64 encode [--json] [<hex>|FILE|-]\n"
     "       rilbase base64 decode [--json] [<base64>|FILE|-]\n"
     "\n"
     "encode: bytes given as hex to Base64 (RFC 4648 section 4, with padding).\n"
     "decode: Base64 text (padded, no line breaks) to its bytes as hex.\n"},
    {"bcd", RunBcd, "", "", "decode telephony BCD digits",
     "Usage: rilbase bcd [--json] [<hex>|FILE|-]\n"
     "\n"
     "Decodes BCD digits stored two per octet, low nibble first (3GPP TS 24.008\n"
     "10.5.4.7): the nibbles A to E are *, #, a, b and c, and F, the end mark\n"
     "that fills an odd count, ends the digits.\n"},
    {"sim-name", RunSimName, "--pb ", "", "decode a name stored on the SIM",
     "Usage: rilbase sim-name [--pb] [--json] [<hex>|FILE|-]\n"
     "\n"
     "Decodes a network name as the SIM stores it (EF PNN, 3GPP TS 24.008\n"
     "10.5.3.5a): the octet of coding scheme and spare bits, then the text in\n"
     "packed GSM 7-bit or UCS2.\n"
     "\n"
     "  --pb   a phonebook name as the daemon prepares it (little-endian UCS2)\n"},
    {"imsi", RunImsi, "", "", "home operator numeric, MNC length, country and language of an IMSI",
     "Usage: rilbase imsi [--json] [<imsi>|FILE|-]\n"
     "\n"
     "Splits an IMSI (3GPP TS 23.003 2.2) into its home operator numeric with the\n"
     "library's MCC table: MCC, MNC and its length, country code and language.\n"},
    {"mcc", RunMcc, "", "", "country, MNC length and language of an MCC",
     "Usage: rilbase mcc [--json] [<mcc>|FILE|-]\n"
     "\n"
     "Looks an MCC (ITU-T E.212) up in the library's MCC table: country, the\n"
     "smallest MNC length and the language. The MCC is text, as in imsi.\n"},
    {"operator", RunOperator, "", "", "TS.25 operator names of an MCC and MNC",
     "Usage: rilbase operator [--json] <mcc> <mnc>\n"
     "       rilbase operator [--json] [FILE|-]    (lines of \"<mcc> <mnc>\")\n"
     "\n"
     "Looks the GSMA TS.25 names up (abbreviated name and PPCI&N): every record\n"
     "of the MCC and MNC, and the name the daemon shows. The MNC is text of 2\n"
     "or 3 digits (3GPP TS 23.003 2.2): 310 012 and 310 12 are two numerics,\n"
     "and a record is found for the one the MCC's MNC length gives. The names\n"
     "come from the database under the data root when the daemon has built one\n"
     "there, else from the library's built-in list; nothing is written.\n"},
    {"ts25", RunTs25, "", "", "list the TS.25 operator name database",
     "Usage: rilbase ts25 dump [--json]\n"
     "\n"
     "Lists every row of the TS.25 database under the data root (or, without\n"
     "one, of the library's built-in list) in its order: MCC/MNC, abbreviated\n"
     "name and PPCI&N. Nothing is written.\n"},
    {"capture", RunCapture, "", "--since ", "read the log capture files",
     "Usage: rilbase capture cat [--since N] [--json]\n"
     "       rilbase capture ls [--json]\n"
     "\n"
     "The capture files under the data root (\"persist.vendor.ril.log.base_dir\",\n"
     "cur/rild.log.<index>) in ring order: oldest first, the file named by\n"
     "\"vendor.ril.log.last_index\" last, so that a rotated log reads as one\n"
     "stream. Links are not followed and nothing is written.\n"
     "\n"
     "cat: the files' contents, control characters, bidirectional overrides and\n"
     "bytes that are not UTF-8 written as escapes (\\x1b, \\u202e); with --json\n"
     "one object per line ({\"index\", \"text\"}; a line split across two files\n"
     "is one line).\n"
     "  --since N   start with the file of index N\n"
     "ls: the files with their order, index, size and name.\n"},
};

// Exact, case-sensitive match; null for an unknown name. The result points into the static table,
// so it stays valid for the whole run.
const Spec* FindCommand(const char* name) {
  for (const Spec& s : kCommands) {
    if (strcmp(s.name, name) == 0) return &s;
  }
  return nullptr;
}

// True when "--name " appears in the list.
bool Listed(const char* list, const std::string& name) {
  // The blank added at the end keeps a mere beginning of a name from matching: "--sept" becomes
  // "--sept ", which "--septets --locking --single " does not contain. This is why each name in a
  // Spec list, the last one too, must be followed by a space.
  const std::string key = name + " ";
  const char* p = strstr(list, key.c_str());
  // The match must also begin a name, at the front of the list or after a blank; the first test
  // keeps p[-1] from reading before the list.
  return p != nullptr && (p == list || p[-1] == ' ');
}

// The command's own text comes first and the part common to all commands last, so a Spec's help
// needs to repeat neither the exit statuses nor --json.
std::string CommandHelp(const Spec& spec) {
  std::string s = spec.help;
  // log reads logs, not one input a line.
  if (strcmp(spec.name, "log") != 0) s += kLinesHelp;
  return s + kCommonHelp;
}

std::string GeneralUsage() {
  std::string s =
      "Usage: rilbase [--data-root DIR] <command> [options] [input]\n"
      "       rilbase --version\n"
      "\n"
      "Decodes what goes over the radio interface and what radio logs hold,\n"
      "looks operators up and reads the log capture, with the rilbase library.\n"
      "\nCommands:\n";
  for (const Spec& c : kCommands) {
    std::string line = "  ";
    line += c.name;
    // Pads the name to 13 columns so that the summaries line up: "  log" gets eight blanks, "
    // cdma-sms" three. resize also shortens, so a name of more than eleven characters would lose
    // its end.
    line.resize(13, ' ');
    s += line + c.summary + "\n";
  }
  s += "\n"
       "  --data-root DIR   the directory that stands for /data/vendor (host builds)\n"
       "\n"
       "\"rilbase <command> --help\" describes a command, \"man rilbase\" all of them.\n"
       "Exit status: 0 success, 1 an input was rejected, 2 usage error.\n";
  return s;
}

// What the command line asks of the command, or the first usage error.
struct Arguments {
  // Set by "--help" only. The parser files "-h" under the operands, so AsksForHelp looks for that
  // one separately.
  bool help = false;
  // Empty while there is no error. Holds the bare message; UsageError adds the program and command
  // names and the hint.
  std::string usage;
};

// Options and operands after the command's name: "--" ends the options,
// "-" and anything not starting with "--" is an operand ("-5" is an input
// to reject, not an option).
Arguments ParseArguments(const Spec& spec, int argc, char** argv, Invocation* inv) {
  Arguments a;
  bool endOfOptions = false;
  // Keeps the first message and lets the loop go on, so that a --help after a bad option is still
  // seen and wins in MainInner.
  auto fail = [&a](const std::string& message) {
    if (a.usage.empty()) a.usage = message;
  };
  // argv[0] is the program and argv[1] the command, so the arguments to parse begin at 2.
  for (int i = 2; i < argc && argv[i] != nullptr; i++) {
    std::string arg = argv[i];
    // After "--" everything is an operand, even another "--": in "sms -- --json" the input is
    // "--json". Before it, an empty argument and "-" are too short to be options and become
    // operands as well.
    if (endOfOptions || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
      inv->operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      endOfOptions = true;
      continue;
    }
    std::string value;
    bool hasValue = false;
    // Splits at the first '=' only, so a value may contain more of them. "--since=" gives an empty
    // value with hasValue set, and the next argument is then not taken as the value.
    const size_t eq = arg.find('=');
    if (eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg.resize(eq);
      hasValue = true;
    }
    const bool isFlag = arg == "--help" || arg == "--json" || Listed(spec.flags, arg);
    if (isFlag) {
      // "--json=1" is an error rather than a flag with its value ignored. arg has lost its value
      // by now, so the message goes back to argv[i] to quote what was typed, up to 64 bytes of it.
      if (hasValue) {
        fail("option '" + arg + "' takes no value (" + arg + ", not " +
             std::string(argv[i]).substr(0, 64) + ")");
      } else if (arg == "--help") {
        a.help = true;
      } else if (arg == "--json") {
        inv->json = true;
      } else {
        inv->flags.push_back(arg);
      }
    } else if (Listed(spec.valued, arg)) {
      // Both "--since 5" and "--since=5" work. In the first form the next argument is the value
      // whatever it looks like, even when it starts with "--", and ++i keeps the loop from reading
      // it again as an option or operand.
      if (!hasValue) {
        if (i + 1 >= argc || argv[i + 1] == nullptr) {
          fail("option '" + arg + "' needs a value");
          continue;
        }
        value = argv[++i];
      }
      // Repeated options are all kept, in command-line order; Invocation::Option relies on that
      // order to let the last one win.
      inv->options.emplace_back(arg, value);
    } else {
      // A value after '=' is already cut off here, and the limit of 64 bytes keeps a huge argument
      // from filling the message.
      fail("unknown option '" + arg.substr(0, 64) + "'");
    }
  }
  return a;
}

// "-h" as well as "--help" anywhere after the command.
bool AsksForHelp(int argc, char** argv) {
  // Reads the raw arguments again instead of the operands, because there a "-h" before "--" could
  // no longer be told from one after it, which is an input.
  for (int i = 2; i < argc && argv[i] != nullptr; i++) {
    if (strcmp(argv[i], "-h") == 0) return true;
    if (strcmp(argv[i], "--") == 0) return false;
  }
  return false;
}

// Handles the top-level requests first, then finds the command, parses its arguments and runs it.
// argv[1] is taken as the command or a top-level option, so a "--data-root DIR" in front must be
// gone from argv before this is called.
int MainInner(int argc, char** argv, Io& io) {
  // Carries the output while no command is known, hence the empty name.
  Invocation top(io, "");
  if (argc < 2 || argv[1] == nullptr) {
    // A call without a command is a usage error, so the text goes to standard error with status 2;
    // the same text asked for with --help goes to standard output with status 0.
    top.err.Append(GeneralUsage());
    return Finish(top, kExitUsage);
  }
  const std::string first = argv[1];
  if (first == "--version") {
    top.out.Append(std::string(kProgram) + " " + RILBASE_VERSION + "\n");
    return Finish(top, kExitOk);
  }
  if (first == "--help" || first == "-h" || first == "help") {
    // Only "help NAME" shows a command's text. "--help NAME", and "help" with an unknown name,
    // give the general usage, still with status 0.
    const Spec* spec = argc > 2 && argv[2] != nullptr ? FindCommand(argv[2]) : nullptr;
    top.out.Append(first == "help" && spec != nullptr ? CommandHelp(*spec) : GeneralUsage());
    return Finish(top, kExitOk);
  }
  const Spec* spec = FindCommand(first.c_str());
  if (spec == nullptr) {
    std::string name;
    AppendEscapedText(&name, first.substr(0, 64));
    // Put together by hand because top has no name: Error would print "rilbase : " with a gap
    // before the colon.
    top.err.Append(std::string(kProgram) + ": unknown command '" + name +
                   "'\nTry 'rilbase --help'.\n");
    return Finish(top, kExitUsage);
  }
  // A second Invocation, since Error and UsageError take the command's name from it.
  Invocation inv(io, spec->name);
  const Arguments args = ParseArguments(*spec, argc, argv, &inv);
  // --help answers whatever else the line holds.
  if (args.help || AsksForHelp(argc, argv)) {
    inv.out.Append(CommandHelp(*spec));
    return Finish(inv, kExitOk);
  }
  // Checked after help, so "sms --bogus --help" prints the help and succeeds, while "sms --bogus"
  // stops here before the command has read any input.
  if (!args.usage.empty()) return UsageError(inv, args.usage);
  // MainInner flushes nothing after this call, so a command has to end through Finish or
  // UsageError, as RunInputs does.
  return spec->run(inv);
}

}  // namespace

// Standard output is flushed first because its failure adds a message to the error stream, which
// must still be flushed afterwards. Such a failure replaces whatever code the caller passed with
// kExitRejected, so lost output never ends in status 0.
int Finish(Invocation& inv, int code) {
  if (!inv.out.Flush()) {
    inv.Error("cannot write standard output");
    code = kExitRejected;
  }
  inv.err.Flush();
  return code;
}

bool Stream::Flush() {
  if (!buf_.empty()) {
    // A failure sticks: once a write has failed nothing more is written, and every later Flush
    // answers false, even with an empty buffer. The buffer is cleared either way, so output that
    // cannot be written does not pile up.
    if (!failed_ && !Write(buf_.data(), buf_.size())) failed_ = true;
    buf_.clear();
  }
  return !failed_;
}

// The flag is given as ParseArguments stored it, dashes included: "--tpdu".
bool Invocation::HasFlag(const char* flag) const {
  for (const auto& f : flags) {
    if (f == flag) return true;
  }
  return false;
}

// Null when the option was not given, which differs from a pointer to an empty string for
// "--since=". The pointer leads into options and holds only until that vector changes.
const std::string* Invocation::Option(const char* option) const {
  const std::string* value = nullptr;
  for (const auto& o : options) {
    if (o.first == option) value = &o.second;  // the last one counts
  }
  return value;
}

// Builds the line straight in the error buffer, such as "rilbase sms: " and the message, and calls
// Settle once the line is whole. The newline is added here, so messages come without one.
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
  // out may already hold earlier fields, so the width is measured from where this one starts.
  const size_t start = out->size();
  out->append(label.data(), label.size());
  out->push_back(':');
  // Counts the colon, in bytes: "smsc:" is followed by nine blanks so that the value starts at
  // column 14. A label of 13 bytes or more fills the width with its colon and gets a single blank
  // instead.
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
  // A name may carry a subcommand after a blank, and help exists per command only: "gsm7 pack"
  // becomes "gsm7". Without a blank, find gives npos and substr keeps the whole name.
  const std::string command = inv.name.substr(0, inv.name.find(' '));
  inv.err.Append("Try 'rilbase " + command + " --help'.\n");
  // The results of both flushes are ignored, as the status is already that of a usage error.
  inv.out.Flush();
  inv.err.Flush();
  return kExitUsage;
}

int Main(int argc, char** argv, Io& io) {
  // No exception gets past this function. That includes one thrown on a decoding thread, which
  // DecodeBatch stores and WriteBatches throws again on this one.
  try {
    return MainInner(argc, argv, io);
  } catch (const std::bad_alloc&) {
    // A fixed array handed directly to io: building a string or using a Stream could need memory
    // just when there is none. The length leaves out the terminating zero.
    const char msg[] = "rilbase: out of memory\n";
    io.WriteErr(msg, sizeof(msg) - 1);
  } catch (...) {
    const char msg[] = "rilbase: internal error\n";
    io.WriteErr(msg, sizeof(msg) - 1);
  }
  // Reached only after an exception, which thus ends with the same status as a rejected input.
  return kExitRejected;
}

}  // namespace cli
