#include "app/argument_messages.h"

#include <algorithm>
#include <cctype>

#include "app/option_table.h"
#include "core/names.h"

namespace sensor_grid {
namespace {

// The known option that a mistyped one most likely meant, or null: for a single letter, the
// option of that letter in either case, short or long ("-V" for --version); else the nearest
// long name within two edits.
const OptionInfo* meant(std::string_view name) {
  if (name.size() == 2 && name[0] == '-' && std::isalpha(static_cast<unsigned char>(name[1]))) {
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(name[1])));
    for (const OptionInfo& known : option_table()) {
      if (known.short_name == letter) return &known;
    }
    for (const OptionInfo& known : option_table()) {
      if (known.name[2] == letter) return &known;
    }
    return nullptr;
  }
  const OptionInfo* nearest = nullptr;
  std::size_t nearest_distance = 3;
  for (const OptionInfo& known : option_table()) {
    const std::size_t distance = edit_distance(name, known.name, nearest_distance - 1);
    if (distance < nearest_distance) {
      nearest = &known;
      nearest_distance = distance;
    }
  }
  return nearest;
}

}  // namespace

std::string quoted(std::string_view argument) {
  const bool plain =
      !argument.empty() && std::none_of(argument.begin(), argument.end(), [](char c) {
        return std::isspace(static_cast<unsigned char>(c)) != 0 || c == '"';
      });
  if (plain) return std::string(argument);
  std::string text = "\"";
  for (const char c : argument) {
    if (c == '"' || c == '\\') text += '\\';
    text += c;
  }
  return text + "\"";
}

std::string unknown_option(std::string_view argument) {
  std::string error = "unknown option " + quoted(argument);
  const std::string_view name = argument.substr(0, argument.find('='));
  const OptionInfo* known = meant(name);
  if (known == nullptr) return error;
  const bool short_form = name.size() == 2 && known->short_name != 0;
  return error + "; did you mean " +
         (short_form ? std::string{'-', known->short_name} : std::string(known->name)) + "?";
}

std::string missing_values(std::size_t given) {
  switch (given) {
    case 0:
      return "RANGE, LENGTH and BREADTH are required";
    case 1:
      return "LENGTH and BREADTH are required";
    default:
      return "BREADTH is required";
  }
}

std::string unexpected_values(std::span<const std::string> extra) {
  std::string error = extra.size() == 1 ? "the following argument was not expected:"
                                        : "the following arguments were not expected:";
  for (const std::string& value : extra) {
    error += " " + quoted(value);
  }
  return error;
}

}  // namespace sensor_grid
