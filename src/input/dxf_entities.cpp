// The entities of a drawing, each from its record, in the world coordinates of its block.
#include "input/dxf_entities.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "input/dxf_text.h"
#include "input/dxf_values.h"

namespace sensor_grid {
namespace {

// The groups that every entity may have.
struct Common {
  DxfSource source;
  bool paper = false;
  double extrusion[3] = {0.0, 0.0, 1.0};
};

// Reads the layer, handle, space and extrusion of the current record; false at a fault.
bool read_common(DxfRecords& records, Common& common) {
  const DxfRecord& record = records.record();
  common.source = {"0", "", record.line};
  for (const DxfGroup& group : record.groups) {
    const std::size_t at = group.code == 210   ? 0
                           : group.code == 220 ? 1
                           : group.code == 230 ? 2
                                               : 3;
    if (at < 3) {
      if (!read_dxf_real(records, group, common.extrusion[at])) return false;
    } else if (group.code == 67) {
      long long space = 0;
      if (!read_dxf_whole(records, group, space)) return false;
      common.paper = space == 1;
    } else if (group.code == 8 || group.code == 5) {
      const std::string_view word = dxf_word(group);
      const std::size_t most = group.code == 8 ? 255 : 16;
      if (word.size() > most) {
        records.fail("line " + std::to_string(group.line + 1) +
                     (group.code == 8 ? ": a layer name longer than 255 bytes"
                                      : ": a handle longer than 16 characters"));
        return false;
      }
      (group.code == 8 ? common.source.layer : common.source.handle) = word;
    }
  }
  return true;
}

// Whether the entity lies in the drawing's plane, its extrusion along z either way; else stops
// `records` with the refusal.
bool in_plane(DxfRecords& records, const Common& common, bool& mirrored) {
  const double x = common.extrusion[0];
  const double y = common.extrusion[1];
  const double z = common.extrusion[2];
  const double tolerance = 1e-12 * std::fabs(z);
  if (z != 0.0 && std::fabs(x) <= tolerance && std::fabs(y) <= tolerance) {
    mirrored = z < 0.0;
    return true;
  }
  records.fail(dxf_entity_name(records.record().type, common.source) +
               " does not lie in the drawing's plane");
  return false;
}

// The corners and the bulge groups of an LWPOLYLINE: each 10 begins a corner, 20
// and 42 belong to the last begun.
bool read_corner_group(DxfRecords& records, const DxfGroup& group,
                       std::vector<DxfVertex>& vertices) {
  double value = 0.0;
  if (group.code != 10 && group.code != 20 && group.code != 42) return true;
  if (!read_dxf_real(records, group, value)) return false;
  if (group.code == 10) {
    vertices.push_back({{value, 0.0}, 0.0});
  } else if (!vertices.empty()) {
    (group.code == 20 ? vertices.back().at.y : vertices.back().bulge) = value;
  }
  return true;
}

// Reads the flags of group 70 into `flags`, when the record has them; false at a fault.
bool read_flags(DxfRecords& records, long long& flags) {
  for (const DxfGroup& group : records.record().groups) {
    if (group.code == 70 && !read_dxf_whole(records, group, flags)) return false;
  }
  return true;
}

void mirror(DxfPoint& point) { point.x = -point.x; }

void mirror(DxfPolyline& polyline) {
  for (DxfVertex& vertex : polyline.vertices) {
    mirror(vertex.at);
    vertex.bulge = -vertex.bulge;
  }
}

// Reads the numbers of the current record into the doubles that `field` gives for their group
// codes (null for a group not read); false at a fault.
template <typename Field>
bool read_values(DxfRecords& records, Field field) {
  for (const DxfGroup& group : records.record().groups) {
    if (double* value = field(group.code);
        value != nullptr && !read_dxf_real(records, group, *value)) {
      return false;
    }
  }
  return true;
}

bool read_lwpolyline(DxfRecords& records, DxfPolyline& polyline) {
  long long flags = 0;
  if (!read_flags(records, flags)) return false;
  polyline.closed = (flags & 1) != 0;
  for (const DxfGroup& group : records.record().groups) {
    if (!read_corner_group(records, group, polyline.vertices)) return false;
  }
  return true;
}

bool read_text(DxfRecords& records, DxfText& text) {
  const bool mtext = records.record().type == "MTEXT";
  std::string words;
  for (const DxfGroup& group : records.record().groups) {
    if (group.code == 1 && !mtext) words = group.value;
    if ((group.code == 1 || group.code == 3) && mtext) words += group.value;
  }
  text.words = mtext ? dxf_mtext_words(words) : dxf_text_words(words);
  return read_values(records, [&text](int code) {
    return code == 10 ? &text.at.x : code == 20 ? &text.at.y : nullptr;
  });
}

bool read_insert(DxfRecords& records, DxfInsert& insert) {
  for (const DxfGroup& group : records.record().groups) {
    if (group.code == 2) insert.block = dxf_word(group);
    long long* count = group.code == 70   ? &insert.columns
                       : group.code == 71 ? &insert.rows
                                          : nullptr;
    if (count != nullptr && !read_dxf_whole(records, group, *count)) return false;
  }
  // A count below one places the block once.
  insert.columns = std::max(insert.columns, 1LL);
  insert.rows = std::max(insert.rows, 1LL);
  return read_values(records, [&insert](int code) {
    switch (code) {
      case 10:
        return &insert.at.x;
      case 20:
        return &insert.at.y;
      case 41:
        return &insert.x_scale;
      case 42:
        return &insert.y_scale;
      case 44:
        return &insert.column_spacing;
      case 45:
        return &insert.row_spacing;
      case 50:
        return &insert.rotation;
      default:
        return static_cast<double*>(nullptr);
    }
  });
}

// Sets `entity` to the kind that `type` names, other than POLYLINE; false for any other kind,
// which is not read.
bool read_kind(std::string_view type, DxfEntity& entity) {
  if (type == "LWPOLYLINE") {
    entity.emplace<DxfPolyline>();
  } else if (type == "TEXT" || type == "MTEXT") {
    entity.emplace<DxfText>();
  } else if (type == "INSERT") {
    entity.emplace<DxfInsert>();
  } else if (type == "LINE") {
    entity.emplace<DxfLine>();
  } else if (type == "CIRCLE") {
    entity.emplace<DxfCircle>();
  } else {
    return false;
  }
  return true;
}

// Reads the current record into `entity`, of the kind that read_kind set; false at a fault.
bool read_simple(DxfRecords& records, DxfEntity& entity) {
  if (auto* polyline = std::get_if<DxfPolyline>(&entity))
    return read_lwpolyline(records, *polyline);
  if (auto* text = std::get_if<DxfText>(&entity)) return read_text(records, *text);
  if (auto* insert = std::get_if<DxfInsert>(&entity)) return read_insert(records, *insert);
  if (auto* line = std::get_if<DxfLine>(&entity)) {
    return read_values(records, [line](int code) {
      return code == 10   ? &line->from.x
             : code == 20 ? &line->from.y
             : code == 11 ? &line->to.x
             : code == 21 ? &line->to.y
                          : nullptr;
    });
  }
  auto& circle = std::get<DxfCircle>(entity);
  return read_values(records, [&circle](int code) {
    return code == 10   ? &circle.centre.x
           : code == 20 ? &circle.centre.y
           : code == 40 ? &circle.radius
                        : nullptr;
  });
}

// Places `entity` in its block's world coordinates: an entity whose
// extrusion is (0, 0, -1) has its OCS x mirrored, except a LINE, which is in world coordinates.
void to_world(DxfEntity& entity, bool mirrored) {
  if (!mirrored) return;
  if (auto* polyline = std::get_if<DxfPolyline>(&entity)) mirror(*polyline);
  if (auto* circle = std::get_if<DxfCircle>(&entity)) mirror(circle->centre);
  if (auto* text = std::get_if<DxfText>(&entity)) mirror(text->at);
  if (auto* insert = std::get_if<DxfInsert>(&entity)) insert->mirrored = true;
}

void set_source(DxfEntity& entity, DxfSource source) {
  std::visit([&source](auto& kind) { kind.source = std::move(source); }, entity);
}

// Reads a POLYLINE and the VERTEXes after it, and leaves the record after them current (its
// SEQEND is passed over as a record of no kind read).
void read_polyline(DxfRecords& records, std::vector<DxfEntity>& entities) {
  Common common;
  long long flags = 0;
  if (!read_common(records, common) || !read_flags(records, flags)) return;
  DxfPolyline polyline;
  polyline.closed = (flags & 1) != 0;
  for (records.next(); records.record().type == "VERTEX"; records.next()) {
    long long vertex_flags = 0;
    if (!read_flags(records, vertex_flags)) return;
    DxfVertex corner;
    const bool read = read_values(records, [&corner](int code) {
      return code == 10   ? &corner.at.x
             : code == 20 ? &corner.at.y
             : code == 42 ? &corner.bulge
                          : nullptr;
    });
    if (!read) return;
    // A spline's frame is not on its curve.
    if ((vertex_flags & 16) == 0) polyline.vertices.push_back(corner);
  }
  // 3D polylines, polygon meshes and polyface meshes are not plan.
  if (common.paper || (flags & (8 | 16 | 64)) != 0) return;
  bool mirrored = false;
  if (!in_plane(records, common, mirrored)) return;
  DxfEntity entity = std::move(polyline);
  to_world(entity, mirrored);
  set_source(entity, std::move(common.source));
  entities.push_back(std::move(entity));
}

}  // namespace

void read_dxf_entities(DxfRecords& records, std::vector<DxfEntity>& entities) {
  for (;;) {
    const std::string_view type = records.record().type;
    if (type == "ENDBLK" || type == "BLOCK" || type == "ENDSEC" || type == "SECTION" ||
        type == "EOF") {
      return;
    }
    if (type == "POLYLINE") {
      read_polyline(records, entities);
      continue;
    }
    Common common;
    DxfEntity entity;
    if (read_kind(type, entity) && read_common(records, common) && read_simple(records, entity) &&
        !common.paper) {
      // A LINE is in world coordinates, whatever its extrusion.
      bool mirrored = false;
      if (std::holds_alternative<DxfLine>(entity) || in_plane(records, common, mirrored)) {
        to_world(entity, mirrored);
        set_source(entity, std::move(common.source));
        entities.push_back(std::move(entity));
      }
    }
    records.next();
  }
}

}  // namespace sensor_grid
