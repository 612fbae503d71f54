/*
 * Writes files with chosen bytes to a temporary drive, reads them back through DosTextFile and
 * DosRecordFile, and checks the lines, lengths and error codes that come out. Each test makes its
 * TempDrive before its file objects, so the files are destroyed first. The failing-read tests arm
 * the fault plan after a successful open, so the reads it counts belong to the line calls, and
 * clear it at the end because no file object holds it.
 */
#include <gtest/gtest.h>

#include "platform/doserror.h"
#include "platform/faultplan.h"
#include "platform/recfile.h"
#include "platform/textfile.h"
#include "support/tempdrive.h"

namespace {
// A failed open is only recorded by EXPECT_TRUE, so the loop still runs. With raw set, gets keeps
// the line end as "\n"; read_line drops it.
std::vector<std::string> read_all(const char* name, std::size_t max, bool raw) {
  DosTextFile f;
  EXPECT_TRUE(f.open_read(name));
  std::vector<std::string> lines;
  std::string line;
  while (raw ? f.gets(line, max) : f.read_line(line, max)) lines.push_back(line);
  return lines;
}
}  // namespace

TEST(DosText, LineEndsCtrlZAndSplitting) {
  TempDrive drive;
  using V = std::vector<std::string>;
  struct Case {
    std::string bytes;
    std::size_t max;
    bool raw;
    V lines;
  } cases[] = {
      {"one\r\ntwo\r\n", 254, false, {"one", "two"}},
      {"one\ntwo", 254, false, {"one", "two"}},
      {"one\r\ntwo\r\n", 254, true, {"one\n", "two\n"}},
      {"a\rb\r\n", 254, false, {"a\rb"}},
      {"one\r\n\x1Atwo\r\n", 254, false, {"one"}},
      {"abcdef\r\n", 4, true, {"abcd", "ef\n"}},
      {"abcd\r\nx", 4, true, {"abcd", "\n", "x"}},
      {"\r\n\r\n", 254, false, {"", ""}},
      {"", 254, false, {}},
  };
  // A raw line stops at max characters, and CR LF counts as one "\n". With max 4, "abcd\r\nx"
  // gives "abcd", then the line end alone, then "x".
  for (const Case& c : cases) {
    drive.write("T.TXT", c.bytes);
    EXPECT_EQ(read_all("T.TXT", c.max, c.raw), c.lines) << testing::PrintToString(c.bytes);
  }
}

TEST(DosText, LongFileCrossesBufferBoundaries) {
  TempDrive drive;
  std::string bytes;
  // The lines take 8 to 11 bytes, 31890 in all, so line ends keep no single spacing against the
  // buffer.
  for (int i = 0; i < 3000; ++i) bytes += "line " + std::to_string(i) + "\r\n";
  drive.write("BIG.TXT", bytes);
  std::vector<std::string> lines = read_all("BIG.TXT", 254, false);
  ASSERT_EQ(lines.size(), 3000u);
  for (int i = 0; i < 3000; ++i) ASSERT_EQ(lines[i], "line " + std::to_string(i));
}

TEST(DosText, WritesCrLfAndAppends) {
  TempDrive drive;
  {
    DosTextFile f;
    ASSERT_TRUE(f.create("OUT.TXT"));
    EXPECT_TRUE(f.write_line("first"));
    // write turns "\n" into CR LF but adds no line end of its own; the empty line appended below
    // supplies the one after "b".
    EXPECT_TRUE(f.write("a\nb"));
    EXPECT_TRUE(f.close());
  }
  DosTextFile f;
  ASSERT_TRUE(f.open_append("OUT.TXT"));
  f.write_line("");
  f.close();
  EXPECT_EQ(drive.read("OUT.TXT"), "first\r\na\r\nb\r\n");
}

TEST(DosRecords, ReadWriteAndPastTheEnd) {
  TempDrive drive;
  DosRecordFile f;
  ASSERT_TRUE(f.open("R.DAT", 4));
  EXPECT_TRUE(f.write(1, "AAAA"));
  // Records count from 1, so record 3 of 4 bytes starts at offset 8. Writing it leaves record 2 as
  // a gap that reads as zeros, and the length becomes 12.
  EXPECT_TRUE(f.write(3, "CCCC"));
  EXPECT_EQ(f.length(), 12);
  char buf[4];
  EXPECT_EQ(f.read(3, buf), 4);
  EXPECT_EQ(std::string(buf, 4), "CCCC");
  EXPECT_EQ(f.read(2, buf), 4);
  EXPECT_EQ(std::string(buf, 4), std::string(4, '\0'));
  EXPECT_EQ(f.read(4, buf), 0) << "a record past the end reads as zeros";
  EXPECT_EQ(std::string(buf, 4), std::string(4, '\0'));
  EXPECT_EQ(f.read(0, buf), -1);
  EXPECT_EQ(dos_last_error(), DOS_BAD_RECORD_NUMBER);
  f.close();
  drive.write("P.DAT", "ABCDEF");
  ASSERT_TRUE(f.open("P.DAT", 4, true));
  // Record 2 starts at offset 4, where only "EF" is left: the result counts the bytes found and
  // the rest of buf is zeroed.
  EXPECT_EQ(f.read(2, buf), 2) << "a partial last record";
  EXPECT_EQ(std::string(buf, 4), std::string("EF\0\0", 4));
}

TEST(DosText, AReadFailingInALineIsAFailure) {
  TempDrive drive;
  drive.write("LONG.TXT", std::string(5000, 'x') + "\r\nnext\r\n");
  DosTextFile f;
  ASSERT_TRUE(f.open_read("LONG.TXT"));
  dos_fault_plan(DosFaultOp::Read, 2, DOS_DEVICE_IO);
  std::string line;
  // The limit of 10000 exceeds the 5000 characters, so gets needs a second read to reach the line
  // end.
  EXPECT_FALSE(f.gets(line, 10000)) << "not the first 4096 characters as a line";
  EXPECT_EQ(dos_last_error(), DOS_DEVICE_IO);
  EXPECT_FALSE(f.gets(line, 10000)) << "the file stays failed";
  dos_fault_clear();
}

// A reader that asks for it drops a UTF-8 byte-order mark at the start of the
// file, and only there and only whole; other readers keep its bytes.
TEST(DosText, AByteOrderMarkAtTheStartIsDroppedWhenAsked) {
  TempDrive drive;
  using V = std::vector<std::string>;
  const std::string mark = "\xEF\xBB\xBF";
  struct Case {
    std::string bytes;
    DosTextStart start;
    V lines;
  } cases[] = {
      {mark + "one\r\ntwo\r\n", DosTextStart::SkipUtf8Mark, {"one", "two"}},
      {"one\r\ntwo\r\n", DosTextStart::SkipUtf8Mark, {"one", "two"}},
      {mark + "one\r\n", DosTextStart::AsIs, {mark + "one"}},
      {mark, DosTextStart::SkipUtf8Mark, {}},
      {mark + "\r\n", DosTextStart::SkipUtf8Mark, {""}},
      {mark + mark + "x", DosTextStart::SkipUtf8Mark, {mark + "x"}},
      {"\xEF\xBB", DosTextStart::SkipUtf8Mark, {"\xEF\xBB"}},
      {"\xEF\xBBx\r\n", DosTextStart::SkipUtf8Mark, {"\xEF\xBBx"}},
      {"one\r\n" + mark + "two", DosTextStart::SkipUtf8Mark, {"one", mark + "two"}},
      {mark + "\x1Aone", DosTextStart::SkipUtf8Mark, {}},
  };
  // A mark alone leaves an empty file and so no lines, while a mark before CR LF leaves one empty
  // line.
  for (const Case& c : cases) {
    drive.write("T.TXT", c.bytes);
    DosTextFile f;
    ASSERT_TRUE(f.open_read("T.TXT", c.start));
    V lines;
    std::string line;
    while (f.read_whole_line(line) == DosLineResult::Line) lines.push_back(line);
    EXPECT_EQ(lines, c.lines) << testing::PrintToString(c.bytes);
  }
}

// A read that fails while the mark is looked for is a failed read.
TEST(DosText, AFailedFirstReadIsNoMark) {
  TempDrive drive;
  drive.write("T.TXT", "\xEF\xBB\xBFone\r\n");
  DosTextFile f;
  ASSERT_TRUE(f.open_read("T.TXT", DosTextStart::SkipUtf8Mark));
  dos_fault_plan(DosFaultOp::Read, 1, 57);
  std::string line;
  EXPECT_EQ(f.read_whole_line(line), DosLineResult::Failed);
  EXPECT_EQ(dos_last_error(), 57);
  dos_fault_clear();
}
