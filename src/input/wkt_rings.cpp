#include "input/wkt_rings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

#include "input/text_place.h"

namespace sensor_grid {
namespace {

bool blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool digit(char c) { return c >= '0' && c <= '9'; }

std::string upper(std::string_view word) {
  std::string result(word);
  std::transform(result.begin(), result.end(), result.begin(), [](char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  });
  return result;
}

// A number of the text as a message shows it, cut after 40 characters.
std::string shown_number(std::string_view token) {
  return token.size() <= 40 ? std::string(token) : std::string(token.substr(0, 40)) + "...";
}

// The other kinds of WKT geometry, which are not rooms.
constexpr std::array<std::string_view, 13> other_geometries = {
    "POINT",        "LINESTRING", "MULTIPOINT",        "MULTILINESTRING", "GEOMETRYCOLLECTION",
    "TRIANGLE",     "TIN",        "POLYHEDRALSURFACE", "CIRCULARSTRING",  "COMPOUNDCURVE",
    "CURVEPOLYGON", "MULTICURVE", "MULTISURFACE"};

// A recursive descent over POLYGON ((x y, ...), (...)) and MULTIPOLYGON (((...))). Every
// method returns false once the reading has failed, with the first refusal kept.
class WktParser {
 public:
  WktParser(std::string_view text, std::size_t start) : text_(text), pos_(start) {}

  RingsReading parse() {
    const std::size_t start = pos_;
    const std::string_view word = take_word();
    const std::string kind = upper(word);
    bool read = false;
    if (kind == "POLYGON") {
      read = !empty("POLYGON") && polygon();
    } else if (kind == "MULTIPOLYGON") {
      read = !empty("MULTIPOLYGON") && multipolygon();
    } else if (std::find(other_geometries.begin(), other_geometries.end(), kind) !=
               other_geometries.end()) {
      fail("the room must be a POLYGON, not a " + kind);
    } else {
      fail("the room is neither WKT nor GeoJSON: expected POLYGON or \"{\" at " +
           place_in_text(text_, start) + ", found " +
           (word.empty() ? character_at(text_, start) : quoted_excerpt(word)));
    }
    if (read) {
      skip_blanks();
      if (pos_ != text_.size()) expected("the end of the text");
    }
    return std::move(result_);
  }

 private:
  bool fail(std::string message) {
    if (result_.refusal.empty()) result_.refusal = std::move(message);
    return false;
  }

  bool expected(std::string_view what) {
    return fail("the room is not valid WKT: expected " + std::string(what) + " at " +
                place_in_text(text_, pos_) + ", found " + character_at(text_, pos_));
  }

  void skip_blanks() {
    while (pos_ < text_.size() && blank(text_[pos_])) ++pos_;
  }

  std::string_view take_word() {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && letter(text_[pos_])) ++pos_;
    return text_.substr(start, pos_ - start);
  }

  bool take(char c) {
    skip_blanks();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  // Whether EMPTY follows the keyword, which refuses the room.
  bool empty(std::string_view kind) {
    skip_blanks();
    const std::size_t start = pos_;
    if (upper(take_word()) == "EMPTY") {
      fail("the room has no area: the " + std::string(kind) + " is EMPTY");
      return true;
    }
    pos_ = start;
    return false;
  }

  bool multipolygon() {
    if (!take('(')) return expected("\"(\"");
    if (!polygon()) return false;
    if (take(',')) {
      skip_blanks();
      return fail("the room must be one polygon, but the MULTIPOLYGON holds another from " +
                  place_in_text(text_, pos_));
    }
    return take(')') || expected("\",\" or \")\"");
  }

  bool polygon() {
    if (!take('(')) return expected("\"(\"");
    do {
      if (!ring()) return false;
    } while (take(','));
    return take(')') || expected("\",\" or \")\"");
  }

  bool ring() {
    if (!take('(')) return expected("\"(\"");
    result_.rings.emplace_back();
    bool first = true;
    do {
      skip_blanks();
      float x = 0.0f;
      float y = 0.0f;
      if (!coordinate(x)) return false;
      if (pos_ >= text_.size() || !blank(text_[pos_])) {
        return expected("a space and the second coordinate");
      }
      skip_blanks();
      if (!coordinate(y)) return false;
      if (!corners_.add(first)) return fail(too_many_corners());
      first = false;
      result_.rings.back().push_back({x, y});
    } while (take(','));
    return take(')') || expected("\",\" or \")\"");
  }

  // Reads a decimal number: an optional sign, digits with at most one point, an optional
  // exponent.
  bool coordinate(float& value) {
    const std::size_t start = pos_;
    if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
    std::size_t digits = skip_digits();
    if (pos_ < text_.size() && text_[pos_] == '.') {
      ++pos_;
      digits += skip_digits();
    }
    if (digits == 0) {
      const std::string word = upper(take_word());
      if (word == "INF" || word == "INFINITY" || word == "NAN") {
        return fail("the coordinate " + quoted_excerpt(text_.substr(start, pos_ - start)) + " at " +
                    place_in_text(text_, start) + " is not a finite number");
      }
      pos_ = start;
      return expected("a number");
    }
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
      ++pos_;
      if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
      if (skip_digits() == 0) return expected("the digits of an exponent");
    }
    const std::string_view token = text_.substr(start, pos_ - start);
    if (read_coordinate(token, value) == CoordinateEntry::too_large) {
      return fail("the coordinate " + shown_number(token) + " at " + place_in_text(text_, start) +
                  " is beyond single precision");
    }
    result_.decimals.emplace_back(token);
    return true;
  }

  std::size_t skip_digits() {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && digit(text_[pos_])) ++pos_;
    return pos_ - start;
  }

  std::string_view text_;
  std::size_t pos_;
  RingsReading result_;
  CornerCount corners_;
};

}  // namespace

RingsReading read_wkt_rings(std::string_view text, std::size_t start) {
  return WktParser(text, start).parse();
}

}  // namespace sensor_grid
