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
// file when 0), writing a placeholder prefix there first. The slot's offset,
// or 0 when the number is out of range or a read or write fails.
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
// Writes the prefix and header record at offset, in one write; 1, or 0 when
// the write fails.
int qb_write_hr(int handle, long offset, const std::uint8_t* hr);
// Writes a placeholder prefix and the header record's bytes at offset: the
// room of a record whose header record is written there once its text
// records stand behind it. 1, or 0 when the write fails.
int qb_reserve_hr(int handle, long offset, const std::uint8_t* hr);

// Where a record's header record goes, chosen before any of it is written.
struct QbPlace {
  long slot_at = 0;          // the record's slot in its index page
  long offset = 0;           // where its prefix and header record go
  bool over_record = false;  // offset holds the record's own header record, which is overwritten
  bool repoint = false;      // the slot is pointed at offset once the record stands there whole
};
// Gives the raw record its number (a negative one: the kind's count) and
// chooses its place: over its header record when the new one is not longer
// (taking over its chain when the new one has none), else at the end of the
// file. Pages for a new number are made; nothing else is written. 1, or 0
// when the number cannot be given out or a read or write fails.
int qb_plan_hr(QbFileHeader& header, int handle, int kind, QbRawRecord& record, QbPlace& place);
// The last step of giving out or moving a record: its slot points at its
// place. 1, or 0 when the write fails.
int qb_point_slot(int handle, const QbPlace& place);
// Chooses where the raw record's header record goes, sets its number and
// offset, writes it there and then points the slot at it; 1, or 0 when a
// number cannot be given out or a read or write fails.
int qb_place_hr(QbFileHeader& header, int handle, int kind, QbRawRecord& record);
void qb_read_header_fields(const QbFileHeader& header, int handle, int number, int kind, QbQuestion& q);
