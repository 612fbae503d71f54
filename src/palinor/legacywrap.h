// The re-cutting of an older record's running text into question lines of
// at most 70 characters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

constexpr std::size_t LEGACY_WRAP_AT = 69;  // a line is cut at or before this character

// The lines the text is cut into. A cut comes after the 69th character when
// that is a blank (and one more blank after it joins the line), else after
// the last blank or "-" among the first 68 characters, else after the 68th.
// A rest shorter than 69 characters is the last line when it holds anything
// but blanks.
std::vector<std::string> legacy_rewrap(std::string_view text);
