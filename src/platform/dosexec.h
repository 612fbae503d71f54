// Starting another program in the caller's place.
#pragma once

#include <string_view>

// Replaces this process with the program file named (a plain DOS name, found
// case-insensitively in the current directory), run directly with no shell,
// no search path and no arguments. Returns only when it could not be started,
// with the DOS error number (53 when the file is not there).
int dos_exec_replace(std::string_view program_name);

// The screen layer gives the terminal back before the hand-over and takes it
// again when the program could not be started.
struct DosHandoverHooks {
  void (*before)() = nullptr;
  void (*after_failure)() = nullptr;
};
void dos_set_handover_hooks(const DosHandoverHooks& hooks);
