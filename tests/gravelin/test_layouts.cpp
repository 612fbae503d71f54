// The two plain-text layouts: small fixture texts and the records that an
// import of each saves.
#include <gtest/gtest.h>

#include "gravelin/gravelinrun.h"

namespace {

using Records = std::vector<std::vector<std::string>>;

// Runs a whole import for each table row and compares the bank it saves with the expected records.
// A row travels from CASES through GetParam() to import(), which takes the text, the layout number
// and the scripted keys; saved_bank() then reads the result back. The second instantiation reruns
// the same rows with a byte-order mark in front, so a new row is tested both ways.
struct LayoutCase {
  const char* what;
  int layout;
  // A std::string rather than a C pointer, because one case has zero bytes inside its text and a
  // pointer would lose everything after the first of them.
  std::string text;
  // Refused keys are scripted along with the accepted one. "xcb" meets a question saved with two
  // choices, so x and c are passed over and b becomes the B of its record; "qba" ends at a
  // question with one choice, where only a is taken.
  const char* answers;  // keys typed at the correct-letter prompts
  // Each inner vector is one record: a header, then its numbered texts. In "1 B 2|Algebra||12|A-C"
  // the B comes from "Correct: b" and the 2 from "Difficulty: -2 hard". The order is not always
  // that of the text: matching record 4 is expected before reference record 5, although the
  // reference stands first in its file.
  Records records;
};

// GravelinRun is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class Layouts : public GravelinRun, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(Layouts, SaveTheRecords) {
  const LayoutCase& c = GetParam();
  import(c.text, c.layout, c.answers);
  // A run that stops at an unexpected prompt saves too few records, and the screen dump shows
  // where it stopped.
  EXPECT_EQ(saved_bank("BANK"), c.records) << c.what << "\n" << headless_screen_dump();
}

// The cast turns a negative count into a huge length, so n must be zero or more.
std::string repeat(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

// Blank lines decide where a question ends, so their number in a text matters: after a single one
// the second "Correct: T" goes to the first question's tail, and the second question needs the
// typed f. In the 68-column case, 60 a's, a blank and 20 b's make 81 characters, so the line
// breaks at the blank. The 70 c's have no blank to break at: 68 fill a line and the other two
// begin the next as "cc x".
const LayoutCase CASES[] = {
    {"layout 1: heading, key lines before the stem, labels and a range phrase", 1,
     "Multiple choice questions:\r\n"
     "\r\n"
     "Topic: Algebra  Page: 12\r\n"
     "Difficulty: -2 hard\r\n"
     "Correct: b\r\n"
     "1. What is two plus two?\r\n"
     "A) Three\r\n"
     "B) Four\r\n"
     "C) Five\r\n"
     "D) None of the above\r\n"
     "\r\n"
     "\r\n",
     "",
     {{"1 B 2|Algebra||12|A-C", "1:What is two plus two? ", "2:Three ", "3:Four ", "4:Five ", "5:None of the above "}}},
    {"layout 1: stem paragraphs, one-letter words, a label without its blank, the first label C)", 1,
     "MULTIPLE CHOICE\r\n\r\n"
     "1. First paragraph.\r\n"
     "\r\n"
     "A second paragraph.\r\n"
     "C) Alpha\r\n"
     "A dog\r\n"
     "D)Beta\r\n"
     "E) Gamma\r\n"
     "\r\n",
     "xcb",
     {{"1 B 0||||", "1:First paragraph. A second paragraph. ", "2:Alpha A dog D)Beta ", "3:Gamma "}}},
    {"layout 1: true/false with its rationale in the tail, short answer with answer and rationale", 1,
     "TRUE/FALSE QUESTIONS\r\n\r\n"
     "Answer: t  Refer to: fig1\r\n"
     "2. The sky is blue.\r\n"
     "\r\n"
     "RTN: Because of scattering.\r\n"
     "\r\n\r\n"
     "SHORT ANSWER\r\n\r\n"
     "Topic: Waves Correct: B\r\n"
     "3. Why is the sky blue?\r\n"
     "\r\n"
     "Ans: Rayleigh scattering\r\n"
     "of light.\r\n"
     "\r\n"
     "Rtn: Short waves scatter more.\r\n"
     "\r\n\r\n",
     "",
     {{"2 T 0||FIG1||", "1:The sky is blue. ", "12:Because of scattering. "},
      {"3 - 0|Waves  B|||", "1:Why is the sky blue? ", "2:Rayleigh scattering of light. ",
       "12:Short waves scatter more. "}}},
    {"layout 1: a question before any heading is skipped; reference records and matching", 1,
     "1. Orphan question.\r\n\r\n\r\n"
     "REFERENCES\r\n\r\n"
     "Reference key: fig2\r\n"
     "1. A figure of a cell.\r\n\r\n\r\n"
     "MATCHING\r\n\r\n"
     "4. Mitochondria\r\n\r\n"
     "Powerhouse of the cell\r\n\r\n\r\n",
     "",
     {{"4 - 0||||", "1:Mitochondria ", "2:Powerhouse of the cell "}, {"5 - 0||FIG2||", "1:A figure of a cell. "}}},
    {"layout 1: fitting into 68 columns, a line end mark with the indent kept, the at sign", 1,
     "TRUE/FALSE\r\n\r\nCorrect: T\r\n"
     "1. " + repeat('a', 60) + " " + repeat('b', 20) + "\r\n" +
     repeat('c', 70) + "\r\n"
     "x\x14\r\n"
     "   indented\r\n"
     "@at sign\r\n\r\n\r\n",
     "",
     {{"2 T 0||||", "1:" + repeat('a', 60) + " ", "1:" + repeat('b', 20) + " ", "1:" + repeat('c', 68),
       "1:cc x\x14", "1:   indented  at sign "}}},
    {"layout 1: a number beyond single precision numbers a stem, a negative one does not; zero bytes", 1,
     "TRUE/FALSE\r\nCorrect: T\r\n"
     "&HFFFFFFFF is not a number above 0\r\n"
     "1E999 Huge with" + std::string(1, '\0') + "zero." + std::string(2, '\0') + "\r\n\r\n\r\n",
     "",
     {{"2 T 0||||", "1:Huge with zero. "}}},
    {"layout 1: after a single blank line the tail takes the next question's key line", 1,
     "TRUE/FALSE\r\nCorrect: T\r\n1. First.\r\n\r\nCorrect: T\r\n2. Second.\r\n\r\n\r\n", "f",
     {{"2 T 0||||", "1:First. "}, {"2 F 0||||", "1:Second. "}}},
    {"layout 1: a stem of blanks only ends the file", 1,
     "TRUE/FALSE\r\nCorrect: T\r\n1. @\r\n\r\n\r\n2. Later.\r\n\r\n\r\n", "", {}},
    {"layout 2: text before the heading ignored, keys after the answers, rationale, two questions", 2,
     "Some preface text ignored.\r\n"
     "MULTIPLE CHOICE\r\n\r\n"
     "1. What is two plus two?\r\n"
     "A) Three\r\n"
     "B) Four\r\n"
     "C) All of the above\r\n"
     "\r\n"
     "Correct: b  Scramble: a-b\r\n"
     "Topic: Sums\r\n"
     "Rtn: Because two and two make four.\r\n"
     "\r\n\r\n"
     "TRUE/FALSE\r\n"
     "2. The sky is green.\r\n"
     "\r\n"
     "Answer: f\r\n",
     "",
     {{"1 B 0|Sums|||A-B", "1:What is two plus two? ", "2:Three ", "3:Four ", "4:All of the above ",
       "12:Because two and two make four. "},
      {"2 F 0||||", "1:The sky is green. "}}},
    {"layout 2: a short answer's numbered line held over for the next question, an answer block", 2,
     "SHORT ANSWER\r\n"
     "1. Name a primary colour.\r\n"
     "Topic: Colour\r\n"
     "2. Name a secondary colour.\r\n"
     "Ans: Green\r\n"
     "\r\n",
     "",
     {{"3 - 0|Colour|||", "1:Name a primary colour. "}, {"3 - 0||||", "1:Name a secondary colour. ", "2:Green "}}},
    {"layout 2: one blank line after a rationale leaves the next heading in the key part", 2,
     "MULTIPLE CHOICE\r\n"
     "1. Pick one.\r\n"
     "A) Up\r\n"
     "B) Down\r\n"
     "\r\n"
     "Correct: b\r\n"
     "Rtn: No reason.\r\n"
     "\r\n"
     "TRUE/FALSE\r\n"
     "\r\n"
     "2. Still a choice.\r\n"
     "A) Yes\r\n"
     "\r\n"
     "\r\n",
     "qba",
     {{"1 B 0||||", "1:Pick one. ", "2:Up ", "3:Down ", "12:No reason. "},
      {"1 A 0||||", "1:Still a choice. ", "2:Yes "}}},
};

// ValuesIn numbers the cases from 0, so a row added in the middle renumbers the tests after it;
// the title in what identifies a case in the failure text.
INSTANTIATE_TEST_SUITE_P(Gravelin, Layouts, ::testing::ValuesIn(CASES));

// The same texts as an editor saves them with a UTF-8 byte-order mark before
// the first line: they import as without it.
std::vector<LayoutCase> with_byte_order_mark() {
  // Works on a copy, because CASES is const and the first instantiation needs the texts without
  // the mark.
  std::vector<LayoutCase> cases(std::begin(CASES), std::end(CASES));
  // Only the text changes. If the three bytes were taken as part of the first line, a heading
  // there could go unrecognised and the unchanged expected records would no longer match.
  for (LayoutCase& c : cases) c.text = "\xEF\xBB\xBF" + c.text;
  return cases;
}

// The prefix has to differ from the first instantiation's, since it is what keeps the full test
// names of the two apart.
INSTANTIATE_TEST_SUITE_P(GravelinByteOrderMark, Layouts, ::testing::ValuesIn(with_byte_order_mark()));

}  // namespace
