// Index slots and header records: finding and giving out a record's slot,
// and reading, building and placing its header record.
#pragma once

#include <cstdint>

#include "newfile/qblayout.h"
#include "newfile/qbtypes.h"

// The offset of record number's prefix in the kind (0 questions, else
// reference records); 0 when the record does not exist.
long qb_lookup_record(const QbFileHeader& header, int handle, int kind, int number);
// Makes the record's slot exist and points it at offset (the end of the
// file when 0), writing a placeholder prefix there. The slot's offset, or 0
// when the number is out of range or a write fails.
long qb_alloc_record(QbFileHeader& header, int handle, int kind, int number, long offset);

// The record's header record (tag "HR"); null when it does not exist, cannot
// be read or memory runs out.
std::uint8_t* qb_read_hr(const QbFileHeader& header, int handle, int kind, int number);
// Reads the prefix and header record at offset into *hr (tag "HR" under the
// given source file); *hr is null unless the result is Ok.
QbRead qb_read_hr_at(int handle, long offset, std::uint8_t** hr, const char* file);
// A header record built from the question's header fields, firsttr 0, with
// one zero byte after its texts; null when memory runs out.
std::uint8_t* qb_pack_hr(const QbQuestion& q);
void qb_unpack_hr(QbQuestion& q, const std::uint8_t* hr);
// Writes the prefix and header record at offset; 1, or 0 when a write fails.
int qb_write_hr(int handle, long offset, const std::uint8_t* hr);
// Chooses where the raw record's header record goes, sets its number and
// offset and writes it there; 1, or 0 when a number cannot be given out or
// a read or write fails.
int qb_place_hr(QbFileHeader& header, int handle, int kind, QbRawRecord& record);
void qb_read_header_fields(const QbFileHeader& header, int handle, int number, int kind, QbQuestion& q);
