#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace sensor_grid::testing {

// Rooms are drawn in whole tenths of a millimetre, so that their decimals are exact.
inline constexpr std::int64_t units_per_metre = 10000;

// A corner in whole units.
struct Corner {
  std::int64_t x = 0;
  std::int64_t y = 0;
};

// A room's rings in units, the outline first and counterclockwise, each ring open.
using CornerRings = std::vector<std::vector<Corner>>;

// Draws a whole number from lo to hi, both included: from a seeded generator in the tests,
// from the input's bytes in a fuzzer.
using Draw = std::function<std::int64_t(std::int64_t lo, std::int64_t hi)>;

enum class ShapeKind { convex, l_shape, u_shape, star, holes, thin, triangle, count };

inline const char* shape_name(ShapeKind kind) {
  constexpr const char* names[] = {"convex", "L", "U", "star", "holes", "thin", "triangle"};
  return names[static_cast<int>(kind)];
}

// A room of the kind asked for, a few metres to a few tens of metres across, near the origin
// (some of its corners below it), in millimetres.
inline CornerRings random_room_mm(ShapeKind kind, const Draw& draw) {
  const auto near = [&](double x, double y) {
    return Corner{static_cast<std::int64_t>(std::llround(x)),
                  static_cast<std::int64_t>(std::llround(y))};
  };
  const std::int64_t x0 = draw(-3000, 3000);
  const std::int64_t y0 = draw(-3000, 3000);
  switch (kind) {
    case ShapeKind::convex: {
      const auto n = static_cast<int>(draw(4, 12));
      const double rx = static_cast<double>(draw(2000, 20000));
      const double ry = static_cast<double>(draw(2000, 20000));
      std::vector<Corner> ring;
      for (int k = 0; k < n; ++k) {
        const double angle =
            2 * std::numbers::pi * (k + 0.4 * static_cast<double>(draw(0, 1000)) / 1000) / n;
        ring.push_back(near(static_cast<double>(x0) + rx * std::cos(angle),
                            static_cast<double>(y0) + ry * std::sin(angle)));
      }
      return {ring};
    }
    case ShapeKind::l_shape:
    case ShapeKind::u_shape: {
      const std::int64_t w = draw(4000, 30000), h = draw(4000, 30000);
      const std::int64_t cw = draw(1000, w * 2 / 3), ch = draw(1000, h * 2 / 3);
      if (kind == ShapeKind::l_shape) {
        return {{{x0, y0},
                 {x0 + w, y0},
                 {x0 + w, y0 + h - ch},
                 {x0 + w - cw, y0 + h - ch},
                 {x0 + w - cw, y0 + h},
                 {x0, y0 + h}}};
      }
      const std::int64_t left = draw(500, (w - cw) / 2 + 500);
      const std::int64_t notch = std::min(cw, w - left - 500);
      return {{{x0, y0},
               {x0 + w, y0},
               {x0 + w, y0 + h},
               {x0 + left + notch, y0 + h},
               {x0 + left + notch, y0 + h - ch},
               {x0 + left, y0 + h - ch},
               {x0 + left, y0 + h},
               {x0, y0 + h}}};
    }
    case ShapeKind::star: {
      const auto n = static_cast<int>(draw(5, 16));
      const double inner = static_cast<double>(draw(1500, 8000));
      std::vector<Corner> ring;
      for (int k = 0; k < n; ++k) {
        const double radius = inner + static_cast<double>(draw(0, 12000));
        const double angle = 2 * std::numbers::pi * k / n;
        ring.push_back(near(static_cast<double>(x0) + radius * std::cos(angle),
                            static_cast<double>(y0) + radius * std::sin(angle)));
      }
      return {ring};
    }
    case ShapeKind::holes: {
      const std::int64_t w = draw(6000, 30000), h = draw(6000, 30000);
      CornerRings rings{{{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0, y0 + h}}};
      // Columns in cells of a 3 x 2 grid, apart from each other and from the walls.
      for (int cell = 0; cell < 6; ++cell) {
        if (draw(0, 2) != 0) continue;
        const std::int64_t cx = x0 + w * (cell % 3) / 3, cy = y0 + h * (cell / 3) / 2;
        const std::int64_t side = draw(200, std::min(w / 3, h / 2) - 400);
        const std::int64_t hx = cx + draw(200, w / 3 - side - 200);
        const std::int64_t hy = cy + draw(200, h / 2 - side - 200);
        rings.push_back({{hx, hy}, {hx, hy + side}, {hx + side, hy + side}, {hx + side, hy}});
      }
      return rings;
    }
    case ShapeKind::thin: {
      const double length = static_cast<double>(draw(5000, 40000));
      const double width = static_cast<double>(draw(200, 1500));
      const double angle = std::numbers::pi * static_cast<double>(draw(0, 1000)) / 1000;
      const double c = std::cos(angle), s = std::sin(angle);
      const auto at = [&](double u, double v) {
        return near(static_cast<double>(x0) + u * c - v * s,
                    static_cast<double>(y0) + u * s + v * c);
      };
      return {{at(0, 0), at(length, 0), at(length, width), at(0, width)}};
    }
    case ShapeKind::triangle:
    case ShapeKind::count:
      break;
  }
  Corner b{x0 + draw(3000, 25000), y0 + draw(-3000, 3000)};
  Corner c{x0 + draw(-5000, 20000), y0 + draw(3000, 25000)};
  return {{{x0, y0}, b, c}};
}

// The same in units.
inline CornerRings random_room(ShapeKind kind, const Draw& draw) {
  CornerRings rings = random_room_mm(kind, draw);
  for (auto& ring : rings) {
    for (Corner& p : ring) p = {p.x * 10, p.y * 10};
  }
  return rings;
}

// Whole units as a decimal of metres, without trailing zeros: "-12.345".
inline std::string metres_text(std::int64_t units) {
  const std::int64_t magnitude = units < 0 ? -units : units;
  std::string fraction = std::to_string(magnitude % units_per_metre);
  fraction.insert(0, 4 - fraction.size(), '0');
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  return std::string(units < 0 ? "-" : "") + std::to_string(magnitude / units_per_metre) +
         (fraction.empty() ? "" : "." + fraction);
}

// The rings as WKT, moved by whole metres.
inline std::string room_wkt(const CornerRings& rings, std::int64_t dx, std::int64_t dy) {
  std::string text = "POLYGON(";
  for (std::size_t r = 0; r < rings.size(); ++r) {
    text += r == 0 ? "(" : ", (";
    for (std::size_t k = 0; k <= rings[r].size(); ++k) {
      const Corner& p = rings[r][k % rings[r].size()];
      text += (k == 0 ? "" : ", ") + metres_text(p.x + units_per_metre * dx) + " " +
              metres_text(p.y + units_per_metre * dy);
    }
    text += ")";
  }
  return text + ")";
}

}  // namespace sensor_grid::testing
