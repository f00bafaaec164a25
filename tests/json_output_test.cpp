#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/command.h"

namespace sensor_grid {
namespace {

using nlohmann::json;
using testing::run_command;

json room_json(const std::vector<std::string>& values) {
  std::vector<std::string> args = values;
  args.insert(args.end(), {"--format", "json"});
  const testing::CommandResult result = run_command(args);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  return json::parse(result.out);
}

// A number as the text report writes it.
std::string text_of(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", static_cast<double>(value));
  return text;
}

float largest_gap(const json& positions) {
  float gap = 0.0f;
  for (std::size_t k = 1; k < positions.size(); ++k) {
    gap = std::max(gap, positions[k].get<float>() - positions[k - 1].get<float>());
  }
  return gap;
}

// The JSON of a grid carries the text report's figures, at full precision.
TEST(JsonOutput, AgreesWithTheTextReport) {
  const char* rooms[][3] = {{"3", "10", "6"}, {"1", "10", "3"}, {"0.7", "2", "1.3"}};
  for (const auto& values : rooms) {
    SCOPED_TRACE(values[0] + std::string(" ") + values[1] + " " + values[2]);
    const json room = room_json({values[0], values[1], values[2]});
    const std::string text = run_command({values[0], values[1], values[2]}).out;
    const int ln = room["counts"]["length"];
    const int bn = room["counts"]["breadth"];
    EXPECT_EQ(room["form"], "grid");
    EXPECT_EQ(room["counts"]["total"], ln * bn);
    EXPECT_TRUE(text.starts_with("Total number of sensors required: " + std::to_string(ln * bn)));
    EXPECT_NE(
        text.find(std::to_string(ln) + " number of sensors required for length at intervals of " +
                  text_of(room["intervals"]["length"]) + "m\n"),
        std::string::npos);
    EXPECT_NE(
        text.find(std::to_string(bn) + " number of sensors required for breadth at intervals of " +
                  text_of(room["intervals"]["breadth"]) + "m\n"),
        std::string::npos);

    const json& lengths = room["positions"]["length"];
    const json& breadths = room["positions"]["breadth"];
    ASSERT_EQ(lengths.size(), static_cast<std::size_t>(ln));
    ASSERT_EQ(breadths.size(), static_cast<std::size_t>(bn));
    std::string coordinates = "Coordinates of sensors:\n";
    const json& sensors = room["sensors"];
    ASSERT_EQ(sensors.size(), static_cast<std::size_t>(ln * bn));
    for (int i = 0; i < ln; ++i) {
      for (int j = 0; j < bn; ++j) {
        const json& sensor = sensors[static_cast<std::size_t>(i * bn + j)];
        EXPECT_EQ(sensor[0], lengths[static_cast<std::size_t>(i)]);
        EXPECT_EQ(sensor[1], breadths[static_cast<std::size_t>(j)]);
        coordinates += "(" + text_of(sensor[0]) + " , " + text_of(sensor[1]) + ")\n";
      }
    }
    EXPECT_NE(text.find(coordinates), std::string::npos);

    // Half the diagonal of the largest cell, from the positions themselves.
    const float worst = room["coverage"]["worst_distance"];
    EXPECT_FLOAT_EQ(worst, 0.5f * std::hypot(largest_gap(lengths), largest_gap(breadths)));
    EXPECT_EQ(room["coverage"]["covered"], worst <= room["range"].get<float>());
    EXPECT_TRUE(room["coverage"]["covered"]);
  }
}

TEST(JsonOutput, WholeObject) {
  const json room = room_json({"5", "3", "4"});
  EXPECT_EQ(room, json::parse(R"({
    "range": 5, "length": 4, "breadth": 3, "swapped": true, "pattern": "grid", "form": "grid",
    "diagonal": 5, "spacing_bound": 3.535534,
    "counts": {"length": 3, "breadth": 2, "total": 6},
    "intervals": {"length": 2, "breadth": 3},
    "positions": {"length": [0, 2, 4], "breadth": [0, 3]},
    "sensors": [[0, 0], [0, 3], [2, 0], [2, 3], [4, 0], [4, 3]],
    "coverage": {"worst_distance": 1.8027757, "worst_point": [1, 1.5], "covered": true}})"));
}

// The corners stand a whole side apart, and the farthest point is the room's centre.
TEST(JsonOutput, Corners) {
  const json room = room_json({"20", "10", "6"});
  EXPECT_EQ(room["form"], "corners");
  EXPECT_EQ(room["spacing_bound"], nullptr);
  EXPECT_EQ(room["counts"], json::parse(R"({"length": 2, "breadth": 2, "total": 4})"));
  EXPECT_EQ(room["intervals"], json::parse(R"({"length": 10, "breadth": 6})"));
  EXPECT_EQ(room["sensors"], json::parse("[[0, 0], [0, 6], [10, 0], [10, 6]]"));
  EXPECT_FLOAT_EQ(room["coverage"]["worst_distance"], room["diagonal"].get<float>() / 2);
  EXPECT_EQ(room["coverage"]["covered"], true);
}

// A breadth of 0: one row of sensors, and an interval that is not a number.
TEST(JsonOutput, BreadthZero) {
  const json room = room_json({"1", "10", "0"});
  EXPECT_EQ(room["counts"], json::parse(R"({"length": 16, "breadth": 1, "total": 16})"));
  EXPECT_EQ(room["intervals"]["breadth"], nullptr);
  EXPECT_EQ(room["positions"]["breadth"], json::parse("[0]"));
  EXPECT_EQ(room["sensors"].size(), 16u);
  // The largest gap of the running sums is a little over 10/15: the last one. The figure is
  // half of it, rounded up to cover the gap between the decimals as written too.
  const float worst = room["coverage"]["worst_distance"];
  const float half_gap = largest_gap(room["positions"]["length"]) / 2;
  EXPECT_GE(worst, half_gap);
  EXPECT_LE(worst, std::nextafter(half_gap, 1.0f) + 2e-7f);
  EXPECT_GT(worst, 10.0f / 15.0f / 2.0f);
}

// Every number reads back as the very single-precision value that was computed.
TEST(JsonOutput, NumbersReadBackExactly) {
  const json room = room_json({"0.3", "9.9995", "0.00015"});
  float position = 0.0f;
  const float interval = room["intervals"]["length"];
  const json& lengths = room["positions"]["length"];
  for (std::size_t k = 1; k + 1 < lengths.size(); ++k) {
    position += interval;
    EXPECT_EQ(lengths[k].get<float>(), position) << k;
  }
  EXPECT_EQ(lengths.back().get<float>(), 9.9995f);
}

}  // namespace
}  // namespace sensor_grid
