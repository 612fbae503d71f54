// The record of one graded main test in the exam's results file (".MRG"):
// 128 bytes holding three lines, each ended by CR LF: the student's name,
// the identification number (empty when the student has none) and the score
// in percent between two blanks. Blanks fill the record after the third line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

constexpr std::size_t RESULT_RECORD_SIZE = 128;
// The name and the number are cut to this, so that the three lines with
// their line ends always fit the record (56 + 2 + 56 + 2 + 10 + 2 = 128).
constexpr std::size_t RESULT_TEXT_MAX = 56;

// The score line's text: correct / total × 100 in single precision, as the
// run time writes the number, with a blank after it (" 33.33334 ", " 100 ").
std::string result_score_text(int correct, int total);
// The record's 128 bytes.
std::string result_record_encode(std::string_view name, std::string_view id, std::string_view score);
