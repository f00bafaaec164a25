#include <gtest/gtest.h>

#include <vector>

#include "core/geometry.h"
#include "core/numbers.h"
#include "proof/covering_radius.h"

namespace sensor_grid {
namespace {

struct LongRoomCase {
  const char* name;
  double length;
  double breadth;
  double spacing;  // along the rows, staggered by half from row to row
  int rows;
  double wobble;  // a site is moved along its row by up to six times this
  bool written;   // sites at the decimals written for their floats, off every mesh
  double distance;
  double x;
  double y;
};

// Staggered rows of single-precision sites along the longer side of the room.
std::vector<Point> staggered_rows(const LongRoomCase& c) {
  const bool along = c.length >= c.breadth;
  const double length = along ? c.length : c.breadth;
  const double breadth = along ? c.breadth : c.length;
  std::vector<Point> sites;
  int k = 0;
  for (int row = 0; row < c.rows; ++row) {
    const double y = breadth * (row + 0.5) / c.rows;
    for (double x = row % 2 == 1 ? 0 : c.spacing / 2; x <= length; x += c.spacing, ++k) {
      const auto fx = static_cast<float>(x + c.wobble * ((k * 7919) % 13 - 6));
      const auto fy = static_cast<float>(y);
      Point site = along ? Point{fx, fy} : Point{fy, fx};
      if (c.written) {
        site = {as_written(static_cast<float>(site.x)), as_written(static_cast<float>(site.y))};
      }
      sites.push_back(site);
    }
  }
  return sites;
}

// A few hundred sites in rooms many covering radii long, where the mesh over the whole room
// may show in single precision and the room is measured in pieces, only those that may hold
// the worst point: the figures, bit for bit, are those with every piece measured.
TEST(CoveringRadius, LongRoomsInPiecesGiveTheSameFigures) {
  const LongRoomCase cases[] = {
      // Two rows, the worst point at a far corner.
      {"two rows", 445, 4, 3.46, 2, 0, false, 0x1.2c087ea05be15p+1, 0x1.bdp+8, 0x1p+2},
      {"two rows written", 445, 4, 3.46, 2, 0, true, 0x1.2c08a3bcbcd5p+1, 0x1.bdp+8, 0x1p+2},
      // Sites moved along their rows by up to 6e-4.
      {"moved", 741, 6, 4.2, 2, 1e-4, false, 0x1.0b63dab839f7dp+2, 0x1.728p+9, 0x0p+0},
      {"moved written", 741, 6, 4.2, 2, 1e-4, true, 0x1.0b63a3a7402b5p+2, 0x1.728p+9, 0x0p+0},
      // One row: the written decimals move the worst point off the corner.
      {"one row", 2682, 5, 12.1, 1, 0, false, 0x1.a2f5630414ca2p+2, 0x1.104p+10, 0x0p+0},
      {"one row written", 2682, 5, 12.1, 1, 0, true, 0x1.a2f4a5c9854a5p+2, 0x1.40a6666666276p+9,
       0x0p+0},
      // Rows across the length, the worst point inside the room.
      {"upright", 20, 352, 3.3, 7, 3e-5, false, 0x1.25130b9c3df14p+1, 0x1.0594ed439aaeap+4,
       0x1.6p+8},
      {"upright written", 20, 352, 3.3, 7, 3e-5, true, 0x1.2513035105fa4p+1, 0x1.0594edec64143p+4,
       0x1.6p+8},
      // A room with no breadth.
      {"flat", 90.5, 0, 3.9, 1, 0, false, 0x1.6p+1, 0x1.6ap+6, 0x0p+0},
      {"flat written", 90.5, 0, 3.9, 1, 0, true, 0x1.60000019999ccp+1, 0x1.6ap+6, 0x0p+0},
  };
  for (const LongRoomCase& c : cases) {
    SCOPED_TRACE(c.name);
    const CoveringRadius found = covering_radius(Box{0, 0, c.length, c.breadth}, staggered_rows(c));
    EXPECT_EQ(found.distance, c.distance);
    EXPECT_EQ(found.where.x, c.x);
    EXPECT_EQ(found.where.y, c.y);
  }
}

}  // namespace
}  // namespace sensor_grid
