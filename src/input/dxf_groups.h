#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sensor_grid {

// The longest line of a DXF file that the reader takes, in bytes.
inline constexpr std::size_t max_dxf_line_bytes = std::size_t{1} << 20;

// One group code and its value, as written: the value keeps its spaces and loses only the CR of
// a CR LF line end.
struct DxfGroup {
  int code = 0;
  std::string_view value;
  // The line of the code, from 1; the value is on the next.
  std::size_t line = 0;
};

// The pairs of an ASCII DXF text one at a time, up to the pair `0 EOF`, without the comments
// (code 999). Blank lines before the first code are skipped.
class DxfGroupReader {
 public:
  explicit DxfGroupReader(std::string_view text) : text_(text) {}

  // Reads the next pair into `group`; false at `0 EOF` or at a fault, which refusal() then
  // tells.
  bool next(DxfGroup& group);
  const std::string& refusal() const { return refusal_; }

 private:
  bool next_line(std::string_view& line);
  bool read_pair(DxfGroup& group);
  bool fail(std::string refusal);

  std::string_view text_;
  std::size_t offset_ = 0;
  std::size_t line_ = 0;
  bool done_ = false;
  std::string refusal_;
};

// An entity, or any other object of a drawing: the value of its group 0 and the groups after
// it, up to the next group 0.
struct DxfRecord {
  // The value of the group 0 without spaces around it; "EOF" at the end of the drawing.
  std::string_view type;
  std::size_t line = 0;
  std::vector<DxfGroup> groups;
};

// The records of an ASCII DXF text one at a time.
class DxfRecords {
 public:
  explicit DxfRecords(std::string_view text);

  // Moves to the next record: after the last, and after a fault, the record is of type "EOF".
  void next();
  const DxfRecord& record() const { return record_; }
  // Stops the reading, refused with `refusal`.
  void fail(std::string refusal);
  // Empty unless the reading was refused, by the text or by fail().
  const std::string& refusal() const;

 private:
  DxfGroupReader groups_;
  DxfGroup pending_;
  bool ended_ = false;
  DxfRecord record_;
  std::string refusal_;
};

// The value of a group without the spaces and tabs around it.
std::string_view dxf_word(const DxfGroup& group);

}  // namespace sensor_grid
