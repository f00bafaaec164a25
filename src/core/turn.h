#pragma once

namespace sensor_grid {

// The cosine and the sine of a turn.
struct CosSin {
  double cos = 1.0;
  double sin = 0.0;
};

// The functions below give the same value to the last bit on every platform: they are computed
// with arithmetic and square roots alone, in a fixed order, rather than with the platform's sin,
// cos and atan2, whose last bits differ between C libraries.

// The cosine and the sine of `degrees`: exact at multiples of 90 degrees, and within two units
// in the last place elsewhere. NaN for an angle that is not finite.
CosSin cos_sin_degrees(double degrees);

// The cosine and the sine of `radians`, within two units in the last place for angles up to
// a million turns either way (beyond, the reduction to a quarter turn loses bits). NaN for an
// angle that is not finite.
CosSin cos_sin(double radians);

// The angle of the direction (x, y) from the x axis, in radians in [-pi, pi], as std::atan2(y, x)
// gives it, within three units in the last place; the signs of zeros and infinities are read
// as atan2 reads them. NaN when either is NaN.
double angle_of(double x, double y);

}  // namespace sensor_grid
