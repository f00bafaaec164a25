#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "core/decimal.h"
#include "core/numbers.h"

namespace sensor_grid {
namespace {

std::string formatted(float value, int precision) {
  char text[max_real_chars];
  return {text, format_real(text, value, precision)};
}

std::string printed(float value, int precision) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
  return text;
}

// Every class of value, at every precision the program uses and a few more: the result must
// be what the C library prints.
TEST(FormatReal, MatchesTheCLibrary) {
  using limits = std::numeric_limits<float>;
  const float values[] = {
      0.0f, -0.0f, 1.0f, -1.0f, 2.0f, 10.0f, 0.6f, 1.8000001f,
      // Rounding at the last digit, ties of the decimal expansion included.
      0.6666667f, 9.333333f, 0.125f, 0.375f, 2.5f, 1234.5f, 99995.0f, 9.9995f, 0.00015f,
      // Where the notation switches to the exponent form.
      9999.0f, 9999.5f, 10000.0f, 123456.0f, 999999.0f, 1e6f, 0.0001f, 0.00009999f, 1e-5f,
      // Limits of the type.
      limits::max(), limits::lowest(), limits::min(), limits::denorm_min(), -limits::denorm_min(),
      limits::epsilon(), 16777216.0f, 16777217.0f,
      // Not finite.
      limits::infinity(), -limits::infinity(), limits::quiet_NaN(), -limits::quiet_NaN()};
  for (const int precision : {1, 4, 6, 9, 17}) {
    for (const float value : values) {
      SCOPED_TRACE(printed(value, 9) + " at precision " + std::to_string(precision));
      EXPECT_EQ(formatted(value, precision), printed(value, precision));
    }
  }
}

// A NaN as arithmetic makes it: 0/0 has the sign bit set on common hardware.
TEST(FormatReal, NanFromArithmetic) {
  volatile float zero = 0.0f;
  const float nan = zero / zero;
  EXPECT_EQ(formatted(nan, 4), printed(nan, 4));
}

// Random values, most of them where the plain notation applies (1e-4 to 1e6).
TEST(FormatReal, RandomValues) {
  std::mt19937 random(20261215);
  std::uniform_int_distribution<std::uint32_t> mantissa(0, (1u << 23) - 1);
  std::uniform_int_distribution<std::uint32_t> exponent(127 - 16, 127 + 22);
  for (int n = 0; n < 300000; ++n) {
    const std::uint32_t sign = (n % 8 == 0) ? 1u << 31 : 0u;
    const std::uint32_t bits = n % 16 == 1 ? static_cast<std::uint32_t>(random())
                                           : sign | exponent(random) << 23 | mantissa(random);
    const float value = std::bit_cast<float>(bits);
    for (const int precision : {4, 6}) {
      const std::string expected = printed(value, precision);
      ASSERT_EQ(formatted(value, precision), expected) << "precision " << precision;
    }
  }
}

// Rounded up at the last digit, never below the value: the floor plan's bounds.
TEST(FormatRealUp, NeverBelowTheValue) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {1.4142136f, "1.415"},  // %.4g would write 1.414, below the value
      {0.24883902f, "0.2489"},
      {2.0f, "2"},  // exact: as it is
      {0.5f, "0.5"},
      {9.9996f, "10"},  // %.4g already rounds up
      {9.99951f, "10"},
      {-1.23456f, "-1.234"},  // up is toward the larger number
      {123456.0f, "1.235e+05"},
      {0.0f, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    char text[max_real_chars];
    const std::string written(text, format_real_up(text, c.value, 4));
    EXPECT_EQ(written, c.text);
    EXPECT_GE(std::stod(written), static_cast<double>(c.value));
  }
}

// Decimal texts against doubles and floats, exactly.
TEST(CompareDecimal, Exactly) {
  const float largest = std::numeric_limits<float>::max();
  const struct {
    const char* text;
    double value;
    int order;  // the sign of the comparison, or 2 for unordered
  } cases[] = {
      {"0.5", 0.5, 0},
      {"-0.0", 0.0, 0},
      {"0", -0.0, 0},
      {"+3", 3.0, 0},
      // The decimal typed for the range, below the float it reads as.
      {"1.5811388", 1.5811388f, -1},
      // 0.1 lies below its double and its float alike.
      {"0.1", 0.1, -1},
      {"0.1", 0.1f, -1},
      // The float 0.3 is 0.300000011920928955078125 exactly.
      {"0.300000011920928955078125", 0.3f, 0},
      {"0.30000001192092896", 0.3f, 1},
      {"3.0000001192092895e-1", 0.3f, -1},
      // The shortest text of the largest float lies above it.
      {"3.4028235e38", largest, 1},
      {"340282346638528859811704183484516925440", largest, 0},
      {"1e-45", std::numeric_limits<float>::denorm_min(), -1},
      {"-2", -1.0, -1},
      {"-0.5", -1.0, 1},
      // Orders of magnitude beyond every double.
      {"1e999", 1e308, 1},
      {"1e-999", 1e-300, -1},
      {"00012.500e-1", 1.25, 0},
      // Not plain decimals.
      {"", 1.0, 2},
      {"1e", 1.0, 2},
      {"inf", 1.0, 2},
      {"1x", 1.0, 2},
      {"1", std::numeric_limits<double>::infinity(), 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " against " + std::to_string(c.value));
    const int order = compare_decimal(c.text, c.value);
    EXPECT_EQ(order == 2 ? 2 : (order > 0) - (order < 0), c.order);
  }
  EXPECT_EQ(at_most_decimal("1.5811388", 1.5811388f), std::nextafter(1.5811388f, 0.0f));
  EXPECT_EQ(at_most_decimal("5", 5.0f), 5.0f);
  EXPECT_EQ(at_most_decimal("0.1", 0.1f), std::nextafter(0.1f, 0.0f));
  EXPECT_EQ(at_most_decimal("0.30000001192092896", 0.3f), 0.3f);
}

std::string shortest_up(float value) {
  char text[max_real_chars];
  return {text, format_shortest_up(text, value, value)};
}

// The shortest text at or above a value: the figures that promise a bound.
TEST(FormatShortestUp, NeverBelowTheValue) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      // The shortest text, when it is not below the value.
      {0.5f, "0.5"},
      {1.5811389f, "1.5811389"},
      {3.4028235e38f, "3.4028235e+38"},
      // The float of 1e-5 lies below 1e-5.
      {1e-5f, "1e-05"},
      // sqrt(10) / 2 = 1.58113883..., whose float 1.58113884926 prints as 1.5811388 when not
      // rounded up.
      {1.5811388f, "1.5811389"},
      // 0.1 is below its float, and so is 0.10000001; nine digits read back.
      {0.1f, "0.100000002"},
      // The smallest float, 1.4e-45, is read back from 2e-45 too.
      {1e-45f, "2e-45"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(shortest_up(c.value), c.text);
  }
  // A bound below its float needs only a text not below the bound: half the diagonal of a
  // 2 x 3 cell, sqrt(3.25) = 1.80277563..., whose float is 1.80277574...
  const double bound = 1.8027756377319948;
  char written[max_real_chars];
  EXPECT_EQ(std::string(written, format_shortest_up(written, round_up_to_float(bound), bound)),
            "1.8027757");
  EXPECT_EQ(shortest_up(round_up_to_float(bound)), "1.8027758");

  // Random floats of every magnitude: read back as themselves, never below, and no longer than
  // the longest shortest text.
  std::mt19937 random(20261216);
  std::uniform_int_distribution<std::uint32_t> bits(1, 0x7f7fffff);
  for (int n = 0; n < 20000; ++n) {
    const auto value = std::bit_cast<float>(bits(random));
    const std::string text = shortest_up(value);
    SCOPED_TRACE(text);
    EXPECT_EQ(std::strtof(text.c_str(), nullptr), value);
    EXPECT_GE(compare_decimal(text, value), 0);
    char shortest[max_real_chars];
    const std::string plain(shortest, format_shortest(shortest, value));
    EXPECT_LE(text.size(), 15u);
    if (compare_decimal(plain, value) >= 0) {
      EXPECT_EQ(text, plain);
    }
  }
}

// A figure worked out in double precision, an area: written as its float wherever the float is
// finite, and as the double past the largest float.
TEST(FormatWide, TheFloatUnlessItOverflows) {
  using limits = std::numeric_limits<double>;
  const struct {
    double value;
    NumberWriter write;
    const char* text;
  } cases[] = {
      // The float's text, as the outputs always wrote it.
      {96.0, format_shortest, "96"},
      {0.1, format_shortest, "0.1"},
      {8.4514160156, format_report_number, "8.451"},
      {3.4028235e38, format_shortest, "3.4028235e+38"},
      // Past the largest float: the double's shortest text, whichever the writer.
      {1e60, format_shortest, "1e+60"},
      {1e60, format_report_number, "1e+60"},
      {-1.2345678901234567e300, format_shortest, "-1.2345678901234567e+300"},
      {limits::max(), format_shortest, "1.7976931348623157e+308"},
      // Not finite, as the float writer writes it.
      {limits::infinity(), format_shortest, "inf"},
      {limits::quiet_NaN(), format_report_number, "nan"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    char text[max_real_chars];
    EXPECT_EQ(std::string(text, format_wide(text, c.value, c.write)), c.text);
  }
}

}  // namespace
}  // namespace sensor_grid
