// The entities of the model space with every INSERT replaced by the entities of its block,
// placed in world coordinates.
#include "input/dxf_blocks.h"

#include <cmath>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "core/turn.h"
#include "input/dxf_values.h"
#include "input/text_place.h"

namespace sensor_grid {
namespace {

// One placement of a block by an INSERT: its column and row, and its turn, a quarter turn
// exactly (0 to 3) or by its cosine and sine.
struct Placement {
  // The INSERT and its block are borrowed from the model and the block list, which must outlive
  // the expansion.
  const DxfInsert* insert = nullptr;
  const DxfBlock* block = nullptr;
  double column = 0.0;
  double row = 0.0;
  // 0 to 3 for an exact quarter turn, or -1 when the cosine and sine below are used instead.
  int quarter = 0;
  double cos = 1.0;
  double sin = 0.0;
  // The layer that the block's entities of layer "0" take.
  const std::string* layer = nullptr;
};

// Sets the turn of `placement` from its INSERT's rotation in degrees.
void set_turn(Placement& placement) {
  // std::fmod keeps the rotation's sign, so -90 stays -90 and then becomes 270, quarter 3. A tiny
  // negative angle plus 360 can round to 360.0, which is why 360.0 also counts as no turn.
  double degrees = std::fmod(placement.insert->rotation, 360.0);
  if (degrees < 0.0) degrees += 360.0;
  placement.quarter = degrees == 0.0 || degrees == 360.0 ? 0
                      : degrees == 90.0                  ? 1
                      : degrees == 180.0                 ? 2
                      : degrees == 270.0                 ? 3
                                                         : -1;
  // Exact quarter turns are done by swapping and negating, so they bring no rounding; only other
  // angles use the cosine and sine.
  if (placement.quarter < 0) {
    const CosSin turn = cos_sin_degrees(degrees);
    placement.cos = turn.cos;
    placement.sin = turn.sin;
  }
}

// A point of the block of `placement` in the coordinates of the block or space of its INSERT.
DxfPoint placed_point(const Placement& placement, DxfPoint point) {
  const DxfInsert& insert = *placement.insert;
  // The block's base point moves to the origin, then the scales apply and the array offset is
  // added before turning, so columns and rows turn with the block.
  const double x = (point.x - placement.block->base.x) * insert.x_scale +
                   placement.column * insert.column_spacing;
  const double y =
      (point.y - placement.block->base.y) * insert.y_scale + placement.row * insert.row_spacing;
  DxfPoint turned;
  // Turns are counterclockwise: case 1 sends (1, 0) to (0, 1).
  switch (placement.quarter) {
    case 0:
      turned = {x, y};
      break;
    case 1:
      turned = {-y, x};
      break;
    case 2:
      turned = {-x, -y};
      break;
    case 3:
      turned = {y, -x};
      break;
    default:
      turned = {placement.cos * x - placement.sin * y, placement.sin * x + placement.cos * y};
  }
  DxfPoint placed{insert.at.x + turned.x, insert.at.y + turned.y};
  // The mirror flips x after the insertion point is added, so it reflects across the y axis of the
  // INSERT's own space.
  if (insert.mirrored) placed.x = -placed.x;
  return placed;
}

// Handedness reverses when exactly one scale is negative, and the mirrored flag reverses it again:
// x scale -1, y scale 1 and mirrored gives false.
bool mirrors(const DxfInsert& insert) {
  return ((insert.x_scale < 0.0) != (insert.y_scale < 0.0)) != insert.mirrored;
}

// Only magnitudes compare, so scales -2 and 2 count as even.
bool uneven(const DxfInsert& insert) {
  return std::fabs(insert.x_scale) != std::fabs(insert.y_scale);
}

bool within_range(DxfPoint point) {
  return std::fabs(point.x) <= max_dxf_number && std::fabs(point.y) <= max_dxf_number;
}

class Expansion {
 public:
  explicit Expansion(DxfDrawing& drawing) : drawing_(drawing) {}

  // Adds the entities of the model space, every block inserted; false with the refusal set at a
  // fault.
  bool add_model(const std::vector<DxfEntity>& model, const DxfBlocks& blocks);

  std::string refusal;

 private:
  bool add_insert(const DxfInsert& insert);
  // Adds the entities of the block of the last placement.
  bool add_block();
  bool add(const DxfEntity& entity);
  bool place(DxfPolyline& polyline);
  bool place(DxfCircle& circle);
  bool place(DxfPoint& point);
  bool place(DxfLine& line) { return place(line.from) && place(line.to); }
  bool place(DxfText& text) { return place(text.at); }
  void set_source(DxfSource& source) const;
  std::vector<DxfPolyline>& kept(const DxfPolyline&) { return drawing_.polylines; }
  std::vector<DxfLine>& kept(const DxfLine&) { return drawing_.lines; }
  std::vector<DxfCircle>& kept(const DxfCircle&) { return drawing_.circles; }
  std::vector<DxfText>& kept(const DxfText&) { return drawing_.texts; }
  // Whether no placement scales unevenly; else false with the refusal set.
  bool evenly_scaled();
  // Sets the refusal of an entity placed beyond max_dxf_number and returns false.
  bool place_beyond_range();

  DxfDrawing& drawing_;
  const DxfBlocks* blocks_ = nullptr;
  std::vector<Placement> placements_;
};

bool Expansion::add_model(const std::vector<DxfEntity>& model, const DxfBlocks& blocks) {
  blocks_ = &blocks;
  for (const DxfEntity& entity : model) {
    if (!add(entity)) return false;
  }
  return true;
}

bool Expansion::add_insert(const DxfInsert& insert) {
  Placement placement{&insert, find_dxf_block(*blocks_, insert)};
  set_turn(placement);
  // An INSERT on layer 0 within a block takes the layer its enclosing placement gives; at model
  // level it keeps its own.
  const bool own_layer = insert.source.layer != "0" || placements_.empty();
  placement.layer = own_layer ? &insert.source.layer : placements_.back().layer;
  // placements_ is a stack of nested placements, innermost last. Each array copy is pushed, its
  // block added, and then popped before any failure is passed on. A count of zero or below adds
  // nothing.
  for (long long row = 0; row < insert.rows; ++row) {
    for (long long column = 0; column < insert.columns; ++column) {
      placement.column = static_cast<double>(column);
      placement.row = static_cast<double>(row);
      placements_.push_back(placement);
      const bool added = add_block();
      placements_.pop_back();
      if (!added) return false;
    }
  }
  return true;
}

bool Expansion::add_block() {
  for (const DxfEntity& entity : placements_.back().block->entities) {
    if (!add(entity)) return false;
  }
  return true;
}

bool Expansion::add(const DxfEntity& entity) {
  return std::visit(
      [this](const auto& kind) {
        using Kind = std::decay_t<decltype(kind)>;
        // An INSERT expands recursively. Any other entity is copied, placed through every
        // placement, given its source, and appended to the drawing list that the kept overload
        // picks for its type.
        if constexpr (std::is_same_v<Kind, DxfInsert>) {
          return add_insert(kind);
        } else {
          Kind placed = kind;
          if (!place(placed)) return false;
          set_source(placed.source);
          kept(placed).push_back(std::move(placed));
          return true;
        }
      },
      entity);
}

void Expansion::set_source(DxfSource& source) const {
  // Entities of the model space keep their own source. Placed ones take the handle and line of the
  // outermost INSERT, and a layer of 0 becomes the innermost placement's layer.
  if (placements_.empty()) return;
  const DxfInsert& outermost = *placements_.front().insert;
  if (source.layer == "0") source.layer = *placements_.back().layer;
  source.handle = outermost.source.handle;
  source.line = outermost.source.line;
}

bool Expansion::place(DxfPoint& point) {
  // Placements apply innermost first. With unit scales and origin base points, a point (1, 0) of a
  // block inserted at (10, 0), within a block inserted at (100, 0), becomes (11, 0) and then (111,
  // 0).
  for (auto placement = placements_.rbegin(); placement != placements_.rend(); ++placement) {
    point = placed_point(*placement, point);
  }
  return within_range(point) || place_beyond_range();
}

bool Expansion::place_beyond_range() {
  const DxfInsert& outermost = *placements_.front().insert;
  refusal = dxf_entity_name("INSERT", outermost.source) + ": places an entity of the block " +
            quoted_excerpt(outermost.block) + " beyond 1e15";
  return false;
}

bool Expansion::evenly_scaled() {
  for (const Placement& placement : placements_) {
    if (uneven(*placement.insert)) {
      refusal = dxf_entity_name("INSERT", placement.insert->source) + ": scales the block " +
                quoted_excerpt(placement.insert->block) +
                " unevenly, which would turn its arcs or circles into ellipses";
      return false;
    }
  }
  return true;
}

bool Expansion::place(DxfPolyline& polyline) {
  bool arcs = false;
  for (DxfVertex& vertex : polyline.vertices) {
    if (!place(vertex.at)) return false;
    arcs = arcs || vertex.bulge != 0.0;
  }
  // Bulges describe arcs, which stay circular only when every placement scales evenly.
  if (arcs && !evenly_scaled()) return false;
  bool mirrored = false;
  // Parity of mirroring over all placements: two mirrors cancel, while an odd count reverses each
  // arc's direction and so the bulge's sign.
  for (const Placement& placement : placements_) mirrored = mirrored != mirrors(*placement.insert);
  if (mirrored) {
    for (DxfVertex& vertex : polyline.vertices) vertex.bulge = -vertex.bulge;
  }
  return true;
}

bool Expansion::place(DxfCircle& circle) {
  if (!place(circle.centre) || !evenly_scaled()) return false;
  for (const Placement& placement : placements_) {
    // Multiplying by the x scale alone holds because evenly_scaled has made each placement's x and
    // y scales equal in magnitude.
    circle.radius *= std::fabs(placement.insert->x_scale);
  }
  if (std::fabs(circle.radius) <= max_dxf_number) return true;
  return place_beyond_range();
}

}  // namespace

std::string expand_dxf_entities(const std::vector<DxfEntity>& model, const DxfBlocks& blocks,
                                DxfDrawing& drawing) {
  Expansion expansion(drawing);
  // On a refusal, the drawing may already hold entities added before the fault.
  return expansion.add_model(model, blocks) ? std::string() : expansion.refusal;
}

}  // namespace sensor_grid
