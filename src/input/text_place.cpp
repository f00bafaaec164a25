#include "input/text_place.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace sensor_grid {
namespace {

bool continuation_byte(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence at `offset` of two to four bytes, or 0.
std::size_t utf8_sequence(std::string_view text, std::size_t offset) {
  const auto lead = static_cast<unsigned char>(text[offset]);
  const std::size_t size = lead >= 0xF0 && lead <= 0xF4   ? 4
                           : lead >= 0xE0 && lead <= 0xEF ? 3
                           : lead >= 0xC2 && lead <= 0xDF ? 2
                                                          : 0;
  if (size == 0 || offset + size > text.size()) return 0;
  for (std::size_t k = 1; k < size; ++k) {
    if (!continuation_byte(static_cast<unsigned char>(text[offset + k]))) return 0;
  }
  return size;
}

std::string hex_code(const char* format, unsigned value) {
  std::array<char, 16> buffer{};
  const int size = std::snprintf(buffer.data(), buffer.size(), format, value);
  return {buffer.data(), static_cast<std::size_t>(size)};
}

}  // namespace

std::string place_in_text(std::string_view text, std::size_t offset) {
  if (offset >= text.size()) return "the end of the text";
  const std::string_view before = text.substr(0, offset);
  const std::size_t line_start =
      before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
  const auto characters = [](std::string_view piece) {
    return static_cast<std::size_t>(std::count_if(piece.begin(), piece.end(), [](char c) {
      return !continuation_byte(static_cast<unsigned char>(c));
    }));
  };
  const std::size_t column = characters(before.substr(line_start)) + 1;
  if (text.find('\n') == std::string_view::npos) {
    return "character " + std::to_string(column);
  }
  const auto line = static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string character_at(std::string_view text, std::size_t offset) {
  if (offset >= text.size()) return "the end";
  const auto c = static_cast<unsigned char>(text[offset]);
  if (c < 0x20 || c == 0x7F) return hex_code("U+%04X", c);
  if (c < 0x80) return c == '"' ? "'\"'" : "\"" + std::string(1, static_cast<char>(c)) + "\"";
  if (const std::size_t size = utf8_sequence(text, offset); size != 0) {
    return "\"" + std::string(text.substr(offset, size)) + "\"";
  }
  return hex_code("byte 0x%02X", c);
}

std::string quoted_excerpt(std::string_view piece) {
  constexpr std::size_t longest = 40;
  std::string text = "\"";
  std::size_t shown = 0;
  for (std::size_t k = 0; k < piece.size(); ++k, ++shown) {
    if (shown == longest) {
      text += "...";
      break;
    }
    const auto c = static_cast<unsigned char>(piece[k]);
    if (c == '"' || c == '\\') {
      text += '\\';
      text += static_cast<char>(c);
    } else if (c == '\n' || c == '\t' || c == '\r') {
      text += c == '\n' ? "\\n" : c == '\t' ? "\\t" : "\\r";
    } else if (c >= 0x20 && c < 0x7F) {
      text += static_cast<char>(c);
    } else if (const std::size_t size = c >= 0x80 ? utf8_sequence(piece, k) : 0; size != 0) {
      text += piece.substr(k, size);
      k += size - 1;
    } else {
      text += hex_code("\\x%02X", c);
    }
  }
  return text + "\"";
}

std::string shown_number(std::string_view number) {
  return number.size() <= 40 ? std::string(number) : std::string(number.substr(0, 40)) + "...";
}

}  // namespace sensor_grid
