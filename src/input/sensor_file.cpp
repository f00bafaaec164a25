#include "input/sensor_file.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/decimal.h"
#include "core/numbers.h"
#include "core/read_number.h"
#include "core/room_frame.h"
#include "core/text.h"
#include "input/text_place.h"
#include "input/text_source.h"

namespace sensor_grid {
namespace {

// A field of a CSV line without the quotes around it, if it has them, and without spaces.
std::string_view unquoted(std::string_view field) {
  field = trim_spaces_and_tabs(field);
  if (field.size() >= 2 && field.front() == '"' && field.back() == '"') {
    field = trim_spaces_and_tabs(field.substr(1, field.size() - 2));
  }
  return field;
}

// The fields of a CSV line, split at every comma, each unquoted.
std::vector<std::string_view> fields_of(std::string_view content) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t comma = content.find(',', start);
    fields.push_back(unquoted(content.substr(start, comma - start)));
    if (comma == std::string_view::npos) return fields;
    start = comma + 1;
  }
}

// Whether the first line of a CSV file names its columns: it begins with a letter or a quote,
// and none of its fields is a number, quoted or not.
bool header_line(std::string_view content) {
  if (!is_ascii_letter(content[0]) && content[0] != '"') return false;
  const std::vector<std::string_view> fields = fields_of(content);
  return std::none_of(fields.begin(), fields.end(), [](std::string_view field) {
    return is_decimal(field) || is_non_finite_word(field);
  });
}

// Whether a header is one that this program writes over sensors: x,y or length,breadth.
bool usual_header(std::string_view content) {
  const std::vector<std::string_view> fields = fields_of(content);
  if (fields.size() != 2) return false;
  const std::string x = ascii_lower(fields[0]);
  const std::string y = ascii_lower(fields[1]);
  return (x == "x" && y == "y") || (x == "length" && y == "breadth");
}

// A sensor of a frame at `origin`, as it stands in the building.
std::string shown_point(Sensor sensor, Point origin = {}) {
  char x[max_placed_chars];
  char y[max_placed_chars];
  const std::string_view xs(x, static_cast<std::size_t>(format_placed(x, sensor.x, origin.x) - x));
  const std::string_view ys(y, static_cast<std::size_t>(format_placed(y, sensor.y, origin.y) - y));
  return "(" + std::string(xs) + ", " + std::string(ys) + ")";
}

// Collects sensors and the first fault, with the file's name and the line.
class Collector {
 public:
  Collector(std::string_view name, const Room* room, std::size_t most, bool with_lines)
      : name_(sensor_file_name(name)), room_(room), most_(most), with_lines_(with_lines) {}

  bool failed() const { return !result_.refusal.empty(); }

  void fail(std::size_t line, const std::string& what) {
    result_.sensors = {};
    result_.refusal = name_ + ", line " + std::to_string(line) + ": " + what;
    result_.line = line;
  }

  // Reads one coordinate's text; false (and the refusal) when it is no coordinate. `what()` is
  // the refusal of a token that is not a decimal.
  enum class Axis { x, y };

  template <class What>
  bool coordinate(std::string_view token, std::size_t line, float& value, Axis axis, What what) {
    if (is_non_finite_word(token)) {
      fail(line, "the coordinate " + quoted_excerpt(token) + " is not a finite number");
      return false;
    }
    if (!is_decimal(token)) {
      fail(line, what());
      return false;
    }
    if (read_decimal(token, value) == NumberEntry::too_large) {
      fail(line, "the coordinate " + quoted_excerpt(token) + " is beyond single precision");
      return false;
    }
    // A room of any shape reads its sensors into its own frame.
    const double shift = room_ == nullptr  ? 0.0
                         : axis == Axis::x ? room_->origin().x
                                           : room_->origin().y;
    if (shift != 0.0) read_decimal(decimal_less(token, shift), value);
    return true;
  }

  // Adds a sensor read on `line`; false (and the refusal) when it is outside the room or one
  // too many.
  bool add(Sensor sensor, std::size_t line) {
    if (room_ != nullptr && !room_->contains({sensor.x, sensor.y})) {
      std::string where =
          "the sensor at " + shown_point(sensor, room_->origin()) + " lies outside the room";
      if (room_->is_rectangle()) {
        where += ", which runs from (0, 0) to " +
                 shown_point(Sensor{room_->length(), room_->breadth()}) +
                 " with x along the length";
      }
      fail(line, where + ": check the units and the origin");
      return false;
    }
    if (result_.sensors.size() == most_) {
      fail(line, "more than " + with_thousands(most_) + " sensors, the most a file may hold");
      return false;
    }
    result_.sensors.push_back(sensor);
    if (with_lines_) result_.lines.push_back(static_cast<std::uint32_t>(line));
    return true;
  }

  // Notes a line taken as a header that this program would not have written.
  void note_header(std::size_t line, std::string_view content) {
    result_.note = name_ + ", line " + std::to_string(line) + ": " + quoted_excerpt(content) +
                   " is taken as a header, not as a sensor";
  }

  SensorsReading take() { return std::move(result_); }

 private:
  std::string name_;
  const Room* room_;
  std::size_t most_;
  bool with_lines_;
  SensorsReading result_;
};

std::size_t line_of(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  return static_cast<std::size_t>(
             std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n')) +
         1;
}

// The lines of offsets met mostly in increasing order, counted from the last one.
class LineCount {
 public:
  explicit LineCount(std::string_view text) : text_(text) {}

  std::size_t at(std::size_t offset) {
    offset = std::min(offset, text_.size());
    for (; counted_ < offset; ++counted_) line_ += text_[counted_] == '\n' ? 1 : 0;
    for (; counted_ > offset; --counted_) line_ -= text_[counted_ - 1] == '\n' ? 1 : 0;
    return line_;
  }

 private:
  std::string_view text_;
  std::size_t counted_ = 0;
  std::size_t line_ = 1;
};

SensorsReading read_csv(std::string_view text, Collector collector) {
  std::size_t line = 0;
  bool first = true;
  std::size_t start = 0;
  while (start < text.size() && !collector.failed()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view content = text.substr(start, end - start);
    start = end + 1;
    ++line;
    if (content.ends_with('\r')) content.remove_suffix(1);
    content = trim_spaces_and_tabs(content);
    if (content.empty()) continue;
    if (first) {
      first = false;
      if (header_line(content)) {
        if (!usual_header(content)) collector.note_header(line, content);
        continue;
      }
    }
    const std::size_t comma = content.find(',');
    const auto not_two = [content] {
      return "expected two numbers \"x,y\", found " + quoted_excerpt(content);
    };
    if (comma == std::string_view::npos || content.find(',', comma + 1) != std::string_view::npos) {
      collector.fail(line, not_two());
      break;
    }
    Sensor sensor;
    if (!collector.coordinate(unquoted(content.substr(0, comma)), line, sensor.x,
                              Collector::Axis::x, not_two) ||
        !collector.coordinate(unquoted(content.substr(comma + 1)), line, sensor.y,
                              Collector::Axis::y, not_two) ||
        !collector.add(sensor, line)) {
      break;
    }
  }
  return collector.take();
}

// Takes in JSON that nlohmann's parser has accepted, and remembers where it failed otherwise.
class JsonCheck final : public nlohmann::json_sax<nlohmann::json> {
 public:
  std::size_t failed_at = 0;
  bool too_large = false;

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& error) override {
    failed_at = position == 0 ? 0 : position - 1;
    too_large = error.id == 406;
    return false;
  }
};

// Walks JSON text that is known to be valid.
class JsonWalk {
 public:
  explicit JsonWalk(std::string_view text) : text_(text) {}

  std::size_t pos = 0;

  void skip_space() {
    while (pos < text_.size() &&
           (text_[pos] == ' ' || text_[pos] == '\t' || text_[pos] == '\n' || text_[pos] == '\r')) {
      ++pos;
    }
  }
  char peek() const { return pos < text_.size() ? text_[pos] : '\0'; }

  // The raw text of the string at pos, which it passes.
  std::string_view string() {
    const std::size_t start = ++pos;
    while (text_[pos] != '"') pos += text_[pos] == '\\' ? 2 : 1;
    return text_.substr(start, pos++ - start);
  }

  // Passes the value at pos.
  void skip_value() {
    const char c = peek();
    if (c == '"') {
      string();
      return;
    }
    if (c != '[' && c != '{') {
      while (pos < text_.size() && text_[pos] != ',' && text_[pos] != ']' && text_[pos] != '}' &&
             text_[pos] != ' ' && text_[pos] != '\t' && text_[pos] != '\n' && text_[pos] != '\r') {
        ++pos;
      }
      return;
    }
    int depth = 0;
    do {
      const char d = text_[pos];
      if (d == '"') {
        string();
        continue;
      }
      if (d == '[' || d == '{') ++depth;
      if (d == ']' || d == '}') --depth;
      ++pos;
    } while (depth > 0);
  }

  // The text of the number at pos, which it passes; empty when there is none.
  std::string_view number() {
    const std::size_t start = pos;
    while (pos < text_.size() &&
           (is_ascii_digit(text_[pos]) || text_[pos] == '-' || text_[pos] == '+' ||
            text_[pos] == '.' || text_[pos] == 'e' || text_[pos] == 'E')) {
      ++pos;
    }
    return text_.substr(start, pos - start);
  }

 private:
  std::string_view text_;
};

SensorsReading read_json(std::string_view text, Collector collector) {
  JsonCheck check;
  if (!nlohmann::json::sax_parse(text, &check)) {
    if (check.too_large) {
      collector.fail(line_of(text, check.failed_at), "a coordinate is beyond single precision");
    } else {
      collector.fail(line_of(text, check.failed_at),
                     "the file is not valid JSON, found " + character_at(text, check.failed_at));
    }
    return collector.take();
  }
  JsonWalk walk(text);
  LineCount lines(text);
  walk.skip_space();
  const std::size_t object = walk.pos;
  if (walk.peek() != '{') {
    collector.fail(lines.at(object), "expected an object with a \"sensors\" array");
    return collector.take();
  }
  ++walk.pos;
  for (;;) {
    walk.skip_space();
    if (walk.peek() != '"') break;
    const std::string_view key = walk.string();
    walk.skip_space();
    ++walk.pos;  // the colon
    walk.skip_space();
    if (key != "sensors") {
      walk.skip_value();
      walk.skip_space();
      if (walk.peek() == ',') ++walk.pos;
      continue;
    }
    if (walk.peek() != '[') {
      collector.fail(lines.at(walk.pos), "\"sensors\" is not an array");
      return collector.take();
    }
    ++walk.pos;
    for (;;) {
      walk.skip_space();
      if (walk.peek() == ']') return collector.take();
      const std::size_t element = walk.pos;
      const std::size_t line = lines.at(element);
      const auto not_pair = [] {
        return std::string("expected a sensor of two numbers, [x, y] or {\"x\": x, \"y\": y}");
      };
      Sensor sensor;
      bool pair = false;
      if (walk.peek() == '[') {
        ++walk.pos;
        walk.skip_space();
        const std::size_t x_at = walk.pos;
        const std::string_view x = walk.number();
        walk.skip_space();
        pair = !x.empty() && walk.peek() == ',';
        if (pair) {
          ++walk.pos;
          walk.skip_space();
          const std::size_t y_at = walk.pos;
          const std::string_view y = walk.number();
          walk.skip_space();
          pair = !y.empty() && walk.peek() == ']';
          if (pair) {
            ++walk.pos;
            if (!collector.coordinate(x, lines.at(x_at), sensor.x, Collector::Axis::x, not_pair) ||
                !collector.coordinate(y, lines.at(y_at), sensor.y, Collector::Axis::y, not_pair)) {
              return collector.take();
            }
          }
        }
      } else if (walk.peek() == '{') {
        // An object with numbers "x" and "y", as the check writes them; other members are
        // passed over, and the first of a repeated member counts.
        ++walk.pos;
        std::string_view x;
        std::string_view y;
        std::size_t x_at = 0;
        std::size_t y_at = 0;
        bool numbers = true;
        for (;;) {
          walk.skip_space();
          if (walk.peek() == '}') {
            ++walk.pos;
            break;
          }
          if (walk.peek() == ',') {
            ++walk.pos;
            continue;
          }
          const std::string_view member = walk.string();
          walk.skip_space();
          ++walk.pos;
          walk.skip_space();
          const bool wanted = (member == "x" && x.empty()) || (member == "y" && y.empty());
          if (!wanted) {
            walk.skip_value();
            continue;
          }
          const std::size_t at = walk.pos;
          const std::string_view value = walk.number();
          if (value.empty()) {
            numbers = false;
            walk.skip_value();
            continue;
          }
          (member == "x" ? x : y) = value;
          (member == "x" ? x_at : y_at) = at;
        }
        pair = numbers && !x.empty() && !y.empty();
        if (pair &&
            (!collector.coordinate(x, lines.at(x_at), sensor.x, Collector::Axis::x, not_pair) ||
             !collector.coordinate(y, lines.at(y_at), sensor.y, Collector::Axis::y, not_pair))) {
          return collector.take();
        }
      }
      if (!pair) {
        collector.fail(line, not_pair());
        return collector.take();
      }
      if (!collector.add(sensor, line)) return collector.take();
      walk.skip_space();
      if (walk.peek() == ',') ++walk.pos;
    }
  }
  collector.fail(lines.at(object), "the object has no \"sensors\" array");
  return collector.take();
}

}  // namespace

std::string sensor_file_name(std::string_view name) {
  return name == "-" ? "standard input" : std::string(name);
}

SensorsReading read_sensors(std::string_view text, std::string_view name, const Room* room,
                            std::size_t most, bool with_lines) {
  // A byte order mark, as some editors write at the start of a file, is not part of the text.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  const std::size_t start = text.find_first_not_of(" \t\n\r");
  if (start != std::string_view::npos && text[start] == '{') {
    return read_json(text, Collector(name, room, most, with_lines));
  }
  return read_csv(text, Collector(name, room, most, with_lines));
}

SensorsReading read_sensor_file(std::string_view name, std::istream& in, const Room* room,
                                bool with_lines) {
  const TextReading text = read_argument_text(
      name == "-" ? std::string("@-") : "@" + std::string(name), in, max_sensor_file_bytes);
  if (!text.ok()) {
    SensorsReading failure;
    failure.refusal = text.refusal;
    return failure;
  }
  return read_sensors(text.text, name, room, max_given_sensors, with_lines);
}

}  // namespace sensor_grid
