// The table of open DOS handles and their host file descriptors.
#pragma once

// Gives the descriptor a handle; -1 when the table is full (too many files).
int handle_add(int fd);
// The descriptor of a handle, or -1 when the handle is not open.
int handle_fd(int handle);
void handle_remove(int handle);
