// Where a room's text comes from: the argument itself, a file or standard input, with the
// system's reasons when it cannot be read and a limit on text without end.
#include "input/text_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <streambuf>
#include <string>

#include "core/geometry.h"
#include "input/room_reading.h"

namespace sensor_grid {
namespace {

// A file, standard input, or the argument itself.
TEST(RoomInput, Arguments) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("sensor-grid-room-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
       ".wkt");
  std::ofstream(file, std::ios::binary) << "POLYGON((0 0, 4 0, 4 3, 0 0))\r\n";
  const std::string missing =
      (std::filesystem::temp_directory_path() / "no such plan.wkt").string();
  std::istringstream in(R"({"type": "Polygon", "coordinates": [[[0,0],[5,0],[5,5],[0,0]]]})");
  const struct {
    const char* name;
    std::string argument;
    Ring outline;
    std::string refusal;
  } cases[] = {
      {"the text itself", "POLYGON((0 0, 2 0, 2 1, 0 0))", {{0, 0}, {2, 0}, {2, 1}}, ""},
      {"a file", "@" + file.string(), {{0, 0}, {4, 0}, {4, 3}}, ""},
      {"standard input", "@-", {{0, 0}, {5, 0}, {5, 5}}, ""},
      {"standard input, read to its end", "@-", {}, "no room was given: the text is empty"},
      {"a file that does not exist",
       "@" + missing,
       {},
       "cannot read \"" + missing + "\": No such file or directory"},
      {"no file name",
       "@",
       {},
       "cannot read a file: \"@\" must be followed by its name, or by - for standard input"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RoomReading reading = read_room_argument(c.argument, in);
    EXPECT_EQ(reading.refusal, c.refusal);
    if (reading.ok()) {
      EXPECT_EQ(reading.room.shape().outline, c.outline);
    }
  }
  std::filesystem::remove(file);
}

// The reasons the system gives, and the bytes of a file as they are.
TEST(TextSource, Files) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "sensor-grid-bytes";
  const std::string bytes("a\r\n\0b", 5);
  std::ofstream(file, std::ios::binary) << bytes;
  EXPECT_EQ(read_text_file(file.string()).text, bytes);
  std::filesystem::remove(file);
  EXPECT_EQ(read_text_file("plan.wkt").refusal, "cannot read plan.wkt: No such file or directory");
#ifndef _WIN32
  EXPECT_EQ(read_text_file("/").refusal, "cannot read /: Is a directory");
#endif
}

// A stream of spaces that never ends, as /dev/zero is a file of zeros that never ends.
class EndlessSpaces : public std::streambuf {
 protected:
  int_type underflow() override {
    std::fill(std::begin(buffer_), std::end(buffer_), ' ');
    setg(buffer_, buffer_, buffer_ + sizeof buffer_);
    return traits_type::to_int_type(' ');
  }

 private:
  char buffer_[4096];
};

// Text without end is refused once it passes the limit, from a file and from standard input.
TEST(TextSource, EndlessText) {
  EndlessSpaces spaces;
  std::istream in(&spaces);
  EXPECT_EQ(read_argument_text("@-", in).refusal,
            "cannot read standard input: it holds more than 64 MiB");
#ifndef _WIN32
  EXPECT_EQ(read_text_file("/dev/zero").refusal,
            "cannot read /dev/zero: it holds more than 64 MiB");
#endif
}

}  // namespace
}  // namespace sensor_grid
