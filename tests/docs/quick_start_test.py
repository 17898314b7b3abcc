#!/usr/bin/env python3
"""The README's Quick start, line by line, as a new user runs it.

Each line of its sh block runs from a folder that holds the checkout's
examples/ and the build as build/ (the lines that open a window are left
out: they wait for a key); each must end with status 0 and make what its
comment promises.
Usage: quick_start_test.py SOURCE_DIR BUILD_DIR
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

source_dir, build_dir = (os.path.abspath(a) for a in sys.argv[1:3])
readme = open(os.path.join(source_dir, "README.md"), encoding="utf-8").read()
section = readme.split("\n## Quick start\n", 1)[1].split("\n## ", 1)[0]
block = re.search(r"```sh\n(.*?)```", section, re.S).group(1)
# What each line leaves behind, by the program it runs.
made = {"-o easel.png": "easel.png", "-o easel.svg": "easel.svg", "-o easel.c": "easel.c",
        "-o gallery": "gallery/index.html"}
status = 0
ran = 0
with tempfile.TemporaryDirectory() as top:
    shutil.copytree(os.path.join(source_dir, "examples"), os.path.join(top, "examples"))
    os.symlink(build_dir, os.path.join(top, "build"))
    for line in block.splitlines():
        command = line.split("#", 1)[0].strip()
        comment = line.split("#", 1)[1] if "#" in line else ""
        if not command or "window" in comment or "dialog" in comment:
            continue
        run = subprocess.run(["bash", "-c", command], cwd=top, capture_output=True, text=True,
                             env=dict(os.environ, GEM_DISPLAY="headless"), timeout=300)
        ran += 1
        if run.returncode != 0 or (not run.stdout and "|" in command):
            print(f"{command}: status {run.returncode}\n{run.stdout[-2000:]}{run.stderr[-2000:]}")
            status = 1
        for option, output in made.items():
            if option in command and not os.path.isfile(os.path.join(top, output)):
                print(f"{command}: made no {output}")
                status = 1
if ran < 1:
    print("no Quick start line found in the README")
    status = 1
sys.exit(status)
