/*
 * Turns a bare name and the exam flag into a path and runs one operation on that file. Most calls
 * build an OpenBank, test whether it opened, work on the global question Q or the caller's
 * outputs, and let the destructor close the file on every return. Deleting needs only the path.
 * The directory prefixes are shared by all calls and can be replaced at run time.
 */
#include "newfile/qbname.h"

#include <cstring>

#include "newfile/newfile.h"
#include "newfile/qbaccess.h"
#include "newfile/qbcheck.h"
#include "newfile/qbcvt.h"
#include "newfile/qbfields.h"
#include "newfile/qbfree.h"
#include "newfile/qbio.h"
#include "newfile/qblayout.h"
#include "newfile/qbload.h"
#include "newfile/qbsave.h"
#include "platform/doserror.h"
#include "platform/dosfile.h"
#include "platform/dosname.h"

namespace {

const char* exam_directory = "A:";
const char* bank_directory = "B:";

// An open file of one call: closed when the call ends.
struct OpenBank {
  // The handle stays -1 when the name is refused, so is_open covers a bad name and a failed open
  // alike, and the destructor closes only what was opened.
  QbFileHeader header;
  int handle = -1;
  OpenBank(std::string_view name, int exam, bool writing, bool create = false) {
    std::string path;
    if (!qb_file_path(name, exam, path)) return;
    handle = writing ? qb_open(header, path, create) : qb_open_read(header, path);
  }
  ~OpenBank() {
    if (handle >= 0) qb_close(header, handle);
  }
  // A copy would hold the same handle and close it a second time.
  OpenBank(const OpenBank&) = delete;
  OpenBank& operator=(const OpenBank&) = delete;
  bool is_open() const { return handle >= 0; }
};

}  // namespace

// Only the pointers are kept, so both texts must outlive every later call that builds a path.
void qb_set_directories(const char* exam_dir, const char* bank_dir) {
  exam_directory = exam_dir;
  bank_directory = bank_dir;
}

bool qb_file_path(std::string_view name, int exam, std::string& path) {
  const char* dir = exam != 0 ? exam_directory : bank_directory;
  // The name is checked with its extension already added. With the starting directories, EXAM1 and
  // a flag other than 0 give A:EXAM1.XF.
  std::string file(qb_up_to_zero(name));
  file += exam != 0 ? ".XF" : ".QB";
  path.clear();
  if (!dos_valid_name(file)) return false;
  // Reading one character more than a path may have is enough for an overlong directory to fail
  // the length test below, without scanning the rest of it.
  path.assign(dir, strnlen(dir, QB_PATH_MAX + 1));
  path += file;
  if (path.size() <= QB_PATH_MAX) return true;
  path.clear();
  return false;
}

int qb_load_question(std::string_view name, int exam, int number, int kind) {
  OpenBank bank(name, exam, false);
  if (!bank.is_open()) return 0;
  qb_clear_question();
  return qb_read_question(bank.header, bank.handle, number, kind, Q);
}

int qb_save_question(std::string_view name, int exam, int number, int kind) {
  OpenBank bank(name, exam, true, true);
  if (!bank.is_open()) return QB_SAVE_NO_FILE;
  Q.number = static_cast<std::int16_t>(number);
  return qb_write_question(bank.header, bank.handle, number, kind, Q);
}

int qb_load_counts(std::string_view name, int exam, int& nquest, int& nref, int& nflagged) {
  nquest = nref = nflagged = 0;
  OpenBank bank(name, exam, false);
  if (!bank.is_open()) return 0;
  nquest = bank.header.nquest;
  nref = bank.header.nref;
  nflagged = bank.header.nflagged;
  return 1;
}

int qb_load_bank_counts(std::string_view name, int& nquest, int& nref) {
  nquest = nref = 0;
  // A refused name fails before any open, so an error code left by an earlier call could pass for
  // this one's. A stale "file not found" would then report a new bank instead of an unusable one.
  dos_set_last_error(DOS_OK);
  OpenBank bank(name, 0, false);
  if (!bank.is_open()) return dos_last_error() == DOS_FILE_NOT_FOUND ? QB_BANK_NEW : QB_BANK_UNUSABLE;
  if (qb_check_bank(bank.header, bank.handle) != QbRead::Ok) return QB_BANK_UNUSABLE;
  nquest = bank.header.nquest;
  nref = bank.header.nref;
  return QB_BANK_COUNTED;
}

int qb_load_table(std::span<QbTableEntry> destination, std::string_view name, int exam) {
  OpenBank bank(name, exam, false);
  if (!bank.is_open()) return -1;
  qb_read_table(bank.header, bank.handle, destination);
  return 1;
}

int qb_load_file_record(std::string_view name, int exam) {
  OpenBank bank(name, exam, false);
  if (!bank.is_open()) return -1;
  QbRawRecord raw;
  qb_read_file_record(bank.header, bank.handle, raw);
  // The old contents of Q are released before the unpacking puts new ones in their place; Q stays
  // untouched up to here when the file cannot be opened.
  qb_free_question(Q);
  qb_unpack_question(Q, raw);
  qb_free_raw_record(raw);
  return 1;
}

int qb_save_file_record(std::string_view name, int exam) {
  // Opened for writing without the create flag, unlike in qb_save_question, so a missing file is
  // an error and not a new bank.
  OpenBank bank(name, exam, true);
  if (!bank.is_open()) return -1;
  QbRawRecord raw;
  // A record that could not be built whole is not written: it would stand
  // in for the old one with text missing.
  const int written = qb_pack_question(raw, Q) && qb_write_file_record(bank.header, bank.handle, raw);
  // Released whether the building and the writing succeeded or not.
  qb_free_raw_record(raw);
  return written;
}

int qb_delete_file(std::string_view name, int exam) {
  std::string path;
  // The path is tested first, so a refused name never reaches the delete.
  return qb_file_path(name, exam, path) && dos_delete(path) ? 1 : 0;
}
