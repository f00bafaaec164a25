#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sensor_grid {

// The units of a drawing that rooms were read from, which the building's drawing is written
// back in.
struct DrawingUnits {
  // Metres in one unit of the drawing.
  double metres_per_unit = 1.0;
  // The drawing's $INSUNITS code; 0 when it gave none and metres were taken.
  int insunits = 0;
};

// The units of a $INSUNITS code that a plan is drawn in: inches (1), feet (2), millimetres (4),
// centimetres (5), metres (6), yards (10) or decimetres (14); metres for 0, a drawing without
// units. Empty for any other code.
std::optional<DrawingUnits> drawing_units(int insunits);

// The short name of the unit of a $INSUNITS code that drawing_units knows ("mm", "ft"), "m"
// for 0; empty for any other code.
std::string_view unit_name(int insunits);

// The units that --units names: "mm", "cm", "dm", "m", "in", "ft" or "yd"; empty for any other.
std::optional<DrawingUnits> units_named(std::string_view name);

// The names units_named takes, in the order a message lists them.
std::vector<std::string_view> unit_names();

// Metres in `length` units: exactly rounded for units a power of ten of a metre (the length
// divided by the units in a metre), else the product.
double to_metres(double length, const DrawingUnits& units);

// The number that the decimal `metres` (as parse_decimal reads it) stands for, in `units`, as
// decimal text: exactly, the point shifted, for units that are a power of ten of a metre; else
// the nearest double of the exact quotient, written shortest. For a code that drawing_units
// does not know, the quotient by metres_per_unit in double precision. Empty when `metres` is
// not a decimal.
std::string in_units(std::string_view metres, const DrawingUnits& units);

}  // namespace sensor_grid
