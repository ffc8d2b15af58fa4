#!/usr/bin/env python3
"""Prints the benchmark's tables from Google Benchmark JSON files.

Usage: ratios.py LABEL=FILE.json [LABEL=FILE.json ...]

For each file, one Markdown table: a row per operation, with the nanoseconds
of one operation for DateType and each peer, in throughput and in latency,
each the best of the run's repetitions, and DateType's ratio to the fastest
library peer (std::chrono or Abseil; for the text, the digits written by
hand), then its ratio to the version written by hand where there is one.
Below 1.00, DateType is faster.
"""
import json
import sys

PEERS = ["chrono", "Abseil", "hand"]
LIBRARIES = ["chrono", "Abseil"]


def best_times(path):
    with open(path) as f:
        runs = json.load(f)["benchmarks"]
    best = {}
    order = {}
    for run in runs:
        if run.get("run_type") != "iteration" or "items_per_second" not in run:
            continue
        operation, peer, measure = run["name"].rsplit("/", 2)
        ns = 1e9 / run["items_per_second"]
        key = (operation, peer, measure)
        best[key] = min(best.get(key, ns), ns)
        order.setdefault(operation, run.get("family_index", 0))
    return best, order


def ratio_cell(ratio):
    if ratio is None:
        return ""
    return f"**{ratio:.2f}**" if ratio > 1.0 else f"{ratio:.2f}"


def table(best, order):
    operations = sorted(order, key=order.get)
    header = ["operation"]
    for measure in ("throughput", "latency"):
        header += [f"DateType {measure}"] + PEERS + ["ratio", "vs hand"]
    lines = ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    worst = 0.0
    for operation in operations:
        cells = [f"`{operation}`"]
        for measure in ("thr", "lat"):
            own = best.get((operation, "DateType", measure))
            peers = [best.get((operation, peer, measure)) for peer in PEERS]
            cells.append(f"{own:.2f}")
            cells += [f"{p:.2f}" if p is not None else "" for p in peers]
            libraries = [best.get((operation, peer, measure)) for peer in LIBRARIES]
            libraries = [p for p in libraries if p is not None]
            hand = best.get((operation, "hand", measure))
            fastest = min(libraries) if libraries else hand
            ratio = own / fastest
            worst = max(worst, ratio)
            cells.append(ratio_cell(ratio))
            cells.append(ratio_cell(own / hand if hand is not None and libraries else None))
        lines.append("| " + " | ".join(cells) + " |")
    return "\n".join(lines), worst


def main():
    for argument in sys.argv[1:]:
        label, path = argument.split("=", 1)
        text, worst = table(*best_times(path))
        print(f"### {label} (ns per operation, best of the repetitions)\n")
        print(text)
        print(f"\nHighest ratio to the fastest library peer: {worst:.2f}\n")


if __name__ == "__main__":
    main()
