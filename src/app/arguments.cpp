#include "app/arguments.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

#include "app/argument_messages.h"
#include "app/choice_names.h"
#include "app/option_table.h"
#include "core/names.h"
#include "output/check_writers.h"

namespace sensor_grid {
namespace {

// The value each option was given, by the option's place in the enumeration.
using GivenValues = std::array<std::optional<std::string>, option_count>;

// A word after a single dash that reads as a value rather than an option: a number or one of
// the words for infinity and not-a-number.
bool looks_like_value(std::string_view argument) {
  if (argument.size() < 2) {
    return true;
  }
  const char c = argument[1];
  if (std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '.') {
    return true;
  }
  std::string word(argument.substr(1));
  std::transform(word.begin(), word.end(), word.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  return word == "inf" || word == "infinity" || word == "nan";
}

// An argument that is a value rather than an option: one that does not start with a dash, and
// one with a single dash that names no option and reads as a value.
bool is_value(const std::string& argument) {
  return argument.empty() || argument[0] != '-' ||
         (!argument.starts_with("--") && find_option(argument) == nullptr &&
          looks_like_value(argument));
}

// Takes the value of --jobs: a number of rooms from 1 to 1024.
void take_jobs(Arguments& result, const std::string& value) {
  const bool digits =
      !value.empty() && value.size() <= 4 && std::all_of(value.begin(), value.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
      });
  result.jobs = digits ? static_cast<unsigned>(std::stoul(value)) : 0;
  if (result.jobs == 0 || result.jobs > 1024) {
    result.error = "--jobs takes a number of rooms from 1 to 1024, not " + quoted(value);
  }
}

// The most sensors --cover may ask for at every point.
constexpr int most_cover = 16;

// Takes the value of --cover: a whole number of sensors from 1 to most_cover.
void take_cover(Arguments& result, const std::string& value) {
  const bool digits =
      !value.empty() && value.size() <= 2 && std::all_of(value.begin(), value.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
      });
  result.cover = digits ? std::stoi(value) : 0;
  if (result.cover < 1 || result.cover > most_cover) {
    result.error = "--cover takes a whole number of sensors from 1 to " +
                   std::to_string(most_cover) + ", not " + quoted(value);
  }
}

// Takes the value of an option that has one; `first` holds the value it was given before, if
// it was.
void take_value(Arguments& result, const OptionInfo& known, const std::string& value,
                std::optional<std::string>& first) {
  if (first) {
    result.error =
        std::string(known.name) + " given twice: " + quoted(*first) + ", then " + quoted(value);
    return;
  }
  first = value;
  switch (known.option) {
    case Option::room:
      result.room = value;
      return;
    case Option::rooms:
      result.rooms = value;
      return;
    case Option::jobs:
      take_jobs(result, value);
      return;
    case Option::clearance:
      result.clearance = value;
      return;
    case Option::cover:
      take_cover(result, value);
      return;
    case Option::walls:
      result.walls = value;
      result.sight = true;
      return;
    case Option::rule:
      result.rule = value;
      return;
    case Option::ceiling:
      result.ceiling = value;
      return;
    case Option::listed_spacing:
      result.listed_spacing = value;
      return;
    case Option::layer:
      result.layer = value;
      return;
    case Option::names_layer:
      result.names_layer = value;
      return;
    case Option::walls_layer:
      result.walls_layer = value;
      return;
    case Option::units:
      result.units = value;
      if (std::ranges::count(unit_choice_names(), std::string_view(value)) == 0) {
        result.error =
            "unknown unit " + quoted(value) + ": choose " + either(unit_choice_names(), "or");
      }
      return;
    case Option::sensors:
      result.sensors = value;
      return;
    case Option::format:
      result.format = find_format(value);
      if (result.format == nullptr) {
        result.error =
            "unknown format " + quoted(value) + ": choose " + either(format_names(), "or");
      }
      return;
    case Option::pattern:
      if (const PatternInfo* pattern = find_pattern(value)) {
        result.pattern = pattern->pattern;
      } else {
        result.error =
            "unknown pattern " + quoted(value) + ": choose " + either(pattern_names(), "or");
      }
      return;
    case Option::compare:
    case Option::sight:
    case Option::rules:
    case Option::help:
    case Option::version:
      return;
  }
}

// Notes --help, --version and --rules, which come first whatever else the line holds before
// "--", but for the value of an option that takes one ("--format -h" asks for a format); and
// --rooms, for the usage line of an error found before it.
void note_informing_options(std::span<const std::string> args, Arguments& result) {
  for (std::size_t k = 0; k < args.size(); ++k) {
    if (args[k] == "--") {
      break;
    }
    result.floor = result.floor || args[k] == "--rooms" || args[k].starts_with("--rooms=");
    const OptionInfo* known = find_option(args[k]);
    if (known == nullptr) continue;
    result.help = result.help || known->option == Option::help;
    result.version = result.version || known->option == Option::version;
    result.rules = result.rules || known->option == Option::rules;
    if (!known->value.empty()) ++k;
  }
}

// Reads the option at args[k], and its value if it takes one, into `result` and `given`.
// Returns the place of the last argument it used.
std::size_t read_option(std::span<const std::string> args, std::size_t k, Arguments& result,
                        GivenValues& given) {
  const std::string& argument = args[k];
  const std::size_t equals = argument.starts_with("--") ? argument.find('=') : std::string::npos;
  const std::string name = argument.substr(0, equals);
  const OptionInfo* known = find_option(name);
  if (known == nullptr) {
    result.error = unknown_option(argument);
    return k;
  }
  std::optional<std::string>& first = given[static_cast<std::size_t>(known->option)];
  if (known->value.empty()) {
    if (equals != std::string::npos) {
      result.error = name + " takes no value";
    } else if (known->option == Option::sight && first) {
      result.error = "--sight given twice";
    } else {
      result.compare = result.compare || known->option == Option::compare;
      if (known->option == Option::sight) {
        first = argument;
        result.sight = true;
      }
    }
    return k;
  }
  if (equals != std::string::npos) {
    take_value(result, *known, argument.substr(equals + 1), first);
  } else if (k + 1 < args.size()) {
    take_value(result, *known, args[++k], first);
  } else {
    result.error = name + " needs a value: " +
                   (known->choices != nullptr ? either(known->choices(), "or")
                                              : std::string(known->value_help));
  }
  return k;
}

// Reads the options and the values in their order, up to the first error.
void read_arguments(std::span<const std::string> args, Arguments& result, GivenValues& given) {
  bool only_values = false;
  for (std::size_t k = 0; k < args.size() && result.error.empty(); ++k) {
    if (only_values || is_value(args[k])) {
      result.values.push_back(args[k]);
    } else if (args[k] == "--") {
      only_values = true;
    } else {
      k = read_option(args, k, result, given);
    }
  }
}

// A clearance from the walls is kept, typed or set by a rule.
bool keeps_clearance(const Arguments& arguments) { return arguments.clearance || arguments.rule; }

// Why --rule and the options that go with it do not fit together; empty when they do.
std::string rule_conflict(const Arguments& arguments) {
  if (arguments.rule && arguments.clearance) {
    return "--rule sets the clearance: leave out --clearance";
  }
  if (!arguments.rule && !arguments.rooms && (arguments.ceiling || arguments.listed_spacing)) {
    return std::string(arguments.ceiling ? "--ceiling" : "--listed-spacing") + " goes with --rule";
  }
  return {};
}

// Why the rest of the line does not go with --rooms; empty when it does.
std::string floor_conflict(const Arguments& arguments) {
  // One value: the range of the rooms that give none.
  if (arguments.rule && !arguments.values.empty()) {
    return "--rule sets the range: leave out RANGE " + quoted(arguments.values.front());
  }
  if (arguments.values.size() > 1) {
    return "--rooms takes each room's values from its file: " +
           unexpected_values(std::span(arguments.values).subspan(1));
  }
  if (arguments.room) return "--rooms and --room cannot go together";
  if (*arguments.rooms == "-" && arguments.walls && *arguments.walls == "@-") {
    return "--rooms - and --walls @- cannot both read standard input";
  }
  if (arguments.compare) return "--compare is for one room, not for --rooms";
  if (arguments.sensors) return "--sensors is for one room, not for --rooms";
  if (arguments.pattern_given && arguments.pattern == Pattern::grid && keeps_clearance(arguments)) {
    return "the grid keeps no clearance from the walls: choose " +
           either(point_pattern_names(), "or");
  }
  return {};
}

// Why the values do not fit one room: too few, a RANGE beside a rule, or too many; empty when
// they do.
std::string values_error(const Arguments& arguments) {
  const std::vector<std::string>& values = arguments.values;
  // A rule gives the range: the values are the room's alone.
  const std::size_t ruled = arguments.rule ? 1 : 0;
  const std::size_t wanted = (arguments.room ? 1 : 3) - ruled;
  if (values.size() < wanted) {
    return arguments.room ? "RANGE is required" : missing_values(values.size() + ruled);
  }
  if (arguments.rule && values.size() == wanted + 1) {
    return "--rule sets the range: leave out RANGE " + quoted(values.front());
  }
  if (values.size() > wanted) {
    std::string error = unexpected_values(std::span(values).subspan(wanted));
    // WKT has spaces: a room typed without quotes comes apart at them.
    if (arguments.room && arguments.room->find(' ') == std::string::npos &&
        arguments.room->find('(') != std::string::npos) {
      error += "; put the room in quotes: --room 'POLYGON((0 0, ...))'";
    }
    return error;
  }
  return {};
}

// Why the options do not go together for one room; empty when they do.
std::string room_conflict(const Arguments& arguments) {
  const bool grid = arguments.pattern_given && arguments.pattern == Pattern::grid;
  if (arguments.compare && arguments.pattern_given) {
    return "--compare shows every pattern: leave out --pattern";
  }
  if (arguments.compare && arguments.format->compare == nullptr) {
    return "--compare writes " + either(comparison_format_names(), "or");
  }
  if (grid && arguments.room) {
    return "the grid is for rectangular rooms: choose " + either(point_pattern_names(), "or");
  }
  if (grid && keeps_clearance(arguments)) {
    return "the grid keeps no clearance from the walls: choose " +
           either(point_pattern_names(), "or");
  }
  if (arguments.sensors && *arguments.sensors == "-" && arguments.room && *arguments.room == "@-") {
    return "--sensors - and --room @- cannot both read standard input";
  }
  if (arguments.walls && *arguments.walls == "@-" &&
      ((arguments.room && *arguments.room == "@-") ||
       (arguments.sensors && *arguments.sensors == "-"))) {
    return std::string("--walls @- and ") +
           (arguments.room && *arguments.room == "@-" ? "--room @-" : "--sensors -") +
           " cannot both read standard input";
  }
  if (arguments.sensors && arguments.pattern_given && arguments.pattern != Pattern::best) {
    return "--sensors keeps the sensors given: leave out --pattern, or choose best";
  }
  if (arguments.sensors && !arguments.compare && !find_check_writer(arguments.format->name)) {
    return "--sensors writes " + either(check_format_names(), "or");
  }
  return {};
}

// Why the arguments, each read well, cannot be used together; empty when they can.
std::string combination_error(const Arguments& arguments, bool jobs_given) {
  if (std::string error = rule_conflict(arguments); !error.empty()) return error;
  if (arguments.walls_layer && !arguments.walls) {
    return "--walls-layer is for a DXF drawing given to --walls";
  }
  if (arguments.rooms) return floor_conflict(arguments);
  if (jobs_given) return "--jobs is for the rooms of --rooms";
  if (!arguments.room && !drawing_option(arguments).empty()) {
    return std::string(drawing_option(arguments)) +
           " is for a DXF drawing given to --rooms or --room";
  }
  if (std::string error = values_error(arguments); !error.empty()) return error;
  return room_conflict(arguments);
}

}  // namespace

std::string_view drawing_option(const Arguments& arguments) {
  return arguments.layer                       ? "--layer"
         : arguments.names_layer               ? "--names-layer"
         : arguments.units && !arguments.walls ? "--units"
                                               : "";
}

std::string walls_drawing_error(const Arguments& arguments, bool walls_drawing,
                                bool rooms_drawing) {
  if (arguments.walls_layer && !walls_drawing) {
    return "--walls-layer is for a DXF drawing, and the walls are not one";
  }
  if (arguments.units && !walls_drawing && !rooms_drawing) {
    return std::string("--units is for a DXF drawing, and neither the ") +
           (arguments.rooms ? "rooms" : "room") + " nor the walls are one";
  }
  return {};
}

Arguments parse_arguments(std::span<const std::string> args) {
  Arguments result;
  note_informing_options(args, result);
  if (result.help || result.version || result.rules) {
    return result;
  }
  GivenValues given;
  read_arguments(args, result, given);
  if (!result.error.empty()) {
    return result;
  }
  result.pattern_given = given[static_cast<std::size_t>(Option::pattern)].has_value();
  result.error =
      combination_error(result, given[static_cast<std::size_t>(Option::jobs)].has_value());
  // A room of any shape, one that keeps a clearance, one that every point of needs several
  // sensors, or one where sight counts, takes the best pattern unless told.
  if (result.error.empty() && !result.rooms && !result.pattern_given && !result.sensors &&
      (result.room || keeps_clearance(result) || result.cover > 1 || result.sight)) {
    result.pattern = Pattern::best;
  }
  return result;
}

}  // namespace sensor_grid
