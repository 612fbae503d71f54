#include "platform/recfile.h"

#include <cstring>

#include "platform/doserror.h"
#include "platform/dosfile.h"

DosRecordFile::~DosRecordFile() { close(); }

bool DosRecordFile::open(std::string_view dos_path, std::size_t record_length, bool read_only) {
  close();
  if (record_length == 0) {
    dos_set_last_error(DOS_ILLEGAL_FUNCTION);
    return false;
  }
  handle_ = dos_open(dos_path, read_only ? DosAccess::Read : DosAccess::ReadWrite);
  if (handle_ < 0 && !read_only && dos_last_error() == DOS_FILE_NOT_FOUND) handle_ = dos_create(dos_path);
  record_length_ = record_length;
  return handle_ >= 0;
}

bool DosRecordFile::close() {
  if (handle_ < 0) return true;
  bool ok = dos_close(handle_);
  handle_ = -1;
  return ok;
}

long DosRecordFile::read(long n, void* buffer) {
  if (n < 1) {
    dos_set_last_error(DOS_BAD_RECORD_NUMBER);
    return -1;
  }
  std::memset(buffer, 0, record_length_);
  long offset = (n - 1) * static_cast<long>(record_length_);
  if (dos_seek(handle_, offset, DosSeek::Set) < 0) return -1;
  return dos_read_some(handle_, buffer, record_length_);
}

// A disk that fills during the write may have taken part of the record: the
// file is cut back to its length before the write, keeping the error, so
// that no part of a record stays past the old end.
bool DosRecordFile::write(long n, const void* buffer) {
  if (n < 1) {
    dos_set_last_error(DOS_BAD_RECORD_NUMBER);
    return false;
  }
  const long before = dos_length(handle_);
  if (before < 0) return false;
  long offset = (n - 1) * static_cast<long>(record_length_);
  if (dos_seek(handle_, offset, DosSeek::Set) >= 0 && dos_write(handle_, buffer, record_length_)) return true;
  const int error = dos_last_error();
  if (dos_length(handle_) > before) dos_truncate(handle_, before);
  dos_set_last_error(error);
  return false;
}

long DosRecordFile::length() const { return dos_length(handle_); }
