// One operation's writes, gathered and written when it ends: first, in one
// write, everything that lies at or past the end of the file as the
// operation found it (what is new), then each write into the file as it
// was, in the order made (the pointers to what is new; a later write of the
// same bytes replaces an earlier one). A failure before the end writes
// nothing. Reads during the operation see the gathered writes.
#pragma once

#include <cstddef>

// Begins gathering the writes through the handle (one operation at a time).
void qb_gather_begin(int handle);
// Writes what was gathered; false when a write fails: the writes after it
// are not made.
bool qb_gather_end(int handle);
// Forgets what was gathered, writing nothing.
void qb_gather_abandon(int handle);

bool qb_gathering(int handle);
// The file's length with the gathered writes.
long qb_gather_length(int handle);
void qb_gather_write(int handle, long pos, const void* buffer, std::size_t n);
// Reads n bytes at pos as the file will stand once the writes are made;
// false when they are not all there or a read fails.
bool qb_gather_read(int handle, long pos, void* buffer, std::size_t n);
