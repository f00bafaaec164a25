#!/usr/bin/env python3
"""Reads the walls of a plan drawn by ezdxf as the program should, and checks that the program
reads them so: the walls of A-WALL (LINEs, an open LWPOLYLINE, a block inserted twice) give
the same check of six sensors as the same walls typed in WKT in metres, ezdxf expanding the blocks; the one
outside the room is left out with a note; and the screen of A-WALL-CURVED, a half circle, is
written back on PARTITIONS as chords whose corners lie on the arc, in millimetres.

Usage: dxf_walls_check.py PROGRAM PLAN   (PLAN: tests/data/plans/walls_r2018.dxf)
"""

import io
import math
import subprocess
import sys

import ezdxf


def lines_of(plan, layer):
    """The lines of the walls on `layer`, each a list of (x, y) in millimetres, in file order."""
    lines = []
    for e in plan.modelspace():
        entities = list(e.virtual_entities()) if e.dxftype() == "INSERT" else [e]
        if e.dxf.layer != layer:
            continue
        for v in entities:
            if v.dxftype() == "LINE":
                lines.append([v.dxf.start, v.dxf.end])
            elif v.dxftype() == "LWPOLYLINE":
                lines.append(list(v.vertices()))
    # Quarter turns in ezdxf leave traces of rounding on whole millimetres.
    return [[(round(p[0], 6), round(p[1], 6)) for p in line] for line in lines]


def run(args, given=""):
    return subprocess.run(args, input=given, capture_output=True, text=True)


# Six sensors that the check judges, the walls hiding some of the hall from each.
SENSORS = "x,y\n2,2\n6,2\n10,2\n2,6\n6,6\n10,6\n"


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    program, plan_path = sys.argv[1], sys.argv[2]
    plan = ezdxf.readfile(plan_path)
    problems = []

    walls = lines_of(plan, "A-WALL")
    inside = [line for line in walls
              if all(0 <= x <= 12000 and 0 <= y <= 8000 for x, y in line)]
    typed = "MULTILINESTRING(" + ", ".join(
        "(" + ", ".join(f"{x / 1000!r} {y / 1000!r}" for x, y in line) + ")"
        for line in inside) + ")"
    common = ["3", "--room", "@" + plan_path, "--sensors", "-", "--format", "json"]
    drawn = run([program] + common + ["--walls", "@" + plan_path, "--walls-layer", "A-WALL"],
                SENSORS)
    by_hand = run([program] + common + ["--walls", typed], SENSORS)
    if drawn.returncode != 0 or by_hand.returncode != 0:
        problems.append(f"exit {drawn.returncode} and {by_hand.returncode}: "
                        f"{drawn.stderr}{by_hand.stderr}")
    elif drawn.stdout != by_hand.stdout:
        problems.append(f"the walls drawn answer\n{drawn.stdout}\nthe walls typed {typed}\n"
                        f"{by_hand.stdout}")
    left_out = len(walls) - len(inside)
    note = (f"sensor-grid: of the drawing's {len(walls)} walls, {left_out} "
            f"{'lies' if left_out == 1 else 'lie'} outside the room and "
            f"{'is' if left_out == 1 else 'are'} left out\n")
    if left_out != 1 or drawn.stderr != note:
        problems.append(f"{left_out} walls outside, and standard error said {drawn.stderr!r}")

    curved = run([program, "20", "--room", "@" + plan_path, "--walls", "@" + plan_path,
                  "--walls-layer", "A-WALL-CURVED", "--pattern", "hex", "--format", "dxf"])
    if curved.returncode != 0:
        problems.append(f"exit {curved.returncode}: {curved.stderr}")
    else:
        drawing = ezdxf.read(io.StringIO(curved.stdout))
        if drawing.audit().errors:
            problems.append("the drawing written back has audit errors")
        chords = drawing.modelspace().query("LINE[layer=='PARTITIONS']")
        corners = [p for c in chords for p in (c.dxf.start, c.dxf.end)]
        if len(chords) < 8:
            problems.append(f"the half circle is followed by {len(chords)} chords")
        for p in corners:
            # On the arc but for the tenth of a millimetre the drawing is written to.
            off = abs(math.hypot(p.x - 9000, p.y - 6000) - 1000)
            if off > 0.1 or p.y > 6000.001:
                problems.append(f"a corner of the screen at {p} lies {off} mm off its arc")
        ends = {(round(p.x, 3), round(p.y, 3)) for p in corners}
        if not {(8000, 6000), (10000, 6000), (9000, 5000)} <= ends:
            problems.append(f"the screen's ends and middle are not among {sorted(ends)}")

    for problem in problems:
        print(f"{plan_path}: {problem}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
