// One pass of the dialogue on good input, written the straightforward way: a value at a time
// through iostream, with a flush at every line end. The end-to-end tests compare the real
// program's output with this one's, and the measurements time the two side by side.
#include <iostream>
#include <string>
#include <utility>

#include "layout.h"
#include "plain_report.h"

int main() {
  const std::string separator(68, '_');
  float r = 0.0f;
  float l = 0.0f;
  float b = 0.0f;
  int a = 0;
  std::cout << "Sensor Positioning for Rectangle Rooms" << std::endl << separator << std::endl;
  std::cout << "Input range of sensor (radius): " << std::flush;
  std::cin >> r;
  std::cout << "Input length of room: " << std::flush;
  std::cin >> l;
  std::cout << "Input breath of room: " << std::flush;
  std::cin >> b;
  std::cout << separator << std::endl;
  if (b > l) {
    std::swap(l, b);
    std::cout << "!!!Take note that length is the longer side!!!" << std::endl
              << "Length has been set to " << l << " and breadth has been set to " << b << std::endl
              << separator << std::endl;
  }
  sensor_grid::testing::print_plain_report(std::cout, sensor_grid::compute_layout(r, l, b).layout);
  std::cout << separator << std::endl << "To run programme again, input 1: " << std::flush;
  std::cin >> a;
  std::cout << std::endl;
  return 0;
}
