#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace sensor_grid {

// The members of one JSON object that a reader keeps, by name, as nlohmann's SAX events give
// them one at a time. Of a member given twice the last counts, as in a JSON object read whole:
// a member that begins empties what an earlier one of its name left. `Names` is an array of
// the names kept.
template <typename Value, const auto& Names>
class LastMembers {
 public:
  static constexpr std::size_t count = Names.size();

  // The member named `name` begins: its value, emptied, or null when no name kept is `name`.
  Value* begin(std::string_view name) {
    for (std::size_t k = 0; k < count; ++k) {
      if (Names[k] == name) return &(values_[k] = Value{});
    }
    return nullptr;
  }

  // The value of the last member named Names[k], or an empty one.
  Value& operator[](std::size_t k) { return values_[k]; }
  const Value& operator[](std::size_t k) const { return values_[k]; }

 private:
  std::array<Value, count> values_{};
};

}  // namespace sensor_grid
