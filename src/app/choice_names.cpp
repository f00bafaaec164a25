#include "app/choice_names.h"

#include "core/drawing_units.h"
#include "output/formats.h"
#include "patterns/pattern.h"
#include "plan/detector_rule.h"

namespace sensor_grid {

std::vector<std::string_view> pattern_names() {
  std::vector<std::string_view> names;
  for (const PatternInfo& info : pattern_table()) names.push_back(info.name);
  return names;
}

std::vector<std::string_view> rule_names() {
  std::vector<std::string_view> names;
  for (const DetectorRule& rule : detector_rules()) names.push_back(rule.name);
  return names;
}

std::vector<std::string_view> format_names() {
  std::vector<std::string_view> names;
  for (const Format& format : formats()) names.push_back(format.name);
  return names;
}

std::vector<std::string_view> unit_choice_names() { return unit_names(); }

std::vector<std::string_view> comparison_format_names() {
  std::vector<std::string_view> names;
  for (const Format& format : formats()) {
    if (format.compare != nullptr) names.push_back(format.name);
  }
  return names;
}

std::vector<std::string_view> point_pattern_names() {
  std::vector<std::string_view> names;
  for (const PatternInfo& info : pattern_table()) {
    if (info.lay_out != nullptr) names.push_back(info.name);
  }
  return names;
}

}  // namespace sensor_grid
