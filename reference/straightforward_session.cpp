// The dialogue written the straightforward way (plain_session.h): the end-to-end tests compare
// the real program's output with this one's, and the measurements time the two side by side.
#include <iostream>

#include "plain_session.h"

int main() {
  sensor_grid::testing::run_plain_session(std::cin, std::cout);
  return 0;
}
