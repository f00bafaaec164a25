#pragma once

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/room.h"
#include "core/sensor.h"

namespace sensor_grid::testing {

// What is wrong with a file of sensors, in kinds rather than words.
enum class SensorFault {
  none,
  not_two_numbers,    // a CSV line that is not two numbers x,y
  not_finite,         // inf or nan
  too_large,          // beyond single precision
  outside,            // a sensor that is not on the floor
  too_many,           // past the limit
  not_json,           // text that begins with "{" and is not JSON
  no_sensors,         // JSON that is not an object with a "sensors" member
  sensors_not_array,  // a "sensors" member that is no array
  not_a_sensor,       // an element that is neither [x, y] nor {"x": x, "y": y}
};

struct PlainSensors {
  std::vector<Sensor> sensors;
  SensorFault fault = SensorFault::none;
  // The line refused, from 1; 0 when nothing was, or when the line is not known (a JSON number
  // beyond double precision).
  std::size_t line = 0;
};

namespace plain {

inline std::string trim(const std::string& text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && (text[first] == ' ' || text[first] == '\t')) ++first;
  while (last > first && (text[last - 1] == ' ' || text[last - 1] == '\t')) --last;
  return text.substr(first, last - first);
}

inline bool non_finite(std::string word) {
  if (!word.empty() && (word[0] == '+' || word[0] == '-')) word.erase(0, 1);
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return word == "inf" || word == "infinity" || word == "nan";
}

// A coordinate's text as a float, or the fault: strtof rounds to the nearest float and says
// ERANGE with HUGE_VALF past the largest.
inline SensorFault number(const std::string& text, float& value) {
  static const std::regex decimal(R"([+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?)");
  if (non_finite(text)) return SensorFault::not_finite;
  if (!std::regex_match(text, decimal)) return SensorFault::not_two_numbers;
  errno = 0;
  value = std::strtof(text.c_str(), nullptr);
  if (errno == ERANGE && std::isinf(value)) return SensorFault::too_large;
  return SensorFault::none;
}

// One token of JSON text known to be valid, with the line it starts on.
struct Token {
  char kind;  // one of {}[],: ; '"' for a string (its raw text), '0' for a number, 'w' a word
  std::string text;
  std::size_t line;
};

inline std::vector<Token> tokens(const std::string& text) {
  std::vector<Token> list;
  std::size_t line = 1;
  std::size_t k = 0;
  while (k < text.size()) {
    const char c = text[k];
    if (c == '\n') {
      ++line;
      ++k;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      ++k;
    } else if (c == '"') {
      std::string raw;
      ++k;
      while (text[k] != '"') {
        if (text[k] == '\\') raw += text[k++];
        raw += text[k++];
      }
      ++k;
      list.push_back({'"', raw, line});
    } else if (std::string("{}[],:").find(c) != std::string::npos) {
      list.push_back({c, std::string(1, c), line});
      ++k;
    } else {
      std::string word;
      while (k < text.size() && std::string("{}[],: \t\r\n").find(text[k]) == std::string::npos) {
        word += text[k++];
      }
      const bool numeric = word[0] == '-' || (word[0] >= '0' && word[0] <= '9');
      list.push_back({numeric ? '0' : 'w', word, line});
    }
  }
  return list;
}

// The index of the token after the value that starts at token k.
inline std::size_t after_value(const std::vector<Token>& list, std::size_t k) {
  if (list[k].kind != '[' && list[k].kind != '{') return k + 1;
  int depth = 0;
  do {
    if (list[k].kind == '[' || list[k].kind == '{') ++depth;
    if (list[k].kind == ']' || list[k].kind == '}') --depth;
    ++k;
  } while (depth > 0);
  return k;
}

}  // namespace plain

// Reads sensors from `text` the plain way, as read_sensors promises: CSV of x,y lines, or the
// JSON object of the program with a "sensors" array; sensors on the floor of `room` when
// given; at most `most`.
inline PlainSensors plain_read_sensors(std::string text, const Room* room, std::size_t most) {
  using namespace plain;
  PlainSensors result;
  const auto fail = [&result](SensorFault fault, std::size_t line) {
    result.sensors.clear();
    result.fault = fault;
    result.line = line;
    return result;
  };
  const auto add = [&](float x, float y, std::size_t line) {
    if (room != nullptr && !room->contains({x, y})) {
      fail(SensorFault::outside, line);
      return false;
    }
    if (result.sensors.size() == most) {
      fail(SensorFault::too_many, line);
      return false;
    }
    result.sensors.push_back({x, y});
    return true;
  };
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  const std::size_t start = text.find_first_not_of(" \t\n\r");
  if (start == std::string::npos || text[start] != '{') {
    std::istringstream lines(text);
    std::string line;
    std::size_t number = 0;
    bool header_possible = true;
    while (std::getline(lines, line)) {
      ++number;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      line = trim(line);
      if (line.empty()) continue;
      std::vector<std::string> fields;
      std::string field;
      std::istringstream cells(line);
      while (std::getline(cells, field, ',')) {
        field = trim(field);
        if (field.size() >= 2 && field.front() == '"' && field.back() == '"') {
          field = trim(field.substr(1, field.size() - 2));
        }
        fields.push_back(field);
      }
      if (line.back() == ',') fields.emplace_back();
      const bool letter = std::isalpha(static_cast<unsigned char>(line[0])) != 0 &&
                          static_cast<unsigned char>(line[0]) < 0x80;
      const bool numbers = std::any_of(fields.begin(), fields.end(), [](const std::string& f) {
        float value = 0.0f;
        return plain::number(f, value) != SensorFault::not_two_numbers;
      });
      if (header_possible && (letter || line[0] == '"') && !numbers) {
        header_possible = false;
        continue;
      }
      header_possible = false;
      if (fields.size() != 2) return fail(SensorFault::not_two_numbers, number);
      float xy[2] = {};
      for (int k = 0; k < 2; ++k) {
        const SensorFault fault = plain::number(fields[static_cast<std::size_t>(k)], xy[k]);
        if (fault != SensorFault::none) return fail(fault, number);
      }
      if (!add(xy[0], xy[1], number)) return result;
    }
    return result;
  }

  try {
    const nlohmann::json document = nlohmann::json::parse(text);
    (void)document;
  } catch (const nlohmann::json::parse_error& error) {
    const std::size_t at = error.byte == 0 ? 0 : error.byte - 1;
    std::size_t line = 1;
    for (std::size_t k = 0; k < at && k < text.size(); ++k) line += text[k] == '\n' ? 1 : 0;
    return fail(SensorFault::not_json, line);
  } catch (const nlohmann::json::out_of_range&) {
    return fail(SensorFault::too_large, 0);
  }
  // nlohmann's parser takes a zero byte for the end of the text.
  const std::vector<Token> list = tokens(text.substr(0, text.find('\0')));
  if (list[0].kind != '{') return fail(SensorFault::no_sensors, list[0].line);
  // Of a member given twice, the last counts.
  std::size_t sensors = 0;
  for (std::size_t k = 1; list[k].kind == '"';) {
    if (list[k].text == "sensors") sensors = k + 2;
    k = after_value(list, k + 2);
    if (list[k].kind == ',') ++k;
  }
  if (sensors != 0) {
    std::size_t k = sensors;
    if (list[k].kind != '[') return fail(SensorFault::sensors_not_array, list[k].line);
    ++k;
    while (list[k].kind != ']') {
      const std::size_t line = list[k].line;
      const std::size_t next = after_value(list, k);
      std::vector<const Token*> xy;
      if (list[k].kind == '[' && next - k == 5 && list[k + 1].kind == '0' &&
          list[k + 3].kind == '0') {
        xy = {&list[k + 1], &list[k + 3]};
      } else if (list[k].kind == '{') {
        const Token* x = nullptr;
        const Token* y = nullptr;
        for (std::size_t m = k + 1; m < next - 1;) {
          const std::string& name = list[m].text;
          const Token& value = list[m + 2];
          // Of a member given twice, the last counts.
          if (name == "x" || name == "y") {
            (name == "x" ? x : y) = value.kind == '0' ? &value : nullptr;
          }
          m = after_value(list, m + 2);
          if (list[m].kind == ',') ++m;
        }
        if (x != nullptr && y != nullptr) xy = {x, y};
      }
      if (xy.empty()) return fail(SensorFault::not_a_sensor, line);
      float values[2] = {};
      for (int c = 0; c < 2; ++c) {
        const Token& token = *xy[static_cast<std::size_t>(c)];
        const SensorFault fault = plain::number(token.text, values[c]);
        if (fault != SensorFault::none) return fail(fault, token.line);
      }
      if (!add(values[0], values[1], line)) return result;
      k = next;
      if (list[k].kind == ',') ++k;
    }
    return result;
  }
  return fail(SensorFault::no_sensors, list[0].line);
}

}  // namespace sensor_grid::testing
