#!/usr/bin/env bash
# Installs a build tree into a temporary prefix and builds a program of the
# library's user against the install, through the CMake package (shared and
# static library) and through pkg-config, then runs each build. The program
# is the exports check (every exported family) and one file that includes
# every header of include/ and base/, so a header or a symbol missing from
# the install fails here.
#
#   install_test.sh BUILD_DIR SOURCE_DIR VERSION CXX GENERATOR [FLAGS]
# FLAGS are compile and link flags the library was built with (sanitizers).
set -euo pipefail

build=$1 source=$2 version=$3 cxx=$4 generator=$5 flags=${6:-}
work=$(mktemp -d "${TMPDIR:-/tmp}/rilbase-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

step() { printf '== %s\n' "$*"; }
run() {
  local log=$work/step.log
  if ! "$@" >"$log" 2>&1; then
    cat "$log"
    printf 'install test: failed: %s\n' "$*" >&2
    exit 1
  fi
}

step "cmake --install into $prefix"
run cmake --install "$build" --prefix "$prefix"

headers=$work/all_headers.cpp
for h in "$source"/include/*.h "$source"/base/*.h; do
  printf '#include "%s"\n' "$(basename "$h")"
done >"$headers"
sources=("$source/tests/exports/exports_check.cpp" "$headers")

step "CMake package: find_package(rilbase $version CONFIG)"
run cmake -S "$source/tests/install" -B "$work/cmake" -G "$generator" \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" \
  -DRILBASE_EXPECTED_VERSION="$version" \
  -DRILBASE_CONSUMER_SOURCES="$(IFS=';'; echo "${sources[*]}")"
run cmake --build "$work/cmake"
"$work/cmake/consumer_shared"
"$work/cmake/consumer_static"
# The shared build must have taken the shared library.
if ! readelf -d "$work/cmake/consumer_shared" | grep -q 'NEEDED.*librilbase\.so'; then
  echo "install test: consumer_shared does not load librilbase.so" >&2
  exit 1
fi

pc=$(find "$prefix" -name rilbase.pc)
[ -n "$pc" ] || { echo "install test: no rilbase.pc installed" >&2; exit 1; }
export PKG_CONFIG_PATH=${pc%/*}
step "pkg-config: rilbase $(pkg-config --modversion rilbase)"
[ "$(pkg-config --modversion rilbase)" = "$version" ] || {
  echo "install test: rilbase.pc has version $(pkg-config --modversion rilbase), not $version" >&2
  exit 1
}
libdir=$(pkg-config --variable=libdir rilbase)
# shellcheck disable=SC2046,SC2086
run "$cxx" -std=c++17 $flags $(pkg-config --cflags rilbase) "${sources[@]}" \
  -o "$work/consumer_pc" $(pkg-config --libs rilbase) -Wl,-rpath,"$libdir"
"$work/consumer_pc"
step "install test passed"
