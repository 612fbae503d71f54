// Writes a test exam with the library's own writers: the .XF file (reference
// records, questions, the question table with its subtest flags, the
// file-level record with the instructions), its record in Exams.Ndx and,
// when asked, a TESSALY.DEF of the default settings. Everything goes to the
// current directory.
#pragma once

#include <string>

#include "mkexam/examtext.h"

bool exam_write(const ExamSource& exam, bool with_settings, std::string& error);
