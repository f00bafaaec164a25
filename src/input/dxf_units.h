#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace sensor_grid {

// A length unit a drawing may be in: its DXF $INSUNITS code, the name --units takes, and the
// metres in one unit. For units a power of ten of a metre, `per_metre` is exact and a length in
// metres is the length in units divided by it; else `metres` is the factor.
struct DrawingUnit {
  int code = 6;
  std::string_view name = "m";
  std::string_view long_name = "metres";
  double metres = 1.0;
  double per_metre = 1.0;
};

// The unit of $INSUNITS `code` that a building may be drawn in (inches, feet, yards, millimetres,
// centimetres, decimetres, metres); none for 0 (no unit) and for every other code.
std::optional<DrawingUnit> unit_of_code(int code);

// The unit that --units names: "mm", "cm", "dm", "m", "in", "ft" or "yd"; none for any other.
std::optional<DrawingUnit> unit_named(std::string_view name);

// What $INSUNITS `code` stands for in words ("miles", "light years"), for a refusal; "unknown"
// beyond the codes DXF defines.
std::string_view unit_code_words(int code);

// The units a building may be drawn in, as --units names them: mm, cm, dm, m, in, ft, yd.
std::span<const DrawingUnit> building_units();

// Metres of `length` drawing units: exact division for powers of ten, else the product.
double to_metres(double length, const DrawingUnit& unit);

}  // namespace sensor_grid
