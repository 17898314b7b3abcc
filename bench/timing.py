"""Whole-process timing for the bench scripts: wall clock and peak resident
memory of each run (os.wait4 gives every child its own figure)."""
import os
import statistics
import subprocess
import tempfile
import time


def run_once(args, stdout=subprocess.DEVNULL, env=None):
    """Seconds of one run; fails on a non-zero exit."""
    start = time.perf_counter()
    status = subprocess.run(args, stdout=stdout, stderr=subprocess.DEVNULL, env=env).returncode
    seconds = time.perf_counter() - start
    if status != 0:
        raise SystemExit(f"{args!r} failed with status {status}")
    return seconds


def peak_kilobytes(args, env=None):
    """Peak resident kilobytes of one run, taken by /usr/bin/time: a child of
    this process would carry the interpreter's own high-water mark."""
    with tempfile.NamedTemporaryFile("r") as report:
        subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report.name, *args], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
        return int(report.read().split()[-1])


class Figure:
    """min / median / max of several runs, and the largest peak memory."""

    def __init__(self, samples, kilobytes):
        self.min, self.median, self.max = min(samples), statistics.median(samples), max(samples)
        self.kilobytes = kilobytes

    def __str__(self):
        return (f"{self.min * 1000:8.2f} / {self.median * 1000:8.2f} / {self.max * 1000:8.2f} ms"
                f"  peak RSS {self.kilobytes / 1024:5.1f} MB")


def timed(args, runs, env=None):
    """Runs args `runs` times, then once more for its memory."""
    samples = [run_once(args, env=env) for _ in range(runs)]
    return Figure(samples, peak_kilobytes(args, env=env))


def timed_loop(commands, runs):
    """One figure for running every command of the list in turn, one process each."""
    samples = [sum(run_once(args) for args in commands) for _ in range(runs)]
    return Figure(samples, max(peak_kilobytes(args) for args in commands))
