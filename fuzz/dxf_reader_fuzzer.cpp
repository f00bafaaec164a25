// Reads arbitrary bytes as a DXF drawing, at most 4096 entities expanded, and compares the
// answer with the plain reader's (reference/plain_dxf.h): both refuse, with a refusal of one
// line, or both read the same entities in the same order, every number the same; a number
// placed by a turn that is not a quarter may differ by a relative 1e-12. The walls the drawing
// gives are read too.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "input/dxf_drawing.h"
#include "input/dxf_walls.h"
#include "plain_dxf.h"

namespace {

using sensor_grid::testing::PlainDxfEntity;

void check(bool holds) {
  if (!holds) {
    __builtin_trap();
  }
}

void check_number(double got, double plain, bool turned) {
  if (!turned) {
    check(got == plain);
    return;
  }
  const double scale = std::fmax(1.0, std::fmax(std::fabs(got), std::fabs(plain)));
  check(std::fabs(got - plain) <= 1e-12 * scale);
}

void check_source(const sensor_grid::DxfSource& source, const PlainDxfEntity& plain) {
  check(source.layer == plain.layer && source.handle == plain.handle && source.line == plain.line);
}

// The plain entities of one kind, in the order read.
std::vector<const PlainDxfEntity*> of_kind(const std::vector<PlainDxfEntity>& all,
                                           const std::string& kind) {
  std::vector<const PlainDxfEntity*> entities;
  for (const PlainDxfEntity& entity : all) {
    if (entity.kind == kind) entities.push_back(&entity);
  }
  return entities;
}

void check_points(const std::vector<sensor_grid::DxfPoint>& points, const PlainDxfEntity& plain) {
  check(points.size() == plain.xs.size());
  for (std::size_t k = 0; k < points.size(); ++k) {
    check_number(points[k].x, plain.xs[k], plain.turned);
    check_number(points[k].y, plain.ys[k], plain.turned);
  }
}

void check_drawing(const sensor_grid::DxfDrawing& drawing,
                   const sensor_grid::testing::PlainDxf& plain) {
  check(drawing.units == plain.units);
  const auto polylines = of_kind(plain.entities, "polyline");
  check(drawing.polylines.size() == polylines.size());
  for (std::size_t k = 0; k < polylines.size(); ++k) {
    const sensor_grid::DxfPolyline& polyline = drawing.polylines[k];
    check_source(polyline.source, *polylines[k]);
    check(polyline.closed == polylines[k]->closed);
    std::vector<sensor_grid::DxfPoint> corners;
    for (const auto& vertex : polyline.vertices) corners.push_back(vertex.at);
    check_points(corners, *polylines[k]);
    for (std::size_t v = 0; v < corners.size(); ++v) {
      check(polyline.vertices[v].bulge == polylines[k]->bulges[v]);
    }
  }
  const auto lines = of_kind(plain.entities, "line");
  check(drawing.lines.size() == lines.size());
  for (std::size_t k = 0; k < lines.size(); ++k) {
    check_source(drawing.lines[k].source, *lines[k]);
    check_points({drawing.lines[k].from, drawing.lines[k].to}, *lines[k]);
  }
  const auto circles = of_kind(plain.entities, "circle");
  check(drawing.circles.size() == circles.size());
  for (std::size_t k = 0; k < circles.size(); ++k) {
    check_source(drawing.circles[k].source, *circles[k]);
    check_points({drawing.circles[k].centre}, *circles[k]);
    check(drawing.circles[k].radius == circles[k]->radius);
  }
  const auto texts = of_kind(plain.entities, "text");
  check(drawing.texts.size() == texts.size());
  for (std::size_t k = 0; k < texts.size(); ++k) {
    check_source(drawing.texts[k].source, *texts[k]);
    check_points({drawing.texts[k].at}, *texts[k]);
    check(drawing.texts[k].words == texts[k]->words);
  }
}

}  // namespace

// The walls of the drawing's first layer with lines, and of the layer named for walls: refused
// in one line, or lines of two points or more, each named, every coordinate a decimal.
void check_walls(const sensor_grid::DxfDrawing& drawing) {
  std::vector<sensor_grid::DxfWallOptions> choices = {{}};
  if (!drawing.lines.empty()) choices.push_back({drawing.lines.front().source.layer, {}});
  if (!drawing.polylines.empty()) choices.push_back({drawing.polylines.front().source.layer, {}});
  for (const sensor_grid::DxfWallOptions& options : choices) {
    const sensor_grid::WallLinesRead read = sensor_grid::wall_lines_of_drawing(drawing, options);
    if (!read.lines.refusal.empty()) {
      check(read.lines.refusal.find('\n') == std::string::npos);
      continue;
    }
    check(read.lines.names.size() == read.lines.lines.size());
    for (const std::vector<std::string>& line : read.lines.lines) {
      check(line.size() >= 4 && line.size() % 2 == 0);
      for (const std::string& decimal : line) {
        check(std::isfinite(std::strtod(decimal.c_str(), nullptr)));
      }
    }
  }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t most = 4096;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const sensor_grid::DxfReading reading = sensor_grid::read_dxf(text, most);
  const sensor_grid::testing::PlainDxf plain = sensor_grid::testing::plain_read_dxf(text, most);
  if (plain.refused) {
    check(!reading.ok());
    check(reading.refusal.find('\n') == std::string::npos);
    return 0;
  }
  check(reading.ok());
  check_drawing(reading.drawing, plain);
  check_walls(reading.drawing);
  return 0;
}
