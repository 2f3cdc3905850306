#!/usr/bin/env python3
"""Packs the plug-in for host developers into one zip:

    NAME/README.txt                          how a host loads and calls the plug-in
    NAME/include/skyrell_cloud.h             the three functions, their calling convention and rules
    NAME/lib/skyrell_cloud.lib               the import library
    NAME/skyrell_cloud.dll                   the plug-in
    NAME/development-stand-in/SkyrellSDK.dll the development cloud, NOT the service's library

The stand-in keeps the file name the plug-in loads, so it sits in a folder of its own: a host
developer copies it beside the plug-in to try things, and ships the service's real library instead.

    python3 tools/packdist.py --name skyrell_cloud-0.1.0-win32 --plugin skyrell_cloud.dll \
        --stand-in SkyrellSDK.dll --readme docs/package/README.txt --header include/skyrell_cloud.h \
        --import-library skyrell_cloud.lib --out dist/skyrell_cloud-0.1.0-win32.zip

Reproducible: fixed member order and time stamps.
"""

import argparse
import os
import subprocess
import sys
import tempfile
import zipfile

FIXED_TIME = (1980, 1, 1, 0, 0, 0)  # zip time stamps cannot go before 1980


def stripped(path, strip):
    """The DLL's bytes without its debugging information (the build keeps it for debuggers)."""
    if not strip:
        return open(path, "rb").read()
    with tempfile.TemporaryDirectory() as folder:
        copy = os.path.join(folder, os.path.basename(path))
        subprocess.run([strip, "--strip-debug", "-o", copy, path], check=True)
        return open(copy, "rb").read()


def pack(name, plugin, stand_in, readme, header, import_library, out, strip=None):
    with open(readme, "rb") as f:
        text = f.read().replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")  # read on Windows
    members = [
        (name + "/README.txt", text),
        (name + "/include/skyrell_cloud.h", open(header, "rb").read()),
        (name + "/lib/skyrell_cloud.lib", open(import_library, "rb").read()),
        (name + "/skyrell_cloud.dll", stripped(plugin, strip)),
        (name + "/development-stand-in/SkyrellSDK.dll", stripped(stand_in, strip)),
    ]
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    temp = out + ".tmp"  # renamed when complete: a half archive never looks up to date
    with zipfile.ZipFile(temp, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for member, data in members:
            info = zipfile.ZipInfo(member, FIXED_TIME)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            archive.writestr(info, data)
    os.replace(temp, out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--name", required=True)
    parser.add_argument("--plugin", required=True)
    parser.add_argument("--stand-in", required=True)
    parser.add_argument("--readme", required=True)
    parser.add_argument("--header", required=True)
    parser.add_argument("--import-library", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--strip", help="the target's strip tool; without it the DLLs go in as built")
    args = parser.parse_args()
    pack(args.name, args.plugin, args.stand_in, args.readme, args.header, args.import_library, args.out,
         args.strip)
    return 0


if __name__ == "__main__":
    sys.exit(main())
