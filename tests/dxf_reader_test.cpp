// Reading DXF drawings: each entity kind, blocks inserted, MTEXT's formatting, the lines of the
// file, and the refusals; every drawing read also by the plain reader (reference/plain_dxf.h).
#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <string_view>

#include "input/dxf_drawing.h"
#include "input/dxf_text.h"
#include "plain_dxf.h"

namespace sensor_grid {
namespace {

using testing::plain_read_dxf;
using testing::PlainDxf;

// A DXF text from lines "CODE VALUE": each becomes the two lines of a pair.
std::string pairs(std::string_view lines) {
  std::string text;
  while (!lines.empty()) {
    const std::size_t end = std::min(lines.find('\n'), lines.size());
    const std::string_view line = lines.substr(0, end);
    const std::size_t space = line.find(' ');
    text += std::string(line.substr(0, space)) + "\n";
    text += std::string(space == std::string_view::npos ? "" : line.substr(space + 1)) + "\n";
    lines.remove_prefix(std::min(end + 1, lines.size()));
  }
  return text;
}

// A drawing of `entities` and, if given, the BLOCKS section of `blocks`.
std::string drawing(std::string_view entities, std::string_view blocks = "") {
  std::string text = pairs("0 SECTION\n2 HEADER\n9 $INSUNITS\n70 6\n0 ENDSEC");
  if (!blocks.empty()) text += pairs("0 SECTION\n2 BLOCKS\n") + pairs(blocks) + pairs("0 ENDSEC");
  return text + pairs("0 SECTION\n2 ENTITIES\n") + pairs(entities) + pairs("0 ENDSEC\n0 EOF");
}

std::string number(double value) {
  char buffer[32];
  return {buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr};
}

std::string point(DxfPoint at) { return number(at.x) + " " + number(at.y); }

std::string source(const DxfSource& source) {
  return source.layer + " " + (source.handle.empty() ? "-" : source.handle) + " " +
         std::to_string(source.line) + ":";
}

// A drawing read, one line an entity, by kind, or its refusal.
std::string describe(const DxfReading& reading) {
  if (!reading.ok()) return reading.refusal;
  std::string text;
  for (const DxfPolyline& polyline : reading.drawing.polylines) {
    text += "polyline " + source(polyline.source) + (polyline.closed ? " closed" : "");
    for (const DxfVertex& vertex : polyline.vertices) {
      text += ", " + point(vertex.at) + (vertex.bulge != 0.0 ? " b" + number(vertex.bulge) : "");
    }
    text += "\n";
  }
  for (const DxfLine& line : reading.drawing.lines) {
    text += "line " + source(line.source) + " " + point(line.from) + ", " + point(line.to) + "\n";
  }
  for (const DxfCircle& circle : reading.drawing.circles) {
    text += "circle " + source(circle.source) + " " + point(circle.centre) + " r" +
            number(circle.radius) + "\n";
  }
  for (const DxfText& words : reading.drawing.texts) {
    text += "text " + source(words.source) + " " + point(words.at) + " \"" + words.words + "\"\n";
  }
  return text;
}

// The same drawing as the plain reader reads it, described as describe() does.
std::string describe(const PlainDxf& plain) {
  if (plain.refused) return "refused";
  std::string text;
  for (const char* kind : {"polyline", "line", "circle", "text"}) {
    for (const testing::PlainDxfEntity& e : plain.entities) {
      if (e.kind != kind) continue;
      text += e.kind + " " + e.layer + " " + (e.handle.empty() ? "-" : e.handle) + " " +
              std::to_string(e.line) + ":" + (e.closed ? " closed" : "");
      for (std::size_t k = 0; k < e.xs.size(); ++k) {
        const std::string at = number(e.xs[k]) + " " + number(e.ys[k]);
        if (e.kind == "polyline") {
          text += ", " + at + (e.bulges[k] != 0.0 ? " b" + number(e.bulges[k]) : "");
        } else {
          text += (k == 0 ? " " : ", ") + at;
        }
      }
      if (e.kind == "circle") text += " r" + number(e.radius);
      if (e.kind == "text") text += " \"" + e.words + "\"";
      text += "\n";
    }
  }
  return text;
}

struct ReadCase {
  const char* name;
  std::string text;
  std::string expected;
  std::size_t most = max_dxf_entities;
};

// Checks each case against its expected description, and against the plain reader.
void check_cases(const ReadCase* first, const ReadCase* last) {
  for (const ReadCase* c = first; c != last; ++c) {
    SCOPED_TRACE(c->name);
    const DxfReading reading = read_dxf(c->text, c->most);
    EXPECT_EQ(describe(reading), c->expected);
    EXPECT_EQ(describe(plain_read_dxf(c->text, c->most)), reading.ok() ? c->expected : "refused");
  }
}

TEST(DxfReader, ReadsEachKind) {
  const ReadCase cases[] = {
      // A closed LWPOLYLINE: a bulge belongs to the corner before its segment; 38 is ignored.
      {"lwpolyline",
       drawing("0 LWPOLYLINE\n5 2A\n8 WALLS\n90 3\n70 1\n38 2.5\n10 0\n20 0\n42 1\n"
               "10 10\n20 0\n10 10\n20 5"),
       "polyline WALLS 2A 15: closed, 0 0 b1, 10 0, 10 5\n"},
      // An open one on the default layer, without a handle.
      {"open lwpolyline", drawing("0 LWPOLYLINE\n10 1.5\n20 -0.25\n10 1e3\n20   12.0"),
       "polyline 0 - 15:, 1.5 -0.25, 1000 12\n"},
      // A POLYLINE with its VERTEXes up to SEQEND; a spline's frame point is left out.
      {"polyline",
       drawing("0 POLYLINE\n8 W\n66 1\n70 1\n10 0\n20 0\n0 VERTEX\n10 1\n20 2\n42 -0.5\n"
               "0 VERTEX\n10 3\n20 4\n0 VERTEX\n70 16\n10 9\n20 9\n0 SEQEND\n"
               "0 LINE\n10 0\n20 0\n11 1\n21 1"),
       "polyline W - 15: closed, 1 2 b-0.5, 3 4\nline 0 - 51: 0 0, 1 1\n"},
      // 3D polylines and meshes are no plan.
      {"3D polyline", drawing("0 POLYLINE\n70 8\n0 VERTEX\n10 1\n20 2\n0 SEQEND"), ""},
      {"line and circle",
       drawing("0 LINE\n8 L\n10 1\n20 2\n11 3\n21 4\n0 CIRCLE\n5 FF\n10 5\n20 6\n40 2"),
       "line L - 15: 1 2, 3 4\ncircle 0 FF 27: 5 6 r2\n"},
      // TEXT keeps its leading spaces; its special characters become UTF-8.
      {"text", drawing("0 TEXT\n8 NAMES\n10 1\n20 2\n1   Room %%c 90%%%"),
       "text NAMES - 15: 1 2 \"  Room \xC3\x98 90%\"\n"},
      // MTEXT's groups 3 then 1, the formatting taken out.
      {"mtext", drawing("0 MTEXT\n10 3\n20 4\n3 {\\fArial|b1;Meeting\\P}\n1 room \\A1;2"),
       "text 0 - 15: 3 4 \"Meeting room 2\"\n"},
      // Paper space, and entities of other kinds, are left out; so is a paper space block.
      {"paper space",
       drawing("0 LINE\n67 1\n10 1\n20 1\n0 ARC\n10 1\n40 1\n0 INSERT\n2 *Paper_Space\n",
               "0 BLOCK\n2 *Paper_Space\n0 LINE\n10 1\n0 ENDBLK"),
       ""},
      // An extrusion along -z mirrors the OCS x, and the bulges; a LINE is in world coordinates.
      {"extrusion",
       drawing("0 LWPOLYLINE\n210 0\n220 0\n230 -1\n10 1\n20 2\n42 0.5\n10 3\n20 4\n"
               "0 CIRCLE\n10 5\n20 6\n40 1\n230 -1.0\n0 LINE\n230 -1\n10 1\n11 2\n"
               "0 TEXT\n10 7\n20 8\n1 A\n230 -1"),
       "polyline 0 - 15:, -1 2 b-0.5, -3 4\nline 0 - 43: 1 0, 2 0\ncircle 0 - 33: -5 6 r1\n"
       "text 0 - 51: -7 8 \"A\"\n"},
  };
  check_cases(std::begin(cases), std::end(cases));
  EXPECT_EQ(read_dxf(drawing("")).drawing.units, 6);
}

// A block "B" of a unit square with a bulge, based at (1, 1), and a circle on layer C.
constexpr std::string_view square_block =
    "0 BLOCK\n2 B\n10 1\n20 1\n0 LWPOLYLINE\n70 1\n10 1\n20 1\n42 1\n10 2\n20 1\n10 2\n20 2\n"
    "0 CIRCLE\n8 C\n10 1\n20 1\n40 0.5\n0 ENDBLK";

TEST(DxfReader, ExpandsInserts) {
  const std::string square(square_block);
  const ReadCase cases[] = {
      // Placed at (10, 20): the base point goes to the insertion point; the entities of layer 0
      // take the INSERT's layer, and every entity its handle and line.
      {"placed", drawing("0 INSERT\n5 1A\n8 ROOMS\n2 B\n10 10\n20 20", square),
       "polyline ROOMS 1A 59: closed, 10 20 b1, 11 20, 11 21\ncircle C 1A 59: 10 20 r0.5\n"},
      // Scaled by 2, turned a quarter: exact.
      {"scale and 90 degrees", drawing("0 INSERT\n2 b\n41 2\n42 2\n50 90", square),
       "polyline 0 - 59: closed, 0 0 b1, 0 2, -2 2\ncircle C - 59: 0 0 r1\n"},
      // Turned 30 degrees by the sine and cosine.
      {"30 degrees", drawing("0 INSERT\n2 B\n50 30\n10 1\n20 1", "0 BLOCK\n2 B\n0 LINE\n11 2"),
       "line 0 - 29: 1 1, 2.732050807568877 2\n"},
      // A negative x scale mirrors, and the bulges change sign; -90 degrees is a quarter too.
      {"mirrored", drawing("0 INSERT\n2 B\n41 -1\n50 -90", square),
       "polyline 0 - 59: closed, 0 0 b-1, 0 1, 1 1\ncircle C - 59: 0 0 r0.5\n"},
      // Two columns and three rows, spaced 5 and 7, turned half a circle.
      {"array",
       drawing("0 INSERT\n2 B\n70 2\n71 3\n44 5\n45 7\n50 180",
               "0 BLOCK\n2 B\n0 TEXT\n8 T\n10 1\n20 0\n1 x\n0 ENDBLK"),
       "text T - 37: -1 0 \"x\"\ntext T - 37: -6 0 \"x\"\ntext T - 37: -1 -7 \"x\"\n"
       "text T - 37: -6 -7 \"x\"\ntext T - 37: -1 -14 \"x\"\ntext T - 37: -6 -14 \"x\"\n"},
      // Blocks within blocks, the inner used before it is defined: A places B at (100, 0), and
      // the drawing places A at (0, 100) turned a quarter; layer 0 goes up to the outermost.
      {"nested",
       drawing("0 INSERT\n5 9\n8 OUT\n2 A\n20 100\n50 90",
               "0 BLOCK\n2 A\n0 INSERT\n2 B\n10 100\n0 ENDBLK\n" + square),
       "polyline OUT 9 71: closed, 0 200 b1, 0 201, -1 201\ncircle C 9 71: 0 200 r0.5\n"},
      // An INSERT whose extrusion is -z mirrors its whole block.
      {"mirrored insert", drawing("0 INSERT\n2 B\n10 5\n230 -1", square),
       "polyline 0 - 59: closed, -5 0 b-1, -6 0, -6 1\ncircle C - 59: -5 0 r0.5\n"},
      // An uneven scale is fine for straight segments.
      {"uneven lines", drawing("0 INSERT\n2 L\n41 2\n42 3", "0 BLOCK\n2 L\n0 LINE\n11 1\n21 1"),
       "line 0 - 31: 0 0, 2 3\n"},
  };
  check_cases(std::begin(cases), std::end(cases));
}

TEST(DxfReader, ReadsTheLinesOfTheFile) {
  const std::string plain =
      pairs("0 SECTION\n2 ENTITIES\n0 TEXT\n10 1\n20 2\n1  A B \n0 ENDSEC\n0 EOF");
  std::string crlf;
  for (const char c : plain) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const std::string expected = "text 0 - 5: 1 2 \" A B \"\n";
  const ReadCase cases[] = {
      {"LF", plain, expected},
      // CR LF: the value keeps its spaces and loses the CR.
      {"CR LF", crlf, expected},
      // Blank lines first, codes between spaces, comments anywhere, nothing after EOF read.
      {"spaces and comments",
       "\n  \n999\ncomment\n  0 \nSECTION\n2\nENTITIES\n999\nx\n0\nTEXT\n 10\n1\n20  \n2\n1\n A B "
       "\n"
       "0\nEOF\ngarbage",
       "text 0 - 11: 1 2 \" A B \"\n"},
  };
  check_cases(std::begin(cases), std::end(cases));
}

TEST(DxfReader, TakesOutMtextFormatting) {
  struct Case {
    const char* name;
    const char* text;
    const char* words;
  };
  const Case cases[] = {
      {"paragraphs", "Office\\P2.14", "Office 2.14"},
      {"groups and fonts", "{\\fArial|b0|i0;\\H2.5;\\C1;Lab} {\\LA\\l}", "Lab A"},
      {"literals", "a\\\\b\\{c\\}", "a\\b{c}"},
      {"non-breaking space and toggles", "a\\~b\\Oc\\od\\Kk", "a bcdk"},
      {"stacked", "\\S1^2; m\\U+00B2", "1/2 m\xC2\xB2"},
      {"symbols", "%%c%%d%%p%%u%%x", "\xC3\x98\xC2\xB0\xC2\xB1%%x"},
      {"value without semicolon", "a\\H2.5", "a"},
      {"backslash at the end", "a\\", "a\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(dxf_mtext_words(c.text), c.words);
  }
}

// A block placed 900,000,000 times is refused before one is placed.
TEST(DxfReader, CountsBeforeExpanding) {
  const std::string text =
      drawing("0 INSERT\n2 B\n70 30000\n71 30000", "0 BLOCK\n2 B\n0 LINE\n0 ENDBLK");
  EXPECT_EQ(read_dxf(text).refusal,
            "the drawing expands into more than 4,194,304 entities, blocks inserted");
}

TEST(DxfReader, TellsADrawing) {
  EXPECT_TRUE(looks_like_dxf("0\nSECTION\n"));
  EXPECT_TRUE(looks_like_dxf("\r\n  999\r\nmade by hand\r\n"));
  EXPECT_TRUE(looks_like_dxf(std::string("AutoCAD Binary DXF\r\n\x1a\0", 22)));
  EXPECT_TRUE(looks_like_dxf(std::string_view("AC1032\0\0", 8)));
  EXPECT_FALSE(looks_like_dxf("POLYGON((0 0, 1 0, 1 1))"));
  EXPECT_FALSE(looks_like_dxf("10\n0\n"));
  EXPECT_FALSE(looks_like_dxf("AC1.50"));
  EXPECT_FALSE(looks_like_dxf(""));
}

TEST(DxfReader, RefusesWhatItCannotRead) {
  const std::string square(square_block);
  const std::string deep = [] {
    std::string blocks;
    for (int k = 0; k < max_dxf_insert_depth; ++k) {
      blocks += "0 BLOCK\n2 N" + std::to_string(k) + "\n0 INSERT\n2 N" + std::to_string(k + 1) +
                "\n0 ENDBLK\n";
    }
    return blocks + "0 BLOCK\n2 N" + std::to_string(max_dxf_insert_depth) + "\n0 ENDBLK";
  }();
  const ReadCase cases[] = {
      {"not DXF", "POLYGON((0 0, 1 0, 1 1))",
       "not a DXF drawing: its first line should be the group code 0 or 999"},
      {"binary", std::string("AutoCAD Binary DXF\r\n\x1a\0\x01\x02", 24),
       "a binary DXF: save the drawing as ASCII DXF"},
      {"DWG", "AC1027\0\0\0",
       "a DWG drawing, not a DXF one: convert it to DXF first, for example "
       "with the ODA File Converter or LibreDWG's dwg2dxf"},
      // Cut after a code, between pairs, and before EOF.
      {"cut in a pair", "0\nSECTION\n2", "the drawing ends before its EOF: it may be truncated"},
      {"no EOF", pairs("0 SECTION\n2 ENTITIES\n0 ENDSEC"),
       "the drawing ends before its EOF: it may be truncated"},
      {"bad code", "0\nSECTION\n2.5\nENTITIES\n",
       "line 3: expected a group code, a whole number, found \"2.5\""},
      {"byte 0 for a code", std::string("0\nSECTION\n\0\nX\n", 14),
       "line 3: expected a group code, a whole number, found \"\\x00\""},
      {"bad number", drawing("0 LINE\n10 1,5"), "line 18: expected a number, found \"1,5\""},
      {"nan", drawing("0 CIRCLE\n40 nan"), "line 18: expected a number, found \"nan\""},
      {"too large", drawing("0 LINE\n21 -2e15"),
       "line 18: the number -2e15 is larger than 1e15 in magnitude"},
      {"bad flags", drawing("0 LWPOLYLINE\n70 1.0"),
       "line 18: expected a whole number, found \"1.0\""},
      {"undefined block", drawing("0 INSERT\n5 2A\n2 Door"),
       "the INSERT 2A at line 15: the block \"Door\" is not defined"},
      {"self-insert through two blocks",
       drawing("0 INSERT\n2 A",
               "0 BLOCK\n2 A\n0 INSERT\n2 B\n0 ENDBLK\n0 BLOCK\n2 B\n0 INSERT\n2 A\n0 ENDBLK"),
       "the INSERT at line 29: the block \"A\" inserts itself"},
      {"too deep", drawing("0 INSERT\n2 N0", deep),
       "the INSERT at line 169: blocks within blocks deeper than 16"},
      {"uneven scale on an arc", drawing("0 INSERT\n5 3\n2 B\n41 2", square),
       "the INSERT 3 at line 59: scales the block \"B\" unevenly, which would turn its arcs or "
       "circles into ellipses"},
      {"extrusion", drawing("0 LWPOLYLINE\n5 2F\n210 1\n230 0\n10 0"),
       "the LWPOLYLINE 2F at line 15 does not lie in the drawing's plane"},
      // Ten by ten squares and circles, each placement counted too: 300 entities.
      {"too many", drawing("0 INSERT\n2 B\n70 10\n71 10", square),
       "the drawing expands into more than 299 entities, blocks inserted", 299},
      // Twenty characters three times, eight allowed for each of six entities.
      {"too large to expand",
       drawing("0 INSERT\n2 T\n70 3", "0 BLOCK\n2 T\n0 TEXT\n1 0123456789abcdefghij\n0 ENDBLK"),
       "the drawing expands into more than 48 corners and characters of text, blocks inserted", 6},
      {"beyond range", drawing("0 INSERT\n2 B\n41 1e15\n42 1e15\n10 1e15", square),
       "the INSERT at line 59: places an entity of the block \"B\" beyond 1e15"},
  };
  check_cases(std::begin(cases), std::end(cases));
}

}  // namespace
}  // namespace sensor_grid
