#include "core/names.h"

#include <algorithm>
#include <vector>

namespace sensor_grid {

std::size_t edit_distance(std::string_view a, std::string_view b, std::size_t most) {
  // The lengths alone take this many edits.
  const std::size_t apart = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
  if (apart > most) return apart;
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    std::size_t least = row[0];
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
      least = std::min(least, row[j]);
    }
    // No later row falls below the least of this one.
    if (least > most) return least;
  }
  return row[b.size()];
}

std::string_view nearest_name(std::string_view word, std::span<const std::string_view> names,
                              std::size_t most) {
  std::string_view nearest;
  std::size_t nearest_distance = most + 1;
  for (const std::string_view name : names) {
    const std::size_t distance = edit_distance(word, name, nearest_distance - 1);
    if (distance < nearest_distance) {
      nearest = name;
      nearest_distance = distance;
    }
  }
  return nearest;
}

std::string either(std::span<const std::string_view> names, std::string_view last_word) {
  std::string text;
  for (std::size_t k = 0; k < names.size(); ++k) {
    if (k > 0) {
      text += k + 1 == names.size() ? " " + std::string(last_word) + " " : ", ";
    }
    text += names[k];
  }
  return text;
}

}  // namespace sensor_grid
