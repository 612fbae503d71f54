// Small exam files for whole runs of the test-taking program, written with
// the container's own writers.
#pragma once

#include <string>
#include <vector>

struct FixtureQuestion {
  int type = 1;
  std::vector<std::vector<std::string>> blocks;  // blocks 1, 2, ... as lines
  std::string correct;
  std::string topic;
  std::string refer;
  bool starts_subtest = false;
};

struct FixtureExam {
  std::string name = "DEMO";
  std::vector<std::vector<std::string>> instructions;  // block 1 main, k + 1 subtest k
  std::vector<FixtureQuestion> questions;
  std::vector<FixtureQuestion> references;  // refer is the record's own name
};

// Writes NAME.XF in the current directory: questions, reference records,
// the file-level record and the question table with its flags.
void write_fixture_exam(const FixtureExam& exam);

// Builds an exam in the current directory from the test-exam builder's
// readable source (its .XF file and its record in Exams.Ndx).
void write_source_exam(const std::string& source);

// Questions of each kind, for tests that need a few.
FixtureQuestion choice_question(const std::string& stem, std::vector<std::string> choices, const std::string& correct);
FixtureQuestion true_false_question(const std::string& stem, const std::string& correct);
FixtureQuestion short_answer_question(const std::string& stem, const std::string& answer);
