#pragma once

#include <boost/polygon/voronoi_builder.hpp>
#include <cstdint>
#include <span>
#include <utility>

#include "core/exact_geometry.h"

namespace sensor_grid::exact {

// Boost.Polygon's sweep, voronoi_builder, driven with an output of our own in place of a
// voronoi_diagram, which would keep every cell, vertex and edge, some 380 bytes a site, and
// take 15 to 25% longer at 10^4 to 10^5 sites and twice as long at 10^6: the proof needs each
// vertex once, with its three sites, and nothing else. This relies on the output protocol of
// voronoi_builder::construct, as of Boost 1.74, and this is the only place that names it: it
// calls no members but these; it keeps the edges returned as opaque pointers, handing them
// back at vertices but never following them; and a site's initial_index() is its place in
// the order inserted.
template <typename Visit>
class VoronoiEvents {
 public:
  explicit VoronoiEvents(Visit& visit) : visit_(&visit) {}

  void _reserve(std::size_t) {}

  template <typename Site>
  void _process_single_site(const Site&) {}

  // A new edge between two sites: here the pointer holds the sites' indices.
  template <typename Site>
  std::pair<void*, void*> _insert_new_edge(const Site& first, const Site& second) {
    void* edge = to_edge(index(first), index(second));
    return {edge, edge};
  }

  // The sweep meets a vertex: the arcs of sites a, b and c, separated by the edges (a, b) and
  // (b, c), close in b; a new edge (a, c) starts there.
  template <typename Site, typename Circle>
  std::pair<void*, void*> _insert_new_edge(const Site& first, const Site& third, const Circle&,
                                           void* first_second, void*) {
    const std::uint32_t a = index(first);
    const std::uint32_t c = index(third);
    const auto [p, q] = from_edge(first_second);
    (*visit_)(a, p == a ? q : p, c);
    void* edge = to_edge(a, c);
    return {edge, edge};
  }

  void _build() {}

 private:
  static_assert(sizeof(std::uintptr_t) >= 8, "an edge holds two 32-bit site indices");

  template <typename Site>
  static std::uint32_t index(const Site& site) {
    return static_cast<std::uint32_t>(site.initial_index());
  }

  // Never null: the two sites differ.
  static void* to_edge(std::uint32_t a, std::uint32_t b) {
    return reinterpret_cast<void*>(std::uintptr_t{a} << 32 | b);
  }
  static std::pair<std::uint32_t, std::uint32_t> from_edge(void* edge) {
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(edge));
    return {static_cast<std::uint32_t>(bits >> 32), static_cast<std::uint32_t>(bits)};
  }

  Visit* visit_;
};

// Calls visit(a, b, c) at each vertex of the Voronoi diagram of `sites`, distinct, as the sweep
// reaches it, with the indices in `sites` of the three sites whose cells meet there. The
// topology comes from Boost.Polygon's exact predicates.
template <typename Visit>
void for_each_voronoi_vertex(std::span<const IntPoint> sites, Visit& visit) {
  boost::polygon::voronoi_builder<std::int32_t> builder;
  for (const IntPoint& site : sites) builder.insert_point(site.x, site.y);
  VoronoiEvents<Visit> events(visit);
  builder.construct(&events);
}

}  // namespace sensor_grid::exact
