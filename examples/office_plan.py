#!/usr/bin/env python3
"""Draws examples/office-plan.dxf with ezdxf, as an architect's CAD program would hand over a
floor: release 2018, millimetres, the rooms as closed polylines on A-AREA, their names and
numbers in MTEXT on A-AREA-IDEN, the walls on A-WALL, a block of two offices inserted twice, a
meeting room with a rounded end, and a column in the open office.

Usage: office_plan.py [OUT.dxf]
"""

import sys

import ezdxf


def room(layout, points, bulges=None):
    rows = [(x, y, 0, 0, (bulges or {}).get(i, 0)) for i, (x, y) in enumerate(points)]
    layout.add_lwpolyline(rows, format="xyseb", close=True, dxfattribs={"layer": "A-AREA"})


def name(layout, at, words):
    layout.add_mtext(words, dxfattribs={"layer": "A-AREA-IDEN", "insert": at, "char_height": 300})


def main():
    doc = ezdxf.new("R2018")
    doc.header["$INSUNITS"] = 4
    for layer, colour in (("A-AREA", 3), ("A-AREA-IDEN", 2), ("A-WALL", 7)):
        doc.layers.add(layer, color=colour)
    # Two offices side by side, 4.5 m by 5 m each, their names filled in where they stand.
    pair = doc.blocks.new(name="OFFICE-PAIR")
    room(pair, [(0, 0), (4500, 0), (4500, 5000), (0, 5000)])
    room(pair, [(4500, 0), (9000, 0), (9000, 5000), (4500, 5000)])
    msp = doc.modelspace()
    msp.add_blockref("OFFICE-PAIR", (0, 0))
    msp.add_blockref("OFFICE-PAIR", (0, 7000))
    for k, at in enumerate([(500, 4000), (5000, 4000), (500, 11000), (5000, 11000)]):
        name(msp, at, f"1.0{k + 1}\\POffice")
    # The corridor between them, and the open office beyond with a column.
    room(msp, [(0, 5000), (24000, 5000), (24000, 7000), (0, 7000)])
    name(msp, (10000, 6400), "Corridor")
    room(msp, [(9000, 7000), (24000, 7000), (24000, 12000), (9000, 12000)])
    room(msp, [(16300, 9300), (16700, 9300), (16700, 9700), (16300, 9700)])
    name(msp, (9500, 11000), "1.05\\POpen office")
    # The meeting room, its east end a half circle.
    room(msp, [(9000, 0), (19000, 0), (19000, 5000), (9000, 5000)], bulges={1: 1.0})
    name(msp, (9500, 4000), "1.06\\PMeeting")
    for start, end in (((-200, -200), (24200, -200)), ((24200, -200), (24200, 12200)),
                       ((24200, 12200), (-200, 12200)), ((-200, 12200), (-200, -200))):
        msp.add_line(start, end, dxfattribs={"layer": "A-WALL"})
    doc.saveas(sys.argv[1] if len(sys.argv) > 1 else "office-plan.dxf")


if __name__ == "__main__":
    main()
