// The pieces that every SVG plan draws the same way: the worst point and the caption.
#include "output/svg_parts.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace sensor_grid {
namespace {

TEST(SvgParts, WorstPointLabelStandsTowardTheMiddle) {
  const struct {
    const char* name;
    double x, y, middle;
    svg::WorstPointStyle style;
    std::string svg;
  } cases[] = {
      // Left of the middle, the label follows the ring.
      {"left half",
       100,
       200,
       480,
       {6, 9},
       "<g id=\"worst-point\">\n<circle cx=\"100\" cy=\"200\" r=\"6\" fill=\"none\" "
       "stroke=\"#111111\" stroke-width=\"2\"/>\n<text x=\"109\" y=\"191\">2.122 m</text>\n</g>\n"},
      // Right of the middle, it ends before the ring.
      {"right half",
       600.4,
       80.5,
       480,
       {6, 9},
       "<g id=\"worst-point\">\n<circle cx=\"600.4\" cy=\"80.5\" r=\"6\" fill=\"none\" "
       "stroke=\"#111111\" stroke-width=\"2\"/>\n<text x=\"591.4\" y=\"71.5\" "
       "text-anchor=\"end\">2.122 m</text>\n</g>\n"},
      // On the middle line counts as the left half; the check's plan draws a larger ring.
      {"middle, the check's style",
       480,
       300,
       480,
       {7, 10},
       "<g id=\"worst-point\">\n<circle cx=\"480\" cy=\"300\" r=\"7\" fill=\"none\" "
       "stroke=\"#111111\" stroke-width=\"2\"/>\n<text x=\"490\" y=\"290\">2.122 m</text>\n</g>\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream out;
    {
      TextSink svg(out);
      svg::write_worst_ring(svg, c.x, c.y, c.middle, 2.1213204f, c.style);
    }
    EXPECT_EQ(out.str(), c.svg);
  }
}

TEST(SvgParts, CaptionLinesStandALineApart) {
  std::ostringstream out;
  {
    TextSink svg(out);
    svg::write_caption(svg, {"First line.", "Second line."}, 80, 500);
  }
  EXPECT_EQ(out.str(),
            "<text x=\"80\" y=\"500\">First line.</text>\n"
            "<text x=\"80\" y=\"520\">Second line.</text>\n");
}

}  // namespace
}  // namespace sensor_grid
