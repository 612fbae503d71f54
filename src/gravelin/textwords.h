// The plain-text reader's small tests on texts and words.
#pragma once

#include <string>
#include <string_view>

// The answer labels of a multiple-choice question, as a search text.
constexpr const char* LABEL_LIST = "A)A.B)B.C)C.D)D.E)E.F)F.G)G.H)H.I)I.J)J.";

// Removes blanks and zero characters from both ends; the number removed
// from the front.
std::size_t trim_text(std::string& text);
// The text with a to z in upper case (other bytes as they are).
std::string text_upper(std::string_view text);
// True when the word, upper-cased, opens the answer block ("ANS", "ANS.",
// "ANS:", "ANSWER:") or the rationale block ("RTN", "RTN.", "RTN:",
// "RATIONALE:").
bool opens_answer(std::string_view word);
bool opens_rationale(std::string_view word);
// The type that a section heading sets, or 0 when the line is none.
int heading_type(std::string_view line);
