#include "dialogue.h"

#include <gtest/gtest.h>

#include <string>

#include "support/session.h"

namespace sensor_grid {
namespace {

using namespace sensor_grid::testing;

TEST(Dialogue, WholeSessionWithGridReport) {
  EXPECT_EQ(run_session("5 4 3\n2\n"), R"(Sensor Positioning for Rectangle Rooms
____________________________________________________________________
Input range of sensor (radius): Input length of room: Input breath of room: ____________________________________________________________________
Total number of sensors required: 6
3 number of sensors required for length at intervals of 2m
at 0m, 2m and 4m
2 number of sensors required for breadth at intervals of 3m
at 0m and 3m
____________________________________________________________________
Coordinates of sensors:
(0 , 0)
(0 , 3)
(2 , 0)
(2 , 3)
(4 , 0)
(4 , 3)
____________________________________________________________________
To run programme again, input 1: 
<pause>)");
}

struct SessionCase {
  const char* name;
  const char* input;
  std::string output;
};

TEST(Dialogue, Sessions) {
  const std::string edges_pass = banner + prompts + four_sensors + run_again;
  const SessionCase cases[] = {
      {"four sensors, then any answer but 1 ends", "20 10 6\n2\n", edges_pass + the_end},
      {"0 ends too", "20 10 6\n0\n", edges_pass + the_end},
      {"one value a line", "20\n10\n6\n7\n", edges_pass + the_end},
      {"answer 1 runs again after two separators and an empty line", "20 10 6\n1\n20 10 6\n2\n",
       edges_pass + next_pass + edges_pass + the_end},
      {"01 is 1", "20 10 6\n01\n20 10 6\n2\n", edges_pass + next_pass + edges_pass + the_end},
      {"1.5e2 is 1, and .5e2 is the next range", "20 10 6\n1.5e2 10 6\n2\n",
       edges_pass + next_pass + edges_pass + the_end},
      {"a word is not 1", "20 10 6\nyes\n", edges_pass + the_end},
      {"a negative range is refused after the input separator", "-1 10 6\n20 10 6\n2\n",
       banner + prompts + "<clear>Values should not be negative.\n\n" + edges_pass + the_end},
      {"one negative side is enough", "20 10 -0.5\n20 10 6\n2\n",
       banner + prompts + "<clear>Values should not be negative.\n\n" + edges_pass + the_end},
      {"sides of 0 are accepted", "1 0 0\n2\n", edges_pass + the_end},
      {"the longer side is put first", "20 3 4\n2\n",
       banner + prompts +
           "!!!Take note that length is the longer side!!!\n"
           "Length has been set to 4 and breadth has been set to 3\n" +
           separator + "\n" + four_sensors + run_again + the_end},
      {"6 significant digits before any grid report", "20 3.14159 12.3456\n2\n",
       banner + prompts +
           "!!!Take note that length is the longer side!!!\n"
           "Length has been set to 12.3456 and breadth has been set to 3.14159\n" +
           separator + "\n" + four_sensors + run_again + the_end},
  };
  for (const SessionCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(run_session(c.input), c.output);
  }
}

// The first grid report sets 4 significant digits for the rest of the process, the
// orientation notice of later passes included.
TEST(Dialogue, PrecisionCarriesOverToLaterPasses) {
  const std::string output = run_session("5 4 3\n1\n20 3.14159 12.3456\n2\n");
  const std::string second_pass =
      banner + prompts +
      "!!!Take note that length is the longer side!!!\n"
      "Length has been set to 12.35 and breadth has been set to 3.142\n" +
      separator + "\n" + four_sensors + run_again + the_end;
  EXPECT_TRUE(output.ends_with(next_pass + second_pass)) << output;
}

// Values typed ahead answer the next prompts, and every prompt is still written.
TEST(Dialogue, TypedAheadValuesGiveTheSameScreen) {
  EXPECT_EQ(run_session("3 10 6 1 5 4 3 2"), run_session("3\n10\n6\n1\n5\n4\n3\n2\n"));
}

}  // namespace
}  // namespace sensor_grid
