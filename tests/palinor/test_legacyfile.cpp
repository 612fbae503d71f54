// The older record formats: counting records, the lines each kind reads,
// the re-cut of the running text and the list items of the tag and TOPICS.
#include <gtest/gtest.h>

#include "palinor/legacyfixture.h"
#include "palinor/legacywrap.h"
#include "palinor/listinput.h"

namespace {

using Lines = std::vector<std::string>;

// The span points into the string's own storage, so the string must outlive it; a temporary passed
// inside a decode call lives until that call's full expression ends. The length comes from size(),
// which keeps zero bytes in view.
std::span<const std::uint8_t> bytes_of(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

std::string letters(std::size_t n, char c = 'x') { return std::string(n, c); }

// Exact halves go to the even count: 128/256 is 0.5 and gives 0, 384/256 is 1.5 and gives 2,
// 640/256 is 2.5 and gives 2. One byte over the half, 129, already counts as a record. The last
// row checks a count above the signed 16-bit range.
TEST(LegacyFile, RecordCountRoundsHalvesToEven) {
  struct Case { long length; std::size_t record; long count; } cases[] = {
      {0, 256, 0}, {100, 256, 0}, {128, 256, 0}, {129, 256, 1}, {384, 256, 2},
      {640, 256, 2}, {768 * 3, 768, 3}, {1024L * 40000, 1024, 40000},
  };
  for (const Case& c : cases) EXPECT_EQ(legacy_record_count(c.length, c.record), c.count) << c.length;
}

// A cut falls after a blank or hyphen, which stays on the line before it. Two blanks after 68
// letters both stay, giving 70 characters, while a word with no such place is cut hard at 68: 100
// letters become 68 and 32. Of 80 blanks one line of 70 remains and the other 10 give no line.
// Empty text gives no lines at all.
TEST(LegacyFile, RewrapMakesTheWorkedCuts) {
  struct Case { std::string text; Lines lines; } cases[] = {
      {letters(68) + " abc", {letters(68) + " ", "abc"}},
      {letters(68) + "  abc", {letters(68) + "  ", "abc"}},
      {letters(40) + " " + letters(40), {letters(40) + " ", letters(40)}},
      {letters(100), {letters(68), letters(32)}},
      {"abcd-" + letters(90), {"abcd-", letters(68), letters(22)}},
      {"  short text  ", {"  short text  "}},
      {"", {}},
      {letters(80, ' '), {letters(69, ' ') + " "}},
  };
  for (const Case& c : cases) EXPECT_EQ(legacy_rewrap(c.text), c.lines) << c.text;
}

TEST(LegacyFile, RewrappedLinesNeverPassSeventyCharacters) {
  std::string text;
  // Word lengths run from 0 to 8 and every fourth gap is two blanks wide, so the cuts meet empty
  // words and runs of blanks at many different columns.
  for (int k = 0; k < 300; ++k) text += letters(static_cast<std::size_t>(k % 9), 'a') + (k % 4 ? " " : "  ");
  for (const std::string& line : legacy_rewrap(text)) {
    ASSERT_LE(line.size(), 70u);
    if (line.size() == 70) {
      // A line reaches 70 characters only through two blanks in its last two columns; text itself
      // ends by column 69.
      EXPECT_EQ(line.substr(68), "  ");
    }
  }
}

// Blanks around an unquoted item are trimmed. Quotes protect a comma, and what follows the closing
// quote up to the next comma is dropped; a quote left open takes the rest of the line. An empty
// line still gives one empty item, and a trailing comma adds one.
TEST(LegacyFile, ListItems) {
  struct Case { std::string line; Lines items; } cases[] = {
      {"", {""}},
      {"ALGEBRA,GEOMETRY,TRIG", {"ALGEBRA", "GEOMETRY", "TRIG"}},
      {"   Lead blanks  ,  x  ", {"Lead blanks", "x"}},
      {"\"Sets, maps\" dropped ,next", {"Sets, maps", "next"}},
      {"\"open quote, all", {"open quote, all"}},
      {"a,", {"a", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(list_items(c.line), c.items) << c.line;
}

// The lines of a block are joined with nothing between them, so "true " and "or not" become one
// text. Kind 3 has a line that is read past and kind 4 goes straight from difficulty to reference,
// so both leave correct empty. A marker with no line before it makes an empty block, and lines
// after the last block are ignored.
TEST(LegacyFile, EachKindReadsItsLines) {
  const std::string stem = letters(12, 's');
  struct Case { int type; Lines lines; LegacyRecord want; } cases[] = {
      {1, {".MLT", "3", "5", " B", "FIG1", stem, LEGACY_END, "a", LEGACY_END, "b", LEGACY_END, "c", LEGACY_END,
           "d", LEGACY_END, "e", LEGACY_END, "after"},
       {".MLT", "3", "5", " B", "FIG1", {stem, "a", "b", "c", "d", "e"}}},
      {2, {".TF", "1", "0", "T", "0", "true ", "or not", LEGACY_END}, {".TF", "1", "0", "T", "0", {"true or not"}}},
      {3, {".SA", "2", "1", "dropped", "REF", "ask", LEGACY_END, "", "reply", LEGACY_END},
       {".SA", "2", "1", "", "REF", {"ask", "reply"}}},
      {4, {".MCH", "4", "9", "R", LEGACY_END, "match", LEGACY_END}, {".MCH", "4", "9", "", "R", {"", "match"}}},
  };
  for (const Case& c : cases) {
    LegacyRecord got;
    ASSERT_EQ(legacy_decode_record(*legacy_kind(c.type), bytes_of(legacy_record(c.type, c.lines)), got), LegacyRead::Ok);
    EXPECT_EQ(got.tag, c.want.tag);
    EXPECT_EQ(got.topic, c.want.topic);
    EXPECT_EQ(got.difficulty, c.want.difficulty);
    EXPECT_EQ(got.correct, c.want.correct);
    EXPECT_EQ(got.refer, c.want.refer);
    EXPECT_EQ(got.blocks, c.want.blocks) << c.type;
  }
}

// The twelfth line closes the block by itself, so the thirteenth is neither joined to the text nor
// needed as a marker.
TEST(LegacyFile, ABlockOfTwelveLinesNeedsNoMarker) {
  Lines lines{".TF", "1", "1", "T", "0"};
  for (int k = 1; k <= 12; ++k) lines.push_back("L" + std::to_string(k));
  lines.push_back("not read");
  LegacyRecord got;
  ASSERT_EQ(legacy_decode_record(*legacy_kind(2), bytes_of(legacy_record(2, lines)), got), LegacyRead::Ok);
  EXPECT_EQ(got.blocks, Lines{"L1L2L3L4L5L6L7L8L9L10L11L12"});
}

TEST(LegacyFile, ZeroBytesInLinesAreBlanks) {
  // The block's text is built with an explicit length because a string made from a plain literal
  // would stop at the zero byte.
  const std::string record = legacy_record(2, {".TF", "1", "1", "T", "F\0G", std::string("a\0b", 3), LEGACY_END});
  LegacyRecord got;
  ASSERT_EQ(legacy_decode_record(*legacy_kind(2), bytes_of(record), got), LegacyRead::Ok);
  EXPECT_EQ(got.blocks, Lines{"a b"});
}

// A line whose end lies outside the record is never read past the record:
// the reader reports it, whether the record is cut short, ends in padding or
// has no room left for the lines its kind needs.
TEST(LegacyFile, LinesMustEndInsideTheRecord) {
  const LegacyKind& tf = *legacy_kind(2);
  // Built without padding, so the record ends exactly at the marker's line end and removing two
  // bytes takes away just that CR LF.
  const std::string whole = legacy_lines({".TF", "1", "1", "T", "0", "text", LEGACY_END});
  LegacyRecord got;
  const std::string cases[] = {
      whole.substr(0, whole.size() - 2),                            // the marker's line end is missing
      whole.substr(0, whole.size() - 2) + std::string(200, '\0'),  // and only padding follows
      legacy_lines({".TF", "1", "1", "T", "0", "text"}),           // the block has no end
      legacy_record(2, {".TF", "1", "1"}),
      std::string(256, '\0'),
      std::string(256, 'x'),
      "",
  };
  for (const std::string& record : cases)
    EXPECT_EQ(legacy_decode_record(tf, bytes_of(record), got), LegacyRead::Overflow) << record.size();
  // A record without padding decodes as long as its last needed line ends inside it.
  EXPECT_EQ(legacy_decode_record(tf, bytes_of(whole), got), LegacyRead::Ok);
}

// A comma ends the tag as well as a line end does, so ".SA,no line end" reads while .SA followed
// only by zero bytes overflows. Blanks around the tag are trimmed and its case is kept.
TEST(LegacyFile, TagIsTheFirstItem) {
  struct Case { std::string record; LegacyRead read; std::string tag; } cases[] = {
      {legacy_record(1, {".MLT", "1"}), LegacyRead::Ok, ".MLT"},
      {legacy_record(1, {" .mlt , more"}), LegacyRead::Ok, ".mlt"},
      {".SA,no line end", LegacyRead::Ok, ".SA"},
      {".SA" + std::string(1021, '\0'), LegacyRead::Overflow, ""},
      {std::string(256, '\0'), LegacyRead::Overflow, ""},
  };
  for (const Case& c : cases) {
    std::string tag;
    EXPECT_EQ(legacy_read_tag(bytes_of(c.record), tag), c.read) << c.record.substr(0, 12);
    // The tag is compared only after a successful read; nothing is expected of it after Overflow.
    if (c.read == LegacyRead::Ok) {
      EXPECT_EQ(tag, c.tag);
    }
  }
}

}  // namespace
