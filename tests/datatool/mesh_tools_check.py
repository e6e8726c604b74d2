#!/usr/bin/env python3
"""Our DXF reader and VRML writer against real tools: drawings made by ezdxf read to the same
faces, our own drawing reads the same in ezdxf, and every exported scene opens in Coin3D with
each sphere where its part stands.

usage: mesh_tools_check.py TOVIK_DATA DATA_DIR SCRATCH_DIR
Exits 77 (skipped) when ezdxf or pivy is not installed."""
import json
import math
import os
import subprocess
import sys

try:
    import ezdxf
    from pivy import coin
except ImportError as missing:
    print("skipped:", missing)
    sys.exit(77)

TOOL, DATA, SCRATCH = sys.argv[1:4]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def mesh_json(path):
    run = subprocess.run([TOOL, "mesh", path], capture_output=True, text=True)
    check(run.returncode == 0, f"mesh {path}: exit {run.returncode}: {run.stderr.strip()}")
    return json.loads(run.stdout) if run.returncode == 0 else None


def drawing_faces(mesh):
    """The faces as corner triples in drawing units (the normalising undone)."""
    low, high = mesh["bounds"]["min"], mesh["bounds"]["max"]
    centre = [(a + b) / 2 for a, b in zip(low, high)]
    half = [(b - a) / 2 or 1.0 for a, b in zip(low, high)]
    vs = [[c + h * v for v, c, h in zip(vert, centre, half)] for vert in mesh["vertices"]]
    return [[vs[i] for i in face] for face in mesh["faces"]]


def close(a, b, tol=1e-4):
    return all(abs(x - y) <= tol * max(1.0, abs(x)) for x, y in zip(a, b))


def same_faces(got, want, what):
    check(len(got) == len(want), f"{what}: {len(got)} faces read, {len(want)} written")
    for g, w in zip(got, want):
        if not all(close(p, q) for p, q in zip(g, w)):
            check(False, f"{what}: face {g} differs from {w}")
            return


def triangles(p0, p1, p2, p3):
    """What a 3DFACE gives: (P0, P1, P2), then (P0, P2, P3) unless P3 repeats a corner."""
    out = [[p0, p1, p2]]
    if p3 != p2 and p3 != p0:
        out.append([p0, p2, p3])
    return out


# 1. A drawing made by ezdxf: a box from x -2..6 in quads and triangles, with a line and a
# circle that are not faces, in a file with every section a real writer puts there.
doc = ezdxf.new("R2010")
msp = doc.modelspace()
written = []
box = [(-2, 0, 0), (6, 0, 0), (6, 3, 0), (-2, 3, 0), (-2, 0, 1.5), (6, 0, 1.5), (6, 3, 1.5), (-2, 3, 1.5)]
quads = [(0, 3, 2, 1), (4, 5, 6, 7), (0, 1, 5, 4), (2, 3, 7, 6)]
for q in quads:
    corners = [list(map(float, box[i])) for i in q]
    msp.add_3dface(corners)
    written += triangles(*corners)
for a, b, c in [(1, 2, 6), (1, 6, 5), (0, 4, 7), (0, 7, 3)]:
    corners = [list(map(float, box[i])) for i in (a, b, c)]
    msp.add_3dface(corners)  # ezdxf repeats the third corner as the fourth
    written += triangles(corners[0], corners[1], corners[2], corners[2])
msp.add_line((0, 0, 0), (1, 1, 1))
msp.add_circle((0, 0), 5)
path = os.path.join(SCRATCH, "box.dxf")
doc.saveas(path)
mesh = mesh_json(path)
if mesh:
    same_faces(drawing_faces(mesh), written, "ezdxf box")
    check(mesh["bounds"] == {"min": [-2, 0, 0], "max": [6, 3, 1.5]}, f"bounds {mesh['bounds']}")
    check(all(-1 <= c <= 1 for v in mesh["vertices"] for c in v), "vertices outside the unit cube")

# 2. Our own collar drawing, read by ezdxf and by us, gives the same faces.
collar = os.path.join(DATA, "Creatures", "Collar.dxf")
mesh = mesh_json(collar)
if mesh:
    theirs = []
    for face in ezdxf.readfile(collar).modelspace().query("3DFACE"):
        corners = [list(face.dxf.get(f"vtx{i}")) for i in range(4)]
        theirs += triangles(*corners)
    same_faces(drawing_faces(mesh), theirs, "Collar.dxf")

# 3. Every dog (and the test pup) exported as VRML opens in Coin, with a sphere for every part
# reached from the chest, each centred where its part stands.
def part_positions(model):
    text = os.path.join(SCRATCH, "model.txt")
    subprocess.run([TOOL, "decompile", model, text], check=True, capture_output=True)
    positions = []
    for line in open(text):
        words = line.split()
        if words[:1] == ["Tran"]:
            positions.append([float(w) for w in words[1:4]])
    return positions


def sphere_centres(wrl):
    inp = coin.SoInput()
    if not inp.openFile(wrl):
        return None
    root = coin.SoDB.readAllVRML(inp)
    if root is None:
        return None
    search = coin.SoSearchAction()
    search.setType(coin.SoVRMLSphere.getClassTypeId())
    search.setInterest(coin.SoSearchAction.ALL)
    search.apply(root)
    centres = []
    for i in range(search.getPaths().getLength()):
        matrix = coin.SoGetMatrixAction(coin.SbViewportRegion())
        matrix.apply(search.getPaths()[i])
        m = matrix.getMatrix()
        centres.append([m[3][k] for k in range(3)])
    return centres


models = [os.path.join(DATA, "Creatures", f"{a}{b}.ban") for a in "YMO" for b in ("Rover", "Boxer", "Poodle")]
for model in models:
    wrl = os.path.join(SCRATCH, os.path.basename(model) + ".wrl")
    run = subprocess.run([TOOL, "export-vrml", model, wrl], capture_output=True, text=True)
    check(run.returncode == 0, f"export-vrml {model}: {run.stderr.strip()}")
    if run.returncode != 0:
        continue
    centres = sphere_centres(wrl)
    check(centres is not None, f"{wrl}: Coin does not read it")
    if centres is None:
        continue
    positions = part_positions(model)
    check(len(centres) == len(positions), f"{wrl}: {len(centres)} spheres for {len(positions)} parts")
    for c in centres:
        nearest = min(math.dist(c, p) for p in positions)
        if nearest > 0.01:
            check(False, f"{wrl}: a sphere at {c} stands {nearest:.3f} from every part")
            break

print("checked; failures:", len(failures))
sys.exit(1 if failures else 0)
