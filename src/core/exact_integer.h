#pragma once

#include <boost/multiprecision/cpp_int.hpp>

namespace sensor_grid {

// `value` times 2^1130, which is an integer for every finite double, the subnormal ones too:
// for exact sums and products of doubles.
boost::multiprecision::cpp_int scaled_to_integer(double value);

// 10^exponent, for an exponent of 0 or more.
boost::multiprecision::cpp_int power_of_ten(long exponent);

}  // namespace sensor_grid
