// Detector rules in a file of rooms: a room's own rule or the --rule of the command line, each
// ruled room answered as a single-room run with that rule, and rooms whose rule cannot be
// applied reported among the others.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/command.h"

namespace sensor_grid {
namespace {

using namespace sensor_grid::testing;
using Json = nlohmann::json;

// The floor's room `k` without what only a floor gives it.
Json own_object(const Json& floor, std::size_t k) {
  Json room = floor["rooms"][k];
  room.erase("name");
  room.erase("line");
  room.erase("feature");
  room.erase("offset");
  return room;
}

struct FloorCase {
  std::string rooms;
  std::vector<std::string> options;
  // Each room as a single-room run would be asked for it.
  std::vector<std::vector<std::string>> alone;
  std::string err;
};

TEST(BuildingRules, RuledRoomsAreAnsweredAsSingleRoomRunsWithTheRule) {
  const FloorCase cases[] = {
      // Rooms' own rules beside a room with a range, no rule on the command line.
      {"name,range,rule,length,breadth,ceiling,listed_spacing\n"
       "Hall,,bs5839-smoke,30,20,3,\n"
       "Office,5.3,,12,8,,\n"
       "Store,,nfpa72-heat,10,8,4.2,15.24\n",
       {},
       {{"--rule", "bs5839-smoke", "--ceiling", "3", "30", "20"},
        {"5.3", "12", "8"},
        {"--rule", "nfpa72-heat", "--ceiling", "4.2", "--listed-spacing", "15.24", "10", "8"}},
       ""},
      // --rule for the rooms without a range; a room's own rule and ceiling come first.
      {"name,range,rule,length,breadth,ceiling\n"
       "Default,,,30,20,\n"
       "Own range,5.3,,12,8,\n"
       "Own rule,,bs5839-heat,10,8,\n"
       "Own ceiling,,,30,20,4\n",
       {"--rule", "bs5839-smoke", "--ceiling", "3"},
       {{"--rule", "bs5839-smoke", "--ceiling", "3", "30", "20"},
        {"5.3", "12", "8"},
        {"--rule", "bs5839-heat", "--ceiling", "3", "10", "8"},
        {"--rule", "bs5839-smoke", "--ceiling", "4", "30", "20"}},
       ""},
      // No ceiling anywhere: each ruled room says once that its ceiling is not checked.
      {"name,rule,length,breadth\nA,,30,20\nB,bs5839-heat,10,8\n",
       {"--rule", "bs5839-smoke"},
       {{"--rule", "bs5839-smoke", "30", "20"}, {"--rule", "bs5839-heat", "10", "8"}},
       "sensor-grid: \"A\" (line 2): no ceiling height given (--ceiling): BS 5839-1 allows "
       "smoke detectors up to 10.5 m, not checked\n"
       "sensor-grid: \"B\" (line 3): no ceiling height given (--ceiling): BS 5839-1 allows heat "
       "detectors of class A1 up to 9 m, not checked\n"},
      // Rooms of any shape, with the properties of the same names.
      {R"({"type": "FeatureCollection", "features": [
{"type": "Feature", "properties": {"name": "L", "rule": "bs5839-smoke", "ceiling": 3},
 "geometry": {"type": "Polygon", "coordinates": [[[0,0],[24,0],[24,16],[12,16],[12,28],[0,28],[0,0]]]}}
]})",
       {},
       {{"--rule", "bs5839-smoke", "--ceiling", "3", "--room",
         "POLYGON((0 0, 24 0, 24 16, 12 16, 12 28, 0 28, 0 0))"}},
       ""},
  };
  for (const FloorCase& c : cases) {
    SCOPED_TRACE(c.rooms);
    for (const std::string jobs : {"1", "3"}) {
      SCOPED_TRACE(jobs);
      std::vector<std::string> args = {"--rooms", "-", "--format", "json", "--jobs", jobs};
      args.insert(args.end(), c.options.begin(), c.options.end());
      const CommandResult result = run_command(args, c.rooms);
      ASSERT_EQ(result.status, 0) << result.err;
      EXPECT_EQ(result.err, c.err);
      const Json floor = Json::parse(result.out);
      ASSERT_EQ(floor["rooms"].size(), c.alone.size());
      for (std::size_t k = 0; k < c.alone.size(); ++k) {
        std::vector<std::string> single = c.alone[k];
        single.insert(single.end(), {"--format", "json"});
        SCOPED_TRACE(::testing::PrintToString(single));
        EXPECT_EQ(own_object(floor, k), Json::parse(run_command(single).out));
      }
    }
  }
  // The figures themselves, for the first room of the first floor.
  const Json floor =
      Json::parse(run_command({"--rooms", "-", "--format", "json"}, cases[0].rooms).out);
  EXPECT_EQ(floor["rooms"][0]["range"], 7.5);
  EXPECT_EQ(floor["rooms"][0]["rule"]["name"], "bs5839-smoke");
  EXPECT_EQ(floor["rooms"][0]["rule"]["clearance"], 0.5);
  EXPECT_EQ(floor["rooms"][0]["rule"]["ceiling"], 3);
  EXPECT_EQ(floor["rooms"][0]["pattern"], "best");
  EXPECT_FALSE(floor["rooms"][1].contains("rule"));
}

TEST(BuildingRules, ReportsRoomsWhoseRuleCannotBeApplied) {
  const std::string rooms =
      "name,range,rule,length,breadth,ceiling,listed_spacing,clearance,pattern\n"
      "Hall,,bs5839-smoke,30,20,3,,,\n"
      "Typo,,bs5839-smoek,30,20,3,,,\n"
      "Both,7.5,bs5839-smoke,30,20,,,,\n"
      "High,,bs5839-heat,10,8,9.5,,,\n"
      "No spacing,,nfpa72-heat,10,8,4,,,\n"
      "Bad ceiling,,bs5839-smoke,10,8,high,,,\n"
      "Own clearance,,bs5839-smoke,10,8,3,,0.2,\n"
      "Grid,,bs5839-smoke,10,8,3,,,grid\n"
      "Stray ceiling,5.3,,12,8,3,,,\n"
      "Plain,5.3,,12,8,,,,\n";
  const CommandResult result = run_command({"--rooms", "-"}, rooms);
  EXPECT_EQ(result.status, 3);
  EXPECT_EQ(result.err,
            "sensor-grid: \"Typo\" (line 3): unknown rule \"bs5839-smoek\": did you mean "
            "bs5839-smoke?\n"
            "sensor-grid: \"Both\" (line 4): the room gives both a range and a rule\n"
            "sensor-grid: \"High\" (line 5): the ceiling of 9.5 m is above the 9 m that BS 5839-1 "
            "allows for heat detectors of class A1\n"
            "sensor-grid: \"No spacing\" (line 6): nfpa72-heat needs the detector's listed "
            "spacing, in metres (--listed-spacing)\n"
            "sensor-grid: \"Bad ceiling\" (line 7): the ceiling \"high\" is not a number\n"
            "sensor-grid: \"Own clearance\" (line 8): the rule sets the clearance\n"
            "sensor-grid: \"Grid\" (line 9): the grid keeps no clearance from the walls\n"
            "sensor-grid: \"Stray ceiling\" (line 10): the room gives a ceiling but no rule\n");
  // The room's line names its rule; a refusal that asks keeps its question mark, and a rule's
  // name its case.
  EXPECT_EQ(
      result.out,
      "room                         area  pattern  sensors  worst distance  covered  lower bound\n"
      "____________________________________________________________________\n"
      "Hall                        600.0  best           6  7.0710683m      yes                5"
      "  rule bs5839-smoke\n"
      "Typo (line 3)            failed: Unknown rule \"bs5839-smoek\": did you mean "
      "bs5839-smoke?\n"
      "Both (line 4)            failed: The room gives both a range and a rule.\n"
      "High (line 5)            failed: The ceiling of 9.5 m is above the 9 m that BS 5839-1 "
      "allows for heat detectors of class A1.\n"
      "No spacing (line 6)      failed: nfpa72-heat needs the detector's listed spacing, in "
      "metres (--listed-spacing).\n"
      "Bad ceiling (line 7)     failed: The ceiling \"high\" is not a number.\n"
      "Own clearance (line 8)   failed: The rule sets the clearance.\n"
      "Grid (line 9)            failed: The grid keeps no clearance from the walls.\n"
      "Stray ceiling (line 10)  failed: The room gives a ceiling but no rule.\n"
      "Plain                        96.0  grid          20  2.0069325m      yes                2\n"
      "____________________________________________________________________\n"
      "10 rooms, 8 failed: 26 sensors for 696.0 square metres; no layout covers them with fewer "
      "than 7.\n");
}

TEST(BuildingRules, DrawingsNameTheRule) {
  const std::string rooms =
      "name,rule,length,breadth,ceiling\nHall,bs5839-smoke,30,20,3\nLobby,bs5839-heat,10,8,3\n";
  const struct {
    const char* format;
    std::vector<std::string> pieces;
    std::vector<std::string> absent;
  } cases[] = {
      {"svg",
       {">Hall: 6 sensors, rule bs5839-smoke</text>", ">Lobby: 2 sensors, rule bs5839-heat</text>"},
       {"Rule: "}},
      // The rule's lines would run into the rooms below: the titles name the rule instead.
      {"dxf",
       {"\nHall: 6 sensors, range 7.5 m, covered, rule bs5839-smoke\n",
        "\nLobby: 2 sensors, range 5.3 m, covered, rule bs5839-heat\n"},
       {"Rule: ", "Clearance from walls"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    const CommandResult result = run_command({"--rooms", "-", "--format", c.format}, rooms);
    EXPECT_EQ(result.status, 0);
    for (const std::string& piece : c.pieces) {
      EXPECT_NE(result.out.find(piece), std::string::npos) << piece;
    }
    for (const std::string& piece : c.absent) {
      EXPECT_EQ(result.out.find(piece), std::string::npos) << piece;
    }
  }
  // A room alone keeps the rule's lines below it, where nothing else stands.
  const CommandResult alone =
      run_command({"--rule", "bs5839-smoke", "--ceiling", "3", "30", "20", "--format", "dxf"});
  EXPECT_NE(alone.out.find("\nRule: bs5839-smoke, smoke detectors under BS 5839-1\n"),
            std::string::npos);
  EXPECT_NE(alone.out.find("\n6 sensors, range 7.5 m, covered\n"), std::string::npos);
}

}  // namespace
}  // namespace sensor_grid
