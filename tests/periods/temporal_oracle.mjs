// Differential run of PeriodUntil, date + Period, date - Period and the
// duration text against Temporal's polyfill (npm's @js-temporal/polyfill,
// installed by `npm ci` in this folder).
//
// Usage: node temporal_oracle.mjs PROGRAM [COUNT] [SEED]
//
// PROGRAM is tests/periods/PeriodOracle.cpp. Temporal's until() with
// largestUnit 'years' counts as dateutil does wherever the start's day exists
// in the end's month (elsewhere it counts 1/31 to 2/28 as 28 days, not as
// AddMonths' one month), so PeriodUntil is compared on those pairs only, a
// third of them from February 29. Moves use periods of one sign (Temporal
// refuses mixed signs), and the texts periods of one sign that are not empty
// (Temporal writes the empty one "PT0S"). Exit status 1, naming the first
// cases that differ, when any does.
import { spawnSync } from "node:child_process";
import { Temporal } from "@js-temporal/polyfill";

const [program, countText = "20000", seedText = "35"] = process.argv.slice(2);
const count = Number(countText);

// A small deterministic generator (mulberry32), so that a failure repeats.
let state = Number(seedText) >>> 0;
function random() {
  state = (state + 0x6d2b79f5) >>> 0;
  let t = state;
  t = Math.imul(t ^ (t >>> 15), t | 1);
  t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
  return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}
const between = (low, high) => low + Math.floor(random() * (high - low + 1));

function randomDate() {
  const year = between(1, 9999);
  const month = between(1, 12);
  const length = Temporal.PlainYearMonth.from({ year, month }).daysInMonth;
  return Temporal.PlainDate.from({ year, month, day: between(1, length) });
}

function leapDay() {
  for (;;) {
    const year = between(1, 9999);
    if (year % 4 === 0 && (year % 100 !== 0 || year % 400 === 0)) {
      return Temporal.PlainDate.from({ year, month: 2, day: 29 });
    }
  }
}

const fields = (date) => `${date.year} ${date.month} ${date.day}`;
const inRange = (date) => date.year >= 1 && date.year <= 9999;

function ask(questions) {
  const run = spawnSync(program, { input: questions.join(""), encoding: "utf8", timeout: 50000,
                                   maxBuffer: 1 << 28 });
  if (run.status !== 0) {
    console.log(`${program} failed with status ${run.status}: ${run.stderr}`);
    process.exit(1);
  }
  const answers = run.stdout.split("\n").slice(0, -1);
  if (answers.length !== questions.length) {
    console.log(`${answers.length} answers to ${questions.length} questions`);
    process.exit(1);
  }
  return answers;
}

const cases = [];  // [question, expected answer, what it is]

for (let i = 0; cases.length < count; ++i) {
  const start = i % 3 === 0 ? leapDay() : randomDate();
  let end = i % 4 === 0 ? randomDate() : start.add({ days: between(-3000, 3000) });
  if (!inRange(end) || start.day > end.daysInMonth) {
    continue;
  }
  const span = start.until(end, { largestUnit: "years" });
  cases.push([`until ${fields(start)} ${fields(end)}\n`,
              `${span.years} ${span.months} ${span.days}`,
              `PeriodUntil from ${start} to ${end}`]);
}

for (let i = 0; i < count; ++i) {
  const start = randomDate();
  const sign = i % 2 === 0 ? 1 : -1;
  const period = [sign * between(0, 300), sign * between(0, 40), sign * between(0, 1500)];
  const duration = Temporal.Duration.from({ years: period[0], months: period[1], days: period[2] });
  for (const [command, moved] of [["plus", () => start.add(duration)],
                                  ["minus", () => start.subtract(duration)]]) {
    let expected;
    try {
      expected = moved();
    } catch {
      continue;  // beyond Temporal's years
    }
    if (!inRange(expected)) {
      continue;
    }
    cases.push([`${command} ${fields(start)} ${period.join(" ")}\n`, fields(expected),
                `${start} ${command} {${period.join(", ")}}`]);
  }
}

for (let i = 0; i < count; ++i) {
  const sign = i % 2 === 0 ? 1 : -1;
  const period = [i % 3 === 0 ? 0 : sign * between(0, 100000),
                  i % 5 === 0 ? 0 : sign * between(0, 2000),
                  i % 7 === 0 ? 0 : sign * between(0, 1000000)];
  if (period.every((field) => field === 0)) {
    continue;
  }
  const text = Temporal.Duration.from({ years: period[0], months: period[1],
                                        days: period[2] }).toString();
  cases.push([`text ${period.join(" ")}\n`, text, `ToIsoString({${period.join(", ")}})`]);
  const read = Temporal.Duration.from(text);
  cases.push([`read ${text}\n`, `${read.years} ${read.months} ${read.days}`,
              `PeriodFromIsoString("${text}")`]);
}

const answers = ask(cases.map(([question]) => question));
const differ = [];
cases.forEach(([, expected, what], k) => {
  if (answers[k] !== expected) {
    differ.push(`${what}: got ${answers[k]}, Temporal gives ${expected}`);
  }
});
for (const line of differ.slice(0, 10)) {
  console.log(line);
}
if (differ.length > 0) {
  console.log(`${differ.length} of ${cases.length} cases differ from Temporal`);
  process.exit(1);
}
console.log(`${cases.length} cases agree with Temporal`);
