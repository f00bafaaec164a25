#pragma once

namespace sensor_grid {

// The cosine and the sine of a turn.
struct CosSin {
  double cos = 1.0;
  double sin = 0.0;
};

// The cosine and the sine of `degrees`, the same to the last bit on every platform: exact at
// multiples of 90 degrees, and within two units in the last place elsewhere. Computed with
// arithmetic alone, in a fixed order, rather than the platform's sin and cos, whose last bits
// differ between C libraries. NaN for an angle that is not finite.
CosSin cos_sin_degrees(double degrees);

}  // namespace sensor_grid
