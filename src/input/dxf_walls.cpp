#include "input/dxf_walls.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <utility>

#include "core/read_number.h"
#include "input/dxf_outlines.h"
#include "input/dxf_rooms.h"
#include "input/walls_reading.h"

namespace sensor_grid {
namespace {

// Whether a layer's name says that it holds walls: one of its words is WALL or PARTITION.
bool names_walls(std::string_view layer) {
  return layer_says(layer, {"WALL", "WALLS", "PARTITION", "PARTITIONS"});
}

// The layer of the walls, or why there is none.
std::string choose_layer(const DxfWallOptions& options, const std::vector<std::string>& layers,
                         std::string& refusal) {
  if (options.layer) {
    if (std::optional<std::string> found = find_layer(layers, *options.layer)) return *found;
    refusal = "the layer \"" + *options.layer + "\" of the walls holds no line or polyline; " +
              (layers.empty() ? "no layer holds one" : "those that do: " + listed_layers(layers));
    return {};
  }
  std::vector<std::string> named;
  std::copy_if(layers.begin(), layers.end(), std::back_inserter(named), names_walls);
  if (named.size() == 1) return named.front();
  if (named.empty()) {
    refusal = layers.empty() ? "the drawing of the walls holds no line or polyline"
                             : "no layer's name says walls: give --walls-layer, one of the "
                               "layers with lines: " +
                                   listed_layers(layers);
  } else {
    refusal =
        "several layers may hold the walls (" + listed_layers(named) + "): give --walls-layer";
  }
  return {};
}

std::string name_of(const DxfSource& source) {
  std::string name = "the wall at line " + std::to_string(source.line);
  if (!source.handle.empty()) name += " (handle " + source.handle + ")";
  return name;
}

// Builds the lines of walls in metres, point by point.
class LineWriter {
 public:
  LineWriter(LinesReading& out, const DrawingUnits& unit) : out_(out), unit_(unit) {}

  // Starts a line, named after `source`.
  void start(const DxfSource& source) {
    if (!out_.refusal.empty()) return;
    source_ = &source;
    points_.clear();
  }

  void add(DxfPoint p) {
    if (points_.empty() || p.x != points_.back().x || p.y != points_.back().y) {
      points_.push_back(p);
    }
  }

  // Ends the line: kept when it has some length.
  void end() {
    if (!out_.refusal.empty() || points_.size() < 2) return;
    std::vector<std::string> decimals;
    decimals.reserve(2 * points_.size());
    for (const DxfPoint& p : points_) {
      if (!count_.add()) {
        out_.refusal = too_many_wall_points();
        return;
      }
      for (double value : {p.x, p.y}) {
        std::string decimal = metres(value);
        float single = 0.0f;
        if (read_decimal(decimal, single) != NumberEntry::value) {
          out_.refusal =
              name_of(*source_) + " lies beyond the range of single precision, in metres";
          return;
        }
        decimals.push_back(std::move(decimal));
      }
    }
    out_.lines.push_back(std::move(decimals));
    out_.names.push_back(name_of(*source_));
  }

 private:
  std::string metres(double value) const {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, to_metres(value, unit_));
    return {text, end};
  }

  LinesReading& out_;
  const DrawingUnits& unit_;
  const DxfSource* source_ = nullptr;
  std::vector<DxfPoint> points_;
  WallPointCount count_;
};

// Appends the corners of `polyline` to `writer`, each arc followed by chords.
void write_polyline(const DxfPolyline& polyline, double tolerance, LineWriter& writer) {
  const std::vector<DxfVertex>& v = polyline.vertices;
  writer.start(polyline.source);
  std::vector<DxfPoint> arc;
  double deviation = 0.0;
  const std::size_t walls = polyline.closed ? v.size() : v.size() - 1;
  if (!v.empty()) writer.add(v.front().at);
  for (std::size_t i = 0; i < walls && v.size() > 1; ++i) {
    const DxfPoint to = v[(i + 1) % v.size()].at;
    if (v[i].bulge != 0.0) {
      arc.clear();
      follow_arc(v[i].at, to, v[i].bulge, ArcSide::chords, tolerance, arc, deviation);
      for (const DxfPoint& p : arc) writer.add(p);
    }
    writer.add(to);
  }
  writer.end();
}

}  // namespace

WallLinesRead wall_lines_of_drawing(const DxfDrawing& drawing, const DxfWallOptions& options) {
  WallLinesRead read;
  read.drawing = true;
  const std::optional<DrawingUnits> unit =
      unit_of_drawing(drawing, options.unit, read.lines.refusal);
  if (!unit) return read;
  const std::string layer =
      choose_layer(options, layers_in_file_order(drawing, false), read.lines.refusal);
  if (!read.lines.refusal.empty()) return read;

  // The LINEs and the polylines, in the order of the file.
  std::vector<std::pair<std::size_t, const DxfPolyline*>> polylines;
  std::vector<std::pair<std::size_t, const DxfLine*>> lines;
  for (const DxfPolyline& p : drawing.polylines) {
    if (same_layer(p.source.layer, layer)) polylines.emplace_back(p.source.line, &p);
  }
  for (const DxfLine& l : drawing.lines) {
    if (same_layer(l.source.layer, layer)) lines.emplace_back(l.source.line, &l);
  }
  const double tolerance = arc_tolerance / unit->metres_per_unit;
  LineWriter writer(read.lines, *unit);
  std::size_t p = 0;
  std::size_t l = 0;
  while (p < polylines.size() || l < lines.size()) {
    if (l == lines.size() || (p < polylines.size() && polylines[p].first < lines[l].first)) {
      write_polyline(*polylines[p++].second, tolerance, writer);
    } else {
      const DxfLine& line = *lines[l++].second;
      writer.start(line.source);
      writer.add(line.from);
      writer.add(line.to);
      writer.end();
    }
  }
  if (read.lines.refusal.empty() && unit->insunits == 0 && !options.unit) {
    read.notes.push_back(
        "the drawing of the walls gives no units: they are taken as metres (give --units)");
  }
  return read;
}

WallLinesRead read_wall_lines_or_drawing(std::string_view text, const DxfWallOptions& options) {
  if (!looks_like_dxf(text)) {
    WallLinesRead read;
    read.lines = read_wall_lines(text);
    return read;
  }
  const DxfReading drawing = read_dxf(text);
  if (!drawing.ok()) {
    WallLinesRead failed;
    failed.lines.refusal = "the walls: " + drawing.refusal;
    failed.drawing = true;
    return failed;
  }
  return wall_lines_of_drawing(drawing.drawing, options);
}

}  // namespace sensor_grid
