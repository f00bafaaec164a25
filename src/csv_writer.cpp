/*
 * Writes a plan's sensors as CSV under a length,breadth header, one line each, numbers in shortest
 * form and comma-separated.
 */
#include "formats.h"
#include "number_format.h"
#include "sensor_lines.h"
#include "text_sink.h"

namespace sensor_grid {

void write_csv(std::ostream& out, const Plan& plan) {
  TextSink text(out);
  text << "length,breadth\n";
  append_sensor_lines(text, plan.sensors, format_shortest,
                      {.open = "", .middle = ",", .close = "\n"});
}

}  // namespace sensor_grid
