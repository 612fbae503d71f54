// Starting another program in the caller's place.
#pragma once

#include <string_view>

// Replaces this process with the program file named (found case-insensitively
// in the current directory), run directly with no shell, no search path and no
// arguments. Returns only when it could not be started, with the DOS error
// number (53 when the file is not there).
int dos_exec_replace(std::string_view program_name);
