#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace sensor_grid {

// The command line's options; `version` stays last, for it sizes the arrays indexed by option.
enum class Option {
  room,
  rooms,
  jobs,
  sensors,
  pattern,
  format,
  clearance,
  cover,
  walls,
  sight,
  rule,
  ceiling,
  listed_spacing,
  layer,
  names_layer,
  walls_layer,
  units,
  compare,
  rules,
  help,
  version
};

inline constexpr std::size_t option_count = static_cast<std::size_t>(Option::version) + 1;

// Where an option shows in the usage line.
enum class Usage {
  hidden,      // only informs, as --help does
  optional,    // [--name VALUE]
  alternative  // in place of LENGTH BREADTH
};

// One option, as parsing, the usage line and --help know it.
struct OptionInfo {
  Option option;
  std::string_view name;   // "--name"
  char short_name;         // 'x' for "-x", or 0
  std::string_view value;  // the value's name, empty for a flag
  std::string_view help;   // what it does, for --help
  // The words its value may be, the default first; null for any value, or for a flag.
  std::vector<std::string_view> (*choices)();
  // What its value is, when it has no choices: for the error of a missing value.
  std::string_view value_help;
  Usage usage;
  // Which choice is the default, when it is not simply the first.
  std::string_view default_note = {};
};

// Every option, in the order --help lists them.
std::span<const OptionInfo> option_table();

// The option named `name`, long ("--name") or short ("-x"), or null.
const OptionInfo* find_option(std::string_view name);

// The command line for the rooms of a floor, as the help and a usage error show it.
inline constexpr std::string_view floor_form = "sensor-grid [OPTIONS] [RANGE] --rooms FILE";

}  // namespace sensor_grid
