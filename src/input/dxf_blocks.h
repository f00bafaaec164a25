#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "input/dxf_drawing.h"
#include "input/dxf_entities.h"

namespace sensor_grid {

// A block's definition: its base point and its entities in its own coordinates.
struct DxfBlock {
  DxfPoint base;
  std::vector<DxfEntity> entities;
};

// The blocks of a drawing by their names in upper case, as CAD programs match them.
using DxfBlocks = std::map<std::string, DxfBlock>;

// The block that `insert` places, or null when there is none of its name.
const DxfBlock* find_dxf_block(const DxfBlocks& blocks, const DxfInsert& insert);

// How much an entity expands into, its blocks inserted: the entities, each placement of a block
// counted as one as well, and the corners of polylines and the bytes of words of texts.
struct DxfExpansion {
  std::size_t entities = 0;
  std::size_t size = 0;
};

// The most corners and bytes of words a drawing may expand into, for a limit of `most`
// entities.
constexpr std::size_t max_dxf_expanded_size(std::size_t most) { return 8 * most; }

// Checks that the entities of the model space expand within `most` entities, the blocks they
// insert all defined, none inserting itself and none nested deeper than max_dxf_insert_depth:
// empty if so, else the refusal.
std::string check_dxf_expansion(const std::vector<DxfEntity>& model, const DxfBlocks& blocks,
                                std::size_t most);

// The entities of the model space with every INSERT expanded into the entities of its block,
// in world coordinates, into `drawing`, once check_dxf_expansion has passed them: empty, or the
// refusal of an arc or a circle scaled unevenly, or of an entity placed beyond 1e15.
std::string expand_dxf_entities(const std::vector<DxfEntity>& model, const DxfBlocks& blocks,
                                DxfDrawing& drawing);

}  // namespace sensor_grid
