// The pruning of a completion drops every added sensor, the last first, that the others make
// redundant, and keeps every one whose floor no other sensor reaches, on floors of any shape.
#include "patterns/completion_prune.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/room.h"
#include "core/sensor.h"
#include "proof/coverage.h"

namespace sensor_grid {
namespace {

struct PruneCase {
  const char* name;
  Room room;
  std::vector<Sensor> given;
  std::vector<Sensor> added;
  std::vector<Sensor> kept;
};

TEST(CompletionPrune, DropsOnlyWhatTheOthersCover) {
  const Room l_shape = Room::polygon({{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, {}});
  const PruneCase cases[] = {
      // The last one stands between two that reach past it; without the first of the others,
      // the middle of the room is 1.12 m from a sensor, and without the second its far corner.
      {"a row",
       Room::rectangle(3, 1),
       {{0.5f, 0.5f}},
       {{1.5f, 0.5f}, {2.5f, 0.5f}, {1.2f, 0.5f}},
       {{1.5f, 0.5f}, {2.5f, 0.5f}}},
      // A sensor by the inside corner is spare; each one at the middle of a square of the arms is
      // the only one that reaches that square's far corners.
      {"an L",
       l_shape,
       {{0.5f, 0.5f}},
       {{2.5f, 0.5f}, {0.5f, 2.5f}, {1.5f, 0.5f}, {0.5f, 1.5f}, {0.9f, 0.9f}},
       {{2.5f, 0.5f}, {0.5f, 2.5f}, {1.5f, 0.5f}, {0.5f, 1.5f}}},
      // A sensor on the inside corner, a wall's end, is spare once every square of the arms has
      // its own; the two beside it are not.
      {"the inside corner",
       l_shape,
       {{0.5f, 2.5f}, {2.5f, 0.5f}, {0.5f, 0.5f}},
       {{1.0f, 1.0f}, {1.5f, 0.5f}, {0.5f, 1.5f}},
       {{1.5f, 0.5f}, {0.5f, 1.5f}}},
      // A sensor a tenth of a metre from the given one is spare: the given one reaches all it
      // did.
      {"beside a given one",
       Room::rectangle(2, 1),
       {{0.5f, 0.5f}},
       {{1.8f, 0.5f}, {0.4f, 0.5f}},
       {{1.8f, 0.5f}}},
      // A repeat of a given sensor is dropped; the last of the row is kept.
      {"a repeat",
       Room::rectangle(6, 1),
       {{0.5f, 0.5f}, {1.5f, 0.5f}, {2.5f, 0.5f}, {3.5f, 0.5f}, {4.5f, 0.5f}},
       {{5.5f, 0.5f}, {2.5f, 0.5f}},
       {{5.5f, 0.5f}}},
  };
  for (const PruneCase& c : cases) {
    SCOPED_TRACE(c.name);
    Completion completion{c.added, {}};
    prune(1.0f, c.room, c.given, completion);
    EXPECT_EQ(completion.added, c.kept);
  }
}

}  // namespace
}  // namespace sensor_grid
