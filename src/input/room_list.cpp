#include "input/room_list.h"

#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/text.h"
#include "input/dxf_drawing.h"
#include "input/room_list_formats.h"

namespace sensor_grid {
namespace {

RoomListOpening refused(std::string why) {
  RoomListOpening opening;
  opening.refusal = std::move(why);
  return opening;
}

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

// The text of `in` up to the end of its first line that is not blank and 32 bytes at least, at
// most `most` bytes: enough to tell a drawing from a list of rooms.
std::string head_of(std::streambuf& in, std::size_t most) {
  constexpr int end_of_file = std::char_traits<char>::eof();
  std::string head;
  bool blank = true;
  while (head.size() < most && in.sgetc() != end_of_file) {
    const char c = static_cast<char>(in.sbumpc());
    head += c;
    // Far enough for a binary DXF's sentinel, which runs past its first line end.
    if (c == '\n' && !blank && head.size() >= 32) break;
    if (!is_ascii_space(c)) blank = false;
  }
  return head;
}

// A stream buffer that gives `head` and then what is left of `rest`.
class Replay final : public std::streambuf {
 public:
  Replay(std::string head, std::streambuf& rest) : head_(std::move(head)), rest_(rest) {
    setg(head_.data(), head_.data(), head_.data() + head_.size());
  }

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    const std::streamsize got = rest_.sgetn(buffer_, sizeof buffer_);
    if (got <= 0) return traits_type::eof();
    setg(buffer_, buffer_, buffer_ + got);
    return traits_type::to_int_type(*gptr());
  }

 private:
  std::string head_;
  std::streambuf& rest_;
  char buffer_[1 << 16];
};

// A reader that owns the stream buffer it reads.
class ReplayingReader final : public RoomListReader {
 public:
  ReplayingReader(std::unique_ptr<Replay> buffer, std::unique_ptr<RoomListReader> reader)
      : buffer_(std::move(buffer)), reader_(std::move(reader)) {}
  bool next(RoomRecord& record) override { return reader_->next(record); }
  std::string_view unit() const override { return reader_->unit(); }
  bool in_place() const override { return reader_->in_place(); }

 private:
  std::unique_ptr<Replay> buffer_;
  std::unique_ptr<RoomListReader> reader_;
};

// The whole of a drawing whose text begins with `head`, or a refusal when it is too large.
RoomListOpening open_drawing(std::string head, std::streambuf& rest, const DxfRoomOptions& dxf) {
  std::string text = std::move(head);
  char chunk[1 << 16];
  while (true) {
    const std::streamsize got = rest.sgetn(chunk, sizeof chunk);
    if (got <= 0) break;
    if (text.size() + static_cast<std::size_t>(got) > max_drawing_bytes) {
      return refused("the drawing holds more than " + std::to_string(max_drawing_bytes >> 20) +
                     " MiB");
    }
    text.append(chunk, static_cast<std::size_t>(got));
  }
  return open_dxf_rooms(text, dxf);
}

// The rooms of a list of rooms, CSV or GeoJSON.
RoomListOpening open_list(std::streambuf& buffer, bool range_given) {
  RoomListOpening opening;
  std::size_t lines = 0;
  const Start start = look_ahead(buffer, lines);
  if (start == Start::broken_mark) {
    // Bytes that begin a byte order mark but are none can begin no header either.
    return refused(
        "the file begins with bytes that are not text: its first line must name the columns");
  }
  if (start == Start::geojson) {
    opening.reader = open_geojson_rooms(buffer, lines, opening.refusal);
  } else {
    opening.reader = open_csv_rooms(buffer, lines, range_given, opening.refusal);
  }
  if (!opening.refusal.empty()) opening.reader.reset();
  return opening;
}

}  // namespace

RoomListOpening open_room_list(std::istream& in, const DxfRoomOptions& dxf, bool range_given) {
  std::streambuf* buffer = in.rdbuf();
  if (buffer == nullptr) return refused("there is nothing to read");
  std::string head = head_of(*buffer, 4096);
  if (looks_like_dxf(head)) return open_drawing(std::move(head), *buffer, dxf);
  auto replay = std::make_unique<Replay>(std::move(head), *buffer);
  RoomListOpening opening = open_list(*replay, range_given);
  if (opening.reader) {
    opening.reader =
        std::make_unique<ReplayingReader>(std::move(replay), std::move(opening.reader));
  }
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
  std::string head = head_of(*buffer, 4096);
  // A drawing's rooms are known only once it has been read.
  if (looks_like_dxf(head)) return 0;
  Replay replay(std::move(head), *buffer);
  std::size_t lines = 0;
  const Start start = look_ahead(replay, lines);
  if (start == Start::broken_mark) return 0;
  return start == Start::geojson ? count_geojson_rooms(replay) : count_csv_rooms(replay);
}

}  // namespace sensor_grid
