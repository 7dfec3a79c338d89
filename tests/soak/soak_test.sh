#!/usr/bin/env bash
# Installs a build tree into a temporary prefix, builds the soak harness
# against the install through the CMake package (as the daemon is built)
# and runs it with its data root in the same temporary directory.
#
#   soak_test.sh BUILD_DIR SOURCE_DIR VERSION REQUESTS [CMAKE ARGS...]
# REQUESTS is the count of each request kind; CMAKE ARGS configure the
# harness's build (compiler, toolchain file, sanitizer flags). An emulator
# for the built program comes from $SOAK_EMULATOR.
set -euo pipefail

build=$1 source=$2 version=$3 requests=$4
shift 4
work=$(mktemp -d "${TMPDIR:-/tmp}/rilbase-soak-XXXXXX")
trap 'rm -rf "$work"' EXIT

run() {
  local log=$work/step.log
  if ! "$@" >"$log" 2>&1; then
    cat "$log"
    printf 'soak test: failed: %s\n' "$*" >&2
    exit 1
  fi
}

run cmake --install "$build" --prefix "$work/prefix"
run cmake -S "$source/tests/soak" -B "$work/build" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" \
  -DRILBASE_EXPECTED_VERSION="$version" "$@"
run cmake --build "$work/build"
mkdir -p "$work/data"
# shellcheck disable=SC2086
RILBASE_DATA_ROOT=$work/data ${SOAK_EMULATOR:-} "$work/build/rilbase_soak" --requests "$requests" --threads 4
