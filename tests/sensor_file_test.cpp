// Reading the sensors already in a room from a file: CSV and JSON, the notes and the refusals,
// and the limit on their number.
#include "input/sensor_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plain_sensor_file.h"
#include "support/command.h"

namespace sensor_grid {
namespace {

using namespace sensor_grid::testing;

struct ReadCase {
  const char* name;
  std::string text;
  std::vector<Sensor> sensors;
};

TEST(SensorFile, ReadsCsvAndJson) {
  const std::vector<Sensor> two = {{1.0f, 2.0f}, {3.5f, 0.0f}};
  const ReadCase cases[] = {
      // The plainest file.
      {"two lines", "1,2\n3.5,0\n", two},
      // No line end after the last line.
      {"no last line end", "1,2\n3.5,0", two},
      // A header, blank lines, spaces and tabs around the numbers, CR LF.
      {"header, blanks, CR LF", "x,y\r\n\r\n 1 ,\t2\r\n\r\n3.5, 0\r\n  \r\n", two},
      // The program's own CSV header for a rectangle, and a byte order mark.
      {"byte order mark and length,breadth", "\xEF\xBB\xBFlength,breadth\n1,2\n3.5,0\n", two},
      // Exponents, signs and a point without digits after it.
      {"exponents and signs", "+1e0,2.\n35e-1,-0\n", two},
      // The nearest float to a decimal, not a double rounded again.
      {"nearest float", "0.1,2\n", {{0.1f, 2.0f}}},
      // Quoted numbers, as spreadsheets write every field, are sensors, also on the first line.
      {"quoted numbers", "\"1\",\"2\"\n \"3.5\" , \" 0 \"\n", two},
      {"quoted header", "\"x\",\"y\"\n\"1\",2\n3.5,\"0\"\n", two},
      // Nothing at all is no sensors, not a fault.
      {"empty", "", {}},
      {"only a header", "x,y\n", {}},
      // The plan's JSON: the "sensors" array of [x, y].
      {"plan JSON", "{\"range\": 3, \"sensors\": [\n  [1,2],\n  [3.5,0]\n], \"x\": [9]}", two},
      // The check's JSON: objects with "x", "y" and more.
      {"check JSON",
       "{\"sensors\": [{\"x\": 1, \"y\": 2, \"added\": false},\n"
       " {\"added\": true, \"y\": 0, \"x\": 3.5}]}",
       two},
      // Other members may hold arrays, objects and strings with brackets in them.
      {"JSON around the array",
       "{\"note\": \"[not] {this}\", \"coverage\": {\"sensors\": [[7,7]]}, \"sensors\": []}",
       {}},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    const SensorsReading reading = read_sensors(c.text, "s.csv", nullptr);
    EXPECT_EQ(reading.refusal, "");
    EXPECT_EQ(reading.line, 0u);
    EXPECT_EQ(reading.sensors, c.sensors);
    // The plain reader of the fuzz target agrees.
    const PlainSensors plain = plain_read_sensors(c.text, nullptr, max_given_sensors);
    EXPECT_EQ(plain.fault, SensorFault::none);
    EXPECT_EQ(plain.sensors, c.sensors);
  }
}

// A first line taken as a header is named in a note, unless it is one this program writes.
TEST(SensorFile, NotesAnUnusualHeader) {
  const struct {
    std::string text;
    std::string note;
  } cases[] = {
      {"x,y\n1,2\n", ""},
      {" X , Y \n", ""},
      {"\"length\",\"breadth\"\n1,2\n", ""},
      {"1,2\n", ""},
      {"\"1\",\"2\"\n", ""},
      {"east,north\n1,2\n", "s.csv, line 1: \"east,north\" is taken as a header, not as a sensor"},
      // The check's own CSV, whose lines are refused after the note.
      {"\n\nx,y,added\n", "s.csv, line 3: \"x,y,added\" is taken as a header, not as a sensor"},
      {"\"Sensor\",\"x\"\n",
       "s.csv, line 1: \"\\\"Sensor\\\",\\\"x\\\"\" is taken as a header, not as a sensor"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(read_sensors(c.text, "s.csv", nullptr).note, c.note);
  }
  const CommandResult result =
      run_command({"3", "10", "6", "--sensors", "-", "--format", "csv"}, "east,north\n1,2\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "x,y,added\n1,2,false\n");
  EXPECT_EQ(result.err,
            "sensor-grid: standard input, line 1: \"east,north\" is taken as a header, not as a "
            "sensor\n");
}

struct RefusalCase {
  const char* name;
  std::string text;
  std::size_t line;
  std::string refusal;
};

TEST(SensorFile, RefusesWithTheLine) {
  const Room room = Room::rectangle(10.0f, 6.0f);
  const RefusalCase cases[] = {
      // One number alone.
      {"one number", "x,y\n1,2\n\n3\n", 4,
       "s.csv, line 4: expected two numbers \"x,y\", found \"3\""},
      // Three columns.
      {"three numbers", "1,2,3\n", 1,
       "s.csv, line 1: expected two numbers \"x,y\", found \"1,2,3\""},
      // A word after the header.
      {"a word", "x,y\r\n1,2\r\n1,two\r\n", 3,
       "s.csv, line 3: expected two numbers \"x,y\", found \"1,two\""},
      // A first line with a number among its fields is no header.
      {"a number in a header", "x,1\n", 1,
       "s.csv, line 1: expected two numbers \"x,y\", found \"x,1\""},
      {"quoted infinity", "\"inf\",\"2\"\n", 1,
       "s.csv, line 1: the coordinate \"inf\" is not a finite number"},
      // A header is only the first line that is not blank.
      {"a second header", "x,y\nx,y\n", 2,
       "s.csv, line 2: expected two numbers \"x,y\", found \"x,y\""},
      // A semicolon, as some spreadsheets write.
      {"semicolon", "1;2\n", 1, "s.csv, line 1: expected two numbers \"x,y\", found \"1;2\""},
      // Not finite, also on the first line where a header could stand.
      {"infinity", "inf,2\n", 1, "s.csv, line 1: the coordinate \"inf\" is not a finite number"},
      {"not a number", "1,2\n1,-NaN\n", 2,
       "s.csv, line 2: the coordinate \"-NaN\" is not a finite number"},
      // Beyond single precision, though within double.
      {"too large", "1,2\n1e39,2\n", 2,
       "s.csv, line 2: the coordinate \"1e39\" is beyond single precision"},
      // Outside the room, past a wall by a little or on the wrong side of the origin.
      {"outside", "10,6\n10.001,3\n", 2,
       "s.csv, line 2: the sensor at (10.001, 3) lies outside the room, which runs from (0, 0) "
       "to (10, 6) with x along the length: check the units and the origin"},
      {"negative", "\n\n-1,3\n", 3,
       "s.csv, line 3: the sensor at (-1, 3) lies outside the room, which runs from (0, 0) to "
       "(10, 6) with x along the length: check the units and the origin"},
      // x along the length as entered: a sensor at (3, 8) does not fit a 10 x 6 room.
      {"not swapped", "3,8\n", 1,
       "s.csv, line 1: the sensor at (3, 8) lies outside the room, which runs from (0, 0) to "
       "(10, 6) with x along the length: check the units and the origin"},
      // The first fault in the order of the file.
      {"the first fault", "1,2\n1,x\ninf,1\n", 2,
       "s.csv, line 2: expected two numbers \"x,y\", found \"1,x\""},
      // JSON that is not valid, with the line of the fault.
      {"bad JSON", "{\"sensors\": [\n[1,2],\n[3,]\n]}", 3,
       "s.csv, line 3: the file is not valid JSON, found \"]\""},
      {"JSON beyond double", "{\"sensors\": [[1,2],\n[1e999,2]]}", 2,
       "s.csv, line 2: a coordinate is beyond single precision"},
      {"JSON beyond single", "{\"sensors\": [[1,2],\n[1,\n1e39]]}", 3,
       "s.csv, line 3: the coordinate \"1e39\" is beyond single precision"},
      {"JSON without sensors", "\n{\"range\": 3}", 2,
       "s.csv, line 2: the object has no \"sensors\" array"},
      {"JSON sensors not an array", "{\"sensors\":\n{}}", 2,
       "s.csv, line 2: \"sensors\" is not an array"},
      {"JSON sensor of three", "{\"sensors\": [[1,2],\n [1,2,3]]}", 2,
       "s.csv, line 2: expected a sensor of two numbers, [x, y] or {\"x\": x, \"y\": y}"},
      {"JSON object without y", "{\"sensors\": [\n{\"x\": 1, \"z\": 2}]}", 2,
       "s.csv, line 2: expected a sensor of two numbers, [x, y] or {\"x\": x, \"y\": y}"},
      {"JSON outside", "{\"sensors\": [[1,2],\n[11,2]]}", 2,
       "s.csv, line 2: the sensor at (11, 2) lies outside the room, which runs from (0, 0) to "
       "(10, 6) with x along the length: check the units and the origin"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    const SensorsReading reading = read_sensors(c.text, "s.csv", &room);
    EXPECT_EQ(reading.refusal, c.refusal);
    EXPECT_EQ(reading.line, c.line);
    EXPECT_TRUE(reading.sensors.empty());
    // The plain reader of the fuzz target refuses the same line, or a line it cannot know.
    const PlainSensors plain = plain_read_sensors(c.text, &room, max_given_sensors);
    EXPECT_NE(plain.fault, SensorFault::none);
    EXPECT_TRUE(plain.line == c.line || plain.line == 0) << plain.line;
  }
}

struct LimitCase {
  const char* name;
  std::string text;
  std::size_t most;
  std::string refusal;
};

TEST(SensorFile, RefusesTheSensorPastTheLimit) {
  const LimitCase cases[] = {
      // As many as the limit.
      {"at the limit", "x,y\n1,1\n2,2\n\n3,3\n", 3, ""},
      // One more, named on its line after a blank one.
      {"one past", "x,y\n1,1\n2,2\n\n3,3\n\n4,4\n", 3,
       "-, line 7: more than 3 sensors, the most a file may hold"},
      // The same in JSON.
      {"one past in JSON", "{\"sensors\": [[1,1],\n[2,2]]}", 1,
       "-, line 2: more than 1 sensors, the most a file may hold"},
      // Thousands are grouped.
      {"grouped", "1,1\n2,2\n", 1000, ""},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(read_sensors(c.text, "s", nullptr, c.most).refusal.empty(), c.refusal.empty());
    EXPECT_EQ(read_sensors(c.text, "s", nullptr, c.most).refusal,
              c.refusal.empty() ? "" : "s" + c.refusal.substr(1));
  }
  std::string text;
  for (int k = 0; k < 1001; ++k) text += "1,1\n";
  EXPECT_EQ(read_sensors(text, "-", nullptr, 1000).refusal,
            "standard input, line 1001: more than 1,000 sensors, the most a file may hold");
  // The limit that the help states.
  const CommandResult help = run_command({"--help"});
  EXPECT_NE(help.out.find("at most\n           10000000 sensors in 640 MiB."), std::string::npos)
      << help.out;
}

}  // namespace
}  // namespace sensor_grid
