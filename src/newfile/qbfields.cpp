/*
 * Reads and writes the header fields of a question, turning them into text and back. The functions
 * that take a question do the work, and the get and set functions apply the same steps to the
 * shared question Q. Incoming text is cut at its first zero character before it is stored or
 * parsed, and outgoing text is cut to the caller's buffer.
 */
#include "newfile/qbfields.h"

#include <algorithm>
#include <cstring>

#include "newfile/qbaccess.h"

namespace {

// Returns the number of characters copied and zero-fills what is left. "abc" into five characters
// gives 3 and two zeros; into two it gives 2 and no terminator, so a caller that needs one must
// offer a larger buffer.
int copy_text(std::string_view text, std::span<char> buffer) {
  const std::size_t k = std::min(text.size(), buffer.size());
  std::copy_n(text.begin(), k, buffer.begin());
  std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(k), buffer.end(), '\0');
  return static_cast<int>(k);
}

// The bounded length keeps the read within capacity even when the field holds no terminator.
int copy_field(const char* field, std::size_t capacity, std::span<char> buffer) {
  return copy_text(std::string_view(field, strnlen(field, capacity)), buffer);
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

std::string_view qb_up_to_zero(std::string_view text) { return text.substr(0, std::min(text.find('\0'), text.size())); }

std::int16_t qb_parse_int16(std::string_view text) {
  text = qb_up_to_zero(text);
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // For example, "70000" wraps to 4464, and "-32768" comes out exact because the negation is also
  // done modulo 65536.
  std::uint16_t value = 0;  // arithmetic modulo 65536 keeps the low 16 bits
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = static_cast<std::uint16_t>(value * 10u + static_cast<unsigned>(text[i] - '0'));
  if (negative) value = static_cast<std::uint16_t>(0u - value);
  return static_cast<std::int16_t>(value);
}

std::size_t qb_format_int16(std::int16_t value, char (&out)[QB_INT16_TEXT]) {
  char digits[QB_INT16_TEXT];
  std::size_t n = 0;
  // Widened before negating, because 32768 does not fit in 16 bits.
  long v = value < 0 ? -static_cast<long>(value) : value;
  do {
    // Digits come out lowest first and are reversed below: -205 gives 5, 0, 2 and then "-205",
    // length 4.
    digits[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  std::size_t len = 0;
  if (value < 0) out[len++] = '-';
  while (n > 0) out[len++] = digits[--n];
  out[len] = 0;
  return len;
}

void qb_store_text(char* field, std::size_t capacity, std::string_view text) {
  text = qb_up_to_zero(text);
  const std::size_t k = std::min(text.size(), capacity);
  std::copy_n(text.begin(), k, field);
  // Clears through index capacity, so the field is always terminated and no end of a longer old
  // text remains.
  std::fill(field + k, field + capacity + 1, '\0');
}

void qb_put_qtype(QbQuestion& q, std::int16_t qtype) { q.QType = qtype; }

void qb_put_correct(QbQuestion& q, std::string_view text) {
  text = qb_up_to_zero(text);
  // The answer is the first character that is not blank, so "  b" stores 'b'; a blank or empty
  // text clears it.
  const auto first = std::find_if_not(text.begin(), text.end(), is_blank);
  q.Correct = first == text.end() ? '\0' : *first;
}

int qb_copy_correct(const QbQuestion& q, std::span<char> buffer) {
  // Needs room for the letter and its terminator; a smaller buffer is left untouched.
  if (buffer.size() < 2) return 0;
  buffer[0] = q.Correct;
  buffer[1] = '\0';
  return 1;
}

int qb_copy_topic(const QbQuestion& q, std::span<char> buffer) { return copy_field(q.Topic, QB_TOPIC_MAX, buffer); }
int qb_copy_refer(const QbQuestion& q, std::span<char> buffer) { return copy_field(q.Refer, QB_REFER_MAX, buffer); }
int qb_copy_page(const QbQuestion& q, std::span<char> buffer) { return copy_field(q.Page, QB_PAGE_MAX, buffer); }

int qb_copy_scramble_range(const QbQuestion& q, std::span<char> buffer) {
  return copy_field(q.ScrambleRange, QB_SCRAMBLE_MAX, buffer);
}

int qb_copy_difficulty(const QbQuestion& q, std::span<char> buffer) {
  char text[QB_INT16_TEXT];
  const std::size_t n = qb_format_int16(q.Difficulty, text);
  return copy_text(std::string_view(text, n), buffer);
}

std::int16_t qb_get_qtype() { return Q.QType; }
void qb_set_qtype(std::int16_t qtype) { qb_put_qtype(Q, qtype); }
int qb_get_correct(std::span<char> buffer) { return qb_copy_correct(Q, buffer); }
int qb_get_topic(std::span<char> buffer) { return qb_copy_topic(Q, buffer); }
int qb_get_refer(std::span<char> buffer) { return qb_copy_refer(Q, buffer); }
int qb_get_page(std::span<char> buffer) { return qb_copy_page(Q, buffer); }
int qb_get_scramble_range(std::span<char> buffer) { return qb_copy_scramble_range(Q, buffer); }
int qb_get_difficulty(std::span<char> buffer) { return qb_copy_difficulty(Q, buffer); }
void qb_set_correct(std::string_view text) { qb_put_correct(Q, text); }
void qb_set_topic(std::string_view text) { qb_store_text(Q.Topic, QB_TOPIC_MAX, text); }
void qb_set_refer(std::string_view text) { qb_store_text(Q.Refer, QB_REFER_MAX, text); }
void qb_set_page(std::string_view text) { qb_store_text(Q.Page, QB_PAGE_MAX, text); }
void qb_set_scramble_range(std::string_view text) { qb_store_text(Q.ScrambleRange, QB_SCRAMBLE_MAX, text); }
void qb_set_difficulty(std::string_view text) { Q.Difficulty = qb_parse_int16(text); }
// Callers count from 1 and the field from 0: 1 is stored as 0. Passing 0 stores -1, a negative
// number that qb_plan_hr replaces with the next free one when the question is saved.
void qb_set_number(int n) { Q.number = static_cast<std::int16_t>(n - 1); }
