#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sensor_grid {

// A room of any shape is laid out in a frame of its own: its coordinates less an origin of
// whole metres, the floor of its least coordinates. Single precision then holds its corners
// and sensors as finely at a national grid's millions of metres as at the origin, and a room
// moved by whole metres is laid out alike, moved. Everything the program writes adds the
// origin back, exactly.

// The most characters that format_placed writes.
inline constexpr std::size_t max_placed_chars = 160;

// The origin of a frame whose least coordinate is `least`: the whole number at or below it,
// or 0 for a value that is not finite.
double frame_origin(double least);

// The number `text` stands for (a decimal as parse_decimal reads it) less `origin`, a whole
// number, as decimal text that std::from_chars reads: exact, but for a number below 1e-400
// or of more than 800 digits, which keeps its first digits and a last one that rounds alike.
// The text itself when `origin` is 0; empty when it is not a decimal.
std::string decimal_less(std::string_view text, double origin);

// Writes `origin` plus the number that format_shortest writes for `local`, exactly, in plain
// decimal notation, from `first` on, which must have max_placed_chars of room; when `origin`
// is 0, format_shortest's own text. Returns the end of the text.
char* format_placed(char* first, float local, double origin);

// A coordinate of a room's frame as format_placed writes it.
struct Placed {
  float value;
  double origin;
};

}  // namespace sensor_grid
