#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/geometry.h"
#include "input/room_reading.h"
#include "input/text_source.h"

namespace sensor_grid {
namespace {

// A staircase of `steps` steps from (0, 0) to (steps, steps) under a flat floor and a wall:
// 2 * steps + 2 corners, all whole metres, as WKT. `extra` more corners stand on the wall x = 0.
std::string staircase_wkt(int steps, int extra = 0) {
  std::string text = "POLYGON((0 0, " + std::to_string(steps) + " 0";
  for (int k = 0; k < steps; ++k) {
    text += ", " + std::to_string(steps - k) + " " + std::to_string(k + 1);
    text += ", " + std::to_string(steps - k - 1) + " " + std::to_string(k + 1);
  }
  for (int k = extra; k > 0; --k) text += ", 0 " + std::to_string(k);
  return text + ", 0 0))";
}

// The same staircase as a GeoJSON Polygon.
std::string staircase_geojson(int steps) {
  std::string text =
      R"({"type": "Polygon", "coordinates": [[[0, 0], [)" + std::to_string(steps) + ", 0]";
  for (int k = 0; k < steps; ++k) {
    text += ", [" + std::to_string(steps - k) + ", " + std::to_string(k + 1) + "]";
    text += ", [" + std::to_string(steps - k - 1) + ", " + std::to_string(k + 1) + "]";
  }
  return text + ", [0, 0]]]}";
}

// Where the decimal 1 + 2^-24 + 10^-18 would land if it were read in double precision first:
// on 1 + 2^-24, halfway between two floats, which rounds to 1. Read as a float at once, it is
// just above halfway, and rounds up.
constexpr double above_halfway = 1.0 + 0x1p-23;

TEST(RoomInput, GoodRooms) {
  const struct {
    const char* name;
    std::string text;
    Ring outline;
    std::vector<Ring> holes;
    Point origin = {};
  } cases[] = {
      // The L-shaped office of the examples, counterclockwise as given.
      {"an L-shaped office",
       "POLYGON((0 0, 12 0, 12 8, 6 8, 6 14, 0 14, 0 0))",
       {{0, 0}, {12, 0}, {12, 8}, {6, 8}, {6, 14}, {0, 14}},
       {}},
      // A column given counterclockwise is turned clockwise; 10.6 is read as its float.
      {"a hall with a column",
       "POLYGON((0 0, 30 0, 30 20, 0 20, 0 0), (10 10, 10.6 10, 10.6 10.6, 10 10.6, 10 10))",
       {{0, 0}, {30, 0}, {30, 20}, {0, 20}},
       {{{10, 10.6f}, {10.6f, 10.6f}, {10.6f, 10}, {10, 10}}}},
      // The same office walked clockwise is put right.
      {"a clockwise outline",
       "POLYGON((0 0, 0 14, 6 14, 6 8, 12 8, 12 0, 0 0))",
       {{12, 0}, {12, 8}, {6, 8}, {6, 14}, {0, 14}, {0, 0}},
       {}},
      // Where the room stands in the building: its frame at the whole metres below its least
      // coordinates, each coordinate the float nearest to its decimal less that origin.
      {"building coordinates",
       "POLYGON((512034.3 4023311.7, 512054.25 4023311.5, 512054.25 4023331.5, "
       "512034.3 4023311.7))",
       {{0.3f, 0.7f}, {20.25, 0.5}, {20.25, 20.5}},
       {},
       {512034, 4023311}},
      // A frame below the origin, the decimals taken as they are.
      {"negative coordinates",
       "POLYGON((-0.5 -3.25, 2.1 -3.25, 2.1 -1, -0.5 -3.25))",
       {{0.5, 0.75}, {3.1f, 0.75}, {3.1f, 3}},
       {},
       {-1, -4}},
      {"keywords in lower case, a MULTIPOLYGON of one, spread over lines",
       "\xEF\xBB\xBF  multipolygon (\r\n ((0 0,\t4 0, 4 3, 0 0)) )\n",
       {{0, 0}, {4, 0}, {4, 3}},
       {}},
      // A corner repeated at once, and the closing corner twice, are dropped.
      {"repeated corners",
       "POLYGON((0 0, 4 0, 4 0, 4 3, 0 3, 0 0, 0 0))",
       {{0, 0}, {4, 0}, {4, 3}, {0, 3}},
       {}},
      // Signs, points, exponents; below the smallest subnormal float is 0.
      {"numbers as WKT writes them",
       "POLYGON((-0 1e-50, +4. 0, .4e1 3E0, -0.0 1e-50))",
       {{0, 0}, {4, 0}, {4, 3}},
       {}},
      {"a decimal rounded once, to single precision",
       "POLYGON((0 0, 1.000000059604644776390625 0, 0 1, 0 0))",
       {{0, 0}, {above_halfway, 0}, {0, 1}},
       {}},
      // A wall of 10^20 m in a room of 10^30 m is within what can be checked.
      {"a room of 10^30 m",
       "POLYGON((0 0, 1e30 0, 1e30 1e30, 0 1e20, 0 0))",
       {{0, 0}, {1e30f, 0}, {1e30f, 1e30f}, {0, 1e20f}},
       {}},
      {"a GeoJSON Polygon",
       R"({"type": "Polygon", "coordinates": [[[0, 0], [12, 0], [12, 8], [0, 0]]]})",
       {{0, 0}, {12, 0}, {12, 8}},
       {}},
      {"a GeoJSON Feature, clockwise, with a hole",
       R"({"type": "Feature", "properties": {"name": "hall"}, "geometry": {"type": "Polygon",
           "coordinates": [[[0, 0], [0, 20], [30, 20], [30, 0], [0, 0]],
                           [[10, 10], [11, 10], [11, 11], [10, 11], [10, 10]]]}})",
       {{30, 0}, {30, 20}, {0, 20}, {0, 0}},
       {{{10, 11}, {11, 11}, {11, 10}, {10, 10}}}},
      {"a GeoJSON FeatureCollection of one Feature, with altitudes",
       R"({"type": "FeatureCollection", "features": [{"type": "Feature", "properties": null,
           "geometry": {"type": "Polygon", "coordinates": [[[0, 0, 5], [4, 0, 5], [4, 3, 5.5],
           [0, 0, 5]]]}}]})",
       {{0, 0}, {4, 0}, {4, 3}},
       {}},
      {"a GeoJSON MultiPolygon of one polygon",
       R"({"coordinates": [[[[0, 0], [4, 0], [4, 3], [0, 0]]]], "type": "MultiPolygon"})",
       {{0, 0}, {4, 0}, {4, 3}},
       {}},
      {"a GeoJSON decimal rounded once, to single precision",
       R"({"type": "Polygon", "coordinates": [[[0, 0], [1.000000059604644776390625, 0],
           [0, 1], [0, 0]]]})",
       {{0, 0}, {above_halfway, 0}, {0, 1}},
       {}},
      {"building coordinates in GeoJSON",
       R"({"type": "Polygon", "coordinates": [[[512034.3, 4023311.7], [512054.25, 4023311.5],
           [512054.25, 4023331.5], [512034.3, 4023311.7]]]})",
       {{0.3f, 0.7f}, {20.25, 0.5}, {20.25, 20.5}},
       {},
       {512034, 4023311}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RoomReading reading = read_room(c.text);
    ASSERT_EQ(reading.refusal, "");
    EXPECT_FALSE(reading.room.is_rectangle());
    EXPECT_EQ(reading.room.shape().outline, c.outline);
    EXPECT_EQ(reading.room.shape().holes, c.holes);
    EXPECT_EQ(reading.room.origin(), c.origin);
  }
}

TEST(RoomInput, Refusals) {
  const struct {
    const char* name;
    std::string text;
    const char* refusal;
  } cases[] = {
      // Neither WKT nor GeoJSON, and WKT that goes wrong, with where.
      {"no text", " \n\t", "no room was given: the text is empty"},
      {"a word", "hello",
       R"m(the room is neither WKT nor GeoJSON: expected POLYGON or "{" at character 1, found "hello")m"},
      {"a JSON array", " [[0, 0]]",
       R"m(the room is neither WKT nor GeoJSON: expected POLYGON or "{" at character 2, found "[")m"},
      {"another geometry", "POINT(1 2)", "the room must be a POLYGON, not a POINT"},
      {"three dimensions", "POLYGON Z ((0 0 0, 1 0 0, 1 1 0, 0 0 0))",
       R"m(the room is not valid WKT: expected "(" at character 9, found "Z")m"},
      {"a third coordinate", "POLYGON((0 0 0, 1 0 0, 1 1 0, 0 0 0))",
       R"m(the room is not valid WKT: expected "," or ")" at character 14, found "0")m"},
      {"a comma between coordinates", "POLYGON((0,0, 1 0, 1 1, 0 0))",
       R"m(the room is not valid WKT: expected a space and the second coordinate at character 11, found ",")m"},
      {"a letter in a number", "POLYGON((0 0, 1x 0, 1 1, 0 0))",
       R"m(the room is not valid WKT: expected a space and the second coordinate at character 16, found "x")m"},
      {"an exponent without digits", "POLYGON((0 0, 1 0, 1 1e, 0 0))",
       R"m(the room is not valid WKT: expected the digits of an exponent at character 24, found ",")m"},
      {"an empty ring", "POLYGON((0 0, 1 0, 1 1, 0 0), ())",
       R"m(the room is not valid WKT: expected a number at character 32, found ")")m"},
      {"text after the polygon", "POLYGON((0 0,1 0,1 1,0 0)) junk",
       R"m(the room is not valid WKT: expected the end of the text at character 28, found "j")m"},
      {"the text ends early", "POLYGON((0 0, 1 0, 1 1, 0 0)",
       R"m(the room is not valid WKT: expected "," or ")" at the end of the text, found the end)m"},
      {"lines and columns", "POLYGON((0 0, 1 0\n  1 1, 0 0))",
       R"m(the room is not valid WKT: expected "," or ")" at line 2, column 3, found "1")m"},
      {"a byte that is not UTF-8", "POLYGON((0 0, 1 0, 1 1, 0 0)) \xC3",
       "the room is not valid WKT: expected the end of the text at character 31, found byte 0xC3"},
      {"a control character", std::string("POLYGON((0 0, 1 0, 1 1, 0 0))\0", 30),
       "the room is not valid WKT: expected the end of the text at character 30, found U+0000"},
      {"more than one polygon", "MULTIPOLYGON(((0 0, 1 0, 1 1, 0 0)), ((5 5, 6 5, 6 6, 5 5)))",
       "the room must be one polygon, but the MULTIPOLYGON holds another from character 38"},
      // Text that is not JSON, and JSON that is not a polygon.
      {"a bad JSON literal", "{\"type\": \n\"Polygon\", x}",
       R"m(the room is not valid JSON: invalid literal; expected string literal at line 2, column 12, found "x")m"},
      // Columns count characters: the dash is three bytes.
      {"columns count characters", "{\"name\": \"\xE2\x80\x94\", x}",
       R"(the room is not valid JSON: invalid literal; expected string literal at character 15, found "x")"},
      {"a trailing comma", R"({"type": "Polygon", "coordinates": [[[0,0],[1,0],[1,1],[0,0]]], })",
       R"m(the room is not valid JSON: unexpected '}'; expected string literal at character 65, found "}")m"},
      {"JSON that ends early", R"m({"type": "Polygon")m",
       R"(the room is not valid JSON: unexpected end of input; expected '}' at the end of the text)"},
      {"another GeoJSON geometry", R"({"type": "Point", "coordinates": [1, 2]})",
       R"m(the room's GeoJSON must be a Polygon, not a "Point")m"},
      {"no type", R"({"coordinates": [1, 2]})",
       "the room's GeoJSON must be a Polygon, not no GeoJSON type"},
      {"no coordinates", R"({"type": "Polygon"})",
       R"(the room's GeoJSON Polygon has no "coordinates" array)"},
      {"a Feature without geometry", R"({"type": "Feature", "geometry": null})",
       "the room's GeoJSON Feature has no geometry"},
      {"a Feature of a line", R"({"type": "Feature", "geometry": {"type": "LineString"}})",
       R"m(the room's GeoJSON Feature must be a Polygon, not a "LineString")m"},
      {"an empty FeatureCollection", R"({"type": "FeatureCollection", "features": []})",
       "the room's GeoJSON FeatureCollection must hold one feature, not 0"},
      {"a MultiPolygon of two",
       R"({"type": "MultiPolygon", "coordinates": [[[[0,0],[1,0],[1,1],[0,0]]], [[[5,5],[6,5],[6,6],[5,5]]]]})",
       "the room's GeoJSON MultiPolygon must hold one polygon, not 2"},
      {"a coordinate that is a string",
       R"({"type": "Polygon", "coordinates": [[[0,0],[1,0],[1,"1"],[0,0]]]})",
       "corner 3 of the outline in the room's GeoJSON is not a position of two or three numbers"},
      {"a hole that is not an array",
       R"({"type": "Polygon", "coordinates": [[[0,0],[9,0],[9,9],[0,0]], 4]})",
       "hole 1 in the room's GeoJSON is not an array of positions"},
      // Rings not closed, or of fewer than three distinct corners.
      {"an open outline", "POLYGON((0 0, 12 0, 12 8, 6 8))",
       "the outline is not closed: its last corner (6, 8) is not its first (0, 0)"},
      {"an open GeoJSON ring", R"({"type": "Polygon", "coordinates": [[[0,0],[1,0],[1,1]]]})",
       "the outline is not closed: its last corner (1, 1) is not its first (0, 0)"},
      {"an open hole", "POLYGON((0 0, 9 0, 9 9, 0 0), (5 2, 6 2, 6 3))",
       "hole 1 is not closed: its last corner (6, 3) is not its first (5, 2)"},
      {"two distinct corners", "POLYGON((0 0, 1 1, 0 0, 1 1, 0 0))",
       "the outline has fewer than three distinct corners"},
      {"one corner", "POLYGON((2 2))", "the outline has fewer than three distinct corners"},
      // A hole of a tenth of a millimetre in a room of 30 km: distinct as typed, not in single
      // precision
      // at that size. Its corners are shown where they stand in the building.
      {"a hole too small for its room",
       "POLYGON((500000 4000000, 530000 4000000, 530000 4030000, 500000 4000000), "
       "(520000 4005000, 520000.0001 4005000, 520000.0001 4005000.0001, 520000 4005000))",
       "hole 1 has fewer than three distinct corners in single precision: its corners lie closer "
       "together than it tells apart in a room of this size"},
      {"an open outline far out", "POLYGON((500000 4000000, 500012 4000000, 500012 4000008))",
       "the outline is not closed: its last corner (500012, 4000008) is not its first (500000, "
       "4000000)"},
      {"an empty GeoJSON hole",
       R"({"type": "Polygon", "coordinates": [[[0,0],[9,0],[9,9],[0,0]], []]})",
       "hole 1 has no corners"},
      // Rings that cross themselves or have spikes, in Boost.Geometry's judgement.
      {"a bow tie", "POLYGON((0 0, 10 0, 0 10, 10 10, 0 0))",
       "the outline crosses itself at (5, 5), where its wall between corners 1 and 4 meets its "
       "wall between corners 2 and 3"},
      {"a figure of eight with more area on one side", "POLYGON((0 0, 10 0, 0 20, 10 20, 0 0))",
       "the outline crosses itself at (5, 10), where its wall between corners 1 and 4 meets its "
       "wall between corners 2 and 3"},
      {"a ring that touches itself", "POLYGON((0 0, 10 0, 10 10, 5 0, 0 10, 0 0))",
       "the outline touches itself at (5, 0), where its wall between corners 1 and 2 meets its "
       "wall between corners 3 and 4"},
      {"a spike", "POLYGON((0 0, 10 0, 10 10, 5 10, 5 20, 5 10, 0 10, 0 0))",
       "the outline has a spike at corner 5 (5, 20), where its walls turn back on themselves"},
      {"a spike in a hole", "POLYGON((0 0, 10 0, 10 10, 0 10, 0 0), (2 2, 3 2, 3 2, 4 2, 2 2))",
       "hole 1 has a spike at corner 4 (4, 2), where its walls turn back on themselves"},
      // Holes outside the outline, overlapping or nested.
      {"a hole outside", "POLYGON((0 0, 10 0, 10 10, 0 10, 0 0), (20 20, 21 20, 21 21, 20 20))",
       "hole 1 lies outside the outline"},
      {"the second hole outside",
       "POLYGON((0 0, 10 0, 10 10, 0 10, 0 0), (1 1, 2 1, 2 2, 1 1), (20 20, 21 20, 21 21, 20 20))",
       "hole 2 lies outside the outline"},
      {"a hole across a wall",
       "POLYGON((0 0, 10 0, 10 10, 0 10, 0 0), (5 -1, 6 -1, 6 1, 5 1, 5 -1))",
       "hole 1 crosses the outline at (6, 0), where its wall between corners 2 and 3 meets the "
       "outline's wall between corners 1 and 2"},
      {"a hole along a wall", "POLYGON((0 0, 10 0, 10 10, 0 10, 0 0), (2 0, 4 0, 3 1, 2 0))",
       "hole 1 touches the outline at (4, 0), where its wall between corners 2 and 3 meets the "
       "outline's wall between corners 1 and 2"},
      {"overlapping holes",
       "POLYGON((0 0, 10 0, 10 10, 0 10, 0 0), (2 2, 6 2, 6 6, 2 6, 2 2), (4 4, 8 4, 8 8, 4 8, 4 "
       "4))",
       "holes 1 and 2 overlap at (4, 6), where the wall of hole 1 between corners 3 and 4 meets "
       "the wall of hole 2 between corners 1 and 4"},
      {"a hole in a hole",
       "POLYGON((0 0, 10 0, 10 10, 0 10, 0 0), (2 2, 8 2, 8 8, 2 8, 2 2), (4 4, 5 4, 5 5, 4 5, 4 "
       "4))",
       "hole 2 lies inside hole 1"},
      {"a hole in a later hole",
       "POLYGON((0 0, 10 0, 10 10, 0 10, 0 0), (4 4, 5 4, 5 5, 4 5, 4 4), (2 2, 8 2, 8 8, 2 8, 2 "
       "2))",
       "hole 1 lies inside hole 2"},
      {"a hole that cuts the floor in two",
       "POLYGON((0 0, 10 0, 10 10, 0 10, 0 0), (0 5, 5 0, 10 5, 5 10, 0 5))",
       "the holes cut the floor into separate pieces"},
      // No area.
      {"POLYGON EMPTY", "POLYGON EMPTY", "the room has no area: the POLYGON is EMPTY"},
      {"MULTIPOLYGON EMPTY", "multipolygon empty",
       "the room has no area: the MULTIPOLYGON is EMPTY"},
      {"a GeoJSON polygon without rings", R"({"type": "Polygon", "coordinates": []})",
       "the room has no area: its GeoJSON polygon has no rings"},
      {"corners in a line", "POLYGON((0 0, 10 0, 20 0, 0 0))",
       "the outline has a spike at corner 3 (20, 0), where its walls turn back on themselves"},
      // Corners closer than Boost.Geometry's tolerances can tell apart, beside the room's size:
      // it would take the last corner for the first, and the column for a notch in a wall.
      {"a wall too short to check", "POLYGON((0 0, 1e30 0, 1e30 1e30, 0 1e-30, 0 0))",
       "the outline has details too small beside the room's size to be checked"},
      {"a column beside a wall too short to check",
       "POLYGON((0 0, 1e30 0, 1e30 1e30, 0 1e-30, 0 0), (1e29 1e29, 2e29 1e29, 2e29 2e29, 1e29 "
       "1e29))",
       "the outline has details too small beside the room's size to be checked"},
      // Coordinates that are not finite, or beyond single precision.
      {"infinity", "POLYGON((0 0, inf 0, 1 1, 0 0))",
       R"(the coordinate "inf" at character 15 is not a finite number)"},
      {"not a number", "POLYGON((0 0, 1 -NaN, 1 1, 0 0))",
       R"(the coordinate "-NaN" at character 17 is not a finite number)"},
      {"beyond single precision", "POLYGON((0 0, 1e39 0, 1 1, 0 0))",
       "the coordinate 1e39 at character 15 is beyond single precision"},
      {"just beyond the largest float", "POLYGON((0 0, 3.40282357e38 0, 1 1, 0 0))",
       "the coordinate 3.40282357e38 at character 15 is beyond single precision"},
      {"beyond single precision in GeoJSON",
       R"({"type": "Polygon", "coordinates": [[[0,0],[-1e39,0],[1,1],[0,0]]]})",
       "the coordinate -1e39 of corner 2 of the outline is beyond single precision"},
      {"beyond double precision in GeoJSON",
       R"({"type": "Polygon", "coordinates": [[[0,0],[1e400,0],[1,1],[0,0]]]})",
       "the coordinate 1e400 at character 45 is beyond single precision"},
      {"a long number", "POLYGON((0 0, 1" + std::string(60, '0') + " 0, 1 1, 0 0))",
       "the coordinate 1000000000000000000000000000000000000000... at character 15 is beyond "
       "single precision"},
      // Too many corners: the limit, in all rings together.
      {"100,001 corners", staircase_wkt(49'999, 1),
       "the room has more than 100,000 corners, the most it may have"},
      {"100,002 corners with a hole",
       staircase_wkt(49'998).insert(staircase_wkt(49'998).size() - 1,
                                    ", (0.25 0.25, 0.75 0.25, 0.75 0.75, 0.25 0.75, 0.25 0.25)"),
       "the room has more than 100,000 corners, the most it may have"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(read_room(c.text).refusal, c.refusal);
  }
}

// The most corners a room may have are read, in either notation.
TEST(RoomInput, CornerLimit) {
  for (const std::string& text : {staircase_wkt(49'999), staircase_geojson(49'999)}) {
    const RoomReading reading = read_room(text);
    ASSERT_EQ(reading.refusal, "");
    EXPECT_EQ(reading.room.shape().outline.size(), max_room_corners);
    EXPECT_EQ(reading.room.area(), 49'999.0 * 50'000 / 2);
  }
}

// Digits that single precision does not hold in the room's frame are kept, to double precision,
// for the proof and for judging where sensors stand: the same wherever the room stands.
TEST(RoomInput, KeepsTheCornersAsTyped) {
  for (const char* text :
       {"POLYGON((0 0, 10.123456789 0, 10.123456789 5, 0 5, 0 0))",
        "POLYGON((500000 4000000, 500010.123456789 4000000, 500010.123456789 4000005, "
        "500000 4000005, 500000 4000000))"}) {
    SCOPED_TRACE(text);
    const RoomReading reading = read_room(text);
    ASSERT_EQ(reading.refusal, "");
    EXPECT_EQ(reading.room.shape().outline[1].x, static_cast<double>(10.123456789f));
    EXPECT_EQ(reading.room.typed_shape().outline[1].x, 10.123456789);
    EXPECT_EQ(reading.room.typed_shape().outline[2].y, 5.0);
  }
  // Corners that single precision holds are their own typed corners.
  const RoomReading plain = read_room("POLYGON((500000 0, 500010.5 0, 500010.5 5, 500000 0))");
  EXPECT_EQ(&plain.room.typed_shape(), &plain.room.shape());
}

}  // namespace
}  // namespace sensor_grid
