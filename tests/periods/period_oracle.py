"""Differential run of PeriodUntil, date + Period and date - Period against
dateutil's relativedelta.

Usage: period_oracle.py PROGRAM [COUNT] [SEED]

Draws COUNT pairs of dates of the years 1 to 9999 (dateutil's), a third of
them starting on February 29 and most of them within a few years of each
other, asks PROGRAM (tests/periods/PeriodOracle.cpp) for PeriodUntil of each,
and compares with relativedelta(to, from); then moves COUNT dates (a third
of them month ends) by random periods, of mixed signs too, forward and back,
and compares with date + relativedelta(years=, months=, days=) and date - it.
Exit status 1, naming the first cases that differ, when any does.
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


def moves(count, seed):
    rng = random.Random(seed + 1)
    for i in range(count):
        start = random_date(rng)
        if i % 3 == 0:
            last = calendar.monthrange(start.year, start.month)[1]
            start = start.replace(day=rng.randint(max(28, last - 3), last))
        period = (rng.randint(-300, 300), rng.randint(-40, 40), rng.randint(-1500, 1500))
        yield start, period, "plus" if i % 2 == 0 else "minus"


def fields(date):
    return f"{date.year} {date.month} {date.day}"


def ask(program, questions):
    run = subprocess.run([program], input="".join(questions), capture_output=True, text=True,
                         timeout=50)
    if run.returncode != 0:
        raise SystemExit(f"{program} failed with status {run.returncode}: {run.stderr}")
    answers = run.stdout.splitlines()
    if len(answers) != len(questions):
        raise SystemExit(f"{len(answers)} answers to {len(questions)} questions")
    return answers


def main():
    program = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 60000
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else 35
    differ = []

    cases = list(pairs(count, seed))
    answers = ask(program, [f"until {fields(a)} {fields(b)}\n" for a, b in cases])
    for (start, end), answer in zip(cases, answers):
        delta = relativedelta(end, start)
        expected = f"{delta.years} {delta.months} {delta.days}"
        if answer != expected:
            differ.append(f"PeriodUntil from {start} to {end}: got {{{answer}}}, "
                          f"dateutil's relativedelta gives {{{expected}}}")
    compared = len(cases)

    cases = []
    for start, period, command in moves(count, seed):
        delta = relativedelta(years=period[0], months=period[1], days=period[2])
        try:
            expected = start + delta if command == "plus" else start - delta
        except (OverflowError, ValueError):
            continue  # beyond dateutil's years 1 to 9999
        cases.append((start, period, command, expected))
    answers = ask(program, [f"{c} {fields(s)} {p[0]} {p[1]} {p[2]}\n" for s, p, c, _ in cases])
    for (start, period, command, expected), answer in zip(cases, answers):
        if answer != fields(expected):
            sign = "+" if command == "plus" else "-"
            differ.append(f"{start} {sign} Period{{{period[0]}, {period[1]}, {period[2]}}}: got "
                          f"{answer}, dateutil gives {fields(expected)}")
    compared += len(cases)

    for line in differ[:10]:
        print(line)
    if differ:
        print(f"{len(differ)} of {compared} cases differ from dateutil")
        return 1
    print(f"{compared} cases agree with dateutil")
    return 0


if __name__ == "__main__":
    sys.exit(main())
