/*
 * Checks the code-page-437 conversions in both directions, taking the host's iconv as an
 * independent reference where it has a converter. Control bytes are compared with literal glyphs
 * instead. A round trip then ties the byte-to-glyph and glyph-to-byte lookups together, and the
 * last test covers source text turned into screen bytes.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "platform/cp437.h"
#include "platform/dostext.h"

namespace {

// The system's own converter's UTF-8 for one code-page-437 byte, or "" when
// it has none.
std::string iconv_utf8(iconv_t cd, unsigned char byte) {
  char in[1] = {static_cast<char>(byte)};
  char out[8] = {};
  char* in_ptr = in;
  char* out_ptr = out;
  std::size_t in_left = 1;
  std::size_t out_left = sizeof out;
  if (iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left) == static_cast<std::size_t>(-1)) return "";
  // iconv moves out_ptr past what it wrote, so this range is exactly one character's UTF-8, be it
  // one byte or three.
  return std::string(out, out_ptr);
}

TEST(Cp437, AgreesWithTheSystemConverterForBytes32To254) {
  iconv_t cd = iconv_open("UTF-8", "CP437");
  if (cd == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "the C library has no CP437 converter";
  for (int byte = 32; byte <= 254; ++byte) {
    const std::string expected = iconv_utf8(cd, static_cast<unsigned char>(byte));
    if (byte == 127 && expected == "\x7f") continue;  // the converter keeps DEL; the screen shows ⌂
    EXPECT_EQ(cp437_to_utf8(std::string(1, static_cast<char>(byte))), expected) << "byte " << byte;
  }
  iconv_close(cd);
}

TEST(Cp437, ControlBytesShowAsThePcGlyphs) {
  std::string bytes;
  for (int byte = 1; byte < 32; ++byte) bytes += static_cast<char>(byte);
  EXPECT_EQ(cp437_to_utf8(bytes), "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼");
  // The explicit length keeps the leading NUL, which would otherwise end the string; it shows as a
  // space.
  EXPECT_EQ(cp437_to_utf8(std::string("\0\x7f\xff", 3)), " ⌂\u00a0");
  EXPECT_EQ(cp437_to_utf8("\xda\xc4\xb7\xb3\xba\xd4\xcd\xbc\xdb\xdf\xdc\xf9\xfe"), "┌─╖│║╘═╝█▀▄∙■");
}

TEST(Cp437, EveryGlyphIsPrintableAndMapsBackToItsByte) {
  // Byte 0 is left out because it shares the space glyph with byte 32, and a glyph can map back to
  // only one byte.
  for (int byte = 1; byte < 255; ++byte) {
    const char32_t glyph = cp437_to_unicode(static_cast<std::uint8_t>(byte));
    EXPECT_GE(glyph, 0x20u) << "byte " << byte;
    EXPECT_NE(glyph, 0x7Fu) << "byte " << byte;
    EXPECT_EQ(cp437_from_unicode(glyph), byte);
  }
  EXPECT_EQ(cp437_from_unicode(U'é'), 130);
  EXPECT_EQ(cp437_from_unicode(U'€'), -1);
}

TEST(Cp437, SourceTextsBecomeScreenBytes) {
  EXPECT_EQ(dos_text("┌─╖ é A"), "\xda\xc4\xb7 \x82 A");
  EXPECT_EQ(dos_text("a€b"), "a?b") << "a glyph the code page lacks";
  EXPECT_EQ(dos_repeat("═", 3), "\xcd\xcd\xcd");
}

}  // namespace
