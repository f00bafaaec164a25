#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "plan/plan.h"
#include "proof/coverage.h"

namespace sensor_grid {

// The cells of the tables that set layouts side by side, with --compare and with --sensors.

// Seconds with `decimals` digits after the point; "0" if they cannot be written.
std::string seconds_text(double seconds, int decimals);

// `text` padded with spaces to `width`, on the left when `right` is set.
std::string padded(std::string text, std::size_t width, bool right);

// The worst distance as format_shortest_up writes it.
std::string worst_text(const Coverage& coverage);

// A refusal in the machine-readable formats, such as "too_many_sensors"; empty for none.
std::string_view refusal_key(Refusal refusal);

}  // namespace sensor_grid
