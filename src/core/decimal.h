#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sensor_grid {

// A decimal number as sign, digits and a power of ten: (-1)^negative digits 10^exponent.
struct Decimal {
  bool negative = false;
  std::string digits;  // without leading zeros; empty for zero
  long exponent = 0;
};

// The length of the decimal at the start of `text`: an optional sign, digits with at most one
// point (one digit at least), and an optional exponent, "e" or "E" with an optional sign and
// digits ("-12.5e-3"); 0 when `text` does not begin with one. An "e" without the digits of an
// exponent is left out of the decimal.
std::size_t decimal_length(std::string_view text);

// Whether the whole of `text` is one decimal, as decimal_length reads it.
bool is_decimal(std::string_view text);

// Whether `text` names infinity or not-a-number ("inf", "infinity" or "nan" in any case), with
// or without a sign.
bool is_non_finite_word(std::string_view text);

// Reads `text`, an optional sign, digits with at most one point and an optional exponent
// ("-12.5e-3"), exactly; false for anything else. Exponents are held to within 100,000.
bool parse_decimal(std::string_view text, Decimal& decimal);

// Compares the number that the decimal text `text` stands for, exactly, with `value`: less
// than 0, 0 or more than 0 as it is below, equal to or above. `text` is an optional sign,
// digits with at most one point, and an optional exponent ("-12.5e-3"); anything else, or a
// value that is not a finite number, compares as unordered (2).
int compare_decimal(std::string_view text, double value);

// Compares a decimal that parse_decimal read with a finite `value`, exactly: less than 0, 0 or
// more than 0.
int compare_decimal(const Decimal& decimal, double value);

// The largest float that is not above `value` nor above the number `text` stands for: `value`
// itself unless the text lies below it, as "1.5811388" lies below its nearest float. For a
// text that is not a plain decimal, `value`.
float at_most_decimal(std::string_view text, float value);

// Writes the shortest text that reads back as `value` and is not below `at_least` (at most
// `value`; no more than 15 characters): the shortest text as format_shortest writes it when
// that is not below, else the shortest with a last digit raised. For figures that promise a
// bound: `at_least` is the bound, `value` the bound rounded up to single precision.
char* format_shortest_up(char* first, float value, double at_least);

// A bound, written by format_shortest_up.
struct ShortestUp {
  float value;
  double at_least;
};

}  // namespace sensor_grid
