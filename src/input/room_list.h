#pragma once

#include <cstddef>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/room.h"
#include "input/dxf_rooms.h"

namespace sensor_grid {

// One room of a file of rooms, its values as typed, before any check of their numbers.
struct RoomRecord {
  // Where the room is in the file: the line of its CSV record, or the number of its GeoJSON
  // feature (from 1), in the file's own unit (RoomListReader::unit).
  std::size_t number = 0;
  std::string name;
  std::string range;
  // A CSV room's sides; empty for a GeoJSON room.
  std::string length;
  std::string breadth;
  // Given, and not empty.
  std::optional<std::string> clearance;
  std::optional<std::string> pattern;
  // A detector code's rule in place of the range, and the ceiling height and listed spacing it
  // is applied for.
  std::optional<std::string> rule;
  std::optional<std::string> ceiling;
  std::optional<std::string> listed_spacing;
  // A GeoJSON room's floor, read and checked as read_room checks it.
  std::optional<Room> room;
  // Why the entry gives no room, in lower case without a full stop; empty when it may.
  std::string refusal;
  // A drawing's room whose walls follow arcs from outside: its sensors keep arc_clearance
  // more from the walls than asked.
  bool follows_arcs = false;
};

// Reads the rooms of a file one by one, holding no more of the file than one room's entry.
class RoomListReader {
 public:
  virtual ~RoomListReader() = default;
  // Reads the next room into `record`; false once there is none. An entry that cannot be
  // read is a record with a refusal, and reading goes on after it where the file allows.
  virtual bool next(RoomRecord& record) = 0;
  // What a record's number counts: "line" or "feature".
  virtual std::string_view unit() const = 0;
  // Whether the rooms stand where they are on one floor (GeoJSON), rather than being bare
  // rectangles to lay out side by side (CSV).
  virtual bool in_place() const = 0;
};

struct RoomListOpening {
  std::unique_ptr<RoomListReader> reader;
  // Why the file gives no rooms at all (no header, not a FeatureCollection); empty if it may.
  std::string refusal;
  // The file is a DXF drawing, in this unit.
  std::optional<DrawingUnits> drawing;
  // What standard error should say about the file as a whole, a line each.
  std::vector<std::string> notes;
};

// Opens the rooms in `in`, which must outlive the reader: GeoJSON (a FeatureCollection of one
// Polygon a room, with the properties "name", "range" and the optional "clearance", "pattern",
// "rule", "ceiling" and "listed_spacing") when its first character but white space is "{", else
// CSV with a header of the columns name, length, breadth and range or rule (or both), in any
// order, and the optional clearance, pattern, ceiling and listed_spacing.
// A DXF drawing (text whose first line but white space is a group code 0 or 999, a binary DXF or
// a DWG file, which are refused) gives the rooms that rooms_of_drawing finds with `dxf`.
// With `range_given`, the command line gives a range or a rule for the rooms that give neither,
// and a CSV header may name neither column.
RoomListOpening open_room_list(std::istream& in, const DxfRoomOptions& dxf = {},
                               bool range_given = false);

// Counts the entries in `in` quickly, without reading their values, for a progress bar; the
// count may differ from the rooms read when the file is broken.
std::size_t count_room_list(std::istream& in);

// The most bytes of one CSV record or one GeoJSON feature.
inline constexpr std::size_t max_room_entry_bytes = std::size_t{64} << 20;

}  // namespace sensor_grid
