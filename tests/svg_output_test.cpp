#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>
#include <vector>

#include "support/command.h"

namespace sensor_grid {
namespace {

struct Plan {
  pugi::xml_document document;
  std::size_t sensors = 0;
  std::size_t circles = 0;
  std::string caption;
};

void read_plan(const std::vector<std::string>& values, Plan& plan) {
  std::vector<std::string> args = values;
  args.insert(args.end(), {"--format", "svg"});
  const testing::CommandResult result = testing::run_command(args);
  ASSERT_EQ(result.status, 0);
  ASSERT_TRUE(plan.document.load_string(result.out.c_str()));
  for (const pugi::xpath_node& use : plan.document.select_nodes("//use")) {
    const std::string target = use.node().attribute("xlink:href").value();
    plan.sensors += target == "#sensor" ? 1 : 0;
    plan.circles += target == "#reach" ? 1 : 0;
  }
  for (const pugi::xpath_node& text : plan.document.select_nodes("/svg/text")) {
    plan.caption += text.node().child_value() + std::string("\n");
  }
}

TEST(SvgOutput, MarksAndCircles) {
  const struct {
    const char* name;
    std::vector<std::string> values;
    std::size_t sensors, circles;
    const char* caption;
  } cases[] = {
      {"the worked example",
       {"3", "10", "6"},
       24,
       24,
       "24 sensors: 6 along the length at intervals of 2 m, 4 along the breadth at intervals of "
       "2 m.\nRange 3 m (the circles). Every point of the room is within 1.414 m of a sensor.\n"},
      {"corners",
       {"20", "6", "10"},
       4,
       4,
       "4 sensors, one in each corner: the range of 20 m exceeds the room's diagonal of 11.66 m."},
      {"one row", {"1", "10", "0"}, 16, 16, "in a single row."},
      {"2,030 sensors: no circles",
       {"0.25", "10", "6"},
       2030,
       0,
       "Coverage circles are left out above 2000 sensors."},
      {"99,856 sensors", {"0.135", "30", "30"}, 99856, 0, "99856 sensors"},
      {"101,124 sensors: no marks", {"0.134", "30", "30"}, 0, 0, "Too many sensors to draw"},
      {"1,203,600 sensors: no marks",
       {"0.01", "10", "6"},
       0,
       0,
       "Too many sensors to draw (above 100000)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Plan plan;
    read_plan(c.values, plan);
    EXPECT_EQ(plan.sensors, c.sensors);
    EXPECT_EQ(plan.circles, c.circles);
    EXPECT_NE(plan.caption.find(c.caption), std::string::npos) << plan.caption;
    EXPECT_NE(plan.document.child("svg").child("title"), pugi::xml_node());
  }
}

// Drawn to scale: 800 px for the length, the sensors on the walls and at the corners.
TEST(SvgOutput, ToScale) {
  Plan plan;
  read_plan({"3", "10", "6"}, plan);
  const pugi::xml_node svg = plan.document.child("svg");
  EXPECT_STREQ(svg.attribute("width").value(), "960");
  const pugi::xml_node room = svg.find_child_by_attribute("path", "id", "room");
  EXPECT_STREQ(room.attribute("d").value(), "M80 80h800v480h-800Z");
  const pugi::xpath_node_set marks = plan.document.select_nodes("//g[@id='sensors']/use");
  ASSERT_EQ(marks.size(), 24u);
  EXPECT_STREQ(marks[0].node().attribute("x").value(), "80");
  EXPECT_STREQ(marks[0].node().attribute("y").value(), "80");
  EXPECT_STREQ(marks[23].node().attribute("x").value(), "880");
  EXPECT_STREQ(marks[23].node().attribute("y").value(), "560");
  const pugi::xml_node reach = svg.child("defs").find_child_by_attribute("circle", "id", "reach");
  EXPECT_STREQ(reach.attribute("r").value(), "240");
}

}  // namespace
}  // namespace sensor_grid
