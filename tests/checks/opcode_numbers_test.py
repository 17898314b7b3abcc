#!/usr/bin/env python3
"""scripts/check-opcode-numbers on planted lines, then on the tree.

The planted tree (planted/) must fail with exactly the lines marked
"flagged" reported; the source tree must pass.
Usage: opcode_numbers_test.py SOURCE_DIR
"""
import os
import re
import subprocess
import sys

source_dir = os.path.abspath(sys.argv[1])
script = os.path.join(source_dir, "scripts", "check-opcode-numbers")
planted = os.path.join(os.path.dirname(os.path.abspath(__file__)), "planted")
status = 0

want = set()
for folder, _, files in os.walk(planted):
    for name in files:
        path = os.path.join(folder, name)
        with open(path, encoding="utf-8") as source:
            for number, line in enumerate(source, 1):
                if re.search(r"//\s*flagged\s*$", line):
                    want.add(f"{os.path.relpath(path, planted)}:{number}")

run = subprocess.run([sys.executable, script, planted], capture_output=True, text=True)
got = {m.group(1) for m in re.finditer(r"^(\S+:\d+): ", run.stdout, re.M)}
if run.returncode != 1:
    print(f"planted lines: exit {run.returncode}, want 1\n{run.stdout}{run.stderr}")
    status = 1
for line in sorted(want - got):
    print(f"planted lines: {line} not reported")
    status = 1
for line in sorted(got - want):
    print(f"planted lines: {line} reported, but it is not marked")
    status = 1

run = subprocess.run([sys.executable, script, source_dir], capture_output=True, text=True)
if run.returncode != 0:
    print(f"the tree: exit {run.returncode}, want 0\n{run.stdout}{run.stderr}")
    status = 1

if status == 0:
    print(f"{len(want)} planted lines reported, no other; the tree passes")
sys.exit(status)
