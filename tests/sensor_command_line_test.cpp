// The command line with --sensors: the check in every format, reading its own output back, the
// refusals, the comparison and the drawing of the gaps.
#include <gtest/gtest.h>

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/command.h"

namespace sensor_grid {
namespace {

using namespace sensor_grid::testing;

const std::string rule = "____________________________________________________________________\n";

TEST(SensorCommandLine, WritesTheCheck) {
  const std::string file = "x,y\n2.5,1.5\n7.5,1.5\n2.5,4.5\n";
  const CommandResult text = run_command({"3", "10", "6", "--sensors", "-"}, file);
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.err, "");
  EXPECT_EQ(text.out,
            "Sensors in a room of 10m by 6m with a range of 3m\n"
            "Sensors given: 3\n"
            "Worst distance to the nearest sensor: 5.1478152m, at (10 , 6)\n"
            "Covered: no\n"
            "Uncovered area: 8.451 square metres, 14.08% of the room\n" +
                rule +
                "Coordinates of sensors:\n"
                "(2.5 , 1.5)\n(7.5 , 1.5)\n(2.5 , 4.5)\n" +
                rule);

  const CommandResult csv =
      run_command({"3", "10", "6", "--sensors", "-", "--pattern", "best", "--format", "csv"}, file);
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_TRUE(csv.out.starts_with("x,y,added\n2.5,1.5,false\n7.5,1.5,false\n2.5,4.5,false\n"))
      << csv.out;
  EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 5);
  EXPECT_TRUE(csv.out.ends_with(",true\n"));
}

TEST(SensorCommandLine, ReadsItsOwnJsonBack) {
  const std::string file = "2.5,1.5\n7.5,1.5\n2.5,4.5\n";
  const CommandResult first = run_command(
      {"3", "10", "6", "--sensors", "-", "--pattern", "best", "--format", "json"}, file);
  ASSERT_EQ(first.status, 0) << first.err;
  const nlohmann::json written = nlohmann::json::parse(first.out);
  EXPECT_EQ(written["counts"]["given"], 3);
  EXPECT_EQ(written["counts"]["added"], 1);
  EXPECT_EQ(written["coverage"]["covered"], true);
  EXPECT_EQ(written["uncovered_area"], 0);
  EXPECT_EQ(written["sensors"][3]["added"], true);

  // Read back, every sensor is given and the room is covered without another.
  const CommandResult again = run_command(
      {"3", "10", "6", "--sensors", "-", "--pattern", "best", "--format", "json"}, first.out);
  ASSERT_EQ(again.status, 0) << again.err;
  const nlohmann::json read = nlohmann::json::parse(again.out);
  EXPECT_EQ(read["counts"]["given"], 4);
  EXPECT_EQ(read["counts"]["added"], 0);
  EXPECT_EQ(read["coverage"], written["coverage"]);
  for (std::size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(read["sensors"][k]["x"], written["sensors"][k]["x"]);
    EXPECT_EQ(read["sensors"][k]["y"], written["sensors"][k]["y"]);
    EXPECT_EQ(read["sensors"][k]["added"], false);
  }
}

struct OwnPlanCase {
  const char* name;
  std::string length, breadth;
  const char* format;
};

// A plan written for the same values reads back as the sensors of the room, whichever side is
// typed first: the check takes the longer side as the length, as the plan does, and finds the
// room covered with nothing to add.
TEST(SensorCommandLine, ReadsItsOwnPlanBack) {
  const OwnPlanCase cases[] = {
      // The length first, as the plans write their sensors.
      {"length first, csv", "10", "6", "csv"},
      {"length first, json", "10", "6", "json"},
      // The breadth first: the plan exchanges the sides, and so must the check.
      {"breadth first, csv", "6", "10", "csv"},
      {"breadth first, json", "6", "10", "json"},
  };
  for (const OwnPlanCase& c : cases) {
    for (const char* pattern : {"grid", "square", "hex", "best"}) {
      SCOPED_TRACE(std::string(c.name) + ", " + pattern);
      const CommandResult plan =
          run_command({"3", c.length, c.breadth, "--pattern", pattern, "--format", c.format});
      ASSERT_EQ(plan.status, 0) << plan.err;
      const auto sensors =
          c.format == std::string("csv")
              ? static_cast<std::size_t>(std::count(plan.out.begin(), plan.out.end(), '\n') - 1)
              : nlohmann::json::parse(plan.out)["sensors"].size();
      ASSERT_GT(sensors, 0u);

      const CommandResult check =
          run_command({"3", c.length, c.breadth, "--sensors", "-", "--format", "json"}, plan.out);
      ASSERT_EQ(check.status, 0) << check.err;
      const nlohmann::json checked = nlohmann::json::parse(check.out);
      EXPECT_EQ(checked["length"], 10);
      EXPECT_EQ(checked["breadth"], 6);
      EXPECT_EQ(checked["counts"]["given"], sensors);
      EXPECT_EQ(checked["coverage"]["covered"], true);
      EXPECT_EQ(checked["uncovered_area"], 0);

      const CommandResult completed = run_command(
          {"3", c.length, c.breadth, "--sensors", "-", "--pattern", "best", "--format", "json"},
          plan.out);
      ASSERT_EQ(completed.status, 0) << completed.err;
      EXPECT_EQ(nlohmann::json::parse(completed.out)["counts"]["added"], 0);
    }
  }
}

struct CommandRefusalCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  std::string err;
};

TEST(SensorCommandLine, Refusals) {
  const std::string usage =
      "\nUsage: sensor-grid RANGE (LENGTH BREADTH | --room ROOM) [--pattern "
      "grid|square|hex|best] [--format text|csv|json|svg|dxf] [--clearance D] [--compare]\n"
      "Run 'sensor-grid --help' for more.\n";
  const CommandRefusalCase cases[] = {
      // A file that cannot be read, with the system's reason.
      {"no such file",
       {"3", "10", "6", "--sensors", "/nonexistent/s.csv"},
       "",
       "sensor-grid: cannot read /nonexistent/s.csv: No such file or directory\n"},
      // A line that is not two numbers, from standard input.
      {"not two numbers",
       {"3", "10", "6", "--sensors", "-"},
       "x,y\n1,2\n1 2\n",
       "sensor-grid: standard input, line 3: expected two numbers \"x,y\", found \"1 2\"\n"},
      // Outside a room of any shape: in the notch of the L.
      {"outside the floor",
       {"3", "--room", "POLYGON((100 50, 112 50, 112 58, 106 58, 106 64, 100 64, 100 50))",
        "--sensors", "-"},
       "101,51\n110,62\n",
       "sensor-grid: standard input, line 2: the sensor at (110, 62) lies outside the room: "
       "check the units and the origin\n"},
      // The values are refused before the file is read.
      {"negative side",
       {"3", "10", "-6", "--sensors", "/nonexistent"},
       "",
       "Values should not be negative.\n"},
      {"zero range",
       {"0", "10", "6", "--sensors", "-"},
       "1,1\n",
       "Range should be greater than zero.\n"},
      // Usage: a pattern other than best, a format without a check, stdin twice.
      {"grid pattern",
       {"3", "10", "6", "--sensors", "-", "--pattern", "hex"},
       "",
       "sensor-grid: --sensors keeps the sensors given: leave out --pattern, or choose best" +
           usage},
      {"dxf",
       {"3", "10", "6", "--sensors", "-", "--format", "dxf"},
       "",
       "sensor-grid: --sensors writes text, csv, json or svg" + usage},
      {"standard input twice",
       {"3", "--room", "@-", "--sensors", "-"},
       "",
       "sensor-grid: --sensors - and --room @- cannot both read standard input" + usage},
  };
  for (const CommandRefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    const CommandResult result = run_command(c.args, c.input);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, c.err);
  }
}

TEST(SensorCommandLine, AnEmptyFileIsAnUncoveredRoom) {
  const CommandResult result = run_command({"3", "10", "6", "--sensors", "-"}, "x,y\n");
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out,
            "Sensors in a room of 10m by 6m with a range of 3m\n"
            "Sensors given: 0\n"
            "Worst distance to the nearest sensor: none, there are no sensors\n"
            "Covered: no\n"
            "Uncovered area: 60 square metres, 100% of the room\n" +
                rule + "Coordinates of sensors:\n" + rule);
}

TEST(SensorCommandLine, ComparesTheLayoutWithThePatterns) {
  const CommandResult result = run_command(
      {"3", "10", "6", "--sensors", "-", "--compare", "--format", "json"}, "2.5,1.5\n7.5,1.5\n");
  ASSERT_EQ(result.status, 0) << result.err;
  const nlohmann::json rows = nlohmann::json::parse(result.out);
  ASSERT_EQ(rows.size(), 6u);
  const char* names[] = {"given", "completed", "grid", "square", "hex", "best"};
  for (std::size_t k = 0; k < 6; ++k) {
    SCOPED_TRACE(names[k]);
    EXPECT_EQ(rows[k]["layout"], names[k]);
    EXPECT_EQ(rows[k]["covered"], k != 0);
  }
  EXPECT_EQ(rows[0]["sensors"], 2);
  EXPECT_EQ(rows[1]["sensors"], 4);
}

std::size_t occurrences(const std::string& text, const std::string& piece) {
  std::size_t count = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
    ++count;
  }
  return count;
}

struct SvgCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  std::size_t given, added;
  // A line of the caption.
  std::string caption;
};

TEST(SensorCommandLine, DrawsTheGaps) {
  const SvgCase cases[] = {
      // A gap in the corner: shaded, its area in the caption, the worst point ringed.
      {"corner gap",
       {"3", "10", "6", "--sensors", "-", "--format", "svg"},
       "2.5,1.5\n7.5,1.5\n2.5,4.5\n",
       3,
       0,
       "<text x=\"80\" y=\"670\">Out of range (shaded red): 8.451 square metres, 14.08% of the "
       "room.</text>"},
      // Completed: the added sensor in its own group and colour.
      {"completed",
       {"3", "10", "6", "--sensors", "-", "--pattern", "best", "--format", "svg"},
       "2.5,1.5\n7.5,1.5\n2.5,4.5\n",
       3,
       1,
       "<text x=\"80\" y=\"630\">3 sensors given (dark blue), 1 added (orange).</text>"},
      // No sensors: the whole floor shaded, no worst point to ring.
      {"none",
       {"3", "10", "6", "--sensors", "-", "--format", "svg"},
       "",
       0,
       0,
       "<text x=\"80\" y=\"670\">Out of range (shaded red): 60 square metres, 100% of the "
       "room.</text>"},
  };
  for (const SvgCase& c : cases) {
    SCOPED_TRACE(c.name);
    const CommandResult result = run_command(c.args, c.input);
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string& svg = result.out;
    EXPECT_TRUE(svg.ends_with("</svg>\n"));
    EXPECT_NE(svg.find("<path id=\"gaps\""), std::string::npos);
    // Each sensor's reach is drawn in white over the shaded floor, clipped to it.
    EXPECT_EQ(occurrences(svg, "xlink:href=\"#covered\""), c.given + c.added);
    EXPECT_EQ(occurrences(svg, "xlink:href=\"#given\""), c.given);
    EXPECT_EQ(occurrences(svg, "xlink:href=\"#added\""), c.added);
    EXPECT_EQ(occurrences(svg, "<g id=\"worst-point\">"), c.given + c.added > 0 ? 1u : 0u);
    EXPECT_NE(svg.find(c.caption), std::string::npos) << svg;
  }
}

}  // namespace
}  // namespace sensor_grid
