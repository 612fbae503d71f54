// Files of fixed-length records, numbered from 1.
#pragma once

#include <cstddef>
#include <string_view>

class DosRecordFile {
 public:
  DosRecordFile() = default;
  ~DosRecordFile();
  DosRecordFile(const DosRecordFile&) = delete;
  DosRecordFile& operator=(const DosRecordFile&) = delete;

  // Opens the file for records of the given length, read and write, creating
  // it when missing; with read_only, an existing file only for reading.
  bool open(std::string_view dos_path, std::size_t record_length, bool read_only = false);
  bool is_open() const { return handle_ >= 0; }
  bool close();

  // Reads record n into buffer (record_length bytes). Bytes past the end of
  // the file read as zeros. Returns the number of bytes that were in the file
  // (0 for a record past the end), or -1 on failure (63 for n below 1).
  long read(long n, void* buffer);
  // Writes record n; the file grows as needed. False on failure, the file
  // then as long as it was.
  bool write(long n, const void* buffer);
  // The file's length in bytes, or -1.
  long length() const;
  std::size_t record_length() const { return record_length_; }

 private:
  int handle_ = -1;
  std::size_t record_length_ = 0;
};
