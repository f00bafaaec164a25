#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>

#include "input/room_list.h"

namespace sensor_grid {

// The values of a room that a file of rooms may give, in the order of room_field_names: a CSV
// file's columns, a GeoJSON feature's properties but length and breadth. Those that every room
// has come first, the optional ones after breadth.
enum class RoomField {
  name,
  range,
  length,
  breadth,
  clearance,
  pattern,
  rule,
  ceiling,
  listed_spacing
};

inline constexpr std::array<std::string_view, 9> room_field_names = {
    "name",    "range", "length",  "breadth",       "clearance",
    "pattern", "rule",  "ceiling", "listed_spacing"};

// Sets the value of `record` that `field` names to `text`; an optional value given empty is not
// given.
void set_room_field(RoomRecord& record, RoomField field, std::string text);

// The two kinds of room file behind open_room_list and count_room_list. Each opening reads
// as far as the first room and sets `refusal` when the file gives no rooms at all; `lines` line
// ends have been read from the file before; `range_given` as open_room_list takes it.
std::unique_ptr<RoomListReader> open_csv_rooms(std::streambuf& in, std::size_t lines,
                                               bool range_given, std::string& refusal);
std::unique_ptr<RoomListReader> open_geojson_rooms(std::streambuf& in, std::size_t lines,
                                                   std::string& refusal);

// The rooms of a DXF drawing, the whole of whose text is `text`.
RoomListOpening open_dxf_rooms(std::string_view text, const DxfRoomOptions& options);

// The most bytes of a DXF drawing.
inline constexpr std::size_t max_drawing_bytes = std::size_t{1} << 30;

std::size_t count_csv_rooms(std::streambuf& in);
std::size_t count_geojson_rooms(std::streambuf& in);

}  // namespace sensor_grid
