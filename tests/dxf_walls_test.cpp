// The walls a drawing holds: the layer chosen, LINEs and polylines in the file's order, arcs
// followed by chords, metres from the drawing's units, and what is refused.
#include "input/dxf_walls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "input/dxf_rooms.h"

namespace sensor_grid {
namespace {

DxfLine line(std::string layer, double x0, double y0, double x1, double y1, std::size_t at) {
  return {{std::move(layer), "L" + std::to_string(at), at}, {x0, y0}, {x1, y1}};
}

DxfPolyline polyline(std::string layer, std::vector<DxfVertex> corners, bool closed,
                     std::size_t at) {
  return {{std::move(layer), "", at}, std::move(corners), closed};
}

// The lines as the tests compare them: "name: x y, x y" each, or the refusal.
std::vector<std::string> shown(const WallLinesRead& read) {
  if (!read.lines.refusal.empty()) return {"refused: " + read.lines.refusal};
  std::vector<std::string> lines;
  for (std::size_t k = 0; k < read.lines.lines.size(); ++k) {
    std::string text = read.lines.names[k] + ":";
    const std::vector<std::string>& d = read.lines.lines[k];
    for (std::size_t i = 0; i + 1 < d.size(); i += 2) {
      text += (i == 0 ? " " : ", ") + d[i] + " " + d[i + 1];
    }
    lines.push_back(text);
  }
  return lines;
}

TEST(DxfWalls, LinesOfTheWallsLayer) {
  const struct {
    const char* what;
    DxfDrawing drawing;
    DxfWallOptions options;
    std::vector<std::string> expected;
    std::vector<std::string> notes;
  } cases[] = {
      // In millimetres, the one layer named for walls taken, in the order of the file; a LINE of
      // no length and a corner repeated are left out; a closed polyline runs back to its start.
      {"millimetres",
       {4,
        {polyline("A-WALL", {{{0, 0}}, {{0, 0}}, {{2500, 0}}}, false, 30),
         polyline("a-wall", {{{0, 0}}, {{1000, 0}}, {{1000, 1000}}}, true, 50),
         polyline("ROOMS", {{{0, 0}}, {{9000, 0}}, {{0, 9000}}}, true, 5)},
        {line("A-WALL", 1, 2, 1001, 2, 40), line("A-WALL", 7, 7, 7, 7, 45),
         line("FURNITURE", 0, 0, 5, 5, 10)},
        {},
        {}},
       {},
       {"the wall at line 30: 0 0, 2.5 0",
        "the wall at line 40 (handle L40): 0.001 0.002, 1.001 0.002",
        "the wall at line 50: 0 0, 1 0, 1 1, 0 0"},
       {}},
      // Without units, metres, and a note says so; the layer given by name in any case.
      {"no units",
       {std::nullopt,
        {},
        {line("Partitions", 0, 0, 3, 0, 7), line("WALLS", 0, 1, 3, 1, 8)},
        {},
        {}},
       {"partitions", std::nullopt},
       {"the wall at line 7 (handle L7): 0 0, 3 0"},
       {"the drawing of the walls gives no units: they are taken as metres (give --units)"}},
      // --units over the drawing's own.
      {"units given",
       {6, {}, {line("WALL", 0, 0, 30, 0, 7)}, {}, {}},
       {std::nullopt, units_named("cm")},
       {"the wall at line 7 (handle L7): 0 0, 0.3 0"},
       {}},
      {"no layer named for walls",
       {6, {}, {line("A", 0, 0, 3, 0, 7), line("B", 0, 1, 3, 1, 8)}, {}, {}},
       {},
       {"refused: no layer's name says walls: give --walls-layer, one of the layers with lines: "
        "A, B"},
       {}},
      {"several layers named for walls",
       {6, {}, {line("WALLS", 0, 0, 3, 0, 7), line("A-WALL-PRTN", 0, 1, 3, 1, 8)}, {}, {}},
       {},
       {"refused: several layers may hold the walls (WALLS, A-WALL-PRTN): give --walls-layer"},
       {}},
      {"the layer given holds no line",
       {6, {}, {line("WALLS", 0, 0, 3, 0, 7)}, {}, {}},
       {"DOORS", std::nullopt},
       {"refused: the layer \"DOORS\" of the walls holds no line or polyline; those that do: "
        "WALLS"},
       {}},
      {"no lines at all",
       {6, {}, {}, {}, {}},
       {},
       {"refused: the drawing of the walls holds no "
        "line or polyline"},
       {}},
      {"units in miles",
       {3, {}, {line("WALLS", 0, 0, 3, 0, 7)}, {}, {}},
       {},
       {"refused: the drawing's units ($INSUNITS 3, miles) are not a building's: give --units"},
       {}},
      {"beyond single precision",
       {6, {}, {line("WALLS", 0, 0, 1e39, 0, 7)}, {}, {}},
       {},
       {"refused: the wall at line 7 (handle L7) lies beyond the range of single precision, in "
        "metres"},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const WallLinesRead read = wall_lines_of_drawing(c.drawing, c.options);
    EXPECT_TRUE(read.drawing);
    EXPECT_EQ(shown(read), c.expected);
    EXPECT_EQ(read.notes, c.notes);
  }
}

// A wall drawn as a half circle of radius 1 m is followed by chords: every corner on the arc,
// no chord farther than the tolerance from it, the ends as drawn.
TEST(DxfWalls, ArcsFollowedByChords) {
  DxfDrawing drawing;
  drawing.units = 6;
  drawing.polylines = {polyline("WALLS", {{{0, 0}, 1.0}, {{2, 0}}}, false, 9)};
  const WallLinesRead read = wall_lines_of_drawing(drawing, {});
  ASSERT_EQ(read.lines.refusal, "");
  ASSERT_EQ(read.lines.lines.size(), 1u);
  const std::vector<std::string>& d = read.lines.lines[0];
  ASSERT_GT(d.size(), 8u);
  EXPECT_EQ(d.front(), "0");
  EXPECT_EQ(d[d.size() - 2], "2");
  double lowest = 0.0;
  for (std::size_t i = 0; i + 1 < d.size(); i += 2) {
    const double x = std::stod(d[i]);
    const double y = std::stod(d[i + 1]);
    EXPECT_NEAR(std::sqrt((x - 1) * (x - 1) + y * y), 1.0, 1e-12) << i;
    lowest = std::min(lowest, y);
    if (i >= 2) {
      // A chord of length c on a unit circle lies 1 - sqrt(1 - c^2 / 4) from its arc.
      const double px = std::stod(d[i - 2]);
      const double py = std::stod(d[i - 1]);
      const double c = std::sqrt((x - px) * (x - px) + (y - py) * (y - py));
      EXPECT_LE(1 - std::sqrt(1 - c * c / 4), arc_tolerance) << i;
    }
  }
  // Bulge 1 from (0, 0) to (2, 0) turns counterclockwise: the arc dips to y = -1.
  EXPECT_NEAR(lowest, -1.0, 1e-12);
}

}  // namespace
}  // namespace sensor_grid
