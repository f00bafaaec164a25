#include <cmath>
#include <span>
#include <string_view>

#include "number_format.h"
#include "output_buffer.h"
#include "sensor_lines.h"
#include "writers.h"

namespace sensor_grid {
namespace {

class JsonText {
 public:
  explicit JsonText(std::ostream& out) : text_(out) {}

  OutputBuffer& buffer() { return text_; }

  JsonText& operator<<(std::string_view raw) {
    text_.append(raw);
    return *this;
  }
  JsonText& operator<<(const char* raw) { return *this << std::string_view(raw); }
  JsonText& operator<<(std::int32_t value) {
    text_.append(value);
    return *this;
  }
  JsonText& operator<<(bool value) { return *this << (value ? "true" : "false"); }
  JsonText& operator<<(float value) {
    if (!std::isfinite(value)) {
      return *this << "null";
    }
    text_.append(value, format_shortest);
    return *this;
  }
  JsonText& operator<<(std::span<const float> list) {
    text_.append("[");
    for (std::size_t k = 0; k < list.size() && !text_.failed(); ++k) {
      if (k > 0) {
        text_.append(", ");
      }
      *this << list[k];
    }
    text_.append("]");
    return *this;
  }

 private:
  OutputBuffer text_;
};

}  // namespace

void write_json(std::ostream& out, const Room& room) {
  const SensorLayout& layout = room.layout;
  const SensorPositions positions(room);
  const auto ln = static_cast<std::int32_t>(positions.lengths().size());
  const auto bn = static_cast<std::int32_t>(positions.breadths().size());
  // The corners stand a whole side apart.
  const float li = layout.edges ? room.l : layout.li;
  const float bi = layout.edges ? room.b : layout.bi;
  const Coverage reach = coverage(room, positions);

  JsonText json(out);
  json << "{\n  \"range\": " << room.r << ",\n  \"length\": " << room.l
       << ",\n  \"breadth\": " << room.b << ",\n  \"swapped\": " << room.swapped
       << ",\n  \"form\": " << (layout.edges ? "\"corners\"" : "\"grid\"")
       << ",\n  \"diagonal\": " << layout.d << ",\n  \"spacing_bound\": ";
  if (layout.edges) {
    json << "null";
  } else {
    json << layout.s;
  }
  json << ",\n  \"counts\": {\"length\": " << ln << ", \"breadth\": " << bn
       << ", \"total\": " << ln * bn << "},\n  \"intervals\": {\"length\": " << li
       << ", \"breadth\": " << bi
       << "},\n  \"positions\": {\n    \"length\": " << positions.lengths()
       << ",\n    \"breadth\": " << positions.breadths() << "\n  },\n  \"sensors\": [\n";
  append_sensor_lines(json.buffer(), positions.lengths(), positions.breadths(), format_shortest,
                      {.open = "    [", .middle = ",", .close = "]", .between = ",\n"});
  json << "\n  ],\n  \"coverage\": {\"worst_distance\": " << reach.worst_distance
       << ", \"covered\": " << reach.covered << "}\n}\n";
}

}  // namespace sensor_grid
