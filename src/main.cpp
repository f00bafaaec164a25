#include <iostream>

#include "dialogue.h"

int main() {
  sensor_grid::ConsoleTerminal terminal;
  return sensor_grid::run_dialogue(std::cin, std::cout, terminal);
}
