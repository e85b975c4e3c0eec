"""The very first start's time to the menu's first frame, as after an install: each run gets a
fresh HOME (and XDG folders inside it), so the game finds no settings and no pictures of its own.
Cases, taken in turn in one sitting: with the pictures the build rasterised, without them
(--no-installed-pictures, every big picture rasterised as before they existed), a later start
that reads the pictures it kept itself, and with --baseline another build's program (an
installation of main, say) as its first start; medians, ranges and the ratio to the first start
that rasterises.

    python3 bench/start/bench_first_start.py PREFIX/bin/stickbox [--baseline OTHER/bin/stickbox] [--runs N]

Point it at an installed program (cmake --install build/release --prefix DIR) to measure what a
player's first start does; the build tree's program reads the same pictures beside it. The figure
is the runner's own "first frame: N ms", from the process's start to the menu's first frame drawn
whole (a headless frame waits for every picture it shows). A benchmark, not a test: it prints, it
judges nothing.
"""
import argparse
import os
import statistics
import subprocess
import tempfile


def first_frame_ms(binary, home, *extra):
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_DATA_HOME=os.path.join(home, ".local", "share"), XDG_CACHE_HOME=os.path.join(home, ".cache"),
               SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    os.makedirs(home, exist_ok=True)
    out = subprocess.run([binary, "--headless", "--frames", "2", *extra],
                         capture_output=True, text=True, env=env, check=True).stdout
    line = next(l for l in out.splitlines() if l.startswith("first frame:"))
    return int(line.split()[2])


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("binary")
    parser.add_argument("--baseline", help="another build's program, measured as a first start too")
    parser.add_argument("--runs", type=int, default=9)
    a = parser.parse_args()
    rasterising = "first start, rasterising"
    cases = {rasterising: [], "first start, build's pictures": [], "later start, own pictures": []}
    if a.baseline:
        cases["baseline, first start"] = []
    with tempfile.TemporaryDirectory() as tmp:
        # The programs and their libraries in the page cache, as an install leaves them.
        first_frame_ms(a.binary, os.path.join(tmp, "warm"))
        if a.baseline:
            first_frame_ms(a.baseline, os.path.join(tmp, "warm-baseline"))
        kept = os.path.join(tmp, "kept")
        first_frame_ms(a.binary, kept, "--no-installed-pictures")  # fills its own pictures
        for i in range(a.runs):
            cases[rasterising].append(first_frame_ms(a.binary, os.path.join(tmp, "r%d" % i), "--no-installed-pictures"))
            cases["first start, build's pictures"].append(first_frame_ms(a.binary, os.path.join(tmp, "b%d" % i)))
            cases["later start, own pictures"].append(first_frame_ms(a.binary, kept, "--no-installed-pictures"))
            if a.baseline:
                cases["baseline, first start"].append(first_frame_ms(a.baseline, os.path.join(tmp, "m%d" % i)))
    base = statistics.median(cases[rasterising])
    print("%-32s %10s %18s %8s" % ("start", "median ms", "runs (ms)", "ratio"))
    for name, ms in cases.items():
        med = statistics.median(ms)
        print("%-32s %10.0f %18s %8.2f" % (name, med, "%d-%d" % (min(ms), max(ms)), med / base if base else float("nan")))


if __name__ == "__main__":
    main()
