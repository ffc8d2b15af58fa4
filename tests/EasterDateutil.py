#!/usr/bin/python3
"""Compares Easter and OrthodoxEaster with dateutil's easter (its Western and
Orthodox methods) for the years 1583 to 4099 that dateutil's methods are
valid for, and Easter for the years 1 to 9999 that its Western method takes.

Usage: EasterDateutil.py CASES_PROGRAM
Ends with status 0 when every year agrees, 1 with the first differences
otherwise, and 77 (skipped) without dateutil.
"""
import datetime
import struct
import subprocess
import sys

try:
    from dateutil import easter
except ImportError:
    print("dateutil is missing (Debian's python3-dateutil): the comparison is skipped")
    sys.exit(77)

EPOCH = datetime.date(1970, 1, 1).toordinal()
FIRST, LAST = 1, 9999


def main():
    run = subprocess.run([sys.argv[1], "easter", str(FIRST), str(LAST)], capture_output=True,
                         check=False, timeout=50)
    if run.returncode != 0:
        print(f"business_cases failed ({run.returncode}): {run.stderr.decode()}")
        return 1
    days = struct.unpack(f"={2 * (LAST - FIRST + 1)}q", run.stdout)
    differences = 0
    for year in range(FIRST, LAST + 1):
        ours = days[2 * (year - FIRST) : 2 * (year - FIRST) + 2]
        theirs = [easter.easter(year, easter.EASTER_WESTERN).toordinal() - EPOCH]
        if 1583 <= year <= 4099:
            theirs.append(easter.easter(year, easter.EASTER_ORTHODOX).toordinal() - EPOCH)
        for name, mine, expected in zip(("Easter", "OrthodoxEaster"), ours, theirs):
            if mine != expected:
                differences += 1
                if differences <= 10:
                    print(f"{name}({year}): ours day {mine}, dateutil's day {expected}")
    print(f"Western Easter in {LAST - FIRST + 1} years, Orthodox Easter in {4099 - 1583 + 1},"
          f" {differences} differences")
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
