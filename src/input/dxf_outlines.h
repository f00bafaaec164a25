#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/dxf_drawing.h"

namespace sensor_grid {

// A closed outline of a drawing: its corners, each with the bulge of the wall from it to the
// next, the last wall running back to the first corner; in the drawing's units.
struct DxfOutline {
  DxfSource source;
  std::vector<DxfVertex> corners;
};

// Whether two layer names are the same layer: DXF compares them without regard to case.
bool same_layer(std::string_view a, std::string_view b);

// Whether one of the words of a layer's name (runs of letters, in any case) is one of `words`
// (upper case): ROOM in "A-ROOM-2".
bool layer_says(std::string_view layer, std::initializer_list<std::string_view> words);

// The one of `layers` that is the layer `name`, or none.
std::optional<std::string> find_layer(const std::vector<std::string>& layers,
                                      std::string_view name);

// The closed outlines on `layer`, in the order of the drawing: closed polylines (by their flag,
// or by a last corner on the first), loops of LINEs joined end to end where their ends meet
// exactly and no third line meets them, and circles. Polylines of fewer than three corners and
// no arc, and loops of fewer than three lines, enclose nothing and are left out.
std::vector<DxfOutline> closed_outlines(const DxfDrawing& drawing, std::string_view layer);

// The layers of the drawing's polylines and LINEs, and of its CIRCLEs with `circles`, each
// once, in the order they first appear in the file.
std::vector<std::string> layers_in_file_order(const DxfDrawing& drawing, bool circles);

// The names of the layers that hold a closed outline, in the order they first appear.
std::vector<std::string> layers_with_outlines(const DxfDrawing& drawing);

// The signed area that `outline` encloses, arcs included: positive when it runs
// counterclockwise.
double enclosed_area(const DxfOutline& outline);

// Which way an outline's arcs are followed by straight walls: by chords, their corners on the
// arc (the polygon lies within the arc), or by tangents, their corners beyond it (the polygon
// holds the arc).
enum class ArcSide { chords, tangents };

// The choice of side for each arc of an outline that encloses `area` (its signed area).
// `floor_inside`: the floor lies inside the outline (a room's outline) rather than outside it
// (a hole): the side whose polygon holds all of the floor near the arc.
ArcSide side_holding_floor(double bulge, double area, bool floor_inside);

// Appends the corners that follow the arc from `from` to `to` with bulge `bulge` (neither end)
// to `ring`, on `side` of it and within `tolerance` of it; the farthest any wall lies from the
// arc is kept in `deviation` when larger.
void follow_arc(DxfPoint from, DxfPoint to, double bulge, ArcSide side, double tolerance,
                std::vector<DxfPoint>& ring, double& deviation);

// The outline as a ring of straight walls (its first corner not repeated) that holds the floor
// near every arc: each arc followed, on the side side_holding_floor gives, by walls no farther
// than `tolerance` from it; a straight wall kept. `floor_inside` as for side_holding_floor; the
// farthest any wall lies from the arc it follows is kept in `deviation` when larger.
std::vector<DxfPoint> floor_ring(const DxfOutline& outline, bool floor_inside, double tolerance,
                                 double& deviation);

}  // namespace sensor_grid
