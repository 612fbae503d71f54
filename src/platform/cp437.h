// Code page 437, the character set of the PC text screen, and its Unicode
// glyphs. Every one of the 256 bytes has a visible glyph: the control bytes
// 1-31 and 127 show as the PC shows them (☺ ☻ ♥ … ⌂), byte 0 as a blank and
// 255 as a no-break space, so that no byte ever reaches a terminal as a control character.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The Unicode code point of the glyph of a code-page-437 byte.
char32_t cp437_to_unicode(std::uint8_t byte);

// The byte whose glyph is the code point, or -1 when code page 437 has none.
// ASCII 32-126 map to themselves; a blank maps to 32.
int cp437_from_unicode(char32_t code_point);

// Appends the UTF-8 form of a code point.
void utf8_append(std::string& out, char32_t code_point);

// The UTF-8 text of code-page-437 bytes, each byte as its glyph.
std::string cp437_to_utf8(std::string_view bytes);
