#pragma once

#include <boost/multiprecision/cpp_int.hpp>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sensor_grid::testing {

// Decimals taken as the exact rational numbers they stand for, and a floor judged in them: the
// plain way, by rational arithmetic throughout, to check what the program judges quickly.
using Rational = boost::multiprecision::cpp_rational;

// The rational that a decimal text (an optional sign, digits with at most one point, an
// optional exponent of up to four digits) stands for, or none.
inline std::optional<Rational> exact_decimal(std::string_view text) {
  std::size_t k = 0;
  bool negative = false;
  if (k < text.size() && (text[k] == '+' || text[k] == '-')) negative = text[k++] == '-';
  boost::multiprecision::cpp_int digits = 0;
  int exponent = 0;
  bool point = false;
  bool any = false;
  for (; k < text.size(); ++k) {
    const char c = text[k];
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      digits = digits * 10 + (c - '0');
      exponent -= point ? 1 : 0;
      any = true;
    } else {
      break;
    }
  }
  if (!any) return std::nullopt;
  if (k < text.size() && (text[k] == 'e' || text[k] == 'E')) {
    ++k;
    bool minus = false;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) minus = text[k++] == '-';
    int power = 0;
    int count = 0;
    for (; k < text.size() && text[k] >= '0' && text[k] <= '9' && count < 4; ++k, ++count) {
      power = power * 10 + (text[k] - '0');
    }
    if (count == 0) return std::nullopt;
    exponent += minus ? -power : power;
  }
  if (k != text.size()) return std::nullopt;
  Rational value(digits);
  const boost::multiprecision::cpp_int ten =
      boost::multiprecision::pow(boost::multiprecision::cpp_int(10),
                                 static_cast<unsigned>(exponent < 0 ? -exponent : exponent));
  value = exponent < 0 ? value / Rational(ten) : value * Rational(ten);
  return negative ? Rational(-value) : value;
}

struct ExactPoint {
  Rational x;
  Rational y;
};

// Rings of corners, the outline first, each without its closing corner.
using ExactRings = std::vector<std::vector<ExactPoint>>;

enum class Where { outside, on_wall, inside };

// Where `p` lies with respect to the closed ring, by counting the walls that a ray from it
// towards +x crosses.
inline Where where_in_ring(const std::vector<ExactPoint>& ring, const ExactPoint& p) {
  bool inside = false;
  for (std::size_t k = 0; k < ring.size(); ++k) {
    const ExactPoint& a = ring[k];
    const ExactPoint& b = ring[(k + 1) % ring.size()];
    const Rational cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    const bool within_x = (a.x <= p.x && p.x <= b.x) || (b.x <= p.x && p.x <= a.x);
    const bool within_y = (a.y <= p.y && p.y <= b.y) || (b.y <= p.y && p.y <= a.y);
    if (cross == 0 && within_x && within_y) return Where::on_wall;
    if ((a.y > p.y) != (b.y > p.y)) {
      // Where the wall meets the ray's line, against p.
      const Rational x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (x > p.x) inside = !inside;
    }
  }
  return inside ? Where::inside : Where::outside;
}

// Whether `p` lies on the floor: inside the outline or on a wall, and inside no hole.
inline bool on_floor(const ExactRings& rings, const ExactPoint& p) {
  if (rings.empty() || where_in_ring(rings[0], p) == Where::outside) return false;
  for (std::size_t r = 1; r < rings.size(); ++r) {
    if (where_in_ring(rings[r], p) == Where::inside) return false;
  }
  return true;
}

// The square of the distance from `p` to the wall from `a` to `b`.
inline Rational squared_distance(const ExactPoint& a, const ExactPoint& b, const ExactPoint& p) {
  const Rational ux = b.x - a.x, uy = b.y - a.y;
  const Rational length = ux * ux + uy * uy;
  Rational t = length == 0 ? Rational(0) : ((p.x - a.x) * ux + (p.y - a.y) * uy) / length;
  if (t < 0) t = 0;
  if (t > 1) t = 1;
  const Rational dx = p.x - (a.x + t * ux), dy = p.y - (a.y + t * uy);
  return dx * dx + dy * dy;
}

// Whether `p` lies at least `clearance` from every wall of every ring.
inline bool clear_of_walls(const ExactRings& rings, const ExactPoint& p,
                           const Rational& clearance) {
  const Rational least = clearance * clearance;
  for (const auto& ring : rings) {
    for (std::size_t k = 0; k < ring.size(); ++k) {
      if (squared_distance(ring[k], ring[(k + 1) % ring.size()], p) < least) return false;
    }
  }
  return true;
}

}  // namespace sensor_grid::testing
