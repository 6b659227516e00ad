#!/usr/bin/env python3
"""Reads a callgrind profile written with --dump-instr=yes and prints three
figures: the instructions it counted, the distinct 64-byte lines of code
they ran from (per object file, from the instruction addresses), and the
calls to the C library's allocator (malloc, calloc, realloc and the aligned
kinds; operator new goes through malloc).
    callgrind-lines.py PROFILE"""
import re
import sys


def position(field, last):
    if field == "*":
        return last
    if field[0] in "+-":
        return last + int(field, 0)
    return int(field, 0)


def main(path):
    objects = {}
    current = None
    last = [0, 0]  # instruction, line: relative positions count from these
    after_calls = False
    total = 0
    names = {}
    callee = None
    allocations = 0
    allocators = {"malloc", "calloc", "realloc", "posix_memalign", "aligned_alloc", "memalign"}
    lines = set()
    with open(path, encoding="utf-8", errors="replace") as profile:
        for text in profile:
            text = text.rstrip("\n")
            if not text or text[0] == "#":
                continue
            m = re.match(r"^ob=\((\d+)\)(?: (.*))?$", text)
            if m:
                if m.group(2) is not None:
                    objects[m.group(1)] = m.group(2)
                current = m.group(1)
                continue
            m = re.match(r"^c?fn=\((\d+)\)(?: (.*))?$", text)
            if m:
                if m.group(2) is not None:
                    names[m.group(1)] = m.group(2)
                if text.startswith("cfn="):
                    callee = names.get(m.group(1), "")
                continue
            if text.startswith("calls="):
                after_calls = True
                if callee in allocators:
                    allocations += int(text[6:].split()[0])
                continue
            if not (text[0].isdigit() or text[0] in "+-*"):
                continue
            fields = text.split()
            if len(fields) < 3:
                continue
            last = [position(fields[0], last[0]), position(fields[1], last[1])]
            cost = int(fields[2])
            if after_calls:  # the call's inclusive cost, not this line's own
                after_calls = False
                continue
            if cost:
                total += cost
                lines.add((current, last[0] >> 6))
    print(total, len(lines), allocations)


if __name__ == "__main__":
    main(sys.argv[1])
