#include "command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <streambuf>
#include <string>
#include <vector>

#include "support/command.h"
#include "support/session.h"

namespace sensor_grid {
namespace {

using namespace sensor_grid::testing;

const std::string usage_tail =
    "Usage: sensor-grid RANGE LENGTH BREADTH [--format text|csv|json|svg]\n"
    "Run 'sensor-grid --help' for more.\n";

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
       "!!!Take note that length is the longer side!!!\n"
       "Length has been set to 12.3456 and breadth has been set to 3.14159\n" +
           sep + four_sensors + sep,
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
      {"too large for single precision", {"3", "1e39", "6"}, 2, "", "Values should be numbers.\n"},
      {"empty", {"3", "10", ""}, 2, "", "Values should be numbers.\n"},
      {"a lone point", {"3", ".", "6"}, 2, "", "Values should be numbers.\n"},
      {"too many sensors", {"1", "50000", "50000"}, 2, "", "Too many sensors for this room.\n"},
      // Usage errors.
      {"two values", {"3", "10"}, 2, "", "sensor-grid: BREADTH is required\n" + usage_tail},
      {"four values",
       {"3", "10", "6", "7"},
       2,
       "",
       "sensor-grid: The following argument was not expected: 7\n" + usage_tail},
      {"unknown format",
       {"3", "10", "6", "--format", "xml"},
       2,
       "",
       "sensor-grid: --format: xml not in {text,csv,json,svg}\n" + usage_tail},
      {"unknown option",
       {"3", "10", "6", "--metric"},
       2,
       "",
       "sensor-grid: The following argument was not expected: --metric\n" + usage_tail},
  };
  for (const ArgumentCase& c : cases) {
    SCOPED_TRACE(c.name);
    const CommandResult result = run_command(c.args);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
  }
}

TEST(CommandLine, Help) {
  for (const char* flag : {"--help", "-h"}) {
    SCOPED_TRACE(flag);
    const CommandResult result = run_command({flag});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_NE(result.out.find("Usage: sensor-grid [OPTIONS] RANGE LENGTH BREADTH"),
              std::string::npos);
    for (const char* example : {"sensor-grid 3 10 6\n", "--format csv", "--format json",
                                "--format svg", "Exit status: 0 on success; 1 if"}) {
      EXPECT_NE(result.out.find(example), std::string::npos) << example;
    }
  }
}

// The text format is what the dialogue shows in a first pass between the input separator and
// the run-again prompt.
TEST(CommandLine, TextIsTheDialoguesAnswer) {
  const char* rooms[][3] = {
      {"3", "10", "6"}, {"3", "6", "10"},    {"20", "10", "6"},
      {"1", "10", "0"}, {"0.7", "2", "1.3"}, {"1e6", "1e8", "3e7"},
  };
  for (const auto& room : rooms) {
    const std::string values = std::string(room[0]) + " " + room[1] + " " + room[2];
    SCOPED_TRACE(values);
    const std::string session = run_session(values + "\n2\n");
    const std::size_t from = (banner + prompts).size();
    const std::size_t to = session.rfind("To run programme again, input 1: ");
    ASSERT_NE(to, std::string::npos);
    const CommandResult result = run_command({room[0], room[1], room[2]});
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.out == session.substr(from, to - from));
  }
}

TEST(CommandLine, LargeCsv) {
  const CommandResult result = run_command({"0.05", "30", "30", "--format", "csv"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 722501);
  EXPECT_TRUE(result.out.starts_with("length,breadth\n0,0\n0,0.03533569\n"));
  // The running sums have drifted from 849 x 30/849 by the last middle position.
  EXPECT_TRUE(result.out.ends_with("\n30,29.929224\n30,29.96456\n30,30\n"));
}

// Takes a few bytes, then refuses all, like a full disk.
class FullDisk final : public std::streambuf {
 protected:
  int_type overflow(int_type) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n > 10 ? 10 : n; }
};

TEST(CommandLine, WriteFailureIsReported) {
  for (const char* format : {"text", "csv", "json", "svg"}) {
    SCOPED_TRACE(format);
    FullDisk disk;
    std::ostream out(&disk);
    std::ostringstream err;
    const char* argv[] = {"sensor-grid", "0.05", "30", "30", "--format", format};
    EXPECT_EQ(run_command_line(6, argv, out, err), 1);
    EXPECT_TRUE(err.str().starts_with("sensor-grid: the output could not be written"));
  }
}

}  // namespace
}  // namespace sensor_grid
