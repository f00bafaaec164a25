// Rooms from CSV: a header naming the columns, then a record a room. Fields may be quoted as
// CSV allows (a quote inside doubled, commas and line ends inside kept); lines may end in CR LF;
// blank lines are left out.
#include <algorithm>
#include <array>
#include <istream>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/names.h"
#include "core/text.h"
#include "input/room_list_formats.h"
#include "input/text_place.h"

namespace sensor_grid {
namespace {

constexpr std::size_t required_columns = 4;
// The columns of a file that names no rule column, as its messages list them.
constexpr std::size_t plain_columns = 6;

constexpr int end_of_file = std::char_traits<char>::eof();

// Reads CSV records one at a time, counting lines.
class RecordReader {
 public:
  RecordReader(std::streambuf& in, std::size_t lines) : in_(in), next_line_(lines + 1) {}

  // Reads the next record that is not blank; false at the end of the input. Its first line
  // is `line()`; `refusal()` says why it cannot be used, if it cannot.
  bool next() {
    for (;;) {
      if (in_.sgetc() == end_of_file) return false;
      read();
      const bool empty_line =
          fields_.size() == 1 && fields_.front().empty() && !quoted_ && refusal_.empty();
      if (!empty_line) return true;
    }
  }

  std::size_t line() const { return line_; }
  std::vector<std::string>& fields() { return fields_; }
  const std::string& refusal() const { return refusal_; }

 private:
  void read() {
    line_ = next_line_;
    fields_.assign(1, std::string());
    refusal_.clear();
    quoted_ = false;
    bool in_quotes = false;
    // Whether the current field began with a quote, and so keeps its spaces.
    bool field_quoted = false;
    std::size_t size = 0;
    const auto end_field = [&] {
      if (!field_quoted) fields_.back() = std::string(trim_spaces_and_tabs(fields_.back()));
    };
    for (;;) {
      const int got = in_.sbumpc();
      if (got == end_of_file) {
        if (in_quotes) {
          refusal_ = "a quoted field that begins on line " + std::to_string(line_) +
                     " is not closed by the end of the file";
        }
        break;
      }
      const char c = static_cast<char>(got);
      if (++size > max_room_entry_bytes) {
        refusal_ =
            "the record is longer than " + std::to_string(max_room_entry_bytes >> 20) + " MiB";
        skip_line();
        break;
      }
      if (in_quotes) {
        if (c == '"') {
          if (in_.sgetc() == '"') {
            in_.sbumpc();
            fields_.back() += '"';
          } else {
            in_quotes = false;
          }
        } else {
          if (c == '\n') ++next_line_;
          fields_.back() += c;
        }
        continue;
      }
      if (c == '\n') {
        ++next_line_;
        break;
      }
      if (c == '\r') continue;
      if (c == ',') {
        end_field();
        fields_.emplace_back();
        field_quoted = false;
        continue;
      }
      if (c == '"' && !field_quoted &&
          std::all_of(fields_.back().begin(), fields_.back().end(), is_space_or_tab)) {
        fields_.back().clear();
        in_quotes = true;
        field_quoted = true;
        quoted_ = true;
        continue;
      }
      fields_.back() += c;
    }
    end_field();
  }

  void skip_line() {
    for (int got = in_.sbumpc(); got != end_of_file; got = in_.sbumpc()) {
      if (got == '\n') {
        ++next_line_;
        return;
      }
    }
  }

  std::streambuf& in_;
  std::size_t line_ = 1;
  std::size_t next_line_;
  std::vector<std::string> fields_;
  std::string refusal_;
  bool quoted_ = false;
};

// The columns for a message; a header that names a rule column is told of all of them.
std::string all_columns(bool ruled) {
  if (ruled) {
    return "name, length, breadth and range or rule, and the optional clearance, pattern, "
           "ceiling and listed_spacing";
  }
  return either(std::span(room_field_names).first(plain_columns), "and") +
         ", the last two optional";
}

bool is_rule_column(std::string_view name) {
  return std::find(room_field_names.begin() + plain_columns, room_field_names.end(), name) !=
         room_field_names.end();
}

class CsvRoomReader final : public RoomListReader {
 public:
  CsvRoomReader(std::streambuf& in, std::size_t lines) : records_(in, lines) {}

  // Reads the header; returns why it cannot be used, or nothing. With `range_given`, the
  // command line gives the range of the rooms that give none, and the range may be left out.
  std::string read_header(bool range_given) {
    if (!records_.next()) return "the file is empty: its first line must name the columns";
    if (!records_.refusal().empty()) {
      return "line " + std::to_string(records_.line()) + ": " + records_.refusal();
    }
    std::vector<std::string>& names = records_.fields();
    if (names.front().starts_with("\xEF\xBB\xBF")) names.front().erase(0, 3);
    std::array<bool, room_field_names.size()> seen{};
    for (std::string& name : names) name = ascii_lower(name);
    const bool ruled = std::any_of(names.begin(), names.end(), is_rule_column);
    for (std::string& name : names) {
      const auto found = std::find(room_field_names.begin(), room_field_names.end(), name);
      if (found == room_field_names.end()) {
        return "the header on line " + std::to_string(records_.line()) + " has a column " +
               quoted_excerpt(name) + "; the columns are " + all_columns(ruled);
      }
      const auto column = static_cast<std::size_t>(found - room_field_names.begin());
      if (seen[column]) {
        return "the header on line " + std::to_string(records_.line()) + " has the column " +
               quoted_excerpt(name) + " twice";
      }
      seen[column] = true;
      columns_.push_back(static_cast<RoomField>(column));
    }
    const auto rule_column = static_cast<std::size_t>(RoomField::rule);
    for (std::size_t k = 0; k < required_columns; ++k) {
      // A rule stands in for the range.
      if (seen[k] ||
          (k == static_cast<std::size_t>(RoomField::range) && (seen[rule_column] || range_given))) {
        continue;
      }
      const std::string missing =
          "\"" + std::string(room_field_names[k]) + "\"" +
          (ruled && k == static_cast<std::size_t>(RoomField::range) ? " or \"rule\"" : "");
      return "the header on line " + std::to_string(records_.line()) + " has no column " + missing +
             "; the columns are " + all_columns(ruled);
    }
    return {};
  }

  bool next(RoomRecord& record) override {
    if (!records_.next()) return false;
    record = RoomRecord{};
    record.number = records_.line();
    std::vector<std::string>& fields = records_.fields();
    if (!records_.refusal().empty()) {
      record.refusal = records_.refusal();
      return true;
    }
    if (fields.size() != columns_.size()) {
      record.refusal = "the record has " + std::to_string(fields.size()) +
                       (fields.size() == 1 ? " field" : " fields") + ", the header " +
                       std::to_string(columns_.size());
    }
    for (std::size_t k = 0; k < std::min(fields.size(), columns_.size()); ++k) {
      set_room_field(record, columns_[k], std::move(fields[k]));
    }
    return true;
  }

  std::string_view unit() const override { return "line"; }
  bool in_place() const override { return false; }

 private:
  RecordReader records_;
  std::vector<RoomField> columns_;
};

}  // namespace

std::unique_ptr<RoomListReader> open_csv_rooms(std::streambuf& in, std::size_t lines,
                                               bool range_given, std::string& refusal) {
  auto reader = std::make_unique<CsvRoomReader>(in, lines);
  refusal = reader->read_header(range_given);
  return reader;
}

std::size_t count_csv_rooms(std::streambuf& in) {
  RecordReader records(in, 0);
  std::size_t count = 0;
  while (records.next()) ++count;
  return count > 0 ? count - 1 : 0;
}

}  // namespace sensor_grid
