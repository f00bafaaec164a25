// The layouts that the search finds, written out in full: the search is seeded and its maths is
// its own, so the same arguments give the same sensors, every run and on every platform, and a
// change to how it restarts or steps down shows here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/command.h"

namespace sensor_grid {
namespace {

using namespace sensor_grid::testing;

const std::string l_room = "POLYGON((0 0,12 0,12 8,6 8,6 14,0 14,0 0))";

TEST(PinnedLayout, TheSearchGivesTheSameSensorsEveryRun) {
  struct Case {
    std::vector<std::string> args;
    std::string input;
    std::string csv;
  };
  const Case cases[] = {
      // best over an L-shaped room: the search from the lattices, stepping down one at a time.
      {{"2", "--room", l_room, "--pattern", "best", "--format", "csv"},
       "",
       "x,y\n"
       "1.504136,1.1643142\n"
       "4.7331147,1.1949983\n"
       "7.88799,1.2619786\n"
       "10.722955,1.5338649\n"
       "0.12000588,4.189838\n"
       "3.2042866,4.357408\n"
       "6.603353,4.1147695\n"
       "10.220913,3.9860406\n"
       "1.0898935,7.477255\n"
       "4.419867,7.2009163\n"
       "7.8641853,6.8149486\n"
       "10.773446,6.47861\n"
       "1.7601527,10.092873\n"
       "5.0248084,10.017471\n"
       "1.3424315,12.524763\n"
       "4.3826942,12.939777\n"},
      // Two given sensors completed: the completion's own restarts around the fixed ones.
      {{"2", "--room", l_room, "--sensors", "-", "--pattern", "best", "--format", "csv"},
       "x,y\n1,1\n5,5\n",
       "x,y,added\n"
       "1,1,false\n"
       "5,5,false\n"
       "4.1407366,1.4196494,true\n"
       "7.251506,1.0502872,true\n"
       "10.504347,1.2581506,true\n"
       "1.8180414,3.5655255,true\n"
       "7.2270665,3.6613278,true\n"
       "10.299897,3.6385415,true\n"
       "1.0439104,6.0931635,true\n"
       "4.3067183,6.6561737,true\n"
       "8.133753,6.825145,true\n"
       "10.884287,6.3513308,true\n"
       "0.2068337,9.692722,true\n"
       "2.8195982,9.444893,true\n"
       "5.8799005,9.290299,true\n"
       "1.500857,12.8370905,true\n"
       "4.531481,12.644369,true\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[3]);
    const CommandResult result = run_command(c.args, c.input);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, c.csv);
  }
}

}  // namespace
}  // namespace sensor_grid
