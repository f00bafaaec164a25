// Several sensors at every point: --cover on the command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "output/report.h"
#include "proof/kth_radius.h"
#include "support/command.h"

namespace sensor_grid {
namespace {

using namespace sensor_grid::testing;

TEST(CoverCommand, Refusals) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"2", "10", "6", "--cover", "0"},
       "sensor-grid: --cover takes a whole number of sensors from 1 to 16, not 0\n"},
      {{"2", "10", "6", "--cover", "1.5"},
       "sensor-grid: --cover takes a whole number of sensors from 1 to 16, not 1.5\n"},
      {{"2", "10", "6", "--cover", "two"},
       "sensor-grid: --cover takes a whole number of sensors from 1 to 16, not two\n"},
      {{"2", "10", "6", "--cover", "17"},
       "sensor-grid: --cover takes a whole number of sensors from 1 to 16, not 17\n"},
      {{"2", "10", "6", "--cover", "2", "--cover", "3"},
       "sensor-grid: --cover given twice: 2, then 3\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[4]);
    const CommandResult result = run_command(c.args);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(result.err.starts_with(c.err)) << result.err;
  }
}

struct Read {
  std::vector<Point> sensors;
  nlohmann::json coverage;
};

Read read_json(const std::string& text) {
  const nlohmann::json json = nlohmann::json::parse(text);
  Read read;
  for (const auto& s : json["sensors"]) {
    if (s.is_array()) {
      read.sensors.push_back({s[0].get<double>(), s[1].get<double>()});
    } else {
      read.sensors.push_back({s["x"].get<double>(), s["y"].get<double>()});
    }
  }
  read.coverage = json["coverage"];
  return read;
}

// Every pattern answers for k sensors at every point, proven, the sensors apart; best with no
// more than either lattice.
TEST(CoverCommand, LayoutsCoverEveryPointKTimes) {
  const Polygon rectangle{{{0, 0}, {10, 0}, {10, 6}, {0, 6}}, {}};
  const Polygon l_shape{{{0, 0}, {9, 0}, {9, 4}, {4, 4}, {4, 8}, {0, 8}}, {}};
  const std::string l_wkt = "POLYGON((0 0,9 0,9 4,4 4,4 8,0 8,0 0))";
  struct Case {
    const char* what;
    std::vector<std::string> room;
    const Polygon& floor;
    const char* pattern;
    int k;
  } cases[] = {
      {"square, k 2", {"2", "10", "6"}, rectangle, "square", 2},
      {"hex, k 3", {"2", "10", "6"}, rectangle, "hex", 3},
      {"best, k 2", {"2", "10", "6"}, rectangle, "best", 2},
      {"best in an L, k 3", {"2.5", "--room", l_wkt}, l_shape, "best", 3},
      {"square in an L, k 4", {"2.5", "--room", l_wkt}, l_shape, "square", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> args = c.room;
    const std::string k = std::to_string(c.k);
    for (const char* more : {"--format", "json", "--pattern", c.pattern, "--cover", k.c_str()}) {
      args.emplace_back(more);
    }
    const CommandResult result = run_command(args);
    ASSERT_EQ(result.status, 0) << result.err;
    const Read read = read_json(result.out);
    EXPECT_EQ(read.coverage["cover"], c.k);
    EXPECT_EQ(read.coverage["covered"], true);
    const double range = std::stod(c.room[0]);
    EXPECT_LE(kth_covering_radius(c.floor, read.sensors, c.k).distance, range);
    std::vector<std::pair<double, double>> places;
    for (const Point& p : read.sensors) places.emplace_back(p.x, p.y);
    std::sort(places.begin(), places.end());
    EXPECT_EQ(std::adjacent_find(places.begin(), places.end()), places.end());
    if (std::string(c.pattern) == "best") {
      for (const char* lattice : {"square", "hex"}) {
        args[args.size() - 3] = lattice;
        EXPECT_LE(read.sensors.size(), read_json(run_command(args).out).sensors.size());
      }
    }
  }
}

// The grid stays the classic answer, judged by the same proof; a room's default becomes best.
TEST(CoverCommand, GridIsJudgedAndBestIsTheDefault) {
  const CommandResult grid =
      run_command({"2", "10", "6", "--pattern", "grid", "--cover", "5", "--format", "json"});
  ASSERT_EQ(grid.status, 0);
  const nlohmann::json json = nlohmann::json::parse(grid.out);
  EXPECT_EQ(json["counts"]["total"], 54);
  EXPECT_EQ(json["coverage"]["cover"], 5);
  EXPECT_EQ(json["coverage"]["covered"], false);

  const CommandResult typed = run_command({"2", "10", "6", "--cover", "2"});
  ASSERT_EQ(typed.status, 0);
  EXPECT_TRUE(typed.out.find("Pattern: best") != std::string::npos) << typed.out;
  EXPECT_TRUE(typed.out.find("Worst distance to the 2nd nearest sensor: ") != std::string::npos);

  // The comparison says once, under its heading, what its worst distances are to.
  const CommandResult compared = run_command({"2", "10", "6", "--cover", "3", "--compare"});
  ASSERT_EQ(compared.status, 0);
  EXPECT_EQ(compared.out.substr(0, compared.out.find(separator_line)),
            "Sensors for a room of 10m by 6m with a range of 2m\n"
            "Every point within range of 3 sensors; the worst distance is to the 3rd nearest "
            "sensor\n");
}

// A layout written in any format and read back for the same room is covered K times as
// stated, and needs nothing added.
TEST(CoverCommand, ReadsItsOwnLayoutBack) {
  const std::string room = "POLYGON((0 0,9 0,9 4,4 4,4 8,0 8,0 0))";
  for (const char* format : {"csv", "json"}) {
    SCOPED_TRACE(format);
    const CommandResult plan =
        run_command({"2.5", "--room", room, "--cover", "3", "--format", format});
    ASSERT_EQ(plan.status, 0);
    const CommandResult check = run_command(
        {"2.5", "--room", room, "--cover", "3", "--sensors", "-", "--pattern", "best"}, plan.out);
    ASSERT_EQ(check.status, 0) << check.err;
    EXPECT_NE(check.out.find("Covered: yes\n"), std::string::npos) << check.out;
    EXPECT_NE(check.out.find("Sensors added: 0\n"), std::string::npos) << check.out;
  }
}

TEST(CoverCommand, ChecksGivenSensors) {
  // Two at each end of a 4 m room, 1 m apart: 2.125 m from the middle along a wall, a sensor
  // at each end lies 1.875 m along and the next 2.125 m diagonally.
  const std::string given = "0,0\n0,1\n4,0\n4,1\n";
  const CommandResult result =
      run_command({"2.3", "4", "1", "--sensors", "-", "--cover", "2"}, given);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out,
            "Sensors in a room of 4m by 1m with a range of 2.3m\n"
            "Sensors given: 4\n"
            "Worst distance to the 2nd nearest sensor: 2.125m, at (2.125 , 0)\n"
            "Covered: yes\n"
            "Uncovered area: 0 square metres, 0% of the room\n"
            "____________________________________________________________________\n"
            "Coordinates of sensors:\n"
            "(0 , 0)\n"
            "(0 , 1)\n"
            "(4 , 0)\n"
            "(4 , 1)\n"
            "____________________________________________________________________\n");

  // Two lenses of about 4.19 square metres each are covered twice.
  const CommandResult lenses =
      run_command({"3", "10", "6", "--sensors", "-", "--cover", "2"}, "1,1\n9,5\n5,3\n");
  EXPECT_NE(lenses.out.find("Uncovered area: 51.62 square metres, 86.03% of the room\n"),
            std::string::npos)
      << lenses.out;
}

}  // namespace
}  // namespace sensor_grid
