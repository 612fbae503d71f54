// The engine's text tools, in the run time's terms: positions count from 1,
// and every slice is bounded (a position or length outside the text gives
// what of the text is there, never a failure).
#pragma once

#include <string>

#include "platform/dosname.h"  // dos_upper: A-Z only, as the engine folds

// MID$: up to `length` characters from position `start` (from 1); all the
// rest when the length is left out (-1).
std::string eq_mid(const std::string& text, int start, int length = -1);
// LEFT$: the first n characters.
std::string eq_left(const std::string& text, int n);
// INSTR: the position (from 1) of `what` at or after `from`, 0 when absent.
int eq_instr(const std::string& text, const std::string& what, int from = 1);
// The character at a position, or 0 outside the text.
char eq_char(const std::string& text, int position);
int eq_len(const std::string& text);

std::string eq_lower(std::string text);
// Without blanks at the ends, at the right, or anywhere.
std::string eq_trim(const std::string& text);
std::string eq_rtrim(const std::string& text);
std::string eq_without_blanks(const std::string& text);
// Every occurrence of `what` replaced by `with`, left to right.
std::string eq_replace_all(const std::string& text, const std::string& what, const std::string& with);

bool eq_digit(char c);
bool eq_letter(char c);
