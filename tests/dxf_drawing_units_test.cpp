// The building's drawing written back over the plan that its rooms were read from: every number
// in the plan's units (exactly, for a power of ten of a metre), the sensors as INSERTs of a block
// with their room and number, and the floor that no sensor reaches hatched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/decimal.h"
#include "core/drawing_units.h"
#include "core/sensor_set.h"
#include "input/room_reading.h"
#include "output/building_writers.h"
#include "plan/building.h"
#include "support/dxf_pairs.h"

namespace sensor_grid {
namespace {

using namespace sensor_grid::testing;

TEST(DrawingUnits, WritesMetresInTheDrawingsUnits) {
  struct Case {
    const char* name;
    std::string metres;
    DrawingUnits units;
    std::string expected;
  };
  const Case cases[] = {
      // A sensor at 1.25 m, in millimetres: the point moved, exactly.
      {"mm", "1.25", *drawing_units(4), "1250"},
      // A national grid's whole metres and the frame's decimal: every digit kept.
      {"mm, far out", "512345.678125", *drawing_units(4), "512345678.125"},
      {"cm, below 0", "-3.5", *drawing_units(5), "-350"},
      {"dm", "1234.5", *drawing_units(14), "12345"},
      // A small number, written with an exponent.
      {"mm, exponent", "1e-05", *drawing_units(4), "0.01"},
      {"m", "0.125", *drawing_units(6), "0.125"},
      // A drawing without units was taken in metres.
      {"no units", "7.5", *drawing_units(0), "7.5"},
      {"mm, zero", "0", *drawing_units(4), "0"},
      // The nearest double to the quotient: dividing by the double 0.3048 gives one below.
      {"ft", "1", *drawing_units(2), "3.2808398950131235"},
      {"ft, above the quotient of doubles", "920.483", *drawing_units(2), "3019.957349081365"},
      {"ft, one", "0.3048", *drawing_units(2), "1"},
      {"ft, below 0", "-2.5", *drawing_units(2), "-8.202099737532809"},
      {"in", "1.25", *drawing_units(1), "49.21259842519685"},
      {"yd", "1.25", *drawing_units(10), "1.3670166229221348"},
      // A unit of no code known here: divided in double precision.
      {"other", "1", {0.5, 99}, "2"},
      {"not a number", "x", *drawing_units(4), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(in_units(c.metres, c.units), c.expected);
  }
}

TEST(DrawingUnits, KnowsTheLengthUnitsOfDxf) {
  struct Case {
    int insunits;
    double metres_per_unit;
    const char* name;
  };
  const Case cases[] = {{0, 1.0, "m"},   {1, 0.0254, "in"}, {2, 0.3048, "ft"},  {4, 0.001, "mm"},
                        {5, 0.01, "cm"}, {6, 1.0, "m"},     {10, 0.9144, "yd"}, {14, 0.1, "dm"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.insunits);
    ASSERT_TRUE(drawing_units(c.insunits).has_value());
    EXPECT_EQ(drawing_units(c.insunits)->metres_per_unit, c.metres_per_unit);
    EXPECT_EQ(drawing_units(c.insunits)->insunits, c.insunits);
    EXPECT_EQ(unit_name(c.insunits), c.name);
  }
  // Miles, kilometres and codes that are no unit at all.
  for (const int code : {3, 7, 21, -1, 100}) {
    SCOPED_TRACE(code);
    EXPECT_FALSE(drawing_units(code).has_value());
    EXPECT_EQ(unit_name(code), "");
  }
}

BuildingAnswer planned(std::string name, std::string_view wkt, float range, Pattern pattern) {
  BuildingRoom room;
  room.name = std::move(name);
  room.number = 1;
  room.range = range;
  RoomReading reading = read_room(wkt);
  EXPECT_TRUE(reading.ok()) << reading.refusal;
  room.room = std::move(reading.room);
  room.request.pattern = pattern;
  room.request.prove = true;
  return plan_building_room(std::move(room));
}

std::string drawn(const std::vector<BuildingAnswer>& answers, std::optional<DrawingUnits> units) {
  std::ostringstream out;
  const BuildingSetup setup{.unit = "feature", .in_place = true, .drawing = units};
  const auto writer = make_building_dxf(out, setup);
  for (const BuildingAnswer& answer : answers) writer->room(answer);
  writer->finish(BuildingTotals{});
  return out.str();
}

constexpr std::string_view office_wkt =
    "POLYGON((1000 2000,1002.5 2000,1002.5 2001.5,1000 2001.5,1000 2000))";
// Uncovered once its first five sensors are all it keeps: a column stands in the part left out.
constexpr std::string_view hall_wkt =
    "POLYGON((1010 2000,1020 2000,1020 2006,1010 2006,1010 2000),"
    "(1016 2004.5,1016 2005.5,1017 2005.5,1017 2004.5,1016 2004.5))";

BuildingAnswer refused() {
  BuildingAnswer answer;
  answer.room.name = "Store";
  answer.room.refusal = "the room has no range";
  return answer;
}

TEST(DxfOverPlan, DrawsARoomInMillimetres) {
  const BuildingAnswer office = planned("Office", office_wkt, 2.0f, Pattern::square);
  const std::string dxf = drawn({office}, drawing_units(4));
  const std::vector<Pair> pairs = pairs_of(dxf);
  EXPECT_EQ(section_of(pairs, "HEADER"), " $ACADVER AC1009 $INSUNITS 4\n");
  EXPECT_EQ(section_of(pairs, "TABLES"),
            R"(TABLE LTYPE 1
LTYPE CONTINUOUS 0 Solid line 65 0 0
ENDTAB
TABLE LAYER 6
LAYER WALLS 0 7 CONTINUOUS
LAYER SENSORS 0 1 CONTINUOUS
LAYER COVERAGE 0 5 CONTINUOUS
LAYER WORST 0 6 CONTINUOUS
LAYER LABELS 0 8 CONTINUOUS
LAYER UNCOVERED 0 30 CONTINUOUS
ENDTAB
)");
  // A circle 0.1 m across, the room's name hidden above and the number shown below.
  EXPECT_EQ(section_of(pairs, "BLOCKS"),
            R"(BLOCK 0 SENSOR 2 0 0 0 SENSOR
CIRCLE 0 0 0 50
ATTDEF 0 75 50 100  Room ROOM 1
ATTDEF 0 75 -50 100  Number in the room NUMBER 0
ENDBLK 0
)");
  // The sensor at (1001.25, 2000.75) in metres, the range 2 m.
  EXPECT_EQ(entities_of(pairs),
            R"(POLYLINE WALLS 1 1 0 0 0
VERTEX WALLS 1000000 2000000
VERTEX WALLS 1002500 2000000
VERTEX WALLS 1002500 2001500
VERTEX WALLS 1000000 2001500
SEQEND WALLS
INSERT SENSORS 1 SENSOR 1001250 2000750
ATTRIB SENSORS 1001325 2000800 100 Office ROOM 1
ATTRIB SENSORS 1001325 2000700 100 1 NUMBER 0
SEQEND SENSORS
CIRCLE COVERAGE 1001250 2000750 2000
POINT WORST 1000000 2000000
TEXT LABELS 1000000 2000031.2 37.5 worst 1.458 m
TEXT LABELS 1001250 2000836.8 115.7 Office 1 1001250 2000836.8 2
TEXT LABELS 1001250 2000663.2 115.7 1 sensor, range 2 m, covered 1 1001250 2000663.2 2
)");
  EXPECT_EQ(pairs.back().value, "EOF");
  // A room refused draws nothing, as in metres.
  EXPECT_EQ(drawn({refused(), office, refused()}, drawing_units(4)), dxf);
}

// The value of each pair with `code` of the first entity of `type` among the entities, in order.
std::vector<std::string> values_of(const std::vector<Pair>& pairs, std::string_view type,
                                   int code) {
  std::vector<std::string> values;
  bool entities = false;
  bool inside = false;
  for (const Pair& p : pairs) {
    entities = entities || (p.code == 2 && p.value == "ENTITIES");
    if (!entities) continue;
    if (p.code == 0) {
      if (inside) break;
      inside = p.value == type;
    } else if (inside && p.code == code) {
      values.push_back(p.value);
    }
  }
  return values;
}

TEST(DxfOverPlan, WritesTheDrawingsUnits) {
  struct Case {
    const char* name;
    int insunits;
    std::vector<std::string> sensor;
    std::string radius;
  };
  const Case cases[] = {
      {"millimetres", 4, {"1001250", "2000750"}, "2000"},
      {"centimetres", 5, {"100125", "200075"}, "200"},
      // The nearest doubles to 1001.25 / 0.3048, 2000.75 / 0.3048 and 2 / 0.3048.
      {"feet", 2, {"3284.9409448818897", "6564.140419947506"}, "6.561679790026247"},
      {"metres", 6, {"1001.25", "2000.75"}, "2"},
      // No units in the plan: metres, and $INSUNITS 0 so that the drawing is attached unscaled.
      {"none", 0, {"1001.25", "2000.75"}, "2"},
  };
  const BuildingAnswer office = planned("Office", office_wkt, 2.0f, Pattern::square);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Pair> pairs = pairs_of(drawn({office}, drawing_units(c.insunits)));
    ASSERT_GE(pairs.size(), 6u);
    EXPECT_EQ(pairs[4].value, "$INSUNITS");
    EXPECT_EQ(pairs[5].value, std::to_string(c.insunits));
    std::vector<std::string> at = values_of(pairs, "INSERT", 10);
    const std::vector<std::string> y = values_of(pairs, "INSERT", 20);
    at.insert(at.end(), y.begin(), y.end());
    EXPECT_EQ(at, c.sensor);
    EXPECT_EQ(values_of(pairs, "CIRCLE", 40), std::vector<std::string>({c.radius}));
  }
}

// The sensors' INSERTs: where each stands as written, and its attributes.
struct Insert {
  std::string x;
  std::string y;
  std::map<std::string, std::string> attributes;
};

std::vector<Insert> inserts_of(const std::vector<Pair>& pairs) {
  std::vector<Insert> inserts;
  std::string entity;
  std::string tag_value;
  for (const Pair& p : pairs) {
    if (p.code == 0) {
      entity = p.value;
      if (entity == "INSERT") inserts.emplace_back();
    } else if (entity == "INSERT" && p.code == 10) {
      inserts.back().x = p.value;
    } else if (entity == "INSERT" && p.code == 20) {
      inserts.back().y = p.value;
    } else if (entity == "ATTRIB" && p.code == 1) {
      tag_value = p.value;
    } else if (entity == "ATTRIB" && p.code == 2) {
      inserts.back().attributes[p.value] = tag_value;
    }
  }
  return inserts;
}

// Whether the decimal `millimetres` is the decimal `metres` times 1000, exactly.
bool same_in_millimetres(const std::string& metres, const std::string& millimetres) {
  Decimal a;
  Decimal b;
  if (!parse_decimal(metres, a) || !parse_decimal(millimetres, b)) return false;
  a.exponent += 3;
  for (Decimal* d : {&a, &b}) {
    while (!d->digits.empty() && d->digits.back() == '0') {
      d->digits.pop_back();
      ++d->exponent;
    }
  }
  return a.negative == b.negative && a.digits == b.digits &&
         (a.digits.empty() || a.exponent == b.exponent);
}

TEST(DxfOverPlan, EachSensorStandsWhereTheCsvPutsIt) {
  const std::vector<BuildingAnswer> rooms = {
      planned("Hall", hall_wkt, 2.0f, Pattern::hex),
      // Far out on a national grid, in decimals that single precision does not hold.
      planned("Lab",
              "POLYGON((512345.617 5712345.25,512353.1 5712345.25,512353.1 5712351.3,"
              "512345.617 5712351.3,512345.617 5712345.25))",
              2.5f, Pattern::best),
  };
  std::ostringstream csv;
  const auto writer = make_building_csv(csv, {.unit = "feature", .in_place = true});
  for (const BuildingAnswer& answer : rooms) writer->room(answer);
  writer->finish(BuildingTotals{});
  std::istringstream lines(csv.str());
  std::string line;
  std::getline(lines, line);

  const std::vector<Insert> inserts = inserts_of(pairs_of(drawn(rooms, drawing_units(4))));
  std::map<std::string, int> count;
  for (const Insert& insert : inserts) {
    ASSERT_TRUE(std::getline(lines, line));
    SCOPED_TRACE(line);
    const std::size_t first = line.find(',');
    const std::size_t second = line.find(',', first + 1);
    const std::string room = line.substr(0, first);
    EXPECT_TRUE(same_in_millimetres(line.substr(first + 1, second - first - 1), insert.x))
        << insert.x;
    EXPECT_TRUE(same_in_millimetres(line.substr(second + 1), insert.y)) << insert.y;
    EXPECT_EQ(insert.attributes.at("ROOM"), room);
    EXPECT_EQ(insert.attributes.at("NUMBER"), std::to_string(++count[room]));
  }
  EXPECT_FALSE(std::getline(lines, line)) << "a sensor of the CSV is not drawn: " << line;
  EXPECT_GT(count["Hall"], 1);
  EXPECT_GT(count["Lab"], 1);
}

// A plan that leaves part of its room uncovered: the room planned, then only the sensors before
// `kept` left.
BuildingAnswer uncovered(BuildingAnswer answer, std::size_t kept) {
  Plan& plan = answer.result.plan;
  const std::span<const Sensor> all = plan.sensors.points();
  plan.sensors = SensorSet(std::vector<Sensor>(all.begin(), all.begin() + kept));
  plan.coverage.covered = false;
  return answer;
}

struct Line {
  Point from;
  Point to;
};

// The LINEs of a drawing in millimetres, on the layer UNCOVERED, in metres.
std::vector<Line> hatch_of(const std::vector<Pair>& pairs) {
  std::vector<Line> lines;
  std::string entity;
  for (const Pair& p : pairs) {
    if (p.code == 0) {
      entity = p.value;
      if (entity == "LINE") lines.emplace_back();
      continue;
    }
    if (entity != "LINE") continue;
    if (p.code == 8) {
      EXPECT_EQ(p.value, "UNCOVERED");
      continue;
    }
    const double metres = std::stod(p.value) / 1000.0;
    if (p.code == 10) lines.back().from.x = metres;
    if (p.code == 20) lines.back().from.y = metres;
    if (p.code == 11) lines.back().to.x = metres;
    if (p.code == 21) lines.back().to.y = metres;
  }
  return lines;
}

TEST(DxfOverPlan, HatchesOnlyWhereNoSensorReaches) {
  const BuildingAnswer planned_hall = planned("Hall", hall_wkt, 2.0f, Pattern::hex);
  ASSERT_GT(planned_hall.result.plan.sensors.size(), 5);
  const BuildingAnswer hall = uncovered(planned_hall, 5);
  const Plan& plan = hall.result.plan;
  const Point origin = plan.room.origin();
  const std::vector<Line> lines = hatch_of(pairs_of(drawn({hall}, drawing_units(4))));
  ASSERT_GE(lines.size(), 20u);
  for (const Line& line : lines) {
    SCOPED_TRACE(std::to_string(line.from.x) + " " + std::to_string(line.from.y));
    for (const double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
      const Point p{line.from.x + t * (line.to.x - line.from.x) - origin.x,
                    line.from.y + t * (line.to.y - line.from.y) - origin.y};
      // The ends stand on a circle or a wall, to the tenth of a millimetre written.
      const double slack = t == 0.0 || t == 1.0 ? 1e-4 : 0.0;
      plan.sensors.for_each([&](const Sensor& s) {
        EXPECT_GE(std::hypot(p.x - s.x, p.y - s.y), plan.range - slack) << t;
        return true;
      });
      if (slack == 0.0) {
        EXPECT_TRUE(plan.room.contains(p)) << t;
      }
    }
  }
  // A room covered, and the same room with none of its sensors taken away, are not hatched.
  EXPECT_TRUE(hatch_of(pairs_of(drawn({planned_hall}, drawing_units(4)))).empty());
}

}  // namespace
}  // namespace sensor_grid
