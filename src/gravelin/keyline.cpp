// Section headings and key lines: the lines that set a question's type and
// its header fields.
#include <algorithm>
#include <vector>

#include "gravelin/gravelin.h"
#include "gravelin/textwords.h"
#include "newfile/qbfields.h"

namespace {

// One keyword group of a key line, in the order in which the fields are
// set; the first of its forms that the line holds counts.
struct KeyField {
  std::vector<std::string_view> forms;
  bool from_upper;  // the value is taken from the upper-cased line (so a
                    // scramble range is in upper case)
  std::size_t length;
  void (*set)(std::string_view);
};

const KeyField KEY_FIELDS[] = {
    {{"CORRECT:", "ANSWER:", "CORR:", "ANS:"}, true, 1, qb_set_correct},
    {{"DIFFICULTY:", "DIFF:", "DIF:"}, false, 3, qb_set_difficulty},
    {{"REFER TO:"}, true, 12, qb_set_refer},
    {{"FIGURE:"}, true, 12, qb_set_refer},
    {{"PAGE:"}, false, 8, qb_set_page},
    {{"TOPIC:"}, false, 25, qb_set_topic},
    {{"REFERENCE KEY:"}, true, 12, qb_set_refer},
    {{"SCRAMBLE RANGE:", "SCRAMBLE:"}, true, 4, qb_set_scramble_range},
};

struct Found {
  std::size_t at = std::string::npos;
  std::size_t length = 0;
};

Found find_first_form(const std::string& upper, const std::vector<std::string_view>& forms) {
  for (std::string_view form : forms) {
    const std::size_t at = upper.find(form);
    if (at != std::string::npos) return {at, form.size()};
  }
  return {};
}

}  // namespace

void Gravelin::ParseSectionHeading() {
  const int type = heading_type(line);
  if (type == 0) return;
  qb_set_qtype(static_cast<std::int16_t>(type));
  key_found = true;
}

// Questions of types above 2 take no correct letter: each Correct keyword is
// removed from the line, with the blanks after it when it begins the line,
// and where it stands otherwise, the rest of the line kept.
void Gravelin::RemoveCorrectKeywords(std::string& upper) {
  if (qb_get_qtype() <= 2) return;
  for (;;) {
    const Found found = find_first_form(upper, KEY_FIELDS[0].forms);
    if (found.at == std::string::npos) return;
    std::size_t end = found.at + found.length;
    if (found.at == 0) {
      while (end < line.size() && (line[end] == ' ' || line[end] == '\0')) ++end;
    }
    line.erase(found.at, end - found.at);
    upper = text_upper(line);
  }
}

void Gravelin::ParseAttributeLine() {
  key_found = false;
  std::string upper = text_upper(line);
  RemoveCorrectKeywords(upper);
  Found found[std::size(KEY_FIELDS)];
  for (std::size_t k = 0; k < std::size(KEY_FIELDS); ++k) found[k] = find_first_form(upper, KEY_FIELDS[k].forms);
  for (std::size_t k = 0; k < std::size(KEY_FIELDS); ++k) {
    if (found[k].at == std::string::npos) continue;
    const std::size_t start = found[k].at + found[k].length;
    std::size_t end = line.size();
    for (const Found& other : found) {
      if (other.at != std::string::npos && other.at >= start) end = std::min(end, other.at);
    }
    std::string value = (KEY_FIELDS[k].from_upper ? upper : line).substr(start, end - start);
    TrimLine(value);
    value = value.substr(0, KEY_FIELDS[k].length);
    KEY_FIELDS[k].set(value);
    key_found = true;
  }
}
