// Screen texts written in a program's source as UTF-8 glyphs ("┌──┐"),
// turned into the code-page-437 bytes that the screen shows.
#pragma once

#include <string>
#include <string_view>

// The code-page-437 bytes of a UTF-8 text; a glyph the code page lacks
// becomes "?".
std::string dos_text(std::string_view utf8);
// n copies of one glyph.
std::string dos_repeat(std::string_view utf8_glyph, int n);
