#!/usr/bin/env bash
# Builds the benchmark with g++ (preset bench) and clang 16 (preset
# bench-clang), runs each pinned to one core with interleaved repetitions,
# and gives each compiler's table of DateType against its peers; then the
# text timing program with clang 16 and libc++ 16 (preset bench-libcxx, which
# needs no Google Benchmark), pinned to the same core, and its table. What
# it prints it also writes to docs/benchmark-results.md (BENCH_OUT names
# another file), with the run's commit, date, processor and compilers, so
# that the figures in the docs are those of one run; the file is replaced
# only when the whole run succeeds. The arguments go to the benchmark; BENCH_ROUNDS (default 15,
# at least 9) is the rounds of the text timing and of the business-day
# timings (business_bench and numpy's, bench/BusinessNumpy.py), which come
# last.
#   bench/compare.sh                  # core 2, 5 repetitions, 15 rounds
#   BENCH_CORE=5 BENCH_REPETITIONS=9 bench/compare.sh --benchmark_filter=AddMonths
set -euo pipefail
cd "$(dirname "$0")/.."
core=${BENCH_CORE:-2}
repetitions=${BENCH_REPETITIONS:-5}
rounds=${BENCH_ROUNDS:-15}
out=${BENCH_OUT:-docs/benchmark-results.md}
tables=()
for leg in "bench:g++ $(g++ -dumpfullversion)" "bench-clang:clang $(clang++-16 -dumpversion)"; do
  preset=${leg%%:*}
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -- -j4 >/dev/null
  dir=build-$preset
  taskset -c "$core" "$dir/bench/date_bench" --benchmark_repetitions="$repetitions" \
    --benchmark_enable_random_interleaving=true --benchmark_min_time=0.1 \
    --benchmark_out="$dir/bench.json" --benchmark_out_format=json "$@" >/dev/null
  tables+=("${leg#*:}=$dir/bench.json")
done
cmake --preset bench-libcxx >/dev/null
cmake --build --preset bench-libcxx -- -j4 >/dev/null
commit=$(git rev-parse --short HEAD)
if ! git diff --quiet HEAD; then
  commit="$commit with changes not committed"
fi
processor=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
written=$(mktemp)
trap 'rm -f "$written"' EXIT
{
  printf '# Benchmark results\n\n'
  printf 'Written by `bench/compare.sh` from one run (commit %s, %s UTC, %s, core %s; ' \
    "$commit" "$(date -u '+%Y-%m-%d %H:%M')" "$processor" "$core"
  printf 'the benchmark'"'"'s arguments: %s). Run it again rather than edit these figures.\n\n' \
    "--benchmark_repetitions=$repetitions $*"
  printf 'Each table gives nanoseconds per operation, the best of the repetitions. "ratio" is\n'
  printf 'DateType'"'"'s time over the faster of std::chrono and Abseil (for the ISO text, over the\n'
  printf 'digits written by hand), "vs hand" over the version written by hand; above 1.00, in\n'
  printf 'bold, DateType is slower. The machine'"'"'s speed varies from run to run by more than\n'
  printf 'some of these margins: compare the ratios within one run.\n\n'
  python3 bench/ratios.py "${tables[@]}"
  printf '### clang %s with libc++: the text timing program\n\n' "$(clang++-16 -dumpversion)"
  taskset -c "$core" build-bench-libcxx/bench/libcxx_text_bench "$rounds"
  # Business days per date with g++, clang, and clang with libc++ (built
  # above), and numpy's busday functions on the same kind of data (Debian's
  # /usr/bin/python3 with python3-numpy).
  for dir in build-bench build-bench-clang build-bench-libcxx; do
    printf '\n### business days, %s\n\n' "${dir#build-}"
    taskset -c "$core" "$dir/bench/business_bench" "$rounds"
  done
  printf '\n### numpy\n\n'
  taskset -c "$core" /usr/bin/python3 bench/BusinessNumpy.py "$rounds"
} | tee "$written"
mkdir -p "$(dirname "$out")"
cp "$written" "$out"
