#!/usr/bin/env python3
"""Reads back, with ezdxf, the drawing that the program writes over an architect's DXF plan: its
audit finds no error, its $INSUNITS is the plan's, every sensor is an INSERT of the block SENSOR
that stands inside the outline of a room of the plan (a closed LWPOLYLINE on the rooms' layer,
its arcs followed to within half a millimetre), and its attributes name that room and number
the room's sensors from 1.

Usage: dxf_plan_check.py PROGRAM PLAN [RANGE [LAYER]]   (RANGE in metres, 3 when not given;
       LAYER the layer of the rooms, ROOMS when not given)
"""

import collections
import io
import subprocess
import sys

import ezdxf
from ezdxf import path
from ezdxf.math import Vec2, is_point_in_polygon_2d


def rooms_of(plan, layer):
    """The outlines of the plan's rooms, each with the words of the texts inside it."""
    outlines = [[Vec2(p) for p in path.make_path(e).flattening(0.0005)]
                for e in plan.modelspace().query(f"LWPOLYLINE[layer=='{layer}']") if e.closed]
    words = [(Vec2(e.dxf.insert), e.plain_text() if e.dxftype() == "MTEXT" else e.dxf.text)
             for e in plan.modelspace().query("TEXT MTEXT")]
    # A name's paragraphs, as the program joins them: one space between words.
    return [(outline, {" ".join(w.split()) for at, w in words
                       if is_point_in_polygon_2d(at, outline) >= 0})
            for outline in outlines]


def area(outline):
    return abs(sum(a.x * b.y - b.x * a.y for a, b in zip(outline, outline[1:] + outline[:1]))) / 2


def sensor_problems(drawing, rooms):
    problems = []
    numbers = collections.defaultdict(list)
    inserts = drawing.modelspace().query("INSERT")
    for insert in inserts:
        at = Vec2(insert.dxf.insert)
        tags = {a.dxf.tag: a.dxf.text for a in insert.attribs}
        if insert.dxf.name != "SENSOR" or insert.dxf.layer != "SENSORS":
            problems.append(f"an INSERT of {insert.dxf.name} on {insert.dxf.layer}")
        if set(tags) != {"ROOM", "NUMBER"}:
            problems.append(f"the sensor at {at} has the attributes {sorted(tags)}")
            continue
        holding = [r for r in rooms if is_point_in_polygon_2d(at, r[0]) >= 0]
        if not holding:
            problems.append(f"the sensor at {at} stands in no room of the plan")
            continue
        # The innermost room that holds it, for rooms drawn inside others.
        outline, names = min(holding, key=lambda r: area(r[0]))
        if not tags["ROOM"] or (names and tags["ROOM"] not in names):
            problems.append(f"the sensor at {at} is of room {tags['ROOM']!r}, not {sorted(names)}")
        numbers[tags["ROOM"]].append(int(tags["NUMBER"]))
    for room, seen in numbers.items():
        if sorted(seen) != list(range(1, len(seen) + 1)):
            problems.append(f"the sensors of {room!r} are numbered {sorted(seen)}")
    if not inserts:
        problems.append("no sensors")
    return problems


def main():
    if len(sys.argv) not in (3, 4, 5):
        print(__doc__, file=sys.stderr)
        return 2
    program, plan_path = sys.argv[1], sys.argv[2]
    reach = sys.argv[3] if len(sys.argv) > 3 else "3"
    layer = sys.argv[4] if len(sys.argv) > 4 else "ROOMS"
    written = subprocess.run(
        [program, reach, "--rooms", plan_path, "--layer", layer, "--format", "dxf"],
        capture_output=True, text=True, check=True).stdout
    drawing = ezdxf.read(io.StringIO(written))
    plan = ezdxf.readfile(plan_path)
    auditor = drawing.audit()
    problems = [f"{len(auditor.errors)} audit errors"] if auditor.errors else []
    units = plan.header.get("$INSUNITS", 0)
    if drawing.header.get("$INSUNITS") != units:
        problems.append(f"$INSUNITS {drawing.header.get('$INSUNITS')}, not the plan's {units}")
    rooms = rooms_of(plan, layer)
    if not rooms:
        problems.append(f"the plan has no closed LWPOLYLINE on the layer {layer}")
    problems += sensor_problems(drawing, rooms)
    for problem in problems:
        print(f"{plan_path}: {problem}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
