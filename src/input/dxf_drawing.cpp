// Stand-in until the reader lands.
#include "input/dxf_drawing.h"
namespace sensor_grid {
bool looks_like_dxf(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '\r')) ++i;
  return text.substr(i, 2) == "0\n" || text.substr(i, 3) == "0\r\n";
}
DxfReading read_dxf(std::string_view) { return {{}, "not yet"}; }
}  // namespace sensor_grid
