// How the test-taking program compares answers, keys, topics and numbers
// (upper case, ASCII letters only, and without the blanks around them), and
// how it takes a number from a line of a text file.
#pragma once

#include <string>
#include <string_view>

// The text upper-cased.
std::string upper(std::string_view text);
// The text upper-cased, without leading and trailing blanks.
std::string upper_trimmed(std::string_view text);
// The leading integer of a line, as a number read from a text file: blanks
// skipped, a sign, the digits (0 when there are none).
int leading_integer(std::string_view line);
