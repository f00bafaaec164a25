#pragma once

#include <string>
#include <variant>
#include <vector>

#include "input/dxf_drawing.h"
#include "input/dxf_groups.h"

namespace sensor_grid {

// An INSERT as written: the block placed at `at` (in its OCS) after scaling by x_scale and
// y_scale and turning by `rotation` degrees, in columns and rows of the spacings given.
struct DxfInsert {
  DxfSource source;
  std::string block;
  DxfPoint at;
  double x_scale = 1.0;
  double y_scale = 1.0;
  double rotation = 0.0;
  long long columns = 1;
  long long rows = 1;
  double column_spacing = 0.0;
  double row_spacing = 0.0;
  // Its extrusion is (0, 0, -1): the whole placed, x mirrored.
  bool mirrored = false;
};

// An entity of the model space or of a block, with its points in world coordinates (for a
// block, the block's own).
using DxfEntity = std::variant<DxfPolyline, DxfLine, DxfCircle, DxfText, DxfInsert>;

// Reads the entities from the current record of `records` on, up to the record that ends a
// block or a section (ENDBLK, BLOCK, ENDSEC, SECTION or EOF), which it leaves current. Entities of
// paper space, 3D polylines and meshes, and entities of other kinds are left out; a fault stops
// `records`.
void read_dxf_entities(DxfRecords& records, std::vector<DxfEntity>& entities);

}  // namespace sensor_grid
