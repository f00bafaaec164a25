#pragma once

#include <string_view>
#include <vector>

namespace sensor_grid {

// The names the command line offers, in the order of their tables.
std::vector<std::string_view> pattern_names();
std::vector<std::string_view> rule_names();
std::vector<std::string_view> format_names();
// The units a DXF drawing may be in, for --units.
std::vector<std::string_view> unit_choice_names();

// The formats that can compare patterns.
std::vector<std::string_view> comparison_format_names();

// The patterns that apply to a room of any shape: every one but the grid, whose row has no
// lay_out.
std::vector<std::string_view> point_pattern_names();

}  // namespace sensor_grid
