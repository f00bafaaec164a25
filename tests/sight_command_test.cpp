// Sensors that cover only what they see: --walls and --sight on the command line, and what
// each format says of them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "output/report.h"
#include "support/command.h"
#include "support/dxf_pairs.h"

namespace sensor_grid {
namespace {

using namespace sensor_grid::testing;

const std::string separator(separator_line);

// A wall up from the south side of a 10 m square room to 2 m short of the north side: from a
// sensor at (2, 2) it hides all of the east half but the triangle (5, 8), (5, 10), (6, 10).
const std::string half_wall = "LINESTRING(5 0, 5 8)";

// Two rooms of a floor, 10 m apart, as a GeoJSON file of rooms would give them.
const std::string two_rooms =
    R"({"type": "FeatureCollection", "features": [)"
    R"({"type": "Feature", "properties": {"name": "west", "range": 20}, "geometry": )"
    R"({"type": "Polygon", "coordinates": [[[100, 200], [110, 200], [110, 210], [100, 210], )"
    R"([100, 200]]]}},)"
    R"({"type": "Feature", "properties": {"name": "east", "range": 20}, "geometry": )"
    R"({"type": "Polygon", "coordinates": [[[120, 200], [130, 200], [130, 210], [120, 210], )"
    R"([120, 200]]]}}]})";

// A drawing in millimetres, without units, of the half wall on A-WALL and a desk's edge on
// FURNITURE; the LINE of the wall begins on line 5.
const std::string half_wall_drawing =
    "0\nSECTION\n2\nENTITIES\n"
    "0\nLINE\n8\nA-WALL\n10\n5000\n20\n0\n11\n5000\n21\n8000\n"
    "0\nLINE\n8\nFURNITURE\n10\n1000\n20\n1000\n11\n2000\n21\n1000\n"
    "0\nENDSEC\n0\nEOF\n";

TEST(SightCommand, Refusals) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    // The first line of standard error.
    std::string err;
  } cases[] = {
      {"--sight twice", {"20", "10", "10", "--sight", "--sight"}, "", "--sight given twice"},
      {"--walls twice",
       {"20", "10", "10", "--walls", half_wall, "--walls", "LINESTRING(1 1, 2 2)"},
       "",
       "--walls given twice: \"LINESTRING(5 0, 5 8)\", then \"LINESTRING(1 1, 2 2)\""},
      {"walls that are no lines",
       {"20", "10", "10", "--walls", "POLYGON((1 1, 2 1, 2 2, 1 1))"},
       "",
       "the walls must be a LINESTRING or a MULTILINESTRING, not a POLYGON"},
      {"a file of walls that cannot be read",
       {"20", "10", "10", "--walls", "@/nonexistent/walls.wkt"},
       "",
       "cannot read /nonexistent/walls.wkt: No such file or directory"},
      {"a wall off the floor",
       {"20", "10", "10", "--walls", "LINESTRING(12 0, 15 0)"},
       "",
       "wall 1, from (12, 0) to (15, 0), lies outside the room: the room runs from (0, 0) to "
       "(10, 10) with x along the length"},
      // The rectangle stands as its plan lays it out, its longer side along x.
      {"a wall off a rectangle typed breadth first",
       {"20", "4", "10", "--walls", "LINESTRING(1 5, 3 5)"},
       "",
       "wall 1, from (1, 5) to (3, 5), lies outside the room: the room runs from (0, 0) to "
       "(10, 4) with x along the length"},
      {"a wall off a room of any shape",
       {"20", "--room", "POLYGON((0 0, 4 0, 4 4, 0 4, 0 0))", "--walls", "LINESTRING(4 4, 6 6)"},
       "",
       "wall 1, from (4, 4) to (6, 6), meets the room at a point only"},
      {"walls and sensors from standard input",
       {"20", "10", "10", "--walls", "@-", "--sensors", "-"},
       "",
       "--walls @- and --sensors - cannot both read standard input"},
      {"walls and rooms from standard input",
       {"--rooms", "-", "--walls", "@-"},
       "",
       "--rooms - and --walls @- cannot both read standard input"},
      // Each wall of a floor must lie on some room, the second here between the two.
      {"a wall on no room of a floor",
       {"--rooms", "-", "--walls", "MULTILINESTRING((105 200, 105 208), (115 202, 115 210))"},
       two_rooms,
       "standard input: wall 2, from (115, 202) to (115, 210), lies in no room"},
      {"--walls-layer without walls",
       {"20", "10", "10", "--walls-layer", "A-WALL"},
       "",
       "--walls-layer is for a DXF drawing given to --walls"},
      {"--walls-layer with walls typed",
       {"20", "10", "10", "--walls", half_wall, "--walls-layer", "A-WALL"},
       "",
       "--walls-layer is for a DXF drawing, and the walls are not one"},
      {"--units with no drawing",
       {"20", "10", "10", "--walls", half_wall, "--units", "mm"},
       "",
       "--units is for a DXF drawing, and neither the room nor the walls are one"},
      {"--units with no drawing of the rooms or the walls",
       {"--rooms", "-", "--walls", "LINESTRING(105 200, 105 208)", "--units", "mm"},
       two_rooms,
       "--units is for a DXF drawing, and neither the rooms nor the walls are one"},
      {"a drawing's layer that holds no walls",
       {"20", "10", "10", "--walls", "@-", "--walls-layer", "DOORS"},
       half_wall_drawing,
       "the layer \"DOORS\" of the walls holds no line or polyline; those that do: A-WALL, "
       "FURNITURE"},
      {"a negative side",
       {"20", "-10", "10", "--walls", half_wall},
       "",
       "Values should not be negative."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CommandResult result = run_command(c.args, c.input);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    const bool dialogue_words = c.err.ends_with(".");
    EXPECT_EQ(result.err.substr(0, result.err.find('\n')),
              (dialogue_words ? "" : "sensor-grid: ") + c.err);
  }
}

// Walls read from a drawing, in its units, are the walls typed in metres: the same answer in
// every format, and the drawing written back holds them in millimetres.
TEST(SightCommand, WallsFromADrawing) {
  for (const char* format : {"text", "json", "svg"}) {
    SCOPED_TRACE(format);
    const CommandResult typed = run_command(
        {"9", "10", "10", "--walls", half_wall, "--pattern", "best", "--format", format}, "");
    const CommandResult drawn = run_command({"9", "10", "10", "--walls", "@-", "--units", "mm",
                                             "--pattern", "best", "--format", format},
                                            half_wall_drawing);
    EXPECT_EQ(typed.status, 0);
    EXPECT_EQ(drawn.status, 0);
    EXPECT_EQ(drawn.err, "");
    EXPECT_EQ(drawn.out, typed.out);
  }
  const CommandResult metres = run_command(
      {"9000", "--room", "POLYGON((0 0, 10000 0, 10000 10000, 0 10000, 0 0))", "--walls", "@-",
       "--walls-layer", "a-wall", "--pattern", "hex", "--format", "json"},
      half_wall_drawing);
  EXPECT_EQ(metres.status, 0);
  EXPECT_EQ(metres.err,
            "sensor-grid: the drawing of the walls gives no units: they are taken as metres "
            "(give --units)\n");
  EXPECT_NE(metres.out.find("\"walls\": 1"), std::string::npos) << metres.out;
  // A drawing's layer of walls holds walls of other rooms too: those off the floor are left out.
  // Without units the drawing is in metres, and the wall 5 km away.
  const CommandResult far = run_command({"20", "10", "10", "--walls", "@-"}, half_wall_drawing);
  EXPECT_EQ(far.status, 0);
  EXPECT_EQ(far.err,
            "sensor-grid: the drawing of the walls gives no units: they are taken as metres "
            "(give --units)\n"
            "sensor-grid: of the drawing's 1 wall, 1 lies outside the room and is left out\n");
  EXPECT_NE(far.out.find("Sight: walls and columns block (no inner walls)"), std::string::npos)
      << far.out;
  // On a floor, a wall between the rooms lies on none.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / "sensor-grid-walls-between.dxf";
  std::ofstream(file) << "0\nSECTION\n2\nENTITIES\n"
                         "0\nLINE\n8\nWALLS\n10\n105\n20\n200\n11\n105\n21\n208\n"
                         "0\nLINE\n8\nWALLS\n10\n115\n20\n202\n11\n115\n21\n210\n"
                         "0\nENDSEC\n0\nEOF\n";
  const CommandResult between =
      run_command({"--rooms", "-", "--walls", "@" + file.string(), "--units", "m"}, two_rooms);
  std::filesystem::remove(file);
  EXPECT_EQ(between.status, 0);
  EXPECT_EQ(between.err,
            "sensor-grid: of the drawing's 2 walls, 1 lies on no room and is left out\n");
}

// A wall on a line through the sensor hides nothing: sight runs along it. The figures are the
// room's without walls, whichever proof answers. Its two segments are one wall.
TEST(SightCommand, CheckWithAWallInLine) {
  const std::vector<std::string> args = {
      "12", "10", "10", "--walls", "LINESTRING(3 3, 4 4, 6 6)", "--sensors", "-"};
  const CommandResult text = run_command(args, "2,2\n");
  EXPECT_EQ(text.status, 0);
  EXPECT_EQ(text.out,
            "Sensors in a room of 10m by 10m with a range of 12m\n"
            "Sensors given: 1\n"
            "Sight: walls and columns block (1 wall)\n"
            "Worst distance to the nearest sensor: 11.313709m, at (10 , 10)\n"
            "Covered: yes\n"
            "Uncovered area: 0 square metres, 0% of the room\n" +
                separator + "Coordinates of sensors:\n(2 , 2)\n" + separator);
  std::vector<std::string> json_args = args;
  json_args.insert(json_args.end(), {"--format", "json"});
  const CommandResult json = run_command(json_args, "2,2\n");
  EXPECT_EQ(json.status, 0);
  EXPECT_EQ(json.out,
            "{\n"
            "  \"range\": 12,\n"
            "  \"length\": 10,\n"
            "  \"breadth\": 10,\n"
            "  \"area\": 100,\n"
            "  \"counts\": {\"given\": 1, \"added\": 0, \"total\": 1},\n"
            "  \"sensors\": [\n"
            "    {\"x\": 2, \"y\": 2, \"added\": false}\n"
            "  ],\n"
            "  \"coverage\": {\"worst_distance\": 11.313709, \"worst_point\": [10,10], "
            "\"covered\": true, \"sight\": true, \"walls\": 1},\n"
            "  \"uncovered_area\": 0,\n"
            "  \"uncovered_percent\": 0\n"
            "}\n");
}

// The wall hides most of the east half from the one sensor: some of the floor is in sight of
// none, however far the range reaches. Needs the proof that looks at sight.
TEST(SightCommand, CheckWithAShadowText) {
  const CommandResult result =
      run_command({"20", "10", "10", "--walls", half_wall, "--sensors", "-"}, "2,2\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out,
            "Sensors in a room of 10m by 10m with a range of 20m\n"
            "Sensors given: 1\n"
            "Sight: walls and columns block (1 wall)\n"
            "Worst distance to the nearest sensor: none in sight\n"
            "Covered: no\n"
            "Uncovered area: 49 square metres, 49% of the room\n" +
                separator + "Coordinates of sensors:\n(2 , 2)\n" + separator);
}

// The same in JSON, with two sensors and a cover of 2: (2, 8) sees the strip north of the
// wall's end, so that every point is in sight of one sensor but not of two.
TEST(SightCommand, CheckWithAShadowJson) {
  const CommandResult result = run_command({"20", "10", "10", "--walls", half_wall, "--sensors",
                                            "-", "--cover", "2", "--format", "json"},
                                           "2,2\n2,8\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out,
            "{\n"
            "  \"range\": 20,\n"
            "  \"length\": 10,\n"
            "  \"breadth\": 10,\n"
            "  \"area\": 100,\n"
            "  \"counts\": {\"given\": 2, \"added\": 0, \"total\": 2},\n"
            "  \"sensors\": [\n"
            "    {\"x\": 2, \"y\": 2, \"added\": false},\n"
            "    {\"x\": 2, \"y\": 8, \"added\": false}\n"
            "  ],\n"
            "  \"coverage\": {\"worst_distance\": null, \"worst_point\": null, "
            "\"covered\": false, \"cover\": 2, \"sight\": true, \"walls\": 1},\n"
            "  \"uncovered_area\": 49,\n"
            "  \"uncovered_percent\": 49\n"
            "}\n");
}

// The grid stays the classic layout, judged in sight: a closed pocket of walls around no
// sensor leaves it uncovered, and every pattern that places points adds a sensor there.
TEST(SightCommand, GridIsJudgedInSight) {
  const std::string pocket = "LINESTRING(0.5 0.5, 1.5 0.5, 1.5 1.5, 0.5 1.5, 0.5 0.5)";
  const CommandResult grid =
      run_command({"3", "10", "6", "--walls", pocket, "--pattern", "grid", "--format", "json"}, "");
  EXPECT_EQ(grid.status, 0);
  const nlohmann::json plan = nlohmann::json::parse(grid.out);
  EXPECT_EQ(plan["counts"]["total"], 24);
  EXPECT_EQ(plan["coverage"]["covered"], false);
  EXPECT_TRUE(plan["coverage"]["worst_distance"].is_null());
  for (const char* pattern : {"square", "hex", "best"}) {
    SCOPED_TRACE(pattern);
    const CommandResult laid = run_command(
        {"3", "10", "6", "--walls", pocket, "--pattern", pattern, "--format", "json"}, "");
    const nlohmann::json json = nlohmann::json::parse(laid.out);
    EXPECT_EQ(json["coverage"]["covered"], true);
    EXPECT_LE(json["coverage"]["worst_distance"].get<double>(), 3.0);
  }
}

// The uncovered area counts a sensor only where it sees. Each range reaches every point that
// its sensors see, and no layout covers the room, with sight or without.
TEST(SightCommand, UncoveredAreaIsWhatTooFewSensorsSee) {
  struct Case {
    const char* name;
    std::vector<std::string> room;
    std::string sensors;
    std::string cover;
    double area;
  } cases[] = {
      // 100 less the west half and the triangle (5, 8), (5, 10), (6, 10).
      {"one sensor behind a wall", {"9", "10", "10", "--walls", half_wall}, "2,2\n", "1", 49.0},
      // (2, 8) adds the strip 8 <= y <= 10 east of the wall, seen once: twice, only what
      // (2, 2) sees.
      {"two sensors, each point by two",
       {"9", "10", "10", "--walls", half_wall},
       "2,2\n2,8\n",
       "2",
       49.0},
      // Walls that cross at the middle close each quarter of the room.
      {"walls that cross",
       {"9", "10", "10", "--walls", "MULTILINESTRING((0 5, 10 5), (5 0, 5 10))"},
       "2,2\n",
       "1",
       75.0},
      // In an L with no walls, the corner (4, 4) hides the north arm but the triangle (0, 4),
      // (4, 4), (0, 6): 64 less 40 and 4.
      {"the outline's corner, --sight alone",
       {"9", "--room", "POLYGON((0 0, 10 0, 10 4, 4 4, 4 10, 0 10, 0 0))", "--sight"},
       "8,2\n",
       "1",
       20.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = c.room;
    args.insert(args.end(), {"--sensors", "-", "--cover", c.cover, "--format", "json"});
    const CommandResult result = run_command(args, c.sensors);
    ASSERT_EQ(result.status, 0) << result.err;
    const nlohmann::json json = nlohmann::json::parse(result.out);
    EXPECT_EQ(json["coverage"]["covered"], false);
    EXPECT_EQ(json["coverage"]["sight"], true);
    EXPECT_NEAR(json["uncovered_area"].get<double>(), c.area, 1e-9);
  }
}

// Each room of a floor takes the walls that lie on it, cut to it, in the floor's coordinates:
// the first wall lies in the west room, the second runs from one room across the gap into the
// other.
TEST(SightCommand, RoomsTakeTheirWalls) {
  const std::string walls = "MULTILINESTRING((105 200, 105 208), (105 205, 125 205))";
  const CommandResult json =
      run_command({"--rooms", "-", "--walls", walls, "--format", "json"}, two_rooms);
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json rooms = nlohmann::json::parse(json.out)["rooms"];
  ASSERT_EQ(rooms.size(), 2u);
  EXPECT_EQ(rooms[0]["coverage"]["walls"], 2);
  EXPECT_EQ(rooms[1]["coverage"]["walls"], 1);
  EXPECT_EQ(rooms[1]["coverage"]["sight"], true);

  const CommandResult dxf =
      run_command({"--rooms", "-", "--walls", walls, "--format", "dxf"}, two_rooms);
  ASSERT_EQ(dxf.status, 0) << dxf.err;
  std::string partitions;
  std::istringstream entities(entities_of(pairs_of(dxf.out)));
  for (std::string line; std::getline(entities, line);) {
    if (line.starts_with("LINE PARTITIONS")) partitions += line + "\n";
  }
  EXPECT_EQ(partitions,
            "LINE PARTITIONS 105 200 105 208\n"
            "LINE PARTITIONS 105 205 110 205\n"
            "LINE PARTITIONS 120 205 125 205\n");

  // --sight alone: every room with sight and no walls.
  const CommandResult sight =
      run_command({"--rooms", "-", "--sight", "--format", "json"}, two_rooms);
  ASSERT_EQ(sight.status, 0) << sight.err;
  const nlohmann::json seen = nlohmann::json::parse(sight.out)["rooms"];
  ASSERT_EQ(seen.size(), 2u);
  for (const nlohmann::json& room : seen) {
    EXPECT_EQ(room["coverage"]["walls"], 0);
  }
}

// The plan draws the walls as thick lines and hatches the floor out of sight; the caption says
// that sight counts.
TEST(SightCommand, SvgDrawsTheWalls) {
  const CommandResult result = run_command(
      {"9", "10", "10", "--walls", half_wall, "--sensors", "-", "--format", "svg"}, "2,2\n");
  ASSERT_EQ(result.status, 0) << result.err;
  const std::string& svg = result.out;
  const std::size_t walls = svg.find("<g id=\"inner-walls\"");
  ASSERT_NE(walls, std::string::npos);
  // The room is drawn 800 px a side from (80, 80), y growing downwards: the wall runs from
  // (5, 0) at the bottom to (5, 8).
  EXPECT_EQ(
      svg.substr(svg.find('\n', walls) + 1, svg.find("</g>", walls) - svg.find('\n', walls) - 1),
      "<line x1=\"480\" y1=\"880\" x2=\"480\" y2=\"240\"/>\n");
  EXPECT_NE(svg.find("Sight: walls and columns block (1 wall); inner walls drawn thick."),
            std::string::npos);
  EXPECT_NE(svg.find("Out of sight or range (hatched red): 49 square metres, 49% of the room."),
            std::string::npos);
  // Every hatched line lies east of the wall.
  const std::size_t hatch = svg.find("<g id=\"out-of-sight\"");
  ASSERT_NE(hatch, std::string::npos);
  int lines = 0;
  for (std::size_t at = svg.find("<line x1=\"", hatch); at < svg.find("</g>", hatch);
       at = svg.find("<line x1=\"", at + 1)) {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    ASSERT_EQ(
        std::sscanf(svg.c_str() + at, "<line x1=\"%lf\" y1=\"%lf\" x2=\"%lf\"", &x1, &y1, &x2), 3);
    EXPECT_GE(std::min(x1, x2), 480.0 - 1e-9) << svg.substr(at, 60);
    ++lines;
  }
  EXPECT_GT(lines, 50);
}

// The drawing puts the walls on a layer of their own, declared beside UNCOVERED, which hatches
// the floor out of sight (seen_regions_test holds the hatching).
TEST(SightCommand, DxfDrawsTheWalls) {
  const CommandResult plan =
      run_command({"1", "--room", "POLYGON((0 0, 10 0, 10 10, 0 10, 0 0))", "--walls", half_wall,
                   "--pattern", "square", "--format", "dxf"});
  ASSERT_EQ(plan.status, 0) << plan.err;
  const std::vector<Pair> pairs = pairs_of(plan.out);
  std::string layers;
  for (std::size_t k = 0; k + 1 < pairs.size(); ++k) {
    if (pairs[k].code == 0 && pairs[k].value == "LAYER") layers += pairs[k + 1].value + " ";
  }
  EXPECT_EQ(layers, "WALLS SENSORS COVERAGE WORST LABELS UNCOVERED PARTITIONS ");
  std::istringstream entities(entities_of(pairs));
  std::string partitions;
  for (std::string line; std::getline(entities, line);) {
    if (line.starts_with("LINE PARTITIONS")) partitions += line + "\n";
  }
  EXPECT_EQ(partitions, "LINE PARTITIONS 5 0 5 8\n");
}

}  // namespace
}  // namespace sensor_grid
