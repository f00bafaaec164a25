// A DXF drawing's sections: the header's units, the blocks and the entities of the model space.
#include "input/dxf_drawing.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "core/text.h"
#include "input/dxf_blocks.h"
#include "input/dxf_entities.h"
#include "input/dxf_groups.h"
#include "input/dxf_values.h"

namespace sensor_grid {
namespace {

constexpr std::string_view binary_signature{"AutoCAD Binary DXF\r\n\x1a\0", 22};

bool binary_dxf(std::string_view text) { return text.starts_with(binary_signature); }

bool dwg(std::string_view text) {
  return text.size() >= 6 && text.starts_with("AC10") && is_ascii_digit(text[4]) &&
         is_ascii_digit(text[5]);
}

// Whether the first line of `text` that is not blank is the group code 0 or 999.
bool ascii_dxf(std::string_view text) {
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    line = trim_spaces_and_tabs(line);
    if (!line.empty()) return line == "0" || line == "999";
    start = end + 1;
  }
  return false;
}

// The name of the section that the current record begins.
std::string_view section_name(const DxfRecord& record) {
  for (const DxfGroup& group : record.groups) {
    if (group.code == 2) return dxf_word(group);
  }
  return {};
}

// Reads $INSUNITS from the groups of the HEADER section: the group 70 after its group 9.
void read_header(DxfRecords& records, std::optional<int>& units) {
  bool in_units = false;
  for (const DxfGroup& group : records.record().groups) {
    if (group.code == 9) in_units = dxf_word(group) == "$INSUNITS";
    if (in_units && group.code == 70) {
      long long value = 0;
      if (!read_dxf_whole(records, group, value)) return;
      units = static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
    }
  }
}

// Whether the blocks of `name` are of paper space, which is not plan.
bool paper_space(std::string_view name) { return ascii_upper(name).starts_with("*PAPER_SPACE"); }

// Reads the BLOCK of the current record and the entities after it, up to its ENDBLK.
void read_block(DxfRecords& records, DxfBlocks& blocks) {
  std::string name;
  DxfBlock block;
  for (const DxfGroup& group : records.record().groups) {
    if (group.code == 2) name = dxf_word(group);
    double* value = group.code == 10 ? &block.base.x : group.code == 20 ? &block.base.y : nullptr;
    if (value != nullptr && !read_dxf_real(records, group, *value)) return;
  }
  records.next();
  read_dxf_entities(records, block.entities);
  if (paper_space(name)) block.entities.clear();
  // Of two blocks of one name, the first counts.
  blocks.emplace(ascii_upper(name), std::move(block));
  if (records.record().type == "ENDBLK") records.next();
}

void read_blocks(DxfRecords& records, DxfBlocks& blocks) {
  records.next();
  for (;;) {
    const std::string_view type = records.record().type;
    if (type == "ENDSEC" || type == "SECTION" || type == "EOF") return;
    if (type == "BLOCK") {
      read_block(records, blocks);
    } else {
      records.next();
    }
  }
}

// Reads the entities of the ENTITIES section; a BLOCK or an ENDBLK among them is passed over.
void read_model(DxfRecords& records, std::vector<DxfEntity>& model) {
  records.next();
  for (;;) {
    read_dxf_entities(records, model);
    const std::string_view type = records.record().type;
    if (type != "BLOCK" && type != "ENDBLK") return;
    records.next();
  }
}

// Reads the section of the current record into `drawing`, `model` and `blocks`, and leaves the
// record after what it read current.
void read_section(DxfRecords& records, DxfDrawing& drawing, std::vector<DxfEntity>& model,
                  DxfBlocks& blocks) {
  const std::string_view name = section_name(records.record());
  if (name == "BLOCKS") {
    read_blocks(records, blocks);
  } else if (name == "ENTITIES") {
    read_model(records, model);
  } else {
    if (name == "HEADER") read_header(records, drawing.units);
    records.next();
  }
}

}  // namespace

bool looks_like_dxf(std::string_view text) {
  return binary_dxf(text) || dwg(text) || ascii_dxf(text);
}

DxfReading read_dxf(std::string_view text, std::size_t most_entities) {
  DxfReading reading;
  if (binary_dxf(text)) {
    reading.refusal = "a binary DXF: save the drawing as ASCII DXF";
  } else if (dwg(text)) {
    reading.refusal =
        "a DWG drawing, not a DXF one: convert it to DXF first, for example with the ODA File "
        "Converter or LibreDWG's dwg2dxf";
  } else if (!ascii_dxf(text)) {
    reading.refusal = "not a DXF drawing: its first line should be the group code 0 or 999";
  }
  if (!reading.ok()) return reading;
  DxfRecords records(text);
  std::vector<DxfEntity> model;
  DxfBlocks blocks;
  for (records.next(); records.record().type != "EOF";) {
    if (records.record().type == "SECTION") {
      read_section(records, reading.drawing, model, blocks);
    } else {
      records.next();
    }
  }
  reading.refusal = records.refusal();
  if (reading.ok()) reading.refusal = check_dxf_expansion(model, blocks, most_entities);
  if (reading.ok()) reading.refusal = expand_dxf_entities(model, blocks, reading.drawing);
  if (!reading.ok()) reading.drawing = {};
  return reading;
}

}  // namespace sensor_grid
