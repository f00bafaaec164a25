// The command line at work: the text format as the dialogue's answer, a large output, the sensor
// limit, the progress of a search and a failed write.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <streambuf>
#include <string>
#include <vector>

#include "support/command.h"
#include "support/session.h"

namespace sensor_grid {
namespace {

using namespace sensor_grid::testing;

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

// A sensor limit refuses a room for a pattern before the pattern is laid out and proven (the
// command-line fuzzer once spent 14 s on this one under its limit of 500).
TEST(CommandLine, SensorLimit) {
  const char* argv[] = {"sensor-grid", "--pattern", "hex", "0.3", "640", "26"};
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(run_command_line(6, argv, out, err,
                             {.err_is_terminal = false, .progress_after = {}, .max_sensors = 500}),
            2);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "Too many sensors for this room.\n");
}

// A search shows its progress on a terminal, on one line that it clears before the answer;
// never elsewhere.
TEST(CommandLine, SearchProgress) {
  const char* argv[] = {"sensor-grid", "1", "7", "5", "--pattern", "best", "--format", "csv"};
  for (const bool terminal : {true, false}) {
    SCOPED_TRACE(terminal ? "a terminal" : "a pipe");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(run_command_line(8, argv, out, err,
                               {.err_is_terminal = terminal,
                                .progress_after = std::chrono::milliseconds(0),
                                .max_sensors = std::numeric_limits<std::int32_t>::max()}),
              0);
    const std::string shown = err.str();
    if (!terminal) {
      EXPECT_EQ(shown, "");
      continue;
    }
    EXPECT_TRUE(shown.starts_with("\rSearching: trying ")) << shown;
    EXPECT_NE(shown.find(" sensors, the fewest so far "), std::string::npos) << shown;
    // The last line is blanked out and the cursor put back at its start.
    ASSERT_TRUE(shown.ends_with("\r"));
    const std::size_t blank = shown.rfind('\r', shown.size() - 2);
    EXPECT_EQ(shown.substr(blank + 1, shown.size() - blank - 2),
              std::string(shown.size() - blank - 2, ' '));
    EXPECT_TRUE(out.str().starts_with("length,breadth\n"));
  }
}

// Takes a few bytes, then refuses all, like a full disk.
class FullDisk final : public std::streambuf {
 protected:
  int_type overflow(int_type) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n > 10 ? 10 : n; }
};

TEST(CommandLine, WriteFailureIsReported) {
  const std::vector<const char*> lines[] = {
      {"sensor-grid", "0.05", "30", "30", "--format", "text"},
      {"sensor-grid", "0.05", "30", "30", "--format", "csv"},
      {"sensor-grid", "0.05", "30", "30", "--format", "json"},
      {"sensor-grid", "0.05", "30", "30", "--format", "svg"},
      {"sensor-grid", "--help"},
      {"sensor-grid", "--version"},
  };
  for (const std::vector<const char*>& argv : lines) {
    SCOPED_TRACE(argv.back());
    FullDisk disk;
    std::ostream out(&disk);
    std::ostringstream err;
    EXPECT_EQ(run_command_line(static_cast<int>(argv.size()), argv.data(), out, err), 1);
    EXPECT_TRUE(err.str().starts_with("sensor-grid: the output could not be written"));
  }
}

}  // namespace
}  // namespace sensor_grid
