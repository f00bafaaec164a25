#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sensor_grid {

// The classes of characters that the readers of rooms and sensors tell apart, all ASCII
// whatever the locale.

// A space or a tab, the blanks around a field of CSV.
constexpr bool is_space_or_tab(char c) { return c == ' ' || c == '\t'; }

// JSON's white space: a space, a tab, a line feed or a carriage return. Takes a character or a
// stream's int, which is never white space at the end of the stream.
constexpr bool is_json_space(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// White space as the "C" locale's isspace has it: a space, \t, \n, \v, \f or \r.
constexpr bool is_ascii_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

constexpr bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

constexpr bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

// `text` with its ASCII letters in lower case, and every other byte as it is.
std::string ascii_lower(std::string_view text);

// `text` with its ASCII letters in upper case, and every other byte as it is.
std::string ascii_upper(std::string_view text);

// `count` in decimal with a comma between groups of three digits: "10,000,000".
std::string with_thousands(std::size_t count);

// `text` without the spaces and tabs at either end.
std::string_view trim_spaces_and_tabs(std::string_view text);

}  // namespace sensor_grid
