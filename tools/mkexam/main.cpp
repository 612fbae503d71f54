// mkexam SOURCE FOLDER [--settings]: builds the test exam described in the
// source text into the folder, questions of banks taken from the banks the
// source names (the .XF file and its Exams.Ndx record; with
// --settings also a TESSALY.DEF of the default settings).
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "mkexam/examtext.h"
#include "mkexam/examwrite.h"

int main(int argc, char** argv) {
  if (argc < 3 || (argc == 4 && std::strcmp(argv[3], "--settings") != 0) || argc > 4) {
    std::fprintf(stderr, "usage: mkexam SOURCE FOLDER [--settings]\n");
    return 2;
  }
  ExamSource exam;
  std::string error;
  // Banks are read before the move into the folder: their paths are the
  // caller's.
  if (!exam_load(argv[1], exam, error) || !exam_take_banks(exam, error)) {
    std::fprintf(stderr, "mkexam: %s\n", error.c_str());
    return 1;
  }
  if (::chdir(argv[2]) != 0) {
    std::fprintf(stderr, "mkexam: cannot enter %s\n", argv[2]);
    return 1;
  }
  if (!exam_write(exam, argc == 4, error)) {
    std::fprintf(stderr, "mkexam: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s.XF: %zu questions, %zu reference records\n", exam.name.c_str(), exam.questions.size(),
              exam.references.size());
  return 0;
}
