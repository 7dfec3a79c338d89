// rilbase sms --json over a log of 100,000 PDUs, side by side with the npm
// package node-pdu parsing the same lines in one node process (its parse,
// and a JSON.stringify of type, address and text per line). Both run as
// child processes on the same input file, alternately, and the benchmark
// reports each one's time and the ratio.
//
// rilbase log --json over a radio log of 1,000,000 lines, one PDU line in
// ten, beside wc -l reading the same lines as the floor: the lines per
// second.
//
// The figures are those of one core: run the binary under taskset -c N (the
// children inherit it; "cpus" says how many the run had).
//
// node-pdu is looked for in RILBASE_NODE_PDU_DIR (./dev.sh bench installs
// it into build/node-pdu); without node or the package the peer is skipped.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <limits.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "util.h"

extern char** environ;

namespace {

const int kLines = 100000;
const int kLogLines = 1000000;  // one PDU line in ten

std::string Hex(const std::vector<unsigned char>& b) {
  static const char d[] = "0123456789ABCDEF";
  std::string s;
  for (unsigned char c : b) {
    s.push_back(d[c >> 4]);
    s.push_back(d[c & 15]);
  }
  return s;
}

std::string Byte(int v) { return Hex({static_cast<unsigned char>(v)}); }

// GSM 7-bit user data: `lead` zero septets (room for a header), then text.
std::vector<unsigned char> Packed(const std::string& text, int lead) {
  std::vector<unsigned char> septets(static_cast<size_t>(lead), 0);
  for (char c : text) septets.push_back(static_cast<unsigned char>(c));
  std::vector<unsigned char> out(septets.size() + 1);
  int n = packing_gsm7bit(septets.data(), static_cast<int>(septets.size()), out.data());
  out.resize(static_cast<size_t>(n));
  return out;
}

std::string Words(std::mt19937& rng, size_t length) {
  std::string s;
  while (s.size() < length) {
    if (!s.empty() && rng() % 6 == 0) {
      s.push_back(' ');
    } else {
      s.push_back(static_cast<char>('a' + rng() % 26));
    }
  }
  if (s.back() == ' ') s.back() = 'x';
  return s;
}

// A log of deliver, submit, UCS2 and concatenated PDUs with texts of
// varied length.
std::string MakeLog() {
  std::mt19937 rng(19);
  const std::string smsc = "07917283010010F5";
  const std::string oa = "0B915155214365F7";
  const std::string scts = "99309251619580";
  std::string log;
  for (int i = 0; i < kLines; i++) {
    switch (i % 4) {
      case 0: {  // SMS-DELIVER, GSM 7-bit
        const std::string text = Words(rng, 10 + rng() % 150);
        log += smsc + "04" + oa + "0000" + scts + Byte(static_cast<int>(text.size())) +
               Hex(Packed(text, 0));
        break;
      }
      case 1: {  // SMS-SUBMIT, relative validity
        const std::string text = Words(rng, 10 + rng() % 150);
        log += "0011000B916407281553F80000AA" + Byte(static_cast<int>(text.size())) +
               Hex(Packed(text, 0));
        break;
      }
      case 2: {  // SMS-DELIVER, UCS2 (Cyrillic and Latin)
        std::vector<unsigned char> ud;
        const size_t units = 5 + rng() % 60;
        for (size_t k = 0; k < units; k++) {
          const unsigned int u = (k % 3 == 0) ? 0x20 + rng() % 90 : 0x410 + rng() % 32;
          ud.push_back(static_cast<unsigned char>(u >> 8));
          ud.push_back(static_cast<unsigned char>(u & 0xFF));
        }
        log += smsc + "04" + oa + "0008" + scts + Byte(static_cast<int>(ud.size())) + Hex(ud);
        break;
      }
      default: {  // part of a concatenated GSM 7-bit message
        const std::string text = Words(rng, 10 + rng() % 140);
        std::vector<unsigned char> ud = Packed(text, 7);
        const unsigned char udh[] = {0x05, 0x00, 0x03, static_cast<unsigned char>(i & 0xFF), 2, 1};
        for (size_t k = 0; k < sizeof(udh); k++) ud[k] = udh[k];
        log += smsc + "44" + oa + "0000" + scts + Byte(7 + static_cast<int>(text.size())) + Hex(ud);
        break;
      }
    }
    log += "\n";
  }
  return log;
}

const char kNodeScript[] =
    "const { parse } = require(process.argv[2]);\n"
    "const lines = require('fs').readFileSync(process.argv[3], 'utf8').split('\\n');\n"
    "const out = [];\n"
    "for (const line of lines) {\n"
    "  if (line.length === 0) continue;\n"
    "  const m = parse(line);\n"
    "  out.push(JSON.stringify({type: m.type.messageTypeIndicator, address: m.address.phone,\n"
    "                           text: m.data.getText()}));\n"
    "}\n"
    "process.stdout.write(out.join('\\n') + '\\n');\n";

// A radio log as logcat -v threadtime writes it: the PDUs of MakeLog as
// every tenth line, among the lines a RIL writes around them.
std::string MakeRadioLog(const std::string& pdus) {
  static const char* const kTags[] = {"RILJ", "RIL", "RILD", "AT", "SST", "DCT"};
  static const char* const kMessages[] = {
      "[UNSL]< UNSOL_RESPONSE_SIGNAL_STRENGTH {gsm=99 cdma=-1 evdo=-1 lte=23 rsrp=-97}",
      "[0042]> GET_CURRENT_CALLS",
      "onCallStateChanged: state=IDLE incomingNumber=",
      "[0043]< RADIO_POWER",
      "handleMessage: EVENT_POLL_STATE_REGISTRATION done mcc=310 mnc=260 lac=0x1a2b",
      "getDataRegistrationState rat=14 reg=1 cid=0x0badcafe pci=371 earfcn=5230",
      "setupDataCall apn=ims protocol=IPV4V6 auth=0 profile=2 roaming=false",
      "AT< +CREG: 2,1,\"1A2B\",\"01C2D3E4\",7",
      "onDataConnectionStateChanged: 2 iface=rmnet_data0 addr=10.42.7.9/30",
  };
  std::string log;
  log.reserve(static_cast<size_t>(kLogLines) * 110);
  size_t pos = 0;
  char prefix[64];
  for (int i = 0; i < kLogLines; i++) {
    snprintf(prefix, sizeof(prefix),
             "01-15 10:%02d:%02d.%03d  1234  1256 D %-8s: ", (i / 60000) % 60, (i / 1000) % 60,
             i % 1000, kTags[i % 6]);
    log += prefix;
    if (i % 10 == 0) {
      size_t nl = pdus.find('\n', pos);
      if (nl == std::string::npos) {
        pos = 0;
        nl = pdus.find('\n');
      }
      log += "pdu=";
      log.append(pdus, pos, nl - pos);
      pos = nl + 1;
    } else {
      log += kMessages[i % 9];
    }
    log += "\n";
  }
  return log;
}

struct Workspace {
  std::string dir;
  std::string input;
  std::string radioLog;
  std::string script;
  std::string nodePdu;  // the package directory, empty when missing
};

bool IsFile(const std::string& path) { return access(path.c_str(), R_OK) == 0; }

const Workspace& Setup() {
  static Workspace ws = [] {
    Workspace w;
    const char* tmp = getenv("TMPDIR");
    std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/rilbase-cli-bench-XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    w.dir = mkdtemp(buf.data()) != nullptr ? buf.data() : "/tmp";
    w.input = w.dir + "/pdus.txt";
    w.radioLog = w.dir + "/radio.log";
    w.script = w.dir + "/parse.js";
    const std::string pdus = MakeLog();
    std::ofstream(w.input) << pdus;
    std::ofstream(w.radioLog) << MakeRadioLog(pdus);
    std::ofstream(w.script) << kNodeScript;
    const char* env = getenv("RILBASE_NODE_PDU_DIR");
    std::string dir = env && *env ? env : RILBASE_NODE_PDU_DEFAULT_DIR;
    std::string pkg = dir + "/node_modules/node-pdu";
    char resolved[PATH_MAX];
    if (IsFile(pkg + "/package.json") && realpath(pkg.c_str(), resolved) != nullptr) {
      w.nodePdu = resolved;  // require() takes it from the script's directory
    }
    return w;
  }();
  return ws;
}

// Runs argv with standard input from `in` and standard output to `out`;
// the wall time in seconds, or -1 when it failed.
double Spawn(const std::vector<std::string>& args, const std::string& in, const std::string& out) {
  std::vector<char*> argv;
  std::vector<std::string> copy = args;
  for (auto& a : copy) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, STDIN_FILENO, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double>(end - start).count();
}

std::vector<std::string> RilbaseArgs() { return {RILBASE_CLI_PATH, "sms", "--json", "-"}; }
std::vector<std::string> NodeArgs(const Workspace& w) {
  return {"node", w.script, w.nodePdu, w.input};
}

// The text of each line's JSON object ("text": "..." or "text":"...").
std::vector<std::string> Texts(const std::string& path) {
  std::vector<std::string> texts;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    size_t at = line.find("\"text\":");
    if (at == std::string::npos) {
      texts.push_back("");
      continue;
    }
    at = line.find('"', at + 7);
    size_t end = line.find('"', at + 1);
    texts.push_back(at == std::string::npos || end == std::string::npos
                        ? ""
                        : line.substr(at + 1, end - at - 1));
  }
  return texts;
}

// The processors the run may use.
int Cpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  return sched_getaffinity(0, sizeof(set), &set) == 0 ? CPU_COUNT(&set) : 0;
}

void BM_SmsJson100kPdus(benchmark::State& state) {
  const Workspace& w = Setup();
  const bool peer = !w.nodePdu.empty();
  const std::string ours = w.dir + "/rilbase.out";
  const std::string theirs = w.dir + "/node-pdu.out";
  // Both read every line the same way before anything is timed.
  if (Spawn(RilbaseArgs(), w.input, ours) < 0) {
    state.SkipWithError("rilbase sms failed on the generated log");
    return;
  }
  if (peer) {
    if (Spawn(NodeArgs(w), w.input, theirs) < 0) {
      state.SkipWithError("node-pdu failed on the generated log");
      return;
    }
    const std::vector<std::string> a = Texts(ours);
    const std::vector<std::string> b = Texts(theirs);
    if (a.size() != static_cast<size_t>(kLines) || a != b) {
      state.SkipWithError("rilbase and node-pdu disagree on the texts");
      return;
    }
  }
  double oursTotal = 0;
  double theirsTotal = 0;
  for (auto _ : state) {
    const double t = Spawn(RilbaseArgs(), w.input, "/dev/null");
    const double p = peer ? Spawn(NodeArgs(w), w.input, "/dev/null") : 0;
    if (t < 0 || p < 0) {
      state.SkipWithError("a run failed");
      return;
    }
    oursTotal += t;
    theirsTotal += p;
    state.SetIterationTime(t);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["rilbase_ms"] = 1000 * oursTotal / n;
  state.counters["lines_per_s"] = kLines * n / oursTotal;
  state.counters["cpus"] = Cpus();
  if (peer) {
    state.counters["node_pdu_ms"] = 1000 * theirsTotal / n;
    state.counters["speedup"] = theirsTotal / oursTotal;
  } else {
    state.SetLabel("node-pdu not installed: no peer figure");
  }
}
BENCHMARK(BM_SmsJson100kPdus)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The lines of a file that hold `needle`.
size_t CountLines(const std::string& path, const std::string& needle) {
  std::ifstream in(path);
  std::string line;
  size_t n = 0;
  while (std::getline(in, line)) n += line.find(needle) != std::string::npos ? 1 : 0;
  return n;
}

void BM_Log1MLines(benchmark::State& state) {
  const Workspace& w = Setup();
  const std::string ours = w.dir + "/log.out";
  const std::vector<std::string> log = {RILBASE_CLI_PATH, "log", "--json", w.radioLog};
  // The floor: reading the lines and nothing more.
  const std::vector<std::string> floor = {"wc", "-l", w.radioLog};
  if (Spawn(log, "/dev/null", ours) < 0) {
    state.SkipWithError("rilbase log failed on the generated log");
    return;
  }
  // Every PDU line gives its message.
  if (CountLines(ours, "\"kind\": \"sms\"") != static_cast<size_t>(kLogLines / 10)) {
    state.SkipWithError("rilbase log did not find every PDU");
    return;
  }
  double oursTotal = 0;
  double floorTotal = 0;
  for (auto _ : state) {
    const double t = Spawn(log, "/dev/null", "/dev/null");
    const double g = Spawn(floor, "/dev/null", "/dev/null");
    if (t < 0 || g < 0) {
      state.SkipWithError("a run failed");
      return;
    }
    oursTotal += t;
    floorTotal += g;
    state.SetIterationTime(t);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["rilbase_ms"] = 1000 * oursTotal / n;
  state.counters["lines_per_s"] = kLogLines * n / oursTotal;
  state.counters["wc_ms"] = 1000 * floorTotal / n;
  state.counters["cpus"] = Cpus();
}
BENCHMARK(BM_Log1MLines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
