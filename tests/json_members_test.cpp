// A member given twice in a JSON object: in a file of sensors, a file of rooms and a room, the
// last counts, as in a JSON object read whole.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "input/room_list.h"
#include "input/room_reading.h"
#include "input/sensor_file.h"

namespace sensor_grid {
namespace {

struct SensorsCase {
  const char* name;
  std::string text;
  std::vector<Sensor> sensors;
  std::string refusal;
};

TEST(JsonMembers, TheLastCountsInSensors) {
  const SensorsCase cases[] = {
      // The last "sensors" array is read, whatever the first held.
      {"sensors twice",
       "{\"sensors\": [[1, 2]], \"sensors\": [[3, 4], [5, 6]]}",
       {{3, 4}, {5, 6}},
       ""},
      {"a bad sensor forgotten", "{\"sensors\": [[1, 2, 3]], \"sensors\": [[3, 4]]}", {{3, 4}}, ""},
      {"no array forgotten", "{\"sensors\": 5, \"sensors\": [[3, 4]]}", {{3, 4}}, ""},
      {"the last no array",
       "{\"sensors\": [[1, 2]],\n\"sensors\": 5}",
       {},
       "s.json, line 2: \"sensors\" is not an array"},
      // Of a sensor's "x" or "y" given twice, the last.
      {"x twice", "{\"sensors\": [{\"x\": 1, \"y\": 2, \"x\": 7}]}", {{7, 2}}, ""},
      {"a word forgotten", "{\"sensors\": [{\"x\": \"a\", \"x\": 1, \"y\": 2}]}", {{1, 2}}, ""},
      {"the last a word",
       "{\"sensors\": [\n{\"x\": 1, \"y\": 2, \"y\": null}]}",
       {},
       "s.json, line 2: expected a sensor of two numbers, [x, y] or {\"x\": x, \"y\": y}"},
      // The line of a coordinate is that of the last.
      {"the line of the last",
       "{\"sensors\": [{\"x\": 1,\n\"y\": 2,\n\"y\": 1e39}]}",
       {},
       "s.json, line 3: the coordinate \"1e39\" is beyond single precision"},
  };
  for (const SensorsCase& c : cases) {
    SCOPED_TRACE(c.name);
    const SensorsReading reading = read_sensors(c.text, "s.json", nullptr);
    EXPECT_EQ(reading.refusal, c.refusal);
    EXPECT_EQ(reading.sensors, c.sensors);
  }
}

struct RoomsCase {
  const char* name;
  std::string feature;
  std::string expected;  // the name and area of the room, or its refusal
};

const std::string square =
    "{\"type\": \"Polygon\", \"coordinates\": [[[0,0],[2,0],[2,2],[0,2],[0,0]]]}";
const std::string spike = "{\"type\": \"Polygon\", \"coordinates\": [[[0,0],[2,0],[0,0]]]}";

TEST(JsonMembers, TheLastCountsInRooms) {
  const RoomsCase cases[] = {
      // A property, the properties, the type and the geometry of a feature.
      {"name twice",
       "{\"type\": \"Feature\", \"properties\": {\"name\": \"A\", \"range\": 3, \"name\": \"B\"}, "
       "\"geometry\": " +
           square + "}",
       "B 4"},
      {"properties twice",
       "{\"type\": \"Feature\", \"properties\": {\"name\": \"A\"}, \"properties\": {\"name\": "
       "\"B\"}, \"geometry\": " +
           square + "}",
       "B 4"},
      {"type twice",
       "{\"type\": \"Feature\", \"type\": \"Polygon\", \"properties\": {}, \"geometry\": " +
           square + "}",
       "the feature is a \"Polygon\", not a Feature"},
      {"geometry twice",
       "{\"type\": \"Feature\", \"properties\": {\"name\": \"A\"}, \"geometry\": " + spike +
           ", \"geometry\": " + square + "}",
       "A 4"},
      // The coordinates of a polygon.
      {"coordinates twice",
       "{\"type\": \"Feature\", \"properties\": {\"name\": \"A\"}, \"geometry\": {\"type\": "
       "\"Polygon\", \"coordinates\": [[[0,0],[9,0],[9,9],[0,0]]], \"coordinates\": "
       "[[[0,0],[2,0],[2,2],[0,2],[0,0]]]}}",
       "A 4"},
  };
  for (const RoomsCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream in("{\"type\": \"FeatureCollection\", \"features\": [" + c.feature + "]}");
    RoomListOpening opening = open_room_list(in);
    ASSERT_TRUE(opening.reader);
    RoomRecord record;
    ASSERT_TRUE(opening.reader->next(record));
    EXPECT_EQ(record.room
                  ? record.name + " " + std::to_string(static_cast<int>(record.room->area()))
                  : record.refusal,
              c.expected);
    // A room read alone follows the same rule.
    if (c.expected.ends_with(" 4")) {
      const RoomReading alone = read_room(c.feature);
      EXPECT_TRUE(alone.ok()) << alone.refusal;
      EXPECT_EQ(alone.room.area(), 4.0);
    }
  }
}

}  // namespace
}  // namespace sensor_grid
