"""Differential run of PeriodUntil against dateutil's relativedelta.

Usage: period_oracle.py PROGRAM [COUNT] [SEED]

Draws COUNT pairs of dates of the years 1 to 9999 (dateutil's), a third of
them starting on February 29 and most of them within a few years of each
other, asks PROGRAM (tests/periods/PeriodOracle.cpp) for PeriodUntil of each,
and compares with relativedelta(to, from). Exit status 1, naming the first
pairs that differ, when any does.
"""
import calendar
import datetime
import random
import subprocess
import sys

from dateutil.relativedelta import relativedelta


def random_date(rng):
    year = rng.randint(1, 9999)
    month = rng.randint(1, 12)
    return datetime.date(year, month, rng.randint(1, calendar.monthrange(year, month)[1]))


def leap_day(rng):
    while True:
        year = rng.randint(1, 9999)
        if year % 4 == 0 and (year % 100 != 0 or year % 400 == 0):
            return datetime.date(year, 2, 29)


def near(rng, start):
    """A date up to about eight years either way of `start`."""
    for _ in range(100):
        delta = rng.randint(-3000, 3000)
        try:
            return start + datetime.timedelta(days=delta)
        except OverflowError:
            continue
    return start


def pairs(count, seed):
    rng = random.Random(seed)
    for i in range(count):
        start = leap_day(rng) if i % 3 == 0 else random_date(rng)
        end = near(rng, start) if i % 4 != 0 else random_date(rng)
        yield start, end


def fields(date):
    return f"{date.year} {date.month} {date.day}"


def main():
    program = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 60000
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else 35
    cases = list(pairs(count, seed))
    questions = "".join(f"until {fields(a)} {fields(b)}\n" for a, b in cases)
    run = subprocess.run([program], input=questions, capture_output=True, text=True, timeout=50)
    if run.returncode != 0:
        print(f"{program} failed with status {run.returncode}: {run.stderr}")
        return 1
    answers = run.stdout.splitlines()
    if len(answers) != len(cases):
        print(f"{len(answers)} answers to {len(cases)} questions")
        return 1
    differ = 0
    for (start, end), answer in zip(cases, answers):
        delta = relativedelta(end, start)
        expected = f"{delta.years} {delta.months} {delta.days}"
        if answer != expected:
            differ += 1
            if differ <= 10:
                print(f"PeriodUntil from {start} to {end}: got {{{answer}}}, "
                      f"dateutil's relativedelta gives {{{expected}}}")
    if differ:
        print(f"{differ} of {len(cases)} pairs differ from dateutil")
        return 1
    print(f"{len(cases)} pairs agree with dateutil")
    return 0


if __name__ == "__main__":
    sys.exit(main())
