"""The browser build played in Debian's chromium: the page is served from build/web by a file
server of the test's own on 127.0.0.1, and driven as a phone's browser would be (touches). What
the game did is read from the page itself (the runner's state dump, Module.ccall('stickbox_dump')).

    python3 tests/web/test_page.py BUILD_WEB_DIR [unittest arguments]
"""
import base64
import functools
import http.server
import json
import os
import subprocess
import sys
import tempfile
import urllib.parse
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
import png  # noqa: E402

PAGE_DIR = None
W, H = 1280, 720

# Controls of the sandbox at 1280x720 (the canvas's reference size), in CSS pixels.
PLAY = (640, 373)
SLOT_CRATE = (834, 172)
DELETE_ALL = (59, 453)
BACKGROUND = (59, 553)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    missing = set()  # paths answered 404, for a page served incomplete

    def log_message(self, *args):
        pass

    def do_GET(self):
        if self.path.split("?")[0] in self.missing:
            self.send_error(404)
            return
        super().do_GET()


class Server:
    """A plain static file server, as a player would use (no special headers)."""
    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = "http://127.0.0.1:%d/stickbox.html" % self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class Page(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server(PAGE_DIR)

    @classmethod
    def tearDownClass(cls):
        cls.server.close()

    def setUp(self):
        self.b = cdp.Browser(W, H, touch=True)
        self.addCleanup(self.b.close)

    def load(self):
        self.b.open(self.server.url)
        self.b.wait_for("typeof Module !== 'undefined' && Module.calledRun === true", 60)
        self.wait_scene("menu")

    # ---- reading the game ---------------------------------------------------------------------
    def dump(self):
        return json.loads(self.b.eval("Module.ccall('stickbox_dump', 'string', [], [])"))

    def wait_scene(self, name, timeout=30):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.dump().get("scene") == name:
                return
            self.b.pump(0.1)
        self.fail("the scene %r did not start; console:\n%s" % (name, "\n".join(self.b.console[-20:])))

    def clones(self):
        return [o for o in self.dump()["objects"] if o["name"].endswith("(Clone)") and "/" not in o["path"]]

    def screen_of(self, position):
        """World position to the canvas's CSS pixels, through the main camera."""
        cam = next(o for o in self.dump()["objects"]
                   if any(c["type"] == "Camera" and c.get("fields", {}).get("isMain") for c in o["components"]))
        half = next(c for c in cam["components"] if c["type"] == "Camera")["fields"]["halfHeight"]
        scale = H / (2 * half)
        return (W / 2 + (position[0] - cam["position"][0]) * scale,
                H / 2 - (position[1] - cam["position"][1]) * scale)

    def tap(self, at, finger=1):
        self.b.touch("touchStart", [(finger, at[0], at[1])])
        self.b.pump(0.15)
        self.b.touch("touchEnd", [])
        self.b.pump(0.3)

    def to_sandbox(self):
        self.load()
        self.tap(PLAY)
        self.wait_scene("SampleScene")
        self.b.pump(0.5)

    def spawn_crate(self):
        before = len(self.clones())
        self.tap(SLOT_CRATE)
        deadline = time.monotonic() + 10
        while len(self.clones()) == before and time.monotonic() < deadline:
            self.b.pump(0.1)
        self.assertEqual(len(self.clones()), before + 1, "a tap on the inventory slot spawned nothing")
        self.b.pump(2.0)  # it falls and settles
        return self.clones()[-1]

    # ---- the cases ----------------------------------------------------------------------------
    def test_menu_shows_and_play_reaches_the_sandbox(self):
        self.load()
        self.b.screenshot(os.path.join(PAGE_DIR, "test-menu.png"))
        self.to_sandbox()

    def test_slot_tap_spawns_and_a_touch_drag_moves_it(self):
        self.to_sandbox()
        crate = self.spawn_crate()
        start = self.screen_of(crate["position"])
        self.b.touch("touchStart", [(1, start[0], start[1])])
        for i in range(1, 21):
            self.b.touch("touchMove", [(1, start[0] - 15 * i, start[1] - 5 * i)])
            self.b.pump(0.03)
        held = next(o for o in self.clones() if o["path"] == crate["path"])
        self.b.touch("touchEnd", [])
        moved = held["position"][0] - crate["position"][0]
        self.assertLess(moved, -2.0, "the dragged crate did not follow the finger to the left")
        self.b.screenshot(os.path.join(PAGE_DIR, "test-sandbox.png"))

    def test_second_finger_deletes_all_while_the_first_drags(self):
        self.to_sandbox()
        crate = self.spawn_crate()
        start = self.screen_of(crate["position"])
        self.b.touch("touchStart", [(1, start[0], start[1])])
        self.b.touch("touchMove", [(1, start[0] - 40, start[1] - 20)])
        self.b.pump(0.2)
        # The first finger stays down while the second taps the delete-all button.
        self.b.touch("touchStart", [(1, start[0] - 40, start[1] - 20), (2, DELETE_ALL[0], DELETE_ALL[1])])
        self.b.pump(0.15)
        self.b.touch("touchEnd", [(1, start[0] - 40, start[1] - 20)])
        self.b.pump(0.5)
        self.b.touch("touchEnd", [])
        self.b.pump(0.3)
        self.assertEqual(self.clones(), [], "delete-all pressed with a second finger left the held crate")

    def test_a_finger_held_still_opens_the_item_menu_and_the_page_follows_a_turn(self):
        self.to_sandbox()
        crate = self.spawn_crate()
        at = self.screen_of(crate["position"])
        def menu_open():
            return any(o["name"] == "ItemMenu" and o["activeInHierarchy"] for o in self.dump()["objects"])
        self.assertFalse(menu_open())
        self.b.touch("touchStart", [(1, at[0], at[1])])
        self.b.pump(0.9)  # longer than the long press
        self.b.touch("touchEnd", [])
        self.b.pump(0.3)
        self.assertTrue(menu_open(), "a finger held still on the crate opened no item menu")
        # A phone turned upright: the canvas and the game's view follow, the page does not scroll.
        self.b.call("Emulation.setDeviceMetricsOverride", {"width": 720, "height": 1280, "deviceScaleFactor": 1,
                                                           "mobile": True})
        self.b.pump(1.0)
        size = self.b.eval("[Module.canvas.width, Module.canvas.height, window.scrollX, window.scrollY]")
        self.assertEqual(size, [720, 1280, 0, 0])

    def test_background_and_a_saved_slot_survive_a_reload(self):
        self.to_sandbox()
        self.tap(BACKGROUND)
        self.spawn_crate()
        # Ctrl+S saves to the first slot (the game follows Ctrl from its own key events).
        keys = [("rawKeyDown", "Control", "ControlLeft", 17), ("rawKeyDown", "s", "KeyS", 83),
                ("keyUp", "s", "KeyS", 83), ("keyUp", "Control", "ControlLeft", 17)]
        for kind, key, code, vk in keys:
            self.b.call("Input.dispatchKeyEvent", {"type": kind, "modifiers": 2 if code != "ControlLeft" or kind == "rawKeyDown" else 0,
                                                   "key": key, "code": code, "windowsVirtualKeyCode": vk})
            self.b.pump(0.05)
        self.b.pump(1.5)  # the storage copy runs after the write
        settings = self.read_file("/persist/settings.json")
        self.assertIsNotNone(settings, "no settings were written")
        chosen = json.loads(settings).get("bg")
        self.assertIsNotNone(chosen, "the background choice was not stored: " + settings)
        slots = self.b.eval("FS.readdir('/persist/saves').filter(n => n.endsWith('.json'))")
        self.assertTrue(slots, "no slot was saved")
        self.load()  # a reload of the page
        self.assertEqual(json.loads(self.read_file("/persist/settings.json")).get("bg"), chosen)
        self.assertEqual(self.b.eval("FS.readdir('/persist/saves').filter(n => n.endsWith('.json'))"), slots)

    def test_a_scripted_scene_looks_as_it_does_on_the_desktop(self):
        desktop = os.environ.get("STICKBOX_DESKTOP")
        if not desktop:
            self.skipTest("STICKBOX_DESKTOP names no desktop build to compare with")
        script_path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "same_scene.txt")
        with open(script_path) as f:
            script = f.read()
        frames = 200
        with tempfile.TemporaryDirectory() as tmp:
            shot = os.path.join(tmp, "desktop.png")
            env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
            subprocess.run([desktop, "--headless", "--frames", str(frames), "--script", script_path,
                            "--screenshot", shot, "--data-dir", os.path.join(tmp, "data")],
                           check=True, env=env, stdout=subprocess.DEVNULL, timeout=300)
            with open(shot, "rb") as f:
                desktop_picture = png.read_png(f.read())
        self.b.open(self.server.url + "?" + urllib.parse.urlencode({"frames": frames, "script": script}))
        encoded = self.b.wait_for("(function(){ try { var d = FS.readFile('/run/shot.png'); var s = '';"
                                  " for (var i = 0; i < d.length; i++) s += String.fromCharCode(d[i]);"
                                  " return btoa(s); } catch (e) { return null; } })()", 120)
        page_picture = png.read_png(base64.b64decode(encoded))
        with open(os.path.join(PAGE_DIR, "test-same-scene.png"), "wb") as f:
            f.write(base64.b64decode(encoded))
        # The same rasteriser and renderer on both: only the physics' last bits (the browser's
        # maths library) and the text's rounding may differ.
        share = png.differing_share(desktop_picture, page_picture, 24)
        self.assertLess(share, 0.02, "%.1f %% of the pixels differ from the desktop's picture" % (100 * share))

    def test_a_page_served_without_its_wasm_says_why(self):
        QuietHandler.missing = {"/stickbox.wasm"}
        self.addCleanup(lambda: setattr(QuietHandler, "missing", set()))
        self.b.open(self.server.url)
        # Polled from the moment the page opens: the status line may not be parsed yet.
        text = self.b.wait_for("(function(){ var s = document.getElementById('status');"
                               " return !!s && s.className === 'failed' && s.textContent; })()", 30)
        self.assertIn("could not start", text)

    def read_file(self, path):
        return self.b.eval("(function(){ try { return FS.readFile(%s, {encoding: 'utf8'}); } catch (e) { return null; } })()"
                           % json.dumps(path))


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    PAGE_DIR = os.path.abspath(sys.argv.pop(1))
    if not os.path.exists(os.path.join(PAGE_DIR, "stickbox.html")):
        sys.exit("no stickbox.html in " + PAGE_DIR + ": build it with cmake --preset web && cmake --build --preset web")
    unittest.main()
