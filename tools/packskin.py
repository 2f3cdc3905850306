#!/usr/bin/env python3
"""Packs the skin folder into skin.zip, the archive the plug-in carries as resource 101 "ZIPRES".

    python3 tools/packskin.py --skin skin --out build/win32/skin/skin.zip

Members are the five layouts and every PNG of the folder, deflated, named exactly as the files
(no folder part: the dialogs ask for bare names). The layout files are kept without a byte-order
mark so that diffs stay clean; the layouts listed in BOM_LAYOUTS get one in the package, so the
reader's handling of a leading mark is exercised by the real skin too.

The archive is reproducible: members in a fixed order with a fixed time stamp, so an unchanged skin
gives the same bytes and the same DLL.
"""

import argparse
import os
import sys
import zipfile

LAYOUTS = (
    "login_panel.xml",
    "upload_panel.xml",
    "dialog_new.xml",
    "dialog_uploading.xml",
    "dialog_upload.xml",
)
BOM_LAYOUTS = ("login_panel.xml", "dialog_new.xml")
UTF8_BOM = b"\xef\xbb\xbf"
# Zip time stamps cannot go before 1980.
FIXED_TIME = (1980, 1, 1, 0, 0, 0)


def members(skin):
    """(name, bytes) of every member, layouts first, then the images in name order."""
    images = sorted(n for n in os.listdir(skin) if n.lower().endswith(".png"))
    for name in LAYOUTS + tuple(images):
        with open(os.path.join(skin, name), "rb") as f:
            data = f.read()
        if name in BOM_LAYOUTS and not data.startswith(UTF8_BOM):
            data = UTF8_BOM + data
        yield name, data


def pack(skin, out):
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    # Written beside the target and renamed, so an interrupted run never leaves a half archive
    # that the build would take for up to date.
    temp = out + ".tmp"
    with zipfile.ZipFile(temp, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for name, data in members(skin):
            info = zipfile.ZipInfo(name, FIXED_TIME)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            archive.writestr(info, data)
    os.replace(temp, out)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--skin", default=os.path.join(here, os.pardir, "skin"))
    parser.add_argument("--out", required=True)
    args = parser.parse_args(argv)
    try:
        pack(args.skin, args.out)
    except OSError as e:
        print("packskin: %s" % e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
