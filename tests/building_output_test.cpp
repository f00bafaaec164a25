// What a floor's run says of its rooms as a whole: the exit status that counts the failed rooms,
// and a drawing with each room's sensors inside that room.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/command.h"

namespace sensor_grid {
namespace {

using namespace sensor_grid::testing;

struct StatusCase {
  const char* name;
  std::string rooms;
  int status;
};

TEST(BuildingOutput, ExitStatusCountsEveryFailedRoom) {
  const std::string header = "name,range,length,breadth\n";
  const StatusCase cases[] = {
      // Every room answered.
      {"none failed", header + "A,5,10,6\nB,3,8,8\n", 0},
      // One room failed is as much a failure as several.
      {"exactly one failed", header + "A,5,10,6\nB,seven,8,8\n", 3},
      {"one failed, alone", header + "B,-3,8,8\n", 3},
      {"two failed", header + "A,5,10,6\nB,seven,8,8\nC,0,2,2\n", 3},
  };
  for (const StatusCase& c : cases) {
    for (const std::string format : {"text", "json"}) {
      SCOPED_TRACE(std::string(c.name) + ", " + format);
      const CommandResult result = run_command({"--rooms", "-", "--format", format}, c.rooms);
      EXPECT_EQ(result.status, c.status) << result.err;
    }
  }
}

// The entities of an ASCII DXF drawing: each one's type, layer and first point.
struct Entity {
  std::string type;
  std::string layer;
  double x = 0.0;
  double y = 0.0;
};

std::vector<Entity> entities(const std::string& dxf) {
  std::istringstream in(dxf);
  std::vector<Entity> all;
  std::string code;
  std::string value;
  bool in_entities = false;
  while (std::getline(in, code) && std::getline(in, value)) {
    const int group = std::atoi(code.c_str());
    if (group == 2 && value == "ENTITIES") in_entities = true;
    if (!in_entities) continue;
    if (group == 0) {
      all.push_back({value, "", 0.0, 0.0});
    } else if (!all.empty() && group == 8) {
      all.back().layer = value;
    } else if (!all.empty() && group == 10) {
      all.back().x = std::strtod(value.c_str(), nullptr);
    } else if (!all.empty() && group == 20) {
      all.back().y = std::strtod(value.c_str(), nullptr);
    }
  }
  return all;
}

struct Box {
  double x0 = 1e300;
  double y0 = 1e300;
  double x1 = -1e300;
  double y1 = -1e300;

  bool holds(double x, double y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

TEST(BuildingOutput, DrawsEachRoomsSensorsInsideThatRoom) {
  const struct {
    const char* name;
    std::string rooms;
  } cases[] = {
      // Rectangles laid out in rows, each moved to its place on the drawing.
      {"rows", "name,range,length,breadth\nA,5,10,6\nB,3,8,8\nC,2,5,4\n"},
      // Rooms of any shape where they stand.
      {"in place",
       R"({"type":"FeatureCollection","features":[
        {"type":"Feature","properties":{"name":"A","range":4},"geometry":{"type":"Polygon",
         "coordinates":[[[100,50],[112,50],[112,58],[100,58],[100,50]]]}},
        {"type":"Feature","properties":{"name":"B","range":3},"geometry":{"type":"Polygon",
         "coordinates":[[[130,50],[139,50],[139,62],[130,62],[130,50]]]}}]})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CommandResult dxf = run_command({"--rooms", "-", "--format", "dxf"}, c.rooms);
    ASSERT_EQ(dxf.status, 0) << dxf.err;
    const CommandResult json = run_command({"--rooms", "-", "--format", "json"}, c.rooms);
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::json floor = nlohmann::json::parse(json.out);

    // The rooms' outlines, in the order drawn, and the sensors' points and circles.
    std::vector<Box> rooms;
    std::vector<std::pair<double, double>> points;
    std::vector<std::pair<double, double>> circles;
    for (const Entity& e : entities(dxf.out)) {
      if (e.type == "POLYLINE" && e.layer == "WALLS") rooms.emplace_back();
      if (e.type == "VERTEX" && e.layer == "WALLS") {
        Box& box = rooms.back();
        box = {std::min(box.x0, e.x), std::min(box.y0, e.y), std::max(box.x1, e.x),
               std::max(box.y1, e.y)};
      }
      if (e.type == "POINT" && e.layer == "SENSORS") points.emplace_back(e.x, e.y);
      if (e.type == "CIRCLE") circles.emplace_back(e.x, e.y);
    }
    ASSERT_EQ(rooms.size(), floor["rooms"].size());
    // Each sensor's point is the centre of its circle.
    EXPECT_EQ(points, circles);
    // Each room holds as many points as it has sensors.
    for (std::size_t k = 0; k < rooms.size(); ++k) {
      SCOPED_TRACE(k);
      const auto inside = std::count_if(points.begin(), points.end(), [&](const auto& p) {
        return rooms[k].holds(p.first, p.second);
      });
      EXPECT_EQ(static_cast<std::size_t>(inside), floor["rooms"][k]["sensors"].size());
    }
  }
}

}  // namespace
}  // namespace sensor_grid
