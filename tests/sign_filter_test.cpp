#include "core/sign_filter.h"

#include <gtest/gtest.h>

#include <boost/multiprecision/cpp_int.hpp>
#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

namespace sensor_grid {
namespace {

using boost::multiprecision::cpp_int;
using boost::multiprecision::cpp_rational;

// A number given either as a double, taken exactly, or as a decimal, which the double
// arithmetic sees as its nearest double.
struct Number {
  double value = 0.0;
  std::string_view decimal;

  Number(double exact) : value(exact) {}
  Number(const char* text) : decimal(text) {
    std::from_chars(decimal.data(), decimal.data() + decimal.size(), value);
  }

  Rounded rounded() const { return decimal.empty() ? exactly(value) : nearest(value); }

  cpp_rational exact() const {
    if (decimal.empty()) return cpp_rational(value);
    const std::size_t point = decimal.find('.');
    std::string digits(decimal);
    cpp_int scale = 1;
    if (point != std::string_view::npos) {
      digits.erase(point, 1);
      for (std::size_t k = point + 1; k < decimal.size(); ++k) scale *= 10;
    }
    // Without leading zeros, which would make the digits octal.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    return cpp_rational(cpp_int(digits), scale);
  }
};

// The square of p's distance from the corner a, less d squared.
template <typename T>
T from_corner(T ax, T ay, T px, T py, T d) {
  const T wx = px - ax;
  const T wy = py - ay;
  return wx * wx + wy * wy - d * d;
}

// The square of the cross product that gives p's distance from the line through a and b, less
// d squared times the squared length of the wall: below zero when p lies nearer than d.
template <typename T>
T from_line(T ax, T ay, T bx, T by, T px, T py, T d) {
  const T ux = bx - ax;
  const T uy = by - ay;
  const T cross = ux * (py - ay) - uy * (px - ax);
  return cross * cross - d * d * (ux * ux + uy * uy);
}

struct Case {
  const char* name;
  bool line;  // from_line, else from_corner
  Number ax, ay, bx, by, px, py, d;
  bool clear;  // the filter must decide
};

TEST(SignFilter, DecidesOnlyWhatExactArithmeticAgrees) {
  const double t = 1.0 + 0x3p-31;
  const double s = 1.0 + 0x9p-30;
  const Case cases[] = {
      // Every square rounds: the double difference is 2^-50, the exact one below zero.
      {"corner, rounding flips the sign", false, 0.0, 0.0, 0.0, 0.0, 0x1.7740d6299a7d5p+0,
       0x1.64bacd10ae146p+0, 0x1.02e0beab622bcp+1, false},
      // A 3-4-5 triangle scaled by two numbers just above 1: exactly zero, about 1e-13 in doubles.
      {"exactly on a slanted line's clearance", true, 0.0, 0.0, 3 * t, 4 * t, -4 * s, 3 * s, 5 * s,
       false},
      // 0.3, 0.4 and 0.5 exactly, but 100000.3 is a double 1e-12 away: only the bound of the
      // inputs' own distance from their decimals keeps the filter out.
      {"written point exactly the clearance from a far corner", false, 100000.0, 0.0, 0.0, 0.0,
       "100000.3", "0.4", "0.5", false},
      {"written point a hair inside a far corner's clearance", false, 100000.0, 0.0, 0.0, 0.0,
       "100000.3", "0.4", "0.50000000000001", false},
      {"written point exactly the clearance from a far wall", true, 100000.0, 0.0, 100000.0, 10.0,
       "99999.7", "5", "0.3", false},
      {"well clear of a corner", false, 0.0, 0.0, 0.0, 0.0, 0.75, 1.0, 1.0, true},
      {"well inside a wall's clearance", true, 0.0, 0.0, 10.0, 0.0, 5.0, "0.29", "0.3", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Rounded value =
        c.line ? from_line(c.ax.rounded(), c.ay.rounded(), c.bx.rounded(), c.by.rounded(),
                           c.px.rounded(), c.py.rounded(), c.d.rounded())
               : from_corner(c.ax.rounded(), c.ay.rounded(), c.px.rounded(), c.py.rounded(),
                             c.d.rounded());
    const cpp_rational exact =
        c.line ? from_line(c.ax.exact(), c.ay.exact(), c.bx.exact(), c.by.exact(), c.px.exact(),
                           c.py.exact(), c.d.exact())
               : from_corner(c.ax.exact(), c.ay.exact(), c.px.exact(), c.py.exact(), c.d.exact());
    const int exact_sign = exact > 0 ? 1 : exact < 0 ? -1 : 0;
    const int sign = filtered_sign(value);
    if (c.clear) {
      EXPECT_EQ(sign, exact_sign);
    } else {
      // These rows are near-degenerate: the double value itself is not to be trusted.
      EXPECT_NE(value.value > 0 ? 1 : value.value < 0 ? -1 : 0, exact_sign);
      EXPECT_EQ(sign, 0);
    }
  }
}

}  // namespace
}  // namespace sensor_grid
