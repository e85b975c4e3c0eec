"""The browser build's cost beside the desktop's, on this machine in one sitting: the page's first
frame, and ms per frame with 0, 50 and 100 ragdolls in headless chromium against the desktop
release build running the same runner script (every frame drawn, the runner's fixed frame time),
each as a ratio; and the page's download size, compressed as a server would send it.

    python3 bench/web/bench_page.py build/release/src/stickbox build/web

Each figure is the difference of two runs of one script that differ only in their last wait, so
start-up and spawning cancel out. A benchmark, not a test: it prints, it judges nothing.
"""
import gzip
import os
import subprocess
import sys
import tempfile
import time
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web"))
import cdp  # noqa: E402
import test_page  # noqa: E402  (its file server)

SHORT, LONG = 60, 660  # frames after the heap is built


def script(ragdolls, tail):
    lines = ["wait 20", "tap PlayButton", "wait 30", "tap Page2", "wait 5"]
    for _ in range(ragdolls):
        lines += ["tap SlotStick", "wait 2"]
    lines += ["wait 120", "wait %d" % tail]
    return "\n".join(lines) + "\n"


def frames_of(text):
    total = 0
    for line in text.splitlines():
        if line.startswith("wait "):
            total += int(line.split()[1])
        elif line.startswith("tap "):
            total += 1
    return total + 1


def desktop_seconds(binary, text):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "s.txt")
        with open(path, "w") as f:
            f.write(text)
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        start = time.monotonic()
        subprocess.run([binary, "--headless", "--draw-every-frame", "--frames", str(frames_of(text)), "--script", path,
                        "--data-dir", os.path.join(tmp, "d")], check=True, env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return time.monotonic() - start


def page_seconds(browser, url, text):
    query = urllib.parse.urlencode({"frames": frames_of(text), "script": text, "every": 1})
    # The run is over by the time the page says it has started (main runs it in one go), so the
    # clock takes the load as well; the difference of two runs leaves it out.
    start = time.monotonic()
    browser.open(url + "?" + query)
    browser.wait_for("(function(){ try { FS.stat('/run/shot.png'); return true; } catch (e) { return false; } })()",
                     600, step=0.02)
    return time.monotonic() - start


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    binary, page_dir = sys.argv[1], os.path.abspath(sys.argv[2])
    server = test_page.Server(page_dir)
    browser = cdp.Browser(1280, 720)
    try:
        browser.open(server.url)
        # Milliseconds from the page's navigation to its first frame drawn: the download from
        # this machine, the start and the menu's first frame.
        page_first = browser.wait_for("(function(){ try { var d = JSON.parse(Module.ccall('stickbox_dump', 'string', [], []));"
                                      " return d.frame >= 1 ? Math.round(performance.now()) : 0; } catch (e) { return 0; } })()",
                                      120, step=0.01)
        out = subprocess.run([binary, "--headless", "--frames", "2", "--data-dir", tempfile.mkdtemp()],
                             capture_output=True, text=True, env=dict(os.environ, SDL_VIDEODRIVER="dummy",
                                                                      SDL_AUDIODRIVER="dummy"))
        desk_first = next((l for l in out.stdout.splitlines() if l.startswith("first frame")), "first frame: ?")
        print("first frame: desktop %s from the process's start, page %d ms from its navigation (download included)"
              % (desk_first.split(": ")[1], page_first))
        print("%-10s %14s %14s %8s" % ("ragdolls", "desktop ms", "page ms", "ratio"))
        for n in (0, 50, 100):
            d = (desktop_seconds(binary, script(n, LONG)) - desktop_seconds(binary, script(n, SHORT))) / (LONG - SHORT)
            p = (page_seconds(browser, server.url, script(n, LONG)) - page_seconds(browser, server.url, script(n, SHORT))) / (LONG - SHORT)
            print("%-10d %14.2f %14.2f %8.2f" % (n, 1000 * d, 1000 * p, p / d if d > 0 else float("nan")))
        total = raw = 0
        for name in ("stickbox.html", "stickbox.js", "stickbox.wasm", "stickbox.data"):
            with open(os.path.join(page_dir, name), "rb") as f:
                data = f.read()
            raw += len(data)
            total += len(gzip.compress(data, 9))
        print("download: %.1f MB, %.1f MB compressed (gzip -9)" % (raw / 1e6, total / 1e6))
    finally:
        browser.close()
        server.close()


if __name__ == "__main__":
    main()
