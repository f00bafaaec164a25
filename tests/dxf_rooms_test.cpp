// The rooms a drawing holds: outlines nested into rooms and holes, the layer and the units
// chosen, names found inside the rooms, and arcs followed by walls that hold them.
#include "input/dxf_rooms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "input/dxf_outlines.h"

namespace sensor_grid {
namespace {

DxfPolyline square(std::string layer, double x0, double y0, double side, std::size_t line) {
  return {{std::move(layer), "H" + std::to_string(line), line},
          {{{x0, y0}}, {{x0 + side, y0}}, {{x0 + side, y0 + side}}, {{x0, y0 + side}}},
          true};
}

DxfText text(std::string layer, double x, double y, std::string words) {
  return {{std::move(layer), "T", 1}, {x, y}, std::move(words)};
}

// A room as the tests compare it: its name, its line, its holes and area in square metres, or
// its refusal.
std::string shown(const DxfRoom& room) {
  std::string text = room.name + "@" + std::to_string(room.source.line);
  if (!room.reading.ok()) return text + " refused: " + room.reading.refusal;
  char area[32];
  std::snprintf(area, sizeof area, "%.6g", room.reading.room.area());
  return text + " holes " + std::to_string(room.reading.room.shape().holes.size()) + " area " +
         area;
}

std::vector<std::string> shown(const DxfPlan& plan) {
  std::vector<std::string> rooms;
  if (!plan.refusal.empty()) rooms.push_back("refused: " + plan.refusal);
  for (const DxfRoom& room : plan.rooms) rooms.push_back(shown(room));
  return rooms;
}

TEST(DxfRooms, NestsOutlinesIntoRoomsAndHoles) {
  DxfDrawing drawing;
  drawing.units = 6;
  drawing.polylines = {
      square("ROOMS", 0, 0, 10, 10),  // a room
      square("ROOMS", 2, 2, 4, 20),   // a shaft in it
      square("ROOMS", 3, 3, 1, 30),   // a room on an island in the shaft
      square("ROOMS", 12, 0, 5, 5),   // a room beside, first in the file
      square("ROOMS", 7, 7, 1, 40),   // a column of the first room
      square("WALLS", 0, 0, 100, 1),  // another layer
  };
  drawing.texts = {
      text("A-IDEN", 1, 1, "101"),    // in the room
      text("A-IDEN", 2.5, 2.5, "x"),  // in the shaft: names nothing
      text("A-IDEN", 3.5, 3.5, "Island"),
      text("ANNO", 1, 9, "Office"),  // a second text of the first room
  };
  const DxfPlan plan = rooms_of_drawing(drawing, {});
  EXPECT_EQ(plan.layer, "ROOMS");
  const std::vector<std::string> expected = {
      "H5@5 holes 0 area 25",
      "101 Office@10 holes 2 area 83",
      "Island@30 holes 0 area 1",
  };
  EXPECT_EQ(shown(plan), expected);

  // Names from one layer only.
  DxfRoomOptions names;
  names.names_layer = "a-iden";
  const DxfPlan named = rooms_of_drawing(drawing, names);
  EXPECT_EQ(named.rooms[1].name, "101");
}

TEST(DxfRooms, ChoosesTheLayerOfTheRooms) {
  struct Case {
    std::vector<std::string> layers;  // a square on each, apart
    std::optional<std::string> given;
    std::string expected;  // the layer, or the refusal
  };
  const Case cases[] = {
      // Named for rooms, in any case; the name as the drawing spells it.
      {{"A-WALL", "a-area"}, {}, "a-area"},
      {{"0", "I-ROOM-OUTLINE"}, {}, "I-ROOM-OUTLINE"},
      {{"WALLS", "SPACES"}, {}, "SPACES"},
      // Given, whatever its name.
      {{"WALLS", "ROOMS"}, "walls", "WALLS"},
      // Names that only hold the words are not rooms.
      {{"BATHROOMS", "WALLS"},
       {},
       "refused: no layer's name says rooms: give --layer, one of the layers with closed "
       "outlines: BATHROOMS, WALLS"},
      {{"ROOMS", "A-AREA"},
       {},
       "refused: several layers may hold the rooms (ROOMS, A-AREA): give --layer"},
      {{"ROOMS"},
       "FURNITURE",
       "refused: the layer \"FURNITURE\" holds no closed outline; those that do: ROOMS"},
      {{}, {}, "refused: the drawing holds no closed outline"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    DxfDrawing drawing;
    for (std::size_t k = 0; k < c.layers.size(); ++k) {
      drawing.polylines.push_back(square(c.layers[k], 20.0 * static_cast<double>(k), 0, 5, k + 1));
    }
    DxfRoomOptions options;
    options.layer = c.given;
    const DxfPlan plan = rooms_of_drawing(drawing, options);
    EXPECT_EQ(plan.refusal.empty() ? plan.layer : "refused: " + plan.refusal, c.expected);
  }
}

TEST(DxfRooms, ReadsTheUnitsIntoMetres) {
  struct Case {
    std::optional<int> insunits;
    std::optional<std::string> given;  // --units
    double side;                       // of a square room, in the drawing's units
    std::string expected;              // the room's area, the note or the refusal
  };
  const Case cases[] = {
      {4, {}, 5000, "area 25"},     // millimetres
      {5, {}, 500, "area 25"},      // centimetres
      {2, {}, 10, "area 9.2903"},   // feet
      {1, {}, 100, "area 6.4516"},  // inches
      {4, "m", 5, "area 25"},       // --units over the drawing's
      {{}, "mm", 5000, "area 25"},  // --units where it has none
      {0,
       {},
       5,
       "area 25 note: the drawing gives no units: they are taken as metres (give --units)"},
      {{},
       {},
       5000,
       "area 2.5e+07 note: the drawing gives no units, and its rooms are over a kilometre across "
       "in metres: they may be millimetres (give --units mm)"},
      {3,
       {},
       5,
       "refused: the drawing's units ($INSUNITS 3, miles) are not a building's: give --units"},
      {99,
       {},
       5,
       "refused: the drawing's units ($INSUNITS 99, unknown) are not a building's: give --units"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    DxfDrawing drawing;
    drawing.units = c.insunits;
    drawing.polylines.push_back(square("ROOMS", 0, 0, c.side, 1));
    DxfRoomOptions options;
    if (c.given) options.unit = units_named(*c.given);
    const DxfPlan plan = rooms_of_drawing(drawing, options);
    std::string got;
    if (!plan.refusal.empty()) {
      got = "refused: " + plan.refusal;
    } else {
      char area[32];
      std::snprintf(area, sizeof area, "%.6g", plan.rooms.at(0).reading.room.area());
      got = std::string("area ") + area;
      for (const std::string& note : plan.notes) got += " note: " + note;
    }
    EXPECT_EQ(got, c.expected);
  }
}

TEST(DxfRooms, MetresAreTheNearestDoubleOfTheLengthDrawn) {
  const struct {
    double length;
    const char* unit;
    double metres;
  } cases[] = {
      {1001, "mm", 1.001},  // 1001 * 0.001 is 1.0010000000000001
      {3, "dm", 0.3},       // 3 * 0.1 is 0.30000000000000004
      {7, "cm", 0.07},      // 7 * 0.01 is 0.07 too, but 7 / 100 is the rule
      {-2500, "mm", -2.5}, {1, "in", 0.0254}, {10, "ft", 3.048}, {2, "m", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.length) + " " + c.unit);
    EXPECT_EQ(to_metres(c.length, *units_named(c.unit)), c.metres);
  }
}

TEST(DxfRooms, JoinsLinesThatCloseALoop) {
  DxfDrawing drawing;
  drawing.units = 6;
  const auto line = [&](double x0, double y0, double x1, double y1, std::size_t at) {
    drawing.lines.push_back({{"ROOMS", "L" + std::to_string(at), at}, {x0, y0}, {x1, y1}});
  };
  // A square drawn in any direction and order.
  line(0, 0, 4, 0, 1);
  line(4, 3, 4, 0, 2);
  line(0, 3, 0, 0, 3);
  line(4, 3, 0, 3, 4);
  // A triangle with a spur at one corner: three lines meet there, so it closes no loop.
  line(10, 0, 14, 0, 5);
  line(14, 0, 12, 3, 6);
  line(12, 3, 10, 0, 7);
  line(12, 3, 12, 9, 8);
  // An open run.
  line(20, 0, 24, 0, 9);
  const std::vector<DxfOutline> loops = closed_outlines(drawing, "rooms");
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_EQ(loops[0].corners.size(), 4u);
  EXPECT_DOUBLE_EQ(std::abs(enclosed_area(loops[0])), 12.0);
}

// The distance from `p` to the circle about `c` of radius `r`, signed: negative inside.
double beyond_circle(DxfPoint p, DxfPoint c, double r) {
  return std::hypot(p.x - c.x, p.y - c.y) - r;
}

// Whether `p` lies inside `ring` (1), within a nanometre of one of its walls (0) or outside it
// (-1).
int side(DxfPoint p, const std::vector<DxfPoint>& ring) {
  bool inside = false;
  for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const DxfPoint a = ring[i];
    const DxfPoint b = ring[j];
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const double t = std::clamp(
        ((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) / (length * length), 0.0, 1.0);
    if (std::hypot(a.x + t * (b.x - a.x) - p.x, a.y + t * (b.y - a.y) - p.y) < 1e-9) return 0;
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
      inside = !inside;
    }
  }
  return inside ? 1 : -1;
}

TEST(DxfRooms, WallsThatFollowAnArcHoldTheFloorAndLieNearIt) {
  const DxfOutline lounge{{"ROOMS", "A", 1}, {{{0, 0}}, {{8, 0}, 1.0}, {{8, 6}}, {{0, 6}}}};
  const DxfOutline column{{"ROOMS", "C", 2}, {{{4.4, 3}, 1.0}, {{3.6, 3}, 1.0}}};
  // Drawn clockwise, a west wall that bulges into the room.
  const DxfOutline bay{{"ROOMS", "B", 3}, {{{20, 6}, -0.5}, {{20, 0}}, {{30, 0}}, {{30, 6}}}};
  const DxfPoint bay_centre{20 - 3 / std::tan(2 * std::atan(0.5)), 3};
  const double bay_radius = 3 / std::sin(2 * std::atan(0.5));
  struct Case {
    const char* what;
    const DxfOutline& outline;
    bool floor_inside;
    DxfPoint centre;
    double radius;
    double from, to;  // the arc's angles about its centre
    bool floor_within_circle;
  };
  const double half_turn = std::numbers::pi;
  const double bay_half = 2 * std::atan(0.5);
  const Case cases[] = {
      {"an outline that bulges out", lounge, true, {8, 3}, 3, -half_turn / 2, half_turn / 2, true},
      {"a round column", column, false, {4, 3}, 0.4, 0, 2 * half_turn, false},
      {"an outline that bulges in", bay, true, bay_centre, bay_radius, -bay_half, bay_half, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    double deviation = 0.0;
    const std::vector<DxfPoint> ring =
        floor_ring(c.outline, c.floor_inside, arc_tolerance, deviation);
    EXPECT_GT(deviation, 0.0);
    EXPECT_LE(deviation, arc_tolerance);
    // Every point of the arc as drawn lies on the floor: inside the ring or on it for an
    // outline, outside it or on it for a hole; and a point a hair from the arc on the floor's
    // side, off the wall.
    const int floor_side = c.floor_inside ? 1 : -1;
    const int steps = 4000;
    for (int k = 0; k <= steps; ++k) {
      const double a = c.from + (c.to - c.from) * k / steps;
      const DxfPoint p{c.centre.x + c.radius * std::cos(a), c.centre.y + c.radius * std::sin(a)};
      const double towards = c.floor_within_circle ? -1e-7 : 1e-7;
      const DxfPoint off{c.centre.x + (c.radius + towards) * std::cos(a),
                         c.centre.y + (c.radius + towards) * std::sin(a)};
      EXPECT_NE(side(p, ring), -floor_side) << k;
      if (k > 0 && k < steps) {
        EXPECT_EQ(side(off, ring), floor_side) << k;
      }
    }
    // No corner lies farther than the deviation from the arc, and none on the floor's side of
    // it.
    for (const DxfPoint& p : ring) {
      const double off = beyond_circle(p, c.centre, c.radius);
      if (std::abs(off) > 0.5) continue;  // a corner of a straight wall
      EXPECT_LE(std::abs(off), deviation * (1 + 1e-9));
      if (c.floor_within_circle) {
        EXPECT_GE(off, -1e-12);
      } else {
        EXPECT_LE(off, 1e-12);
      }
    }
  }
}

TEST(DxfRooms, ARoomWithArcsSaysSo) {
  DxfDrawing drawing;
  drawing.units = 6;
  drawing.polylines.push_back(
      {{"ROOMS", "A", 1}, {{{0, 0}}, {{8, 0}, 1.0}, {{8, 6}}, {{0, 6}}}, true});
  drawing.circles.push_back({{"ROOMS", "C", 2}, {4, 3}, 0.4});
  drawing.polylines.push_back(square("ROOMS", 20, 0, 5, 3));
  const DxfPlan plan = rooms_of_drawing(drawing, {});
  ASSERT_EQ(plan.rooms.size(), 2u);
  EXPECT_TRUE(plan.rooms[0].has_arcs);
  EXPECT_FALSE(plan.rooms[1].has_arcs);
  const Room& lounge = plan.rooms[0].reading.room;
  ASSERT_EQ(lounge.shape().holes.size(), 1u);
  // The half circle's area, less the column's, to within the walls' tolerance.
  EXPECT_NEAR(lounge.area(), 48 + std::numbers::pi * (4.5 - 0.16), 3 * 0.03);
}

}  // namespace
}  // namespace sensor_grid
