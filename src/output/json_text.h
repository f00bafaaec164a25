#pragma once

#include <cmath>

#include "output/text_sink.h"

namespace sensor_grid {

// A number in JSON: the shortest text that reads back as the same single-precision value, or
// null when it is not a finite number.
struct JsonNumber {
  float value;
};

inline TextSink& operator<<(TextSink& text, JsonNumber number) {
  if (!std::isfinite(number.value)) {
    return text << "null";
  }
  return text << Shortest{number.value};
}

// A coordinate of a room's frame in JSON, as format_placed writes it, or null when it is not a
// finite number.
struct JsonPlaced {
  float value;
  double origin;
};

inline TextSink& operator<<(TextSink& text, JsonPlaced number) {
  if (!std::isfinite(number.value)) {
    return text << "null";
  }
  return text << Placed{number.value, number.origin};
}

// A bound in JSON, as format_shortest_up writes it, or null when it is not a finite number.
struct JsonBound {
  float value;
  double at_least;
};

inline TextSink& operator<<(TextSink& text, JsonBound number) {
  if (!std::isfinite(number.value)) {
    return text << "null";
  }
  return text << ShortestUp{number.value, number.at_least};
}

// A figure worked out in double precision, an area say, in JSON: as format_wide writes it, or
// null when it is not a finite number.
struct JsonWide {
  double value;
};

inline TextSink& operator<<(TextSink& text, JsonWide number) {
  if (!std::isfinite(number.value)) {
    return text << "null";
  }
  return text << WideNumber{number.value, format_shortest};
}

struct JsonBool {
  bool value;
};

inline TextSink& operator<<(TextSink& text, JsonBool flag) {
  return text << (flag.value ? "true" : "false");
}

}  // namespace sensor_grid
