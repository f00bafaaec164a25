#include "input/dxf_text.h"

#include <algorithm>
#include <cstdint>

namespace sensor_grid {
namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

void append_utf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Reads the special character that begins at `k` of `text`, %%c or \U+XXXX, into `out` and
// moves `k` past it; false when none begins there.
bool special_character(std::string_view text, std::size_t& k, std::string& out) {
  const std::string_view rest = text.substr(k);
  if (rest.size() >= 3 && rest.starts_with("%%")) {
    switch (rest[2]) {
      case 'c':
      case 'C':
        out += "\xC3\x98";
        break;
      case 'd':
      case 'D':
        out += "\xC2\xB0";
        break;
      case 'p':
      case 'P':
        out += "\xC2\xB1";
        break;
      case '%':
        out += '%';
        break;
      case 'u':
      case 'U':
      case 'o':
      case 'O':
      case 'k':
      case 'K':
        break;
      default:
        return false;
    }
    k += 3;
    return true;
  }
  if (rest.size() >= 7 && rest.starts_with("\\U+")) {
    std::uint32_t code = 0;
    for (std::size_t d = 3; d < 7; ++d) {
      const int digit = hex_digit(rest[d]);
      if (digit < 0) return false;
      code = code * 16 + static_cast<std::uint32_t>(digit);
    }
    // A surrogate is no character of its own.
    if (code >= 0xD800 && code <= 0xDFFF) return false;
    append_utf8(out, code);
    k += 7;
    return true;
  }
  return false;
}

// The end of an MTEXT code with a value, which runs from `k` to a semicolon.
std::size_t after_semicolon(std::string_view text, std::size_t k) {
  const std::size_t semicolon = text.find(';', k);
  return semicolon == std::string_view::npos ? text.size() : semicolon + 1;
}

// Reads the formatting code whose backslash is at `k` of `text` into `out`, as much of it as
// is text, and moves `k` past it.
void formatting_code(std::string_view text, std::size_t& k, std::string& out) {
  const char code = text[k + 1];
  switch (code) {
    case 'P':
    case 'N':
    case '~':
      out += ' ';
      k += 2;
      return;
    case 'S': {
      const std::size_t end = after_semicolon(text, k + 2);
      std::string stacked(text.substr(k + 2, end - (k + 2)));
      if (stacked.ends_with(';')) stacked.pop_back();
      std::replace_if(
          stacked.begin(), stacked.end(), [](char c) { return c == '^' || c == '#'; }, '/');
      out += stacked;
      k = end;
      return;
    }
    case 'A':
    case 'C':
    case 'c':
    case 'f':
    case 'F':
    case 'H':
    case 'Q':
    case 'T':
    case 'W':
    case 'p':
      k = after_semicolon(text, k + 2);
      return;
    case 'L':
    case 'l':
    case 'O':
    case 'o':
    case 'K':
    case 'k':
    case 'X':
      k += 2;
      return;
    default:
      // \\, \{, \} and any other character after a backslash stand for that character.
      out += code;
      k += 2;
      return;
  }
}

}  // namespace

std::string dxf_text_words(std::string_view text) {
  std::string out;
  for (std::size_t k = 0; k < text.size();) {
    if (!special_character(text, k, out)) out += text[k++];
  }
  return out;
}

std::string dxf_mtext_words(std::string_view text) {
  std::string out;
  for (std::size_t k = 0; k < text.size();) {
    if (special_character(text, k, out)) continue;
    const char c = text[k];
    if (c == '{' || c == '}') {
      ++k;
    } else if (c == '\\' && k + 1 < text.size()) {
      formatting_code(text, k, out);
    } else {
      out += c;
      ++k;
    }
  }
  return out;
}

}  // namespace sensor_grid
