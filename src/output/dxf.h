#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/drawing_units.h"
#include "core/geometry.h"
#include "core/sensor.h"
#include "output/text_sink.h"
#include "plan/plan.h"

namespace sensor_grid::dxf {

// The drawing's layers: what each holds is drawn on a layer of its own.
inline constexpr std::string_view walls = "WALLS";        // the outline and the holes
inline constexpr std::string_view sensors = "SENSORS";    // a point at every sensor
inline constexpr std::string_view coverage = "COVERAGE";  // a circle of the range about each
inline constexpr std::string_view worst = "WORST";        // the point worst served
inline constexpr std::string_view labels = "LABELS";      // the rooms' names and figures
// The floor that no sensor reaches, hatched: only in a drawing in the units of a plan.
inline constexpr std::string_view uncovered = "UNCOVERED";
// The inner walls that block sight: only in a drawing of rooms with sight, where UNCOVERED
// hatches the floor out of sight or range.
inline constexpr std::string_view partitions = "PARTITIONS";

// The block that stands for a sensor in a drawing in the units of a plan, and its attributes.
inline constexpr std::string_view sensor_block = "SENSOR";
inline constexpr std::string_view room_tag = "ROOM";
inline constexpr std::string_view number_tag = "NUMBER";

// How a room's rule is labelled: by its lines below the room, or by its name in the room's title
// where other rooms would stand in the way of the lines.
enum class RuleLabel { lines, name };

// An ASCII DXF drawing of release 12 in metres, written as it goes: the header and the layers
// when it starts, then room after room, then the end.
class Drawing {
 public:
  // With `sight`, the rooms' sensors cover only what they see.
  explicit Drawing(TextSink& sink, bool sight = false);
  // A drawing to lay over the plan that the rooms were read from: in the plan's units and its
  // $INSUNITS, each sensor an INSERT of the block SENSOR whose attributes name its room and
  // number it in the room, and the floor of a room not covered hatched on UNCOVERED.
  Drawing(TextSink& sink, const DrawingUnits& units, bool sight = false);
  // Draws one planned room shifted by `offset` metres, labelled `name` (may be empty).
  void room(const Plan& plan, Point offset, std::string_view name,
            RuleLabel rule_label = RuleLabel::lines);
  // Ends the drawing; nothing may be drawn after.
  void finish();

 private:
  void header(int insunits);
  void tables();
  void blocks();
  void sensor_circles(const Plan& plan, Point offset, std::string_view name);
  void code(int group, std::string_view value);
  // A number in metres: in single precision, or in a plan's units to a tenth of a millimetre.
  void real(int group, double value);
  // A decimal number of metres, in the plan's units when there are any.
  void number(int group, std::string_view metres);
  // A length in metres such as the range, in the shortest text that single precision reads back.
  void length(int group, float value);
  // A coordinate of a room's frame, moved by `shift`: exactly, as format_placed writes it, when
  // the room is drawn where it stands, its frame moved by its origin.
  void placed(int group, float local, double shift);
  void placed_point(std::string_view entity, Sensor local, Point shift);
  void point(std::string_view layer, double x, double y);
  void text(double x, double y, double height, std::string_view words);
  // The sensor `s` of a room, `index` from 1 in the room, as an INSERT of the sensor's block.
  void insert(Sensor s, Point shift, std::string_view room, std::int64_t index);
  void attribute(std::string_view tag, std::string_view value, double x, double y, bool shown);
  // The floor of the room that no sensor reaches, hatched, for a room not covered; with sight,
  // the floor that too few sensors reach in sight.
  void hatch(const Plan& plan, Point offset);
  // The room's inner walls, on PARTITIONS.
  void inner_walls(const Plan& plan, Point offset);
  // `lines` centred on (x, y), one under the other, as large as fits a box of `width` by
  // `height` metres: a room's labels in a drawing over a plan, inside the room rather than
  // over its neighbours.
  void centred_lines(double x, double y, double width, double height,
                     const std::vector<std::string>& lines);

  TextSink& sink_;
  // The room being drawn stands where it stands in the building.
  bool in_place_ = false;
  std::optional<DrawingUnits> units_;
  bool sight_ = false;
};

}  // namespace sensor_grid::dxf
