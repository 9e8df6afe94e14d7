#!/usr/bin/env python3
"""Kills headless autoplay runs at random moments and checks what they leave on disk.

Each worker plays on one data folder of its own: it starts `convoy --headless --autoplay`, kills it
with SIGKILL after a random delay, checks the folder, and starts again on the same folder, so every
run goes on from the progress the previous one left. After each kill:

- `DefaultPlayerProgress.save` is a JSON object whose `level` is never below the last level any run
  on the folder reported saved ("Progress saved: level N" on its standard error), nor below the level
  found after the previous kill;
- `prefs.json` is a JSON object;
- every whole line of `analytics.jsonl` and `attribution.jsonl` is a JSON object (a kill may leave
  the last line cut: the next run removes it, and that is checked after the next kill).

Every other kill waits for the progress save's temporary file (`DefaultPlayerProgress.save.tmp`) to be
written and kills the run then, in the middle of the save; a temporary file left beside a save counts
a kill as made mid-save. Prints a summary and exits 1 when any check failed.
"""

import argparse
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
from concurrent.futures import ThreadPoolExecutor

SAVED = re.compile(r"Progress saved: level (\d+)")
EVENT_LOGS = ("analytics.jsonl", "attribution.jsonl")


def read_json_object(path):
    """The object in the file, None when it is missing; raises ValueError when it is not one object."""
    try:
        with open(path, "rb") as f:
            text = f.read()
    except FileNotFoundError:
        return None
    value = json.loads(text)
    if not isinstance(value, dict):
        raise ValueError("not a JSON object")
    return value


def cut_lines(path):
    """Whole lines of an event log that are not one JSON object each."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except FileNotFoundError:
        return []
    bad = []
    lines = data.split(b"\n")
    for number, line in enumerate(lines[:-1], 1):  # the part after the last newline may be cut
        try:
            if not isinstance(json.loads(line), dict):
                bad.append(number)
        except ValueError:
            bad.append(number)
    return bad


class Worker:
    def __init__(self, convoy, folder, rng, max_delay):
        self.convoy = convoy
        self.folder = folder
        self.rng = rng
        self.max_delay = max_delay
        self.reported = 0  # the highest level a run on this folder reported saved
        self.found = 0  # the level found after the previous kill
        self.problems = []
        self.mid_save = 0
        self.reports = 0

    def temporary(self):
        """Which progress-save temporary file is there (inode, time, size), None when there is none."""
        try:
            info = os.stat(os.path.join(self.folder, "DefaultPlayerProgress.save.tmp"))
            return (info.st_ino, info.st_mtime_ns, info.st_size)
        except FileNotFoundError:
            return None

    def wait_for_save(self, deadline):
        """Waits until the progress save's temporary file is (re)written; False when the deadline passes."""
        stale = self.temporary()
        while time.monotonic() < deadline:
            now = self.temporary()
            if now is not None and now != stale:
                return True
            if now is None:
                stale = None
        return False

    def kill_once(self, index):
        at_save = index % 2 == 1
        before = self.temporary()
        process = subprocess.Popen(
            [self.convoy, "--headless", "--autoplay", "--levels", "1000000", "--data-dir", self.folder],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        reported = []

        def read():
            for raw in process.stderr:
                match = SAVED.search(raw.decode("utf-8", "replace"))
                if match:
                    reported.append(int(match.group(1)))

        reader = threading.Thread(target=read)
        reader.start()
        if at_save:
            # Half of them at once, the others a moment later, up to a few milliseconds: the save is
            # being synced, or just renamed, while the frame that asked for it goes on.
            if self.wait_for_save(time.monotonic() + 4 * self.max_delay) and self.rng.random() < 0.5:
                time.sleep(self.rng.uniform(0.0, 0.003))
        else:
            time.sleep(self.rng.uniform(0.0, self.max_delay))
        process.send_signal(signal.SIGKILL)
        process.wait()
        reader.join()
        if process.returncode != -signal.SIGKILL:
            self.problems.append(f"{self.folder} kill {index}: the run ended by itself ({process.returncode})")
        if reported:
            self.reported = max(self.reported, max(reported))
            self.reports += len(reported)
        # Written by this run and never renamed: the kill came in the middle of a save.
        left = self.temporary()
        if left is not None and left != before:
            self.mid_save += 1
        self.check(index)

    def check(self, index):
        where = f"{self.folder} kill {index}"
        try:
            progress = read_json_object(os.path.join(self.folder, "DefaultPlayerProgress.save"))
        except ValueError as error:
            self.problems.append(f"{where}: DefaultPlayerProgress.save is damaged: {error}")
            return
        level = 0
        if progress is not None:
            level = progress.get("level")
            if not isinstance(level, int):
                self.problems.append(f"{where}: DefaultPlayerProgress.save has no integer level: {progress}")
                return
        if level < self.reported:
            self.problems.append(f"{where}: the save holds level {level}, behind the reported {self.reported}")
        if level < self.found:
            self.problems.append(f"{where}: the save went back from level {self.found} to {level}")
        self.found = max(self.found, level)
        try:
            read_json_object(os.path.join(self.folder, "prefs.json"))
        except ValueError as error:
            self.problems.append(f"{where}: prefs.json is damaged: {error}")
        for name in EVENT_LOGS:
            bad = cut_lines(os.path.join(self.folder, name))
            if bad:
                self.problems.append(f"{where}: {name} has lines that are not JSON objects: {bad[:5]}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--convoy", required=True, help="the game executable")
    parser.add_argument("--kills", type=int, default=300, help="kills in all (default 300)")
    parser.add_argument("--jobs", type=int, default=4, help="workers, each on a data folder of its own")
    parser.add_argument("--max-delay", type=float, default=1.5, help="longest run before its kill, in seconds")
    parser.add_argument("--seed", type=int, default=1, help="seed of the kill moments")
    parser.add_argument("--keep", help="leave the data folders under this folder instead of a temporary one")
    args = parser.parse_args()
    if args.kills < 1 or args.jobs < 1 or not args.max_delay > 0:
        parser.error("--kills, --jobs and --max-delay must be positive")
    if not os.access(args.convoy, os.X_OK):
        parser.error(f"--convoy {args.convoy}: not an executable")

    root = args.keep or tempfile.mkdtemp(prefix="convoy-kills-")
    workers = []
    for job in range(args.jobs):
        folder = os.path.join(root, f"data-{job}")
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        workers.append(Worker(args.convoy, folder, random.Random(args.seed * 1000 + job), args.max_delay))

    def run(job):
        worker = workers[job]
        for index in range(job, args.kills, args.jobs):
            worker.kill_once(index)

    started = time.monotonic()
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        list(pool.map(run, range(args.jobs)))
    problems = [p for w in workers for p in w.problems]
    summary = {
        "kills": args.kills,
        "midSave": sum(w.mid_save for w in workers),
        "winsReported": sum(w.reports for w in workers),
        "highestLevel": max(w.found for w in workers),
        "problems": len(problems),
        "seconds": round(time.monotonic() - started, 1),
    }
    for problem in problems:
        print(problem)
    print(json.dumps(summary))
    if not args.keep:
        shutil.rmtree(root, ignore_errors=True)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
