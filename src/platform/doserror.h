// DOS error numbers as the programs see them, and the mapping from host errors.
#pragma once

// The run-time error numbers that file and device failures carry.
enum DosErrorNumber : int {
  DOS_OK = 0,
  DOS_ILLEGAL_FUNCTION = 5,    // an argument out of range
  DOS_OUT_OF_MEMORY = 7,
  DOS_FILE_NOT_FOUND = 53,
  DOS_DEVICE_IO = 57,
  DOS_DISK_FULL = 61,
  DOS_PAST_END = 62,           // input past end of file (a short read)
  DOS_BAD_RECORD_NUMBER = 63,
  DOS_TOO_MANY_FILES = 67,     // also a bad file name
  DOS_PERMISSION_DENIED = 70,  // also a write-protected disk
  DOS_DISK_NOT_READY = 71,     // also a drive that is not mapped or not reachable
};

// The DOS error number of a host errno value.
int dos_error_from_errno(int host_errno);

// The error number of the last failed DOS service (0 after a success of the
// services that set it). Each service below says whether it sets it.
int dos_last_error();
void dos_set_last_error(int number);
