// The command line with --rooms reading a file by its name: the same answers as from standard
// input, and the progress shown on a terminal only.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "support/command.h"
#include "support/small_floor.h"

namespace sensor_grid {
namespace {

using namespace sensor_grid::testing;

TEST(BuildingCommand, ReadsAFileAndAnEmptyList) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / "sensor-grid-floor-test.csv";
  std::ofstream(file) << small_floor;
  const CommandResult from_file = run_command({"--rooms", file.string(), "--format", "csv"});
  const CommandResult from_input = run_command({"--rooms", "-", "--format", "csv"}, small_floor);
  std::filesystem::remove(file);
  EXPECT_EQ(from_file.status, 0);
  EXPECT_EQ(from_file.out, from_input.out);

  const CommandResult empty = run_command({"--rooms", "-"}, "name,range,length,breadth\n");
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(
      empty.out,
      "room                         area  pattern  sensors  worst distance  covered  lower bound\n"
      "____________________________________________________________________\n"
      "____________________________________________________________________\n"
      "0 rooms: 0 sensors for 0.0 square metres; no layout covers them with fewer than 0.\n");
}

TEST(BuildingCommand, ShowsProgressOnATerminalOnly) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / "sensor-grid-floor-progress.csv";
  std::ofstream(file) << small_floor;
  const std::string path = file.string();
  const char* argv[] = {"sensor-grid", "--rooms", path.c_str(), "--jobs", "1"};
  const struct {
    bool terminal;
    const char* expected;  // what standard error shows
  } cases[] = {
      // Each room as it is done, of the three counted first, then the line cleared.
      {true,
       "\rRooms 1 of 3 [########----------------] M:SS left"
       "\rRooms 2 of 3 [################--------] M:SS left"
       "\rRooms 3 of 3 [########################] M:SS left"
       "\r                                                 \r"},
      // On a pipe, nothing.
      {false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.terminal);
    std::ostringstream out;
    std::ostringstream err;
    CommandLineSettings settings;
    settings.err_is_terminal = c.terminal;
    settings.progress_after = std::chrono::milliseconds(-1000);
    settings.progress_every = std::chrono::milliseconds(0);
    EXPECT_EQ(run_command_line(5, argv, out, err, settings), 0);
    // The time left, whatever it is.
    EXPECT_EQ(std::regex_replace(err.str(), std::regex("[0-9]+:[0-9]{2} left"), "M:SS left"),
              c.expected);
  }
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace sensor_grid
