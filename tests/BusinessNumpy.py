#!/usr/bin/python3
"""Compares the business-day operations with numpy's is_busday, busday_offset
(under every roll) and busday_count, on random weekmasks, holiday sets and
days over the whole calendar, and counts up to 2^31 either way.

Usage: BusinessNumpy.py CASES_PROGRAM [SCALE]
CASES_PROGRAM is the build's business_cases; SCALE (default 1) multiplies
the number of questions. Ends with status 0 when every answer agrees, 1 with
the first differences otherwise, and 77 (skipped) without numpy.
"""
import subprocess
import sys

try:
    import numpy as np
except ImportError:
    print("numpy is missing (Debian's python3-numpy): the comparison is skipped")
    sys.exit(77)

FIRST_DAY = -784353015833  # 1/1/-2147483648
LAST_DAY = 784351576776  # 12/31/2147483647
YEAR0 = (-719528, -719528 + 365)  # the days of year 0, which no holiday has
NO_DATE = np.iinfo(np.int64).max
ROLLS = ["following", "preceding", "modifiedfollowing", "modifiedpreceding", "nat"]


def clip(days):
    return np.clip(days, FIRST_DAY, LAST_DAY)


def random_days(rng, count, centres):
    """Days over the whole calendar, near its ends, around year 0, and near `centres`."""
    kind = rng.integers(0, 5, count)
    spread = rng.integers(FIRST_DAY, LAST_DAY, count, endpoint=True)
    first = FIRST_DAY + rng.integers(0, 4000, count)
    last = LAST_DAY - rng.integers(0, 4000, count)
    zero = YEAR0[0] + rng.integers(-3000, 3000, count)
    near = rng.choice(centres, count) + rng.integers(-40, 41, count)
    return clip(np.choose(kind, [spread, first, last, zero, near]))


def random_holidays(rng, count):
    """Holidays spread over the calendar, clustered in a few places, or in one
    (where the calendar keeps them as a bitmap)."""
    if count == 0:
        return np.zeros(0, dtype=np.int64)
    mode = rng.integers(0, 3)
    if mode == 0:
        days = rng.integers(FIRST_DAY, LAST_DAY, count, endpoint=True)
    elif mode == 1:
        place = rng.choice(np.array([FIRST_DAY, LAST_DAY - 40 * count, YEAR0[1] + 1, 11000]))
        days = place + rng.integers(0, 40 * count, count)
    else:
        places = np.array([FIRST_DAY, LAST_DAY - 2000, YEAR0[0] - 1000, 11000,
                           rng.integers(FIRST_DAY, LAST_DAY)])
        width = rng.choice([30, 400, 4000])
        days = rng.choice(places, count) + rng.integers(0, width, count)
    days = clip(days)
    days = days[(days < YEAR0[0]) | (days > YEAR0[1])]
    # Some twice, as users give them.
    return np.concatenate([days, days[: count // 10]])


def random_counts(rng, count):
    kind = rng.integers(0, 5, count)
    small = rng.integers(-12, 13, count)
    medium = rng.integers(-5000, 5001, count)
    large = rng.integers(-(2**31), 2**31, count, endpoint=True)
    edge = rng.choice(np.array([2**31, -(2**31), 2**31 - 1, -(2**31) + 1]), count)
    huge = rng.integers(-(2**41), 2**41, count)
    return np.choose(kind, [small, medium, large, edge, huge])


def calendars(rng, scale):
    """Weekmasks of one to seven working days, holiday sets from none to thousands."""
    sizes = [0, 1, 3, 30, 300, 3000]
    for index in range(42):
        working = index % 7 + 1
        bits = rng.permutation(7)[:working]
        mask = int(sum(1 << int(b) for b in bits))
        holidays = random_holidays(rng, sizes[index % len(sizes)])
        yield mask, holidays, int(60000 * scale)


def numpy_answers(mask, holidays, days, counts, ends):
    weekmask = "".join("1" if (mask >> d) & 1 else "0" for d in range(7))
    cal = np.busdaycalendar(weekmask=weekmask, holidays=holidays.astype("datetime64[D]"))
    dates = days.astype("datetime64[D]")
    columns = [(~np.isnat(np.busday_offset(dates, 0, roll="nat", busdaycal=cal))).astype(np.int64)]
    # A date rolled beyond the calendar is no date, and nothing moves from it.
    rolled_outside = []
    for step in (np.zeros_like(counts), counts):
        for index, roll in enumerate(ROLLS):
            moved = np.busday_offset(dates, step, roll=roll, busdaycal=cal).view(np.int64)
            nat = np.isnat(moved.view("datetime64[D]"))
            outside = (moved < FIRST_DAY) | (moved > LAST_DAY) | nat
            if len(rolled_outside) < len(ROLLS):
                rolled_outside.append(outside)
            columns.append(np.where(outside | rolled_outside[index], NO_DATE, moved))
    columns.append(np.busday_count(dates, ends.astype("datetime64[D]"), busdaycal=cal))
    busy = np.is_busday(dates, busdaycal=cal).astype(np.int64)
    if not np.array_equal(busy, columns[0]):
        raise SystemExit("numpy's is_busday and roll='nat' disagree")
    return np.stack(columns, axis=1)


def main():
    program = sys.argv[1]
    scale = float(sys.argv[2]) if len(sys.argv) > 2 else 1.0
    rng = np.random.default_rng(20010212)
    request = []
    expected = []
    described = []
    for mask, holidays, questions in calendars(rng, scale):
        centres = holidays if holidays.size else np.array([11000, YEAR0[0], FIRST_DAY, LAST_DAY])
        days = random_days(rng, questions, centres)
        counts = random_counts(rng, questions)
        far = rng.integers(0, 2, questions) == 0
        ends = clip(np.where(far, random_days(rng, questions, centres),
                             days + rng.integers(-60, 61, questions)))
        request.append(np.array([mask, holidays.size], dtype=np.int64))
        request.append(holidays.astype(np.int64))
        request.append(np.array([questions], dtype=np.int64))
        request.append(np.stack([days, counts, ends], axis=1).astype(np.int64).ravel())
        expected.append(numpy_answers(mask, holidays, days, counts, ends))
        described.extend((mask, holidays.size, d, n, e) for d, n, e in zip(days, counts, ends))
    run = subprocess.run([program], input=np.concatenate(request).tobytes(),
                         capture_output=True, check=False, timeout=50)
    if run.returncode != 0:
        print(f"business_cases failed ({run.returncode}): {run.stderr.decode()}")
        return 1
    answers = np.frombuffer(run.stdout, dtype=np.int64)
    wanted = np.concatenate(expected)
    if answers.size != wanted.size:
        print(f"business_cases gave {answers.size} numbers, numpy {wanted.size}")
        return 1
    answers = answers.reshape(wanted.shape)
    names = (["is_busday"] + [f"Adjust {r}" for r in ROLLS] +
             [f"AddBusinessDays {r}" for r in ROLLS] + ["busday_count"])
    rows, cols = np.nonzero(answers != wanted)
    for row, col in list(zip(rows, cols))[:10]:
        mask, size, day, count, end = described[row]
        print(f"{names[col]}: weekmask bits {mask:07b} (Monday last), {size} holidays, day {day},"
              f" count {count}, end {end}: ours {answers[row, col]}, numpy's {wanted[row, col]}")
    print(f"{wanted.shape[0]} questions, {wanted.size} answers, {rows.size} differences")
    return 1 if rows.size else 0


if __name__ == "__main__":
    sys.exit(main())
