#include "number_format.h"
#include "output_buffer.h"
#include "sensor_lines.h"
#include "writers.h"

namespace sensor_grid {

void write_csv(std::ostream& out, const Room& room) {
  const SensorPositions positions(room);
  OutputBuffer text(out);
  text.append("length,breadth\n");
  append_sensor_lines(text, positions.lengths(), positions.breadths(), format_shortest,
                      {.open = "", .middle = ",", .close = "\n"});
}

}  // namespace sensor_grid
