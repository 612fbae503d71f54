// The lines of the text files the program reads (TESSALY.DEF, the
// gradebook): each read whole, so that a long line never becomes two.
#pragma once

#include <cstddef>
#include <string>

class DosTextFile;

// The run time's longest string.
constexpr std::size_t TESSALY_STRING_MAX = 255;

// The next line of the file, cut to max characters. A failed read is the run
// time's error of its DOS number; the end of the file is "input past end".
std::string next_text_line(DosTextFile& file, std::size_t max = TESSALY_STRING_MAX);
