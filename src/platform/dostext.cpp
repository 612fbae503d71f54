/*
 * Decodes UTF-8 one code point at a time and looks each up in code page 437; repeating a glyph
 * converts it once and copies the bytes.
 */
#include "platform/dostext.h"

#include "platform/cp437.h"

namespace {

// The code point starting at text[i]; i moves past it.
char32_t next_code_point(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  char32_t code = more == 3 ? lead & 0x07 : more == 2 ? lead & 0x0F : more == 1 ? lead & 0x1F : lead;
  // Each further byte adds six bits: E2 94 8C gives 2, then 94, then 250C (hexadecimal). The size
  // check ends a sequence cut off by the text's end.
  for (; more > 0 && i < text.size(); --more) code = code << 6 | (static_cast<unsigned char>(text[i++]) & 0x3F);
  return code;
}

}  // namespace

std::string dos_text(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const int byte = cp437_from_unicode(next_code_point(utf8, i));
    out.push_back(byte < 0 ? '?' : static_cast<char>(byte));
  }
  return out;
}

std::string dos_repeat(std::string_view utf8_glyph, int n) {
  const std::string one = dos_text(utf8_glyph);
  std::string out;
  for (int k = 0; k < n; ++k) out += one;
  return out;
}
