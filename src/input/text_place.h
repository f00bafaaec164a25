#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sensor_grid {

// Where the byte at `offset` of `text` stands, for a message: "character 12" in text of one
// line, "line 3, column 7" in text of several (counted in characters, from 1), or "the end of
// the text" at its end.
std::string place_in_text(std::string_view text, std::size_t offset);

// The character at `offset` as a message shows it: `"x"`, U+0001 for a control character, a
// byte that is not UTF-8 as "byte 0xC3", or "the end" past the last byte.
std::string character_at(std::string_view text, std::size_t offset);

// `piece` of the input for a message on one line: control characters and quotes escaped,
// the whole quoted, and cut after 40 characters with "...".
std::string quoted_excerpt(std::string_view piece);

// A number of the input as a message shows it, as it is but cut after 40 characters with
// "...".
std::string shown_number(std::string_view number);

}  // namespace sensor_grid
