/*
 * Splits an ASCII DXF text into lines, then code and value pairs, then records. DxfGroupReader
 * walks the text by offset, counts lines from 1, drops CRs and 999 comments, and stops at `0 EOF`
 * or at its first fault. DxfRecords keeps the next group 0 pending, so each next() makes it the
 * current record's type and gathers the groups up to the following group 0. A refusal stops both,
 * and the record then reads as EOF.
 */
#include "input/dxf_groups.h"

#include <charconv>
#include <system_error>
#include <utility>

#include "core/text.h"
#include "input/text_place.h"

namespace sensor_grid {
namespace {

bool blank(std::string_view line) { return trim_spaces_and_tabs(line).empty(); }

// A group code: a whole number, with an optional minus, between spaces or tabs.
bool read_code(std::string_view line, int& code) {
  const std::string_view word = trim_spaces_and_tabs(line);
  const char* const last = word.data() + word.size();
  const auto [end, error] = std::from_chars(word.data(), last, code);
  // The whole trimmed word must parse: "  -12 " gives -12, while "12a" and an empty line are
  // refused.
  return !word.empty() && error == std::errc() && end == last;
}

}  // namespace

bool DxfGroupReader::fail(std::string refusal) {
  refusal_ = std::move(refusal);
  done_ = true;
  return false;
}

bool DxfGroupReader::next_line(std::string_view& line) {
  if (offset_ >= text_.size()) return false;
  const std::size_t end = text_.find('\n', offset_);
  const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
  line = text_.substr(offset_, stop - offset_);
  // Moves past the newline, or to the end when the last line has none, so the next call returns
  // false.
  offset_ = stop == text_.size() ? stop : stop + 1;
  ++line_;
  if (line.ends_with('\r')) line.remove_suffix(1);
  if (line.size() > max_dxf_line_bytes) {
    // line_ is counted first, so the refusal names the long line itself.
    return fail("line " + std::to_string(line_) + ": a line longer than 1 MiB");
  }
  return true;
}

bool DxfGroupReader::read_pair(DxfGroup& group) {
  static const std::string truncated = "the drawing ends before its EOF: it may be truncated";
  const bool first = line_ == 0;
  std::string_view code;
  // When next_line failed on a long line, its refusal stands; only a plain end of text counts as
  // truncation.
  if (!next_line(code)) return done_ ? false : fail(truncated);
  if (first) {
    // Blank lines before the first code are no pair.
    while (blank(code)) {
      if (!next_line(code)) return done_ ? false : fail(truncated);
    }
  }
  group.line = line_;
  if (!read_code(code, group.code)) {
    return fail("line " + std::to_string(line_) +
                ": expected a group code, a whole number, found " + quoted_excerpt(code));
  }
  if (!next_line(group.value)) return done_ ? false : fail(truncated);
  return true;
}

bool DxfGroupReader::next(DxfGroup& group) {
  while (!done_) {
    if (!read_pair(group)) return false;
    // done_ makes every later call return false.
    if (group.code == 0 && dxf_word(group) == "EOF") {
      done_ = true;
      return false;
    }
    if (group.code != 999) return true;
  }
  return false;
}

DxfRecords::DxfRecords(std::string_view text) : groups_(text) {
  // The groups before the first group 0 belong to no record.
  while (groups_.next(pending_)) {
    if (pending_.code == 0) return;
  }
  ended_ = true;
}

void DxfRecords::next() {
  record_.groups.clear();
  if (ended_) {
    record_.type = "EOF";
    return;
  }
  // The type views the text itself, not pending_, so it stays valid when pending_ is overwritten
  // below.
  record_.type = dxf_word(pending_);
  record_.line = pending_.line;
  DxfGroup group;
  while (groups_.next(group)) {
    if (group.code == 0) {
      pending_ = group;
      return;
    }
    record_.groups.push_back(group);
  }
  // The text ended cleanly after this record, which stays current; the next call gives EOF.
  ended_ = true;
  // A record cut short by a fault of the text is not read.
  if (!groups_.refusal().empty()) {
    record_.type = "EOF";
    record_.groups.clear();
  }
}

void DxfRecords::fail(std::string refusal) {
  if (refusal_.empty()) refusal_ = std::move(refusal);
  ended_ = true;
  record_.type = "EOF";
  record_.groups.clear();
}

const std::string& DxfRecords::refusal() const {
  // A refusal from fail() takes precedence over one from the text.
  return refusal_.empty() ? groups_.refusal() : refusal_;
}

std::string_view dxf_word(const DxfGroup& group) { return trim_spaces_and_tabs(group.value); }

}  // namespace sensor_grid
