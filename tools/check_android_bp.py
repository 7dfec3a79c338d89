#!/usr/bin/env python3
"""Android.bp against the CMake build.

  check_android_bp.py SOURCE_DIR FACTS_JSON

FACTS_JSON is what the CMake build compiles and links
(cmake/AndroidBpFacts.cmake, from a RILBASE_AOSP_PLATFORM build). Fails when
librilbase's sources, defines, code-generation and link flags, include
directories, version script or libraries differ, when Android.bp asks for what Android's defaults leave off
(RTTI, exceptions), when bpfmt would change the file, or when a copy of the
project version elsewhere differs from CMakeLists.txt's.
"""
import glob
import json
import os
import re
import subprocess
import sys

TOKEN = re.compile(r'\s+|//[^\n]*|/\*.*?\*/|"(?:[^"\\]|\\.)*"|[A-Za-z_][A-Za-z0-9_]*|[{}\[\]:,=+]',
                   re.S)


def tokens(text):
    pos = 0
    while pos < len(text):
        m = TOKEN.match(text, pos)
        if not m:
            sys.exit(f"Android.bp: cannot read from: {text[pos:pos + 30]!r}")
        pos = m.end()
        t = m.group(0)
        if not (t.isspace() or t.startswith("//") or t.startswith("/*")):
            yield t


class Parser:
    def __init__(self, text):
        self.toks = list(tokens(text))
        self.i = 0
        self.variables = {}

    def next(self):
        t = self.toks[self.i]
        self.i += 1
        return t

    def expect(self, t):
        got = self.next()
        if got != t:
            sys.exit(f"Android.bp: expected {t!r}, found {got!r}")

    def value(self):
        t = self.next()
        if t.startswith('"'):
            v = json.loads(t)
        elif t == "[":
            v = []
            while self.toks[self.i] != "]":
                v.append(self.value())
                if self.toks[self.i] == ",":
                    self.i += 1
            self.i += 1
        elif t == "{":
            v = self.properties("}")
        elif t in ("true", "false"):
            v = t == "true"
        else:
            v = self.variables[t]
        if self.i < len(self.toks) and self.toks[self.i] == "+":
            self.i += 1
            v = v + self.value()
        return v

    def properties(self, end):
        props = {}
        while self.toks[self.i] != end:
            name = self.next()
            self.expect(":")
            props[name] = self.value()
            if self.toks[self.i] == ",":
                self.i += 1
        self.i += 1
        return props

    def modules(self):
        mods = []
        while self.i < len(self.toks):
            kind = self.next()
            if self.toks[self.i] == "=":
                self.i += 1
                self.variables[kind] = self.value()
                continue
            self.expect("{")
            props = self.properties("}")
            mods.append((kind, props))
        return mods


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__)
    root, facts_path = argv
    with open(facts_path) as f:
        facts = json.load(f)
    bp_path = os.path.join(root, "Android.bp")
    with open(bp_path) as f:
        mods = Parser(f.read()).modules()
    by_name = {p.get("name"): (k, p) for k, p in mods}
    problems = []

    def differ(what, bp, cmake):
        bp, cmake = sorted(set(bp)), sorted(set(cmake))
        if bp != cmake:
            only_bp = [x for x in bp if x not in cmake]
            only_cmake = [x for x in cmake if x not in bp]
            problems.append(f"{what}: Android.bp has {only_bp or 'nothing more'}, "
                            f"CMake has {only_cmake or 'nothing more'}")

    kind, lib = by_name.get("librilbase", (None, None))
    if kind != "cc_library_shared":
        sys.exit("Android.bp: no cc_library_shared librilbase")
    # The module with its defaults: lists add up, the module's own last.
    merged = {}
    for d in lib.get("defaults", []):
        for k, v in by_name[d][1].items():
            if k != "name":
                merged[k] = v
    for k, v in lib.items():
        merged[k] = merged.get(k, []) + v if isinstance(v, list) and k in merged else v

    srcs = []
    for pattern in merged.get("srcs", []):
        found = glob.glob(os.path.join(root, pattern)) if "*" in pattern else [pattern]
        srcs += [os.path.relpath(s, root) if "*" in pattern else s for s in found]
    differ("sources", srcs, facts["sources"])

    generated = {}
    for name in merged.get("generated_sources", []):
        rule = by_name[name][1]
        tool = by_name[rule["tools"][0]][1]
        for src in rule["srcs"]:
            generated[src] = tool["main"]
    if generated != facts["generated"]:
        problems.append(f"generated sources: Android.bp {generated}, CMake {facts['generated']}")

    cflags = merged.get("cflags", []) + merged.get("cppflags", [])
    differ("defines", [f[2:] for f in cflags if f.startswith("-D")], facts["defines"])
    # Code generation and linking as in the CMake build; warnings are each
    # build's own, exceptions and RTTI are checked below.
    differ("flags", [f for f in cflags if not f.startswith(("-D", "-W"))], facts["flags"])
    differ("link flags", merged.get("ldflags", []), facts["ldflags"])
    if "-fexceptions" in cflags or merged.get("rtti"):
        problems.append("Android.bp turns exceptions or RTTI on; the library needs neither")

    exported = merged.get("export_include_dirs", [])
    local = merged.get("local_include_dirs", [])
    differ("exported include directories", exported, facts["export_include_dirs"])
    differ("local include directories", local, facts["local_include_dirs"])
    repeated = sorted(set(exported) & set(local))
    if repeated:
        problems.append(f"include directories both exported and local: {repeated}")

    if merged.get("version_script") != facts["version_script"]:
        problems.append(f"version script: Android.bp {merged.get('version_script')}, "
                        f"CMake {facts['version_script']}")

    libs = [f"shared:{n}" for n in merged.get("shared_libs", [])] + \
           [f"static:{n}" for n in merged.get("static_libs", [])]
    differ("libraries", libs, facts["libs"])
    # A library whose headers the exported ones include is re-exported.
    headers = [h for d in exported for h in glob.glob(os.path.join(root, d, "*.h"))]
    wants_sqlite = any("<sqlite3.h>" in open(h).read() for h in headers)
    if wants_sqlite and "libsqlite" not in merged.get("export_shared_lib_headers", []):
        problems.append("the exported headers include <sqlite3.h>: "
                        "export_shared_lib_headers needs libsqlite")

    fmt = subprocess.run(["bpfmt", "-d", bp_path], capture_output=True, text=True)
    if fmt.returncode != 0 or fmt.stdout.strip():
        problems.append("bpfmt -d Android.bp shows changes:\n" + fmt.stdout + fmt.stderr)

    # Where the version is repeated, it is the project's.
    version = facts["version"]
    readme = open(os.path.join(root, "README.md")).read()
    for found in re.findall(r"find_package\(rilbase ([0-9.]+)", readme):
        if found != version:
            problems.append(f"README.md says version {found}, CMakeLists.txt {version}")

    for p in problems:
        print(f"Android.bp: {p}")
    if problems:
        return 1
    print(f"Android.bp agrees with the CMake build: {len(facts['sources'])} sources, "
          f"{len(facts['defines'])} defines, {len(libs)} libraries")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
