#pragma once

namespace sensor_grid {

// The length of the vector (x, y), sqrt(x^2 + y^2) without overflow or underflow on the way, as
// std::hypot gives it but the same to the last bit on every platform: correctly rounded but in
// rare cases within one unit in the last place. Infinite when either is, NaN when either is NaN
// and neither is infinite.
double hypotenuse(double x, double y);

}  // namespace sensor_grid
