#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace sensor_grid {

// An argument as typed, in quotes when it would not show as itself: empty, or with white space
// or quotes in it.
std::string quoted(std::string_view argument);

// The error for an option nobody knows, with the one it most likely meant.
std::string unknown_option(std::string_view argument);

// The error for a line that holds `given` of the values RANGE, LENGTH and BREADTH, too few.
std::string missing_values(std::size_t given);

// The error for values left over, each named as typed.
std::string unexpected_values(std::span<const std::string> extra);

}  // namespace sensor_grid
