// Reading a room's values from their text, as the command line and the files of rooms read them.
#include "app/values.h"

#include <gtest/gtest.h>

#include <string>

namespace sensor_grid {
namespace {

TEST(Values, RefuseWhatIsNoNumberOrTooLarge) {
  const struct {
    const char* name;
    std::string text;
    Refusal value;
    Refusal nonnegative;
  } cases[] = {
      // A plain number passes both.
      {"number", "7.5", Refusal::none, Refusal::none},
      // Only the reading of a side or a range that may not be negative refuses the sign.
      {"negative", "-1", Refusal::none, Refusal::negative},
      // Minus zero is no less than zero.
      {"minus zero", "-0", Refusal::none, Refusal::none},
      // Too large comes before negative: the number was never read.
      {"too large and negative", "-1e39", Refusal::too_large, Refusal::too_large},
      {"too large", "1e39", Refusal::too_large, Refusal::too_large},
      {"a word", "ten", Refusal::not_a_number, Refusal::not_a_number},
      {"empty", "", Refusal::not_a_number, Refusal::not_a_number},
      // Anything after the number but white space makes it no number.
      {"trailing letters", "3m", Refusal::not_a_number, Refusal::not_a_number},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    float number = 0.0f;
    EXPECT_EQ(read_value(c.text, number), c.value);
    EXPECT_EQ(read_nonnegative(c.text, number), c.nonnegative);
  }
}

}  // namespace
}  // namespace sensor_grid
