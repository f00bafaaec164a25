// Plans drawn by a CAD library, read as rooms: each room the same as the room typed in WKT and
// answered the same, the rooms of a drawing on the command line, and a bad room that fails alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "input/room_list.h"
#include "input/room_reading.h"
#include "plan/plan.h"
#include "support/command.h"
#include "support/plan_files.h"

namespace sensor_grid {
namespace {

using namespace sensor_grid::testing;

// One line of a plan's ".rooms" listing: the text before the first tab is the expected name, the
// text after it the WKT the room should equal.
struct ExpectedRoom {
  std::string name;
  std::string wkt;  // empty for a room bounded by an arc
};

// Splits each line at its first tab, so "A\tB" gives name "A" and WKT "B". A line with no tab gets
// npos, and npos + 1 wraps to 0, so that line becomes both the name and the WKT.
std::vector<ExpectedRoom> expected_rooms(std::string_view listing) {
  std::vector<ExpectedRoom> rooms;
  std::istringstream in{std::string(listing)};
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t tab = line.find('\t');
    rooms.push_back({line.substr(0, tab), line.substr(tab + 1)});
  }
  return rooms;
}

// Puts the outline first and the holes after it in their stored order, so comparing two such
// vectors checks the order of the holes as well as every corner.
std::vector<Ring> rings(const Polygon& shape) {
  std::vector<Ring> all = {shape.outline};
  all.insert(all.end(), shape.holes.begin(), shape.holes.end());
  return all;
}

// Collects the sensors' coordinates in the order for_each visits them, so two plans compare equal
// only when they place the same sensors in the same order.
std::vector<std::pair<float, float>> points(const SensorSet& sensors) {
  std::vector<std::pair<float, float>> all;
  sensors.for_each([&](const Sensor& s) {
    all.emplace_back(s.x, s.y);
    return true;
  });
  return all;
}

// Expects the text to open as a drawing with no refusal. With no reader it returns nothing, so the
// caller's size check fails instead of following a null reader.
std::vector<RoomRecord> records_of(std::string_view drawing) {
  std::istringstream in{std::string(drawing)};
  RoomListOpening opening = open_room_list(in);
  EXPECT_EQ(opening.refusal, "");
  EXPECT_TRUE(opening.drawing.has_value());
  std::vector<RoomRecord> records;
  if (!opening.reader) return records;
  RoomRecord record;
  while (opening.reader->next(record)) records.push_back(record);
  return records;
}

// For each plan, the rooms read from its drawing must match its listing one for one, in the
// listing's order.
TEST(DxfPlan, ReadsTheRoomsOfCadDrawingsAsTheSameRoomsTyped) {
  for (const char* plan : {"office_mm", "bays_r12", "lounge_r2018", "walls_r2018"}) {
    SCOPED_TRACE(plan);
    const std::vector<ExpectedRoom> expected =
        expected_rooms(plan_file(std::string(plan) + ".rooms"));
    const std::vector<RoomRecord> records = records_of(plan_file(std::string(plan) + ".dxf"));
    ASSERT_EQ(records.size(), expected.size());
    for (std::size_t k = 0; k < records.size(); ++k) {
      SCOPED_TRACE(expected[k].name);
      const RoomRecord& record = records[k];
      ASSERT_EQ(record.refusal, "");
      ASSERT_TRUE(record.room.has_value());
      // A room with no text in it is named by its outline's handle.
      if (expected[k].name.empty()) {
        EXPECT_FALSE(record.name.empty());
      } else {
        EXPECT_EQ(record.name, expected[k].name);
      }
      // With no WKT there is nothing to compare the room against, so it is only checked for having
      // been read and named.
      if (expected[k].wkt.empty()) continue;
      const RoomReading typed = read_room(expected[k].wkt);
      ASSERT_TRUE(typed.ok()) << typed.refusal;
      // The origin and both shapes must be exactly equal, not merely close, to those read from
      // WKT.
      EXPECT_EQ(record.room->origin(), typed.room.origin());
      EXPECT_EQ(rings(record.room->shape()), rings(typed.room.shape()));
      EXPECT_EQ(rings(record.room->typed_shape()), rings(typed.room.typed_shape()));
      // A room whose outline has a WKT is one of straight walls, so it must not be marked as
      // following arcs.
      EXPECT_FALSE(record.follows_arcs);
      // Both rooms are planned with the same pattern, proof and range of 1.5, so any difference in
      // the sensors comes from how the room was read.
      PlanRequest request;
      request.pattern = Pattern::best;
      request.prove = true;
      const PlanResult from_drawing = plan_room(1.5f, *record.room, request);
      const PlanResult from_wkt = plan_room(1.5f, typed.room, request);
      EXPECT_EQ(points(from_drawing.plan.sensors), points(from_wkt.plan.sensors));
      // Makes sure the equality above is not just two empty lists.
      EXPECT_GT(from_drawing.plan.sensors.size(), 0);
    }
  }
}

TEST(DxfPlan, PlacesNoSensorBeyondAnArcAndCoversIt) {
  // The lounge: 8 m by 6 m, its east wall a half circle about (8, 3) of radius 3, a round
  // column of radius 0.4 about (4, 3).
  const CommandResult result = run_command({"1.5", "--rooms", "-", "--format", "csv"},
                                           std::string(plan_file("lounge_r2018.dxf")));
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  std::istringstream lines(result.out);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "room,x,y");
  int sensors = 0;
  while (std::getline(lines, line)) {
    SCOPED_TRACE(line);
    // Finds the second-to-last comma, so a room name may itself hold commas. For "a,b,1.5,2.0",
    // rfind gives 7, the search from 6 gives 3, and the scan starts at "1.5,2.0".
    const std::size_t comma = line.rfind(',', line.rfind(',') - 1);
    double x = 0, y = 0;
    ASSERT_EQ(std::sscanf(line.c_str() + comma + 1, "%lf,%lf", &x, &y), 2);
    // Sensors must stay inside the straight walls. Any sensor east of x = 8 must lie within the
    // half circle of radius 3 about (8, 3).
    EXPECT_GE(x, 0.0);
    EXPECT_GE(y, 0.0);
    EXPECT_LE(y, 6.0);
    if (x > 8.0) {
      EXPECT_LE(std::hypot(x - 8, y - 3), 3.0);
    }
    // Strictly outside the column of radius 0.4, never on its edge.
    EXPECT_GT(std::hypot(x - 4, y - 3), 0.4);
    ++sensors;
  }
  EXPECT_GT(sensors, 0);

  const CommandResult json = run_command({"1.5", "--rooms", "-", "--format", "json"},
                                         std::string(plan_file("lounge_r2018.dxf")));
  // The same drawing as JSON must report the room as covered.
  EXPECT_NE(json.out.find("\"covered\": true"), std::string::npos) << json.out;
}

// The office drawing is in millimetres; both room names and the summary of two rooms must appear,
// with nothing on standard error.
TEST(DxfPlan, AnswersADrawingOnTheCommandLine) {
  const CommandResult office =
      run_command({"3", "--rooms", "-"}, std::string(plan_file("office_mm.dxf")));
  EXPECT_EQ(office.status, 0);
  EXPECT_EQ(office.err, "");
  EXPECT_NE(office.out.find("101 "), std::string::npos) << office.out;
  EXPECT_NE(office.out.find("Meeting Room "), std::string::npos) << office.out;
  EXPECT_NE(office.out.find("2 rooms: "), std::string::npos) << office.out;

  // A drawing of release 12 gives no units: metres, said on standard error.
  const CommandResult bays =
      run_command({"3", "--rooms", "-", "--format", "csv"}, std::string(plan_file("bays_r12.dxf")));
  EXPECT_EQ(bays.status, 0);
  EXPECT_EQ(bays.err,
            "sensor-grid: standard input: the drawing gives no units: they are taken as metres "
            "(give --units)\n");
  // In millimetres, the same drawing is a thousandth the size: one sensor a room.
  const CommandResult small = run_command({"3", "--rooms", "-", "--units", "mm", "--format", "csv"},
                                          std::string(plan_file("bays_r12.dxf")));
  EXPECT_EQ(small.status, 0);
  EXPECT_EQ(small.err, "");
  // The CSV header is one of the four lines counted.
  EXPECT_EQ(std::count(small.out.begin(), small.out.end(), '\n'), 4) << small.out;
}

// A drawing of two rooms on ROOMS: a square, and an outline that crosses itself.
constexpr std::string_view bow_tie_drawing =
    "  0\nSECTION\n  2\nHEADER\n  9\n$INSUNITS\n 70\n6\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\nLWPOLYLINE\n  5\n2A\n  8\nROOMS\n 90\n4\n 70\n1\n"
    " 10\n0\n 20\n0\n 10\n4\n 20\n0\n 10\n4\n 20\n4\n 10\n0\n 20\n4\n"
    "  0\nLWPOLYLINE\n  5\n2B\n  8\nROOMS\n 90\n4\n 70\n1\n"
    " 10\n10\n 20\n0\n 10\n14\n 20\n4\n 10\n14\n 20\n0\n 10\n10\n 20\n4\n"
    "  0\nENDSEC\n  0\nEOF\n";

// Status 3 reports the failed room while the readable one still gets its rows.
TEST(DxfPlan, ARoomThatCannotBeReadFailsAlone) {
  const CommandResult result =
      run_command({"3", "--rooms", "-", "--format", "csv"}, std::string(bow_tie_drawing));
  EXPECT_EQ(result.status, 3);
  EXPECT_EQ(result.err.substr(0, result.err.find(':', 20)), "sensor-grid: \"2B\" (line 41)");
  EXPECT_NE(result.out.find("2A,"), std::string::npos) << result.out;
  EXPECT_EQ(result.out.find("2B,"), std::string::npos) << result.out;
}

// A layer with no closed outline, and a layer that is not in the drawing, are refused with the
// same message, status 2 and nothing on standard output.
TEST(DxfPlan, RefusesADrawingThatGivesNoRooms) {
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"3", "--rooms", "-", "--layer", "A-WALL"},
       "sensor-grid: standard input: the layer \"A-WALL\" holds no closed outline; those that "
       "do: A-AREA\n"},
      {{"3", "--rooms", "-", "--layer", "NONE"},
       "sensor-grid: standard input: the layer \"NONE\" holds no closed outline; those that do: "
       "A-AREA\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err);
    const CommandResult result = run_command(c.args, std::string(plan_file("office_mm.dxf")));
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, c.err);
  }
  // Files that are drawings, but none that can be read.
  const struct {
    // These inputs are built with explicit lengths so that their zero bytes are kept.
    std::string input;
    std::string err;
  } files[] = {
      {std::string("AC1032\0\0\0\0\x01\x02", 12),
       "sensor-grid: standard input: a DWG drawing, not a DXF one: convert it to DXF first, for "
       "example with the ODA File Converter or LibreDWG's dwg2dxf\n"},
      {std::string("AutoCAD Binary DXF\r\n\x1a\0\x00\x01", 24),
       "sensor-grid: standard input: a binary DXF: save the drawing as ASCII DXF\n"},
      // Cut after a line.
      {std::string(
           plan_file("office_mm.dxf").substr(0, plan_file("office_mm.dxf").rfind('\n', 4000) + 1)),
       "sensor-grid: standard input: the drawing ends before its EOF: it may be truncated\n"},
  };
  // Each file is refused with status 2 before any output.
  for (const auto& c : files) {
    SCOPED_TRACE(c.err);
    const CommandResult result = run_command({"3", "--rooms", "-"}, c.input);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, c.err);
  }
  // One room of a drawing for --room; more are refused.
  const CommandResult one = run_command({"3", "--room", "@-", "--layer", "A-AREA"},
                                        std::string(plan_file("office_mm.dxf")));
  // --room takes a single room from standard input, so a layer holding two rooms is refused.
  EXPECT_EQ(one.status, 2);
  EXPECT_EQ(one.err,
            "sensor-grid: the layer \"A-AREA\" holds 2 rooms: give the drawing to --rooms\n");
  // The lounge drawing gives a single room, so --room accepts it.
  const CommandResult lounge =
      run_command({"1.5", "--room", "@-"}, std::string(plan_file("lounge_r2018.dxf")));
  EXPECT_EQ(lounge.status, 0) << lounge.err;
}

}  // namespace
}  // namespace sensor_grid
