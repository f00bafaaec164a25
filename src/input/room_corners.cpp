/*
 * Turns Boost.Geometry's corners back into the points as given, and writes a point of the room's
 * frame placed against the room's origin.
 */
#include "input/room_corners.h"

#include "core/room_frame.h"

namespace sensor_grid::shape {

Ring CornerRings::points_of(const CornerRing& ring, const std::vector<Ring>& given) {
  Ring points;
  points.reserve(ring.size());
  for (const Corner& corner : ring) points.push_back(given[corner.ring][corner.number - 1]);
  return points;
}

std::string CornerRings::shown_point(double x, double y) const {
  // Room for two placed coordinates and the four characters "(", ",", " " and ")".
  char text[2 * max_placed_chars + 4];
  char* end = text;
  *end++ = '(';
  end = format_placed(end, static_cast<float>(x), origin.x);
  *end++ = ',';
  *end++ = ' ';
  end = format_placed(end, static_cast<float>(y), origin.y);
  *end++ = ')';
  return {text, end};
}

}  // namespace sensor_grid::shape
