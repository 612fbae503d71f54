/*
 * Opens a container file, gives out its header and handle as a pair, and moves raw records, the
 * file-level record and the question table between memory and disk. Opening ends in take_header,
 * which decodes the header and reports the handle to the page functions; closing and truncating
 * tell them before the handle or the content goes. Raw records share two helpers in which kind 0
 * is a question and 1 a reference. The file-level record and the table are appended, and the
 * header naming them is written last, so a failure before that step leaves the file pointing at
 * the previous copy.
 */
#include "newfile/newfile.h"

#include <algorithm>

#include "newfile/qbhdr.h"
#include "newfile/qbio.h"
#include "newfile/qblayout.h"
#include "newfile/qbpages.h"
#include "newfile/qbsave.h"
#include "newfile/qbtblk.h"
#include "platform/dosfile.h"

namespace {

const char* const SRC = "NEWFILE";
// The chunk bounds the buffer on the stack, so a long table needs no heap memory: 150 entries move
// as 64, 64 and 22.
constexpr std::size_t TABLE_CHUNK = 64;  // entries moved per transfer

// A new file: its header written, or the file removed again.
int create_file(QbFileHeader& fresh, std::string_view path) {
  const int handle = dos_create(path);
  if (handle < 0) return -1;
  fresh = QbFileHeader{};
  fresh.version = QB_FH_NEW_VERSION;
  if (qb_write_header(fresh, handle)) return handle;
  // Left in place, a file shorter than its header would exist, so qb_open would not create it
  // again, and take_header would refuse it at each later open.
  dos_close(handle);
  dos_delete(path);
  return -1;
}

}  // namespace

namespace {

// Reads the header of a newly opened file; a file shorter than its header is
// unusable and is closed again. The handle, or -1.
int take_header(QbFileHeader& header, int handle) {
  std::uint8_t bytes[QB_FH_SIZE];
  if (dos_length(handle) < static_cast<long>(QB_FH_SIZE) || !qb_read_at(handle, 0, bytes, sizeof bytes)) {
    dos_close(handle);
    return -1;
  }
  header = qb_decode_file_header(bytes);
  qb_pages_opened(handle, header);
  return handle;
}

}  // namespace

int qb_open(QbFileHeader& header, std::string_view path, bool create) {
  int handle = dos_open(path, DosAccess::ReadWrite);
  QbFileHeader fresh;
  // Only a missing file is created: one that exists but would not open is
  // never truncated.
  if (handle < 0 && (!create || dos_exists(path) || (handle = create_file(fresh, path)) < 0)) return -1;
  // A created file takes the same way as an existing one: its header is read back from disk, and
  // fresh is not used further.
  return take_header(header, handle);
}

int qb_open_read(QbFileHeader& header, std::string_view path) {
  const int handle = dos_open(path, DosAccess::Read);
  return handle < 0 ? -1 : take_header(header, handle);
}

int qb_close(QbFileHeader&, int handle) {
  // This comes while the handle is still open, because the system may give the same number to
  // another file once it is closed.
  qb_pages_closing(handle);
  dos_close(handle);
  return 1;
}

int qb_write_header(const QbFileHeader& header, int handle) {
  std::uint8_t bytes[QB_FH_SIZE];
  qb_encode_file_header(header, bytes);
  return qb_write_at(handle, 0, bytes, sizeof bytes) ? 1 : 0;
}

int qb_truncate(QbFileHeader& header, int handle) {
  // What the page functions hold for this handle describes the old content, so it goes before the
  // cut.
  qb_pages_drop(handle);
  dos_truncate(handle, 0);
  // The file stays empty until the caller writes the header; an open in between fails at the
  // length check in take_header.
  header = QbFileHeader{};
  return 1;
}

int qb_raise_count(QbFileHeader& header, int handle, int kind, int number) {
  // Numbers start at 0, so the count is one more than the highest number in use. With a count of
  // 5, number 3 changes nothing, while number 7 makes it 8 and rewrites the header.
  std::int16_t& count = kind != 0 ? header.nref : header.nquest;
  if (number < count) return 1;
  count = static_cast<std::int16_t>(number + 1);
  return qb_write_header(header, handle);
}

namespace {

// The text record of each block, along one walk of the record's chain.
void read_text_records(int handle, QbRawRecord& record) {
  QbTrChain chain;
  for (int blk = 0; blk < QB_BLOCKS; ++blk) record.TR[blk] = qb_read_tr(chain, record.HR, handle, blk);
}

int read_raw(const QbFileHeader& header, int handle, QbRawRecord& record, int number, int kind) {
  record.number = static_cast<std::int16_t>(number);
  record.HR = qb_read_hr(header, handle, kind, number);
  // A missing record shows as a null HR and not in the return value; the TR slots then stay as the
  // caller passed them.
  if (record.HR == nullptr) return 1;
  read_text_records(handle, record);
  return 1;
}

bool write_text_records(std::uint8_t* hr, int handle, QbRawRecord& record) {
  QbTrChain chain;
  for (std::uint8_t* tr : record.TR)
    if (tr != nullptr && !qb_write_tr(chain, hr, handle, tr)) return false;
  return true;
}

int write_raw(QbFileHeader& header, int handle, QbRawRecord& record, int kind) {
  return qb_write_record(header, handle, kind, record, QbEmptyBlocks::Keep) == QB_SAVED ? 1 : 0;
}

}  // namespace

int qb_read_raw_question(const QbFileHeader& header, int handle, QbRawRecord& record, int number) {
  return read_raw(header, handle, record, number, 0);
}

int qb_read_raw_reference(const QbFileHeader& header, int handle, QbRawRecord& record, int number) {
  return read_raw(header, handle, record, number, 1);
}

int qb_write_raw_question(QbFileHeader& header, int handle, QbRawRecord& record) {
  return write_raw(header, handle, record, 0);
}

int qb_write_raw_reference(QbFileHeader& header, int handle, QbRawRecord& record) {
  return write_raw(header, handle, record, 1);
}

int qb_read_file_record(const QbFileHeader& header, int handle, QbRawRecord& record) {
  record.number = -1;
  if (header.filerec == 0) return 1;
  const QbRead read = qb_read_hr_at(handle, header.filerec, &record.HR, SRC);
  // Only lack of memory is an error here. Another failed read counts like a file without the
  // record, so the caller has to test HR after a 1.
  if (read == QbRead::NoMemory) return 0;
  if (read != QbRead::Ok) return 1;
  read_text_records(handle, record);
  return 1;
}

int qb_write_file_record(QbFileHeader& header, int handle, QbRawRecord& record) {
  if (record.HR == nullptr) return 0;
  // Clearing the link makes the text records start a new chain instead of continuing the one
  // stored for the earlier copy.
  qb_hr_set_firsttr(record.HR, 0);
  if (!write_text_records(record.HR, handle, record)) return 0;
  // The end is taken after the text records are written, since they may have lengthened the file;
  // an earlier value could place the header record on top of them.
  const long end = qb_file_end(handle);
  if (end <= 0 || !qb_write_hr(handle, end, record.HR)) return 0;
  header.filerec = static_cast<std::int32_t>(end);
  return qb_write_header(header, handle);
}

int qb_read_table(const QbFileHeader& header, int handle, std::span<QbTableEntry> destination) {
  // nquest is signed, so a negative count is taken as 0 before the cast; otherwise it would become
  // a huge size.
  const std::size_t count = std::min(static_cast<std::size_t>(std::max<int>(header.nquest, 0)), destination.size());
  if (count == 0) return 1;
  if (header.table <= 0 || dos_seek(handle, header.table, DosSeek::Set) != header.table) return 0;
  std::uint8_t bytes[TABLE_CHUNK * QB_TE_SIZE];
  for (std::size_t done = 0; done < count;) {
    const std::size_t n = std::min(TABLE_CHUNK, count - done);
    if (!dos_read(handle, bytes, n * QB_TE_SIZE)) return 0;
    for (std::size_t i = 0; i < n; ++i) destination[done + i] = qb_decode_table_entry(bytes + i * QB_TE_SIZE);
    done += n;
  }
  return 1;
}

int qb_write_table(QbFileHeader& header, int handle, std::span<const QbTableEntry> table) {
  const auto count = static_cast<std::size_t>(std::max<int>(header.nquest, 0));
  const long end = qb_file_end(handle);
  if (table.size() < count || end <= 0 || dos_seek(handle, end, DosSeek::Set) != end) return 0;
  std::uint8_t bytes[TABLE_CHUNK * QB_TE_SIZE];
  for (std::size_t done = 0; done < count;) {
    const std::size_t n = std::min(TABLE_CHUNK, count - done);
    for (std::size_t i = 0; i < n; ++i) qb_encode_table_entry(table[done + i], bytes + i * QB_TE_SIZE);
    if (!dos_write(handle, bytes, n * QB_TE_SIZE)) return 0;
    done += n;
  }
  // A negative flags value marks an entry as flagged. Entries of the span beyond nquest are
  // neither written nor counted.
  const auto flagged = std::count_if(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(count),
                                     [](const QbTableEntry& e) { return e.flags < 0; });
  header.nflagged = static_cast<std::int16_t>(flagged);
  // The header changes only after the last entry is on disk, so a failed write leaves it naming
  // the old table.
  header.table = static_cast<std::int32_t>(end);
  return qb_write_header(header, handle);
}
