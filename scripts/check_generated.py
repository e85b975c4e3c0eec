#!/usr/bin/env python3
"""Regenerates the generated content into a temporary folder and fails when it differs from
what is committed: every file a generator writes must equal the committed file, and every
template in a generated folder must come from its generator.

Run it from anywhere: python3 scripts/check_generated.py (the test suite runs it too).
"""
import filecmp
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")
# Each generator and the template folder that is wholly its own.
GENERATORS = [("make_ragdolls.py", "templates/ragdoll"), ("make_weapons.py", "templates/weapons"),
              ("make_ragdollitems.py", "templates/ragdollitems"), ("make_machines.py", "templates/machines"),
              ("make_movers.py", "templates/movers")]


def main():
    problems = []
    with tempfile.TemporaryDirectory(prefix="sbgen-") as out:
        for script, owned in GENERATORS:
            run = subprocess.run([sys.executable, os.path.join(ROOT, "scripts", script), "--content", out],
                                 capture_output=True, text=True)
            if run.returncode != 0:
                problems.append(f"{script} failed:\n{run.stdout}{run.stderr}")
                continue
            committed = os.path.join(CONTENT, owned)
            for name in sorted(os.listdir(committed)):
                if name.endswith(".json") and not os.path.exists(os.path.join(out, owned, name)):
                    problems.append(f"content/{owned}/{name}: not written by {script}")
        for folder, _, files in os.walk(out):
            for name in sorted(files):
                rel = os.path.relpath(os.path.join(folder, name), out)
                mine = os.path.join(CONTENT, rel)
                if not os.path.exists(mine):
                    problems.append(f"content/{rel}: generated but not committed")
                elif not filecmp.cmp(os.path.join(folder, name), mine, shallow=False):
                    problems.append(f"content/{rel}: differs from what its generator writes")
    if problems:
        print("generated content is out of date (run the generators in scripts/ and commit):")
        for p in problems:
            print("  " + p)
        return 1
    print("generated content matches its generators")
    return 0


if __name__ == "__main__":
    sys.exit(main())
