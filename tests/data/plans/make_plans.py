#!/usr/bin/env python3
"""Writes the DXF plans the tests read, with ezdxf (Debian's python3-ezdxf), a real CAD library:
drawings of releases R12, R2000 and R2018, in millimetres and metres, with a room bounded by an
arc, a block inserted twice, a column, names in TEXT and MTEXT, and a room closed by LINEs. Next
to each drawing, NAME.rooms lists the rooms it holds as the program should read them: a line a
room, its name, a tab, and the room in WKT in metres (empty for a room bounded by an arc, which
the tests check against its arc instead).

Usage: make_plans.py [FOLDER]   (the folder of this script by default)
"""

import os
import sys

import ezdxf


def lwpolyline(msp, points, layer, bulges=None):
    rows = [(x, y, 0, 0, (bulges or {}).get(i, 0)) for i, (x, y) in enumerate(points)]
    return msp.add_lwpolyline(rows, format="xyseb", close=True, dxfattribs={"layer": layer})


def wkt(rings, scale=1.0):
    def ring(points):
        pts = list(points) + [points[0]]
        return "(" + ", ".join(f"{x * scale:g} {y * scale:g}" for x, y in pts) + ")"
    return "POLYGON(" + ", ".join(ring(r) for r in rings) + ")"


def office_mm(folder):
    """R2000 in millimetres: an office with a column named by TEXT, an L-shaped meeting room
    named by two lines of MTEXT, walls on a layer of their own, a text on no room."""
    doc = ezdxf.new("R2000")
    doc.header["$INSUNITS"] = 4
    msp = doc.modelspace()
    office = [(0, 0), (6000, 0), (6000, 4000), (0, 4000)]
    column = [(2850, 1850), (3150, 1850), (3150, 2150), (2850, 2150)]
    meeting = [(6000, 0), (12000, 0), (12000, 8000), (9000, 8000), (9000, 4000), (6000, 4000)]
    lwpolyline(msp, office, "A-AREA")
    lwpolyline(msp, column, "A-AREA")
    lwpolyline(msp, meeting, "A-AREA")
    msp.add_text("101", dxfattribs={"layer": "A-AREA-IDEN", "height": 250}).set_placement((1000, 1000))
    msp.add_mtext("Meeting\\P{\\fArial|b1;Room}", dxfattribs={"layer": "A-AREA-IDEN", "insert": (10000, 6000)})
    msp.add_text("North", dxfattribs={"layer": "A-ANNO"}).set_placement((-5000, -5000))
    for a, b in [((-100, -100), (12100, -100)), ((12100, -100), (12100, 8100))]:
        msp.add_line(a, b, dxfattribs={"layer": "A-WALL"})
    doc.saveas(os.path.join(folder, "office_mm.dxf"))
    return [("101", wkt([office, column], 0.001)), ("Meeting Room", wkt([meeting], 0.001))]


def bay_blocks_r12(folder):
    """R12 in metres: a block of one room and its name, inserted twice, the second turned a
    quarter and moved; and a room closed by four LINEs."""
    doc = ezdxf.new("R12")
    bay = doc.blocks.new(name="BAY", base_point=(1, 1))
    bay.add_polyline2d([(1, 1), (6, 1), (6, 4), (1, 4)], close=True, dxfattribs={"layer": "0"})
    bay.add_text("Bay", dxfattribs={"layer": "0"}).set_placement((2, 2))
    msp = doc.modelspace()
    msp.add_blockref("BAY", (0, 0), dxfattribs={"layer": "ROOMS"})
    msp.add_blockref("BAY", (20, 0), dxfattribs={"layer": "ROOMS", "rotation": 90})
    store = [(30, 0), (34, 0), (34, 3), (30, 3)]
    for a, b in zip(store, store[1:] + store[:1]):
        msp.add_line(a, b, dxfattribs={"layer": "ROOMS"})
    doc.saveas(os.path.join(folder, "bays_r12.dxf"))
    return [
        ("Bay", wkt([[(0, 0), (5, 0), (5, 3), (0, 3)]])),
        ("Bay", wkt([[(20, 0), (20, 5), (17, 5), (17, 0)]])),
        ("", wkt([store])),
    ]


def round_room_r2018(folder):
    """R2018 in metres: a room whose east wall is a half circle (a bulge), with a round column
    drawn as a CIRCLE."""
    doc = ezdxf.new("R2018")
    doc.header["$INSUNITS"] = 6
    msp = doc.modelspace()
    # From (8, 0) to (8, 6) the wall bulges out east: a half circle about (8, 3) of radius 3.
    lwpolyline(msp, [(0, 0), (8, 0), (8, 6), (0, 6)], "SPACES", bulges={1: 1.0})
    msp.add_circle((4, 3), 0.4, dxfattribs={"layer": "SPACES"})
    msp.add_mtext("Lounge", dxfattribs={"layer": "SPACES", "insert": (2, 5)})
    doc.saveas(os.path.join(folder, "lounge_r2018.dxf"))
    return [("Lounge", "")]


def walls_r2018(folder):
    """R2018 in millimetres: a hall on ROOMS; on A-WALL a partition as a LINE, an L of walls as
    an open LWPOLYLINE, a pier as a block inserted twice (the second turned a quarter), and the
    outer wall drawn outside the hall; on A-WALL-CURVED a screen that follows a half circle."""
    doc = ezdxf.new("R2018")
    doc.header["$INSUNITS"] = 4
    msp = doc.modelspace()
    hall = [(0, 0), (12000, 0), (12000, 8000), (0, 8000)]
    lwpolyline(msp, hall, "ROOMS")
    wall = {"layer": "A-WALL"}
    msp.add_line((6000, 0), (6000, 5000), dxfattribs=wall)
    msp.add_lwpolyline([(1000, 3000), (3000, 3000), (3000, 7000)], dxfattribs=wall)
    pier = doc.blocks.new(name="PIER")
    pier.add_line((0, 0), (0, 1500), dxfattribs={"layer": "0"})
    msp.add_blockref("PIER", (9000, 0), dxfattribs=wall)
    msp.add_blockref("PIER", (12000, 6000), dxfattribs={"layer": "A-WALL", "rotation": 90})
    msp.add_line((-200, -200), (12200, -200), dxfattribs=wall)
    # From (8000, 6000) to (10000, 6000), bulging south: a half circle about (9000, 6000).
    msp.add_lwpolyline([(8000, 6000, 0, 0, 1.0), (10000, 6000, 0, 0, 0)], format="xyseb",
                       dxfattribs={"layer": "A-WALL-CURVED"})
    doc.saveas(os.path.join(folder, "walls_r2018.dxf"))
    return [("", wkt([hall], 0.001))]


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for make in (office_mm, bay_blocks_r12, round_room_r2018, walls_r2018):
        rooms = make(folder)
        name = {office_mm: "office_mm", bay_blocks_r12: "bays_r12",
                round_room_r2018: "lounge_r2018", walls_r2018: "walls_r2018"}[make]
        with open(os.path.join(folder, name + ".rooms"), "w") as out:
            for room_name, room in rooms:
                out.write(f"{room_name}\t{room}\n")


if __name__ == "__main__":
    main()
