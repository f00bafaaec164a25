// Sensors from the JSON that this program writes: the "sensors" array of its object, each
// sensor [x, y] or {"x": x, "y": y}, read in one pass of nlohmann's SAX parser that keeps track
// of where it has read to, so that every fault names its line.
#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "input/json_members.h"
#include "input/sensor_collector.h"
#include "input/text_place.h"

namespace sensor_grid {
namespace {

// An iterator over text for nlohmann's parser that leaves in `*read` how far it has read.
class ReadingIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  ReadingIterator(const char* at, const char** read) : at_(at), read_(read) {}

  reference operator*() const { return *at_; }
  ReadingIterator& operator++() {
    *read_ = ++at_;
    return *this;
  }
  ReadingIterator operator++(int) {
    const ReadingIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const ReadingIterator& other) const { return at_ == other.at_; }

 private:
  const char* at_;
  const char** read_;
};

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

bool number_character(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// A coordinate of a sensor as the text gives it: its number (empty when the value is no
// number) and its line.
struct Coordinate {
  std::string_view number;
  std::size_t line = 0;
};

constexpr std::array<std::string_view, 1> document_members = {"sensors"};
constexpr std::array<std::string_view, 2> sensor_members = {"x", "y"};

// A sensor of the "sensors" array while it is read.
struct Element {
  bool open = false;
  bool object = false;
  std::size_t line = 0;
  // An array's values: how many, whether all are numbers, and the first two.
  std::size_t items = 0;
  bool numbers = true;
  std::array<Coordinate, 2> xy;
  // An object's members "x" and "y".
  LastMembers<Coordinate, sensor_members> members;
};

enum class Kind { number, array, object, other };

// Reads the sensors as nlohmann's parser meets them. The parser reports a value once it has
// read it, and a number once it has read one character past it.
class SensorsDocument final : public nlohmann::json_sax<nlohmann::json> {
 public:
  SensorsDocument(std::string_view text, const SensorFileTerms& terms)
      : text_(text), terms_(terms), read_(text.data()), lines_(text) {}

  const char** read() { return &read_; }

  // The sensors of the last "sensors" member, or why there are none.
  SensorsReading take() {
    if (failed_) {
      SensorCollector collector(terms_);
      collector.fail(lines_.at(failed_at_), too_large_ ? "a coordinate is beyond single precision"
                                                       : "the file is not valid JSON, found " +
                                                             character_at(text_, failed_at_));
      return collector.take();
    }
    if (document_[0]) return document_[0]->take();
    SensorCollector collector(terms_);
    collector.fail(lines_.at(object_at_), "the object has no \"sensors\" array");
    return collector.take();
  }

  bool null() override { return value(Kind::other, last_read()); }
  bool boolean(bool) override { return value(Kind::other, last_read()); }
  bool number_integer(number_integer_t) override { return number(); }
  bool number_unsigned(number_unsigned_t) override { return number(); }
  bool number_float(number_float_t, const string_t&) override { return number(); }
  bool string(string_t&) override { return value(Kind::other, last_read()); }
  bool binary(binary_t&) override { return value(Kind::other, last_read()); }
  bool start_object(std::size_t) override { return open(Kind::object); }
  bool key(string_t& name) override;
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(Kind::array); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& error) override {
    failed_ = true;
    failed_at_ = position == 0 ? 0 : position - 1;
    too_large_ = error.id == 406;
    return false;
  }

 private:
  std::size_t read_to() const { return static_cast<std::size_t>(read_ - text_.data()); }
  std::size_t last_read() const { return read_to() == 0 ? 0 : read_to() - 1; }

  // Whether the key just read was written as `name` is, without escapes: only such a key
  // names a member that this reader takes.
  bool written_plain(std::string_view name) const {
    const std::size_t end = read_to();
    return end >= name.size() + 2 && text_[end - name.size() - 2] == '"' &&
           text_.substr(end - name.size() - 1, name.size()) == name && text_[end - 1] == '"';
  }

  bool number() {
    // The parser has read one character past the number.
    const std::size_t end = last_read();
    std::size_t start = end;
    while (start > 0 && number_character(text_[start - 1])) --start;
    number_ = text_.substr(start, end - start);
    return value(Kind::number, start);
  }

  bool open(Kind kind) {
    value(kind, last_read());
    ++depth_;
    return true;
  }

  bool close() {
    --depth_;
    if (sensors_ != nullptr && depth_ == 2 && element_.open) finish_element();
    if (depth_ == 1) sensors_ = nullptr;
    return true;
  }

  // A value of the kind begins at `offset` within depth_ open arrays and objects.
  bool value(Kind kind, std::size_t offset);
  void sensors_value(Kind kind, std::size_t offset);
  void element_value(Kind kind, std::size_t offset);
  void finish_element();

  std::string_view text_;
  const SensorFileTerms& terms_;
  const char* read_;
  LineCount lines_;
  std::size_t depth_ = 0;
  std::size_t object_at_ = 0;
  // The text of the number just read.
  std::string_view number_;
  // The document's "sensors" member, as a collector of its sensors, and the one being read.
  LastMembers<std::optional<SensorCollector>, document_members> document_;
  std::optional<SensorCollector>* member_ = nullptr;
  SensorCollector* sensors_ = nullptr;
  Element element_;
  Coordinate* coordinate_ = nullptr;
  bool failed_ = false;
  std::size_t failed_at_ = 0;
  bool too_large_ = false;
};

bool SensorsDocument::key(string_t& name) {
  if (depth_ == 1) {
    member_ = written_plain(name) ? document_.begin(name) : nullptr;
  } else if (depth_ == 3 && sensors_ != nullptr && element_.open && element_.object) {
    coordinate_ = written_plain(name) ? element_.members.begin(name) : nullptr;
  }
  return true;
}

bool SensorsDocument::value(Kind kind, std::size_t offset) {
  if (depth_ == 0) {
    object_at_ = offset;
  } else if (depth_ == 1) {
    sensors_value(kind, offset);
  } else if (sensors_ != nullptr && !sensors_->failed()) {
    element_value(kind, offset);
  }
  return true;
}

// The value of a member of the document: that of "sensors" must be an array.
void SensorsDocument::sensors_value(Kind kind, std::size_t offset) {
  if (member_ == nullptr) return;
  SensorCollector& collector = member_->emplace(terms_);
  member_ = nullptr;
  if (kind != Kind::array) {
    collector.fail(lines_.at(offset), "\"sensors\" is not an array");
    return;
  }
  sensors_ = &collector;
}

// A value within the "sensors" array: a sensor, or one of its numbers.
void SensorsDocument::element_value(Kind kind, std::size_t offset) {
  if (depth_ == 2) {
    element_.open = true;
    element_.object = kind == Kind::object;
    element_.line = lines_.at(offset);
    element_.items = 0;
    element_.numbers = true;
    element_.xy = {};
    element_.members = {};
    if (kind != Kind::array && kind != Kind::object) finish_element();
    return;
  }
  if (depth_ != 3) return;
  const Coordinate coordinate{kind == Kind::number ? number_ : std::string_view(),
                              lines_.at(offset)};
  if (element_.object) {
    if (coordinate_ != nullptr) *coordinate_ = coordinate;
    coordinate_ = nullptr;
    return;
  }
  if (element_.items < 2) element_.xy[element_.items] = coordinate;
  ++element_.items;
  element_.numbers = element_.numbers && kind == Kind::number;
}

// A sensor read whole: two numbers, or not a sensor.
void SensorsDocument::finish_element() {
  element_.open = false;
  const auto not_pair = [] {
    return std::string("expected a sensor of two numbers, [x, y] or {\"x\": x, \"y\": y}");
  };
  const Coordinate& x = element_.object ? element_.members[0] : element_.xy[0];
  const Coordinate& y = element_.object ? element_.members[1] : element_.xy[1];
  const bool pair = element_.object ? !x.number.empty() && !y.number.empty()
                                    : element_.items == 2 && element_.numbers;
  if (!pair) {
    sensors_->fail(element_.line, not_pair());
    return;
  }
  Sensor sensor;
  if (sensors_->coordinate(x.number, x.line, sensor.x, SensorCollector::Axis::x, not_pair) &&
      sensors_->coordinate(y.number, y.line, sensor.y, SensorCollector::Axis::y, not_pair)) {
    sensors_->add(sensor, element_.line);
  }
}

}  // namespace

SensorsReading read_json_sensors(std::string_view text, const SensorFileTerms& terms) {
  SensorsDocument document(text, terms);
  nlohmann::json::sax_parse(ReadingIterator(text.data(), document.read()),
                            ReadingIterator(text.data() + text.size(), document.read()), &document);
  return document.take();
}

}  // namespace sensor_grid
