// The command line with --rooms refusing: bad rooms among good ones and the exit status, files
// and options that cannot be used, and input that cannot be read.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <streambuf>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "support/command.h"
#include "support/small_floor.h"

namespace sensor_grid {
namespace {

using namespace sensor_grid::testing;

TEST(BuildingCommand, ReportsBadRoomsAndAnswersTheOthers) {
  const std::string rooms =
      "name,range,length,breadth,pattern\n"
      "Good,7.5,12,8,\n"
      "Negative,7.5,-12,8,\n"
      "Words,seven,12,8,\n"
      ",0,12,8,\n"
      "Short,7.5,12\n"
      "Odd pattern,7.5,12,8,spiral\n"
      "Huge,0.001,3e30,3e30,hex\n"
      "Also good,5.3,6,4,\n";
  for (const std::string jobs : {"1", "2"}) {
    SCOPED_TRACE(jobs);
    const CommandResult result = run_command({"--rooms", "-", "--jobs", jobs}, rooms);
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.err,
              "sensor-grid: \"Negative\" (line 3): Values should not be negative.\n"
              "sensor-grid: \"Words\" (line 4): Values should be numbers.\n"
              "sensor-grid: line 5: Range should be greater than zero.\n"
              "sensor-grid: \"Short\" (line 6): the record has 3 fields, the header 5\n"
              "sensor-grid: \"Odd pattern\" (line 7): the pattern \"spiral\" is unknown: choose "
              "grid, square, hex or best\n"
              "sensor-grid: \"Huge\" (line 8): Too many sensors for this room.\n");
    EXPECT_EQ(result.out,
              "room                         area  pattern  sensors  worst distance  covered  lower "
              "bound\n"
              "____________________________________________________________________\n"
              "Good                         96.0  grid          12  2.8284273m      yes            "
              "    1\n"
              "Negative (line 3)        failed: Values should not be negative.\n"
              "Words (line 4)           failed: Values should be numbers.\n"
              "line 5                   failed: Range should be greater than zero.\n"
              "Short (line 6)           failed: The record has 3 fields, the header 5.\n"
              "Odd pattern (line 7)     failed: The pattern \"spiral\" is unknown: choose grid, "
              "square, hex or best.\n"
              "Huge (line 8)            failed: Too many sensors for this room.\n"
              "Also good                    24.0  grid           9  1.8027757m      yes            "
              "    1\n"
              "____________________________________________________________________\n"
              "8 rooms, 6 failed: 21 sensors for 120.0 square metres; no layout covers them with "
              "fewer than 2.\n");
  }
}

TEST(BuildingCommand, RefusesFilesAndOptionsThatCannotBeUsed) {
  const std::string missing =
      (std::filesystem::temp_directory_path() / "sensor-grid-no-such-floor.csv").string();
  const struct {
    std::vector<std::string> args;
    std::string input;
    std::string err;  // its first line
  } cases[] = {
      {{"--rooms", missing},
       "",
       "sensor-grid: cannot read " + missing + ": No such file or directory"},
      {{"--rooms", "-"},
       "",
       "sensor-grid: standard input: the file is empty: its first line must name the columns"},
      {{"--rooms", "-"},
       "{\"type\": \"Polygon\"}",
       "sensor-grid: standard input: the GeoJSON is a \"\\\"Polygon\\\"\", not a FeatureCollection "
       "of rooms"},
      {{"--rooms", "-", "--clearance", "-1"},
       "name,range,length,breadth\n",
       "Values should not be negative."},
      {{"--rooms", "-", "3", "4"},
       "",
       "sensor-grid: --rooms takes each room's values from its file: the following argument was "
       "not expected: 4"},
      {{"--rooms", "-", "abc"}, "name,length,breadth\nA,4,3\n", "Values should be numbers."},
      // A list of rooms is no drawing.
      {{"--rooms", "-", "--layer", "ROOMS"},
       "name,range,length,breadth\nA,3,4,3\n",
       "sensor-grid: standard input: --layer is for a DXF drawing, and this is a list of rooms"},
      {{"--rooms", "-", "--room", "POLYGON((0 0, 1 0, 1 1, 0 0))"},
       "",
       "sensor-grid: --rooms and --room cannot go together"},
      {{"--rooms", "-", "--compare"},
       "",
       "sensor-grid: --compare is for one room, not for --rooms"},
      {{"--rooms", "-", "--jobs", "0"},
       "",
       "sensor-grid: --jobs takes a number of rooms from 1 to 1024, not 0"},
      {{"--rooms", "-", "--jobs", "two"},
       "",
       "sensor-grid: --jobs takes a number of rooms from 1 to 1024, not two"},
      {{"3", "10", "6", "--jobs", "2"}, "", "sensor-grid: --jobs is for the rooms of --rooms"},
      {{"--rooms", "-", "--pattern", "grid", "--clearance", "1"},
       "",
       "sensor-grid: the grid keeps no clearance from the walls: choose square, hex or best"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const CommandResult result = run_command(c.args, c.input);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.substr(0, result.err.find('\n')), c.err);
  }
}

// Gives `text`, then fails as a file does when the system will not read it, as from a closed
// standard input.
class FailingInput : public std::streambuf {
 public:
  explicit FailingInput(std::string text) : text_(std::move(text)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 protected:
  int_type underflow() override {
    throw std::ios_base::failure("cannot read", std::error_code(EBADF, std::generic_category()));
  }

 private:
  std::string text_;
};

// A read that fails is refused as every argument that reads standard input refuses it, whether
// it fails at once or after some rooms.
TEST(BuildingCommand, RefusesInputThatCannotBeRead) {
  const std::string refusal = "sensor-grid: cannot read standard input\n";
  const struct {
    std::vector<std::string> args;
    std::string before;  // what standard input gives before it fails
  } cases[] = {
      // Standard input closed, for each argument that reads it.
      {{"--rooms", "-"}, ""},
      {{"3", "10", "6", "--sensors", "-"}, ""},
      {{"3", "--room", "@-"}, ""},
      // After the header, and after a room planned on a thread of its own.
      {{"--rooms", "-"}, "name,range,length,breadth\n"},
      {{"--rooms", "-", "--jobs", "2"}, "name,range,length,breadth\nA,3,4,3\n"},
      {{"--rooms", "-", "--format", "json"}, small_geojson.substr(0, small_geojson.rfind("\n{"))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args) + " after " + c.before);
    std::vector<const char*> argv{"sensor-grid"};
    for (const std::string& arg : c.args) argv.push_back(arg.c_str());
    FailingInput failing(c.before);
    std::istream in(&failing);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(run_command_line(static_cast<int>(argv.size()), argv.data(), out, err, {.in = &in}),
              2);
    EXPECT_EQ(err.str(), refusal);
  }
#ifndef _WIN32
  // A folder opens as a file does, and fails at the first read.
  const CommandResult folder = run_command({"--rooms", "/"});
  EXPECT_EQ(folder.status, 2);
  EXPECT_EQ(folder.out, "");
  EXPECT_EQ(folder.err, "sensor-grid: cannot read /: Is a directory\n");
#endif
}

}  // namespace
}  // namespace sensor_grid
