// The command line with a room of any shape: every format and the comparison for one room,
// the clearance, and the refusals of rooms that cannot be read.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/command.h"

namespace sensor_grid {
namespace {

using namespace sensor_grid::testing;

// An L-shaped office with a column, where it stands in the building.
const std::string office =
    "POLYGON((100 50, 112 50, 112 58, 106 58, 106 64, 100 64, 100 50),"
    " (102 52, 103 52, 103 53, 102 53, 102 52))";

// A sensor position read back from CSV output, kept in double precision as std::stod parses it.
struct XY {
  double x;
  double y;
};

// Parses CSV whose first line must be the header "x,y". Each later line is split at its first
// comma and both halves go through std::stod, so text that is not numeric throws rather than being
// skipped. If the text is empty, the header check fails and the result is an empty vector.
std::vector<XY> csv_sensors(const std::string& csv) {
  std::istringstream lines(csv);
  std::string line;
  // The header is read and checked first, so it never becomes a sensor.
  std::getline(lines, line);
  EXPECT_EQ(line, "x,y");
  std::vector<XY> sensors;
  while (std::getline(lines, line)) {
    const std::size_t comma = line.find(',');
    sensors.push_back({std::stod(line.substr(0, comma)), std::stod(line.substr(comma + 1))});
  }
  return sensors;
}

// Counts occurrences of piece in text, overlapping ones included, because each new search starts
// one character after the previous match. For example, count_of("aaa", "aa") is 2.
std::size_t count_of(const std::string& text, const std::string& piece) {
  std::size_t count = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
    ++count;
  }
  return count;
}

// The distance from (x, y) to the wall from a to b, in double precision.
double wall_distance(XY p, XY a, XY b) {
  // Finds the distance by projecting p onto the line through a and b, then clamping the parameter
  // t to [0, 1] so the nearest point stays on the wall itself. For example, with a=(0,0) and
  // b=(2,0): p=(0,1) gives t=0 and distance 1; p=(3,1) gives t=1.5, clamped to 1, so the nearest
  // point is (2,0) and the distance is hypot(1,1), about 1.414.
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double t =
      std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Runs the office through the text, CSV, JSON, SVG, DXF and comparison outputs, and checks each
// one against the sensor count read from the first line of the text output.
TEST(RoomCommandLine, EveryFormatTellsOfTheSameSensors) {
  const CommandResult text = run_command({"5", "--room", office});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.err, "");
  const std::string total = "Total number of sensors required: ";
  ASSERT_TRUE(text.out.starts_with(total));
  // std::stoul reads the digits after the prefix and stops at the first non-digit, so only the
  // first line's number is taken.
  const std::size_t sensors = std::stoul(text.out.substr(total.size()));
  // The 131 is the L's 12 by 8 plus 6 by 6, that is 132 square metres, less the 1 by 1 column. The
  // 10 corners are the outline's 6 and the hole's 4, without the closing repeats.
  EXPECT_NE(text.out.find("\nPattern: best\nFloor: 131 square metres, 10 corners and 1 hole; "
                          "no layout covers it with fewer than 3 sensors\n"),
            std::string::npos)
      << text.out;
  // Every sensor line in the text output starts with "(" right after a newline, so the count of
  // those lines must equal the total.
  EXPECT_EQ(count_of(text.out, "\n("), sensors);

  const CommandResult csv = run_command({"5", "--room", office, "--format", "csv"});
  ASSERT_EQ(csv.status, 0);
  const std::vector<XY> placed = csv_sensors(csv.out);
  EXPECT_EQ(placed.size(), sensors);
  for (const XY& p : placed) {
    // Where the room stands, not moved to the origin.
    EXPECT_TRUE(p.x >= 100 && p.x <= 112 && p.y >= 50 && p.y <= 64) << p.x << " " << p.y;
  }

  const CommandResult json = run_command({"5", "--room", office, "-f", "json"});
  ASSERT_EQ(json.status, 0);
  const nlohmann::json parsed = nlohmann::json::parse(json.out);
  EXPECT_EQ(parsed["room"]["type"], "Polygon");
  // Two coordinate rings are expected: the outline, then the column as a hole.
  EXPECT_EQ(parsed["room"]["coordinates"].size(), 2u);
  EXPECT_EQ(parsed["area"], 131);
  EXPECT_EQ(parsed["fewest_possible"], 3);
  EXPECT_EQ(parsed["sensors"].size(), sensors);
  EXPECT_EQ(parsed["coverage"]["covered"], true);

  const CommandResult svg = run_command({"5", "--room", office, "-f", "svg"});
  ASSERT_EQ(svg.status, 0);
  EXPECT_EQ(count_of(svg.out, "<svg"), 1u);
  EXPECT_NE(svg.out.find("131 square metres"), std::string::npos);

  const CommandResult dxf = run_command({"5", "--room", office, "-f", "dxf"});
  ASSERT_EQ(dxf.status, 0);
  // DXF must hold one CIRCLE entity per sensor and end with the EOF marker.
  EXPECT_EQ(count_of(dxf.out, "\nCIRCLE\n"), sensors);
  EXPECT_TRUE(dxf.out.ends_with("EOF\n"));

  const CommandResult compare = run_command({"5", "--room", office, "--compare"});
  ASSERT_EQ(compare.status, 0);
  EXPECT_TRUE(compare.out.starts_with(
      "Sensors for a floor of 131 square metres, 10 corners and 1 hole, with a range of 5m\n"))
      << compare.out;
  EXPECT_EQ(compare.out.find("grid"), std::string::npos) << "the grid is for rectangles";
  const std::size_t best_row = compare.out.find("\nbest ");
  ASSERT_NE(best_row, std::string::npos) << compare.out;
  // Adding 5 lands on the space after "\nbest", and std::stoul skips that leading whitespace, so
  // the number parsed is the one in the best row.
  EXPECT_EQ(std::stoul(compare.out.substr(best_row + 5)), sensors) << compare.out;

  const CommandResult compare_csv = run_command({"5", "--room", office, "--compare", "-f", "csv"});
  ASSERT_EQ(compare_csv.status, 0);
  // The CSV comparison must have exactly four newline-ended lines for this room.
  EXPECT_EQ(count_of(compare_csv.out, "\n"), 4u) << compare_csv.out;
}

// The same L-shaped room, given inline as WKT, read from a GeoJSON file through "@path", and read
// from standard input through "@-", must give byte-identical CSV.
TEST(RoomCommandLine, RoomFromFileAndStandardInput) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / "sensor-grid-room-test.geojson";
  {
    // The stream is a temporary, so it is destroyed, and therefore flushed and closed, at the end
    // of this statement, before any command reads the file.
    std::ofstream(file) << R"({"type": "Feature", "properties": {"name": "office"},
      "geometry": {"type": "Polygon", "coordinates": [[[0, 0], [0, 14], [6, 14], [6, 8],
      [12, 8], [12, 0], [0, 0]]]}})";
  }
  const std::string wkt = "POLYGON((0 0, 12 0, 12 8, 6 8, 6 14, 0 14, 0 0))";
  const CommandResult given = run_command({"5", "--room", wkt, "-f", "csv"});
  const CommandResult from_file = run_command({"5", "--room", "@" + file.string(), "-f", "csv"});
  const CommandResult from_input = run_command({"5", "--room", "@-", "-f", "csv"}, wkt + "\n");
  // The file is removed before any assertion, so a failing ASSERT cannot leave it behind in the
  // temporary directory.
  std::filesystem::remove(file);
  ASSERT_EQ(given.status, 0) << given.err;
  // A clockwise ring is put right: the same room, the same sensors.
  EXPECT_EQ(from_file.out, given.out);
  EXPECT_EQ(from_file.status, 0) << from_file.err;
  EXPECT_EQ(from_input.out, given.out);
  EXPECT_EQ(from_input.status, 0) << from_input.err;
}

TEST(RoomCommandLine, ClearanceKeptFromEveryWall) {
  // These are the office's rings with their closing corner repeated, so each pair k, k+1 is one
  // wall, the last wall included.
  const std::vector<std::vector<XY>> walls = {
      {{100, 50}, {112, 50}, {112, 58}, {106, 58}, {106, 64}, {100, 64}, {100, 50}},
      {{102, 52}, {103, 52}, {103, 53}, {102, 53}, {102, 52}}};
  for (const char* pattern : {"square", "hex", "best"}) {
    SCOPED_TRACE(pattern);
    const CommandResult result =
        run_command({"3", "--room", office, "-p", pattern, "-c", "0.5", "-f", "csv"});
    ASSERT_EQ(result.status, 0) << result.err;
    for (const XY& p : csv_sensors(result.out)) {
      for (const auto& ring : walls) {
        for (std::size_t k = 0; k + 1 < ring.size(); ++k) {
          EXPECT_GE(wall_distance(p, ring[k], ring[k + 1]), 0.5 - 1e-6) << p.x << " " << p.y;
        }
      }
    }
  }
}

// A floor of 1e30 m by 1e30 m: its area, and what is left uncovered of it, are past the largest
// float but finite, and every format writes them as the double they are.
TEST(RoomCommandLine, AnAreaPastSinglePrecision) {
  const std::string huge = "POLYGON((0 0, 1e30 0, 1e30 1e30, 0 1e30, 0 0))";
  // The float nearest 1e30, squared.
  const std::string area = "1.0000000300949327e+60";
  // A GeoJSON collection for --rooms, whose single feature carries its own range of 1e30 in its
  // properties.
  const std::string floor =
      R"({"type": "FeatureCollection", "features": [{"type": "Feature", "properties": )"
      R"({"range": 1e30}, "geometry": {"type": "Polygon", "coordinates": )"
      R"([[[0,0],[1e30,0],[1e30,1e30],[0,1e30],[0,0]]]}}]})";
  // Each case holds the arguments, the text fed to standard input (empty for none), and a piece
  // the output must contain.
  const struct {
    std::vector<std::string> args;
    std::string input;
    std::string piece;  // expected in the output
  } cases[] = {
      {{"1e30", "--room", huge}, "", "\nFloor: " + area + " square metres, 4 corners;"},
      {{"1e30", "--room", huge, "-f", "json"}, "", "\"area\": " + area + ","},
      {{"1e30", "--room", huge, "-f", "svg"}, "", " in a room of " + area + " square metres<"},
      {{"1e30", "--room", huge, "-f", "svg"}, "", ">A floor of " + area + " square metres,"},
      {{"1e30", "--room", huge, "--compare"}, "", "Sensors for a floor of " + area + " square"},
      // A sensor of 1 m covers next to nothing of it.
      {{"1", "--room", huge, "--sensors", "-"}, "0,0\n", "Sensors on a floor of " + area},
      {{"1", "--room", huge, "--sensors", "-"},
       "0,0\n",
       "\nUncovered area: " + area + " square metres, 100% of the room\n"},
      {{"1", "1e30", "1e30", "--sensors", "-", "-f", "json"},
       "0,0\n",
       "\"area\": " + area + ","},
      {{"1", "1e30", "1e30", "--sensors", "-", "-f", "json"},
       "0,0\n",
       "\"uncovered_area\": " + area + ","},
      {{"1", "1e30", "1e30", "--sensors", "-", "-f", "svg"},
       "0,0\n",
       ": " + area + " square metres, 100% of the room."},
      {{"--rooms", "-", "-f", "json"}, floor, "\"area\": " + area + ", \"fewest_possible\""},
  };
  for (const auto& c : cases) {
    // The trace names both the arguments and the expected piece, so a failure shows which of the
    // repeated argument lists went wrong.
    SCOPED_TRACE(::testing::PrintToString(c.args) + ": " + c.piece);
    const CommandResult result = run_command(c.args, c.input);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find(c.piece), std::string::npos) << result.out;
  }
}

// Each room or value that is refused must exit with status 2, write nothing to standard output,
// and write exactly its message and one newline to standard error.
TEST(RoomCommandLine, Refusals) {
  // Each case holds a label used for the trace, the arguments, and the expected error text without
  // its final newline.
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {"neither WKT nor GeoJSON",
       {"5", "--room", "hello"},
       R"m(sensor-grid: the room is neither WKT nor GeoJSON: expected POLYGON or "{" at character 1, found "hello")m"},
      {"a ring not closed",
       {"5", "--room", "POLYGON((0 0, 4 0, 4 3, 0 3))"},
       "sensor-grid: the outline is not closed: its last corner (0, 3) is not its first (0, 0)"},
      {"fewer than three corners",
       {"5", "--room", "POLYGON((0 0, 4 0, 0 0))"},
       "sensor-grid: the outline has fewer than three distinct corners"},
      {"a ring that crosses itself",
       {"5", "--room", "POLYGON((0 0, 1 1, 1 0, 0 1, 0 0))"},
       "sensor-grid: the outline crosses itself at (0.5, 0.5), where its wall between corners 1 "
       "and 2 meets its wall between corners 3 and 4"},
      // No area: every corner on one line.
      {"a spike",
       {"5", "--room", "POLYGON((0 0, 4 0, 8 0, 0 0))"},
       "sensor-grid: the outline has a spike at corner 3 (8, 0), where its walls turn back on "
       "themselves"},
      {"a hole outside",
       {"5", "--room", "POLYGON((0 0, 4 0, 4 3, 0 3, 0 0), (5 5, 6 5, 6 6, 5 6, 5 5))"},
       "sensor-grid: hole 1 lies outside the outline"},
      {"holes that overlap",
       {"5", "--room",
        "POLYGON((0 0, 10 0, 10 10, 0 10, 0 0), (1 1, 4 1, 4 4, 1 4, 1 1), (3 3, 6 3, 6 6, 3 6, "
        "3 3))"},
       "sensor-grid: holes 1 and 2 overlap at (3, 4), where the wall of hole 1 between corners 3 "
       "and 4 meets the wall of hole 2 between corners 1 and 4"},
      {"a coordinate beyond single precision",
       {"5", "--room", "POLYGON((0 0, 4e39 0, 4 3, 0 0))"},
       "sensor-grid: the coordinate 4e39 at character 15 is beyond single precision"},
      {"a coordinate that is not finite",
       {"5", "--room", "POLYGON((0 0, nan 0, 4 3, 0 0))"},
       R"(sensor-grid: the coordinate "nan" at character 15 is not a finite number)"},
      {"a file that cannot be read",
       {"5", "--room", "@/nonexistent/room.wkt"},
       "sensor-grid: cannot read /nonexistent/room.wkt: No such file or directory"},
      {"nothing on standard input", {"5", "--room", "@-"}, "sensor-grid: no room was given: the text is empty"},
      // The range and the clearance are read as the values are.
      {"a range that is not a number",
       {"five", "--room", "POLYGON((0 0, 4 0, 4 3, 0 0))"},
       "Values should be numbers."},
      {"a negative clearance",
       {"5", "--room", "POLYGON((0 0, 4 0, 4 3, 0 0))", "--clearance", "-1"},
       "Values should not be negative."},
      {"a clearance past the middle of the room",
       {"5", "--room", "POLYGON((0 0, 4 0, 4 3, 0 3, 0 0))", "--clearance", "1.5"},
       "Clearance leaves no room for a sensor."},
      // Far beyond the room: refused before any offset is computed, for a rectangle too.
      {"a clearance of 1e38",
       {"1", "--room", "POLYGON((0 0, 10 0, 10 10, 0 10, 0 0))", "--clearance", "1e38"},
       "Clearance leaves no room for a sensor."},
      {"a clearance of 1e38 in a rectangle",
       {"1", "10", "10", "--pattern", "hex", "--clearance", "1e38"},
       "Clearance leaves no room for a sensor."},
      // A room typed without quotes comes apart at its spaces.
      {"a room without quotes",
       {"5", "--room", "POLYGON((0", "0,", "4", "0,", "4", "3,", "0", "0))"},
       "sensor-grid: the following arguments were not expected: 0, 4 0, 4 3, 0 0)); put the "
       "room in quotes: --room 'POLYGON((0 0, ...))'\n" +
           std::string("Usage: sensor-grid RANGE (LENGTH BREADTH | --room ROOM) "
                       "[--pattern grid|square|hex|best] [--format text|csv|json|svg|dxf] "
                       "[--clearance D] [--compare]\nRun 'sensor-grid --help' for more.")},
      {"the grid",
       {"5", "--room", "POLYGON((0 0, 4 0, 4 3, 0 3, 0 0))", "--pattern", "grid"},
       "sensor-grid: the grid is for rectangular rooms: choose square, hex or best\n" +
           std::string("Usage: sensor-grid RANGE (LENGTH BREADTH | --room ROOM) "
                       "[--pattern grid|square|hex|best] [--format text|csv|json|svg|dxf] "
                       "[--clearance D] [--compare]\nRun 'sensor-grid --help' for more.")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CommandResult result = run_command(c.args);
    // Status 2 is expected for every refusal alike, whether the room text cannot be parsed, the
    // shape is invalid, a file cannot be read, or the numbers or arguments are wrong.
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    // The newline is appended here, so multi-line messages such as those followed by the usage
    // text end with exactly one newline.
    EXPECT_EQ(result.err, c.err + "\n");
  }
}

}  // namespace
}  // namespace sensor_grid
