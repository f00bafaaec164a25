#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/exact_geometry.h"

namespace sensor_grid::exact {

// Mesh sites in a k-d tree, for the sites near a point or a wall however unevenly they are
// spread. Distances are measured in double precision: a query may differ from the exact
// answer by rounding, so its callers keep a margin.
class SiteTree {
 public:
  // Takes the sites, at least one, and reorders them.
  explicit SiteTree(std::vector<IntPoint> sites);

  std::span<const IntPoint> sites() const { return sites_; }

  // A site nearest to (x, y).
  const IntPoint& nearest(double x, double y) const;

  // Appends to `near` the sites within `reach` of (x, y), and returns true; or returns false as
  // soon as it has appended more than `limit`.
  bool near_point(double x, double y, double reach, std::size_t limit,
                  std::vector<IntPoint>& near) const;

 private:
  struct Node {
    double x0 = 0.0;  // the box of the node's sites
    double y0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;
    std::uint32_t first = 0;  // its sites are sites_[first, last)
    std::uint32_t last = 0;
    std::uint32_t low = 0;  // its children, or 0 for a leaf
    std::uint32_t high = 0;
  };

  std::uint32_t build(std::uint32_t first, std::uint32_t last);

  std::vector<IntPoint> sites_;
  std::vector<Node> nodes_;
};

}  // namespace sensor_grid::exact
