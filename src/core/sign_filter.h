#pragma once

#include <cmath>

namespace sensor_grid {

// The sign of `value`, worked out in double precision, when `error`, a bound on its distance
// from the exact result, shows it: 1 or -1; else 0, for the caller to decide exactly. It does
// not decide for a value that is not finite, nor under a bound below 1e-290, where a bound
// made of relative roundings could miss what an underflow loses.
inline int filtered_sign(double value, double error) {
  if (std::isfinite(value) && std::abs(value) > error && error > 1e-290) {
    return value > 0 ? 1 : -1;
  }
  return 0;
}

// A double worked out from numbers taken as exact, with a bound on its distance from the exact
// result of the same operations. Each operation adds its own rounding, at most u = 2^-53 of its
// result and 2^-1074 where it underflows, to what its operands carry: for x +- y the two
// errors; for x y, |x| ey + |y| ex + ex ey. The bound is rounded too, at most five times along
// each of its terms, so by a factor no lower than (1 - u)^5, which raising it by 2^-50 = 8u
// more than makes up.
struct Rounded {
  double value = 0.0;
  double error = 0.0;
};

// A double that is exactly the number it stands for.
inline Rounded exactly(double value) { return {value, 0.0}; }

// The double nearest to the number it stands for.
inline Rounded nearest(double value) { return {value, 0x1p-53 * std::abs(value) + 0x1p-1074}; }

namespace rounding {

inline constexpr double unit = 0x1p-53;
inline constexpr double underflow = 0x1p-1074;
inline constexpr double raise = 1.0 + 0x1p-50;

inline Rounded with_error(double value, double carried) {
  return {value, (carried + unit * std::abs(value) + underflow) * raise};
}

}  // namespace rounding

inline Rounded operator+(Rounded x, Rounded y) {
  return rounding::with_error(x.value + y.value, x.error + y.error);
}

inline Rounded operator-(Rounded x, Rounded y) {
  return rounding::with_error(x.value - y.value, x.error + y.error);
}

inline Rounded operator*(Rounded x, Rounded y) {
  return rounding::with_error(
      x.value * y.value,
      std::abs(x.value) * y.error + std::abs(y.value) * x.error + x.error * y.error);
}

inline int filtered_sign(Rounded x) { return filtered_sign(x.value, x.error); }

}  // namespace sensor_grid
