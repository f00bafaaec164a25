// The CAD drawing: group codes and values in pairs, the layers declared, and every room's
// walls, sensors, circles and labels on their layers. A real reader (ezdxf) checks the same
// files end to end in tests/e2e/dxf_check.py.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/command.h"
#include "support/dxf_pairs.h"

namespace sensor_grid {
namespace {

using namespace sensor_grid::testing;

TEST(DxfOutput, OneSensorInTheMiddle) {
  const testing::CommandResult result =
      testing::run_command({"5", "8", "6", "--pattern", "square", "--format", "dxf"});
  ASSERT_EQ(result.status, 0);
  const std::vector<Pair> pairs = pairs_of(result.out);
  ASSERT_GE(pairs.size(), 4u);
  EXPECT_EQ(pairs[3].value, "AC1009");
  EXPECT_EQ(pairs[5].value, "6");  // $INSUNITS: metres
  EXPECT_EQ(pairs.back().value, "EOF");
  std::string layers;
  for (std::size_t k = 0; k + 1 < pairs.size(); ++k) {
    if (pairs[k].code == 0 && pairs[k].value == "LAYER") layers += pairs[k + 1].value + " ";
  }
  EXPECT_EQ(layers, "WALLS SENSORS COVERAGE WORST LABELS ");
  // The walls, the sensor and its circle of 5 m, the corner worst served at exactly 5 m, and
  // the room's label above it.
  EXPECT_EQ(entities_of(pairs),
            "POLYLINE WALLS 1 1 0 0 0\n"
            "VERTEX WALLS 0 0\n"
            "VERTEX WALLS 8 0\n"
            "VERTEX WALLS 8 6\n"
            "VERTEX WALLS 0 6\n"
            "SEQEND WALLS\n"
            "POINT SENSORS 4 3\n"
            "CIRCLE COVERAGE 4 3 5\n"
            "POINT WORST 0 0\n"
            "TEXT LABELS 0 0.1 0.12 worst 5 m\n"
            "TEXT LABELS 0 6.2 0.2 1 sensor, range 5 m, covered\n");
}

}  // namespace
}  // namespace sensor_grid
