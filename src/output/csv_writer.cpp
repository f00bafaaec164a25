#include "core/numbers.h"
#include "output/formats.h"
#include "output/sensor_lines.h"
#include "output/text_sink.h"

namespace sensor_grid {

void write_csv(std::ostream& out, const Plan& plan) {
  TextSink text(out);
  // A rectangle's coordinates run along its length and breadth; a room of any shape keeps the
  // building's x and y.
  text << (plan.room.is_rectangle() ? "length,breadth\n" : "x,y\n");
  append_sensor_lines(text, plan.sensors, format_shortest,
                      {.open = "", .middle = ",", .close = "\n"}, plan.room.origin());
}

}  // namespace sensor_grid
