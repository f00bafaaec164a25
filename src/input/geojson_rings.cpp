#include "input/geojson_rings.h"

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "core/read_number.h"
#include "input/text_place.h"

namespace sensor_grid {
namespace {

using Json = nlohmann::json;

// Builds the document as nlohmann's own parser does, but keeps every number as the text it
// was written in, as a binary value (which JSON text cannot give), so that it is rounded to
// single precision once, from the decimal.
class NumberTextDocument final : public nlohmann::json_sax<Json> {
 public:
  NumberTextDocument(std::string_view text, std::string& refusal)
      : text_(text), refusal_(refusal) {}

  Json& root() { return root_; }

  bool null() override { return add(nullptr); }
  bool boolean(bool value) override { return add(value); }
  bool number_integer(number_integer_t value) override { return number(std::to_string(value)); }
  bool number_unsigned(number_unsigned_t value) override { return number(std::to_string(value)); }
  bool number_float(number_float_t /*value*/, const string_t& text) override {
    return number(text);
  }
  bool string(string_t& value) override { return add(std::move(value)); }
  bool binary(binary_t& value) override { return add(Json::binary(std::move(value))); }
  bool start_object(std::size_t /*elements*/) override { return open(Json::object()); }
  // Of a member given twice the last counts, as a JSON object keeps it and as LastMembers keeps
  // it for the readers that take members one at a time.
  bool key(string_t& name) override {
    member_ = &(*open_.back())[name];
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t /*elements*/) override { return open(Json::array()); }
  bool end_array() override { return close(); }

  bool parse_error(std::size_t position, const std::string& last_token,
                   const nlohmann::detail::exception& error) override {
    // `position` counts the bytes read, the one that failed included.
    const std::size_t offset = position == 0 ? 0 : position - 1;
    if (error.id == 406) {
      // A number too large even for double precision: `last_token` is its text, read up to
      // `position`.
      const std::size_t start = offset + 1 - std::min(offset + 1, last_token.size());
      refusal_ = "the coordinate " + shown_number(last_token) + " at " +
                 place_in_text(text_, start) + " is beyond single precision";
      return false;
    }
    refusal_ = "the room is not valid JSON: " + reason(error.what()) + " at " +
               place_in_text(text_, offset) +
               (offset < text_.size() ? ", found " + character_at(text_, offset) : "");
    return false;
  }

 private:
  // nlohmann's explanation without its prefix and its excerpt of what it read: "invalid
  // literal", "unexpected end of input; expected ']'".
  static std::string reason(std::string_view what) {
    if (const std::size_t dash = what.find(" - "); dash != std::string_view::npos) {
      what.remove_prefix(dash + 3);
    } else if (const std::size_t colon = what.find(": "); colon != std::string_view::npos) {
      what.remove_prefix(colon + 2);
    }
    std::string result(what);
    if (const std::size_t excerpt = result.find("; last read: '"); excerpt != std::string::npos) {
      const std::size_t after = result.find("'; ", excerpt + 14);
      result.erase(excerpt, after == std::string::npos ? std::string::npos : after + 1 - excerpt);
    }
    return result;
  }

  bool number(const std::string& text) {
    return add(Json::binary(std::vector<std::uint8_t>(text.begin(), text.end())));
  }

  // Places `value` where the document stands: the root, the next element of an array, or the
  // member whose key came last. Returns where it went.
  template <typename Value>
  Json* place(Value&& value) {
    if (open_.empty()) {
      root_ = Json(std::forward<Value>(value));
      return &root_;
    }
    Json& parent = *open_.back();
    if (parent.is_array()) {
      parent.push_back(Json(std::forward<Value>(value)));
      return &parent.back();
    }
    *member_ = Json(std::forward<Value>(value));
    return member_;
  }

  template <typename Value>
  bool add(Value&& value) {
    place(std::forward<Value>(value));
    return true;
  }

  bool open(Json container) {
    open_.push_back(place(std::move(container)));
    return true;
  }

  bool close() {
    open_.pop_back();
    return true;
  }

  std::string_view text_;
  std::string& refusal_;
  Json root_;
  std::vector<Json*> open_;
  Json* member_ = nullptr;
};

// The GeoJSON type of `object` ("Polygon", "Feature"), or empty when it has none.
std::string type_of(const Json& object) {
  const auto type = object.find("type");
  return type != object.end() && type->is_string() ? type->get<std::string>() : std::string();
}

std::string shown_type(const std::string& type) {
  return type.empty() ? "no GeoJSON type" : "a " + quoted_excerpt(type);
}

class GeometryReader {
 public:
  RingsReading read(const Json& root) {
    if (!root.is_object()) {
      fail("the room's GeoJSON must be an object");
    } else {
      feature_collection(root);
    }
    return std::move(result_);
  }

 private:
  bool fail(std::string message) {
    if (result_.refusal.empty()) result_.refusal = std::move(message);
    return false;
  }

  bool feature_collection(const Json& object) {
    if (type_of(object) != "FeatureCollection") return feature(object);
    const auto features = object.find("features");
    if (features == object.end() || !features->is_array()) {
      return fail("the room's GeoJSON FeatureCollection has no \"features\" array");
    }
    if (features->size() != 1) {
      return fail("the room's GeoJSON FeatureCollection must hold one feature, not " +
                  std::to_string(features->size()));
    }
    const Json& only = features->front();
    if (!only.is_object() || type_of(only) != "Feature") {
      return fail("the room's GeoJSON FeatureCollection must hold a Feature, not " +
                  (only.is_object() ? shown_type(type_of(only)) : std::string("a bare value")));
    }
    return feature(only);
  }

  bool feature(const Json& object) {
    if (type_of(object) != "Feature") return geometry(object, "");
    const auto found = object.find("geometry");
    if (found == object.end() || found->is_null()) {
      return fail("the room's GeoJSON Feature has no geometry");
    }
    if (!found->is_object())
      return fail("the room's GeoJSON Feature has a geometry that is not an object");
    return geometry(*found, " Feature");
  }

  bool geometry(const Json& object, const std::string& within) {
    const std::string type = type_of(object);
    if (type != "Polygon" && type != "MultiPolygon") {
      return fail("the room's GeoJSON" + within + " must be a Polygon, not " + shown_type(type));
    }
    const auto coordinates = object.find("coordinates");
    if (coordinates == object.end() || !coordinates->is_array()) {
      return fail("the room's GeoJSON " + type + " has no \"coordinates\" array");
    }
    if (type == "Polygon") return polygon(*coordinates);
    if (coordinates->size() != 1) {
      return fail("the room's GeoJSON MultiPolygon must hold one polygon, not " +
                  std::to_string(coordinates->size()));
    }
    if (!coordinates->front().is_array()) {
      return fail("the room's GeoJSON MultiPolygon holds a polygon that is not an array of rings");
    }
    return polygon(coordinates->front());
  }

  bool polygon(const Json& rings) {
    if (rings.empty()) return fail("the room has no area: its GeoJSON polygon has no rings");
    for (const Json& ring : rings) {
      const std::string name = ring_name(result_.rings.size());
      if (!ring.is_array()) {
        return fail(name + " in the room's GeoJSON is not an array of positions");
      }
      result_.rings.emplace_back();
      bool first = true;
      for (const Json& position : ring) {
        const std::string corner =
            "corner " + std::to_string(result_.rings.back().size() + 1) + " of " + name;
        if (!position.is_array() || position.size() < 2 || position.size() > 3 ||
            !std::all_of(position.begin(), position.end(),
                         [](const Json& value) { return value.is_binary(); })) {
          return fail(corner + " in the room's GeoJSON is not a position of two or three numbers");
        }
        float xy[2] = {};
        for (std::size_t k = 0; k < 2; ++k) {
          const auto& bytes = position[k].get_binary();
          const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
          if (read_decimal(text, xy[k]) == NumberEntry::too_large) {
            return fail("the coordinate " + shown_number(text) + " of " + corner +
                        " is beyond single precision");
          }
          result_.decimals.emplace_back(text);
        }
        if (!corners_.add(first)) return fail(too_many_corners());
        first = false;
        result_.rings.back().push_back({xy[0], xy[1]});
      }
    }
    return true;
  }

  RingsReading result_;
  CornerCount corners_;
};

}  // namespace

RingsReading read_geojson_rings(std::string_view text) {
  std::string refusal;
  NumberTextDocument document(text, refusal);
  if (!Json::sax_parse(text, &document)) return {{}, refusal, {}};
  return GeometryReader().read(document.root());
}

}  // namespace sensor_grid
