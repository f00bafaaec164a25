#pragma once

#include <string>
#include <string_view>

#include "input/dxf_drawing.h"
#include "input/dxf_groups.h"

namespace sensor_grid {

// The largest number a drawing may hold, either way.
inline constexpr double max_dxf_number = 1e15;

// Reads the value of `group` as a decimal number within max_dxf_number either way; else stops
// `records` with the refusal and returns false.
bool read_dxf_real(DxfRecords& records, const DxfGroup& group, double& value);

// Reads the value of `group` as a whole number; else stops `records` with the refusal and
// returns false.
bool read_dxf_whole(DxfRecords& records, const DxfGroup& group, long long& value);

// An entity as a refusal names it: "the CIRCLE 2F at line 88", or without the handle when it
// has none.
std::string dxf_entity_name(std::string_view type, const DxfSource& source);

}  // namespace sensor_grid
