#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <utility>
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
       "2 m.\nRange 3 m (the circles). Every point of the room is within 1.415 m of a sensor.\n"
       "Drawn to scale, north up.\n"},
      {"corners",
       {"20", "6", "10"},
       4,
       4,
       "4 sensors, one in each corner: the range of 20 m exceeds the room's diagonal of 11.66 m."},
      {"one row", {"1", "10", "0"}, 16, 16, "in a single row."},
      // With a range of 1.4142135 the spacing is exactly 1: n metres give n + 1 positions.
      {"2,000 sensors: still circles", {"1.4142135", "49", "39"}, 2000, 2000, "2000 sensors"},
      {"2,001 sensors: no circles",
       {"1.4142135", "68", "28"},
       2001,
       0,
       "Coverage circles are left out above 2000 sensors."},
      {"100,000 sensors: still marks", {"1.4142135", "399", "249"}, 100000, 0, "100000 sensors"},
      {"100,001 sensors: no marks",
       {"1.4142135", "9090", "10"},
       0,
       0,
       "Too many sensors to draw (above 100000)"},
      // A room that is a point: circles would have no scale, whatever the count, and the room
      // has no length or breadth to speak of.
      {"a point",
       {"3", "0", "0"},
       4,
       0,
       "Coverage circles are left out: a room with no length gives them no scale.\nThe room has "
       "no length or breadth; it is drawn 8 px across so that it stays visible.\nDrawn north "
       "up.\n"},
      // One sensor is one, and a side entered as -0 is a side of 0.
      {"one sensor",
       {"3", "-0", "-0", "--pattern", "square"},
       1,
       0,
       "length 0 m\nbreadth 0 m\n1 sensor in the square pattern: 1 row of one.\n"},
      // How the sensors came to stand where they do: a lattice, one laid over the floor with
      // its gaps closed, or the search.
      {"best in a rectangle", {"1", "12", "3", "-p", "best"}, 17, 17,
       "17 sensors in the best pattern, found by search.\n"},
      {"hex with a clearance", {"5.3", "40", "25", "-p", "hex", "-c", "0.5"}, 21, 21,
       "21 sensors in the hex pattern, on a lattice laid over the floor, its gaps closed.\n"},
      {"square over an L", {"5.3", "--room", "POLYGON((0 0, 12 0, 12 8, 6 8, 6 14, 0 14, 0 0))",
       "-p", "square"}, 4, 4,
       "4 sensors in the square pattern, on a lattice with its gaps closed.\n"},
      {"best over an L", {"5.3", "--room", "POLYGON((0 0, 12 0, 12 8, 6 8, 6 14, 0 14, 0 0))"},
       3, 3, "3 sensors in the best pattern, found by search.\n"},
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

// Drawn to scale: 800 px for the length, the sensors on the walls and at the corners, north up:
// (0, 0) at the bottom left and (10, 6) at the top right.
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
  EXPECT_STREQ(marks[0].node().attribute("y").value(), "560");
  EXPECT_STREQ(marks[23].node().attribute("x").value(), "880");
  EXPECT_STREQ(marks[23].node().attribute("y").value(), "80");
  const pugi::xml_node reach = svg.child("defs").find_child_by_attribute("circle", "id", "reach");
  EXPECT_STREQ(reach.attribute("r").value(), "240");
}

// Every plan is well-formed XML, whatever the magnitudes: no number may fail to format.
TEST(SvgOutput, ExtremeValues) {
  const char* ranges[] = {"1e-30", "0.001", "1", "1000", "1e30", "3e38"};
  const char* sides[] = {"0", "1e-30", "0.001", "1", "1000", "1e30", "3e38"};
  for (const char* r : ranges) {
    for (const char* l : sides) {
      for (const char* b : sides) {
        SCOPED_TRACE(std::string(r) + " " + l + " " + b);
        const testing::CommandResult result = testing::run_command({r, l, b, "--format", "svg"});
        if (result.status != 0) {
          EXPECT_EQ(result.err, "Too many sensors for this room.\n");
          continue;
        }
        EXPECT_EQ(result.out.find('\0'), std::string::npos);
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(result.out.c_str()));
        for (const char* attribute : {"width", "height"}) {
          const double px = document.child("svg").attribute(attribute).as_double();
          EXPECT_GT(px, 100.0) << attribute;
          EXPECT_LT(px, 5000.0) << attribute;
        }
      }
    }
  }
}

// Rooms with no extent or hardly any: the room stays visible, every label and caption fits
// the picture, and a label that is longer than its side is written beside it.
TEST(SvgOutput, DegenerateRooms) {
  const struct {
    const char* name;
    std::vector<std::string> values;
    bool breadth_label_along;
  } cases[] = {
      {"an empty room", {"0.1", "0", "0"}, false},
      {"a corridor 8 px wide", {"1", "100", "1"}, false},
      {"a room thinner than a pixel", {"0.003", "1000", "0.001"}, false},
      {"a room of one row", {"1", "10", "0"}, false},
      {"an ordinary room", {"3", "10", "6"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Plan plan;
    read_plan(c.values, plan);
    const pugi::xml_node svg = plan.document.child("svg");
    const double width = svg.attribute("width").as_double();
    // The caption's lines at no less than 8 px a character, from their start.
    for (const pugi::xpath_node& text : plan.document.select_nodes("/svg/text")) {
      const pugi::xml_node node = text.node();
      const double start = node.attribute("x").as_double();
      const auto chars = static_cast<double>(std::string(node.child_value()).size());
      if (std::string(node.attribute("text-anchor").value()).empty()) {
        EXPECT_LE(start + 7.0 * chars, width) << node.child_value();
      }
      EXPECT_GE(start, 0.0);
    }
    const pugi::xml_node room = svg.find_child_by_attribute("path", "id", "room");
    const std::string outline = room.attribute("d").value();
    // "M x y h w v h h -w Z": the drawn breadth is the number after 'v'.
    const double drawn = std::stod(outline.substr(outline.find('v') + 1));
    EXPECT_GE(drawn, 8.0) << outline;
    const bool rotated =
        plan.document.select_node("/svg/text[starts-with(@transform, 'rotate')]") != nullptr;
    EXPECT_EQ(rotated, c.breadth_label_along);
  }
}

// The box in pixels that a room's path of M, L, h, v and Z draws.
struct Drawn {
  double left = std::numeric_limits<double>::infinity();
  double top = std::numeric_limits<double>::infinity();
  double right = -std::numeric_limits<double>::infinity();
  double bottom = -std::numeric_limits<double>::infinity();
};

Drawn drawn_box(const std::string& path) {
  Drawn box;
  std::istringstream in(path);
  double x = 0.0;
  double y = 0.0;
  for (char command = 0; (in >> std::ws).peek() != std::istringstream::traits_type::eof();) {
    if (std::isalpha(in.peek()) != 0) {
      command = static_cast<char>(in.get());
      if (command == 'Z') continue;
    }
    double a = 0.0;
    double b = 0.0;
    if (command == 'M' || command == 'L') {
      in >> a >> b;
      x = a;
      y = b;
    } else if (command == 'h') {
      in >> a;
      x += a;
    } else if (command == 'v') {
      in >> a;
      y += a;
    } else {
      in.setstate(std::ios::failbit);
    }
    if (!in) {
      ADD_FAILURE() << "not a path of M, L, h, v and Z: " << path;
      return box;
    }
    box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
           std::max(box.bottom, y)};
  }
  return box;
}

// What a picture draws: its room, its sensor marks (given, then added, in a check) and its
// worst point, read with the answer in JSON for the same arguments.
struct Picture {
  Drawn room;
  std::vector<std::pair<double, double>> marks;
  std::vector<std::pair<double, double>> worst;
  std::string caption;
  nlohmann::json answer;
};

void draw(std::vector<std::string> args, const std::string& input, Picture& picture) {
  args.insert(args.end(), {"--format", "json"});
  const testing::CommandResult json_out = testing::run_command(args, input);
  ASSERT_EQ(json_out.status, 0) << json_out.err;
  picture.answer = nlohmann::json::parse(json_out.out);
  args.back() = "svg";
  const testing::CommandResult svg_out = testing::run_command(args, input);
  ASSERT_EQ(svg_out.status, 0) << svg_out.err;
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(svg_out.out.c_str()));
  const pugi::xml_node room = document.child("svg").find_child_by_attribute("path", "id", "room");
  picture.room = drawn_box(room.attribute("d").value());
  for (const pugi::xpath_node& use : document.select_nodes(
           "//g[@id='sensors' or @id='given-sensors' or @id='added-sensors']/use")) {
    picture.marks.emplace_back(use.node().attribute("x").as_double(),
                               use.node().attribute("y").as_double());
  }
  for (const pugi::xpath_node& ring : document.select_nodes("//g[@id='worst-point']/circle")) {
    picture.worst.emplace_back(ring.node().attribute("cx").as_double(),
                               ring.node().attribute("cy").as_double());
  }
  for (const pugi::xpath_node& text : document.select_nodes("/svg/text")) {
    picture.caption += text.node().child_value() + std::string("\n");
  }
}

struct NorthUpCase {
  const char* name;
  std::vector<std::string> args;
  // The sensors of a check, on standard input.
  std::string input;
  // The room's bounds in metres: west, south, east, north.
  double x0, y0, x1, y1;
};

// North up, as on a floor plan and in CAD, and the caption says so: every sensor and the worst
// point stand where their metres put them in the room as drawn, x growing to the right and y
// upwards.
TEST(SvgOutput, NorthUp) {
  const std::string ceiling = "x,y\n3,3\n12,3\n3,12\n";
  const NorthUpCase cases[] = {
      // The classic grid: sensors on every wall, (0, 0) at the bottom left.
      {"grid", {"3", "10", "6"}, "", 0, 0, 10, 6},
      // A lattice, whose rows are not symmetric about the middle of the room.
      {"hex", {"5", "20", "15", "-p", "hex"}, "", 0, 0, 20, 15},
      // A room of any shape, where it stands in the building.
      {"polygon away from the origin",
       {"5", "--room", "POLYGON((100 50, 120 50, 120 65, 100 65, 100 50))", "-p", "hex"},
       "",
       100,
       50,
       120,
       65},
      // A room thinner than 8 px, drawn 8 px thick: its breadth stretched, still north up.
      {"thin", {"0.3", "100", "0.5", "-p", "hex"}, "", 0, 0, 100, 0.5},
      // Given sensors, checked and completed.
      {"check", {"5", "20", "15", "--sensors", "-"}, ceiling, 0, 0, 20, 15},
      {"completed", {"5", "20", "15", "--sensors", "-", "-p", "best"}, ceiling, 0, 0, 20, 15},
  };
  for (const NorthUpCase& c : cases) {
    SCOPED_TRACE(c.name);
    Picture picture;
    draw(c.args, c.input, picture);
    EXPECT_NE(picture.caption.find("north up"), std::string::npos) << picture.caption;
    const Drawn& room = picture.room;
    const auto expect_at = [&](const nlohmann::json& metres, std::pair<double, double> px) {
      const double x = metres.is_array() ? metres[0].get<double>() : metres["x"].get<double>();
      const double y = metres.is_array() ? metres[1].get<double>() : metres["y"].get<double>();
      // Within the tenth of a pixel that each figure is written to.
      EXPECT_NEAR(px.first, room.left + (x - c.x0) / (c.x1 - c.x0) * (room.right - room.left), 0.2);
      EXPECT_NEAR(px.second, room.bottom - (y - c.y0) / (c.y1 - c.y0) * (room.bottom - room.top),
                  0.2);
    };
    const nlohmann::json& sensors = picture.answer["sensors"];
    ASSERT_EQ(picture.marks.size(), sensors.size());
    for (std::size_t k = 0; k < sensors.size(); ++k) {
      SCOPED_TRACE(k);
      expect_at(sensors[k], picture.marks[k]);
    }
    // The grid's plan alone leaves the worst point out.
    const bool ringed = picture.answer.value("pattern", "") != "grid";
    ASSERT_EQ(picture.worst.size(), ringed ? 1u : 0u);
    if (ringed) expect_at(picture.answer["coverage"]["worst_point"], picture.worst[0]);
  }
}

struct SameRoomCase {
  const char* name;
  std::vector<std::string> rectangle;
  std::vector<std::string> polygon;
  std::string input;
};

// A rectangle and the same room typed as a polygon are drawn alike, not mirrored: the walls,
// each sensor and the worst point at the same place in the picture.
TEST(SvgOutput, ARectangleIsDrawnAsTheSamePolygon) {
  const std::string room = "POLYGON((0 0, 20 0, 20 15, 0 15, 0 0))";
  const std::string ceiling = "x,y\n3,3\n12,3\n3,12\n";
  const SameRoomCase cases[] = {
      // The same sensors given to both.
      {"check",
       {"5", "20", "15", "--sensors", "-"},
       {"5", "--room", room, "--sensors", "-"},
       ceiling},
      // The same lattice laid out in both, its figures apart in the last digit at most.
      {"hex", {"5", "20", "15", "-p", "hex"}, {"5", "--room", room, "-p", "hex"}, ""},
  };
  for (const SameRoomCase& c : cases) {
    SCOPED_TRACE(c.name);
    Picture rectangle;
    draw(c.rectangle, c.input, rectangle);
    Picture polygon;
    draw(c.polygon, c.input, polygon);
    EXPECT_EQ(rectangle.room.left, polygon.room.left);
    EXPECT_EQ(rectangle.room.top, polygon.room.top);
    EXPECT_EQ(rectangle.room.right, polygon.room.right);
    EXPECT_EQ(rectangle.room.bottom, polygon.room.bottom);
    ASSERT_EQ(rectangle.marks.size(), polygon.marks.size());
    ASSERT_GT(rectangle.marks.size(), 0u);
    for (std::size_t k = 0; k < rectangle.marks.size(); ++k) {
      SCOPED_TRACE(k);
      EXPECT_NEAR(rectangle.marks[k].first, polygon.marks[k].first, 0.11);
      EXPECT_NEAR(rectangle.marks[k].second, polygon.marks[k].second, 0.11);
    }
    ASSERT_EQ(rectangle.worst.size(), 1u);
    ASSERT_EQ(polygon.worst.size(), 1u);
    EXPECT_EQ(rectangle.worst[0], polygon.worst[0]);
  }
}

}  // namespace
}  // namespace sensor_grid
