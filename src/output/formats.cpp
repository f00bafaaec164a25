#include "output/formats.h"

#include "output/report.h"

namespace sensor_grid {
namespace {

constexpr Format format_table[] = {
    {"text", "the dialogue's report: counts, intervals, positions and every coordinate", write_text,
     write_comparison_text, make_building_text},
    {"csv", "a header line, \"length,breadth\" (\"x,y\" for --room), then a line a sensor",
     write_csv, write_comparison_csv, make_building_csv},
    {"json", "one object: the room, the pattern, every sensor and the coverage proof", write_json,
     write_comparison_json, make_building_json},
    {"svg", "a floor plan to scale, north up: the room, its sensors, their reach, a caption",
     write_svg, nullptr, make_building_svg},
    {"dxf", "CAD drawing (ASCII DXF, metres or a plan's units): walls, sensors, circles, labels",
     write_dxf, nullptr, make_building_dxf},
};

}  // namespace

std::span<const Format> formats() { return format_table; }

const Format* find_format(std::string_view name) {
  for (const Format& format : format_table) {
    if (format.name == name) {
      return &format;
    }
  }
  return nullptr;
}

}  // namespace sensor_grid
