#!/usr/bin/env python3
"""Exported symbols of a shared library, against the list kept for its build.

  check_exports.py LIB LIST            fails when LIB exports other symbols
                                       than LIST names (demangled, sorted), or
                                       any standard-library template instance
  check_exports.py --update LIB LIST   rewrites LIST from LIB
  check_exports.py --no-platform-names LIB...
                                       fails when a LIB exports a name that the
                                       platform's liblog or libcutils exports
"""
import glob
import os
import shutil
import subprocess
import sys

# libcutils has these on the device only; the host build lacks them.
DEVICE_ONLY_NAMES = {"property_get", "property_set", "property_get_bool",
                     "property_get_int32", "property_get_int64", "property_list"}
# Defined by the linker in every shared object.
LINKER_NAMES = {"__bss_start", "_edata", "_end", "_init", "_fini"}
STD_SCOPES = ("std::", "__gnu_cxx::", "__cxxabiv1::")


def is_std_instance(name):
    """Whether a demangled name is the standard library's: its qualified
    name (after a template's return type, before the parameters) or the
    class of its vtable or type information is in std."""
    for lead in ("vtable for ", "typeinfo for ", "typeinfo name for ", "VTT for ",
                 "construction vtable for ", "guard variable for "):
        if name.startswith(lead):
            return name[len(lead):].startswith(STD_SCOPES)
    depth = 0
    start = 0
    for i, c in enumerate(name):
        if c in "<(":
            if c == "(" and depth == 0:
                break
            depth += 1
        elif c in ">)":
            depth -= 1
        elif c == " " and depth == 0:
            start = i + 1
    return name[start:].startswith(STD_SCOPES)


def nm():
    for tool in ("llvm-nm", "nm"):
        if shutil.which(tool):
            return tool
    sys.exit("check_exports: no nm")


def exported(lib, demangle=True):
    out = subprocess.run([nm(), "-D", "--defined-only", "--format=posix", lib],
                         check=True, capture_output=True, text=True).stdout
    names = []
    for line in out.splitlines():
        fields = line.split()
        if len(fields) >= 2 and fields[0] not in LINKER_NAMES:
            names.append(fields[0].split("@")[0])
    if demangle:
        names = subprocess.run(["c++filt"], input="\n".join(names), check=True,
                               capture_output=True, text=True).stdout.splitlines()
    return sorted(set(names))


def check_list(lib, path, update):
    names = exported(lib)
    std = [n for n in names if is_std_instance(n)]
    if update:
        if std:
            print("\n".join(["standard-library instances exported (base/rilbase.map):"] + std))
            return 1
        with open(path, "w") as f:
            f.write("\n".join(names) + "\n")
        print(f"{path}: {len(names)} symbols")
        return 0
    with open(path) as f:
        kept = [line.rstrip("\n") for line in f if line.strip()]
    added = sorted(set(names) - set(kept))
    removed = sorted(set(kept) - set(names))
    for n in added:
        print(f"+ {n}")
    for n in removed:
        print(f"- {n}")
    for n in std:
        print(f"standard-library instance exported: {n}")
    if added or removed or std:
        print(f"{os.path.basename(lib)} exports {len(names)} symbols, {path} lists {len(kept)}: "
              f"{len(added)} added, {len(removed)} gone. If the interface changed on purpose: "
              "./dev.sh update-exports")
        return 1
    print(f"{os.path.basename(lib)}: {len(names)} exported symbols, as listed")
    return 0


def check_platform_names(libs):
    platform = set(DEVICE_ONLY_NAMES)
    found = []
    for pattern in ("/usr/lib/*/android/liblog.so", "/usr/lib/*/android/libcutils.so"):
        for real in glob.glob(pattern):
            found.append(real)
            # Their C interface; the C++ names they export are the standard
            # library's template instances.
            platform.update(n for n in exported(real, demangle=False) if not n.startswith("_Z"))
    if not found:
        sys.exit("check_exports: no liblog or libcutils of the platform to compare with")
    bad = 0
    for lib in libs:
        clash = sorted(set(exported(lib, demangle=False)) & platform)
        for n in clash:
            print(f"{os.path.basename(lib)} exports {n}, a name of the platform's liblog or libcutils")
        bad += len(clash)
    if bad:
        return 1
    print(f"no name of {', '.join(os.path.basename(f) for f in found)} exported by "
          f"{', '.join(os.path.basename(lib) for lib in libs)}")
    return 0


def main(argv):
    if argv[:1] == ["--no-platform-names"]:
        return check_platform_names(argv[1:])
    update = argv[:1] == ["--update"]
    if update:
        argv = argv[1:]
    if len(argv) != 2:
        sys.exit(__doc__)
    return check_list(argv[0], argv[1], update)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
