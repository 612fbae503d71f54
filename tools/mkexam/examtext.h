// The readable source of a test exam: a text file of keyword lines and text
// blocks, read into the records that the builder writes as an .XF file.
//
//   # a comment
//   EXAM ALGEBRA1                   the file name (a DOS name, no extension)
//   DESCRIPTION First algebra test  the description in Exams.Ndx
//   INSTRUCTIONS                    the main test's instructions, up to END
//   ...
//   END
//   SUBTEST-INSTRUCTIONS            instructions of the next subtest, up to END
//   GLOBAL G(X)=X^2+1               a global formula definition, written into
//                                   the TESSALY.DEF of --settings (up to 50)
//   REFERENCE PASSAGE1              a reference record; its text follows TEXT
//   BANK-QUESTION B:CHEM1.QB 3      question 3 of a question bank (a DOS
//                                   path), taken as it stands: its fields,
//                                   lines and attributes (exam_take_banks)
//   QUESTION CHOICE                 CHOICE, TRUEFALSE, SHORT or MATCH
//     TOPIC Fractions   DIFFICULTY 2   ANSWER B   REFER PASSAGE1
//     PAGE 12   SCRAMBLE AD         (one keyword a line)
//     SUBTEST                       this question starts the next subtest (the
//                                   first question is then flagged as well)
//     STEM / CHOICE / FEEDBACK / BLOCK n   text blocks, each up to END:
//                                   the stem (block 1), the next choice
//                                   (blocks 2 to 11), block 12, or block n
//
// Text lines are taken as they stand, as code-page-437 bytes. In the text
// of blocks 1 to 11, "{" and "}" mark a formula variable's name: the
// characters between them get attribute bit 2 (4) and the braces themselves
// are not stored ("x = {A.B} cm"). Block 12 is stored as it stands.
#pragma once

#include <array>
#include <string>
#include <vector>

using ExamLines = std::vector<std::string>;

struct ExamItem {
  int type = 0;  // question type code; 5 for a reference record
  char correct = 0;
  std::string topic, refer, page, scramble;
  int difficulty = 0;
  bool starts_subtest = false;
  std::array<ExamLines, 12> blocks;
  // The attributes of each line, when they are given rather than marked
  // with braces (a question taken from a bank).
  std::array<ExamLines, 12> attrs;
  bool given_attrs = false;
  std::string bank;  // BANK-QUESTION: the bank's DOS path and the
  int bank_number = 0;  // question's number, from 1
};

struct ExamSource {
  std::string name;
  std::string description;
  std::vector<ExamLines> instructions;  // [0] the main test, [k] subtest k
  std::vector<ExamItem> references;
  std::vector<ExamItem> questions;
  std::vector<std::string> globals;  // formula definitions for TESSALY.DEF
};

// A text line with its marks: the characters between "{" and "}" get
// attribute 4 (the formula-variable bit), the others 0, and the braces are
// dropped.
void exam_split_marks(const std::string& line, std::string& text, std::string& attrs);

// Reads the source text. False with a message naming the line when it is
// not well formed.
bool exam_parse(const std::string& text, ExamSource& exam, std::string& error);
// Reads the source file at the host path and parses it.
bool exam_load(const std::string& host_path, ExamSource& exam, std::string& error);
// Fills every BANK-QUESTION item from its bank through the library's reader.
// False with a message naming the bank when a bank cannot be read or has no
// such question.
bool exam_take_banks(ExamSource& exam, std::string& error);
