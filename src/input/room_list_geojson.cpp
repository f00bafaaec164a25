// Rooms from a GeoJSON FeatureCollection, read a feature at a time: the file is scanned for the
// bounds of each feature, which alone is then parsed, so that memory holds one feature and no
// more whatever the size of the file.
#include <algorithm>
#include <array>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/text.h"
#include "input/json_members.h"
#include "input/room_list_formats.h"
#include "input/room_reading.h"
#include "input/text_place.h"

namespace sensor_grid {
namespace {

using Json = nlohmann::json;

constexpr int end_of_file = std::char_traits<char>::eof();

// The properties of a room, the name first, and the values they give.
constexpr std::array<std::string_view, 7> property_names = {
    "name", "range", "clearance", "pattern", "rule", "ceiling", "listed_spacing"};
constexpr std::array<RoomField, 7> property_fields = {
    RoomField::name, RoomField::range,   RoomField::clearance,     RoomField::pattern,
    RoomField::rule, RoomField::ceiling, RoomField::listed_spacing};

constexpr std::array<std::string_view, 1> type_member = {"type"};
constexpr std::array<std::string_view, 1> properties_member = {"properties"};

// A property of a room as given: its text, when it is a string or a number, or `wrong` when it
// is another value.
struct PropertyValue {
  std::optional<std::string> text;
  bool wrong = false;
};

// A feature's "properties": those of a room, and whether it is a value that is neither an
// object nor null.
struct Properties {
  LastMembers<PropertyValue, property_names> values;
  bool not_object = false;
};

// Takes from a feature's JSON its type and the properties of a room, each number as the text it
// was written in; of a member given twice, the last counts (LastMembers).
class FeatureFields final : public nlohmann::json_sax<Json> {
 public:
  // The type, when it is a string; else empty.
  LastMembers<std::string, type_member> type;
  LastMembers<Properties, properties_member> properties;
  // Where the parse failed, in bytes from the start, and why.
  std::size_t error_offset = 0;
  std::string error;

  bool null() override { return other(true); }
  bool boolean(bool) override { return other(false); }
  bool number_integer(number_integer_t value) override { return text(std::to_string(value)); }
  bool number_unsigned(number_unsigned_t value) override { return text(std::to_string(value)); }
  bool number_float(number_float_t, const string_t& written) override { return text(written); }
  bool string(string_t& value) override {
    if (depth_ == 1 && type_ != nullptr) *type_ = value;
    return text(value);
  }
  bool binary(binary_t&) override { return other(false); }
  bool start_object(std::size_t) override {
    if (depth_ == 1 && properties_ != nullptr) in_properties_ = true;
    if (depth_ == 2 && in_properties_) mark_wrong();
    ++depth_;
    return true;
  }
  bool key(string_t& name) override {
    if (depth_ == 1) {
      type_ = type.begin(name);
      properties_ = properties.begin(name);
      in_properties_ = false;
    }
    if (depth_ == 2 && in_properties_) property_ = properties_->values.begin(name);
    return true;
  }
  bool end_object() override {
    --depth_;
    if (depth_ == 1) in_properties_ = false;
    return true;
  }
  bool start_array(std::size_t) override {
    if (depth_ == 1 && properties_ != nullptr) properties_->not_object = true;
    if (depth_ == 2 && in_properties_) mark_wrong();
    ++depth_;
    return true;
  }
  bool end_array() override {
    --depth_;
    return true;
  }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& failure) override {
    error_offset = position == 0 ? 0 : position - 1;
    std::string_view what = failure.what();
    if (const std::size_t dash = what.find(" - "); dash != std::string_view::npos) {
      what.remove_prefix(dash + 3);
    }
    error = std::string(what.substr(0, what.find("; last read")));
    return false;
  }

 private:
  bool text(std::string value) {
    if (depth_ == 2 && in_properties_) {
      if (property_ != nullptr) property_->text = std::move(value);
    } else if (depth_ == 1 && properties_ != nullptr) {
      properties_->not_object = true;
    }
    return true;
  }
  // A value that is no text; null properties are allowed, as GeoJSON allows them.
  bool other(bool is_null) {
    if (depth_ == 2 && in_properties_) mark_wrong();
    if (depth_ == 1 && properties_ != nullptr && !is_null) properties_->not_object = true;
    return true;
  }
  void mark_wrong() {
    if (property_ != nullptr) property_->wrong = true;
  }

  int depth_ = 0;
  // The members being read: the feature's "type" or "properties", and a property.
  std::string* type_ = nullptr;
  Properties* properties_ = nullptr;
  bool in_properties_ = false;
  PropertyValue* property_ = nullptr;
};

class GeoJsonRoomReader final : public RoomListReader {
 public:
  GeoJsonRoomReader(std::streambuf& in, std::size_t lines) : in_(in), line_(lines + 1) {}

  // Reads up to the first feature; returns why the file holds no features, or nothing.
  std::string open() {
    skip_white();
    if (in_.sgetc() != '{') return "the GeoJSON is not an object";
    bump();
    while (!in_features_) {
      skip_white();
      if (in_.sgetc() == '}')
        return "the GeoJSON has no \"features\": a FeatureCollection of "
               "rooms is expected";
      std::string key;
      if (!read_key(key)) return error_;
      if (key == "features") {
        skip_white();
        if (in_.sgetc() != '[') return "the GeoJSON's \"features\" is not an array";
        bump();
        in_features_ = true;
        break;
      }
      std::string value;
      if (!scan_value(key == "type" ? &value : nullptr)) return error_;
      if (key == "type" && value != "\"FeatureCollection\"") {
        return "the GeoJSON is a " + quoted_excerpt(value.substr(0, 60)) +
               ", not a FeatureCollection of rooms";
      }
      skip_white();
      if (in_.sgetc() == ',') bump();
    }
    return {};
  }

  bool next(RoomRecord& record) override {
    if (done_) return false;
    skip_white();
    if (!first_) {
      if (in_.sgetc() == ',') {
        bump();
        skip_white();
      } else if (in_.sgetc() != ']') {
        return stop(record, "a comma or \"]\" is expected after feature " +
                                std::to_string(number_) + " on line " + std::to_string(line_));
      }
    }
    if (in_.sgetc() == ']') {
      done_ = true;
      return false;
    }
    first_ = false;
    ++number_;
    const std::size_t start_line = line_;
    feature_.clear();
    if (!scan_value(&feature_)) return stop(record, error_);
    record = RoomRecord{};
    record.number = number_;
    read_feature(record, start_line);
    return true;
  }

  std::string_view unit() const override { return "feature"; }
  bool in_place() const override { return true; }

  // Steps over the next feature; false at the end of the features or where the text breaks.
  bool skip() {
    skip_white();
    if (!first_ && in_.sgetc() == ',') {
      bump();
      skip_white();
    }
    if (in_.sgetc() == ']' || in_.sgetc() == end_of_file) return false;
    first_ = false;
    return scan_value(nullptr);
  }

 private:
  int bump() {
    const int c = in_.sbumpc();
    if (c == '\n') ++line_;
    return c;
  }

  void skip_white() {
    while (is_json_space(in_.sgetc())) bump();
  }

  // Ends the reading with a record of why the rest of the file cannot be read.
  bool stop(RoomRecord& record, std::string why) {
    done_ = true;
    record = RoomRecord{};
    record.number = number_ == 0 ? 1 : number_;
    record.refusal = std::move(why) + "; the rest of the file is not read";
    return true;
  }

  bool fail(std::string why) {
    error_ = std::move(why) + " on line " + std::to_string(line_);
    return false;
  }

  bool read_key(std::string& key) {
    std::string text;
    if (in_.sgetc() != '"') return fail("a member's name is expected");
    if (!scan_value(&text)) return false;
    key = text.substr(1, text.size() - 2);
    if (key.find('\\') != std::string::npos) {
      // An escaped name, as JSON allows: "fe\u0061tures" is "features".
      const Json name = Json::parse(text, nullptr, false);
      if (name.is_string()) key = name.get<std::string>();
    }
    skip_white();
    if (in_.sgetc() != ':') return fail("a \":\" is expected after " + quoted_excerpt(key));
    bump();
    return true;
  }

  // Steps over one JSON value, strings and the nesting of brackets followed exactly, and keeps
  // its text in `keep` if given; the value's own syntax is left to the parser.
  bool scan_value(std::string* keep) {
    skip_white();
    std::vector<char> open;
    std::size_t size = 0;
    const auto take = [&](int c) {
      if (keep != nullptr) keep->push_back(static_cast<char>(c));
      return ++size <= max_room_entry_bytes;
    };
    for (;;) {
      const int c = in_.sgetc();
      if (c == end_of_file) return fail("the file ends inside a value");
      if (c == '"') {
        take(bump());
        for (;;) {
          const int s = bump();
          if (s == end_of_file) return fail("the file ends inside a string");
          if (!take(s)) return fail("a feature is longer than the limit");
          if (s == '\\') {
            const int escaped = bump();
            if (escaped == end_of_file) return fail("the file ends inside a string");
            take(escaped);
          } else if (s == '"') {
            break;
          }
        }
      } else if (c == '{' || c == '[') {
        open.push_back(c == '{' ? '}' : ']');
        take(bump());
      } else if (c == '}' || c == ']') {
        if (open.empty()) {
          if (size > 0) return true;
          return fail("a value is expected before \"" + std::string(1, static_cast<char>(c)) +
                      "\"");
        }
        if (open.back() != c) {
          return fail("\"" + std::string(1, static_cast<char>(c)) + "\" closes a \"" +
                      std::string(1, open.back() == '}' ? '{' : '[') + "\"");
        }
        open.pop_back();
        take(bump());
      } else if (open.empty() && (c == ',' || is_json_space(c))) {
        if (size == 0) return fail("a value is expected");
        return true;
      } else if (!take(bump())) {
        return fail("a feature is longer than the limit");
      }
      if (size > max_room_entry_bytes) return fail("a feature is longer than the limit");
      if (open.empty() && size > 0 && (c == '}' || c == ']' || c == '"')) return true;
    }
  }

  void read_feature(RoomRecord& record, std::size_t start_line) {
    FeatureFields fields;
    if (!Json::sax_parse(feature_, &fields)) {
      const std::string_view before = std::string_view(feature_).substr(0, fields.error_offset);
      const auto lines = static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
      record.refusal = "the feature is not valid JSON: " + fields.error + " on line " +
                       std::to_string(start_line + lines);
      return;
    }
    const std::string& type = fields.type[0];
    if (type != "Feature") {
      record.refusal = type.empty()
                           ? "the feature has no type \"Feature\""
                           : "the feature is a " + quoted_excerpt(type) + ", not a Feature";
      return;
    }
    Properties& properties = fields.properties[0];
    if (properties.not_object) {
      record.refusal = "the feature's \"properties\" is not an object";
      return;
    }
    auto& values = properties.values;
    // The name is kept even when another property fails, so that the failure names the room.
    record.name = values[0].text.value_or("");
    for (std::size_t k = 0; k < property_names.size(); ++k) {
      if (values[k].wrong) {
        record.refusal = "the feature's property \"" + std::string(property_names[k]) +
                         "\" is neither a string nor a number";
        return;
      }
    }
    for (std::size_t k = 1; k < property_names.size(); ++k) {
      if (values[k].text) set_room_field(record, property_fields[k], std::move(*values[k].text));
    }
    RoomReading room = read_room(feature_);
    if (!room.ok()) {
      record.refusal = std::move(room.refusal);
      return;
    }
    record.room = std::move(room.room);
  }

  std::streambuf& in_;
  std::size_t line_;
  std::size_t number_ = 0;
  bool in_features_ = false;
  bool first_ = true;
  bool done_ = false;
  std::string feature_;
  std::string error_;
};

}  // namespace

std::unique_ptr<RoomListReader> open_geojson_rooms(std::streambuf& in, std::size_t lines,
                                                   std::string& refusal) {
  auto reader = std::make_unique<GeoJsonRoomReader>(in, lines);
  refusal = reader->open();
  return reader;
}

std::size_t count_geojson_rooms(std::streambuf& in) {
  GeoJsonRoomReader reader(in, 0);
  if (!reader.open().empty()) return 0;
  std::size_t count = 0;
  while (reader.skip()) ++count;
  return count;
}

}  // namespace sensor_grid
