#!/usr/bin/env bash
# Builds the benchmark with g++ (preset bench) and clang 16 (preset
# bench-clang), runs each pinned to one core with interleaved repetitions, and
# prints each compiler's table of DateType against its peers; then the text
# timing program with clang 16 and libc++ 16 (preset bench-libcxx, which needs
# no Google Benchmark), pinned to the same core, and its table. The arguments
# go to the benchmark; BENCH_ROUNDS (default 15, at least 9) is the text
# timing's rounds, and those of the business-day timings (business_bench and
# numpy's, bench/BusinessNumpy.py), which come last.
#   bench/compare.sh                  # core 2, 5 repetitions, 15 rounds
#   BENCH_CORE=5 BENCH_REPETITIONS=9 bench/compare.sh --benchmark_filter=AddMonths
set -euo pipefail
cd "$(dirname "$0")/.."
core=${BENCH_CORE:-2}
repetitions=${BENCH_REPETITIONS:-5}
rounds=${BENCH_ROUNDS:-15}
tables=()
for leg in "bench:g++ 12" "bench-clang:clang 16"; do
  preset=${leg%%:*}
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -- -j4 >/dev/null
  dir=build-$preset
  [[ $preset == bench ]] && dir=build-bench
  taskset -c "$core" "$dir/bench/date_bench" --benchmark_repetitions="$repetitions" \
    --benchmark_enable_random_interleaving=true --benchmark_min_time=0.1 \
    --benchmark_out="$dir/bench.json" --benchmark_out_format=json "$@" >/dev/null
  tables+=("${leg#*:}=$dir/bench.json")
done
python3 bench/ratios.py "${tables[@]}"
cmake --preset bench-libcxx >/dev/null
cmake --build --preset bench-libcxx -- -j4 >/dev/null
echo
taskset -c "$core" build-bench-libcxx/bench/libcxx_text_bench "$rounds"
# Business days per date with g++, clang, and clang with libc++ (built above),
# and numpy's busday functions on the same kind of data (Debian's
# /usr/bin/python3 with python3-numpy).
for dir in build-bench build-bench-clang build-bench-libcxx; do
  echo
  echo "${dir#build-}:"
  taskset -c "$core" "$dir/bench/business_bench" "$rounds"
done
echo
taskset -c "$core" /usr/bin/python3 bench/BusinessNumpy.py "$rounds"
