#pragma once

#include <ostream>

// What the console of this process offers beyond streams, one implementation a platform.
namespace sensor_grid::console {

bool input_is_console();
bool output_is_console();
bool error_is_console();

// Lets a pipe on standard output hold a mebibyte where the platform allows it, so that a long
// report reaches its reader in fewer and larger steps. Does nothing for a file, a console, or
// when the pipe cannot grow.
void widen_output_pipe();

// Clears the console's screen; `out` is the stream shown on it, already flushed.
void clear(std::ostream& out);

// Waits for one key press, without echo and without Enter; Ctrl-C counts as a key. The
// console's settings are restored afterwards.
void wait_for_key();

}  // namespace sensor_grid::console
