#include "input/room_list.h"

#include <iterator>
#include <optional>
#include <utility>

#include "core/text.h"
#include "input/room_list_formats.h"

namespace sensor_grid {
namespace {

// What the text begins with, once a byte order mark and white space are stepped over.
enum class Start { geojson, csv, broken_mark };

// Steps over a byte order mark and white space, counting in `lines` the line ends stepped over.
Start look_ahead(std::streambuf& in, std::size_t& lines) {
  constexpr int end_of_file = std::char_traits<char>::eof();
  if (in.sgetc() == 0xEF) {
    in.sbumpc();
    if (in.sgetc() != 0xBB) return Start::broken_mark;
    in.sbumpc();
    if (in.sgetc() != 0xBF) return Start::broken_mark;
    in.sbumpc();
  }
  while (in.sgetc() != end_of_file && is_json_space(in.sgetc())) {
    if (in.sbumpc() == '\n') ++lines;
  }
  return in.sgetc() == '{' ? Start::geojson : Start::csv;
}

}  // namespace

RoomListOpening open_room_list(std::istream& in) {
  RoomListOpening opening;
  std::streambuf* buffer = in.rdbuf();
  if (buffer == nullptr) return {nullptr, "there is nothing to read"};
  std::size_t lines = 0;
  const Start start = look_ahead(*buffer, lines);
  if (start == Start::broken_mark) {
    // Bytes that begin a byte order mark but are none can begin no header either.
    return {nullptr,
            "the file begins with bytes that are not text: its first line must name "
            "the columns"};
  }
  if (start == Start::geojson) {
    opening.reader = open_geojson_rooms(*buffer, lines, opening.refusal);
  } else {
    opening.reader = open_csv_rooms(*buffer, lines, opening.refusal);
  }
  if (!opening.refusal.empty()) opening.reader.reset();
  return opening;
}

void set_room_field(RoomRecord& record, RoomField field, std::string text) {
  // The values of every room, in the order of RoomField, and then the optional ones.
  static constexpr std::string RoomRecord::*given[] = {&RoomRecord::name, &RoomRecord::range,
                                                       &RoomRecord::length, &RoomRecord::breadth};
  static constexpr std::optional<std::string> RoomRecord::*optional[] = {
      &RoomRecord::clearance, &RoomRecord::pattern, &RoomRecord::rule, &RoomRecord::ceiling,
      &RoomRecord::listed_spacing};
  const auto k = static_cast<std::size_t>(field);
  if (k < std::size(given)) {
    record.*given[k] = std::move(text);
  } else if (!text.empty()) {
    record.*optional[k - std::size(given)] = std::move(text);
  }
}

std::size_t count_room_list(std::istream& in) {
  std::streambuf* buffer = in.rdbuf();
  if (buffer == nullptr) return 0;
  std::size_t lines = 0;
  const Start start = look_ahead(*buffer, lines);
  if (start == Start::broken_mark) return 0;
  return start == Start::geojson ? count_geojson_rooms(*buffer) : count_csv_rooms(*buffer);
}

}  // namespace sensor_grid
