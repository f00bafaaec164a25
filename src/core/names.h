#pragma once

#include <cstddef>
#include <limits>
#include <span>
#include <string>
#include <string_view>

namespace sensor_grid {

// The fewest single-character edits (insert, delete, replace) that turn `a` into `b`; any
// number over `most` once it is known to be over it, which a long word soon is.
std::size_t edit_distance(std::string_view a, std::string_view b,
                          std::size_t most = std::numeric_limits<std::size_t>::max());

// The name of `names` nearest to `word`, if one is within `most` edits; else empty.
std::string_view nearest_name(std::string_view word, std::span<const std::string_view> names,
                              std::size_t most = 2);

// The names in a list for a sentence: "a, b or c" with `last_word` "or"; "a" alone.
std::string either(std::span<const std::string_view> names, std::string_view last_word);

}  // namespace sensor_grid
