#!/usr/bin/env python3
"""Writes out the code examples of Markdown pages as programs to compile and run.

An example is a fenced ```cpp block that is a whole program (it defines
`int main`). The fenced ```text block that follows it, with nothing but blank
lines between, is what the program must write on standard output. A first line
`// needs: fmt` (or `columns`, `std::format`) names a library the example needs
beyond the core one.

Usage: extract_examples.py OUT_DIR PAGE.md...
Writes OUT_DIR/<page>_<n>.cpp, OUT_DIR/<page>_<n>.expected (when the page
states the output) and OUT_DIR/examples.cmake, one line per example:
  datedriver_doc_example(<name> <page> <line> <needs> <has-expected>)
"""
import os
import re
import sys

FENCE = re.compile(r"^```(\S*)\s*$")
NEEDS = re.compile(r"^//\s*needs:\s*(\S+)")


def blocks(lines):
    """Yields (language, first line number, text) for each fenced block."""
    i = 0
    while i < len(lines):
        match = FENCE.match(lines[i])
        if not match or not match.group(1):
            i += 1
            continue
        start = i + 1
        end = start
        while end < len(lines) and lines[end].rstrip("\n") != "```":
            end += 1
        yield match.group(1), start + 1, "".join(lines[start:end]), end
        i = end + 1


def main():
    out_dir, pages = sys.argv[1], sys.argv[2:]
    os.makedirs(out_dir, exist_ok=True)
    manifest = []
    for page in pages:
        with open(page, encoding="utf-8") as f:
            lines = f.readlines()
        stem = re.sub(r"[^A-Za-z0-9]", "_", os.path.splitext(os.path.basename(page))[0])
        found = list(blocks(lines))
        count = 0
        for index, (language, line, text, end) in enumerate(found):
            if language != "cpp" or not re.search(r"\bint\s+main\s*\(", text):
                continue
            count += 1
            name = f"{stem}_{count}"
            needs = NEEDS.match(text)
            with open(os.path.join(out_dir, name + ".cpp"), "w", encoding="utf-8") as f:
                f.write(text)
            expected = None
            if index + 1 < len(found):
                next_language, next_line, next_text, _ = found[index + 1]
                between = lines[end + 1 : next_line - 2]
                if next_language == "text" and all(not s.strip() for s in between):
                    expected = next_text
            if expected is not None:
                with open(os.path.join(out_dir, name + ".expected"), "w", encoding="utf-8") as f:
                    f.write(expected)
            manifest.append(
                f'datedriver_doc_example({name} "{os.path.basename(page)}" {line} '
                f'"{needs.group(1) if needs else "core"}" {"ON" if expected is not None else "OFF"})\n'
            )
    with open(os.path.join(out_dir, "examples.cmake"), "w", encoding="utf-8") as f:
        f.writelines(manifest)


if __name__ == "__main__":
    main()
