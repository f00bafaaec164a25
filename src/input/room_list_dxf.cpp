/*
 * Opens a DXF drawing as a list of rooms: the whole text is read, its rooms are found with the
 * given options, and a reader hands them out one record at a time in the plan's order.
 */
#include <utility>

#include "input/dxf_drawing.h"
#include "input/room_list_formats.h"

namespace sensor_grid {
namespace {

class DxfRoomList final : public RoomListReader {
 public:
  explicit DxfRoomList(DxfPlan plan) : plan_(std::move(plan)) {}

  bool next(RoomRecord& record) override {
    if (next_ == plan_.rooms.size()) return false;
    // Name and floor are moved out of the plan, so each room can be handed out once only.
    DxfRoom& room = plan_.rooms[next_++];
    record = RoomRecord{};
    record.number = room.source.line;
    record.name = std::move(room.name);
    if (room.reading.ok()) {
      record.room = std::move(room.reading.room);
      record.follows_arcs = room.has_arcs;
    } else {
      record.refusal = std::move(room.reading.refusal);
    }
    return true;
  }
  std::string_view unit() const override { return "line"; }
  bool in_place() const override { return true; }

 private:
  DxfPlan plan_;
  std::size_t next_ = 0;
};

}  // namespace

RoomListOpening open_dxf_rooms(std::string_view text, const DxfRoomOptions& options) {
  RoomListOpening opening;
  const DxfReading reading = read_dxf(text);
  if (!reading.ok()) {
    opening.refusal = reading.refusal;
    return opening;
  }
  DxfPlan plan = rooms_of_drawing(reading.drawing, options);
  if (!plan.refusal.empty()) {
    opening.refusal = std::move(plan.refusal);
    return opening;
  }
  // The unit and notes are taken before the plan is moved into the reader.
  opening.drawing = plan.unit;
  opening.notes = std::move(plan.notes);
  opening.reader = std::make_unique<DxfRoomList>(std::move(plan));
  return opening;
}

}  // namespace sensor_grid
