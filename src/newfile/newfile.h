// An open question-bank or exam file: opening and creating it, its header,
// raw records, the file-level record and the question table. The caller owns
// the pair of header and handle; every change of the header is written at
// once, so that between operations the file's header equals the one held.
#pragma once

#include <span>
#include <string_view>

#include "newfile/qbtypes.h"

// Opens the file for reading and writing and reads its header. With create,
// a file that does not exist is made with a new header. A file shorter than
// its header is unusable. The handle, or -1 (the header is then unchanged).
int qb_open(QbFileHeader& header, std::string_view path, bool create);
int qb_close(QbFileHeader& header, int handle);
// Writes the 26 header bytes at offset 0 and keeps the file position; 1, or
// 0 when the write fails.
int qb_write_header(const QbFileHeader& header, int handle);
// Cuts the file to nothing and zeroes the header in memory; writes nothing.
int qb_truncate(QbFileHeader& header, int handle);
// Raises the kind's count to number + 1 when number reaches it; 0 when the
// header cannot be written.
int qb_raise_count(QbFileHeader& header, int handle, int kind, int number);

// Raw records of a zeroed QbRawRecord. Reading always returns 1; a record
// that cannot be read has no HR and no TR.
int qb_read_raw_question(const QbFileHeader& header, int handle, QbRawRecord& record, int number);
int qb_read_raw_reference(const QbFileHeader& header, int handle, QbRawRecord& record, int number);
// Writing: 1 when done, 0 when placing or a write fails. Blocks without a
// TR keep what the file holds for them.
int qb_write_raw_question(QbFileHeader& header, int handle, QbRawRecord& record);
int qb_write_raw_reference(QbFileHeader& header, int handle, QbRawRecord& record);

// The file-level record; 1, or 0 when memory for its header record runs
// out. Without one (or when it cannot be read) the record has no HR.
int qb_read_file_record(const QbFileHeader& header, int handle, QbRawRecord& record);
// Writes the record anew at the end of the file; 1, or 0 when it has no HR,
// the end cannot be found or a write fails.
int qb_write_file_record(QbFileHeader& header, int handle, QbRawRecord& record);

// Reads nquest entries, at most as many as the destination holds; 1 when
// they were all read (or there are none), 0 when there is no table, the
// position cannot be set or the file ends early.
int qb_read_table(const QbFileHeader& header, int handle, std::span<QbTableEntry> destination);
// Writes nquest entries as the new table at the end of the file and counts
// nflagged; 1, or 0 when there are too few entries or a write fails (the
// header is then not rewritten).
int qb_write_table(QbFileHeader& header, int handle, std::span<const QbTableEntry> table);
