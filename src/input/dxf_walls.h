#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/drawing_units.h"
#include "input/dxf_drawing.h"
#include "input/wall_lines.h"

namespace sensor_grid {

// How walls are read from a drawing: --walls-layer and --units.
struct DxfWallOptions {
  // The layer of the walls; by default the one layer with lines whose name says walls (WALLS,
  // A-WALL, PARTITIONS).
  std::optional<std::string> layer;
  // The drawing's unit, over its $INSUNITS.
  std::optional<DrawingUnits> unit;
};

// Lines of walls, and what standard error should say about the drawing they came from (the
// units taken), one line each, without "sensor-grid: ".
struct WallLinesRead {
  LinesReading lines;
  std::vector<std::string> notes;
  // The lines came from a DXF drawing.
  bool drawing = false;
};

// The lines of walls of `drawing`, in metres, each named by where it stands in the file: every
// LINE and every polyline, open or closed, of the walls' layer, in the drawing's order, blocks
// inserted included; an arc followed by chords within arc_tolerance of it. A line of no length
// is left out. Refused, in `lines.refusal`: no such layer, units no building is drawn in, a
// coordinate beyond single precision in metres, more than max_wall_points points.
WallLinesRead wall_lines_of_drawing(const DxfDrawing& drawing, const DxfWallOptions& options);

// The lines of walls in `text`: a DXF drawing's, as wall_lines_of_drawing reads them; else
// WKT or GeoJSON, as read_wall_lines reads them.
WallLinesRead read_wall_lines_or_drawing(std::string_view text, const DxfWallOptions& options);

}  // namespace sensor_grid
