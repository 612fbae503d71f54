// How the test-taking program compares answers, keys, topics and numbers:
// upper case (ASCII letters only) and without the blanks around them.
#pragma once

#include <string>
#include <string_view>

// The text upper-cased.
std::string upper(std::string_view text);
// The text upper-cased, without leading and trailing blanks.
std::string upper_trimmed(std::string_view text);
