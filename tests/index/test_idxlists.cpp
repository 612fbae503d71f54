// Record lists: appending, reading along the links (bounded), finding.
#include "index/idxfixture.h"

namespace {

class ListTest : public IndexTest {
 protected:
  // Appends exam records with the names; their offsets, oldest first.
  std::vector<std::int32_t> add_exams(std::initializer_list<const char*> names) {
    std::vector<std::int32_t> at;
    for (const char* name : names) {
      IdxDesc d = desc(name, name);
      at.push_back(idx_add_exam_desc(handle, hdr, d));
      EXPECT_GT(at.back(), 0);
    }
    return at;
  }
  std::vector<std::string> exam_names() {
    // The count in hdr sizes the buffer, so a test that changes exam_count also changes how many
    // records there is room for. The spare slot covers a count of 0.
    std::vector<IdxDesc> out(static_cast<std::size_t>(hdr.exam_count) + 1);
    return names_of(out, idx_get_exam_descs(handle, hdr, out.data()));
  }
};

// A record is 58 bytes with its link in the last four, at 54. The first one follows the 34-byte
// header, and the second, at 34 + 58 = 92, links back to it, so a list reads from newest to
// oldest.
TEST_F(ListTest, AppendingMakesTheNewRecordTheHead) {
  const auto at = add_exams({"ALG1", "GEO2"});
  EXPECT_EQ(at[0], 34);
  EXPECT_EQ(i32(at[0] + 54), -1);
  EXPECT_EQ(i16(at[0] + 52), 1) << "second flag of the first record of a list";
  EXPECT_EQ(i32(at[1] + 54), at[0]);
  EXPECT_EQ(i16(at[1] + 52), 0);
  EXPECT_EQ(hdr.exam_count, 2);
  EXPECT_EQ(hdr.first_exam, at[1]);
  EXPECT_EQ(bytes().substr(static_cast<std::size_t>(at[1]), 5), std::string("GEO2\0", 5));
  EXPECT_EQ(exam_names(), (std::vector<std::string>{"GEO2", "ALG1"}));
  close();
  EXPECT_EQ(i16(12), 2);
  EXPECT_EQ(i32(14), at[1]);
}

TEST_F(ListTest, AFailedAppendIsCutBackAndChangesNothing) {
  // Both an empty list and one with a record are tried. A failed append returns 0, which cannot be
  // a record's offset because the header lies there.
  for (int before : {0, 1}) {
    if (before == 1) add_exams({"ALG1"});
    const long end = length();
    const IdxHdr was = hdr;
    dos_fault_plan(DosFaultOp::Write, 1, 61);
    IdxDesc d = desc("GEO2");
    EXPECT_EQ(idx_add_exam_desc(handle, hdr, d), 0);
    dos_fault_clear();
    EXPECT_EQ(length(), end) << before;
    EXPECT_EQ(hdr.exam_count, was.exam_count);
    EXPECT_EQ(hdr.first_exam, was.first_exam);
  }
}

TEST_F(ListTest, AListShorterThanItsCountYieldsWhatIsThere) {
  add_exams({"A", "B", "C"});
  // The walk finds three records where five are promised. Reading corrects the count in hdr, and
  // close() then stores the corrected value.
  hdr.exam_count = 5;
  EXPECT_EQ(exam_names(), (std::vector<std::string>{"C", "B", "A"}));
  EXPECT_EQ(hdr.exam_count, 3);
  close();
  EXPECT_EQ(i16(12), 3);
}

TEST_F(ListTest, AListWithCountZeroIsNotRead) {
  add_exams({"A"});
  hdr.exam_count = 0;
  EXPECT_TRUE(exam_names().empty());
}

TEST_F(ListTest, BadLinksEndTheWalk) {
  const auto at = add_exams({"A", "B", "C"});
  // The first three links fall before the file or inside the header. The fourth is the end of the
  // file, and the last leaves 57 bytes, one short of a record.
  const std::int32_t bad[] = {0, -9, 17, static_cast<std::int32_t>(length()), static_cast<std::int32_t>(length() - 57)};
  for (std::int32_t link : bad) {
    put32(at[1] + 54, link);
    // Reading lowers the count to the two records it found, so it is set again for each link.
    hdr.exam_count = 3;
    EXPECT_EQ(exam_names(), (std::vector<std::string>{"C", "B"})) << link;
  }
}

TEST_F(ListTest, ACyclicListEnds) {
  const auto at = add_exams({"A", "B", "C"});
  put32(at[0] + 54, at[2]);  // A links back to C
  // The count is far above the three records, so the walk has to end by noticing the cycle. The
  // search for a name that is not there must end the same way.
  hdr.exam_count = 100;
  EXPECT_EQ(exam_names(), (std::vector<std::string>{"C", "B", "A"}));
  EXPECT_EQ(idx_find_exam_desc(handle, hdr, nullptr, "ZZZ"), 0);
}

TEST_F(ListTest, TextFieldsEndInANulHoweverTheFileFillsThem) {
  const auto at = add_exams({"A"});
  // The 40 bytes cover the 10 of the name and the 30 of the description without a NUL. The reader
  // gives up the last byte of each, which leaves 9 and 29 characters.
  write_raw(at[0], std::string(40, 'X').data(), 40);
  std::vector<IdxDesc> out(1);
  ASSERT_EQ(idx_get_exam_descs(handle, hdr, out.data()), 1);
  EXPECT_EQ(std::string(out[0].name), std::string(9, 'X'));
  EXPECT_EQ(std::string(out[0].description), std::string(29, 'X'));
}

TEST_F(ListTest, FindingIgnoresCaseAndStoredTrailingBlanks) {
  // The blanks are stored in the file but dropped when a record is read, both for comparing and in
  // the copy given to the caller.
  const auto at = add_exams({"alg1  ", "GEO2"});
  IdxDesc d = desc("X", "Intro Algebra   ");
  const std::int32_t text_at = idx_add_exam_desc(handle, hdr, d);

  IdxDesc found;
  EXPECT_EQ(idx_find_exam_desc(handle, hdr, &found, "ALG1"), at[0]);
  EXPECT_STREQ(found.name, "alg1");
  EXPECT_EQ(idx_find_exam_desc(handle, hdr, nullptr, "ALG1 "), 0) << "the given text is not trimmed";
  EXPECT_EQ(idx_find_exam_desc(handle, hdr, nullptr, "geo"), 0);
  EXPECT_EQ(idx_find_qbank_desc(handle, hdr, nullptr, "ALG1"), 0);
  EXPECT_EQ(idx_find_exam_desc_by_text(handle, hdr, &found, "intro algebra"), text_at);
  EXPECT_STREQ(found.description, "Intro Algebra");

  // Only a count of 0 stops a search before the end of the list.
  hdr.exam_count = 1;
  // This record is the oldest of three, so a search bounded by the count of 1 would miss it.
  EXPECT_EQ(idx_find_exam_desc(handle, hdr, nullptr, "alg1"), at[0]);
  hdr.exam_count = 0;
  EXPECT_EQ(idx_find_exam_desc(handle, hdr, nullptr, "alg1"), 0);
}

}  // namespace
