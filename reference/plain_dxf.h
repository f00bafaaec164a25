#pragma once

// A DXF drawing read the plain way, for the tests and the fuzzer of the DXF reader: the whole
// text split into lines, the lines into pairs, the pairs into records, the records into
// entities, and every INSERT expanded by recursion, a point at a time.

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <numbers>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace sensor_grid::testing {

struct PlainDxfEntity {
  std::string kind;  // "polyline", "line", "circle" or "text"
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

struct PlainDxf {
  bool refused = false;
  std::optional<int> units;
  std::vector<PlainDxfEntity> entities;
};

namespace plain_dxf {

struct Pair {
  int code;
  std::string value;
  std::size_t line;
};

struct Record {
  std::string type;
  std::size_t line;
  std::vector<Pair> pairs;
};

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

inline std::string trim(const std::string& s) {
  std::size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
  return s.substr(a, b - a);
}

inline std::string upper(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

inline double real(const Pair& p) {
  static const std::regex decimal(R"([+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?)");
  const std::string t = trim(p.value);
  if (!std::regex_match(t, decimal)) throw Failed{};
  const double v = std::strtod(t.c_str(), nullptr);
  if (!(std::fabs(v) <= 1e15)) throw Failed{};
  return v;
}

inline long long whole(const Pair& p) {
  static const std::regex integer(R"([+-]?[0-9]+)");
  const std::string t = trim(p.value);
  if (!std::regex_match(t, integer)) throw Failed{};
  errno = 0;
  const long long v = std::strtoll(t.c_str(), nullptr, 10);
  if (errno == ERANGE) throw Failed{};
  return v;
}

inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

inline std::vector<Pair> pairs_of(const std::vector<std::string>& lines) {
  static const std::regex code_form(R"([ \t]*-?[0-9]+[ \t]*)");
  std::vector<Pair> pairs;
  const auto line = [&lines](std::size_t k) -> const std::string& {
    if (lines[k].size() > (1u << 20)) throw Failed{};
    return lines[k];
  };
  std::size_t k = 0;
  while (k < lines.size() && trim(line(k)).empty()) ++k;
  for (; k < lines.size(); k += 2) {
    if (!std::regex_match(line(k), code_form)) throw Failed{};
    const long long code = std::strtoll(lines[k].c_str(), nullptr, 10);
    if (code < -2147483648LL || code > 2147483647LL) throw Failed{};
    if (k + 1 >= lines.size()) throw Failed{};
    line(k + 1);
    if (code == 0 && trim(lines[k + 1]) == "EOF") return pairs;
    if (code != 999) pairs.push_back({static_cast<int>(code), lines[k + 1], k + 1});
  }
  throw Failed{};
}

inline std::vector<Record> records_of(const std::vector<Pair>& pairs) {
  std::vector<Record> records;
  for (const Pair& p : pairs) {
    if (p.code == 0) {
      records.push_back({trim(p.value), p.line, {}});
    } else if (!records.empty()) {
      records.back().pairs.push_back(p);
    }
  }
  return records;
}

// Reads layer, handle, paper space and extrusion; -1 for paper space, 0 for a normal
// extrusion, 1 for a mirrored one.
inline int common(const Record& r, PlainDxfEntity& e) {
  double ex = 0, ey = 0, ez = 1;
  bool paper = false;
  for (const Pair& p : r.pairs) {
    if (p.code == 8) e.layer = trim(p.value);
    if (p.code == 5) e.handle = trim(p.value);
    if ((p.code == 8 && e.layer.size() > 255) || (p.code == 5 && e.handle.size() > 16)) {
      throw Failed{};
    }
    if (p.code == 67) paper = whole(p) == 1;
    if (p.code == 210) ex = real(p);
    if (p.code == 220) ey = real(p);
    if (p.code == 230) ez = real(p);
  }
  e.line = r.line;
  if (paper) return -1;
  if (ez != 0 && std::fabs(ex) <= 1e-12 * std::fabs(ez) && std::fabs(ey) <= 1e-12 * std::fabs(ez)) {
    return ez < 0 ? 1 : 0;
  }
  return 2;
}

inline std::string utf8(unsigned c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

// Replaces %%c and \U+XXXX at `k`; false when neither is there.
inline bool special(const std::string& s, std::size_t& k, std::string& out) {
  if (s.compare(k, 2, "%%") == 0 && k + 2 < s.size()) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(s[k + 2])));
    const std::map<char, std::string> symbols = {
        {'c', "\xC3\x98"}, {'d', "\xC2\xB0"}, {'p', "\xC2\xB1"}, {'%', "%"},
        {'u', ""},         {'o', ""},         {'k', ""}};
    if (symbols.count(c) == 0) return false;
    out += symbols.at(c);
    k += 3;
    return true;
  }
  static const std::regex unicode(R"(\\U\+[0-9A-Fa-f]{4})");
  if (k + 7 <= s.size() && std::regex_match(s.substr(k, 7), unicode)) {
    const unsigned c = static_cast<unsigned>(std::stoul(s.substr(k + 3, 4), nullptr, 16));
    if (c >= 0xD800 && c <= 0xDFFF) return false;
    out += utf8(c);
    k += 7;
    return true;
  }
  return false;
}

inline std::string text_words(const std::string& s) {
  std::string out;
  for (std::size_t k = 0; k < s.size();) {
    if (!special(s, k, out)) out += s[k++];
  }
  return out;
}

inline std::string mtext_words(const std::string& s) {
  const std::string with_value = "ACcfFHQTWp";
  const std::string without = "LlOoKkX";
  std::string out;
  std::size_t k = 0;
  while (k < s.size()) {
    if (special(s, k, out)) continue;
    if (s[k] == '{' || s[k] == '}') {
      ++k;
      continue;
    }
    if (s[k] != '\\' || k + 1 == s.size()) {
      out += s[k++];
      continue;
    }
    const char c = s[k + 1];
    std::size_t semicolon = s.find(';', k + 2);
    if (semicolon == std::string::npos) semicolon = s.size();
    if (c == 'P' || c == 'N' || c == '~') {
      out += ' ';
      k += 2;
    } else if (c == 'S') {
      for (std::size_t j = k + 2; j < semicolon; ++j)
        out += s[j] == '^' || s[j] == '#' ? '/' : s[j];
      k = semicolon + 1;
    } else if (with_value.find(c) != std::string::npos) {
      k = semicolon + 1;
    } else if (without.find(c) != std::string::npos) {
      k += 2;
    } else {
      out += c;
      k += 2;
    }
  }
  return out;
}

inline void mirror(PlainDxfEntity& e) {
  for (double& x : e.xs) x = -x;
  for (double& b : e.bulges) b = -b;
}

// The entities of a list of records, from `k` up to the end of a block or section.
inline void read_items(const std::vector<Record>& rs, std::size_t& k, std::vector<Item>& items) {
  while (k < rs.size()) {
    const Record& r = rs[k];
    if (r.type == "ENDBLK" || r.type == "BLOCK" || r.type == "ENDSEC" || r.type == "SECTION") {
      return;
    }
    ++k;
    Item item;
    PlainDxfEntity& e = item.entity;
    if (r.type == "POLYLINE") {
      const int plane = common(r, e);
      long long flags = 0;
      for (const Pair& p : r.pairs) {
        if (p.code == 70) flags = whole(p);
      }
      e.kind = "polyline";
      e.closed = flags & 1;
      for (; k < rs.size() && rs[k].type == "VERTEX"; ++k) {
        long long vflags = 0;
        double x = 0, y = 0, b = 0;
        for (const Pair& p : rs[k].pairs) {
          if (p.code == 70) vflags = whole(p);
        }
        for (const Pair& p : rs[k].pairs) {
          if (p.code == 10) x = real(p);
          if (p.code == 20) y = real(p);
          if (p.code == 42) b = real(p);
        }
        if (vflags & 16) continue;
        e.xs.push_back(x);
        e.ys.push_back(y);
        e.bulges.push_back(b);
      }
      if (plane == -1 || (flags & (8 | 16 | 64))) continue;
      if (plane == 2) throw Failed{};
      if (plane == 1) mirror(e);
      items.push_back(item);
      continue;
    }
    const std::vector<std::string> kinds = {"LWPOLYLINE", "LINE",  "CIRCLE",
                                            "TEXT",       "MTEXT", "INSERT"};
    if (std::find(kinds.begin(), kinds.end(), r.type) == kinds.end()) continue;
    const int plane = common(r, e);
    std::string words;
    Insert& in = item.insert;
    const std::size_t points = r.type == "LINE" ? 2 : r.type == "LWPOLYLINE" ? 0 : 1;
    e.xs.assign(points, 0.0);
    e.ys.assign(points, 0.0);
    e.kind = r.type == "LINE"         ? "line"
             : r.type == "LWPOLYLINE" ? "polyline"
             : r.type == "CIRCLE"     ? "circle"
                                      : "text";
    item.is_insert = r.type == "INSERT";
    for (const Pair& p : r.pairs) {
      if (r.type == "LWPOLYLINE") {
        if (p.code == 70) e.closed = whole(p) & 1;
        if (p.code == 10) {
          e.xs.push_back(real(p));
          e.ys.push_back(0);
          e.bulges.push_back(0);
        }
        if (p.code == 20 && !e.ys.empty()) e.ys.back() = real(p);
        if (p.code == 42 && !e.bulges.empty()) e.bulges.back() = real(p);
        if ((p.code == 20 || p.code == 42) && e.xs.empty()) real(p);
      } else if (r.type == "LINE") {
        if (p.code == 10) e.xs[0] = real(p);
        if (p.code == 20) e.ys[0] = real(p);
        if (p.code == 11) e.xs[1] = real(p);
        if (p.code == 21) e.ys[1] = real(p);
      } else if (r.type == "CIRCLE" || r.type == "TEXT" || r.type == "MTEXT") {
        if (p.code == 10) e.xs[0] = real(p);
        if (p.code == 20) e.ys[0] = real(p);
        if (p.code == 40 && r.type == "CIRCLE") e.radius = real(p);
        if (p.code == 1 && r.type == "TEXT") words = p.value;
        if ((p.code == 1 || p.code == 3) && r.type == "MTEXT") words += p.value;
      } else {
        if (p.code == 2) in.block = trim(p.value);
        if (p.code == 10) in.x = real(p);
        if (p.code == 20) in.y = real(p);
        if (p.code == 41) in.sx = real(p);
        if (p.code == 42) in.sy = real(p);
        if (p.code == 50) in.angle = real(p);
        if (p.code == 44) in.dx = real(p);
        if (p.code == 45) in.dy = real(p);
        if (p.code == 70) in.columns = std::max(1LL, whole(p));
        if (p.code == 71) in.rows = std::max(1LL, whole(p));
      }
    }
    e.words = r.type == "MTEXT" ? mtext_words(words) : text_words(words);
    if (plane == -1) continue;
    if (plane == 2 && r.type != "LINE") throw Failed{};
    if (plane == 1 && r.type != "LINE") {
      mirror(e);
      in.flip = true;
    }
    in.layer = e.layer;
    in.handle = e.handle;
    in.line = e.line;
    items.push_back(item);
  }
}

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

  void place(double& x, double& y, bool& turned) const {
    for (std::size_t k = frames.size(); k-- > 0;) {
      const Frame& f = frames[k];
      const Insert& in = *f.insert;
      const double u = (x - f.block->x) * in.sx + f.column * in.dx;
      const double v = (y - f.block->y) * in.sy + f.row * in.dy;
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
        c = std::cos(a * std::numbers::pi / 180.0);
        s = std::sin(a * std::numbers::pi / 180.0);
        x = c * u - s * v;
        y = s * u + c * v;
        turned = true;
      }
      x += in.x;
      y += in.y;
      if (in.flip) x = -x;
    }
    if (!(std::fabs(x) <= 1e15 && std::fabs(y) <= 1e15)) throw Failed{};
  }

  void add(PlainDxfEntity e) {
    ++count;
    size += e.kind == "polyline" ? e.xs.size() : e.kind == "text" ? e.words.size() : 0;
    if (count > most || size > 8 * most) throw Failed{};
    const bool arcs = e.kind == "circle" || std::any_of(e.bulges.begin(), e.bulges.end(),
                                                        [](double b) { return b != 0; });
    bool mirrored = false;
    for (const Frame& f : frames) {
      if (arcs && std::fabs(f.insert->sx) != std::fabs(f.insert->sy)) throw Failed{};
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
      if (frames.size() + 1 > 16) throw Failed{};
      const auto found = blocks.find(upper(in.block));
      if (found == blocks.end()) throw Failed{};
      for (const Frame& f : frames) {
        if (f.block == &found->second) throw Failed{};
      }
      const std::string layer = in.layer != "0" || frames.empty() ? in.layer : frames.back().layer;
      for (long long row = 0; row < in.rows; ++row) {
        for (long long column = 0; column < in.columns; ++column) {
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

inline std::optional<int> header_units(const Record& r) {
  std::optional<int> units;
  bool after = false;
  for (const Pair& p : r.pairs) {
    if (p.code == 9) after = trim(p.value) == "$INSUNITS";
    if (p.code == 70 && after) {
      const long long v = whole(p);
      units = static_cast<int>(
          std::min<long long>(std::max<long long>(v, -2147483648LL), 2147483647LL));
    }
  }
  return units;
}

inline std::string first_name(const Record& r) {
  for (const Pair& p : r.pairs) {
    if (p.code == 2) return trim(p.value);
  }
  return "";
}

inline PlainDxf read(const std::string& text, std::size_t most) {
  PlainDxf result;
  const std::string binary("AutoCAD Binary DXF\r\n\x1a", 21);
  const bool dwg = text.size() >= 6 && text.compare(0, 4, "AC10") == 0 &&
                   std::isdigit(static_cast<unsigned char>(text[4])) &&
                   std::isdigit(static_cast<unsigned char>(text[5]));
  if ((text.size() >= 22 && text.compare(0, 21, binary) == 0 && text[21] == 0) || dwg) {
    result.refused = true;
    return result;
  }
  try {
    const std::vector<Record> rs = records_of(pairs_of(lines_of(text)));
    // The first line that is not blank is a code 0 or 999.
    const std::vector<std::string> lines = lines_of(text);
    for (const std::string& line : lines) {
      if (trim(line).empty()) continue;
      if (trim(line) != "0" && trim(line) != "999") throw Failed{};
      break;
    }
    std::map<std::string, Block> blocks;
    std::vector<Item> model;
    std::string section;
    for (std::size_t k = 0; k < rs.size();) {
      const Record& r = rs[k];
      if (r.type == "SECTION") {
        section = first_name(r);
        if (section == "HEADER") {
          if (auto units = header_units(r)) result.units = units;
        }
        ++k;
      } else if (r.type == "ENDSEC") {
        section.clear();
        ++k;
      } else if (section == "ENTITIES" && r.type != "BLOCK" && r.type != "ENDBLK") {
        read_items(rs, k, model);
      } else if (section == "BLOCKS" && r.type == "BLOCK") {
        Block block;
        std::string name;
        for (const Pair& p : r.pairs) {
          if (p.code == 2) name = upper(trim(p.value));
          if (p.code == 10) block.x = real(p);
          if (p.code == 20) block.y = real(p);
        }
        ++k;
        read_items(rs, k, block.items);
        if (name.rfind("*PAPER_SPACE", 0) == 0) block.items.clear();
        blocks.emplace(name, block);
        if (k < rs.size() && rs[k].type == "ENDBLK") ++k;
      } else {
        ++k;
      }
    }
    Expansion expansion{blocks, most, 0, 0, {}, {}};
    expansion.expand(model);
    result.entities = expansion.out;
  } catch (const Failed&) {
    result = {};
    result.refused = true;
  }
  return result;
}

}  // namespace plain_dxf

// Reads `text` as read_dxf does, `most` entities at most, but only whether it refuses, not why.
inline PlainDxf plain_read_dxf(const std::string& text, std::size_t most = std::size_t{1} << 22) {
  return plain_dxf::read(text, most);
}

}  // namespace sensor_grid::testing
