#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/drawing_units.h"
#include "input/dxf_drawing.h"
#include "input/room_reading.h"

namespace sensor_grid {

// How the rooms are read from a drawing: --layer, --names-layer and --units.
struct DxfRoomOptions {
  // The layer of the rooms' outlines; by default the one layer with outlines whose name says
  // rooms (ROOMS, SPACES, A-AREA).
  std::optional<std::string> layer;
  // The layer of the rooms' names; by default every layer.
  std::optional<std::string> names_layer;
  // The drawing's unit, over its $INSUNITS.
  std::optional<DrawingUnits> unit;
};

// How far, in metres, a wall that follows an arc may lie from it; a floor drawn with arcs holds
// every arc within it, and its sensors keep arc_clearance more from the walls than asked, so
// that none stands beyond an arc as drawn.
inline constexpr double arc_tolerance = 0.009;
inline constexpr float arc_clearance = 0.01f;

// A room of a drawing: a closed outline of the rooms' layer, less the outlines inside it.
struct DxfRoom {
  // The words of the TEXTs and MTEXTs inside the room, in the drawing's order; else the handle
  // of its outline.
  std::string name;
  DxfSource source;
  // The floor in metres where it stands, its arcs followed from outside; or why the outline
  // gives none.
  RoomReading reading;
  // The outline or a hole has an arc: the sensors keep arc_clearance from the walls.
  bool has_arcs = false;
};

// The rooms of a drawing, or why it gives none.
struct DxfPlan {
  std::vector<DxfRoom> rooms;
  // The drawing's units; $INSUNITS 0 when it gave none, and none was given, and metres were
  // taken.
  DrawingUnits unit;
  std::string layer;
  // What standard error should say about the drawing as a whole (the units taken), one line
  // each, without "sensor-grid: ".
  std::vector<std::string> notes;
  // Why the drawing gives no rooms: one line, lower case, no full stop.
  std::string refusal;
};

// The units of `drawing`: `given` (from --units) if any, else those of its $INSUNITS, metres
// when it has none; empty, with why in `refusal`, for units no building is drawn in.
std::optional<DrawingUnits> unit_of_drawing(const DxfDrawing& drawing,
                                            std::optional<DrawingUnits> given,
                                            std::string& refusal);

// The names of layers as a refusal lists them: "A, B, C".
std::string listed_layers(const std::vector<std::string>& names);

// The rooms of `drawing`: every closed outline on the rooms' layer whose outline lies inside an
// even number of others is a room, and the outlines directly inside it are its holes; each
// room's coordinates in metres, read as read_room reads a room.
DxfPlan rooms_of_drawing(const DxfDrawing& drawing, const DxfRoomOptions& options);

// A room given as a command-line argument, which may be a DXF drawing of one room.
struct ArgumentRoom {
  RoomReading reading;
  // The argument's text is a DXF drawing, in these units, and the room's name in it.
  bool drawing = false;
  DrawingUnits units;
  std::string name;
  bool has_arcs = false;
  // What standard error should say about the drawing, a line each.
  std::vector<std::string> notes;
};

// Reads the room that an argument gives as read_room_argument does; a DXF drawing gives the one
// room that rooms_of_drawing finds in it with `options`, and is refused when it holds more.
ArgumentRoom read_room_or_drawing(std::string_view argument, std::istream& in,
                                  const DxfRoomOptions& options);

}  // namespace sensor_grid
