// The header fields of a question: type, answer letter, the four texts and
// the difficulty, question-explicit and on the current question Q.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "newfile/qbtypes.h"

// The characters of a text up to its first zero character.
std::string_view qb_up_to_zero(std::string_view text);

// The leading decimal integer of a text: blanks and tabs skipped, one sign,
// digits up to the first other character, kept to its low 16 bits; 0 when
// no digit follows. A text ends at its first zero character.
std::int16_t qb_parse_int16(std::string_view text);
// The decimal text of a value ("-" before a negative one); its length.
constexpr std::size_t QB_INT16_TEXT = 7;  // "-32768" and a terminator
std::size_t qb_format_int16(std::int16_t value, char (&out)[QB_INT16_TEXT]);

void qb_put_qtype(QbQuestion& q, std::int16_t qtype);
void qb_put_correct(QbQuestion& q, std::string_view text);
int qb_copy_correct(const QbQuestion& q, std::span<char> buffer);
int qb_copy_topic(const QbQuestion& q, std::span<char> buffer);
int qb_copy_refer(const QbQuestion& q, std::span<char> buffer);
int qb_copy_page(const QbQuestion& q, std::span<char> buffer);
int qb_copy_scramble_range(const QbQuestion& q, std::span<char> buffer);
int qb_copy_difficulty(const QbQuestion& q, std::span<char> buffer);

// Current question. A setter's text ends at its first zero character.
std::int16_t qb_get_qtype();
void qb_set_qtype(std::int16_t qtype);
int qb_get_correct(std::span<char> buffer);
int qb_get_topic(std::span<char> buffer);
int qb_get_refer(std::span<char> buffer);
int qb_get_page(std::span<char> buffer);
int qb_get_scramble_range(std::span<char> buffer);
int qb_get_difficulty(std::span<char> buffer);
void qb_set_correct(std::string_view text);
void qb_set_topic(std::string_view text);
void qb_set_refer(std::string_view text);
void qb_set_page(std::string_view text);
void qb_set_scramble_range(std::string_view text);
void qb_set_difficulty(std::string_view text);
void qb_set_number(int n);

// Stores at most capacity characters of text into a field of capacity + 1
// characters, zero-filling the rest.
void qb_store_text(char* field, std::size_t capacity, std::string_view text);
