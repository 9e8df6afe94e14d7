#!/usr/bin/env python3
"""Builds the fuzz targets (configuring build-fuzz/ with clang when needed) and runs each for a given
time on its seed corpus, all at once, then prints one line a target: runs, coverage, corpus. Exits 1
when any target found a crash, a leak, a timeout or ran out of memory, naming the reproducer it kept.

    scripts/fuzz/run.py --seconds 30                 # every target, 30 s each
    scripts/fuzz/run.py --seconds 600 --cores 6-11 fuzz_prefs fuzz_save_cbor

Inputs the fuzzer finds go to build-fuzz/fuzz-work/<target>/corpus (the checked-in seeds in
fuzz/corpus/<target>/ are only read); findings to build-fuzz/fuzz-work/<target>/findings/, logs beside.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]


def parse_cores(text):
    """'6-11' or '6,7,9' as a list of core numbers."""
    cores = []
    for part in text.split(","):
        low, _, high = part.partition("-")
        cores.extend(range(int(low), int(high or low) + 1))
    return cores


def configure_and_build(build, jobs):
    if not (build / "build.ninja").exists():
        for compiler in ("clang", "clang++"):
            if not shutil.which(compiler):
                sys.exit(f"fuzz: {compiler} is not installed (scripts/setup installs it)")
        env = dict(os.environ, CC="clang", CXX="clang++")
        subprocess.run(["cmake", "-S", str(ROOT), "-B", str(build), "-G", "Ninja", "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
                        "-DCONVOY_BUILD_FUZZ=ON", "-DCONVOY_BUILD_TESTS=OFF", "-DCONVOY_BUILD_BENCH=OFF",
                        "-DCONVOY_WERROR=ON"], check=True, env=env)
    subprocess.run(["cmake", "--build", str(build), "--target", "fuzz", "--parallel", str(jobs)], check=True)


def summary(log_text):
    """Runs, coverage, features and corpus from libFuzzer's last status line and its final count."""
    done = re.findall(r"Done (\d+) runs in (\d+) second", log_text)
    status = re.findall(r"#(\d+)\s+\w+\s+cov: (\d+) ft: (\d+) corp: (\d+)/(\S+)", log_text)
    runs = done[-1][0] if done else (status[-1][0] if status else "0")
    if not status:
        return f"{runs} runs"
    _, cov, ft, corp, size = status[-1]
    return f"{runs} runs, cov {cov}, ft {ft}, corpus {corp} inputs / {size}"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("targets", nargs="*", help="fuzz_* targets to run (default: every one built)")
    parser.add_argument("--seconds", type=int, default=30, help="run time of each target (default 30)")
    parser.add_argument("--timeout", type=int, default=10, help="seconds one input may take (default 10)")
    parser.add_argument("--rss-limit-mb", type=int, default=2048, help="memory limit of each target (default 2048)")
    parser.add_argument("--cores", help="pin the runs to these cores, one each in turn ('6-11', '6,7')")
    parser.add_argument("--build", default=str(ROOT / "build-fuzz"), help="fuzz build folder (default build-fuzz/)")
    parser.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)),
                        help="build jobs (default: every core this process may use)")
    args = parser.parse_args()
    if args.seconds < 1 or args.timeout < 1 or args.rss_limit_mb < 1:
        parser.error("--seconds, --timeout and --rss-limit-mb take positive numbers")
    cores = parse_cores(args.cores) if args.cores else []

    build = Path(args.build).resolve()
    configure_and_build(build, args.jobs)
    known = sorted(p.stem for p in (ROOT / "fuzz").glob("fuzz_*.cpp"))
    targets = args.targets or known
    for target in targets:
        if target not in known:
            parser.error(f"no fuzz target {target!r} (known: {', '.join(known)})")

    started = time.monotonic()
    runs = []
    for index, target in enumerate(targets):
        work = build / "fuzz-work" / target
        findings = work / "findings"
        corpus = work / "corpus"
        corpus.mkdir(parents=True, exist_ok=True)
        findings.mkdir(parents=True, exist_ok=True)
        for old in findings.iterdir():
            old.unlink()
        seeds = ROOT / "fuzz" / "corpus" / target
        command = [str(build / "fuzz" / target), f"-max_total_time={args.seconds}", f"-timeout={args.timeout}",
                   f"-rss_limit_mb={args.rss_limit_mb}", "-print_final_stats=1",
                   f"-artifact_prefix={findings}/", str(corpus)]
        if seeds.is_dir():
            command.append(str(seeds))
        if cores:
            command = ["taskset", "-c", str(cores[index % len(cores)])] + command
        log = work / "fuzz.log"
        # Each run works in its own folder, so nothing it leaves behind lands in the caller's.
        with open(log, "w") as out:
            runs.append((target, log, findings, subprocess.Popen(command, cwd=work, stdout=out, stderr=subprocess.STDOUT)))

    failed = []
    for target, log, findings, process in runs:
        code = process.wait()
        text = log.read_text(errors="replace")
        kept = sorted(str(p) for p in findings.iterdir())
        if code != 0 or kept:
            failed.append(target)
            print(f"FAIL {target} (exit {code}): {summary(text)}")
            for line in [l for l in text.splitlines() if "ERROR:" in l or "fuzz check failed" in l][:3]:
                print(f"  {line}")
            for path in kept:
                print(f"  reproducer: {path}  (replay: {build / 'fuzz' / target} {path})")
            print(f"  log: {log}")
        else:
            print(f"ok   {target}: {summary(text)}")
    print(f"fuzz: {len(runs)} targets, {args.seconds} s each, {time.monotonic() - started:.0f} s wall; "
          + (f"{len(failed)} with findings: {', '.join(failed)}" if failed else "no findings"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
