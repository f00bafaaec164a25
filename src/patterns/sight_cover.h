#pragma once

#include <span>

#include "core/room.h"
#include "core/sensor.h"
#include "patterns/pattern.h"
#include "patterns/patterns.h"

namespace sensor_grid {

// A layout of `pattern` for a room where walls block sight (room.sight()), proven in sight:
// the pattern laid out as if nothing blocked (for options.cover sensors at every point), then,
// while some point is seen by fewer than options.cover sensors within `r`, sensors added in
// rounds: at the worst point the proof finds and at one point of each stretch of floor still
// short, a range apart, or as near them as a sensor may stand. Then, one by one, the added
// sensors the cover no longer needs come out again, and for best the others near them too. Not
// covered when the additions run past their bound.
PointLayout sight_layout(Pattern pattern, float r, const Room& room, const PatternOptions& options);

// The sensors to add to `given` so that every point of the floor is seen by options.cover of
// them within `r`: none when the given ones already are; else one at a time at the worst point,
// then less, one by one, the added ones the cover does not need. The coverage is proven over
// the given and the added together.
PointLayout sight_completion(float r, const Room& room, std::span<const Sensor> given,
                             const PatternOptions& options);

}  // namespace sensor_grid
