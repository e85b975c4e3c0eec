"""The game's real window as a player sees it, under Xvfb: the frame-time overlay's fps with 0, 50,
100 and 200 ragdolls at 1280x720 and 1920x1080, for the accelerated renderer (OpenGL, on a
machine without a graphics card Mesa's llvmpipe) and the software renderer, and which of the two
the game picks by itself.

    python3 bench/window/bench_window.py build/release/src/stickbox

Each run starts the game in a window on a fresh Xvfb screen, plays a script that goes into the
sandbox and taps the ragdoll slot every few frames (as content/scripts/sandbox_dome.txt does),
waits for the heap to settle, then reads the overlay's figures, which --fps-log prints once a
second, for a few seconds and takes their median. On the desktop the game asks for no frame rate,
so fps is as high as a frame's work and presenting allow; ms/frame is the game's own work in a
frame, as the overlay shows it. A benchmark, not a test: it prints, it judges nothing.
"""
import argparse
import os
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

SETTLE = 120  # frames after the last ragdoll before the figures are read


def script(ragdolls):
    lines = ["wait 20", "tap PlayButton", "wait 30", "key F3", "tap Page2", "wait 5"]
    for _ in range(ragdolls):
        lines += ["tap SlotStick", "wait 2"]
    lines.append("wait %d" % SETTLE)
    return "\n".join(lines) + "\n"


class Screen:
    """An Xvfb screen of its own, on the first free display number."""

    def __init__(self, width, height):
        if not shutil.which("Xvfb"):
            sys.exit("Xvfb is not installed")
        read, write = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "%dx%dx24" % (width, height),
                                      "-nolisten", "tcp"], pass_fds=(write,),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read], [], [], 20)
            chunk = os.read(read, 16) if ready else b""
            if not chunk:
                self.close()
                sys.exit("Xvfb did not start")
            number += chunk
        os.close(read)
        self.display = ":" + number.decode().strip()

    def close(self):
        self.proc.terminate()
        self.proc.wait()


def run(binary, screen, size, renderer, ragdolls, seconds):
    """The median of the fps and ms/frame the overlay showed over `seconds` once the heap settled,
    and the renderer's name as the game logged it."""
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "heap.txt")
        with open(path, "w") as f:
            f.write(script(ragdolls))
        env = dict(os.environ, DISPLAY=screen.display, SDL_AUDIODRIVER="dummy")
        env.pop("SDL_VIDEODRIVER", None)
        game = subprocess.Popen([binary, "--window", "%dx%d" % size, "--renderer", renderer, "--script", path,
                                 "--fps-log", "--data-dir", os.path.join(tmp, "data")],
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=env)
        fps, ms, name, started = [], [], "?", None
        try:
            for line in game.stdout:
                if line.startswith("script finished"):
                    started = time.monotonic()
                elif line.startswith("fps ") and started is not None:
                    words = line.split()
                    fps.append(float(words[1]))
                    ms.append(float(words[3]))
                    name = line.split("renderer ", 1)[1].rsplit("  size ", 1)[0]
                    if time.monotonic() - started >= seconds:
                        break
        finally:
            game.send_signal(signal.SIGTERM)  # quits as a player's close does
            try:
                game.wait(30)
            except subprocess.TimeoutExpired:
                game.kill()
                game.wait()
        if not fps:
            sys.exit("the game printed no figures (%s, %d ragdolls, %s): exit %s" % (renderer, ragdolls, size, game.returncode))
        return statistics.median(fps), statistics.median(ms), name


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("binary")
    parser.add_argument("--sizes", default="1280x720,1920x1080")
    parser.add_argument("--ragdolls", default="0,50,100,200")
    parser.add_argument("--renderers", default="accelerated,software,auto")
    parser.add_argument("--seconds", type=float, default=6, help="how long the figures are read in each run")
    a = parser.parse_args()
    sizes = [tuple(int(v) for v in s.split("x")) for s in a.sizes.split(",")]
    counts = [int(n) for n in a.ragdolls.split(",")]
    renderers = a.renderers.split(",")
    screen = Screen(max(w for w, _ in sizes), max(h for _, h in sizes))
    names = {}
    rows = []
    try:
        for size in sizes:
            for n in counts:
                row = {}
                for r in renderers:
                    row[r] = run(a.binary, screen, size, r, n, a.seconds)
                    names[r] = row[r][2]
                rows.append((size, n, row))
                print("%dx%d %d ragdolls: %s" % (size[0], size[1], n, "  ".join(
                    "%s %.1f fps %.2f ms/frame" % (r, v[0], v[1]) for r, v in row.items())), file=sys.stderr, flush=True)
    finally:
        screen.close()
    for r in renderers:
        print("%s: %s" % (r, names.get(r, "?")))
    head = "%-10s %9s" % ("size", "ragdolls")
    for r in renderers:
        head += " %24s" % (r + " fps (ms/frame)")
    if "accelerated" in renderers and "software" in renderers:
        head += " %18s" % "software/accel fps"
    print(head)
    for size, n, row in rows:
        line = "%-10s %9d" % ("%dx%d" % size, n)
        for r in renderers:
            line += " %24s" % ("%.1f (%.2f)" % (row[r][0], row[r][1]))
        if "accelerated" in row and "software" in row:
            line += " %18.2f" % (row["software"][0] / row["accelerated"][0] if row["accelerated"][0] > 0 else float("nan"))
        print(line)


if __name__ == "__main__":
    main()
