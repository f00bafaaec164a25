#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace sensor_grid::testing {

struct Pair {
  int code;
  std::string value;
};

// The group code and value pairs of a DXF text, checking that codes stand right-aligned in
// three characters.
inline std::vector<Pair> pairs_of(const std::string& text) {
  std::vector<Pair> pairs;
  std::istringstream in(text);
  std::string code;
  std::string value;
  while (std::getline(in, code) && std::getline(in, value)) {
    EXPECT_EQ(code.size(), 3u) << code;
    pairs.push_back({std::stoi(code), value});
  }
  return pairs;
}

// A section of a DXF text, one line an entity: its type, layer, and its values in order.
inline std::string section_of(const std::vector<Pair>& pairs, std::string_view section) {
  std::string lines;
  bool inside = false;
  for (std::size_t k = 0; k < pairs.size(); ++k) {
    const Pair& p = pairs[k];
    if (!inside && p.code == 2 && p.value == section) {
      inside = true;
    } else if (inside && p.code == 0) {
      if (p.value == "ENDSEC") break;
      lines += (lines.empty() ? "" : "\n") + p.value;
    } else if (inside) {
      lines += " " + p.value;
    }
  }
  return lines + "\n";
}

// The entities section, as section_of writes it.
inline std::string entities_of(const std::vector<Pair>& pairs) {
  return section_of(pairs, "ENTITIES");
}

}  // namespace sensor_grid::testing
