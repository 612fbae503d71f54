// Opening, closing, the header, number chains and TDQ records.
#include "index/idxfixture.h"

namespace {

// Three 6-byte groups of a count and a first-record link (-1 for none) come first, at 0, 6 and 12.
// The difficulty count follows at 18, then the first block of its chain at 20, with its link at
// 30. The length is passed because the text starts with a NUL, which would otherwise end the
// string at once.
const std::string kEmptyIndex(
    "\x00\x00\xFF\xFF\xFF\xFF\x00\x00\xFF\xFF\xFF\xFF\x00\x00\xFF\xFF\xFF\xFF\x00\x00"
    "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xFF\xFF\xFF\xFF",
    34);

TEST(IndexOpen, CreatesThe34ByteEmptyIndexOnlyWithTheCreateMode) {
  TempDrive drive;
  IdxHdr hdr;
  EXPECT_EQ(idx_open(hdr, "Exams.Ndx", IdxOpenMode::ReadWrite), -1);
  EXPECT_EQ(idx_open(hdr, "Exams.Ndx", IdxOpenMode::ReadOnly), -1);
  EXPECT_FALSE(drive.exists("EXAMS.NDX"));

  int handle = idx_open(hdr, "Exams.Ndx", IdxOpenMode::Create);
  ASSERT_GE(handle, 0);
  // The position is left behind the header, which in a new index is also the end of the file.
  EXPECT_EQ(dos_tell(handle), 34);
  idx_close(hdr, handle);
  EXPECT_EQ(drive.read("EXAMS.NDX"), kEmptyIndex);

  handle = idx_open(hdr, "Exams.Ndx", IdxOpenMode::ReadWrite);
  ASSERT_GE(handle, 0);
  EXPECT_EQ(hdr.topic_count + hdr.bank_count + hdr.exam_count + hdr.diffs_count, 0);
  EXPECT_EQ(hdr.first_topic, -1);
  EXPECT_EQ(hdr.first_bank, -1);
  EXPECT_EQ(hdr.first_exam, -1);
  idx_close(hdr, handle);
  EXPECT_EQ(drive.read("EXAMS.NDX"), kEmptyIndex);
}

TEST(IndexOpen, AFailedCreationLeavesNoFile) {
  TempDrive drive;
  IdxHdr hdr;
  // The write fault strikes once the file exists but its header does not, so idx_open has to
  // remove the file again before it returns -1.
  dos_fault_plan(DosFaultOp::Write, 1, 61);
  EXPECT_EQ(idx_open(hdr, "Exams.Ndx", IdxOpenMode::Create), -1);
  dos_fault_clear();
  EXPECT_FALSE(drive.exists("EXAMS.NDX"));
}

TEST(IndexOpen, AnUnreadableHeaderIsLeftUntouched) {
  TempDrive drive;
  IdxHdr hdr;
  // Create mode must not replace a file that exists, even if its header cannot be read. In the
  // second case 7 difficulties need two blocks, but the link of the first block is -1.
  const std::string cases[] = {
      kEmptyIndex.substr(0, 10),                                      // header cut short
      kEmptyIndex.substr(0, 18) + std::string("\x07\x00", 2) + kEmptyIndex.substr(20),  // 7 Diffs, one block
  };
  for (const std::string& file : cases) {
    drive.write("EXAMS.NDX", file);
    EXPECT_EQ(idx_open(hdr, "Exams.Ndx", IdxOpenMode::Create), -1);
    EXPECT_EQ(drive.read("EXAMS.NDX"), file);
  }
}

TEST_F(IndexTest, NegativeCountsReadAsZero) {
  const std::uint8_t minus_one[2] = {0xFF, 0xFF};
  // These are the offsets of the four counts. hdr itself is unchanged, so the close inside
  // reopen() does not write over the bytes placed here.
  for (long at : {0L, 6L, 12L, 18L}) write_raw(at, minus_one, 2);
  reopen();
  EXPECT_EQ(hdr.topic_count + hdr.bank_count + hdr.exam_count + hdr.diffs_count, 0);
}

TEST_F(IndexTest, CloseWritesTheHeaderBackOnlyWhenChanged) {
  const std::string before = bytes();
  reopen(IdxOpenMode::ReadWrite);
  // Creating the index in SetUp has already written to the file; clearing restarts the count, so
  // it covers close() alone.
  dos_fault_clear();
  close();
  EXPECT_EQ(dos_fault_count(DosFaultOp::Write), 0) << "an unchanged header is not written";

  reopen(IdxOpenMode::ReadOnly);
  // Adding succeeds because it changes hdr in memory; the read-only mode takes effect at close,
  // which drops the change.
  ASSERT_TRUE(idx_add_diff(hdr, 4));
  close();
  EXPECT_EQ(bytes(), before) << "a read-only index is never written";

  reopen(IdxOpenMode::ReadWrite);
  ASSERT_TRUE(idx_add_diff(hdr, 4));
  close();
  EXPECT_EQ(i16(18), 1);
  EXPECT_EQ(i16(20), 4);
}

TEST_F(IndexTest, ADiffsChainRoundTripsThroughCloseAndOpen) {
  // The second 3 is ignored and the others keep the order in which they came. The six that remain
  // are one more than a block holds, so closing has to add a second block at the end of the file.
  for (std::int16_t v : {3, -2, 3, 9, 1, 5, 8}) ASSERT_TRUE(idx_add_diff(hdr, v));
  reopen();
  ASSERT_EQ(hdr.diffs_count, 6);
  EXPECT_EQ(std::vector<std::int16_t>(hdr.diffs, hdr.diffs + 6), (std::vector<std::int16_t>{3, -2, 9, 1, 5, 8}));
}

// The number of links is also the number of blocks expected: 12 values need three blocks, and 0
// values still take one.
struct ChainCase {
  int count;
  std::vector<std::int32_t> links;  // as offsets from the chain's start, -1 last
};

TEST_F(IndexTest, ChainsHoldFiveValuesPerBlock) {
  // The case of 0 values must stay first: the check after the loop looks for its block at offset
  // 34, right behind the header.
  const ChainCase cases[] = {
      {0, {-1}},
      {5, {-1}},
      {6, {14, -1}},
      {12, {14, 28, -1}},
  };
  for (const ChainCase& c : cases) {
    std::vector<std::int16_t> values;
    for (int i = 0; i < c.count; ++i) values.push_back(static_cast<std::int16_t>(100 - 7 * i));
    const long at = append_chain(values);
    std::vector<std::int32_t> expected;
    // Stored links are absolute file offsets, so the start of the chain is added to each one
    // except the closing -1.
    for (std::int32_t link : c.links) expected.push_back(link < 0 ? -1 : static_cast<std::int32_t>(at + link));
    EXPECT_EQ(links(at, static_cast<int>(c.links.size())), expected) << c.count;
    EXPECT_EQ(length(), at + 14 * static_cast<long>(c.links.size())) << c.count;
    EXPECT_EQ(read_chain(at, c.count), values) << c.count;
  }
  EXPECT_EQ(bytes().substr(34, 10), std::string(10, '\0')) << "a chain of 0 values is ten zero bytes";
}

TEST_F(IndexTest, RewritingALongerChainAppendsAndLinksTheOldLastBlock) {
  // Seven values take two blocks, at and at + 14, and nothing follows them, so end is at + 28.
  // Twelve values reuse both blocks and need a third, which goes to end; the second block's link
  // changes from -1 to end.
  const long at = append_chain({1, 2, 3, 4, 5, 6, 7});
  const long end = length();
  std::vector<std::int16_t> twelve;
  for (std::int16_t i = 1; i <= 12; ++i) twelve.push_back(static_cast<std::int16_t>(i * 10));
  seek(at);
  ASSERT_TRUE(idx_write_block_list(handle, twelve.data(), 12));
  EXPECT_EQ(links(at, 3), (std::vector<std::int32_t>{static_cast<std::int32_t>(at + 14), static_cast<std::int32_t>(end), -1}));
  EXPECT_EQ(length(), end + 14);
  EXPECT_EQ(read_chain(at, 12), twelve);
}

TEST_F(IndexTest, RewritingAShorterChainCutsItOffInPlace) {
  // Eleven values fill three blocks. Three values need just the first, whose link becomes -1; the
  // file keeps its length and the other two blocks keep their bytes.
  const long at = append_chain({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  const long end = length();
  const std::string tail = bytes().substr(static_cast<std::size_t>(at + 14));
  const std::int16_t three[] = {-5, 0, 5};
  seek(at);
  ASSERT_TRUE(idx_write_block_list(handle, three, 3));
  EXPECT_EQ(length(), end);
  EXPECT_EQ(i32(at + 10), -1);
  EXPECT_EQ(bytes().substr(static_cast<std::size_t>(at + 14)), tail) << "the old blocks stay, linked from nowhere";
  EXPECT_EQ(read_chain(at, 3), (std::vector<std::int16_t>{-5, 0, 5}));
}

// A following block has to start at least 14 bytes further on. If the link were followed here,
// values 6 to 10 would overwrite the first block, so they must go to other blocks for all 11 to
// read back.
TEST_F(IndexTest, ARewriteNeverFollowsALinkBackwards) {
  const std::int16_t values[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  for (long into : {0, 13}) {  // the first block links to itself, or into itself
    const long at = append_chain({1, 2, 3, 4, 5, 6});
    put32(at + 10, static_cast<std::int32_t>(at + into));
    seek(at);
    ASSERT_TRUE(idx_write_block_list(handle, values, 11));
    EXPECT_EQ(read_chain(at, 11), std::vector<std::int16_t>(values, values + 11)) << into;
  }
}

TEST_F(IndexTest, NoChainIsWrittenPastTheEndOfTheFile) {
  const long end = length();
  const std::int16_t values[] = {1, 2, 3};
  // A seek beyond the end succeeds, so the writer itself has to compare the position with the
  // length; otherwise the chain would leave a gap in the file.
  for (long past : {1L, 100L}) {
    seek(end + past);
    EXPECT_FALSE(idx_write_block_list(handle, values, 3)) << past;
    EXPECT_EQ(length(), end) << past;
  }
  seek(end);
  EXPECT_TRUE(idx_write_block_list(handle, values, 3)) << "at the end itself the chain is appended";
  EXPECT_EQ(length(), end + 14);
}

TEST_F(IndexTest, ABrokenChainFailsToRead) {
  const long at = append_chain({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  // Eleven values need three blocks, so -1 ends the chain too early. 0, -7 and 5 point into the
  // header or before the file. The chain ends at + 42, and a block at + 29 would need one byte
  // more than that. The last link leads back to its own block.
  const std::int32_t bad_links[] = {-1, 0, -7, 5, static_cast<std::int32_t>(at + 28 + 1), static_cast<std::int32_t>(at)};
  for (std::int32_t link : bad_links) {
    put32(at + 10, link);
    std::int16_t values[11];
    seek(at);
    EXPECT_FALSE(idx_read_block_list(handle, values, 11)) << link;
  }
}

TEST_F(IndexTest, ATdqIsTwelveBytesFollowedByItsNumbers) {
  std::int16_t numbers[] = {4, 8, 15, 16, 23, 42};
  // The fields are stored in this order: next at 0, topic at 4, difficulty at 8, count at 10. The
  // numbers start at 12, and six of them take two blocks, so the first link is at 12 + 10 = 22 and
  // points to 12 + 14 = 26.
  TDQ tdq{-1, 0x1234, -3, 6, numbers};
  seek_end();
  const long at = dos_tell(handle);
  ASSERT_TRUE(idx_write_tdq(handle, tdq, true));
  EXPECT_EQ(i32(at), -1);
  EXPECT_EQ(i32(at + 4), 0x1234);
  EXPECT_EQ(i16(at + 8), -3);
  EXPECT_EQ(i16(at + 10), 6);
  EXPECT_EQ(i16(at + 12), 4);
  EXPECT_EQ(i32(at + 22), at + 26);
  EXPECT_EQ(length(), at + 12 + 28);

  TDQ back;
  seek(at);
  // Without the numbers, quests stays null and there is nothing to free. With them, the reader
  // allocates the array and the caller releases it with idx_free_quests.
  ASSERT_TRUE(idx_read_tdq(handle, back, false));
  EXPECT_EQ(back.quests, nullptr);
  seek(at);
  ASSERT_TRUE(idx_read_tdq(handle, back, true));
  EXPECT_EQ(std::vector<std::int16_t>(back.quests, back.quests + back.count), std::vector<std::int16_t>(numbers, numbers + 6));
  EXPECT_EQ(back.topic, 0x1234);
  EXPECT_EQ(back.difficulty, -3);
  idx_free_quests(back, "TDQ->Quests", "TEST", __LINE__);
}

}  // namespace
