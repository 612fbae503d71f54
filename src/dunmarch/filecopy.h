// The two transfers onto a test disk: a whole file, and an exam's record
// from one Exams.Ndx to another.
#pragma once

#include <string_view>

constexpr int COPY_DONE = -2;
constexpr int COPY_NO_SOURCE = -1;
constexpr int COPY_BUFFER_SIZE = 32766;

// Copies the source file over the target (made when missing, replaced whole
// when present), with the source's date and time. COPY_DONE, COPY_NO_SOURCE
// when the source cannot be opened, or the DOS error number of the failure
// (7 no buffer, 61 disk full, 70 write-protected, a read-only target or the
// target being the source itself, 71 not ready ...). The copy is written
// under a temporary name beside the target ("COPYnnnn.TMP"), so the disk
// needs room for both, and takes the target's place only once it is whole:
// after any failure, and after an ending signal, the temporary file is gone
// and an older target is as it was. The source is never written.
int copy_file(std::string_view source, std::string_view target);

constexpr int ENTRY_COPIED = 1;
constexpr int ENTRY_NO_SOURCE = -1;
constexpr int ENTRY_NO_TARGET = -2;
constexpr int ENTRY_NOT_FOUND = -3;
constexpr int ENTRY_NOT_ADDED = -4;

// Appends the record that source_dir + "Exams.Ndx" holds for the exam to the
// exam list of target_dir + "Exams.Ndx" (made when missing), its bytes as
// found. The source index is only read.
int copy_exam_entry(std::string_view name, std::string_view source_dir, std::string_view target_dir);
