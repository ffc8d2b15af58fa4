#!/usr/bin/python3
"""Times numpy's busday functions per date, on data like business_bench's: a
million random dates of 2000 to 2039, 300 holidays on working days among
them, Monday to Friday. Prints a table of nanoseconds a date, each the best
of ROUNDS (default 9) runs.

Usage: BusinessNumpy.py [ROUNDS]   (Debian's /usr/bin/python3, with python3-numpy)
"""
import sys
import time

import numpy as np

DATES = 1_000_000


def best(rounds, work):
    times = []
    for _ in range(rounds):
        start = time.perf_counter_ns()
        work()
        times.append(time.perf_counter_ns() - start)
    return min(times) / DATES


def main():
    rounds = int(sys.argv[1]) if len(sys.argv) > 1 else 9
    rng = np.random.default_rng(20010212)
    first = np.datetime64("2000-01-01", "D").astype(np.int64)
    days = first + rng.integers(0, 14600, 4000)
    weekday = (days - 4) % 7  # Monday 0
    holidays = np.unique(days[weekday < 5])[:300].astype("datetime64[D]")
    calendar = np.busdaycalendar(weekmask="1111100", holidays=holidays)
    start = first + rng.integers(0, 14600, DATES)
    dates = start.astype("datetime64[D]")
    ends = (start + rng.integers(0, 31, DATES)).astype("datetime64[D]")
    print(f"numpy {np.__version__}, ns a date (best of {rounds} rounds over {DATES} dates,"
          f" {holidays.size} holidays)\n")
    print("| operation | numpy |\n|---|---:|")
    for count in (1, 2, 10, 250, 2**31):
        shown = "2^31" if count == 2**31 else str(count)
        ns = best(rounds, lambda: np.busday_offset(dates, count, roll="following",
                                                   busdaycal=calendar))
        print(f"| busday_offset by {shown}, following | {ns:.1f} |")
    ns = best(rounds, lambda: np.busday_count(dates, ends, busdaycal=calendar))
    print(f"| busday_count, 0 to 30 days | {ns:.1f} |")
    ns = best(rounds, lambda: np.is_busday(dates, busdaycal=calendar))
    print(f"| is_busday | {ns:.1f} |")


if __name__ == "__main__":
    main()
