#pragma once

#include <span>
#include <string>

#include "core/room.h"
#include "core/sensor.h"
#include "output/svg_frame.h"
#include "output/text_sink.h"

namespace sensor_grid::svg {

// The colour of the floor that too few sensors reach in sight.
inline constexpr std::string_view out_of_sight_colour = "#c0392b";

// The inner walls of a room with sight as thick dark lines, in a group of their own.
void write_inner_walls(TextSink& svg, const Room& room, const FloorFrame& frame);

// Lines across the floor where fewer than `cover` sensors reach in sight, in a group.
void write_out_of_sight(TextSink& svg, const Room& room, std::span<const Sensor> sensors,
                        float range, int cover, const FloorFrame& frame);

// The caption's sentence on the worst distance when some point is in sight of too few
// sensors: " Some points of the floor are in sight of no sensor." or "... of fewer than 2
// sensors.", `place` naming the floor or the room.
std::string out_of_sight_sentence(std::string_view place, int cover);

}  // namespace sensor_grid::svg
