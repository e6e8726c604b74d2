#!/usr/bin/env python3
"""Sweeps the real program headless through the scenario runner under varied seeds, window
sizes, dates, dogs, scenes, settings files and seeded input storms, and checks every run from
outside: exit code, the log, and the state dumps (finite numbers, the dog upright and on the
floor, the toys in the world, no dialog or menu left stuck).

  tools/sweep/sweep.py [--tovik build/tovik] [--data build/data] [--out DIR] [--jobs N]
                       [--quick] [--only KIND,...] [--seeds A-B]

Kinds: sizes, dates, dogs, storms, settings, throws (the dog picked up and thrown hard),
replay (input storms recorded and replayed end
in the same state), long (a long run's states and its memory over time). Every run that finds something keeps its
script, log and states under OUT/faults/<name>/ with the exact command line in cmd.txt, so a
fault can be run again by hand. The exit status is 1 when any run found a fault.
"""
import argparse
import concurrent.futures as cf
import json
import math
import os
import random
import re
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

# Log lines every run may write.
EXPECTED_LOG = [
    r"^tovik: Mixer Created$",
    r"^tovik: Mixier initialized$",
    r"^tovik: interface picture ",
    r"^tovik: dialog ",          # dialogs log their opening and answer
    r"^tovik: .*dialog.*(opens|answered|closed)",
    r"^tovik: photograph ",
    r"^tovik: ",                 # kept last: classified below, not a fault by itself
]
# Log lines that are faults wherever they appear.
FAULT_LOG = [
    r"(?i)assert", r"(?i)sanitizer", r"(?i)segmentation", r"(?i)abort", r"(?i)\bnan\b",
    r"(?i)set down upright", r"(?i)exception", r"(?i)terminate",
]

KEYS = ["Return", "Space", "Left", "Up", "Right", "Down", "Home", "End", "PageUp", "PageDown",
        "Escape", "Tab", "Backspace", "Insert", "Delete", "Left Shift", "Right Shift",
        "Left Ctrl", "Left Alt", "Keypad Enter"] + ["F%d" % i for i in range(1, 13)] + \
       [chr(c) for c in range(ord("A"), ord("Z") + 1) if c != ord("X")] + [str(i) for i in range(10)]
# (X is left out: with a menu open it chooses Exit, and the rest of the storm would not run.)
# Menu commands a storm may choose (Exit and Close are left for the end).
MENUS = [40013, 40014, 40025, 40007, 40021, 40022, 40011, 40002, 40023, 40024, 100,
         40101, 40102, 40103, 40104, 40111, 40112, 40113, 40114, 40115]
STIMULI = ["TrainSit", "TrainCome", "TrainSpeak", "TrainStay", "TrainLie", "TrainJump",
           "TrainDance", "TrainGotoBall", "TrainHeel", "GoAway", "Praise", "BallNear", "Bogus"]
SIZES = ["640x480", "64x48", "1x1", "160x120", "641x479", "639x481", "800x600", "1024x768",
         "1280x720", "1920x1080", "3840x2160", "4000x100", "100x3000"]


def finite_walk(value, path, bad):
    if isinstance(value, float) and not math.isfinite(value):
        bad.append(path)
    elif isinstance(value, dict):
        for k, v in value.items():
            finite_walk(v, path + "." + k, bad)
    elif isinstance(value, list):
        for i, v in enumerate(value):
            finite_walk(v, "%s[%d]" % (path, i), bad)


def up_y(q):
    x, y, z, w = q
    return 1 - 2 * (x * x + z * z)  # the local y axis's world y


def check_parts(owner, parts, faults, at_rest):
    """Numbers finite (null stands for a non-finite number); at rest also in the world (the
    program brings back a body more than 200 out within a second) and not sunk."""
    for p in parts:
        for field in ("position", "orientation", "velocity", "angular_velocity", "radii"):
            v = p.get(field)
            if v is None or any(c is None for c in v):
                faults.append("%s part %s: %s not finite" % (owner, p.get("name"), field))
                return
        if p.get("lowest") is None:
            faults.append("%s part %s: lowest not finite" % (owner, p.get("name")))
            return
    pos = [p["position"] for p in parts]
    if not pos or not at_rest:
        return
    far = max(max(abs(c[0]), abs(c[2])) for c in pos)
    if far > 200:
        faults.append("%s lost: %.1f units out" % (owner, far))
    top = max(c[1] for c in pos)
    low = min(p["lowest"] for p in parts)
    size = max(max(p["radii"]) for p in parts)
    if low < -max(0.08, 0.5 * size):
        faults.append("%s sunk: lowest point %.3f" % (owner, low))
    if low > max(0.15, 2 * size) and owner == "dog":
        faults.append("dog in the air at rest: lowest point %.3f" % low)
    if top > 200:
        faults.append("%s flew off: %.1f up" % (owner, top))


def check_state(state, faults, at_rest=False, allow_held=False):
    bad = []
    finite_walk(state, "", bad)
    if bad:
        faults.append("non-finite numbers at " + ", ".join(bad[:5]))
    dog = state.get("dog")
    if dog:
        check_parts("dog", dog["parts"], faults, at_rest and not state.get("held"))
        chest = dog["parts"][0]
        if at_rest and not state.get("held") and chest.get("orientation") and \
                None not in chest["orientation"] and up_y(chest["orientation"]) < 0.0:
            faults.append("dog on its back at rest: chest up %.2f" % up_y(chest["orientation"]))
    for i, toy in enumerate(state.get("toys") or []):
        check_parts("toy %d (%s)" % (i, toy.get("kind")), toy["parts"], faults, at_rest)
    if state.get("held") and not allow_held:
        faults.append("a body part still held after the mouse let go")


class Runner:
    def __init__(self, args):
        self.tovik = os.path.abspath(args.tovik)
        self.data = os.path.abspath(args.data)
        self.out = os.path.abspath(args.out)
        self.timeout = args.timeout
        os.makedirs(os.path.join(self.out, "faults"), exist_ok=True)

    def look(self, name, head, opts):
        """The state after the script `head`, or None."""
        work = os.path.join(self.out, "work", name)
        shutil.rmtree(work, ignore_errors=True)
        os.makedirs(os.path.join(work, "run"), exist_ok=True)
        with open(os.path.join(work, "script.txt"), "w") as f:
            f.write("\n".join(head + ["state look.json"]) + "\n")
        subprocess.run([self.tovik, "--headless", "--script", "script.txt", "--data", self.data]
                       + opts, cwd=work, capture_output=True, timeout=self.timeout,
                       env=dict(os.environ, XDG_RUNTIME_DIR=os.path.join(work, "run")))
        try:
            with open(os.path.join(work, "look.json")) as f:
                return json.load(f)
        except (OSError, ValueError):
            return None
        finally:
            shutil.rmtree(work, ignore_errors=True)

    @staticmethod
    def closer(work, at_rest):
        """What closes the dialog or panel a state taken at rest shows (the world waits while
        one is open), or None."""
        for st in at_rest:
            try:
                with open(os.path.join(work, st)) as f:
                    state = json.load(f)
            except (OSError, ValueError):
                return None
            if state.get("dialog"):
                return ["answer ok", "answer yes", "answer cancel"]
            if state.get("party"):
                return ["key Escape", "seconds 2"]
            panel = state.get("panel")
            if panel and panel.get("buttons"):
                # The panels' OK buttons sit lowest.
                b = max(panel["buttons"], key=lambda b: b["rect"][1])["rect"]
                x, y = (b[0] + b[2]) // 2, (b[1] + b[3]) // 2
                return ["mouse-down %d %d" % (x, y), "mouse-up %d %d" % (x, y), "seconds 6"]
            if state.get("panel_mode"):
                return ["seconds 10"]  # the party's backdrop before its animation opens
        return None

    def run(self, name, script, opts, settings=None, states=(), at_rest=(), expect_rc=0,
            drop_refused=True, checks=None, allow_held=()):
        """Runs one scenario; commands the program refuses (greyed menu, no dialog) are left
        out and the run started again. Answers (faults, info)."""
        work = os.path.join(self.out, "work", name)
        lines = script.strip().split("\n")
        closes = 0
        for _attempt in range(300):
            shutil.rmtree(work, ignore_errors=True)
            os.makedirs(os.path.join(work, "run"), exist_ok=True)
            os.chmod(os.path.join(work, "run"), 0o700)
            extra = []
            if settings is not None:
                os.makedirs(os.path.join(work, "cfg"), exist_ok=True)
                with open(os.path.join(work, "cfg", "settings.ini"), "w") as f:
                    f.write(settings)
                extra = ["--config", "cfg"]
            with open(os.path.join(work, "script.txt"), "w") as f:
                f.write("\n".join(lines) + "\n")
            cmd = [self.tovik, "--headless", "--script", "script.txt", "--data", self.data,
                   "--log-stderr"] + opts + extra
            env = dict(os.environ, XDG_RUNTIME_DIR=os.path.join(work, "run"),
                       XDG_CONFIG_HOME=os.path.join(work, "xdg"), SDL_AUDIODRIVER="dummy")
            env.pop("DISPLAY", None)
            t0 = time.time()
            try:
                p = subprocess.run(cmd, cwd=work, env=env, capture_output=True, text=True,
                                   errors="replace", timeout=self.timeout)
                rc, log = p.returncode, p.stderr
            except subprocess.TimeoutExpired:
                rc, log = "timeout", ""
            took = time.time() - t0
            m = re.search(r"script script\.txt line (\d+): (.*)", log)
            if drop_refused and rc == 1 and m and re.match(
                    r"(menu|answer|type|photo|party|heel)\b", lines[int(m.group(1)) - 1]):
                n = int(m.group(1)) - 1
                lines[n] = "# refused: " + lines[n]
                continue
            closer = self.closer(work, at_rest) if rc == 0 and closes < 8 else None
            if closer:
                closes += 1
                at = max(i for i, l in enumerate(lines) if l == "# settle")
                lines[at:at] = closer
                continue
            break
        faults, info = [], {"rc": rc, "seconds": round(took, 2), "closes": closes}
        if rc != expect_rc:
            faults.append("exit code %s (expected %s): %s" % (rc, expect_rc, log.strip()[-300:]))
        unexpected = []
        for line in log.splitlines():
            if any(re.search(f, line) for f in FAULT_LOG):
                faults.append("log: " + line)
            elif not any(re.search(e, line) for e in EXPECTED_LOG[:-1]):
                unexpected.append(line)
        info["log"] = unexpected
        for i, st in enumerate(states):
            path = os.path.join(work, st)
            try:
                with open(path) as f:
                    state = json.load(f)
            except FileNotFoundError:
                # A storm may close the program as a user would (Exit chosen in the menu by a
                # release over it): the run ends early, with exit code 0, and that is no fault.
                info["ended_early"] = True
                continue
            except ValueError as e:
                faults.append("state %s does not read: %s" % (st, e))
                continue
            info.setdefault("states", []).append(state)
            info["checked"] = info.get("checked", 0) + 1
            rest = st in at_rest
            if rest and (state.get("dialog") or state.get("panel_mode") or state.get("party")):
                faults.append("still open at rest after %d closings: panel %s, dialog %s, "
                              "party %s" % (closes, state.get("panel_mode"),
                                            (state.get("dialog") or {}).get("caption"),
                                            state.get("party") is not None))
                rest = False
            check_state(state, faults, at_rest=rest, allow_held=st in allow_held)
        if checks and rc == 0:
            checks(info, faults)
        if faults:
            keep = os.path.join(self.out, "faults", name)
            shutil.rmtree(keep, ignore_errors=True)
            shutil.copytree(work, keep, ignore=shutil.ignore_patterns("run"))
            with open(os.path.join(keep, "cmd.txt"), "w") as f:
                f.write(" ".join(cmd) + "\n")
            with open(os.path.join(keep, "log.txt"), "w") as f:
                f.write(log)
        shutil.rmtree(work, ignore_errors=True)
        info.pop("states", None) if not faults else None
        return faults, info


def settle(lines, label):
    """Quiet seconds, then a state taken at rest."""
    lines += ["# settle", "mouse-up 1 1", "key Escape", "key Escape", "seconds 12", "state %s.json" % label]
    return "%s.json" % label


def job_sizes(seeds, quick):
    for size in SIZES:
        for scale in ([1, 3] if quick else [1, 2, 4]):
            name = "size_%s_x%d" % (size, scale)
            s = ["ambient off", "dog 2 2", "steps 30", "screenshot shot.png %d" % scale
                 if scale > 1 else "screenshot shot.png", "right-click 20 20", "state menu.json",
                 "key Escape", "menu 40021", "state panel.json", "key Escape", "party",
                 "seconds 3", "state party.json", "key Escape", "seconds 1"]
            st = settle(s, "rest")
            yield name, "\n".join(s), ["--seed", "5", "--size", size], None, \
                ["menu.json", "panel.json", "party.json", st], [st]


DATES = ["1970-01-01T00:00", "1970-01-01T23:59:59", "2000-02-29T12:00", "2024-02-29T23:59:59",
         "2025-12-31T23:59:59", "2026-03-29T02:30", "2026-10-25T02:30", "2038-01-19T03:14:07",
         "2038-01-19T03:14:08", "2099-12-31T23:59", "2100-03-01T00:00", "2400-02-29T12:00",
         "9999-12-31T23:00"]


def growth_settings(breed, age, day, begin_days_ago_tm, last_tm):
    def tm(t):
        return "BYTES " + " ".join(v.to_bytes(4, "little", signed=True).hex() for v in t)
    return ("[Software\\Telmuri Interactive\\Tovik\\1.0]\n"
            "DoggyType = DWORD %d\nDoggyAge = DWORD %d\nDay = DWORD %d\nBackground = DWORD 1\n"
            "BeginTime = %s\nLastTime = %s\n" % (breed, age, day, tm(begin_days_ago_tm),
                                                  tm(last_tm)))


def tm_of(y, mo, d, h=12, mi=0, s=0):
    import datetime
    t = datetime.datetime(y, mo, d, h, mi, s)
    yday = t.timetuple().tm_yday - 1
    wday = (t.weekday() + 1) % 7
    return [s, mi, h, d, mo - 1, y - 1900, wday, yday, 0]


def job_dates(seeds, quick):
    for now in DATES:
        for seed in seeds[:2 if quick else 4]:
            name = "date_%s_s%d" % (now.replace(":", ""), seed)
            s = ["dog 1 1", "seconds 2", "state a.json", "advance-clock 86399", "seconds 2",
                 "advance-clock 1", "seconds 1", "state b.json", "advance-clock -172800",
                 "seconds 1", "advance-clock 3153600000", "seconds 1", "state c.json"]
            for t in range(9):
                s += ["command %d" % t, "seconds 4", "praise"]
            st = settle(s, "rest")
            yield name, "\n".join(s), ["--seed", str(seed), "--now", now], None, \
                ["a.json", "b.json", "c.json", st], [st]
    # Growth over days: a teen or puppy with five days whose age began long ago (or in the
    # future, or on 29 February) grows at start; an adult graduates.
    cases = []
    for breed in (1, 2, 3):
        for age in (1, 2, 3):
            cases.append((breed, age, "2024-03-05T09:00", tm_of(2024, 2, 29), tm_of(2024, 3, 4)))
    cases += [(1, 1, "2027-01-01T00:00", tm_of(2026, 12, 27, 23, 59, 59), tm_of(2026, 12, 31)),
              (2, 2, "2026-06-01T00:00", tm_of(2030, 1, 1), tm_of(2030, 1, 2)),  # clock behind
              (3, 1, "2026-06-01T00:00", tm_of(1971, 1, 1), tm_of(1971, 1, 1)),
              (1, 2, "2026-06-01T00:00", [99, 99, 99, 99, 99, 99, 99, 999, 9], tm_of(2026, 5, 1))]
    grows = [True] * 10 + [False, True, None]
    for i, (breed, age, now, begin, last) in enumerate(cases):
        ini = growth_settings(breed, age, 5, begin, last)
        s = ["seconds 1", "state start.json", "seconds 30", "state party.json", "key Escape",
             "seconds 2"]
        st = settle(s, "rest")

        def check(info, faults, breed=breed, age=age, grow=grows[i]):
            start = info["states"][0]
            if grow is None:
                return
            want = min(3, age + 1) if grow else age
            if start["age"] != want or start["breed"] != breed:
                faults.append("growth: breed %d age %d at start, expected breed %d age %d" % (
                    start["breed"], start["age"], breed, want))
            if grow and age == 3 and start["growth"]["certificate"][breed - 1] != 2:
                faults.append("growth: the adult did not graduate")
        yield "growth_%d_b%da%d" % (i, breed, age), "\n".join(s), \
            ["--seed", str(3 + i), "--now", now], ini, ["start.json", "party.json", st], [st], \
            check


def job_dogs(seeds, quick):
    for breed in (1, 2, 3):
        for age in (1, 2, 3):
            for scene in (1, 2, 3):
                for seed in seeds[:3 if quick else 10]:
                    s = ["scene %d" % scene, "dog %d %d" % (breed, age)]
                    states = []
                    for k in range(6):
                        s += ["seconds %d" % (20 if quick else 60), "state t%d.json" % k]
                        states.append("t%d.json" % k)
                    s += ["place dog 0 3 0", "seconds 4", "state drop.json",
                          "place toy 0 5 0.5 1", "seconds 5", "state toy.json",
                          "command 7", "seconds 10", "command 0", "seconds 10"]
                    st = settle(s, "rest")
                    yield "dog_b%da%d_sc%d_s%d" % (breed, age, scene, seed), "\n".join(s), \
                        ["--seed", str(seed), "--size", random.Random(seed).choice(SIZES)], \
                        None, states + ["drop.json", "toy.json", st], [st]


def storm_script(rng, w, h, n):
    s = ["ambient %s" % rng.choice(["on", "off"]), "scene %d" % rng.randint(1, 3),
         "dog %d %d" % (rng.randint(1, 3), rng.randint(1, 3))]
    def pt():
        return rng.randint(-60, w + 60), rng.randint(-30, h + 60)
    for _ in range(n):
        r = rng.random()
        if r < 0.22:  # a drag or a throw
            x, y = pt() if rng.random() < 0.3 else (rng.randint(0, w), rng.randint(0, h))
            s.append("mouse-down %d %d" % (x, y))
            for _k in range(rng.randint(0, 6)):
                dx, dy = rng.randint(-200, 200), rng.randint(-200, 200)
                x, y = x + dx, y + dy
                s.append("mouse-move %d %d" % (x, y))
                s.append("steps %d" % rng.randint(0, 3))
            s.append("mouse-up %d %d" % pt() if rng.random() < 0.3 else "mouse-up %d %d" % (x, y))
        elif r < 0.32:
            s.append("key %s" % rng.choice(KEYS))
        elif r < 0.36:  # the developer gate, then a developer key
            s += ["key-down Left Alt", "key-down F10", "key F5", "key-up F10", "key-up Left Alt",
                  "key %s" % rng.choice("123456789BCDJLQYWGEIPS") if rng.random() < 0.9
                  else "key F%d" % rng.choice([3, 4, 6]), "key F5"]
        elif r < 0.42:
            s.append("right-click %d %d" % pt())
            s.append(rng.choice(["key Down", "key Return", "key Escape", "mouse-down %d %d" % pt()]))
            if s[-1].startswith("mouse-down"):
                s.append("mouse-up %d %d" % pt())
        elif r < 0.50:
            s.append("menu %d" % rng.choice(MENUS))
        elif r < 0.56:
            s.append("answer %s" % rng.choice(["ok", "cancel", "yes", "no"]))
        elif r < 0.58:
            s.append("type %s" % rng.choice(["Rex", "Ω≈ç√", "x" * 200, "a b", "\\\"", "Zoë"]))
        elif r < 0.64:
            s.append("stimulus %s" % rng.choice(STIMULI) + (
                "" if rng.random() < 0.5 else " %.2f %.2f %.2f" % (
                    rng.uniform(-30, 30), rng.uniform(-5, 40), rng.uniform(-30, 30))))
        elif r < 0.72:
            s.append("command %d" % rng.randint(-1, 9))
            if rng.random() < 0.5:
                s += ["seconds %.2f" % rng.uniform(0.5, 4), "praise"]
        elif r < 0.74:
            s.append("heel %d %d" % (rng.randint(0, w), rng.randint(0, h)))
        elif r < 0.76:
            s.append(rng.choice(["party", "gadget bone", "gadget flashlight",
                                 "scene %d" % rng.randint(1, 3),
                                 "dog %d %d" % (rng.randint(0, 3), rng.randint(1, 3)),
                                 "new-dog %d" % rng.randint(1, 3), "camera auto",
                                 "camera %.1f %.1f %.1f 0 0.3 0 %.1f" % (
                                     rng.uniform(-5, 5), rng.uniform(0.1, 3), rng.uniform(-5, 5),
                                     rng.uniform(5, 200)),
                                 "advance-clock %d" % rng.randint(-10 ** 6, 10 ** 7)]))
        elif r < 0.78:
            s.append("place %s %.2f %.2f %.2f" % (
                rng.choice(["dog", "toy 0"]), rng.uniform(-300, 300), rng.uniform(-10, 300),
                rng.uniform(-300, 300)))
        else:
            s.append(rng.choice(["steps %d" % rng.randint(1, 48),
                                 "seconds %.2f" % rng.uniform(0.1, 6)]))
        if rng.random() < 0.04:
            s.append("state mid%d.json" % len(s))
    return s


def job_storms(seeds, quick):
    for seed in seeds:
        rng = random.Random(seed * 7919)
        size = rng.choice(SIZES[:10])
        w, h = (max(640, int(v)) for v in size.split("x"))
        s = storm_script(rng, w, h, 150 if quick else 400)
        mids = [l.split()[1] for l in s if l.startswith("state ")]
        # Close what is open, wait for anything thrown or placed far to be brought back.
        s += ["mouse-up 5 5", "key Escape", "key Escape", "key Escape", "seconds 3",
              "state closed.json", "seconds 20"]
        st = settle(s, "rest")
        yield "storm_s%d" % seed, "\n".join(s), ["--seed", str(seed), "--size", size], None, \
            mids + ["closed.json", st], [st]


def run_replays(runner, seeds, quick):
    """Input-only storms recorded, then replayed: both runs must end in the same state."""
    found = {}
    for seed in seeds[:10 if quick else 40]:
        rng = random.Random(seed * 104729)
        size = rng.choice(SIZES[:10])
        w, h = (max(640, int(v)) for v in size.split("x"))
        lines = [l for l in storm_script(rng, w, h, 120 if quick else 300)
                 if l.split()[0] in ("mouse-down", "mouse-up", "mouse-move", "key", "key-down",
                                     "key-up", "right-click", "steps", "seconds")]
        lines = [l for l in lines if not l.startswith("state ")]
        work = os.path.join(runner.out, "work", "replay_s%d" % seed)
        shutil.rmtree(work, ignore_errors=True)
        os.makedirs(os.path.join(work, "run"), exist_ok=True)
        with open(os.path.join(work, "script.txt"), "w") as f:
            f.write("\n".join(lines) + "\n")
        env = dict(os.environ, XDG_RUNTIME_DIR=os.path.join(work, "run"),
                   XDG_CONFIG_HOME=os.path.join(work, "xdg"))
        base = [runner.tovik, "--headless", "--data", runner.data, "--log-stderr"]
        a = subprocess.run(base + ["--script", "script.txt", "--seed", str(seed), "--size", size,
                                   "--now", "2026-05-05T12:00", "--record", "rec.txt",
                                   "--state", "a.json"],
                           cwd=work, env=env, capture_output=True, text=True, timeout=runner.timeout)
        b = subprocess.run(base + ["--replay", "rec.txt", "--state", "b.json"], cwd=work, env=env,
                           capture_output=True, text=True, timeout=runner.timeout)
        faults = []
        if a.returncode or b.returncode:
            faults.append("exit codes %d / %d: %s %s" % (a.returncode, b.returncode,
                                                         a.stderr[-200:], b.stderr[-200:]))
        elif not all(os.path.exists(os.path.join(work, n)) for n in ("a.json", "b.json")):
            faults.append("--state was not written by both runs")
        else:
            sa, sb = (json.load(open(os.path.join(work, n))) for n in ("a.json", "b.json"))
            for st in (sa, sb):
                st["settings"].pop("WindowPlacement", None)
            if sa != sb:
                diff = [k for k in sa if sa[k] != sb.get(k)]
                faults.append("the replay ends elsewhere: %s differ" % ", ".join(diff[:6]))
        if faults:
            keep = os.path.join(runner.out, "faults", "replay_s%d" % seed)
            shutil.rmtree(keep, ignore_errors=True)
            shutil.copytree(work, keep, ignore=shutil.ignore_patterns("run"))
            found["replay_s%d" % seed] = faults
            print("FAULT replay_s%d: %s" % (seed, faults[0]), flush=True)
        shutil.rmtree(work, ignore_errors=True)
    return found


def run_throws(runner, seeds, quick):
    """The dog (and then the ball) picked up where it shows and thrown hard in a random
    direction, up, down or out of the window: at rest after it the dog must be back on its
    feet on the floor."""
    found = {}
    jobs = []
    for seed in seeds[:8 if quick else 40]:
        rng = random.Random(seed * 31337)
        breed, age, scene = rng.randint(1, 3), rng.randint(1, 3), rng.randint(1, 3)
        size = rng.choice(SIZES)
        w, h = (max(640, int(v)) for v in size.split("x"))
        head = ["ambient off", "scene %d" % scene, "dog %d %d" % (breed, age),
                "camera 0 1.2 5 0 0.3 0 %d" % rng.choice([20, 35, 50]), "place dog 0 0.3 0",
                "steps %d" % rng.randint(24, 60)]
        jobs.append((seed, size, head, rng))

    for seed, size, head, rng in jobs:
        name = "throw_s%d" % seed
        opts = ["--seed", str(seed), "--size", size]
        work_state = runner.look(name + "_look", head, opts)
        if work_state is None:
            found[name] = ["the look before the throw failed"]
            continue
        # A part's bounds hold its shadow and outline too: the middle of some of them is
        # floor, so the parts are tried in turn until a press picks the dog up.
        parts = [p for p in work_state["dog"]["parts"] if not p["hidden"] and
                 p["bounds"][2] > p["bounds"][0]]
        parts.sort(key=lambda p: -max(p["radii"]))
        w, h = (max(640, int(v)) for v in size.split("x"))
        throw = []
        for _k in range(rng.randint(1, 4)):
            tx, ty = rng.randint(-400, w + 400), rng.randint(-400, h + 400)
            throw += ["mouse-move %d %d" % (tx, ty), "steps %d" % rng.randint(0, 1)]
        throw += ["mouse-up %d %d" % (tx, ty), "camera auto", "seconds 25"]
        result = ["no press on the dog's parts picked it up"]
        for part in parts[:8]:
            bx = part["bounds"]
            x, y = (bx[0] + bx[2]) // 2, (bx[1] + bx[3]) // 2
            s = head + ["mouse-move %d %d" % (x, y), "mouse-down %d %d" % (x, y), "steps 3",
                        "state held.json"] + throw
            st = settle(s, "rest")
            held = []

            def check(info, faults, held=held):
                held.append(bool(info["states"][0].get("held")))
            faults, _info = runner.run(name, "\n".join(s), opts, None, ["held.json", st], [st],
                                       checks=check, allow_held=("held.json",))
            if held and not held[0] and not faults:
                continue
            result = faults
            break
        if result:
            found[name] = result
            print("FAULT %s: %s" % (name, "; ".join(result[:3])), flush=True)
    return found


SETTINGS_CASES = {
    "zero": "DogTime = DWORD 0\nDoggyType = DWORD 0\nDoggyAge = DWORD 0\nBackground = DWORD 0\n",
    "huge": "DogTime = DWORD 4294967295\nDoggyType = DWORD 4294967295\nDay = DWORD 4294967295\n"
            "Volume = DWORD 4294967295\nScale = DWORD 4294967295\nPlayfulness = DWORD 4294967295\n",
    "limits": "DoggyType = DWORD 3\nDoggyAge = DWORD 3\nBackground = DWORD 3\nDay = DWORD 5\n"
              "Volume = DWORD 0\nScale = DWORD 3\nGadget = DWORD 0\nSound = DWORD 0\n",
    "placement_off": "WindowPlacement = BYTES 00f0ffff 00f0ffff 10f0ffff 10f0ffff\n",
    "placement_tiny": "WindowPlacement = BYTES 64000000 64000000 65000000 65000000\n",
    "placement_inverted": "WindowPlacement = BYTES 00040000 00030000 00000000 00000000\n",
    "placement_huge": "WindowPlacement = BYTES 00000000 00000000 ffffff7f ffffff7f\n",
    "names": "DoggyName1 = STRING \"\"\nDoggyName2 = STRING \"\\x01\\x7f\\t\\n\"\n"
             "DoggyName3 = STRING \"" + "\u00e9" * 63 + "\"\nDoggyTag1 = STRING \"\"\n"
             "DoggyTag2 = STRING \"\u2603\u2603\"\nUser1 = STRING \"\\\"\\\\\"\nDog1 = STRING \"%s%n%x\"\n"
             "PhotoTitle1 = STRING \"../../etc\"\nPhotoPath = STRING \"/nonexistent/\"\n",
    "dates_odd": "BeginTime = BYTES " + " ".join(["ffffffff"] * 9) + "\nLastTime = BYTES " +
                 " ".join(["7fffffff"] * 9) + "\n",
    "dates_zero": "BeginTime = BYTES " + " ".join(["00000000"] * 9) + "\nLastTime = BYTES " +
                  " ".join(["00000000"] * 9) + "\nDay = DWORD 5\nDoggyType = DWORD 2\n"
                  "DoggyAge = DWORD 2\n",
    "certs": "DoggyType = DWORD 1\nDoggyAge = DWORD 3\nDay = DWORD 5\nUser1 = STRING \"Ann\"\n"
             "Dog1 = STRING \"Rex\"\nCertificate1 = DWORD 7\n",
    "dup_case": "doggytype = DWORD 2\nDOGGYTYPE = DWORD 3\nDoggyType = DWORD 1\n",
}


def job_settings(seeds, quick):
    head = "[Software\\Telmuri Interactive\\Tovik\\1.0]\n"
    for key, body in SETTINGS_CASES.items():
        for size in (["640x480"] if quick else ["640x480", "1920x1080"]):
            s = ["seconds 2", "state start.json", "menu 40002", "key Escape", "menu 40023",
                 "key Escape", "menu 40024", "key Escape", "answer cancel", "menu 40011",
                 "answer cancel", "key Tab", "seconds 2", "photo shot.bmp", "answer ok"]
            st = settle(s, "rest")
            yield "settings_%s_%s" % (key, size), "\n".join(s), \
                ["--seed", "9", "--size", size, "--now", "2026-06-01T10:00"], head + body, \
                ["start.json", st], [st]


def rss_kb(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        return None
    return None


def run_long(runner, seconds, seed):
    """A long run; answers the faults and the RSS samples (kB) over the run."""
    work = os.path.join(runner.out, "work", "long_s%d" % seed)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(os.path.join(work, "run"), exist_ok=True)
    s = ["scene 3", "dog 3 3"]
    for k in range(seconds // 300):
        s += ["seconds 300", "state t%d.json" % k, "scene %d" % (k % 3 + 1)]
    with open(os.path.join(work, "script.txt"), "w") as f:
        f.write("\n".join(s) + "\n")
    cmd = [runner.tovik, "--headless", "--script", "script.txt", "--data", runner.data,
           "--seed", str(seed), "--log-stderr"]
    env = dict(os.environ, XDG_RUNTIME_DIR=os.path.join(work, "run"))
    p = subprocess.Popen(cmd, cwd=work, env=env, stderr=subprocess.PIPE, text=True)
    samples = []
    while p.poll() is None:
        r = rss_kb(p.pid)
        if r:
            samples.append(r)
        time.sleep(0.2)
    log = p.stderr.read()
    faults = [] if p.returncode == 0 else ["exit code %d" % p.returncode]
    for k in range(seconds // 300):
        try:
            with open(os.path.join(work, "t%d.json" % k)) as f:
                check_state(json.load(f), faults)
        except (OSError, ValueError) as e:
            faults.append("state t%d: %s" % (k, e))
    for line in log.splitlines():
        if any(re.search(f, line) for f in FAULT_LOG):
            faults.append("log: " + line)
    return faults, samples


JOBS = {"sizes": job_sizes, "dates": job_dates, "dogs": job_dogs, "storms": job_storms,
        "settings": job_settings}


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    ap.add_argument("--tovik", default=os.path.join(ROOT, "build", "tovik"))
    ap.add_argument("--data", default=os.path.join(ROOT, "build", "data"))
    ap.add_argument("--out", default="/tmp/tovik-sweep")
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--timeout", type=int, default=300)
    ap.add_argument("--quick", action="store_true", help="fewer seeds and shorter runs")
    ap.add_argument("--only", default="sizes,dates,dogs,storms,settings,throws,replay,long")
    ap.add_argument("--seeds", default="1-40", help="seed range, e.g. 1-40 or 1-40,4000000000")
    ap.add_argument("--long-seconds", type=int, default=1800)
    args = ap.parse_args()
    seeds = []
    for part in args.seeds.split(","):
        a, _, b = part.partition("-")
        seeds += list(range(int(a), int(b or a) + 1))
    runner = Runner(args)
    kinds = args.only.split(",")
    todo = [j for k in kinds if k in JOBS for j in JOBS[k](seeds, args.quick)]
    print("%d runs" % len(todo), flush=True)
    found, logs, count, checked, early = {}, {}, 0, 0, 0
    with cf.ThreadPoolExecutor(args.jobs) as pool:
        futs = {pool.submit(runner.run, *job[:6], checks=job[6] if len(job) > 6 else None):
                job[0] for job in todo}
        for fut in cf.as_completed(futs):
            name = futs[fut]
            faults, info = fut.result()
            count += 1
            checked += info.get("checked", 0)
            early += info.get("ended_early", False)
            for line in info.get("log", []):
                logs.setdefault(re.sub(r"\d+", "N", line), []).append(name)
            if faults:
                found[name] = faults
                print("FAULT %s: %s" % (name, "; ".join(faults[:3])), flush=True)
    if "throws" in kinds:
        throws = run_throws(runner, seeds, args.quick)
        count += 8 if args.quick else 40
        found.update(throws)
    if "replay" in kinds:
        replays = run_replays(runner, seeds, args.quick)
        count += 10 if args.quick else 40
        found.update(replays)
    if "long" in kinds:
        faults, samples = run_long(runner, args.long_seconds, seeds[0])
        count += 1
        if samples:
            n = len(samples)
            early = samples[n // 10: n // 5 + 1] or samples
            late = samples[-(n // 10 + 1):]
            print("long run %d s: RSS kB first %d, early %d, last %d, max %d (%d samples)" % (
                args.long_seconds, samples[0], max(early), max(late), max(samples), n))
            if max(late) > max(early) * 1.2 + 4096:
                faults.append("RSS grows: %d kB early, %d kB late" % (max(early), max(late)))
        if faults:
            found["long"] = faults
            print("FAULT long: " + "; ".join(faults[:3]))
    print("\n%d runs, %d states checked, %d runs closed early by their input, %d runs with faults"
          % (count, checked, early, len(found)))
    if logs:
        print("log lines beyond the usual (pattern: runs):")
        for pat, names in sorted(logs.items(), key=lambda kv: -len(kv[1])):
            print("  %4d  %s   e.g. %s" % (len(names), pat[:140], names[0]))
    for name, faults in sorted(found.items()):
        print("%s:\n  %s" % (name, "\n  ".join(faults[:8])))
    print("kept under %s/faults/" % args.out)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
