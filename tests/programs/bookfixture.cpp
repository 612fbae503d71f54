/*
 * Builds a gradebook as one string in file order: the counts, a block for each student, a zero
 * line for each student, then the ascending cut values.
 */
#include "programs/bookfixture.h"

namespace {

// A number as the gradebook writes it: a blank (or "-"), the digits, a blank.
std::string num(int v) { return (v < 0 ? "" : " ") + std::to_string(v) + " "; }

}  // namespace

std::string gradebook(const std::vector<Student>& students, std::optional<int> count) {
  // count changes only the number written; the blocks below still follow students.size(), so the
  // two can be made to disagree.
  const int n = count.value_or(static_cast<int>(students.size()));
  std::string out = "\r\n" + num(n) + num(0) + num(1) + num(1) + num(4);
  for (int i = 0; i < 5; ++i) out += num(0);
  out += "\r\n";
  std::string zeros;
  // Each of the first five zeros fills 14 columns, 3 from num and 11 blanks.
  for (int i = 0; i < 5; ++i) zeros += num(0) + std::string(11, ' ');
  zeros += num(0);
  for (std::size_t i = 0; i < students.size(); ++i)
    out += num(static_cast<int>(i) + 1) + "\r\n" + students[i].name + "\r\n" + students[i].id + "\r\n\r\n" + zeros +
           "\r\n\r\n";
  for (std::size_t i = 0; i < students.size(); ++i) out += num(0) + "\r\n";
  for (int cut : {600, 630, 670, 700, 730, 770, 800, 830, 870, 900, 930, 970}) out += num(cut) + "\r\n";
  return out;
}

std::vector<Student> numbered(int n) {
  std::vector<Student> out;
  for (int i = 1; i <= n; ++i) out.push_back({"Student " + std::to_string(i), ""});
  return out;
}
