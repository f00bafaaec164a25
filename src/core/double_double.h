#pragma once

// Sums and products of doubles kept exactly as two doubles, a high part and a low part, with
// plain arithmetic alone (Knuth's two-sum, Dekker's product with Veltkamp's split): the same on
// every machine, whether or not it fuses a multiply and an add.
namespace sensor_grid::dd {

struct Double {
  double high = 0.0;
  double low = 0.0;
};

// a + b exactly.
inline Double two_sum(double a, double b) {
  const double s = a + b;
  const double b_virtual = s - a;
  const double a_virtual = s - b_virtual;
  return {s, (a - a_virtual) + (b - b_virtual)};
}

// a * b exactly, for |a| and |b| below 2^996 and a product that does not underflow.
inline Double two_product(double a, double b) {
  constexpr double split = 134217729.0;  // 2^27 + 1
  const double ca = split * a;
  const double a_high = ca - (ca - a);
  const double a_low = a - a_high;
  const double cb = split * b;
  const double b_high = cb - (cb - b);
  const double b_low = b - b_high;
  const double p = a * b;
  return {p, ((a_high * b_high - p) + a_high * b_low + a_low * b_high) + a_low * b_low};
}

// The pair renormalised, its high part the nearest double to the sum.
inline Double normal(double high, double low) { return two_sum(high, low); }

inline Double add(Double a, Double b) {
  const Double s = two_sum(a.high, b.high);
  return normal(s.high, s.low + a.low + b.low);
}

inline Double multiply(Double a, Double b) {
  const Double p = two_product(a.high, b.high);
  return normal(p.high, p.low + (a.high * b.low + a.low * b.high));
}

inline Double multiply(Double a, double b) {
  const Double p = two_product(a.high, b);
  return normal(p.high, p.low + a.low * b);
}

inline Double divide(Double a, Double b) {
  const double q = a.high / b.high;
  // The remainder a - q b, with q b exact.
  const Double qb = two_product(q, b.high);
  const double rest = (((a.high - qb.high) - qb.low) + a.low) - q * b.low;
  return normal(q, rest / b.high);
}

inline Double negated(Double a) { return {-a.high, -a.low}; }

}  // namespace sensor_grid::dd
