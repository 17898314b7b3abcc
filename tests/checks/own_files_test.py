#!/usr/bin/env python3
"""scripts/check-own-files on planted copies, then on the tree.

A planted tree with a whole copy and a cut-off copy of a shared file, a
file that only starts like one, and a picture in the folder of drawings of
shared files beside that folder's script, must fail with exactly the two
copies and the picture named; the source tree must pass.
Usage: own_files_test.py SOURCE_DIR SHARED_DIR
"""
import os
import subprocess
import sys
import tempfile

source_dir, shared_dir = (os.path.abspath(a) for a in sys.argv[1:3])
script = os.path.join(source_dir, "scripts", "check-own-files")
status = 0

with tempfile.TemporaryDirectory() as top:
    shared = os.path.join(top, "shared", "samples")
    tree = os.path.join(top, "tree")
    os.makedirs(shared)
    os.makedirs(os.path.join(tree, "seeds"))
    os.makedirs(os.path.join(tree, "build-x"))
    os.makedirs(os.path.join(tree, "docs", "fidelity"))
    picture = bytes(range(256)) * 4
    with open(os.path.join(shared, "PIC.GEM"), "wb") as f:
        f.write(picture)
    planted = {
        "seeds/whole.gem": picture,                                  # flagged
        "seeds/cut.gem": picture[:300],                              # flagged
        "seeds/own.gem": picture[:100] + b"x" + picture[101:],      # differs after the start
        "seeds/short.gem": picture[:40],                             # too short to tell
        "build-x/made.gem": picture,                                 # a build folder's copy
        "docs/fidelity/1-edges-gem.png": b"\x89PNG\r\n\x1a\n",      # flagged: a crop
        "docs/fidelity/make-crops": b"#!/usr/bin/env python3\n" * 4,  # the tool that makes them
    }
    for name, data in planted.items():
        with open(os.path.join(tree, name), "wb") as f:
            f.write(data)
    run = subprocess.run([sys.executable, script, tree, os.path.join(top, "shared")],
                         capture_output=True, text=True)
    got = sorted(line.split(":")[0] for line in run.stdout.splitlines())
    if run.returncode != 1 or got != ["docs/fidelity/1-edges-gem.png", "seeds/cut.gem", "seeds/whole.gem"]:
        print(f"planted copies: exit {run.returncode}, found {got}\n{run.stdout}{run.stderr}")
        status = 1

run = subprocess.run([sys.executable, script, source_dir, shared_dir], capture_output=True, text=True)
if run.returncode != 0:
    print(f"the tree holds copies of shared files:\n{run.stdout}{run.stderr}")
    status = 1
sys.exit(status)
