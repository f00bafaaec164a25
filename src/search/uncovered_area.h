#pragma once

#include <span>

#include "search/clipped_cells.h"

namespace sensor_grid {

// The area of the floor (the box, or the floor the cells were clipped to) that lies farther
// than `rho` from every site, from the sites' clipped cells; writes into `gradient` (one entry a
// site) how the area changes as each site moves.
double uncovered_area(const ClippedCells& cells, std::span<const Point> sites, double rho,
                      std::span<Point> gradient);

// The same, cell by cell: writes into `areas` (one entry a cell) the area of each cell that
// lies farther than `rho` from its site, `sites` holding the cells' sites in order.
void uncovered_areas(const ClippedCells& cells, std::span<const Point> sites, double rho,
                     std::span<double> areas);

}  // namespace sensor_grid
