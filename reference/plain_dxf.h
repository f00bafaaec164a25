/*
 * Turns DXF text into placed entities, or into a refusal with nothing else. Any malformed field,
 * oversized line, missing EOF, bad extrusion or failed expansion throws Failed. read catches it
 * and returns only refused = true, so callers never see a partial drawing. HEADER supplies the
 * units, ENTITIES feeds the model list, and BLOCKS fills a map keyed by upper-cased name.
 * Expansion then reads that map and the model list together.
 */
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

#include "plain_dxf_expansion.h"
#include "plain_dxf_text.h"

namespace sensor_grid::testing {

struct PlainDxf {
  // Set only by read, which first resets the whole result, so a refused result has no units and no
  // entities.
  bool refused = false;
  // From the last $INSUNITS value in HEADER; empty when HEADER has none.
  std::optional<int> units;
  std::vector<PlainDxfEntity> entities;
};

namespace plain_dxf {

struct Pair {
  int code;
  std::string value;
  // Index into lines_of's output of the value line, one past its code line.
  std::size_t line;
};

// A code 0 pair and the pairs after it up to the next code 0; records_of drops pairs that come
// before the first code 0.
struct Record {
  std::string type;
  std::size_t line;
  std::vector<Pair> pairs;
};

// Only spaces and tabs are stripped; a '\r' inside the text or a form feed stays.
inline std::string trim(const std::string& s) {
  std::size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
  return s.substr(a, b - a);
}

inline double real(const Pair& p) {
  // The pattern admits only plain decimals, so strtod never sees hex, inf or nan. '1e400' still
  // matches but parses to infinity, which the negated compare below refuses along with anything
  // over 1e15.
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
  // errno is cleared so that only this strtoll can set ERANGE, which means the digits overflow
  // long long.
  errno = 0;
  const long long v = std::strtoll(t.c_str(), nullptr, 10);
  if (errno == ERANGE) throw Failed{};
  return v;
}

// A final newline adds no empty line: "a\r\nb\n" gives {"a", "b"}. Only one '\r' is dropped per
// line.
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

// Skips leading blank lines, then takes lines two at a time as code and value. The code must be a
// decimal integer within int and must have a value line after it. 999 pairs are dropped. Returning
// needs a 0/EOF pair, so a truncated text falls through to the throw.
inline std::vector<Pair> pairs_of(const std::vector<std::string>& lines) {
  static const std::regex code_form(R"([ \t]*-?[0-9]+[ \t]*)");
  std::vector<Pair> pairs;
  const auto line = [&lines](std::size_t k) -> const std::string& {
    // Refuses any line over 1 MiB that the walk visits, code or value.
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
    // Called only for the length check on the value line.
    line(k + 1);
    if (code == 0 && trim(lines[k + 1]) == "EOF") return pairs;
    if (code != 999) pairs.push_back({static_cast<int>(code), lines[k + 1], k + 1});
  }
  throw Failed{};
}

// Pairs before the first code 0 belong to no record and are discarded.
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
  // With no 210/220/230 pairs the extrusion is (0, 0, 1), which counts as a normal plane.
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
  // The extrusion counts as along z only when x and y are within 1e-12 of |ez|. A negative ez is
  // mirrored, and anything else, including ez = 0, gives 2.
  if (ez != 0 && std::fabs(ex) <= 1e-12 * std::fabs(ez) && std::fabs(ey) <= 1e-12 * std::fabs(ez)) {
    return ez < 0 ? 1 : 0;
  }
  return 2;
}

// Negating x and every bulge reflects the shape across the y axis, keeping each arc's sweep
// consistent with its reversed handedness.
inline void mirror(PlainDxfEntity& e) {
  for (double& x : e.xs) x = -x;
  for (double& b : e.bulges) b = -b;
}

// The entities of a list of records, from `k` up to the end of a block or section.
inline void read_items(const std::vector<Record>& rs, std::size_t& k, std::vector<Item>& items) {
  // Stops on the bounding record without consuming it, so the caller sees and handles it.
  while (k < rs.size()) {
    const Record& r = rs[k];
    if (r.type == "ENDBLK" || r.type == "BLOCK" || r.type == "ENDSEC" || r.type == "SECTION") {
      return;
    }
    // k moves past the record first, so a type not handled below is skipped by a plain continue.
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
      // The VERTEX records that follow a POLYLINE belong to it. k is left on the first other
      // record, which a later pass skips as an unknown type.
      for (; k < rs.size() && rs[k].type == "VERTEX"; ++k) {
        long long vflags = 0;
        double x = 0, y = 0, b = 0;
        for (const Pair& p : rs[k].pairs) {
          if (p.code == 70) vflags = whole(p);
        }
        // Coordinates are parsed even for vertices dropped just below, so a malformed value in one
        // still refuses the file.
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
      // Paper-space polylines, and those whose flags carry bit 8, 16 or 64, are dropped only after
      // all their vertices are consumed and parsed.
      if (plane == -1 || (flags & (8 | 16 | 64))) continue;
      if (plane == 2) throw Failed{};
      if (plane == 1) mirror(e);
      items.push_back(item);
      continue;
    }
    const std::vector<std::string> kinds = {"LWPOLYLINE", "LINE",  "CIRCLE",
                                            "TEXT",       "MTEXT", "INSERT"};
    // Any other type is skipped without its fields being parsed.
    if (std::find(kinds.begin(), kinds.end(), r.type) == kinds.end()) continue;
    const int plane = common(r, e);
    std::string words;
    Insert& in = item.insert;
    // LINE starts with two points and circles, text and INSERT with one. LWPOLYLINE starts empty
    // and gains one point for each code 10.
    const std::size_t points = r.type == "LINE" ? 2 : r.type == "LWPOLYLINE" ? 0 : 1;
    e.xs.assign(points, 0.0);
    e.ys.assign(points, 0.0);
    // TEXT, MTEXT and INSERT all get "text"; for an INSERT the entity is never used, since expand
    // follows is_insert.
    e.kind = r.type == "LINE"         ? "line"
             : r.type == "LWPOLYLINE" ? "polyline"
             : r.type == "CIRCLE"     ? "circle"
                                      : "text";
    item.is_insert = r.type == "INSERT";
    for (const Pair& p : r.pairs) {
      if (r.type == "LWPOLYLINE") {
        if (p.code == 70) e.closed = whole(p) & 1;
        // Each 10 opens a vertex with y and bulge 0, and later 20 and 42 pairs overwrite that
        // latest vertex. A 20 or 42 before any 10 is still parsed, so a bad value refuses the
        // file.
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
        // Counts below one become one, so every insert places its block at least once.
        if (p.code == 70) in.columns = std::max(1LL, whole(p));
        if (p.code == 71) in.rows = std::max(1LL, whole(p));
      }
    }
    // Computed for every kind; it is empty except for TEXT and MTEXT.
    e.words = r.type == "MTEXT" ? mtext_words(words) : text_words(words);
    if (plane == -1) continue;
    // A LINE accepts any extrusion and is never mirrored, so its points are used as given.
    if (plane == 2 && r.type != "LINE") throw Failed{};
    if (plane == 1 && r.type != "LINE") {
      mirror(e);
      // The flip is applied by Expansion::place after the insert's own transform.
      in.flip = true;
    }
    in.layer = e.layer;
    in.handle = e.handle;
    in.line = e.line;
    items.push_back(item);
  }
}

// Only a 70 after a 9 naming $INSUNITS counts. Any other 9 resets that, and the last match wins.
inline std::optional<int> header_units(const Record& r) {
  std::optional<int> units;
  bool after = false;
  for (const Pair& p : r.pairs) {
    if (p.code == 9) after = trim(p.value) == "$INSUNITS";
    if (p.code == 70 && after) {
      const long long v = whole(p);
      // Clamped into int range: 3000000000 becomes 2147483647.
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
  // The 21-byte binary sentinel; the check below also needs a NUL as the 22nd byte.
  const std::string binary("AutoCAD Binary DXF\r\n\x1a", 21);
  const bool dwg = text.size() >= 6 && text.compare(0, 4, "AC10") == 0 &&
                   std::isdigit(static_cast<unsigned char>(text[4])) &&
                   std::isdigit(static_cast<unsigned char>(text[5]));
  // Refused before any parsing, with no units and no entities.
  if ((text.size() >= 22 && text.compare(0, 21, binary) == 0 && text[21] == 0) || dwg) {
    result.refused = true;
    return result;
  }
  try {
    const std::vector<Record> rs = records_of(pairs_of(lines_of(text)));
    // The first line that is not blank is a code 0 or 999.
    const std::vector<std::string> lines = lines_of(text);
    // Only the first non-blank line is checked: pairs_of accepted any integer code there.
    for (const std::string& line : lines) {
      if (trim(line).empty()) continue;
      if (trim(line) != "0" && trim(line) != "999") throw Failed{};
      break;
    }
    std::map<std::string, Block> blocks;
    std::vector<Item> model;
    std::string section;
    // Every branch advances k: the ENTITIES branch excludes the four records that stop read_items,
    // so read_items always consumes at least one record.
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
          // Names are upper-cased here, and expand upper-cases INSERT names the same way, so
          // lookup ignores case.
          if (p.code == 2) name = upper(trim(p.value));
          if (p.code == 10) block.x = real(p);
          if (p.code == 20) block.y = real(p);
        }
        ++k;
        read_items(rs, k, block.items);
        // Paper-space blocks are kept but emptied, so an INSERT of one finds its block and adds
        // nothing.
        if (name.rfind("*PAPER_SPACE", 0) == 0) block.items.clear();
        // emplace keeps the first block under a repeated name; later ones are parsed and then
        // ignored.
        blocks.emplace(name, block);
        // Only ENDBLK is consumed here. A BLOCK, SECTION or ENDSEC that ended the items is left
        // for the outer loop.
        if (k < rs.size() && rs[k].type == "ENDBLK") ++k;
      } else {
        ++k;
      }
    }
    // Counts start at zero and the frame stack starts empty; the map and the limit are shared for
    // the whole walk.
    Expansion expansion{blocks, most, 0, 0, {}, {}};
    expansion.expand(model);
    result.entities = expansion.out;
  } catch (const Failed&) {
    // Throws any entities and units gathered so far away.
    result = {};
    result.refused = true;
  }
  return result;
}

}  // namespace plain_dxf

// Reads `text` as read_dxf does, `most` entities at most, but only whether it refuses, not why.
inline PlainDxf plain_read_dxf(const std::string& text, std::size_t most = std::size_t{1} << 22) {
  // The default limit is 2^22 = 4194304 entities.
  return plain_dxf::read(text, most);
}

}  // namespace sensor_grid::testing
