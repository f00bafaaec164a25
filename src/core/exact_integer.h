#pragma once

#include <boost/multiprecision/cpp_int.hpp>

#include "core/decimal.h"

namespace sensor_grid {

// `value` times 2^1130, which is an integer for every finite double, the subnormal ones too:
// for exact sums and products of doubles.
boost::multiprecision::cpp_int scaled_to_integer(double value);

// `decimal` times 2^1130 10^ten, exactly, for `ten` at least -decimal.exponent: on the scale of
// scaled_to_integer(double) times 10^ten.
boost::multiprecision::cpp_int scaled_to_integer(const Decimal& decimal, long ten);

// 10^exponent, for an exponent of 0 or more.
boost::multiprecision::cpp_int power_of_ten(long exponent);

}  // namespace sensor_grid
