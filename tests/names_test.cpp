// The distance between a mistyped word and the names it may have meant.
#include "core/names.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

namespace sensor_grid {
namespace {

TEST(Names, EditDistanceUpToABound) {
  constexpr std::size_t any = std::numeric_limits<std::size_t>::max();
  const struct {
    const char* name;
    std::string_view a, b;
    std::size_t most;
    std::size_t distance;  // over `most` stands for any number over it
  } cases[] = {
      {"same", "--room", "--room", 2, 0},
      {"one replaced", "--roon", "--room", 2, 1},
      {"one inserted, one deleted", "--rom", "--roomx", 2, 2},
      {"exactly the bound", "--rm", "--room", 2, 2},
      {"over the bound", "--r", "--room", 2, 3},
      {"the lengths alone", std::string_view("--a-very-long-mistyped-option"), "--room", 2, 3},
      {"unbounded", "kitten", "sitting", any, 3},
      {"empty", "", "abc", any, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t found = edit_distance(c.a, c.b, c.most);
    if (c.distance > c.most) {
      EXPECT_GT(found, c.most);
    } else {
      EXPECT_EQ(found, c.distance);
    }
    // The same both ways round.
    EXPECT_EQ(edit_distance(c.b, c.a, c.most) > c.most, found > c.most);
  }
  const std::array<std::string_view, 3> names{"--room", "--rooms", "--rule"};
  EXPECT_EQ(nearest_name("--roms", names, 2), "--rooms");
  EXPECT_EQ(nearest_name("--rooom", names, 2), "--room");  // as near both: the first
  EXPECT_EQ(nearest_name("--rulesx", names, 2), "--rule");
  EXPECT_EQ(nearest_name("--xyzzy", names, 2), "");
}

}  // namespace
}  // namespace sensor_grid
