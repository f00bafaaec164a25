/*
 * Lists the units a building may be drawn in: each with its $INSUNITS code, short name, words,
 * metres per unit and, for metric units, how many make a metre. The functions look units up by
 * code or by short name. to_metres converts a length with whichever factor the unit carries, and
 * unit_code_words names any $INSUNITS code, building unit or not.
 */
#include "input/dxf_units.h"

#include <array>

namespace sensor_grid {
namespace {

// Only metric units carry a count per metre. to_metres divides by that exact count, so 1234 mm
// gives exactly the double nearest 1.234, which multiplying by the inexact 0.001 need not. Units
// with 0 there are multiplied by their metres.
constexpr std::array<DrawingUnit, 7> units = {{
    {4, "mm", "millimetres", 0.001, 1000.0},
    {5, "cm", "centimetres", 0.01, 100.0},
    {14, "dm", "decimetres", 0.1, 10.0},
    {6, "m", "metres", 1.0, 1.0},
    {1, "in", "inches", 0.0254, 0.0},
    {2, "ft", "feet", 0.3048, 0.0},
    {10, "yd", "yards", 0.9144, 0.0},
}};

// $INSUNITS' codes from 0, as AutoCAD names them.
constexpr std::array<std::string_view, 25> code_words = {"no unit",
                                                         "inches",
                                                         "feet",
                                                         "miles",
                                                         "millimetres",
                                                         "centimetres",
                                                         "metres",
                                                         "kilometres",
                                                         "microinches",
                                                         "mils",
                                                         "yards",
                                                         "angstroms",
                                                         "nanometres",
                                                         "microns",
                                                         "decimetres",
                                                         "decametres",
                                                         "hectometres",
                                                         "gigametres",
                                                         "astronomical units",
                                                         "light years",
                                                         "parsecs",
                                                         "US survey feet",
                                                         "US survey inches",
                                                         "US survey yards",
                                                         "US survey miles"};

}  // namespace

// Codes missing from the table give none, among them 0 (no unit) and any code not listed.
std::optional<DrawingUnit> unit_of_code(int code) {
  for (const DrawingUnit& unit : units) {
    if (unit.code == code) return unit;
  }
  return std::nullopt;
}

// Compares the short name exactly, case included: "mm" matches, "MM" does not.
std::optional<DrawingUnit> unit_named(std::string_view name) {
  for (const DrawingUnit& unit : units) {
    if (unit.name == name) return unit;
  }
  return std::nullopt;
}

// Out-of-range codes, negative or from 25 up, read "unknown".
std::string_view unit_code_words(int code) {
  if (code < 0 || static_cast<std::size_t>(code) >= code_words.size()) return "unknown";
  return code_words[static_cast<std::size_t>(code)];
}

// Every entry, in table order: metric units smallest first, then imperial.
std::span<const DrawingUnit> building_units() { return units; }

// A positive count per metre selects division; otherwise the length is multiplied by metres per
// unit, as with 10 ft → 3.048.
double to_metres(double length, const DrawingUnit& unit) {
  return unit.per_metre > 0.0 ? length / unit.per_metre : length * unit.metres;
}

}  // namespace sensor_grid
