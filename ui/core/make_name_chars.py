#!/usr/bin/env python3
# Writes the range table of NameChars.cpp to stdout: the UTF-16 units that count as letters or
# digits the way the Windows character-type tables do (every letter category, letter numbers,
# decimal digits, and the superscript digits 2, 3 and 1 of Latin-1), plus "_" and ":".
# Surrogate halves are never name characters. Regenerate with: python3 make_name_chars.py
import unicodedata


def is_name_char(c):
    if c in (0x3A, 0x5F, 0xB2, 0xB3, 0xB9):
        return True
    if 0xD800 <= c <= 0xDFFF:
        return False
    category = unicodedata.category(chr(c))
    return category[0] == "L" or category in ("Nl", "Nd")


ranges = []
start = None
for c in range(0x10001):
    inside = c < 0x10000 and is_name_char(c)
    if inside and start is None:
        start = c
    elif not inside and start is not None:
        ranges.append((start, c - 1))
        start = None

print("// Unicode %s, %d ranges." % (unicodedata.unidata_version, len(ranges)))
line = ""
for first, last in ranges:
    item = "{0x%04X, 0x%04X}," % (first, last)
    if len(line) + len(item) + 1 > 100:
        print(line.rstrip())
        line = ""
    line += item + " "
print(line.rstrip())
