#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/sensor_set.h"
#include "output/svg_frame.h"
#include "output/text_sink.h"
#include "proof/coverage.h"

namespace sensor_grid::svg {

// How the worst point is marked, in whole pixels: the ring's radius, and how far its label
// stands off the point across and up.
struct WorstPointStyle {
  int ring;
  int label_offset;
};

// A ring at the point worst served, at (x, y) in pixels, with its distance `worst_distance`
// beside it on the side toward `middle`, the picture's centre line.
void write_worst_ring(TextSink& svg, double x, double y, double middle, float worst_distance,
                      WorstPointStyle style);

// The same at the worst point of `coverage`, placed by any of the plans' frames.
template <typename AnyFrame>
void write_worst_point(TextSink& svg, const Coverage& coverage, const AnyFrame& frame,
                       WorstPointStyle style) {
  write_worst_ring(svg, frame.x(static_cast<float>(coverage.worst_point.x)),
                   frame.y(static_cast<float>(coverage.worst_point.y)),
                   frame.left + frame.width / 2, coverage.worst_distance, style);
}

// A `use` of the symbol `id` at every sensor, in a group, placed by any of the plans' frames.
template <typename AnyFrame>
void write_at_sensors(TextSink& svg, const AnyFrame& frame, const SensorSet& sensors,
                      std::string_view group, std::string_view id) {
  svg << "<g " << group << ">\n";
  const bool whole = sensors.for_each([&](const Sensor& p) {
    svg << "<use xlink:href=\"#" << id << "\" x=\"" << Pixels{frame.x(p.x)} << "\" y=\""
        << Pixels{frame.y(p.y)} << "\"/>\n";
    return !svg.failed();
  });
  if (whole) svg << "</g>\n";
}

// The caption, a line of text each `line_px` apart from `top`, at `left`.
void write_caption(TextSink& svg, const std::vector<std::string>& lines, double left, double top);

}  // namespace sensor_grid::svg
