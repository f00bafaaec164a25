#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sensor_grid {

// A point of a drawing, in the drawing's own units and world coordinates.
struct DxfPoint {
  double x = 0.0;
  double y = 0.0;
};

// Where an entity came from: its layer, its handle (group 5; empty in drawings without handles)
// and the line of the file where it begins. An entity of a block takes the handle and the line
// of the INSERT that placed it (the outermost one, for blocks within blocks), and the layer of
// its own, unless that is "0", when it takes the layer of the INSERT, as CAD programs show it.
struct DxfSource {
  std::string layer;
  std::string handle;
  std::size_t line = 0;
};

// A corner of a polyline, and the bulge of the segment from it to the next corner: the tangent
// of a quarter of the arc's included angle, positive counterclockwise, 0 for a straight segment.
struct DxfVertex {
  DxfPoint at;
  double bulge = 0.0;
};

// An LWPOLYLINE, or a 2D POLYLINE with its VERTEXes, in world coordinates.
struct DxfPolyline {
  DxfSource source;
  std::vector<DxfVertex> vertices;
  // The closed flag (bit 1 of group 70) is set; a polyline whose last corner equals its first
  // may close as well, which the reader leaves for the caller to see.
  bool closed = false;
};

struct DxfLine {
  DxfSource source;
  DxfPoint from;
  DxfPoint to;
};

struct DxfCircle {
  DxfSource source;
  DxfPoint centre;
  double radius = 0.0;
};

// A TEXT or an MTEXT: its insertion point and its words, MTEXT's formatting taken out and its
// paragraphs joined with a space.
struct DxfText {
  DxfSource source;
  DxfPoint at;
  std::string words;
};

// The entities of a drawing that hold rooms, walls and names, every block inserted expanded into
// them in world coordinates, in the order of the file.
struct DxfDrawing {
  // $INSUNITS of the header, when the drawing gives it.
  std::optional<int> units;
  std::vector<DxfPolyline> polylines;
  std::vector<DxfLine> lines;
  std::vector<DxfCircle> circles;
  std::vector<DxfText> texts;
};

// A drawing read, or why it could not be.
struct DxfReading {
  DxfDrawing drawing;
  // Empty when the drawing was read; else what is wrong and where, on one line, in lower case
  // without a full stop: "line 12: ...", or "the INSERT 2A at line 40: ...".
  std::string refusal;

  bool ok() const { return refusal.empty(); }
};

// The most blocks within blocks that an INSERT may expand into.
inline constexpr int max_dxf_insert_depth = 16;
// The most entities that a drawing may expand into, blocks inserted.
inline constexpr std::size_t max_dxf_entities = std::size_t{1} << 22;

// Whether `text` begins as a DXF file does: ASCII (a group code 0 or 999 on the first line that
// is not empty), binary ("AutoCAD Binary DXF") or a DWG file ("AC10" and digits), which the
// reader refuses with a hint.
bool looks_like_dxf(std::string_view text);

// Reads an ASCII DXF drawing of any release (R12 to 2018): the header's $INSUNITS, the blocks,
// and the entities LWPOLYLINE, POLYLINE with VERTEX and SEQEND, LINE, CIRCLE, TEXT, MTEXT and
// INSERT (its position, scale, rotation, columns and rows, blocks within blocks). Other entities
// are skipped. Refused: text that is not DXF, a binary DXF or a DWG file (with how to convert),
// a file that ends before its EOF, a group code that is not a number, a value that is not a
// number where one must be, a block inserted that is not defined, a block that inserts itself, an
// INSERT nested deeper than max_dxf_insert_depth, an arc or a circle scaled unevenly, an entity
// whose extrusion is not along the z axis (either way), more than max_dxf_entities entities.
// Expanded entities are counted as max_dxf_entities is; `most_entities` lowers the limit, and
// with it the corners and characters of text allowed, eight for each entity.
DxfReading read_dxf(std::string_view text, std::size_t most_entities = max_dxf_entities);

}  // namespace sensor_grid
