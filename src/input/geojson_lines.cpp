#include "input/geojson_lines.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "core/read_number.h"
#include "input/json_number_text.h"
#include "input/text_place.h"

namespace sensor_grid {
namespace {

using Json = nlohmann::json;

class LineReader {
 public:
  LinesReading read(const Json& root) {
    if (!root.is_object()) {
      fail("the walls' GeoJSON must be an object");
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
    if (type_of(object) != "FeatureCollection") return feature(object, "the walls' GeoJSON");
    const auto features = object.find("features");
    if (features == object.end() || !features->is_array()) {
      return fail("the walls' GeoJSON FeatureCollection has no \"features\" array");
    }
    for (std::size_t k = 0; k < features->size(); ++k) {
      const Json& one = (*features)[k];
      const std::string where = "feature " + std::to_string(k + 1) + " of the walls' GeoJSON";
      if (!one.is_object() || type_of(one) != "Feature") {
        return fail(where + " must be a Feature, not " +
                    (one.is_object() ? shown_type(type_of(one)) : std::string("a bare value")));
      }
      if (!feature(one, where)) return false;
    }
    return true;
  }

  // A Feature or a bare geometry; `where` names it in messages.
  bool feature(const Json& object, const std::string& where) {
    if (type_of(object) != "Feature") return geometry(object, where);
    const std::string within = where == "the walls' GeoJSON" ? where + " Feature" : where;
    const auto found = object.find("geometry");
    if (found == object.end() || found->is_null()) return fail(within + " has no geometry");
    if (!found->is_object()) return fail(within + " has a geometry that is not an object");
    return geometry(*found, within);
  }

  bool geometry(const Json& object, const std::string& where) {
    const std::string type = type_of(object);
    if (type != "LineString" && type != "MultiLineString") {
      return fail(where + " must be a LineString or a MultiLineString, not " + shown_type(type));
    }
    const auto coordinates = object.find("coordinates");
    if (coordinates == object.end() || !coordinates->is_array()) {
      return fail(where + " has a " + type + " with no \"coordinates\" array");
    }
    if (type == "LineString") return line(*coordinates);
    return std::all_of(coordinates->begin(), coordinates->end(),
                       [this](const Json& one) { return line(one); });
  }

  bool line(const Json& positions) {
    const std::string name = wall_name(result_.lines.size());
    if (!positions.is_array()) {
      return fail(name + " in the walls' GeoJSON is not an array of positions");
    }
    std::vector<std::string>& decimals = result_.lines.emplace_back();
    for (const Json& position : positions) {
      const std::string point = "point " + std::to_string(decimals.size() / 2 + 1) + " of " + name;
      if (!position.is_array() || position.size() < 2 || position.size() > 3 ||
          !std::all_of(position.begin(), position.end(),
                       [](const Json& value) { return value.is_binary(); })) {
        return fail(point + " in the walls' GeoJSON is not a position of two or three numbers");
      }
      for (std::size_t k = 0; k < 2; ++k) {
        const auto& bytes = position[k].get_binary();
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        float value = 0.0f;
        if (read_decimal(text, value) == NumberEntry::too_large) {
          return fail("the coordinate " + shown_number(text) + " of " + point +
                      " is beyond single precision");
        }
        decimals.emplace_back(text);
      }
      if (!points_.add()) return fail(too_many_wall_points());
    }
    return true;
  }

  LinesReading result_;
  WallPointCount points_;
};

}  // namespace

LinesReading read_geojson_lines(std::string_view text) {
  std::string refusal;
  NumberTextJson document(text, "the walls are", refusal);
  if (!Json::sax_parse(text, &document)) {
    LinesReading failed;
    failed.refusal = refusal;
    return failed;
  }
  return LineReader().read(document.root());
}

}  // namespace sensor_grid
