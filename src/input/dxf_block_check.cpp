// Whether the blocks that a drawing inserts can be expanded: all defined, none inserting itself,
// not too deep and not too many entities, found before any is expanded.
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "core/text.h"
#include "input/dxf_blocks.h"
#include "input/dxf_values.h"
#include "input/text_place.h"

namespace sensor_grid {
namespace {

// `a` times `b`, or `cap` if that is more.
std::size_t capped_product(std::size_t a, std::size_t b, std::size_t cap) {
  if (b != 0 && a > cap / b) return cap;
  return std::min(a * b, cap);
}

std::size_t capped_sum(std::size_t a, std::size_t b, std::size_t cap) {
  return a > cap - std::min(b, cap) ? cap : std::min(a + b, cap);
}

// The corners or the bytes of words that an entity other than an INSERT holds.
std::size_t size_of(const DxfEntity& entity) {
  if (const auto* polyline = std::get_if<DxfPolyline>(&entity)) return polyline->vertices.size();
  if (const auto* text = std::get_if<DxfText>(&entity)) return text->words.size();
  return 0;
}

// A block measured: what it expands into and how deep its INSERTs nest within it.
struct Measure {
  DxfExpansion expansion;
  int height = 0;
};

class ExpansionCheck {
 public:
  ExpansionCheck(const DxfBlocks& blocks, std::size_t most)
      : blocks_(blocks), most_(most), most_size_(max_dxf_expanded_size(most)) {}

  // Adds what `entities` expand into to `expansion`, its INSERTs at the depth `level`; false
  // with the refusal set at a fault.
  bool add(const std::vector<DxfEntity>& entities, int level, Measure& measure);

  std::string refusal;

 private:
  bool add_insert(const DxfInsert& insert, int level, Measure& measure);
  bool measure_block(const DxfInsert& insert, const DxfBlock& block, int level, Measure& measure);

  const DxfBlocks& blocks_;
  std::size_t most_;
  std::size_t most_size_;
  // Blocks being measured are in it with no value, blocks measured with theirs.
  std::map<const DxfBlock*, std::optional<Measure>> measured_;
};

bool ExpansionCheck::add(const std::vector<DxfEntity>& entities, int level, Measure& measure) {
  for (const DxfEntity& entity : entities) {
    if (const auto* insert = std::get_if<DxfInsert>(&entity)) {
      if (!add_insert(*insert, level, measure)) return false;
      continue;
    }
    measure.expansion.entities = capped_sum(measure.expansion.entities, 1, most_ + 1);
    measure.expansion.size = capped_sum(measure.expansion.size, size_of(entity), most_size_ + 1);
  }
  return true;
}

bool ExpansionCheck::add_insert(const DxfInsert& insert, int level, Measure& measure) {
  const std::string name = dxf_entity_name("INSERT", insert.source);
  if (level > max_dxf_insert_depth) {
    refusal = name + ": blocks within blocks deeper than " + std::to_string(max_dxf_insert_depth);
    return false;
  }
  const DxfBlock* block = find_dxf_block(blocks_, insert);
  if (block == nullptr) {
    refusal = name + ": the block " + quoted_excerpt(insert.block) + " is not defined";
    return false;
  }
  Measure inner;
  if (!measure_block(insert, *block, level, inner)) return false;
  const std::size_t placements = capped_product(static_cast<std::size_t>(insert.columns),
                                                static_cast<std::size_t>(insert.rows), most_ + 1);
  const std::size_t entities = capped_sum(inner.expansion.entities, 1, most_ + 1);
  measure.expansion.entities = capped_sum(
      measure.expansion.entities, capped_product(placements, entities, most_ + 1), most_ + 1);
  measure.expansion.size =
      capped_sum(measure.expansion.size,
                 capped_product(placements, inner.expansion.size, most_size_ + 1), most_size_ + 1);
  measure.height = std::max(measure.height, inner.height + 1);
  return true;
}

bool ExpansionCheck::measure_block(const DxfInsert& insert, const DxfBlock& block, int level,
                                   Measure& measure) {
  const auto found = measured_.find(&block);
  if (found != measured_.end() && !found->second) {
    refusal = dxf_entity_name("INSERT", insert.source) + ": the block " +
              quoted_excerpt(insert.block) + " inserts itself";
    return false;
  }
  if (found == measured_.end()) {
    measured_.emplace(&block, std::nullopt);
    Measure inner;
    if (!add(block.entities, level + 1, inner)) return false;
    measured_[&block] = inner;
  }
  measure = *measured_[&block];
  if (level + measure.height > max_dxf_insert_depth) {
    refusal = dxf_entity_name("INSERT", insert.source) + ": blocks within blocks deeper than " +
              std::to_string(max_dxf_insert_depth);
    return false;
  }
  return true;
}

}  // namespace

const DxfBlock* find_dxf_block(const DxfBlocks& blocks, const DxfInsert& insert) {
  const auto found = blocks.find(ascii_upper(insert.block));
  return found == blocks.end() ? nullptr : &found->second;
}

std::string check_dxf_expansion(const std::vector<DxfEntity>& model, const DxfBlocks& blocks,
                                std::size_t most) {
  ExpansionCheck check(blocks, most);
  Measure measure;
  if (!check.add(model, 1, measure)) return check.refusal;
  if (measure.expansion.entities > most) {
    return "the drawing expands into more than " + with_thousands(most) +
           " entities, blocks inserted";
  }
  if (measure.expansion.size > max_dxf_expanded_size(most)) {
    return "the drawing expands into more than " + with_thousands(max_dxf_expanded_size(most)) +
           " corners and characters of text, blocks inserted";
  }
  return {};
}

}  // namespace sensor_grid
