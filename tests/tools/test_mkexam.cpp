/*
 * Builds small exams from source text on a temporary drive and reads them back through the
 * library, so that parser, builder and stored records are checked together. The tests run
 * exam_parse or exam_load, then exam_take_banks where a bank is named, then exam_write. What is
 * read back passes through the library's one current question, Q: a load replaces what line and
 * field return, so checks must directly follow the load they belong to. The tests that load a
 * question clear Q at their end.
 */
#include <gtest/gtest.h>

#include <array>

#include "index/idx.h"
#include "mkexam/examtext.h"
#include "mkexam/examwrite.h"
#include "newfile/qbaccess.h"
#include "newfile/qbfields.h"
#include "newfile/qbfind.h"
#include "newfile/qbname.h"
#include "support/tempdrive.h"

namespace {

const char* kSource = R"(# a small exam
EXAM SAMPLE
DESCRIPTION Sample exam
INSTRUCTIONS
Answer every question.
END
SUBTEST-INSTRUCTIONS
The first subtest.
END
REFERENCE PASSAGE1
TEXT
A passage.
Second line.
END
QUESTION CHOICE
TOPIC Fractions
DIFFICULTY 2
ANSWER B
REFER PASSAGE1
STEM
What is 1/2 + 1/2?
END
CHOICE
1/4
END
CHOICE
1
END
FEEDBACK
REJOINDERS
A) No.
END
QUESTION TRUEFALSE
SUBTEST
ANSWER T
STEM
The sky is blue.
END
)";

// A length of zero or less gives an empty string, which loaded takes as the end of a block.
std::string line(int block, int n) {
  std::array<char, 80> buf{};
  int len = qb_get_line(block, n, buf);
  return std::string(buf.data(), static_cast<std::size_t>(len > 0 ? len : 0));
}

std::string field(int (*get)(std::span<char>)) {
  std::array<char, 40> buf{};
  int len = get(buf);
  return std::string(buf.data(), static_cast<std::size_t>(len));
}

}  // namespace

TEST(ExamBuilder, WritesTheExamItsTableInstructionsAndIndexRecord) {
  TempDrive drive;
  ExamSource exam;
  std::string error;
  ASSERT_TRUE(exam_parse(kSource, exam, error)) << error;
  ASSERT_TRUE(exam_write(exam, true, error)) << error;
  EXPECT_TRUE(drive.exists("TESSALY.DEF"));

  int nquest, nref, nflagged;
  ASSERT_EQ(qb_load_counts("SAMPLE", 1, nquest, nref, nflagged), 1);
  EXPECT_EQ(nquest, 2);
  EXPECT_EQ(nref, 1);
  EXPECT_EQ(nflagged, 2) << "the first question and the subtest's";
  std::array<QbTableEntry, 4> table{};
  ASSERT_EQ(qb_load_table(table, "SAMPLE", 1), 1);
  // save_table stores -1 for a flagged entry, hence the test for a negative value.
  EXPECT_LT(table[0].flags, 0);
  EXPECT_LT(table[1].flags, 0);

  // Positions count from 0, so this is the first question; the reference record saved before it
  // does not shift the position.
  ASSERT_EQ(qb_load_question("SAMPLE", 1, 0, 0), 1);
  EXPECT_EQ(qb_get_qtype(), 1);
  EXPECT_EQ(field(qb_get_topic), "Fractions");
  EXPECT_EQ(field(qb_get_correct), "B");
  EXPECT_EQ(field(qb_get_difficulty), "2");
  EXPECT_EQ(line(1, 1), "What is 1/2 + 1/2?");
  EXPECT_EQ(line(3, 1), "1");
  EXPECT_EQ(line(12, 2), "A) No.");
  EXPECT_EQ(qb_find_reference("SAMPLE", 1, "PASSAGE1"), 1);

  // The file record is loaded into Q as well, so the question's lines are gone from here on. The
  // main instructions are read as block 1, the first subtest's as block 2.
  ASSERT_EQ(qb_load_file_record("SAMPLE", 1), 1);
  EXPECT_EQ(line(1, 1), "Answer every question.");
  EXPECT_EQ(line(2, 1), "The first subtest.");
  qb_clear_question();

  IdxHdr hdr;
  int h = idx_open(hdr, "Exams.Ndx", IdxOpenMode::ReadOnly);
  ASSERT_GE(h, 0);
  IdxDesc desc;
  EXPECT_NE(idx_find_exam_desc(h, hdr, &desc, "SAMPLE"), 0);
  EXPECT_STREQ(desc.description, "Sample exam");
  idx_close(hdr, h);

  // The second build deletes the exam file and writes it anew, but add_index_record finds SAMPLE
  // already listed and adds nothing, so the count stays 1.
  ASSERT_TRUE(exam_write(exam, false, error)) << "building again replaces the exam";
  h = idx_open(hdr, "Exams.Ndx", IdxOpenMode::ReadOnly);
  EXPECT_EQ(hdr.exam_count, 1) << "and keeps one index record";
  idx_close(hdr, h);
}

TEST(ExamBuilder, ReportsMalformedSources) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"QUESTION CHOICE\nSTEM\nx\nEND\n", "no EXAM line"},
      {"EXAM A\n", "no QUESTION"},
      {"EXAM A\nQUESTION ESSAY\n", "line 2: unknown question type ESSAY"},
      {"EXAM A\nQUESTION CHOICE\nSTEM\nnever ends\n", "a text block has no END"},
      {"EXAM A\nTOPIC X\n", "line 2: TOPIC outside a question"},
      {"EXAM A\nQUESTION SHORT\nCOLOUR red\n", "line 3: unknown keyword COLOUR"},
  };
  for (const Case& c : cases) {
    ExamSource exam;
    std::string error;
    EXPECT_FALSE(exam_parse(c.text, exam, error)) << c.text;
    // The expected text may stand anywhere in the message, because the parser puts "line N: "
    // before it.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(ExamBuilder, TheDemoExamBuilds) {
  TempDrive drive;
  ExamSource exam;
  std::string error;
  ASSERT_TRUE(exam_load(DEMO_SOURCE, exam, error)) << error;
  ASSERT_TRUE(exam_write(exam, true, error)) << error;
  int nquest, nref, nflagged;
  ASSERT_EQ(qb_load_counts(exam.name, 1, nquest, nref, nflagged), 1);
  EXPECT_EQ(nquest, static_cast<int>(exam.questions.size()));
  // One subtest is enough for two flags, as save_table flags the first question along with it.
  EXPECT_GE(nflagged, 2) << "the demo has a subtest";
}

// Braces mark formula variables in the text (attribute bit 2, the braces not
// stored); block 12 keeps its text; GLOBAL lines go into TESSALY.DEF.
TEST(ExamBuilder, MarksFormulaVariablesAndWritesGlobalDefinitions) {
  TempDrive drive;
  ExamSource exam;
  std::string error;
  ASSERT_TRUE(exam_parse("EXAM FORM\nGLOBAL G(X)=X^2\nGLOBAL K=5\nQUESTION SHORT\nSTEM\nx = {A.B} cm\nEND\n"
                         "BLOCK 12\n[A.B:1 TO 5]{}\nEND\n",
                         exam, error))
      << error;
  ASSERT_TRUE(exam_write(exam, true, error)) << error;
  ASSERT_EQ(qb_load_question("FORM", 1, 0, 0), 1);
  EXPECT_EQ(line(1, 1), "x = A.B cm");
  std::array<char, 80> attrs{};
  // Without its braces the line has ten characters: four unmarked, three for A.B with attribute 4,
  // three unmarked. The expected string needs its explicit length, since a plain literal would end
  // at the first zero byte.
  ASSERT_EQ(qb_get_attr(1, 1, attrs), 10);
  EXPECT_EQ(std::string(attrs.data(), 10), std::string("\0\0\0\0\x04\x04\x04\0\0\0", 10));
  // The braces must survive here, because fill_question asks for marks only in the first eleven
  // blocks.
  EXPECT_EQ(line(12, 1), "[A.B:1 TO 5]{}");
  qb_clear_question();
  const std::string def = drive.read("TESSALY.DEF");
  EXPECT_NE(def.find("\r\n0\r\nG(X)=X^2\r\nK=5\r\n\r\n"), std::string::npos);
}

namespace {

// A bank question of every field and two lines of differing attributes.
void save_bank_question(const char* topic, char correct, const std::string& stem, const std::string& attrs) {
  // Q is emptied first, or the lines of the question saved before would be stored again with this
  // one. The function returns void because a failing ASSERT_EQ leaves it with a plain return.
  qb_clear_question();
  qb_set_qtype(1);
  qb_set_correct(std::string(1, correct));
  qb_set_topic(topic);
  qb_set_difficulty("3");
  qb_set_page("7");
  ASSERT_EQ(qb_add_line(1, stem, attrs), 1);
  ASSERT_EQ(qb_add_line(2, "a choice", std::string(8, '\x0E')), 1);
  ASSERT_EQ(qb_add_line(12, "A) rejoinder", std::string(12, '\0')), 1);
  // Position -1 appends, so two calls make questions 1 and 2 of CHEM1.QB. Success is 0 here, while
  // qb_add_line reports it with 1.
  ASSERT_EQ(qb_save_question("CHEM1", 0, -1, 0), 0);
}

// The fields and the lines of Q, with their attributes, as one text.
std::string loaded() {
  std::string all = std::to_string(qb_get_qtype()) + "|" + field(qb_get_topic) + "|" + field(qb_get_correct) + "|" +
                    field(qb_get_difficulty) + "|" + field(qb_get_page);
  for (int block = 1; block <= 12; ++block) {
    // The first empty text ends a block, so an empty line inside one would hide the lines after
    // it; the questions compared here have none.
    for (int n = 1; !line(block, n).empty(); ++n) {
      std::array<char, 80> attrs{};
      const int len = qb_get_attr(block, n, attrs);
      all += "|" + std::to_string(block) + ":" + line(block, n) + "/" +
             std::string(attrs.data(), static_cast<std::size_t>(len > 0 ? len : 0));
    }
  }
  return all;
}

}  // namespace

// BANK-QUESTION takes a question of a bank as it stands, beside questions
// written in the source.
TEST(ExamBuilder, TakesQuestionsFromABankByNumber) {
  TempDrive drive;
  // exam_write sets the directories too, but the bank is saved before it runs.
  qb_set_directories("", "");
  save_bank_question("Acids", 'A', "first", std::string(5, '\x70'));
  // The braces belong to the stored text, with attributes for its full nine characters. If the
  // builder treated them as marks, the line would shrink to seven characters and the comparison
  // with second would fail.
  save_bank_question("Bases", 'C', "pH of {X}", std::string("\x0E\x0E\x0E\x0E\x0E\x0E\x04\x04\x04", 9));
  ASSERT_EQ(qb_load_question("CHEM1", 0, 1, 0), 1);
  const std::string second = loaded();
  ExamSource exam;
  std::string error;
  ASSERT_TRUE(exam_parse("EXAM MIX\nBANK-QUESTION CHEM1.QB 2\nQUESTION SHORT\nSTEM\nown\nEND\nBANK-QUESTION CHEM1.QB 1\n",
                         exam, error))
      << error;
  // Parsing records only the bank's path and the number, so this step must come before exam_write.
  // The source takes question 2, then its own, then question 1, which shows that source order
  // counts, not bank order.
  ASSERT_TRUE(exam_take_banks(exam, error)) << error;
  ASSERT_TRUE(exam_write(exam, false, error)) << error;
  ASSERT_EQ(qb_load_question("MIX", 1, 0, 0), 1);
  EXPECT_EQ(loaded(), second);
  ASSERT_EQ(qb_load_question("MIX", 1, 1, 0), 1);
  EXPECT_EQ(line(1, 1), "own");
  ASSERT_EQ(qb_load_question("MIX", 1, 2, 0), 1);
  EXPECT_EQ(field(qb_get_topic), "Acids");
  qb_clear_question();

  const struct {
    const char* source;
    const char* error;
  } failures[] = {
      {"EXAM A\nBANK-QUESTION CHEM1.QB 3\n", "cannot read question 3 of CHEM1.QB"},
      {"EXAM A\nBANK-QUESTION NOSUCH.QB 1\n", "cannot open NOSUCH.QB"},
  };
  for (const auto& f : failures) {
    // exam and error are reused from the cases before; exam_parse resets both.
    ASSERT_TRUE(exam_parse(f.source, exam, error)) << error;
    EXPECT_FALSE(exam_take_banks(exam, error)) << f.source;
    EXPECT_EQ(error, f.error);
  }
  // Without a blank in the value the number counts as 0, which the parser refuses before a bank is
  // opened.
  EXPECT_FALSE(exam_parse("EXAM A\nBANK-QUESTION CHEM1.QB\n", exam, error));
  EXPECT_NE(error.find("line 2: BANK-QUESTION needs a bank and a question number"), std::string::npos) << error;
}
