/*
 * Keeps one DOS error number for the whole process and turns host errno values into such numbers;
 * an errno without its own case becomes DOS_DEVICE_IO.
 */
#include "platform/doserror.h"

#include <cerrno>

namespace {
int last_error = 0;
}

int dos_error_from_errno(int host_errno) {
  switch (host_errno) {
    case 0: return DOS_OK;
    case ENOENT:
    case ENOTDIR: return DOS_FILE_NOT_FOUND;
    case ENOSPC:
    case EDQUOT: return DOS_DISK_FULL;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return DOS_PERMISSION_DENIED;
    case EMFILE:
    case ENFILE:
    // A host name that is too long counts as a bad file name.
    case ENAMETOOLONG: return DOS_TOO_MANY_FILES;
    case ENXIO:
    case ENODEV: return DOS_DISK_NOT_READY;
    default: return DOS_DEVICE_IO;
  }
}

int dos_last_error() { return last_error; }

void dos_set_last_error(int number) { last_error = number; }
