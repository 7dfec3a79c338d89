#!/usr/bin/env bash
# Developer entry point.
#   ./dev.sh test     set up the machine, then run every stage below, in this
#                     order; each stage runs whatever the others gave, and the
#                     summary lists each
#   ./dev.sh demo     build and run the example of the library's main flow
#   ./dev.sh bench    build the host-release preset and run the benchmarks
#   ./dev.sh format   rewrite the tracked C++ sources in the committed style
#   ./dev.sh setup    the one step that changes the system: Debian packages,
#                     the armhf architecture, the unpacked armhf libc++
#   ./dev.sh update-exports
#                     rewrite the kept lists of exported symbols from the
#                     host and armhf builds, after changing the interface
#   ./dev.sh STAGE... run the named stages only (after a setup):
#     host        x86_64 GCC with ASan and UBSan: build and all tests
#     format      clang-format --dry-run over the tracked sources
#     tidy        clang-tidy over base/ and cli/
#     armhf       clang for 32-bit ARM with libc++ and Android's default
#                 flags: build, and all tests under qemu-arm
#     aosp        the library against the host builds of AOSP's liblog and
#                 libcutils, and the test of its Android log
#     exports     the exported symbols of the host and armhf libraries
#                 against their kept lists; no platform name exported
#     android-bp  Android.bp against what the CMake build compiles and links
#     repro       two builds of the armhf library with one SOURCE_DATE_EPOCH
#                 in two build trees give the same bytes
#     tsan        the tests that start threads, under ThreadSanitizer
#     fuzz        a short run of every fuzz target
#     release     the host-release preset, benchmarks included: built, so
#                 that every target compiles at -O3 (run with ./dev.sh bench)
# Runs on Debian 12 as root; a second run reuses what is installed and built.
set -uo pipefail

cd "$(dirname "$0")"
ROOT=$(pwd)
BUILD=$ROOT/build
JOBS=${JOBS:-$(nproc)}
FUZZ_SECONDS=${RILBASE_FUZZ_SECONDS:-10}

log() { printf '\n=== %s\n' "$*"; }
die() { printf 'dev.sh: %s\n' "$*" >&2; exit 1; }

# --- installation ----------------------------------------------------------

HOST_PACKAGES=(
  cmake ninja-build g++ clang lld llvm libclang-rt-14-dev
  googletest libsqlite3-dev sqlite3 iproute2 python3 pkg-config
  clang-format clang-tidy
)
# The platform's own liblog and libcutils as Debian builds them for the host
# (the aosp stage), Android's default flags for reference (Soong's
# cc/config/global.go and arm_device.go) and bpfmt (the android-bp stage).
AOSP_PACKAGES=(android-liblog-dev android-libcutils-dev golang-android-soong-dev blueprint-tools)
# Only the benchmarks (host-release) need these: the peers measured beside
# the library, and Google Benchmark itself.
BENCH_PACKAGES=(libbenchmark-dev libspdlog-dev libssl-dev)
ARMHF_PACKAGES=(qemu-user libc6-dev:armhf libgcc-12-dev:armhf libsqlite3-dev:armhf)
# Conflict with the host's libc++ when installed, so they are only unpacked.
LIBCXX_ARMHF=(libc++-14-dev libc++1-14 libc++abi-14-dev libc++abi1-14 libunwind-14 libunwind-14-dev)

missing_packages() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed' || echo "$p"
  done
}

APT_UPDATED=0
apt_update() {
  [ $APT_UPDATED = 1 ] && return 0
  apt-get update -qq || die "apt-get update failed"
  APT_UPDATED=1
}

install_packages() {
  local missing
  missing=$(missing_packages "$@")
  [ -z "$missing" ] && return 0
  [ "$(id -u)" = 0 ] || die "missing packages (run as root to install): $missing"
  log "installing: $missing"
  apt_update
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing \
    || die "apt-get install failed"
}

ensure_host_deps() { install_packages "${HOST_PACKAGES[@]}"; }

cmd_setup() {
  mkdir -p "$BUILD"
  ensure_host_deps
  install_packages "${AOSP_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
  ensure_armhf_deps
}

ensure_armhf_deps() {
  if ! dpkg --print-foreign-architectures | grep -qx armhf; then
    [ "$(id -u)" = 0 ] || die "the armhf architecture is not enabled (run as root)"
    log "enabling the armhf architecture"
    dpkg --add-architecture armhf
    APT_UPDATED=0
  fi
  install_packages "${ARMHF_PACKAGES[@]}"

  local sysroot=$BUILD/armhf-sysroot stamp=$BUILD/armhf-sysroot/.unpacked
  [ -f "$stamp" ] && return 0
  log "unpacking armhf libc++ into $sysroot"
  local debs=$BUILD/armhf-debs names
  names=$(printf '%s:armhf ' "${LIBCXX_ARMHF[@]}")
  rm -rf "$sysroot" "$debs"
  mkdir -p "$sysroot" "$debs"
  # shellcheck disable=SC2086
  if ! (cd "$debs" && apt-get download $names >/dev/null 2>&1); then
    apt_update
    (cd "$debs" && apt-get download $names) || die "apt-get download of armhf libc++ failed"
  fi
  local deb
  for deb in "$debs"/*.deb; do dpkg-deb -x "$deb" "$sysroot" || die "dpkg-deb -x $deb failed"; done
  (cd "$debs" && ls ./*.deb) > "$stamp"
}

# --- builds and runs -------------------------------------------------------

RESULTS=()
FAILED=0
result() {
  RESULTS+=("$1: $2")
  [ "$2" = PASS ] || FAILED=1
}

configure_and_build() {
  local preset=$1
  shift
  cmake --preset "$preset" >"$BUILD/$preset-configure.log" 2>&1 \
    || { cat "$BUILD/$preset-configure.log"; return 1; }
  cmake --build --preset "$preset" -j "$JOBS" "$@"
}

run_tests() {
  local preset=$1
  log "$preset: build"
  if ! configure_and_build "$preset"; then
    result "$preset build" FAIL
    return
  fi
  log "$preset: tests"
  if ctest --preset "$preset" -j "$JOBS"; then
    result "$preset tests" PASS
  else
    result "$preset tests" FAIL
  fi
}

# The tests that start threads, built with ThreadSanitizer. A report fails
# its test; the reports' one-line summaries go into the summary as well.
run_tsan() {
  log "tsan: build"
  if ! configure_and_build tsan; then
    result "tsan build" FAIL
    return
  fi
  log "tsan: tests"
  local out=$BUILD/tsan-tests.log rc reports line
  ctest --preset tsan -j "$JOBS" 2>&1 | tee "$out"
  rc=${PIPESTATUS[0]}
  reports=$(grep -c '^WARNING: ThreadSanitizer' "$out")
  if [ "$rc" = 0 ] && [ "$reports" = 0 ]; then
    result "tsan tests" PASS
    return
  fi
  result "tsan tests ($reports ThreadSanitizer reports, output in $out)" FAIL
  while IFS= read -r line; do
    RESULTS+=("  $line")
  done < <(grep -o 'SUMMARY: ThreadSanitizer: .*' "$out" | sed "s|$ROOT/||" | sort | uniq -c)
}

run_release_build() {
  log "host-release: build"
  if configure_and_build host-release; then
    result "host-release build" PASS
  else
    result "host-release build" FAIL
  fi
}

run_fuzzers() {
  log "fuzz: build"
  if ! configure_and_build fuzz; then
    result "fuzz build" FAIL
    return
  fi
  local dir=$BUILD/fuzz/fuzz targets=0 failed=0 bin name work
  mkdir -p "$BUILD/fuzz/artifacts"
  for bin in "$dir"/*_fuzz; do
    [ -x "$bin" ] || continue
    name=$(basename "$bin")
    targets=$((targets + 1))
    # New inputs go to a scratch corpus; the seeds in the tree stay as they are.
    work=$BUILD/fuzz/corpus/$name
    mkdir -p "$work"
    local seeds=()
    [ -d "$ROOT/fuzz/corpus/${name%_fuzz}" ] && seeds=("$ROOT/fuzz/corpus/${name%_fuzz}")
    if "$bin" -max_total_time="$FUZZ_SECONDS" -print_final_stats=0 \
         -artifact_prefix="$BUILD/fuzz/artifacts/$name-" "$work" "${seeds[@]}" \
         >"$BUILD/fuzz/$name.log" 2>&1; then
      printf '%-32s ok   (%s)\n' "$name" "$(grep -Eo 'Done [0-9]+ runs' "$BUILD/fuzz/$name.log" | tail -1)"
    else
      failed=$((failed + 1))
      printf '%-32s FAIL\n' "$name"
      tail -40 "$BUILD/fuzz/$name.log"
    fi
  done
  echo "$targets fuzz targets, $failed failed"
  if [ $failed = 0 ]; then result "fuzz ($targets targets, ${FUZZ_SECONDS}s each)" PASS; else result "fuzz" FAIL; fi
}

# clang-tidy with the committed .clang-tidy over the library's and the
# tool's sources, the files in parallel, with the compile commands of the
# host build.
run_clang_tidy() {
  log "clang-tidy: base/ cli/"
  local out=$BUILD/clang-tidy.log
  if [ ! -f "$BUILD/host/compile_commands.json" ]; then
    result "clang-tidy (no host build to take the compile commands from)" FAIL
    return
  fi
  # The host build's commands without the GCC-only options that clang
  # does not know (the x86-64 copy and clear strategies in CMakeLists.txt).
  local db=$BUILD/clang-tidy-db
  mkdir -p "$db"
  sed -E 's/ -m(memcpy|memset)-strategy=[^ "]*//g' "$BUILD/host/compile_commands.json" \
    >"$db/compile_commands.json"
  if printf '%s\0' "$ROOT"/base/*.cpp "$ROOT"/cli/*.cpp |
       xargs -0 -P "$JOBS" -n 1 clang-tidy -p "$db" --quiet >"$out" 2>&1; then
    result "clang-tidy" PASS
  else
    grep -E '(warning|error):' "$out" | sed "s|$ROOT/||" | sort -u
    result "clang-tidy (output in $out)" FAIL
  fi
}

# The exported symbols of the host and armhf libraries against their kept
# lists, and the host stand-ins against the platform's names (the same
# checks run among each preset's tests).
run_exports() {
  log "exports"
  local preset ok=PASS
  for preset in host armhf; do
    if ! configure_and_build "$preset" --target rilbase rilbase_platform; then
      result "exports ($preset build)" FAIL
      return
    fi
    ctest --test-dir "$BUILD/$preset" -R '^rilbase_(exported_symbols|platform_names)$' \
      --output-on-failure || ok=FAIL
  done
  result "exports" $ok
}

update_exports() {
  mkdir -p "$BUILD"
  local preset list rc=0
  for preset in host armhf; do
    configure_and_build "$preset" --target rilbase || die "$preset build failed"
    list=$(sed -n "s/^RILBASE_EXPORTS_LIST:STRING=//p" "$BUILD/$preset/CMakeCache.txt")
    python3 "$ROOT/tools/check_exports.py" --update "$BUILD/$preset/librilbase.so" "$ROOT/$list" || rc=1
  done
  return $rc
}

# Android.bp against the facts the CMake build writes when it links the
# platform's own libraries (the host-aosp preset).
run_android_bp() {
  log "android-bp"
  if ! cmake --preset host-aosp >"$BUILD/host-aosp-configure.log" 2>&1; then
    cat "$BUILD/host-aosp-configure.log"
    result "android-bp (host-aosp configure)" FAIL
    return
  fi
  if python3 "$ROOT/tools/check_android_bp.py" "$ROOT" "$BUILD/host-aosp/android_bp_facts.json"; then
    result "android-bp" PASS
  else
    result "android-bp" FAIL
  fi
}

# The armhf library as it ships, built in two build trees with one
# SOURCE_DATE_EPOCH (the last commit's time): the two must be the same
# bytes, and carry the build date the epoch gives.
run_repro() {
  log "repro"
  local epoch dir lib date
  epoch=${SOURCE_DATE_EPOCH:-$(git -C "$ROOT" log -1 --format=%ct 2>/dev/null || echo 0)}
  for dir in repro-1 repro-2; do
    if ! SOURCE_DATE_EPOCH=$epoch cmake --preset repro -B "$BUILD/$dir" \
         >"$BUILD/$dir-configure.log" 2>&1; then
      cat "$BUILD/$dir-configure.log"
      result "repro ($dir configure)" FAIL
      return
    fi
    if ! cmake --build "$BUILD/$dir" -j "$JOBS" --target rilbase; then
      result "repro ($dir build)" FAIL
      return
    fi
  done
  lib=$(basename "$(readlink -f "$BUILD/repro-1/librilbase.so")")
  date=$(LC_ALL=C TZ=UTC date -d "@$epoch" '+%b %e %Y')
  if ! cmp "$BUILD/repro-1/$lib" "$BUILD/repro-2/$lib"; then
    result "repro ($lib differs between build/repro-1 and build/repro-2)" FAIL
  elif ! grep -qaF "$date" "$BUILD/repro-1/$lib"; then
    result "repro (the library does not carry the epoch's date, $date)" FAIL
  else
    echo "$lib: the same $(stat -c %s "$BUILD/repro-1/$lib") bytes from both trees, built $date"
    result "repro" PASS
  fi
}

summary() {
  log "summary"
  local r
  for r in "${RESULTS[@]}"; do echo "  $r"; done
  return $FAILED
}

STAGES=(host format tidy armhf aosp exports android-bp repro tsan fuzz release)

run_stage() {
  case "$1" in
    host) run_tests host ;;
    format) check_format ;;
    tidy) run_clang_tidy ;;
    armhf) run_tests armhf ;;
    aosp) run_tests host-aosp ;;
    exports) run_exports ;;
    android-bp) run_android_bp ;;
    repro) run_repro ;;
    tsan) run_tsan ;;
    fuzz) run_fuzzers ;;
    release) run_release_build ;;
    *) return 1 ;;
  esac
}

run_stages() {
  mkdir -p "$BUILD"
  local stage
  for stage in "$@"; do run_stage "$stage"; done
  summary
}

cmd_test() {
  cmd_setup
  run_stages "${STAGES[@]}"
}

cmd_demo() {
  mkdir -p "$BUILD"
  ensure_host_deps
  log "demo: build"
  configure_and_build host --target rilbase_demo || die "demo build failed"
  local data
  data=$(mktemp -d "${TMPDIR:-/tmp}/rilbase-demo-XXXXXX")
  log "demo: run (data root $data)"
  RILBASE_PROPERTIES=$ROOT/examples/demo.prop RILBASE_DATA_ROOT=$data \
    "$BUILD/host/examples/rilbase_demo"
  local rc=$?
  rm -rf "$data"
  return $rc
}

# node-pdu, the npm package the command-line tool's benchmark runs beside,
# in build/node-pdu (Node.js and npm from Debian's packages when missing).
ensure_node_pdu() {
  command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1 || install_packages nodejs npm
  [ -f "$BUILD/node-pdu/node_modules/node-pdu/package.json" ] && return 0
  log "installing node-pdu into $BUILD/node-pdu"
  mkdir -p "$BUILD/node-pdu"
  npm install --prefix "$BUILD/node-pdu" --no-audit --no-fund node-pdu \
    || echo "dev.sh: npm install node-pdu failed; the benchmark runs without its peer" >&2
}

cmd_bench() {
  mkdir -p "$BUILD"
  ensure_host_deps
  install_packages "${BENCH_PACKAGES[@]}"
  ensure_node_pdu
  log "host-release: build"
  configure_and_build host-release || die "benchmark build failed"
  local bin data rc=0
  data=$(mktemp -d "${TMPDIR:-/tmp}/rilbase-bench-XXXXXX")
  for bin in "$BUILD/host-release/bench/"*_bench; do
    [ -x "$bin" ] || continue
    log "$(basename "$bin")"
    RILBASE_DATA_ROOT=$data RILBASE_NODE_PDU_DIR=$BUILD/node-pdu "$bin" "$@" || rc=1
  done
  rm -rf "$data"
  return $rc
}

# --- formatting -------------------------------------------------------------

# The tracked sources; outside a git checkout, every source of the tree.
cxx_sources() {
  if git -C "$ROOT" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$ROOT" ls-files -z -- '*.cpp' '*.h'
  else
    find "$ROOT" -path "$BUILD" -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0
  fi
}

check_format() {
  log "format: clang-format --dry-run"
  if cxx_sources | xargs -0 clang-format --dry-run --Werror; then
    result "format" PASS
  else
    result "format (./dev.sh format rewrites the files)" FAIL
  fi
}

cmd_format() {
  install_packages clang-format
  cxx_sources | xargs -0 clang-format -i
}

usage() {
  echo "usage: $0 test|demo|bench|format|setup|update-exports|STAGE..." >&2
  echo "stages: ${STAGES[*]}" >&2
  exit 2
}

case "${1:-}" in
  test) shift; cmd_test "$@" ;;
  demo) shift; cmd_demo "$@" ;;
  bench) shift; cmd_bench "$@" ;;
  format) shift; cmd_format "$@" ;;
  setup) shift; cmd_setup "$@" ;;
  update-exports) shift; update_exports "$@" ;;
  "") usage ;;
  *)
    for stage in "$@"; do
      [[ " ${STAGES[*]} " == *" $stage "* ]] || usage
    done
    run_stages "$@"
    ;;
esac
