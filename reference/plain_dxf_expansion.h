/*
 * Places the plain reader's items depth-first. A plain entity is counted, then each of its points
 * is mapped through every enclosing INSERT frame from the innermost outwards, and the entity is
 * appended to out. An INSERT pushes one Frame for each cell of its array and recurses into its
 * block. count and size are shared across the whole walk and bounded by most. Nesting deeper than
 * 16, unknown blocks and cycles throw Failed.
 */
#pragma once

// The plain DXF reader's entities, and the expansion of its INSERTs by recursion, a point at a
// time (reference/plain_dxf.h).

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace sensor_grid::testing {

struct PlainDxfEntity {
  std::string kind;  // "polyline", "line", "circle" or "text"
  // "0" is the layer that takes on the enclosing insert's layer when expanded.
  std::string layer = "0";
  std::string handle;
  std::size_t line = 0;
  std::vector<double> xs;
  std::vector<double> ys;
  std::vector<double> bulges;  // polylines only, one a corner
  bool closed = false;
  double radius = 0.0;
  std::string words;
  // Whether a turn other than a quarter placed it.
  bool turned = false;
};

namespace plain_dxf {

constexpr long double pi_extended = 3.14159265358979323846264338327950288L;

// The defaults are unit scale, no turn, no spacing and a single cell.
struct Insert {
  std::string layer, handle, block;
  std::size_t line = 0;
  double x = 0, y = 0, sx = 1, sy = 1, angle = 0, dx = 0, dy = 0;
  long long columns = 1, rows = 1;
  bool flip = false;
};

struct Item {
  bool is_insert = false;
  PlainDxfEntity entity;
  Insert insert;
};

struct Block {
  double x = 0, y = 0;
  std::vector<Item> items;
};

struct Failed {};

inline std::string upper(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

// column and row are the cell indices as doubles, multiplied by the insert's spacing in place.
struct Frame {
  const Insert* insert;
  const Block* block;
  double column, row;
  std::string layer;
};

struct Expansion {
  const std::map<std::string, Block>& blocks;
  std::size_t most;
  std::size_t count = 0;
  std::size_t size = 0;
  std::vector<Frame> frames;
  std::vector<PlainDxfEntity> out;

  // For each frame, innermost first: subtract the block base, scale, add the cell offset, turn,
  // move to the insert point, then negate x if the insert is flipped. Quarter turns are exact
  // swaps: (2, 3) at 90 degrees becomes (-3, 2) with no rounding.
  void place(double& x, double& y, bool& turned) const {
    for (std::size_t k = frames.size(); k-- > 0;) {
      const Frame& f = frames[k];
      const Insert& in = *f.insert;
      const double u = (x - f.block->x) * in.sx + f.column * in.dx;
      const double v = (y - f.block->y) * in.sy + f.row * in.dy;
      // fmod keeps the sign: -90 gives 270. A tiny negative angle such as -1e-20 rounds up to
      // exactly 360, hence the 360 test below.
      double a = std::fmod(in.angle, 360.0);
      if (a < 0) a += 360.0;
      double c = 0, s = 0;
      if (a == 0 || a == 360) {
        x = u;
        y = v;
      } else if (a == 90) {
        x = -v;
        y = u;
      } else if (a == 180) {
        x = -u;
        y = -v;
      } else if (a == 270) {
        x = v;
        y = -u;
      } else {
        // In extended precision, then rounded: the nearest doubles to the turn's cosine and sine.
        const long double radians = static_cast<long double>(a) * pi_extended / 180.0L;
        c = static_cast<double>(std::cos(radians));
        s = static_cast<double>(std::sin(radians));
        x = c * u - s * v;
        y = s * u + c * v;
        turned = true;
      }
      x += in.x;
      y += in.y;
      if (in.flip) x = -x;
    }
    // The bound is checked once, after all frames have been applied.
    if (!(std::fabs(x) <= 1e15 && std::fabs(y) <= 1e15)) throw Failed{};
  }

  void add(PlainDxfEntity e) {
    ++count;
    size += e.kind == "polyline" ? e.xs.size() : e.kind == "text" ? e.words.size() : 0;
    // size counts polyline corners and text bytes; it is bounded by 8 * most, and the number of
    // entities and cells by most.
    if (count > most || size > 8 * most) throw Failed{};
    const bool arcs = e.kind == "circle" || std::any_of(e.bulges.begin(), e.bulges.end(),
                                                        [](double b) { return b != 0; });
    bool mirrored = false;
    for (const Frame& f : frames) {
      // An arc under unequal |sx| and |sy| would not stay circular, so that case is refused.
      if (arcs && std::fabs(f.insert->sx) != std::fabs(f.insert->sy)) throw Failed{};
      // A frame whose sx and sy differ in sign reverses handedness, and so does a flip; an even
      // number of these cancels out.
      if ((f.insert->sx < 0) != (f.insert->sy < 0)) mirrored = !mirrored;
      if (f.insert->flip) mirrored = !mirrored;
      e.radius *= std::fabs(f.insert->sx);
    }
    if (!(std::fabs(e.radius) <= 1e15)) throw Failed{};
    for (std::size_t k = 0; k < e.xs.size(); ++k) place(e.xs[k], e.ys[k], e.turned);
    if (mirrored) {
      for (double& b : e.bulges) b = -b;
    }
    if (!frames.empty()) {
      // An entity on layer "0" takes the innermost frame's layer. Handle and line come from the
      // outermost insert, the one in the model.
      if (e.layer == "0") e.layer = frames.back().layer;
      e.handle = frames.front().insert->handle;
      e.line = frames.front().insert->line;
    }
    out.push_back(e);
  }

  void expand(const std::vector<Item>& items) {
    for (const Item& item : items) {
      if (!item.is_insert) {
        add(item.entity);
        continue;
      }
      const Insert& in = item.insert;
      // At most 16 inserts may be open at once.
      if (frames.size() + 1 > 16) throw Failed{};
      const auto found = blocks.find(upper(in.block));
      if (found == blocks.end()) throw Failed{};
      // An insert of a block already being expanded would recurse forever; this is caught by block
      // identity.
      for (const Frame& f : frames) {
        if (f.block == &found->second) throw Failed{};
      }
      // An insert on layer "0" inside another takes the enclosing layer; at the top level it keeps
      // its own.
      const std::string layer = in.layer != "0" || frames.empty() ? in.layer : frames.back().layer;
      for (long long row = 0; row < in.rows; ++row) {
        for (long long column = 0; column < in.columns; ++column) {
          // Each cell counts against most even when the block is empty, so a huge array of nothing
          // still fails.
          if (++count > most) throw Failed{};
          frames.push_back(
              {&in, &found->second, static_cast<double>(column), static_cast<double>(row), layer});
          expand(found->second.items);
          frames.pop_back();
        }
      }
    }
  }
};

}  // namespace plain_dxf
}  // namespace sensor_grid::testing
