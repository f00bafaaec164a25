#include "patterns/pattern.h"

#include <cstddef>
#include <iterator>

#include "patterns/k_cover.h"
#include "patterns/sight_cover.h"

namespace sensor_grid {
namespace {

constexpr PatternInfo table[] = {
    {Pattern::grid, "grid",
     "the classic grid, with a sensor on every wall line and in every corner", nullptr},
    {Pattern::square, "square", "the fewest sensors at the centres of equal rectangular cells",
     [](float r, const Room& room, const PatternOptions& options) {
       if (room.sight()) return sight_layout(Pattern::square, r, room, options);
       if (options.cover > 1) return k_cover_layout(Pattern::square, r, room, options);
       return square_pattern(r, room, options);
     }},
    {Pattern::hex, "hex", "staggered rows (a triangular lattice) fitted to the room",
     [](float r, const Room& room, const PatternOptions& options) {
       if (room.sight()) return sight_layout(Pattern::hex, r, room, options);
       if (options.cover > 1) return k_cover_layout(Pattern::hex, r, room, options);
       return hex_pattern(r, room, options);
     }},
    {Pattern::best, "best", "the fewest sensors the program can find by search, and prove",
     [](float r, const Room& room, const PatternOptions& options) {
       if (room.sight()) return sight_layout(Pattern::best, r, room, options);
       if (options.cover > 1) return k_cover_layout(Pattern::best, r, room, options);
       return best_pattern(r, room, options);
     }},
};

// Row k describes the pattern whose value is k, and every pattern has a row.
constexpr bool in_order() {
  for (std::size_t k = 0; k < std::size(table); ++k) {
    if (table[k].pattern != static_cast<Pattern>(k)) return false;
  }
  return std::size(table) == static_cast<std::size_t>(Pattern::best) + 1;
}
static_assert(in_order());

}  // namespace

std::span<const PatternInfo> pattern_table() { return table; }

const PatternInfo& pattern_info(Pattern pattern) {
  return table[static_cast<std::size_t>(pattern)];
}

const PatternInfo* find_pattern(std::string_view name) {
  for (const PatternInfo& info : table) {
    if (info.name == name) {
      return &info;
    }
  }
  return nullptr;
}

}  // namespace sensor_grid
