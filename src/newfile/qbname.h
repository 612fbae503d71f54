// Question files by name: the screen programs name an exam (.XF) or a
// question bank (.QB) by a bare file name and a flag, and never hold a file
// open. Each operation builds the path, opens the file, runs one operation
// on it and closes it again.
//
// A name argument ends at its first zero character (or at its end). It must
// be one plain DOS name without an extension: a name that holds a separator,
// a drive colon, a dot or a wildcard, or whose path would be longer than 127
// characters, is refused as a file that cannot be opened, so that a name read
// from a diskette or typed by a user never reaches another directory.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "newfile/qbtypes.h"

// The directory texts put before a name: exam files when the exam flag is
// not 0, question banks when it is 0. They are prefixes (no separator is
// added) and are read at each call; the settings record points these at its
// examDir and bankDir. Until then they are "A:" and "B:".
void qb_set_directories(const char* exam_dir, const char* bank_dir);

constexpr std::size_t QB_PATH_MAX = 127;

// The path of the named file: directory, name and ".XF" or ".QB". False
// (path empty) when the name is refused or the path would be too long.
bool qb_file_path(std::string_view name, int exam, std::string& path);

// Clears Q (keeping QType) and reads record number of the kind into it.
// 1 loaded; 0 when the file cannot be opened (Q unchanged) or the record
// cannot be read (Q then cleared).
int qb_load_question(std::string_view name, int exam, int number, int kind);

constexpr int QB_SAVE_NO_FILE = -3;
// Writes Q as record number of the kind (negative: the kind's next free
// number), creating the file when it does not exist. 0 done, -1 out of
// memory, -2 the header record could not be placed or written, -3 the file
// cannot be opened or created.
int qb_save_question(std::string_view name, int exam, int number, int kind);

// The file header's counts. 1; 0 when the file cannot be opened, with all
// three outputs 0.
int qb_load_counts(std::string_view name, int exam, int& nquest, int& nref, int& nflagged);

// The counts of the named question bank, to be added to. QB_BANK_COUNTED
// when it opens and is sound (qb_check_bank); QB_BANK_NEW when it does not
// exist; QB_BANK_UNUSABLE when it exists but cannot be opened or read, or is
// damaged: saving into it would lose or spoil records. Both counts are 0
// unless counted.
constexpr int QB_BANK_COUNTED = 1;
constexpr int QB_BANK_NEW = 0;
constexpr int QB_BANK_UNUSABLE = -1;
int qb_load_bank_counts(std::string_view name, int& nquest, int& nref);

// Reads the question table into the destination, no more entries than it
// holds. 1; -1 when the file cannot be opened. A short table is not reported.
int qb_load_table(std::span<QbTableEntry> destination, std::string_view name, int exam);

// Replaces Q (every field, QType included) by the file-level record: in an
// exam, block 1 holds the main test's instructions and block k + 1 those of
// subtest k. 1; -1 when the file cannot be opened. A file without a
// file-level record leaves Q zero.
int qb_load_file_record(std::string_view name, int exam);

// Writes Q as the file's new file-level record. 1 written; 0 when it could
// not be built or written (the old one stays in force); -1 when the file
// cannot be opened.
int qb_save_file_record(std::string_view name, int exam);

// Deletes the named file: 1 deleted, 0 not.
int qb_delete_file(std::string_view name, int exam);
