// The command line's arguments: what each line is taken to ask for, its usage errors and the
// usage line they show, and the help.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/command.h"
#include "support/session.h"

namespace sensor_grid {
namespace {

using namespace sensor_grid::testing;

const std::string usage_tail =
    "Usage: sensor-grid RANGE (LENGTH BREADTH | --room ROOM) [--pattern grid|square|hex|best] "
    "[--format text|csv|json|svg|dxf] [--clearance D] [--compare]\n"
    "Run 'sensor-grid --help' for more.\n";

std::string usage_error(const std::string& message) {
  return "sensor-grid: " + message + "\n" + usage_tail;
}

struct ArgumentCase {
  const char* name;
  std::vector<std::string> args;
  int status;
  std::string out;
  std::string err;
};

TEST(CommandLine, Arguments) {
  const std::string sep = separator + "\n";
  const ArgumentCase cases[] = {
      {"the worked example as text",
       {"5", "4", "3"},
       0,
       "Total number of sensors required: 6\n"
       "3 number of sensors required for length at intervals of 2m\n"
       "at 0m, 2m and 4m\n"
       "2 number of sensors required for breadth at intervals of 3m\n"
       "at 0m and 3m\n" +
           sep +
           "Coordinates of sensors:\n"
           "(0 , 0)\n(0 , 3)\n(2 , 0)\n(2 , 3)\n(4 , 0)\n(4 , 3)\n" +
           sep,
       ""},
      {"four sensors, sides swapped, with 6 digits",
       {"20", "3.14159", "12.3456", "--format", "text"},
       0,
       orientation_notice("12.3456", "3.14159") + four_sensors + sep,
       ""},
      {"csv",
       {"5", "4", "3", "--format", "csv"},
       0,
       "length,breadth\n0,0\n0,3\n2,0\n2,3\n4,0\n4,3\n",
       ""},
      {"csv of the corners, the format first",
       {"--format=csv", "20", "10", "6"},
       0,
       "length,breadth\n0,0\n0,6\n10,0\n10,6\n",
       ""},
      {"csv in shortest round-trip form",
       {"-f", "csv", "1", "2", "0"},
       0,
       "length,breadth\n0,0\n0.6666667,0\n1.3333334,0\n2,0\n",
       ""},
      {"version", {"--version"}, 0, "sensor-grid 1.0.0\n", ""},
      // Refused values: the dialogue's message on standard error, nothing on standard output.
      {"negative range", {"-1", "10", "6"}, 2, "", "Values should not be negative.\n"},
      {"negative written without a leading zero",
       {"-.5", "10", "6"},
       2,
       "",
       "Values should not be negative.\n"},
      {"negative breadth", {"3", "10", "-6"}, 2, "", "Values should not be negative.\n"},
      {"range 0", {"0", "10", "6"}, 2, "", "Range should be greater than zero.\n"},
      {"range -0", {"-0", "10", "6"}, 2, "", "Range should be greater than zero.\n"},
      {"negative before range 0", {"0", "-1", "6"}, 2, "", "Values should not be negative.\n"},
      {"a word", {"three", "10", "6"}, 2, "", "Values should be numbers.\n"},
      {"not a number before negative", {"-1", "ten", "6"}, 2, "", "Values should be numbers.\n"},
      {"trailing letters", {"3", "10", "6m"}, 2, "", "Values should be numbers.\n"},
      // Beyond single precision, of either sign: a message of its own.
      {"too large for single precision", {"3", "1e39", "6"}, 2, "", "Values are too large.\n"},
      {"too large range", {"3.5e38", "10", "6"}, 2, "", "Values are too large.\n"},
      {"too large and negative", {"3", "10", "-1e39"}, 2, "", "Values are too large.\n"},
      {"too large with trailing letters",
       {"3", "1e39m", "6"},
       2,
       "",
       "Values should be numbers.\n"},
      {"not a number before too large", {"x", "1e39", "6"}, 2, "", "Values should be numbers.\n"},
      // Infinity and not-a-number are values, as the user meant them, and not numbers here.
      {"minus infinity", {"-inf", "10", "6"}, 2, "", "Values should be numbers.\n"},
      {"minus not a number", {"3", "-nan", "6"}, 2, "", "Values should be numbers.\n"},
      {"after --, anything is a value",
       {"--", "-1", "10", "6"},
       2,
       "",
       "Values should not be negative.\n"},
      {"after --, even the help is a value",
       {"--", "-h", "10", "6"},
       2,
       "",
       "Values should be numbers.\n"},
      {"empty", {"3", "10", ""}, 2, "", "Values should be numbers.\n"},
      {"a lone point", {"3", ".", "6"}, 2, "", "Values should be numbers.\n"},
      {"too many sensors", {"1", "50000", "50000"}, 2, "", "Too many sensors for this room.\n"},
      // Usage errors name what is wrong in the user's own order and words.
      {"two values", {"3", "10"}, 2, "", usage_error("BREADTH is required")},
      {"one value", {"3", "-f", "csv"}, 2, "", usage_error("LENGTH and BREADTH are required")},
      {"no values",
       {"--format", "csv"},
       2,
       "",
       usage_error("RANGE, LENGTH and BREADTH are required")},
      {"four values",
       {"3", "10", "6", "7"},
       2,
       "",
       usage_error("the following argument was not expected: 7")},
      {"five values, in order",
       {"3", "10", "6", "7", "8"},
       2,
       "",
       usage_error("the following arguments were not expected: 7 8")},
      // Values that would not show as themselves are quoted.
      {"an empty value too many",
       {"3", "10", "6", ""},
       2,
       "",
       usage_error("the following argument was not expected: \"\"")},
      {"a format with a space",
       {"3", "10", "6", "--format", "json "},
       2,
       "",
       usage_error("unknown format \"json \": choose text, csv, json, svg or dxf")},
      {"unknown format",
       {"3", "10", "6", "--format", "xml"},
       2,
       "",
       usage_error("unknown format xml: choose text, csv, json, svg or dxf")},
      {"unknown format after =",
       {"--format=", "3", "10", "6"},
       2,
       "",
       usage_error("unknown format \"\": choose text, csv, json, svg or dxf")},
      // A format's value is a format, even when it looks like the help.
      {"the help as a format",
       {"3", "10", "6", "--format", "-h"},
       2,
       "",
       usage_error("unknown format -h: choose text, csv, json, svg or dxf")},
      {"a format twice",
       {"3", "10", "6", "--format", "csv", "--format", "json"},
       2,
       "",
       usage_error("--format given twice: csv, then json")},
      {"a format without its value",
       {"3", "10", "6", "--format"},
       2,
       "",
       usage_error("--format needs a value: text, csv, json, svg or dxf")},
      {"unknown pattern",
       {"3", "10", "6", "--pattern", "hexagon"},
       2,
       "",
       usage_error("unknown pattern hexagon: choose grid, square, hex or best")},
      {"a pattern twice",
       {"3", "10", "6", "-p", "hex", "--pattern=best"},
       2,
       "",
       usage_error("--pattern given twice: hex, then best")},
      {"every pattern, and one of them",
       {"3", "10", "6", "--compare", "--pattern", "hex"},
       2,
       "",
       usage_error("--compare shows every pattern: leave out --pattern")},
      {"patterns side by side in a plan",
       {"3", "10", "6", "--compare", "--format", "svg"},
       2,
       "",
       usage_error("--compare writes text, csv or json")},
      {"a pattern refuses as the grid does",
       {"0", "10", "6", "--pattern", "best"},
       2,
       "",
       "Range should be greater than zero.\n"},
      {"too many for a pattern",
       {"1e-3", "1e4", "1e4", "--pattern", "hex"},
       2,
       "",
       "Too many sensors for this room.\n"},
      {"too many for every pattern",
       {"1e-3", "1e5", "1e5", "--compare"},
       2,
       "",
       "Too many sensors for this room.\n"},
      {"unknown option",
       {"3", "10", "6", "--metric"},
       2,
       "",
       usage_error("unknown option --metric")},
      {"a misspelt option, with its value",
       {"3", "10", "6", "--formats", "csv"},
       2,
       "",
       usage_error("unknown option --formats; did you mean --format?")},
      {"an unknown short option", {"-x", "3", "10", "6"}, 2, "", usage_error("unknown option -x")},
      // A single letter is taken for the option of that letter, in either case.
      {"-V", {"-V"}, 2, "", usage_error("unknown option -V; did you mean --version?")},
      {"-v",
       {"3", "10", "6", "-v"},
       2,
       "",
       usage_error("unknown option -v; did you mean --version?")},
      {"-P",
       {"-P", "hex", "3", "10", "6"},
       2,
       "",
       usage_error("unknown option -P; did you mean -p?")},
      {"a flag with a value", {"--help=yes"}, 2, "", usage_error("--help takes no value")},
      // A room of any shape takes the range alone, and a pattern that places points.
      {"a room without a range",
       {"--room", "POLYGON((0 0, 1 0, 1 1, 0 0))"},
       2,
       "",
       usage_error("RANGE is required")},
      {"a room and its sides",
       {"3", "10", "--room", "POLYGON((0 0, 1 0, 1 1, 0 0))"},
       2,
       "",
       usage_error("the following argument was not expected: 10")},
      {"a room in the grid",
       {"3", "--room", "POLYGON((0 0, 1 0, 1 1, 0 0))", "--pattern", "grid"},
       2,
       "",
       usage_error("the grid is for rectangular rooms: choose square, hex or best")},
      {"a room without its value",
       {"3", "--room"},
       2,
       "",
       usage_error("--room needs a value: a polygon in WKT, @FILE or @-")},
      {"a clearance in the grid",
       {"3", "10", "6", "--clearance", "0.5", "--pattern", "grid"},
       2,
       "",
       usage_error("the grid keeps no clearance from the walls: choose square, hex or best")},
      {"a clearance without its value",
       {"3", "10", "6", "-c"},
       2,
       "",
       usage_error("-c needs a value: a distance in metres")},
  };
  for (const ArgumentCase& c : cases) {
    SCOPED_TRACE(c.name);
    const CommandResult result = run_command(c.args);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
  }
}

// A usage error shows the usage line of the form typed: the floor's, as the help lists it, once
// --rooms is on the line anywhere before "--".
TEST(CommandLine, UsageLineOfTheFormTyped) {
  const std::string floor_usage = "Usage: sensor-grid [OPTIONS] [RANGE] --rooms FILE";
  const struct {
    std::vector<std::string> args;
    std::string error;
    bool floor;
  } cases[] = {
      {{"--rooms", "f.csv", "--formats", "csv"},
       "unknown option --formats; did you mean --format?",
       true},
      // The error comes before --rooms is read.
      {{"--formats", "csv", "--rooms", "f.csv"},
       "unknown option --formats; did you mean --format?",
       true},
      // One value, the range of the rooms that give none, and no more.
      {{"--rooms=f.csv", "3", "4"},
       "--rooms takes each room's values from its file: the following argument was not expected: 4",
       true},
      {{"3", "--rooms=f.csv", "--rule", "bs5839-smoke"},
       "--rule sets the range: leave out RANGE 3",
       true},
      // How a drawing is read, for a drawing only.
      {{"3", "--rooms=f.dxf", "--units", "furlong"},
       "unknown unit furlong: choose mm, cm, dm, m, in, ft or yd",
       true},
      {{"3", "10", "6", "--layer", "ROOMS"},
       "--layer is for a DXF drawing given to --rooms or --room",
       false},
      {{"3", "10", "6", "--units", "mm"},
       "--units is for a DXF drawing given to --rooms or --room",
       false},
      {{"--rooms"}, "--rooms needs a value: a file of rooms, or - for standard input", true},
      // Without --rooms, or with it only as a value, the line of one room.
      {{"3", "10", "6", "--jobs", "2"}, "--jobs is for the rooms of --rooms", false},
      {{"--", "--rooms"}, "LENGTH and BREADTH are required", false},
      {{"3", "--room", "--rooms", "7"}, "the following argument was not expected: 7", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const CommandResult result = run_command(c.args);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, c.floor ? "sensor-grid: " + c.error + "\n" + floor_usage +
                                        "\nRun 'sensor-grid --help' for more.\n"
                                  : usage_error(c.error));
  }
  const CommandResult help = run_command({"--help"});
  EXPECT_NE(help.out.find("\n  or:  " + floor_usage.substr(7) + "\n"), std::string::npos);
}

TEST(CommandLine, Help) {
  // Help comes first, whatever else the line holds.
  const std::vector<std::string> lines[] = {{"--help"}, {"-h"}, {"3", "--formats", "-h"}};
  for (const std::vector<std::string>& line : lines) {
    SCOPED_TRACE(line.back());
    const CommandResult result = run_command(line);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_NE(result.out.find("Usage: sensor-grid [OPTIONS] RANGE LENGTH BREADTH"),
              std::string::npos);
    for (const char* example : {"sensor-grid 3 10 6\n", "--format csv", "--format json",
                                "--format svg", "Exit status:\n  0  success\n  1  the output"}) {
      EXPECT_NE(result.out.find(example), std::string::npos) << example;
    }
  }
}

}  // namespace
}  // namespace sensor_grid
