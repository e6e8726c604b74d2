#!/usr/bin/env python3
"""Contact sheets of the dogs walking, trotting, turning, sitting and lying, from the side and
the front, through the headless runner with a fixed camera.

make_sheets.py BUILD_DIR OUT_DIR [--dogs 13,21,...] [--activities sit,lie,sleep]

Each activity runs twice with the same seed and the same commands: the first run dumps the
state at every frame, the second puts the camera beside (or before) the chest as the first run
found it and takes the screenshots, so the dog stays in frame however far it walks. One sheet
per dog and view: a row per activity, a column per moment.
"""
import argparse
import json
import os
import subprocess
import tempfile

# name, stimulus line, steps before the first frame, steps between frames
ACTIVITIES = [
    ("walk", "stimulus TrainCome 8 0 0", 12, 4),
    ("trot", "stimulus CatsHead 8 0 0", 12, 3),
    ("turn", "stimulus TrainCome -8 0 0", 0, 6),
    ("sit", "stimulus TrainSit 0 2 10", 0, 10),
    ("lie", "stimulus TrainLie 0 2 10", 0, 12),
    ("sleep", "stimulus Sleep 0 2 10", 48, 12),
]
FRAMES = 8


def script(breed, age, stim, first, every, frame_line):
    lines = [f"dog {breed} {age}", "place dog 0 1 0", "steps 48", "camera 0 1 10 0 0.5 0 100", stim,
             f"steps {first}"]
    # A camera line shows from the next step on.
    for i in range(FRAMES):
        lines.append(frame_line(i))
        lines.append(f"steps {every}")
    return "\n".join(lines) + "\n"


def run(build, work, text):
    path = os.path.join(work, "s.txt")
    with open(path, "w") as f:
        f.write(text)
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", XDG_RUNTIME_DIR=os.path.join(work, "run"))
    env.pop("DISPLAY", None)
    subprocess.run([os.path.join(build, "tovik"), "--headless", "--script", path, "--seed", "11", "--size",
                    "320x240", "--data", os.path.join(build, "data")], cwd=work, env=env,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)


def chest(work, i):
    with open(os.path.join(work, f"f{i}.json")) as f:
        state = json.load(f)
    for p in state["dog"]["parts"]:
        if p["name"] == "Chest":
            return p["position"]
    raise RuntimeError("no chest")


def sheet(build, work, out, breed, age, view, activities):
    frames = []
    for name, stim, first, every in activities:
        # Both runs issue a camera line at every frame, so they draw the same random numbers.
        run(build, work, script(breed, age, stim, first, every,
                                lambda i: f"state f{i}.json\ncamera 0 1 10 0 0.5 0 100\nsteps 1"))
        at = [chest(work, i) for i in range(FRAMES)]

        def shot(i, name=name):
            x, y, z = at[i]
            eye = f"{x} {y * 0.9} {z + 4.5}" if view == "side" else f"{x + 4.5} {y * 0.9} {z + 0.3}"
            return f"state f{i}.json\ncamera {eye} {x} {y * 0.6} {z} 85\nsteps 1\nscreenshot {name}_{i}.png"

        run(build, work, script(breed, age, stim, first, every, shot))
        frames += [os.path.join(work, f"{name}_{i}.png") for i in range(FRAMES)]
    subprocess.run(["montage", *frames, "-tile", f"{FRAMES}x{len(activities)}", "-geometry", "200x150+1+1",
                    os.path.join(out, f"dog_{breed}{age}_{view}.png")], check=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("out")
    ap.add_argument("--dogs", default="11,12,13,21,22,23,31,32,33", help="breed and age digits")
    ap.add_argument("--activities", default=",".join(a[0] for a in ACTIVITIES),
                    help="rows of the sheet, e.g. sit,lie,sleep")
    args = ap.parse_args()
    wanted = args.activities.split(",")
    activities = [a for a in ACTIVITIES if a[0] in wanted]
    os.makedirs(args.out, exist_ok=True)
    build = os.path.abspath(args.build)
    with tempfile.TemporaryDirectory() as work:
        os.mkdir(os.path.join(work, "run"), 0o700)
        for dog in args.dogs.split(","):
            for view in ("side", "front"):
                sheet(build, work, os.path.abspath(args.out), int(dog[0]), int(dog[1]), view, activities)


if __name__ == "__main__":
    main()
