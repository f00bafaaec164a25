/*
 * Turns raw TEXT and MTEXT values into plain words. Both readers try special first at each
 * position, so %% symbols and \U+ escapes are replaced before anything else sees them. mtext_words
 * also drops braces and formatting codes, turns breaks into spaces and writes stacked text with
 * '/'.
 */
#pragma once

// The words of a TEXT and an MTEXT read the plain way (reference/plain_dxf.h).

#include <cctype>
#include <map>
#include <regex>
#include <string>

namespace sensor_grid::testing::plain_dxf {

// Encodes a code point below 0x10000 as one to three UTF-8 bytes: 0xE9 gives 0xC3 0xA9.
inline std::string utf8(unsigned c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

// Replaces %%c and \U+XXXX at `k`; false when neither is there.
inline bool special(const std::string& s, std::size_t& k, std::string& out) {
  // Needs a third character, so a trailing "%%" is left as is. The letter is matched without
  // regard to case.
  if (s.compare(k, 2, "%%") == 0 && k + 2 < s.size()) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(s[k + 2])));
    const std::map<char, std::string> symbols = {
        {'c', "\xC3\x98"}, {'d', "\xC2\xB0"}, {'p', "\xC2\xB1"}, {'%', "%"},
        {'u', ""},         {'o', ""},         {'k', ""}};
    if (symbols.count(c) == 0) return false;
    out += symbols.at(c);
    k += 3;
    return true;
  }
  static const std::regex unicode(R"(\\U\+[0-9A-Fa-f]{4})");
  // Needs exactly four hex digits: "\U+00E9" gives utf8(0xE9). Surrogate values return false and
  // stay literal.
  if (k + 7 <= s.size() && std::regex_match(s.substr(k, 7), unicode)) {
    const unsigned c = static_cast<unsigned>(std::stoul(s.substr(k + 3, 4), nullptr, 16));
    if (c >= 0xD800 && c <= 0xDFFF) return false;
    out += utf8(c);
    k += 7;
    return true;
  }
  return false;
}

inline std::string text_words(const std::string& s) {
  std::string out;
  for (std::size_t k = 0; k < s.size();) {
    if (!special(s, k, out)) out += s[k++];
  }
  return out;
}

inline std::string mtext_words(const std::string& s) {
  // Codes that take a value skip through the next ';', or to the end when there is none; codes
  // without one skip just the two characters.
  const std::string with_value = "ACcfFHQTWp";
  const std::string without = "LlOoKkX";
  std::string out;
  std::size_t k = 0;
  while (k < s.size()) {
    if (special(s, k, out)) continue;
    if (s[k] == '{' || s[k] == '}') {
      ++k;
      continue;
    }
    // A lone trailing backslash, or any ordinary character, is copied as is.
    if (s[k] != '\\' || k + 1 == s.size()) {
      out += s[k++];
      continue;
    }
    const char c = s[k + 1];
    std::size_t semicolon = s.find(';', k + 2);
    if (semicolon == std::string::npos) semicolon = s.size();
    if (c == 'P' || c == 'N' || c == '~') {
      out += ' ';
      k += 2;
    } else if (c == 'S') {
      for (std::size_t j = k + 2; j < semicolon; ++j)
        out += s[j] == '^' || s[j] == '#' ? '/' : s[j];
      k = semicolon + 1;
    } else if (with_value.find(c) != std::string::npos) {
      k = semicolon + 1;
    } else if (without.find(c) != std::string::npos) {
      k += 2;
    } else {
      // Any other escaped character is kept literally: "\{" gives "{".
      out += c;
      k += 2;
    }
  }
  return out;
}

}  // namespace sensor_grid::testing::plain_dxf
