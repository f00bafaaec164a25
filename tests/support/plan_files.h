#pragma once

#include <string_view>
#include <vector>

namespace sensor_grid::testing {

// A file of tests/data/plans, built into the tests so that they need no path to it.
struct PlanFile {
  std::string_view name;
  std::string_view text;
};

const std::vector<PlanFile>& plan_files();

// The text of the file `name`; fails the test when there is none.
std::string_view plan_file(std::string_view name);

}  // namespace sensor_grid::testing
