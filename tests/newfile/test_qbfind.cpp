/*
 * Checks the search for a reference record by its name, through an exam name and through a full
 * path. Both tests build CHEM1.XF by saving the global Q, so a record's position follows from the
 * order of the saves, and the search answers with that position counted from 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "newfile/qbaccess.h"
#include "newfile/qbfields.h"
#include "newfile/qbfind.h"
#include "newfile/qbfree.h"
#include "newfile/qbname.h"
#include "support/tempdrive.h"

namespace {

class References : public ::testing::Test {
 protected:
  void SetUp() override {
    qb_free_question(Q);
    qb_set_directories("C:\\", "C:\\");
  }
  void TearDown() override {
    qb_free_question(Q);
    qb_set_directories("A:", "B:");
  }
  // Appends a reference record named refer to the exam.
  static void add_reference(const std::string& refer) {
    qb_free_question(Q);
    qb_set_qtype(QB_TYPE_REFERENCE);
    qb_set_refer(refer + '\0');
    ASSERT_EQ(qb_add_line(1, "figure", "\x07\x07\x07\x07\x07\x07"), 1);
    ASSERT_EQ(qb_save_question("CHEM1", 1, -1, 1), 0);
  }
  TempDrive drive_;
};

}  // namespace

TEST_F(References, FoundByNameFoldingOnlyAsciiLetters) {
  // The trailing blank keeps record 1 from matching fig1, so the answer is record 3, ahead of the
  // equal record 4.
  for (const char* refer : {"FIG1 ", "\x90TUDE", "FIG1", "fig1"}) add_reference(refer);
  EXPECT_EQ(qb_find_reference("CHEM1", 1, std::string("fig1\0", 5)), 3);  // the first match wins
  EXPECT_EQ(qb_find_reference("CHEM1", 1, "FIG1 "), 1);
  EXPECT_EQ(qb_find_reference("CHEM1", 1, "\x82TUDE"), 0);  // no folding beyond A-Z
  EXPECT_EQ(qb_find_reference("CHEM1", 1, "\x90tude"), 2);
  EXPECT_EQ(qb_find_reference("CHEM1", 1, "FIG"), 0);
  EXPECT_EQ(qb_find_reference_in("C:\\CHEM1.XF", "Fig1"), 3);
}

TEST_F(References, NoRecordsAndNoFile) {
  qb_set_qtype(QB_TYPE_CHOICE);
  ASSERT_EQ(qb_add_line(1, "q", "\x07"), 1);
  ASSERT_EQ(qb_save_question("CHEM1", 1, -1, 0), 0);
  // The file exists but holds only a question: 0. By name a missing file gives -1, by path 0.
  EXPECT_EQ(qb_find_reference("CHEM1", 1, "FIG1"), 0);
  EXPECT_EQ(qb_find_reference("NONE", 1, "FIG1"), -1);
  EXPECT_EQ(qb_find_reference_in("C:\\NONE.XF", "FIG1"), 0);
  EXPECT_EQ(qb_find_reference("..\\CHEM1", 1, "FIG1"), -1);
}
